/*
 * Shows the commission pages as real widgets in a host window and reads back what they draw and
 * what they send. Setup installs the routes and scripts the catalogue and employee replies; a test
 * then scripts its rule-set rows, opens the list page, and inspects cards by index and object name
 * or looks at the recorded request bodies. The card helpers go through the page, its list view and
 * the card delegate, so they need an open page. Waiting means turning the event loop together with
 * the test clock. Teardown closes overlays and destroys the window before the routes are cleared.
 */
#pragma once
// The commission screens in a window against the fake server: the routes, the shortcut
// registry, the catalogue, the employees and rule-set rows the screens load.

#include "app/pages/app_pages.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/manage_commission/controllers/general_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_form.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_list.h"
#include "app/widget/screen/manage_commission/ui/general_manage_commission_form.h"
#include "app/widget/screen/manage_commission/ui/manage_commision_list.h"
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/manage_commission/commission_test_support.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QCoreApplication>
#include <QTest>

namespace commission_screens {

using feature_test::ScreenHost;
using nlohmann::ordered_json;
using bx::test::FakeReply;

// A list row of employee `id` with its status, role and phone as given (null leaves a key out).
inline ordered_json row(qint64 id, ordered_json name, ordered_json status = "Active", ordered_json role = "Mechanic", ordered_json phone = "9876500011",
                        ordered_json code = "+91", ordered_json services = ordered_json::array(), ordered_json parts = ordered_json::array())
{
    ordered_json r{{"id", id}};
    // A JSON null skips the key altogether, which lets a test show a card for a row that lacks a
    // status, role or phone. The id, email and both commission lists are written without this
    // check.
    const auto put = [&r](const char* key, const ordered_json& v) {
        if (!v.is_null())
            r[key] = v;
    };
    put("username", name);
    put("employee_status", status);
    put("job_title_name", role);
    put("phoneno", phone);
    put("countryCode", code);
    r["email"] = "e" + std::to_string(id) + "@example.com";
    r["service_commission"] = std::move(services);
    r["product_commission"] = std::move(parts);
    return r;
}

// Employees 5 and 6 on a single page, the reply to the employee list request.
inline std::string employees()
{
    ordered_json rows = ordered_json::array();
    rows.push_back({{"id", 5}, {"username", "Ravi Kumar"}, {"phoneno", "9876500005"}, {"countryCode", "+91"}});
    rows.push_back({{"id", 6}, {"username", "Meena"}, {"phoneno", "9876500006"}, {"countryCode", "+91"}});
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", 1}}.dump();
}

// Fixture for tests that open the pages. It scripts no commission list reply of its own, so a test
// calls scriptRows before openList, because the page loads its rows on opening.
class CommissionScreensTest : public web_shell::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        // These settings are reached through a static accessor and outlive a test, so they are
        // reset here and again in teardown to keep one test's choice out of the next.
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        storeLoginType("garage");
        server.reply("POST", "service_list", FakeReply::json(commission_test::services()));
        server.reply("POST", "product_list", FakeReply::json(commission_test::parts()));
        server.reply("POST", "complaint_list", FakeReply::json(R"({"status":1,"complaints":[],"total_page":1})"));
        server.reply("POST", "garage_shop_employee_list", FakeReply::json(employees()));
    }
    // Overlays are closed first, while the window still exists, and settling lets them finish. The
    // window goes next, and the pending deletes are flushed before the routes and the base fixture
    // are taken down.
    void TearDown() override
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        // Destroyed by hand because a member would otherwise live until after the base teardown,
        // leaving widgets behind without the services they use.
        host.reset();
        feature_test::flushDeletes();
        settle();
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }

    // Repeats because handling one event can queue another, or a deferred delete. Advancing the
    // clock by 0 gives work that is already due a chance to run without moving time on.
    void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    // Two rounds of waiting, since handling the first replies can start further requests; the
    // settling in between gets those sent before the second wait.
    void idle()
    {
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
    }
    // Leaves the page on top, its transition run to the end.
    void popPage()
    {
        // Taken before going back, as the wait below ends when the depth falls under this value.
        const int depth = host->navigator->depth();
        host->navigator->back();
        EXPECT_TRUE(bx::test::waitUntil([&] {
            // The transition follows the test clock, so each turn moves it by 100; without that
            // the page might never leave the stack.
            clock.clock.advance(100);
            QCoreApplication::processEvents();
            return host->navigator->depth() < depth;
        }));
        idle();
    }
    void scriptRows(ordered_json rows, int totalPage = 1)
    {
        server.reply("POST", "garage_shop_employee_commission_list", commission_test::listReply(std::move(rows), totalPage));
    }
    // The width counts only when the window is first created. A later call in the same test pushes
    // another page into the existing window and leaves its size alone.
    ManageCommisionList* openList(int width)
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([] { return new ManageCommisionList; }, QStringLiteral("/manageCommissionList"));
        idle();
        return list();
    }
    // Null before openList has created the window, and null when no list page is in it.
    ManageCommisionList* list() const { return host ? host->findChild<ManageCommisionList*>() : nullptr; }
    GenericManageCommissionList* view() const { return list() ? list()->list() : nullptr; }
    // Hidden forms are passed over, and if several are visible the last one found wins. Gives null
    // when none is visible, but needs the window to exist.
    ManageCommissionForm* form() const
    {
        ManageCommissionForm* shown = nullptr;
        for (auto* f : host->findChildren<ManageCommissionForm*>())
            if (f->isVisible())
                shown = f;
        return shown;
    }
    GenericManageCommissionController* controller() const { return bx::findOrNull<GenericManageCommissionController>(); }
    // The card drawn for `index`.
    QWidget* card(int index) const { return view()->rows()->cardDelegate()->cardFor(view()->model()->index(index, 0)); }
    // The part of a card as drawn now: a filled card keeps its earlier parts until they are deleted.
    template <class T = QWidget>
    static T* part(QWidget* card, const QString& name)
    {
        // Visibility is asked relative to the card, so the answer does not depend on whether the
        // card's own window is showing. A null card gives an empty list and so a null result.
        for (T* w : card ? card->findChildren<T*>(name) : QList<T*>())
            if (w->isVisibleTo(card))
                return w;
        return nullptr;
    }
    template <class T = QWidget>
    static QList<T*> parts(QWidget* card, const QString& name)
    {
        // Same visibility rule as part, but keeps every match, for names that occur several times
        // on one card.
        QList<T*> out;
        for (T* w : card ? card->findChildren<T*>(name) : QList<T*>())
            if (w->isVisibleTo(card))
                out << w;
        return out;
    }
    static QString textOf(QWidget* card, const QString& name)
    {
        QWidget* w = part(card, name);
        if (!w)
            return QStringLiteral("<none>");
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* l = qobject_cast<LineClampLabel*>(w))
            return l->text();
        const QVariant v = w->property("text");
        if (v.isValid())
            return v.toString();
        // Returns in its first pass, so only the first inner label counts; with no inner label it
        // falls through to the marker below.
        for (auto* l : w->findChildren<QLabel*>())
            return l->text();
        return QStringLiteral("<no text>");
    }
    // The list and a single employee's details use the same endpoint. A body with employee_id is a
    // detail request, so this keeps those without it, in the order the server returns them.
    std::vector<ordered_json> listBodies() const
    {
        std::vector<ordered_json> out;
        for (const auto& r : server.requestsTo("/api/garage_shop_employee_commission_list"))
            if (!r.json().contains("employee_id"))
                out.push_back(r.json());
        return out;
    }
    // The other half of the split made in listBodies: requests that name one employee.
    std::vector<ordered_json> detailBodies() const
    {
        std::vector<ordered_json> out;
        for (const auto& r : server.requestsTo("/api/garage_shop_employee_commission_list"))
            if (r.json().contains("employee_id"))
                out.push_back(r.json());
        return out;
    }
    // Counts by endpoint alone, so for the commission endpoint it includes both list and detail
    // requests.
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    std::optional<feature_test::Toast> toast() const { return host ? host->toast() : std::nullopt; }

    // Empty until openList creates it; the helpers that test for it can be called earlier.
    std::unique_ptr<ScreenHost> host;
};

} // namespace commission_screens
