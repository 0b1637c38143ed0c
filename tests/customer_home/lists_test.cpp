// The customer's own lists: the job-card, reminder and inquiry pages with their has-more rule,
// searches, date ranges and pull-to-refresh; the lazy tab loads; appointments, orders and
// vehicles; and the appointment status change, which counts only a confirmed success.

#include "tests/customer_home/customer_home_test_support.h"

#include "app/widget/controller/custom_list_controller.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace customer_home_test;

namespace {

// Local noon keeps the instant well away from midnight, so the calendar day is the one given.
qint64 noonOf(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)).toMSecsSinceEpoch(); }

using ListTest = CustomerHomeTest;

// The has-more rule compares the page held before a load with the count. After page 2 that is 1 <
// 2, so page 3 is still asked for; after that 2 < 2 fails and the list ends.
TEST_F(ListTest, JobCardPagesEndOneLoadAfterTheCountAndAPullToRefreshStartsOver)
{
    // Queued replies are used up in order: ids 1 to 10, ids 11 to 20, an empty page, then ids 1 to
    // 10 again for the refresh.
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 1, 2)));
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 11, 2)));
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(0, 21, 2)));
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 1, 2)));
    run(home->jobs.reload());
    EXPECT_TRUE(home->jobs.hasMore.peek());
    run(home->jobs.loadMore());
    // This list sends its page number as a string, while vehicles and garages send a number.
    EXPECT_EQ(bodyTo(kJobs, 1)["page"], "2");
    EXPECT_TRUE(home->jobs.hasMore.peek()) << "1 < 2";
    EXPECT_EQ(home->jobs.page.peek(), 2);
    run(home->jobs.loadMore());
    EXPECT_EQ(bodyTo(kJobs, 2)["page"], "3");
    EXPECT_FALSE(home->jobs.hasMore.peek());
    EXPECT_EQ(home->jobs.rows.peek().size(), 20);
    // With no more pages the call sends nothing, so the count stays at 3.
    run(home->jobs.loadMore());
    EXPECT_EQ(sentTo(kJobs), 3u);

    // Tab 1 is the job-card list. The refresh replaces the 20 rows with the 10 of page 1 and sets
    // the page and has-more state back.
    run(home->refreshTabData(1));
    ASSERT_EQ(sentTo(kJobs), 4u);
    EXPECT_EQ(keysOf(bodyTo(kJobs, 3)), std::vector<std::string>{"page"});
    EXPECT_EQ(home->jobs.rows.peek().size(), 10);
    EXPECT_TRUE(home->jobs.hasMore.peek());
    EXPECT_EQ(home->jobs.page.peek(), 1);
    // The vehicle is read from the one-object list the server sends.
    ASSERT_TRUE(home->jobs.rows.peek().first().vehicleInfo);
    EXPECT_EQ(home->jobs.rows.peek().first().vehicleInfo->vehicleNumber, QStringLiteral("MH12AB1"));
}

TEST_F(ListTest, WithoutAPageCountThereIsNoMore)
{
    // jobsReply(10) carries no total_page. Ten rows do not count as a sign of more here, unlike in
    // the garage list, where a full page without a count does.
    server.reply("POST", kReminders, FakeReply::json(jobsReply(10)));
    run(home->reminders.reload());
    EXPECT_EQ(home->reminders.rows.peek().size(), 10);
    EXPECT_FALSE(home->reminders.hasMore.peek());
    EXPECT_FALSE(linesWith(QStringLiteral("Reminder list fetched. Count: 10")).isEmpty());
}

TEST_F(ListTest, SearchesAndRangesOfTheLists)
{
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2, 1, 1)));
    server.reply("POST", kLeads, FakeReply::json(listReply("leads", 2)));
    run(home->jobs.searchNow(QStringLiteral("swift")));
    EXPECT_EQ(bodyTo(kJobs, 0)["search"], "swift");
    // Emptying the job-card search asks for page 1 again and leaves the search key out instead of
    // sending an empty one.
    run(home->jobs.searchNow(QString()));
    ASSERT_EQ(sentTo(kJobs), 2u);
    EXPECT_FALSE(bodyTo(kJobs, 1).contains("search"));
    EXPECT_EQ(bodyTo(kJobs, 1)["page"], "1");

    run(home->leads.searchNow(QStringLiteral("quote")));
    ASSERT_EQ(sentTo(kLeads), 1u);
    EXPECT_EQ(home->leads.rows.peek().size(), 2);
    // Set by hand so that the return to page 1 can be seen although the emptied inquiry search
    // sends no request.
    home->leads.page.set(3);
    run(home->leads.searchNow(QString()));
    settle();
    EXPECT_EQ(sentTo(kLeads), 1u) << "an emptied inquiry search with rows listed only stores the text";
    EXPECT_TRUE(home->leads.searchText.peek().isEmpty());
    EXPECT_EQ(home->leads.page.peek(), 1);

    // A clear always reloads, without dates; a preset applies its range.
    run(home->jobs.clearRange());
    ASSERT_EQ(sentTo(kJobs), 3u);
    EXPECT_FALSE(bodyTo(kJobs, 2).contains("start_date"));
    // Fixes today as 5 March 2024. The seven days include today, so the range starts six days
    // earlier, on 28 February, because 2024 has a 29 February.
    clock.clock.setNow(noonOf(2024, 3, 5));
    run(home->jobs.setPreset(QStringLiteral("Last 7 Days")));
    EXPECT_EQ(bodyTo(kJobs, 3)["start_date"], "2024-02-28");
    EXPECT_EQ(bodyTo(kJobs, 3)["end_date"], "2024-03-05");
    // Choosing the custom preset sends a request but keeps the dates already set, so the start is
    // still 28 February.
    run(home->jobs.setPreset(QStringLiteral("Custom Range")));
    EXPECT_EQ(bodyTo(kJobs, 4)["start_date"], "2024-02-28");
    // The sixth job-card request, index 5: the clear drops both the dates and the preset's name.
    run(home->jobs.clearRange());
    EXPECT_FALSE(bodyTo(kJobs, 5).contains("end_date"));
    EXPECT_TRUE(home->jobs.preset.peek().isEmpty());
    // Only the second inquiry request, since the emptied search above sent none.
    run(home->leads.setRange(QDate(2024, 1, 2), QDate(2024, 1, 9)));
    ASSERT_EQ(sentTo(kLeads), 2u);
    EXPECT_EQ(bodyTo(kLeads, 1)["start_date"], "2024-01-02");
}

TEST_F(ListTest, AnOvertakenSearchsReplyNeverLands)
{
    auto older = std::make_shared<ReplyGate>();
    // The first search gets the held reply with JC-100, the second gets JC-200 at once.
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(1, 100, 1)).heldBy(older));
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(1, 200, 1)));
    // Started detached, because awaiting it here would block until the gate opens.
    bx::startDetached(home->jobs.searchNow(QStringLiteral("a")), QStringLiteral("first"));
    // The older request must reach the server first; otherwise the newer search could take the
    // held reply.
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 1; }));
    run(home->jobs.searchNow(QStringLiteral("ab")));
    EXPECT_EQ(jobNumbers(), QStringList{"JC-200"});
    // The older reply lands after the newer one has been shown. Its row must not replace JC-200,
    // and the loading flag must be down at the end.
    older->open();
    drain();
    settle();
    EXPECT_EQ(jobNumbers(), QStringList{"JC-200"});
    EXPECT_FALSE(home->jobs.isLoading.peek());
}

TEST_F(ListTest, ANextPageAskedWhileASearchsFirstPageLoadsIsNotSent)
{
    // Three pages of the unfiltered list are shown when a search starts.
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 1, 5)));
    // With a count of 5 and page 3 shown, more pages are still expected, so it is the running
    // search that stops the next-page call, not the has-more rule.
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 11, 5)));
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 21, 5)));
    run(home->jobs.reload());
    run(home->jobs.loadMore());
    run(home->jobs.loadMore());
    ASSERT_EQ(home->jobs.page.peek(), 3);

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(2, 500, 1)).heldBy(gate));
    bx::startDetached(home->jobs.searchNow(QStringLiteral("swift")), QStringLiteral("search"));
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 4; }));
    // Page 4 of the search would skip its pages 1 to 3.
    run(home->jobs.loadMore());
    // Opened only after the next-page call has returned, so that call met a search still loading.
    gate->open();
    drain();
    settle();
    EXPECT_EQ(sentTo(kJobs), 4u);
    // The search's two rows replace the 30 shown before.
    EXPECT_EQ(jobNumbers(), (QStringList{"JC-500", "JC-501"}));
    EXPECT_FALSE(home->jobs.isLoadingMore.peek());
}

TEST_F(ListTest, AStatusZeroReplyKeepsTheRowsAndIsLogged)
{
    // Lets three lists go through the same steps. Loading and counting are callables because each
    // runs twice per case, before and after the refusal.
    struct Case {
        const char* endpoint;
        std::function<QCoro::Task<void>()> load;
        std::function<qsizetype()> count;
    };
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(3, 1, 1)));
    server.replyOnce("POST", kAppointments, FakeReply::json(listReply("appointment_lists", 2)));
    server.replyOnce("POST", kOrders, FakeReply::json(listReply("orders", 2)));
    const std::vector<Case> cases = {
        {kJobs, [&] { return home->jobs.reload(); }, [&] { return home->jobs.rows.peek().size(); }},
        {kAppointments, [&] { return home->fetchAppointmentList(); }, [&] { return home->appointmentList.peek().size(); }},
        {kOrders, [&] { return home->fetchOrderList(); }, [&] { return home->orderList.peek().size(); }},
    };
    for (const Case& c : cases) {
        run(c.load());
        // The list must hold rows first: 0 equal to 0 would not show that a refusal keeps them.
        const qsizetype before = c.count();
        ASSERT_GT(before, 0) << c.endpoint;
        // Queued only now, so the first load of this endpoint takes its good reply and the second
        // one the refusal.
        server.replyOnce("POST", c.endpoint, FakeReply::json(R"({"status":0,"message":"Try later"})"));
        run(c.load());
        EXPECT_EQ(c.count(), before) << c.endpoint;
        EXPECT_FALSE(linesWith(QString::fromLatin1(c.endpoint) + QStringLiteral(" returned status 0: Try later")).isEmpty()) << c.endpoint;
    }
    EXPECT_FALSE(home->isAppointmentLoading.peek());
    EXPECT_FALSE(home->isOrderLoading.peek());
    // The order list is asked for without any parameters.
    EXPECT_TRUE(bodyTo(kOrders).empty());
}

TEST_F(ListTest, TabsLoadOnceAndAnUnknownTabOnlyLogs)
{
    server.reply("POST", kReminders, FakeReply::json(jobsReply(1, 1, 1)));
    run(home->loadTabDataIfNeeded(3));
    // Tab 3 is in loadedTabs after the first call, so this one sends nothing.
    run(home->loadTabDataIfNeeded(3));
    EXPECT_EQ(sentTo(kReminders), 1u);
    EXPECT_TRUE(home->loadedTabs.peek().contains(3));
    EXPECT_TRUE(home->loadingTabs.isEmpty());

    // Tab 0 sends nothing on this path, and tab 7 only writes a log line. The total of 1 at the
    // end covers all endpoints, so it is still the reminder request.
    run(home->loadTabDataIfNeeded(0));
    run(home->refreshTabData(7));
    settle();
    EXPECT_FALSE(linesWith(QStringLiteral("Unknown tab index: 7")).isEmpty());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ListTest, AnAppointmentChangeCountsOnlyAConfirmedSuccess)
{
    server.reply("POST", kAppointments, FakeReply::json(listReply("appointment_lists", 2)));
    run(home->fetchAppointmentList());
    ASSERT_EQ(home->appointmentList.peek().size(), 2);
    // `reloads` is how many times the appointment list is fetched again as a result of the change:
    // once after a success, not at all otherwise.
    struct Case {
        const char* name;
        FakeReply reply;
        bool result;
        std::string toast;
        size_t reloads;
    };
    // A refusal shows the server's message if there is one and a fixed text if not. A success
    // shows its own text, so "Done" does not appear, and a dropped connection has a text of its
    // own.
    const std::vector<Case> cases = {
        {"accepted", FakeReply::json(R"({"status":1,"message":"Done"})"), true, "success: Status updated successfully", 1},
        {"HTTP 500", FakeReply::json(R"({"status":0})", 500), false, "error: Failed to update status", 0},
        {"refused with a message", FakeReply::json(R"({"status":0,"message":"Already cancelled"})"), false, "error: Already cancelled", 0},
        {"refused without one", FakeReply::json(R"({"status":0})"), false, "error: Failed to update status", 0},
        {"no answer", FakeReply::dropped(), false, "error: Something went wrong", 0},
    };
    for (const Case& c : cases) {
        toasts.toasts.clear();
        // Requests add up over the cases, so each case looks at the difference.
        const size_t before = sentTo(kAppointments);
        // Standing, so a retry of a dropped connection meets the same answer.
        server.reply("POST", kAppointmentStatus, c.reply);
        EXPECT_EQ(run(home->updateAppointmentStatus(QStringLiteral("7"), QStringLiteral("Cancel"))), c.result) << c.name;
        EXPECT_EQ(shownToasts(), std::vector<std::string>{c.toast}) << c.name;
        EXPECT_EQ(sentTo(kAppointments) - before, c.reloads) << c.name;
        EXPECT_EQ(home->appointmentList.peek().size(), 2) << c.name;
        EXPECT_FALSE(home->isLoading.peek()) << c.name;
    }
    // Reads the first case's request; the later cases send the same values.
    EXPECT_EQ(bodyTo(kAppointmentStatus)["appointment_id"], "7");
    EXPECT_EQ(bodyTo(kAppointmentStatus)["status"], "Cancel");
}

TEST_F(ListTest, VehiclePagesAndTheLookupControllersLoadedFlag)
{
    // Registered so that the vehicle list can reach it and raise its loaded flag.
    auto* lists = bx::put(new CustomListController);
    server.replyOnce("POST", kVehicles, FakeReply::json(listReply("vehicle", 3)));
    run(home->vehicles.reload());
    EXPECT_EQ(home->vehicles.rows.peek().size(), 3);
    // Three rows without a count still mean more; it is the empty page 2 below that ends the list,
    // and it leaves the three rows in place.
    EXPECT_TRUE(home->vehicles.hasMore.peek());
    EXPECT_TRUE(lists->isVehicleLoaded.peek());
    EXPECT_EQ(bodyTo(kVehicles)["page"], 1);

    server.replyOnce("POST", kVehicles, FakeReply::json(listReply("vehicle", 0)));
    run(home->vehicles.loadMore());
    EXPECT_EQ(bodyTo(kVehicles, 1)["page"], 2);
    EXPECT_FALSE(home->vehicles.hasMore.peek());
    EXPECT_EQ(home->vehicles.rows.peek().size(), 3);

    // Lowered again, so a true value afterwards must come from the failed load.
    lists->isVehicleLoaded.set(false);
    // A standing reply, so a repeated attempt is dropped as well.
    server.reply("POST", kVehicles, FakeReply::dropped());
    run(home->vehicles.searchNow(QStringLiteral("MH12")));
    EXPECT_EQ(bodyTo(kVehicles, 2)["search"], "MH12");
    EXPECT_TRUE(lists->isVehicleLoaded.peek()) << "also after an error";
    EXPECT_FALSE(home->vehicles.isLoading.peek());
    EXPECT_FALSE(home->isLoading.peek());
    // The failed search leaves the earlier rows listed.
    EXPECT_EQ(home->vehicles.rows.peek().size(), 3);
    EXPECT_FALSE(linesWith(QStringLiteral("Error fetching Vehicle list: ")).isEmpty());
}

} // namespace
