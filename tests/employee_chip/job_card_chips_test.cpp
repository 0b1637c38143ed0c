// The business home's job-card cards with both chips: a status pick posts the status change,
// an employee choice posts the assignment with the employees' commission lists; screenshots of
// the row, the open picker and the open employee sheet at 1280 and 390 pixels.

#include "tests/web_shell/web_shell_support.h"

#include "app/pages/app_pages.h"
#include "app/screens/home/role_home_page.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/business_home/business_home_test_support.h"
#include "tests/support/screenshot.h"
#include "tests/widget_fields/fields_test_support.h"

#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace web_shell;
using feature_test::ScreenHost;
using fields_test::tap;
using nlohmann::ordered_json;

namespace {

// Card 41 has one employee and refers to service 11 and product 31, whose commission lists come
// from the service and product replies in SetUp. Card 42 is closed and shows the locked chips.
const char* const kJobs = R"({"status":1,"total_page":1,"data":[
  {"id":41,"job_card_number":"JC-1041","status":"Created","shopcustomer":{"username":"Anil Sharma"},
   "assigneemployee":[{"employee_id":3,"employee_name":"Ravi Kumar"}],
   "jobsheet_service":[{"service_id":11,"employee_commission":[{"employee_id":3,"is_check":1}]}],
   "jobsheet_product":[{"product_id":31,"employee_commission":[{"employee_id":5,"is_check":1}]}]},
  {"id":42,"job_card_number":"JC-1042","status":"Closed Job","shopcustomer":{"username":"Priya Nair"},"assigneemployee":[]}]})";

// Runs the real home page against canned server replies and a test clock. The tests tap the chips
// and then read the requests that reached the server.
class JobCardChipsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The step cache is static and would carry over from an earlier test, so it is emptied
        // before the page asks for the registration step.
        LoginTypeHelper::clearStepCache();
        // The routes are global state; TearDown clears them again.
        bx::Navigation::setRoutes(AppPages::routes());
        server.reply("POST", "getprofile", FakeReply::json(feature_test::fixtureText("get_profile.json")));
        server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")));
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"4"})"));
        server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"garage"})"));
        server.reply("POST", business_home_test::kOverview, FakeReply::json(business_home_test::kOverviewReply));
        // Two different constants: the qualified one is the endpoint, the plain one is the reply
        // defined above.
        server.reply("POST", business_home_test::kJobs, FakeReply::json(kJobs));
        // Two employees, and the tests wait for just that number of names before they use the
        // sheet.
        server.reply("POST", "garage_shop_employee_list", FakeReply::json(R"({"status":1,"data":[
            {"id":3,"username":"Ravi Kumar","phoneno":"9876500003"},{"id":5,"username":"Kiran Rao","phoneno":"9876500005"}]})"));
        // Id 11 matches the service on card 41, as product 31 does in the next reply.
        server.reply("POST", "service_list", FakeReply::json(R"({"status":1,"services":[
            {"id":11,"employee_commission":[{"employee_id":3,"commission":"150"},{"employee_id":5,"commission":"90"}]}]})"));
        server.reply("POST", "product_list", FakeReply::json(R"({"status":1,"vehicle_parts":[
            {"id":31,"employee_commission":[{"employee_id":5,"commission":"12"}]}]})"));
        server.reply("POST", "garage_shop_jobcard_status_update", FakeReply::json(R"({"status":1,"message":"Status updated successfully"})"));
        server.reply("POST", "garage_shop_jobcard_assign_employee", FakeReply::json(R"({"status":1,"message":"Employee assigned successfully"})"));
        // The garage roles' homes show plain rows until their job-card rows come; the shop
        // employee's job cards carry the chips.
        server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"shop_employee"})"));
        storeLoginType("shop_employee");
    }
    // The order matters: the screen goes first, then the clock passes the dialog lock so that it
    // does not reach into the next test, and pending deletions run before the routes and the base
    // class are torn down.
    void TearDown() override
    {
        host.reset();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }
    // Posted events and deferred deletions can trigger one another, hence several turns. Polling
    // loops pass 1 to keep each attempt short.
    void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
        fields_test::Page::settle();
    }
    // Moving the clock alone runs nothing; the events have to be processed afterwards for the due
    // timers to act.
    void advance(qint64 ms)
    {
        clock.clock.advance(ms);
        settle();
    }
    // Finds the visible chip of one card. The argument is "JC-" plus the card's id, not its
    // job_card_number: mid(3) turns "JC-41" into "41", which is compared with the chip's own id.
    // The result is null while the card is not shown.
    template<typename T>
    T* chipOf(const char* jobNumber) const
    {
        for (T* chip : host->allVisible<T>(QString())) {
            const QString number = QString::fromLatin1(jobNumber);
            // The two chip types keep the id in different places. With if constexpr just the
            // branch that fits T is compiled, so neither type needs the other's members.
            if constexpr (std::is_same_v<T, StatusDropDownChip>) {
                if (chip->props().itemId == number.mid(3))
                    return chip;
            } else {
                if (chip->inputs().jobCardId == number.mid(3))
                    return chip;
            }
        }
        return nullptr;
    }
    size_t sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // Needs at least one request to that endpoint, since back() on an empty list is undefined. The
    // tests wait on sentTo() first.
    ordered_json lastBodyTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).back().json(); }

    // The cards appear after the replies have been handled, so this polls until both chips of card
    // 41 are visible. A failed wait leaves this helper but not the calling test.
    void openHome(int width)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 820));
        host->open(QStringLiteral("/shopEmployee"));
        ASSERT_TRUE(waitUntil([&] {
            settle(1);
            return chipOf<StatusDropDownChip>("JC-41") && chipOf<EmployeeAssignChipState>("JC-41");
        }));
    }

    std::unique_ptr<ScreenHost> host;
};

TEST_F(JobCardChipsTest, TheDesktopRowChangesTheStatusAndAssigns)
{
    openHome(1280);
    settle();
    auto* status = chipOf<StatusDropDownChip>("JC-41");
    EXPECT_EQ(status->look(), StatusDropDownChip::Look::DesktopPill);
    EXPECT_EQ(chipOf<EmployeeAssignChipState>("JC-41")->label(), QStringLiteral("Ravi Kumar"));
    // Card 42 is "Closed Job", which must lock both of its chips.
    EXPECT_TRUE(chipOf<StatusDropDownChip>("JC-42")->isLocked());
    EXPECT_TRUE(chipOf<EmployeeAssignChipState>("JC-42")->inputs().isDisabled);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/job_card_row_1280")).isEmpty());

    tap(status);
    // The picker opens after a delay, so the clock has to move before it can be found.
    advance(StatusDropDownChip::kOpenDelayMs);
    auto* picker = host->visible<StatusPickerDialog>(QStringLiteral("statusPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->width(), 540);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/status_picker_1280")).isEmpty());
    StatusTile* inProgress = nullptr;
    // The tile is picked by its value, which keeps the test independent of the order of the tiles.
    for (StatusTile* t : picker->tiles())
        if (t->value() == QLatin1String("In Progress"))
            inProgress = t;
    ASSERT_NE(inProgress, nullptr);
    tap(inProgress);
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return sentTo("garage_shop_jobcard_status_update") == 1;
    }));
    EXPECT_EQ(lastBodyTo("garage_shop_jobcard_status_update")["status"], "In Progress");
    EXPECT_EQ(lastBodyTo("garage_shop_jobcard_status_update")["jobsheet_id"], "41");
    // Requests that follow the status change have to end first, so that their replies do not alter
    // the page while the next chip is tapped.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    // The picker's lock must be released before the employee sheet can be opened.
    advance(AppDialogHelper::kLockReleaseMs);

    // Looked up afresh after the status change: if the row was rebuilt, a pointer from before
    // would be dangling.
    auto* employees = chipOf<EmployeeAssignChipState>("JC-41");
    ASSERT_NE(employees, nullptr);
    tap(employees);
    settle();
    // The sheet may be visible before its employees have arrived, so the wait also covers the two
    // names.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        auto* sheet = host->visible<EmployeeSheet>(QStringLiteral("employeeSheet"));
        return sheet && sheet->visibleNames().size() == 2;
    }));
    settle();
    auto* sheet = host->visible<EmployeeSheet>(QStringLiteral("employeeSheet"));
    EXPECT_TRUE(host->onScreen(sheet));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/employee_sheet_1280")).isEmpty());
    QWidget* kiran = nullptr;
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("employeeRow")))
        if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("employeeName"))->text() == QLatin1String("Kiran Rao"))
            kiran = row;
    ASSERT_NE(kiran, nullptr);
    // Ravi Kumar, id 3, is chosen from the start. Adding Kiran Rao, id 5, appends to the choice,
    // so the body below carries "3,5".
    tap(kiran);
    tap(sheet->findChild<QWidget*>(QStringLiteral("doneSheet")));
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return sentTo("garage_shop_jobcard_assign_employee") == 1;
    }));
    const ordered_json body = lastBodyTo("garage_shop_jobcard_assign_employee");
    EXPECT_EQ(body["jobsheet_id"], "41");
    EXPECT_EQ(body["employee_id"], "3,5");
    // Waits for the last replies so that no request is still running when TearDown removes the
    // screen.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
}

TEST_F(JobCardChipsTest, TheNarrowHomeShowsBothChipsOnEachCard)
{
    openHome(390);
    settle();
    auto* status = chipOf<StatusDropDownChip>("JC-41");
    // The same card takes the compact form at 390 pixels, where the wide page shows the desktop
    // pill.
    EXPECT_EQ(status->look(), StatusDropDownChip::Look::CompactPill);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/job_card_row_390")).isEmpty());
    tap(status);
    advance(StatusDropDownChip::kOpenDelayMs);
    auto* picker = host->visible<StatusPickerDialog>(QStringLiteral("statusPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->columns(), 3);
    EXPECT_TRUE(host->onScreen(picker));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/status_picker_390")).isEmpty());
    // Closed without a pick: this test is about layout and leaves the status alone. The lock time
    // must still pass before the next dialog.
    AppDialogHelper::close(picker);
    advance(AppDialogHelper::kLockReleaseMs);

    tap(chipOf<EmployeeAssignChipState>("JC-41"));
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        auto* sheet = host->visible<EmployeeSheet>(QStringLiteral("employeeSheet"));
        return sheet && sheet->visibleNames().size() == 2;
    }));
    // The narrow sheet has to fit within the screen even with its rows loaded, which is why the
    // check comes after the wait.
    EXPECT_TRUE(host->onScreen(host->visible<EmployeeSheet>(QStringLiteral("employeeSheet"))));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("employee_chip/employee_sheet_390")).isEmpty());
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
}

} // namespace
