// The garage owner's Home: the tabbed home over the business home's job cards, paged by 10.

#include "tests/generic_home/generic_home_test_support.h"

#include "app/screens/garage/garage_home/garage_home.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <nlohmann/json.hpp>

using namespace generic_home_test;
using nlohmann::ordered_json;

namespace {

// Builds one page of the job card reply, with ids counting up from first: jobPage(11, 2, 2) holds
// ids 11 and 12 and says there are two pages. Odd and even ids differ in status, customer and
// vehicle, so neighbouring rows can be told apart.
std::string jobPage(int first, int count, int totalPages)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = first + i;
        // The id doubles as the day of the month, padded to two digits (7 gives 07, 12 gives 12),
        // so ids must stay within 1 to 31 to form a real date.
        rows.push_back({{"id", id},
                        {"job_card_number", "JC-" + std::to_string(1000 + id)},
                        {"status", id % 2 ? "Pending" : "In Process"},
                        {"jobcard_date", "2026-12-" + std::string(id < 10 ? "0" : "") + std::to_string(id)},
                        {"total_amount", 1250.5 + id},
                        {"shopcustomer", {{"username", id % 2 ? "Anil Sharma" : "Priya Nair"}}},
                        {"vehicle_info", {{"vehicle_number", id % 2 ? "MH12AB1234" : "MH14CD5678"}, {"vehicle_name", id % 2 ? "Swift" : "Nexon"}}}});
    }
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", totalPages}}.dump();
}

} // namespace

class DemoHomeTest : public GenericHomeTest {
protected:
    void SetUp() override
    {
        // The base set-up clears the registry, so it runs before the sign-in and the stored login
        // type.
        GenericHomeTest::SetUp();
        signIn(QStringLiteral("demo-token"));
        run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage")));
        // The replies are in place before a test builds its page, so requests sent while the page
        // starts up already have an answer.
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1,"update_required":false})"));
        server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"data":{"step":4}})"));
        // Six matches the Pending cards over both pages: the odd ids from 1 to 11.
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"jobsheet_status_counts":{"Pending":6}})"));
        server.reply("POST", "branch_list", FakeReply::json(R"({"status":1,"branchs":[{"id":1,"business_name":"Bronti Motors","is_active":"1","is_branch":"headquarter","main_branch_id":null}]})"));
        server.reply("POST", "getprofile", FakeReply::json(R"({"status":1,"data":{"id":1,"username":"Asha"}})"));
        // An empty single page, so the Reminder tab has no rows of its own.
        server.reply("POST", "garage_shop_jobcard_reminder_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
    }

    // The first page of ten cards, then the last two.
    void replyTwoPages()
    {
        // A handler rather than a fixed reply, because the answer depends on the page named in the
        // request body.
        server.handle("POST", "garage_shop_jobcard_list", [](const ReceivedRequest& request) {
            // With exceptions turned off, a malformed body yields a value that is not an object,
            // which the next step treats as page 1.
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            // The page number is accepted as text or as a number, so "2" and 2 both select the
            // second page; a body without one means page 1.
            const int page = body.is_object() && body.contains("page") ? std::stoi(body["page"].is_string() ? body["page"].get<std::string>()
                                                                                                            : std::to_string(body["page"].get<int>()))
                                                                       : 1;
            // Any page but the first gets the last two cards, ids 11 and 12.
            return page == 1 ? FakeReply::json(jobPage(1, 10, 2)) : FakeReply::json(jobPage(11, 2, 2));
        });
    }
};

TEST_F(DemoHomeTest, TheGarageHomeListsTenJobCardsAndLoadsTheLastTwoNearTheEnd)
{
    replyTwoPages();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the page gets the window's full width, so the size set below is the one its
    // layout is judged by.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new GarageHome;
    layout->addWidget(page);
    window->resize(1280, 800);
    window->show();
    flush();
    // Looked up only after the page has been built and events flushed; the test itself never
    // registers this controller.
    auto* business = bx::findOrNull<GarageEmpHomeController>();
    ASSERT_NE(business, nullptr);
    // Waiting for the rows alone could leave other start-up requests open, so the in-flight count
    // must reach zero as well.
    ASSERT_TRUE(waitUntil([&] { return business->jobs.rows.peek().size() == 10 && ApiHelper::requestsInFlight() == 0; }));
    flush();
    auto* home = window->findChild<GenericHome*>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->isVisible());
    ASSERT_TRUE(home->isWideLayout());
    EXPECT_EQ(home->state()->currentTabTitle(), QStringLiteral("Job Card"));
    // The controller's rows were checked above; this checks that they reached the view's model.
    EXPECT_EQ(home->state()->rowView(0)->model()->rowCount(), 10);
    EXPECT_FALSE(saveScreenshot(window.get(), QStringLiteral("generic_home/demo_home_1280")).isEmpty());

    // Near the end of the list the next page is asked for.
    auto* wrapper = home->tabPage(0)->findChild<SmoothScrollWrapper*>(QStringLiteral("homeScrollWrapper"));
    ASSERT_NE(wrapper, nullptr);
    // The clock is manual, so the load-more interval passes only because the test advances it.
    clock.clock.advance(SmoothScrollWrapper::kLoadMoreIntervalMs);
    // Scrolling comes before the explicit check, so that the check sees the list at its end.
    home->state()->rowView(0)->scrollToBottom();
    wrapper->checkLoadMore();
    // The second page must be added to the first, 10 + 2 = 12; replacing it would leave only 2.
    ASSERT_TRUE(waitUntil([&] { return business->jobs.rows.peek().size() == 12 && ApiHelper::requestsInFlight() == 0; }));
    flush();
    EXPECT_EQ(home->state()->rowView(0)->model()->rowCount(), 12);

    home->state()->changeTab(1);
    flush();
    EXPECT_EQ(home->state()->currentTabTitle(), QStringLiteral("Reminder"));
}

TEST_F(DemoHomeTest, TheNarrowGarageHomeShowsTheBrandedAppBarChipsAndRows)
{
    // The server again offers two pages, but this test never scrolls and expects only the first.
    replyTwoPages();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new GarageHome;
    layout->addWidget(page);
    // A phone-sized window: at 390 wide the home must not choose the wide layout, which it does at
    // 1280.
    window->resize(390, 844);
    window->show();
    flush();
    auto* business = bx::findOrNull<GarageEmpHomeController>();
    ASSERT_NE(business, nullptr);
    ASSERT_TRUE(waitUntil([&] { return business->jobs.rows.peek().size() == 10 && ApiHelper::requestsInFlight() == 0; }));
    flush();
    auto* home = window->findChild<GenericHome*>();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->isWideLayout());
    EXPECT_NE(home->chipBar(), nullptr);
    EXPECT_NE(home->appBar()->findChild<QWidget*>(QStringLiteral("homeBranchTile")), nullptr);
    // The row count is the same as in the wide layout, so the narrow one must show the same first
    // page.
    EXPECT_EQ(home->state()->rowView(0)->model()->rowCount(), 10);
    EXPECT_FALSE(saveScreenshot(window.get(), QStringLiteral("generic_home/demo_home_390")).isEmpty());
}
