#pragma once
// The entry list on screen: a window with the root navigator and the routes, signed in as the
// demo business's owner unless a test stores another login type, the fake server answering the
// party lists, the account settings and the voucher lists with what each test sets.

#include "app/controllers/employee_permission_controller.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "tests/account_entry/entry_controller_test_support.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <nlohmann/json.hpp>

namespace entry_list_test {

using bx::test::FakeReply;
using bx::test::run;
using bx::test::saveScreenshot;
using bx::test::waitUntil;
using nlohmann::ordered_json;

// One sales invoice row of a list reply.
inline ordered_json saleRow(qint64 id, const char* total = "1500.00")
{
    return ordered_json{{"id", id},
                        {"inv_number", "SAL-" + std::to_string(id)},
                        {"party_name", "Party " + std::to_string(id)},
                        {"party_user_id", std::to_string(9100 + id)},
                        {"total_amount", total},
                        {"inv_date", "2025-03-01"},
                        {"payment_type", "Debit"},
                        {"items", ordered_json::array({{{"item_name", "OIL CHANGE"}, {"quantity", 1}, {"rate", 1500}, {"item_type", "service"}}})}};
}

// A list page of `count` rows from id `first` on, with the totals of the reply.
inline std::string page(int count, qint64 first = 1, ordered_json totals = {{"total_taxable_amount", "1000.00"}, {"total_tax", "180.00"}, {"total_amount", "1180.00"}})
{
    ordered_json body{{"status", 1}, {"message", "ok"}, {"data", ordered_json::array()}};
    for (int i = 0; i < count; ++i)
        body["data"].push_back(saleRow(first + i));
    for (const auto& [key, value] : totals.items())
        body[key] = value;
    return body.dump();
}

class EntryListTest : public entry_test::EntryControllerTest {
protected:
    void SetUp() override
    {
        EntryControllerTest::SetUp();
        clock.clock.setNow(QDateTime(QDate(2025, 3, 20), QTime(10, 0)).toMSecsSinceEpoch());
        signIn(QStringLiteral("token"));
        run(store().setBool(StoreKeys::kIsLoggedIn, true));
        storeLoginType("garage");
        server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "account_setting_list",
                     FakeReply::json(R"({"status":1,"account_setting":{"id":1,"is_gst":0,"is_sub_gst":0,"check_dd_number":0}})"));
        server.reply("POST", "voucher_number_setting_list", FakeReply::json(R"({"status":1,"voucher_number_settings":[]})"));
        server.reply("POST", "sale_list", FakeReply::json(page(3)));
        WebShortcutHelper::instance().init();
        bx::Navigation::setRoutes(AppPages::routes());
    }
    void TearDown() override
    {
        host.reset();
        feature_test::flushDeletes();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        QCoreApplication::processEvents();
        bx::Navigation::clearRoutes();
        EntryControllerTest::TearDown();
    }

    void storeLoginType(const char* type) { run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(type))); }

    // The rights as the login type gives them, once they are known.
    EmployeePermissionController* rightsReady()
    {
        auto* rights = bx::findOrPut<EmployeePermissionController>([] { return new EmployeePermissionController; });
        EXPECT_TRUE(waitUntil([rights] {
            return !rights->isLoadingPermissions.peek() && (rights->isRestrictedEmployee.peek() || rights->hasPermissionName(QStringLiteral("PROFILE")));
        }));
        return rights;
    }

    SalesEntryController* sales() { return bx::findOrPut<SalesEntryController>([] { return new SalesEntryController(QStringLiteral("Sales")); }); }

    // A sales list pushed as a page, its adds and edits recorded.
    GenericEntryListScreen* showSales(int width, int height = 800)
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, height));
        SalesEntryController* c = sales();
        auto opened = openedEntries;
        QWidget* page = host->push(
            [c, opened] {
                return new GenericEntryListScreen({.title = QStringLiteral("Sales Invoices"),
                                                   .typeLabel = QStringLiteral("Sale"),
                                                   .controller = c,
                                                   .onAddEdit = [opened](std::optional<AccountingEntryData> e) {
                                                       opened->append(e ? e->id.value_or(-1) : 0);
                                                       return bx::finishedTask();
                                                   },
                                                   .route = QStringLiteral("/salesEntry")});
            },
            QStringLiteral("/salesEntry"));
        settle();
        return qobject_cast<GenericEntryListScreen*>(page);
    }

    // The first frame, then every reply that is not held.
    void settle()
    {
        nextFrame();
        EXPECT_TRUE(waitForReplies());
        QCoreApplication::processEvents();
        nextFrame();
        EXPECT_TRUE(waitForReplies());
        QCoreApplication::processEvents();
        feature_test::flushDeletes();
    }

    std::vector<ordered_json> bodiesTo(const char* endpoint) const
    {
        std::vector<ordered_json> out;
        for (const auto& r : server.requestsTo(std::string("/api/") + endpoint))
            out.push_back(r.json());
        return out;
    }

    QString dialogText(const char* name) const
    {
        auto* label = host ? host->visible<QLabel>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QString();
    }

    std::unique_ptr<feature_test::ScreenHost> host;
    // What the list handed its form: 0 for a new entry, else the entry's id.
    std::shared_ptr<QList<qint64>> openedEntries = std::make_shared<QList<qint64>>();
};

} // namespace entry_list_test
