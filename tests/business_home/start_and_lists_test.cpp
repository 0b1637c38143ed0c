// The business home's first load and its lists: what goes out at start and in which order,
// the shared overview-and-job-cards load, the request keys of each list, the has-more rule and
// the paging of the inquiry and access lists.

#include "tests/business_home/business_home_test_support.h"

#include <gtest/gtest.h>

using namespace business_home_test;

namespace {

TEST_F(HomeTest, AStartWithATokenAsksStepAndRoleThenOverviewAndFirstJobPageTogether)
{
    signIn(QStringLiteral("tok-1"));
    server.reply("POST", "user_registration_step", FakeReply::json(R"({"status":1,"registration_step":"4"})"));
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"garage"})"));
    // With both replies kept back, the wait below can see one request each only if neither load
    // waits for the other's answer. A start that asked one after the other would time out there.
    auto overviewGate = std::make_shared<ReplyGate>();
    auto jobsGate = std::make_shared<ReplyGate>();
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply).heldBy(overviewGate));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(3)).heldBy(jobsGate));

    // The fixture's controller goes first, so the start being watched is that of the one put
    // below. Its branch is set before it is registered, and the first job page therefore already
    // carries branch_id 7.
    home.reset();
    auto* c = new GarageEmpHomeController;
    GetBranchListBranchs branch;
    branch.id = 7;
    c->selectedBranch.set(branch);
    bx::put(c);

    // Both go out before either is answered.
    ASSERT_TRUE(waitUntil([&] { return sentTo(kOverview) == 1 && sentTo(kJobs) == 1; }));
    EXPECT_EQ(sentTo("user_registration_step"), 1u);
    EXPECT_EQ(sentTo("user_login_type"), 1u);
    const auto order = server.requests();
    std::vector<std::string> paths;
    // Where the version check lands among the other requests does not matter, so it is left out
    // before positions are compared. Otherwise paths[0] could be the check.
    for (const auto& r : order)
        if (r.path != "/api/checkversion")
            paths.push_back(r.path);
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/api/user_registration_step");
    EXPECT_EQ(paths[1], "/api/user_login_type");
    const ordered_json jobs = bodyTo(kJobs);
    // Job cards send their page as a number, while inquiries and access requests send it as text.
    // The type is checked on its own because the JSON library compares numbers by value, so a 1.0
    // would pass the equality below.
    EXPECT_TRUE(jobs["page"].is_number_integer());
    EXPECT_EQ(jobs["page"], 1);
    EXPECT_EQ(jobs["branch_id"], 7);

    // The tab the home shows first joins the load that runs.
    run(c->loadTabDataIfNeeded(0));
    EXPECT_EQ(c->registrationStep, 4);
    EXPECT_TRUE(c->isFirstLoad.peek());
    overviewGate->open();
    jobsGate->open();
    ASSERT_TRUE(waitUntil([&] { return !c->isFirstLoad.peek(); }));
    // isFirstLoad turning false marks the end of the load. The extra settling gives a second
    // request time to show up, so the counts of one below prove that the tab call joined the load
    // and did not queue another.
    settle();
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
    EXPECT_TRUE(c->loadedTabs.contains(0) && c->loadedTabs.contains(100));
    EXPECT_TRUE(c->isInitialized);
    EXPECT_EQ(c->jobs.rows.peek().size(), 3);
    ASSERT_TRUE(c->dashboardOverview.peek() && c->dashboardOverview.peek()->jobsheetStatusCounts);
    EXPECT_EQ(c->dashboardOverview.peek()->jobsheetStatusCounts->inProcess, 2);
    EXPECT_FALSE(c->isLoading.peek());
    awaitVersionCheck();
}

// The warning in the log is the sign that the start has run and given up, so the test waits for it
// before it looks for requests that must be missing. Counts are taken per endpoint and not in
// total, because a version check is awaited here too.
TEST_F(HomeTest, WithoutATokenTheStartOnlyWarns)
{
    home.reset();
    auto* c = bx::put(new GarageEmpHomeController);
    ASSERT_TRUE(waitUntil([&] { return !linesWith(QStringLiteral("Cannot initialize GarageEmpHomeController: No access token found")).isEmpty(); }));
    settle();
    for (const char* endpoint : {"user_registration_step", "user_login_type", kOverview, kJobs})
        EXPECT_EQ(sentTo(endpoint), 0u) << endpoint;
    EXPECT_TRUE(c->isFirstLoad.peek());
    EXPECT_FALSE(c->isInitialized);
    awaitVersionCheck();
}

// The rows below pin the rule down. When the total is one page or missing, the number of rows
// decides: 9 rows mean no more, 10 or 12 mean there may be more. When the total is above one, the
// page decides: page 1 of 3 has more even with 2 rows, page 2 of 2 has none even with 15.
TEST_F(HomeTest, HasMoreFollowsTheTotalPageAndAFullSinglePage)
{
    const struct {
        const char* what;
        int page;
        ordered_json extra;
        int rows;
        bool hasMore;
    } cases[] = {
        {"one page of 12", 1, {{"total_page", 1}}, 12, true},
        {"one page of 9", 1, {{"total_page", 1}}, 9, false},
        {"no page key, 10 rows", 1, ordered_json::object(), 10, true},
        {"3 pages, page 1, few rows", 1, {{"total_page", 3}}, 2, true},
        {"total_pages read next", 1, {{"total_pages", 2}}, 1, true},
        {"totalPages read last", 1, {{"totalPages", 2}}, 1, true},
        {"2 pages, page 2 of 15", 2, {{"total_page", 2}}, 15, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        server.reply("POST", kJobs, FakeReply::json(jobsReply(k.rows, 1, k.extra)));
        if (k.page == 1) {
            // The flag starts as the opposite of what is expected, so a reload that leaves it
            // alone fails. For 9 rows it starts true and has to become false.
            home->jobs.hasMore.set(!k.hasMore);
            run(home->jobs.reload());
        } else {
            home->jobs.page.set(k.page - 1);
            home->jobs.hasMore.set(true);
            run(home->jobs.loadMore());
        }
        EXPECT_EQ(home->jobs.hasMore.peek(), k.hasMore);
        EXPECT_EQ(home->jobs.page.peek(), k.page);
    }

    // A refusal keeps the rows, the flag and the page, and says why in the log.
    server.reply("POST", kJobs, FakeReply::json(R"({"status":0,"message":"Plan expired","data":[]})"));
    // The last case above left page 2 and no more pages. The refused reload asks for page 1, yet
    // the flag stays false and the page stays 2, so the paging is not touched before a reply is
    // accepted.
    const qsizetype rows = home->jobs.rows.peek().size();
    run(home->jobs.reload());
    EXPECT_EQ(home->jobs.rows.peek().size(), rows);
    EXPECT_FALSE(home->jobs.hasMore.peek());
    EXPECT_EQ(home->jobs.page.peek(), 2);
    EXPECT_EQ(linesWith(QStringLiteral("fetchJobList returned status 0: Plan expired")).size(), 1);

    // A page count that is no whole number keeps the rows that came and the paging as it was.
    server.reply("POST", kJobs, FakeReply::json(jobsReply(4, 50, {{"total_page", "many"}})));
    // The 4 rows replace the old ones although the total "many" cannot be read, which means rows
    // are stored before the total is looked at. The error then ends the load early: page 2 and the
    // old flag stay, one error line is logged, and isLoading is still cleared.
    run(home->jobs.reload());
    EXPECT_EQ(home->jobs.rows.peek().size(), 4);
    EXPECT_EQ(home->jobs.page.peek(), 2);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Job List: ")).size(), 1);
    EXPECT_FALSE(home->isLoading.peek());
}

TEST_F(HomeTest, AnUnfilteredOverviewAndJobLoadIsSharedWhileAFilteredOneIsNot)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply).heldBy(gate));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2)).heldBy(gate));
    // A QCoro task starts running when it is called, not when it is awaited. The first call has
    // therefore begun its load by the time the second is made, and two requests, one overview and
    // one job page, are enough for both.
    QCoro::Task<void> first = home->fetchOverviewAndJobs();
    QCoro::Task<void> second = home->fetchOverviewAndJobs(true);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(linesWith(QStringLiteral("🔵 [OverviewAndJobs] fetch already in progress, sharing in-flight request")).size(), 1);
    gate->open();
    run(std::move(second));
    EXPECT_EQ(home->jobs.rows.peek().size(), 2) << "the second completes with the first";
    run(std::move(first));
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);

    // With a range or a search every call sends its own.
    server.clearRequests();
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2)));
    home->jobs.startDate.set(QDate(2026, 12, 1));
    home->jobs.endDate.set(QDate(2026, 12, 31));
    QCoro::Task<void> ranged = home->fetchOverviewAndJobs(true);
    run(home->fetchOverviewAndJobs(true));
    run(std::move(ranged));
    EXPECT_EQ(sentTo(kOverview), 2u);
    EXPECT_EQ(bodyTo(kOverview), ordered_json::parse(R"({"start_date":"2026-12-01","end_date":"2026-12-31"})"));
    // The range is taken away again so that the search alone is what stops the sharing.
    home->jobs.startDate.set(std::nullopt);
    home->jobs.endDate.set(std::nullopt);
    home->jobs.searchText.set(QStringLiteral("swift"));
    QCoro::Task<void> searched = home->fetchOverviewAndJobs();
    run(home->fetchOverviewAndJobs());
    run(std::move(searched));
    EXPECT_EQ(sentTo(kJobs), 4u);
    EXPECT_EQ(bodyTo(kJobs, 3)["search"], "swift");
}

// ordered_json keeps keys in their written order and compares them in that order, so an equality
// with a parsed text checks the order of the keys as well as their values.
TEST_F(HomeTest, ListRequestsCarryTheirKeysInOrderWithChosenValuesJoined)
{
    server.reply("POST", kJobs, FakeReply::json(jobsReply(1)));
    server.reply("POST", kReminders, FakeReply::json(jobsReply(1)));
    server.reply("POST", kAppointments, FakeReply::json(rowsReply("appointment_lists", 1)));

    home->jobs.statuses.set({QStringLiteral("A"), QStringLiteral("B")});
    run(home->jobs.reload());
    EXPECT_EQ(bodyTo(kJobs), ordered_json::parse(R"({"page":1,"status":"A,B"})")) << "no draft_tag without chosen tags";

    GetBranchListBranchs branch;
    branch.id = 3;
    home->selectedBranch.set(branch);
    home->jobs.filter(QStringLiteral("draft_tag")).set({QStringLiteral("Urgent"), QStringLiteral("VIP")});
    home->jobs.statuses.set({});
    home->jobs.status.set(QStringLiteral("Ready"));
    home->jobs.searchText.set(QStringLiteral("ab"));
    home->jobs.startDate.set(QDate(2026, 12, 1));
    home->jobs.endDate.set(QDate(2026, 12, 31));
    run(home->jobs.reload());
    const ordered_json jobs = bodyTo(kJobs, 1);
    EXPECT_EQ(keysOf(jobs), (std::vector<std::string>{"search", "page", "start_date", "end_date", "branch_id", "status", "draft_tag"}));
    EXPECT_EQ(jobs["status"], "Ready") << "the stored text when nothing is chosen";
    EXPECT_EQ(jobs["draft_tag"], "Urgent,VIP");

    home->reminders.filter(QStringLiteral("reminder_pre_post")).set({QStringLiteral("Pre"), QStringLiteral("POST")});
    home->reminders.filter(QStringLiteral("service_name")).set({QStringLiteral("Service"), QStringLiteral("PUC")});
    home->reminders.searchText.set(QStringLiteral("stored"));
    home->reminders.status.set(QStringLiteral("Not Connected"));
    // With only a start date the request carries start_date and no end_date. The branch chosen
    // above is missing too: job cards send it, reminders do not.
    home->reminders.startDate.set(QDate(2026, 1, 1));
    run(home->reminders.reload());
    EXPECT_EQ(bodyTo(kReminders), ordered_json::parse(R"({"search":"stored","page":1,"start_date":"2026-01-01","reminder_pre_post":"pre,post",
        "service_name":"Service,PUC","reminder_status":"Not Connected"})"));

    home->appointments.statuses.set({QStringLiteral("Pending")});
    home->appointments.searchText.set(QStringLiteral("anil"));
    run(home->appointments.loadMore());
    EXPECT_EQ(bodyTo(kAppointments), ordered_json::parse(R"({"search":"anil","page":2,"status":"Pending"})"));
    EXPECT_EQ(home->appointments.page.peek(), 2);
    EXPECT_FALSE(home->appointments.isLoadingMore.peek());
}

// Without a total, a page with rows promises another, even one of only 2 rows, and the first empty
// page ends the list. That differs from job cards, where fewer than 10 rows on a single page
// already end it.
TEST_F(HomeTest, InquiriesPageByRowsWhenNoTotalComesAndTravelAsTextPages)
{
    server.replyOnce("POST", kLeads, FakeReply::json(rowsReply("leads", 2)));
    server.replyOnce("POST", kLeads, FakeReply::json(rowsReply("leads", 2, 3)));
    server.replyOnce("POST", kLeads, FakeReply::json(rowsReply("leads", 0)));
    run(home->leads.reload());
    EXPECT_EQ(bodyTo(kLeads), ordered_json::parse(R"({"page":"1"})"));
    EXPECT_TRUE(home->leads.hasMore.peek());
    run(home->leads.loadMore());
    EXPECT_TRUE(home->leads.hasMore.peek());
    EXPECT_EQ(home->leads.rows.peek().size(), 4);
    run(home->leads.loadMore());
    EXPECT_FALSE(home->leads.hasMore.peek()) << "the first empty page ends it";
    run(home->leads.loadMore());
    EXPECT_EQ(sentTo(kLeads), 3u) << "nothing more to ask for";
    EXPECT_EQ(home->leads.rows.peek().size(), 4);

    // With a total the page decides.
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 1, 1, {{"totalPage", 2}})));
    home->leads.searchText.set(QString());
    run(home->leads.reload());
    EXPECT_TRUE(home->leads.hasMore.peek());
    EXPECT_FALSE(bodyTo(kLeads, 3).contains("search")) << "an empty search is not sent";
}

TEST_F(HomeTest, ResetInquiryAndAccessLoadsEmptyTheirListFirstWhileJobCardsKeepTheirs)
{
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 2)));
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 2)));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(2)));
    run(home->leads.reload());
    run(home->salesmen.reload());
    run(home->jobs.reload());
    EXPECT_EQ(bodyTo(kSalesmen), ordered_json::parse(R"({"page":"1"})"));

    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 1, 9)).heldBy(gate));
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 1, 9)).heldBy(gate));
    server.reply("POST", kJobs, FakeReply::json(jobsReply(1, 9)).heldBy(gate));
    QCoro::Task<void> leads = home->leads.reloadSilently();
    QCoro::Task<void> salesmen = home->salesmen.reloadSilently();
    QCoro::Task<void> jobs = home->jobs.reloadSilently();
    // Three first loads and three held reloads make six, so the lists are looked at while the new
    // replies are still held back.
    ASSERT_TRUE(server.waitForRequests(6));
    EXPECT_TRUE(home->leads.rows.peek().isEmpty());
    EXPECT_TRUE(home->salesmen.rows.peek().isEmpty());
    EXPECT_EQ(home->jobs.rows.peek().size(), 2);
    gate->open();
    run(std::move(leads));
    run(std::move(salesmen));
    run(std::move(jobs));
    EXPECT_EQ(home->leads.rows.peek().size(), 1);
    EXPECT_EQ(home->salesmen.rows.peek().size(), 1);
    EXPECT_EQ(jobNumbers(), QStringList{QStringLiteral("JC-9")});
}

TEST_F(HomeTest, AccessRequestsTakeOnlyAcceptedRepliesAndWaitForARunningNextPage)
{
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 10, 1, {{"total_page", 2}})));
    run(home->salesmen.reload());
    ASSERT_EQ(home->salesmen.rows.peek().size(), 10);

    server.reply("POST", kSalesmen, FakeReply::json(R"({"status":0,"salesmen":[]})"));
    // A status of 0 refuses the reply. The page must not advance either: the next call asks again,
    // and the list ends on page 2, not 3.
    run(home->salesmen.loadMore());
    EXPECT_EQ(home->salesmen.rows.peek().size(), 10) << "a refused reply changes nothing";

    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 3, 11)).heldBy(gate));
    QCoro::Task<void> next = home->salesmen.loadMore();
    ASSERT_TRUE(waitUntil([&] { return sentTo(kSalesmen) == 3; }));
    EXPECT_TRUE(home->salesmen.isLoadingMore.peek());
    // A reload is dropped while loadMore runs. If both went out, the order of the two replies
    // would decide what the list holds.
    run(home->salesmen.reload());
    EXPECT_EQ(sentTo(kSalesmen), 3u) << "no request while the next page loads";
    EXPECT_EQ(home->salesmen.rows.peek().size(), 10) << "and the list stays whole";
    gate->open();
    run(std::move(next));
    EXPECT_EQ(home->salesmen.rows.peek().size(), 13);
    EXPECT_EQ(home->salesmen.page.peek(), 2);
    EXPECT_FALSE(home->salesmen.isLoadingMore.peek());
    EXPECT_FALSE(home->isLoading.peek());
}

TEST_F(HomeTest, TheNewestJobSearchWinsWhicheverReplyComesLast)
{
    for (const bool olderLast : {true, false}) {
        SCOPED_TRACE(olderLast ? "the older reply comes last" : "the newer reply comes last");
        // The handler below takes the gates by reference, and they end with each round, so the
        // handler of the round before is removed before anything is sent.
        server.clearScripts();
        auto older = std::make_shared<ReplyGate>();
        auto newer = std::make_shared<ReplyGate>();
        server.handle("POST", kJobs, [&](const ReceivedRequest& r) {
            return r.json()["search"] == "a" ? FakeReply::json(jobsReply(3, 100)).heldBy(older) : FakeReply::json(jobsReply(1, 200)).heldBy(newer);
        });
        home->jobs.searchText.set(QStringLiteral("a"));
        QCoro::Task<void> a = home->jobs.reload();
        home->jobs.searchText.set(QStringLiteral("ab"));
        QCoro::Task<void> ab = home->jobs.reload();
        (olderLast ? newer : older)->open();
        // The released search runs to its end before the other gate opens, which fixes the order
        // of the replies. With olderLast, card 200 is in the list first, and the three late cards
        // from 100 on must not replace it.
        run(std::move(olderLast ? ab : a));
        (olderLast ? older : newer)->open();
        run(std::move(olderLast ? a : ab));
        EXPECT_EQ(jobNumbers(), QStringList{QStringLiteral("JC-200")});
        EXPECT_FALSE(home->isLoading.peek());
    }
}

} // namespace
