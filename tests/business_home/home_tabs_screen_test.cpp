// The garage owner's home on a desktop window: each list tab shows its rows (number, customer,
// status) from the home controller and asks for them the first time it is shown.

#include "tests/web_shell/web_shell_support.h"

#include "app/pages/app_pages.h"
#include "app/screens/home/role_home_page.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/business_home/business_home_test_support.h"
#include "tests/support/screenshot.h"

#include <QTableView>
#include <gtest/gtest.h>

using namespace web_shell;
using feature_test::ScreenHost;

namespace {

// Opens the app's real routes in a test window against the fake server, so the tests see the pages
// as navigation builds them. The replies set up here cover the profile, branch, version and login
// calls as well as the lists.
class HomeTabsScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoginTypeHelper::clearStepCache();
        // The route table belongs to the application and not to this fixture, so `TearDown` has to
        // clear it again.
        bx::Navigation::setRoutes(AppPages::routes());
        server.reply("POST", "getprofile", FakeReply::json(feature_test::fixtureText("get_profile.json")));
        server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")));
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"4"})"));
        server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"garage"})"));
        server.reply("POST", business_home_test::kOverview, FakeReply::json(business_home_test::kOverviewReply));
        // Ten rows on the first of two pages; the test waits for exactly ten cards.
        server.reply("POST", business_home_test::kJobs, FakeReply::json(business_home_test::jobsReply(10, 1, {{"total_page", 2}})));
        server.reply("POST", business_home_test::kReminders,
                     FakeReply::json(R"({"status":1,"data":[{"id":90,"job_card_number":"JC-0901","reminder_status":"Not Connected",
                        "shopcustomer":{"username":"Anil Sharma"}}]})"));
    }
    void TearDown() override
    {
        // The window goes first and its pending deletes are flushed while the routes and the base
        // fixture still exist. The base is torn down last, the reverse of `SetUp`.
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ShellTest::TearDown();
    }
    // Each turn runs waiting events and then flushes deletes, since either may queue more of the
    // other. Polling loops pass 1 to keep each check short.
    static void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    // Gives null while the tab's page isn't visible or has no table yet, so callers that poll must
    // test the result before using it.
    QTableView* rowsOf(const char* tab) const
    {
        QWidget* page = host->visible(QStringLiteral("tab:") + QString::fromLatin1(tab));
        return page ? page->findChild<QTableView*>(QStringLiteral("homeRows")) : nullptr;
    }
    // The server records full paths, so "checkversion" is looked up as "/api/checkversion".
    size_t sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }

    std::unique_ptr<ScreenHost> host;
};

TEST_F(HomeTabsScreenTest, TheJobCardTabListsTheFirstPageAndAnotherTabLoadsWhenShown)
{
    // The garage roles have their own first screens; the shop employee's home lists its job
    // cards as cards and its other lists in tables.
    storeLoginType("shop_employee");
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    host->open(QStringLiteral("/shopEmployee"));
    settle();
    // Returns -1 while the tab's page isn't visible and 0 when it is there without cards, so the
    // number printed on a timeout tells the two apart.
    const auto jobCards = [&] {
        QWidget* page = host->visible(QStringLiteral("tab:Job Card"));
        return page ? page->findChildren<QWidget*>(QStringLiteral("jobsheetCard")).size() : qsizetype(-1);
    };
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return jobCards() == 10;
    })) << jobCards();
    EXPECT_EQ(sentTo(business_home_test::kReminders), 0u) << "a tab loads when it is first shown";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("business_home/job_cards")).isEmpty());

    auto* page = qobject_cast<RoleHomePage*>(host->navigator->currentPage());
    ASSERT_TRUE(page);
    // Index 101 brings up the Reminder tab, which is looked up by its name right after. Only now
    // may its request go out.
    page->changeIndex(101);
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        QTableView* table = rowsOf("Reminder");
        return table && table->model()->rowCount() == 1;
    }));
    // Column 2 holds the status, so this shows the server's text reaching the table's model and
    // not just a row being counted.
    EXPECT_EQ(rowsOf("Reminder")->model()->index(0, 2).data().toString(), "Not Connected");
    // Leaves the tab and comes back; the count must stay at one, because the rows are loaded on
    // the first showing only.
    page->changeIndex(100);
    page->changeIndex(101);
    settle();
    EXPECT_EQ(sentTo(business_home_test::kReminders), 1u);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("business_home/reminders")).isEmpty());
    // Opening the home and changing tabs asks for the version once in all.
    EXPECT_EQ(sentTo("checkversion"), 1u);
}

} // namespace
