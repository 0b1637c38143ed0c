/*
 * Puts a ServicesPartsCard on a page of a test window, with a fake server answering list requests,
 * so that a test can read and click what the card draws. A test fills the engine's selection
 * controller, calls show(), then finds rows by object name. After a change to an observable it
 * calls settle(), so that events, deferred deletes and requests are through before it looks. The
 * readers search below the card of the latest show(), so they need one first. The free functions
 * build the records a test puts in.
 */
#pragma once
// The fixture of the picked-items card and AMC subscription card tests: the engine fixture, a
// window with a page holding the card, and readers of what a row shows.

#include "app/core/constants.h"
#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"
#include "app/widget/bottomsheets/services/generic/widgets/amc_subscription_card.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/store/key_value_store.h"
#include "tests/job_sheet/job_sheet_test_support.h"
#include "tests/support/screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <utility>
#include <QTest>
#include <QVBoxLayout>

namespace services_card_test {

using namespace job_sheet_test;
using bx::test::FakeReply;
using feature_test::ScreenHost;

inline ComplainListComplaints complaint(qint64 id, const char* name)
{
    ComplainListComplaints c;
    c.id = id;
    c.name = QString::fromUtf8(name);
    return c;
}

inline EmployeeListData employee(qint64 id, const char* name)
{
    EmployeeListData e;
    e.id = id;
    e.username = QString::fromUtf8(name);
    return e;
}

inline VehicleAmcSubscriptionService allowance(qint64 serviceId, const char* name, std::optional<qint64> left, std::optional<qint64> total)
{
    VehicleAmcSubscriptionService s;
    s.serviceId = serviceId;
    // Skipped for null, so the record looks as if the name was never set.
    if (name)
        s.serviceName = QString::fromUtf8(name);
    s.remainingQuantity = left;
    s.totalQuantity = total;
    return s;
}

inline VehicleAmcSubscription subscription(qint64 id, const char* plan, const char* invoice, const char* end,
                                           QList<VehicleAmcSubscriptionService> services)
{
    VehicleAmcSubscription s;
    s.id = id;
    if (plan)
        s.planName = QString::fromUtf8(plan);
    if (invoice)
        s.invoiceNumber = QString::fromUtf8(invoice);
    if (end)
        s.endDate = QString::fromUtf8(end);
    s.services = std::move(services);
    return s;
}

class ServicesCardTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        // list("services") gives {"status":1,"services":[]}: a successful reply without entries.
        const auto list = [](const char* key) { return FakeReply::json(ordered_json{{"status", 1}, {key, ordered_json::array()}}.dump()); };
        server.reply("POST", "/api/service_list", list("services"));
        server.reply("POST", "/api/product_list", list("vehicle_parts"));
        server.reply("POST", "/api/complaint_list", list("complaints"));
        server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[]})"));
        server.reply("POST", "/api/amc_subscription_list", FakeReply::json(R"({"status":1,"amc_list":[]})"));
        server.reply("POST", "/api/garage_shop_employee_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    // The window goes first, then the clock passes the dialog lock's release time and settle()
    // lets that work run. The base comes last because settle() still uses its clock and server.
    void TearDown() override
    {
        host.reset();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        settle();
        bx::Navigation::clearRoutes();
        JobSheetTest::TearDown();
    }

    // Runs several rounds because handling a reply can cause a redraw that queues new events or
    // requests. A wait that times out is not reported here; the test's own checks have to notice
    // it.
    void settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
            // Requests held at the server's gate are not waited for: with 2 in flight and 2 held
            // the wait ends at once, with 3 in flight it waits for one to finish.
            bx::test::waitUntil([this] { return std::cmp_less_equal(ApiHelper::requestsInFlight(), server.heldAtGate()); }, 3000);
        }
    }

    // Without an id the key is removed, so that no id stored before stays in effect.
    void storeUser(const char* role, std::optional<qint64> userId)
    {
        setRole(role);
        if (userId)
            bx::test::run(store().setInt(StoreKeys::kUserId, *userId));
        else
            bx::test::run(store().remove(StoreKeys::kUserId));
    }

    // A page of `width` holding the card (and whatever `extra` adds above it).
    ServicesPartsCard* show(ServicesPartsCard::Settings settings, int width = 1280, std::function<void(QWidget*, QVBoxLayout*)> extra = {})
    {
        // The new window is built before the assignment destroys the old one. A test that wants
        // one window at a time resets host first.
        host = std::make_unique<ScreenHost>(QSize(width, 900));
        ServicesPartsCard* made = nullptr;
        host->push([&] {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("cardPage"));
            page->setStyleSheet(QStringLiteral("#cardPage { background: white; }"));
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(12);
            if (extra)
                extra(page, column);
            // The settings are moved out here, so this builder can serve one call only.
            made = new ServicesPartsCard(std::move(settings), page);
            column->addWidget(made);
            column->addStretch();
            return page;
        });
        card = made;
        // The card learns the user type some time after it is built, and what it shows can depend
        // on it. The settle() after this wait lets the resulting redraw finish.
        EXPECT_TRUE(bx::test::waitUntil([&] {
            settle(1);
            return card && card->isUserTypeKnown();
        }));
        settle();
        return card;
    }

    // Passes over hidden matches, which findChild() could return, and gives null when none is
    // visible. Tests use that null to prove that something is not shown.
    template<typename T = QWidget>
    T* shown(const QString& name) const
    {
        for (T* w : card->findChildren<T*>(name)) {
            if (w->isVisibleTo(card))
                return w;
        }
        return nullptr;
    }
    QString rowText(const QString& row, const char* label) const
    {
        QWidget* r = shown(row);
        QLabel* l = r ? r->findChild<QLabel*>(QString::fromLatin1(label)) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
    QString addLabel() const
    {
        auto* l = shown<QLabel>(QStringLiteral("addItemsLabel"));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The keyboard wrapper around a named control.
    KeyboardFocusHelper* wrapperOf(const QString& name) const
    {
        QWidget* w = shown(name);
        return w ? qobject_cast<KeyboardFocusHelper*>(w->parentWidget()) : nullptr;
    }
    // The texts of the toasts the window showed, shown or since replaced.
    QStringList toastTexts() const
    {
        // Text from the window's toasts and from the recorded ones can appear twice, so look for a
        // text in the list rather than count entries.
        QStringList texts;
        if (!host)
            return texts;
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("modernToast"))) {
            if (auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage")))
                texts << label->text();
        }
        for (const auto& t : toasts.toasts)
            texts << t.text;
        return texts;
    }
    // A null widget fails the test but leaves only this function; the caller runs on. The click
    // may make the card redraw, so find widgets again by name afterwards.
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }

    GenericServiceSelectionController* pickerOf(GenericJobsheetController* c) const { return c->serviceSelectionController; }

    std::unique_ptr<ScreenHost> host;
    // Owned by the page inside host, so it must not be used after host.reset() until the next
    // show().
    ServicesPartsCard* card = nullptr;
};

} // namespace services_card_test
