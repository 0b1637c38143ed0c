// The business home's list search, next pages and date ranges: what each change sends, what
// it resets before the reply, that an overtaken search's reply never lands, and the date
// presets counted on the test clock.

#include "tests/business_home/business_home_test_support.h"

#include "app/api/api_helper.h"

#include <QDateTime>
#include <QTimeZone>

#include <set>

#include <gtest/gtest.h>

using namespace business_home_test;

namespace {

// Local noon of a day, so every preset counts from that calendar day.
qint64 noonOf(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)).toMSecsSinceEpoch(); }

class FilterTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        setLoginType("garage");
        server.reply("POST", kJobs, FakeReply::json(jobsReply(2)));
        server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
        server.reply("POST", kReminders, FakeReply::json(jobsReply(1)));
        server.reply("POST", kAppointments, FakeReply::json(rowsReply("appointment_lists", 1)));
        server.reply("POST", kSalesmen, FakeReply::json(rowsReply("salesmen", 1)));
        server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 1)));
    }
    // Waits until `count` requests reached `endpoint` and every reply has landed.
    void awaitSent(const char* endpoint, size_t count)
    {
        ASSERT_TRUE(waitUntil([&] { return sentTo(endpoint) >= count && ApiHelper::requestsInFlight() == 0; }));
        settle();
        EXPECT_EQ(sentTo(endpoint), count) << endpoint;
    }
};

TEST_F(FilterTest, ASearchFromEmptyToEmptyLoadsNothingAndAnEmptiedOneReloadsWithoutSearch)
{
    home->updateSearch(QString());
    settle();
    EXPECT_EQ(sentTo(kJobs), 0u);

    home->jobPage.set(3);
    home->jobHasMore.set(false);
    home->updateSearch(QStringLiteral("abc "));
    // Page and has-more are back before the reply.
    EXPECT_EQ(home->jobPage.peek(), 1);
    EXPECT_TRUE(home->jobHasMore.peek());
    EXPECT_EQ(home->jobSearch.peek(), QStringLiteral("abc "));
    awaitSent(kJobs, 1);
    EXPECT_EQ(bodyTo(kJobs, 0)["search"], "abc ");
    EXPECT_EQ(bodyTo(kJobs, 0)["page"], 1);

    home->updateSearch(QString());
    awaitSent(kJobs, 2);
    const ordered_json emptied = bodyTo(kJobs, 1);
    EXPECT_FALSE(emptied.contains("search"));
    EXPECT_EQ(emptied["page"], 1);
}

TEST_F(FilterTest, EverySearchOfEachListStartsAtOnceAndResetsItsPaging)
{
    struct Case {
        const char* endpoint;
        std::function<void(const QString&)> search;
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
    };
    const std::vector<Case> cases = {
        {kReminders, [&](const QString& t) { home->updateSearchReminder(t); }, &home->reminderPage, &home->reminderHasMore},
        {kAppointments, [&](const QString& t) { home->updateSearchAppointment(t); }, &home->appointmentPage, &home->appointmentHasMore},
        {kSalesmen, [&](const QString& t) { home->updateSearchSalesmen(t); }, &home->salesmenPage, &home->salesmenHasMore},
        {kLeads, [&](const QString& t) { home->updateSearchLead(t); }, &home->leadPage, &home->leadHasMore},
    };
    for (const Case& c : cases) {
        c.page->set(4);
        c.hasMore->set(false);
        c.search(QString());
        settle();
        EXPECT_EQ(sentTo(c.endpoint), 0u) << c.endpoint;
        c.search(QStringLiteral("ra"));
        EXPECT_EQ(c.page->peek(), 1) << c.endpoint;
        EXPECT_TRUE(c.hasMore->peek()) << c.endpoint;
        awaitSent(c.endpoint, 1);
        const ordered_json body = bodyTo(c.endpoint);
        EXPECT_EQ(body["search"], "ra") << c.endpoint;
        EXPECT_TRUE(body["page"] == 1 || body["page"] == "1") << c.endpoint;
    }
}

TEST_F(FilterTest, ThreeQuickSearchesSendThreeRequestsAndTheLastTextsRowsStayWhicheverReplyComesLast)
{
    auto first = std::make_shared<ReplyGate>();
    auto second = std::make_shared<ReplyGate>();
    auto third = std::make_shared<ReplyGate>();
    // Each text gets its own rows, held until the test lets them go.
    server.handle("POST", kJobs, [=](const ReceivedRequest& request) {
        const std::string search = request.json().value("search", "");
        if (search == "a")
            return FakeReply::json(jobsReply(1, 100)).heldBy(first);
        if (search == "ab")
            return FakeReply::json(jobsReply(1, 200)).heldBy(second);
        return FakeReply::json(jobsReply(1, 300)).heldBy(third);
    });
    home->updateSearch(QStringLiteral("a"));
    home->updateSearch(QStringLiteral("ab"));
    home->updateSearch(QStringLiteral("abc"));
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 3; }));
    // The last text's reply lands first; the two older ones arrive after it.
    third->open();
    ASSERT_TRUE(waitUntil([&] { return jobNumbers() == QStringList{"JC-300"}; }));
    second->open();
    first->open();
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    std::multiset<std::string> searches;
    for (size_t i = 0; i < 3; ++i) {
        searches.insert(bodyTo(kJobs, i)["search"].get<std::string>());
        EXPECT_EQ(bodyTo(kJobs, i)["page"], 1);
    }
    EXPECT_EQ(searches, (std::multiset<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(jobNumbers(), QStringList{"JC-300"});
    EXPECT_FALSE(home->isLoading.peek());
}

TEST_F(FilterTest, ANextPageWhileOneLoadsOrAfterTheLastPageDoesNothing)
{
    server.reply("POST", kJobs, FakeReply::json(jobsReply(10, 1, {{"total_page", 3}})));
    run(home->fetchJobList(true));
    ASSERT_EQ(home->jobList.peek().size(), 10);
    ASSERT_TRUE(home->jobHasMore.peek());

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 11, {{"total_page", 3}})).heldBy(gate));
    bx::startDetached(home->loadMoreJobs(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 2; }));
    EXPECT_TRUE(home->isLoadingMoreJobs.peek());
    run(home->loadMoreJobs()); // while page 2 loads
    settle();
    EXPECT_EQ(sentTo(kJobs), 2u);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !home->isLoadingMoreJobs.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(bodyTo(kJobs, 1)["page"], 2);
    EXPECT_EQ(home->jobPage.peek(), 2);
    EXPECT_EQ(home->jobList.peek().size(), 20);

    home->jobHasMore.set(false);
    run(home->loadMoreJobs());
    home->reminderHasMore.set(false);
    home->appointmentHasMore.set(false);
    home->salesmenHasMore.set(false);
    home->leadHasMore.set(false);
    run(home->loadMoreReminders());
    run(home->loadMoreAppointments());
    run(home->loadMoreSalesmen());
    run(home->loadMoreLeads());
    settle();
    EXPECT_EQ(sentTo(kJobs), 2u);
    for (const char* endpoint : {kReminders, kAppointments, kSalesmen, kLeads})
        EXPECT_EQ(sentTo(endpoint), 0u) << endpoint;
}

TEST_F(FilterTest, AFailedInquiryPageKeepsThePageCountSoTheNextCallAsksThatPageAgain)
{
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 10, 1, {{"totalPage", 3}})));
    run(home->fetchLeadList(true));
    ASSERT_EQ(home->leadPage.peek(), 1);
    ASSERT_TRUE(home->leadHasMore.peek());

    server.replyOnce("POST", kLeads, FakeReply::json(R"({"status":0,"message":"down"})", 500));
    run(home->loadMoreLeads());
    EXPECT_EQ(bodyTo(kLeads, 1)["page"], "2");
    EXPECT_EQ(home->leadPage.peek(), 1);
    EXPECT_FALSE(home->isLoadingMoreLeads.peek());
    EXPECT_EQ(home->leadList.peek().size(), 10);

    server.replyOnce("POST", kLeads, FakeReply::json(rowsReply("leads", 10, 11, {{"totalPage", 3}})));
    run(home->loadMoreLeads());
    EXPECT_EQ(bodyTo(kLeads, 2)["page"], "2");
    EXPECT_EQ(home->leadPage.peek(), 2);
    EXPECT_TRUE(home->leadHasMore.peek());
    EXPECT_EQ(home->leadList.peek().size(), 20);
}

TEST_F(FilterTest, PresetsCountCalendarDaysOnTheClock)
{
    struct Case {
        qint64 now;
        std::function<void()> choose;
        const char* start;
        const char* end;
        const char* label;
    };
    const std::vector<Case> cases = {
        {noonOf(2024, 3, 5), [&] { home->setJobPresetLast7Days(); }, "2024-02-28", "2024-03-05", "Last 7 Days"},
        {noonOf(2024, 3, 5), [&] { home->setJobPresetLast30Days(); }, "2024-02-05", "2024-03-05", "Last 30 Days"},
        {noonOf(2024, 3, 5), [&] { home->setJobPresetToday(); }, "2024-03-05", "2024-03-05", "Today"},
        {noonOf(2024, 3, 1), [&] { home->setJobPresetYesterday(); }, "2024-02-29", "2024-02-29", "Yesterday"},
        {noonOf(2024, 2, 10), [&] { home->setJobPresetThisMonth(); }, "2024-02-01", "2024-02-29", "This Month"},
        {noonOf(2024, 1, 15), [&] { home->setJobPresetLastMonth(); }, "2023-12-01", "2023-12-31", "Last Month"},
    };
    for (const Case& c : cases) {
        clock.clock.setNow(c.now);
        c.choose();
        EXPECT_EQ(DatePresetHelper::formatDate(*home->jobStartDate.peek()).toStdString(), c.start) << c.label;
        EXPECT_EQ(DatePresetHelper::formatDate(*home->jobEndDate.peek()).toStdString(), c.end) << c.label;
        EXPECT_EQ(home->jobDatePreset.peek().toStdString(), c.label);
    }
    // Choosing stores only.
    settle();
    EXPECT_EQ(sentTo(kJobs), 0u);
    EXPECT_EQ(sentTo(kOverview), 0u);
}

TEST_F(FilterTest, APresetByLabelAppliesOverviewAndFirstPageTogetherForTheRange)
{
    clock.clock.setNow(noonOf(2024, 3, 5));
    home->jobPage.set(4);
    run(home->handleJobPresetSelection(QStringLiteral("Last 7 Days")));
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
    for (const char* endpoint : {kOverview, kJobs}) {
        EXPECT_EQ(bodyTo(endpoint)["start_date"], "2024-02-28") << endpoint;
        EXPECT_EQ(bodyTo(endpoint)["end_date"], "2024-03-05") << endpoint;
    }
    EXPECT_EQ(bodyTo(kJobs)["page"], 1);
    EXPECT_EQ(home->jobPage.peek(), 1);

    // "Custom Range" and a label in other letter case keep the stored range and reload with it.
    for (const char* label : {"Custom Range", "last 7 days"}) {
        const size_t before = sentTo(kJobs);
        run(home->handleJobPresetSelection(QString::fromLatin1(label)));
        ASSERT_EQ(sentTo(kJobs), before + 1) << label;
        EXPECT_EQ(bodyTo(kJobs, before)["start_date"], "2024-02-28") << label;
        EXPECT_EQ(bodyTo(kJobs, before)["end_date"], "2024-03-05") << label;
        EXPECT_EQ(home->jobDatePreset.peek(), QStringLiteral("Last 7 Days")) << label;
    }
}

TEST_F(FilterTest, ACustomRangeLoadsNothingUntilTheApply)
{
    home->setReminderCustomRange(QDate(2024, 1, 10), QDate(2024, 1, 20));
    EXPECT_EQ(home->reminderDatePreset.peek(), QStringLiteral("Custom Range"));
    settle();
    EXPECT_EQ(sentTo(kReminders), 0u);
    home->reminderSearch.set(QStringLiteral("swift"));
    run(home->applyReminderDateFilter());
    ASSERT_EQ(sentTo(kReminders), 1u);
    const ordered_json body = bodyTo(kReminders);
    EXPECT_EQ(body["start_date"], "2024-01-10");
    EXPECT_EQ(body["end_date"], "2024-01-20");
    EXPECT_EQ(body["search"], "swift");
    EXPECT_EQ(body["page"], 1);
}

TEST_F(FilterTest, AClearWithoutARangeLoadsNothingYetResetsPagingExceptTheInquiries)
{
    struct Paging {
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
    };
    const std::vector<Paging> reset = {{&home->jobPage, &home->jobHasMore},
                                       {&home->reminderPage, &home->reminderHasMore},
                                       {&home->appointmentPage, &home->appointmentHasMore},
                                       {&home->salesmenPage, &home->salesmenHasMore}};
    for (const Paging& p : reset) {
        p.page->set(3);
        p.hasMore->set(false);
    }
    home->leadPage.set(3);
    home->leadHasMore.set(false);
    run(home->clearDashboardDateFilter());
    run(home->clearReminderDateFilter());
    run(home->clearAppointmentDateFilter());
    run(home->clearSalesmenDateFilter());
    run(home->clearLeadDateFilter());
    settle();
    for (const char* endpoint : {kOverview, kJobs, kReminders, kAppointments, kSalesmen, kLeads})
        EXPECT_EQ(sentTo(endpoint), 0u) << endpoint;
    for (const Paging& p : reset) {
        EXPECT_EQ(p.page->peek(), 1);
        EXPECT_TRUE(p.hasMore->peek());
    }
    EXPECT_EQ(home->leadPage.peek(), 3);
    EXPECT_FALSE(home->leadHasMore.peek());
}

TEST_F(FilterTest, AClearOfASetRangeReloadsWithoutDates)
{
    home->setJobCustomRange(QDate(2024, 1, 1), QDate(2024, 1, 31));
    run(home->clearDashboardDateFilter());
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
    EXPECT_FALSE(bodyTo(kJobs).contains("start_date"));
    EXPECT_FALSE(bodyTo(kOverview).contains("end_date"));
    EXPECT_FALSE(home->jobStartDate.peek().has_value());
    EXPECT_TRUE(home->jobDatePreset.peek().isEmpty());

    home->setLeadCustomRange(QDate(2024, 1, 1), QDate(2024, 1, 31));
    run(home->applyLeadDateFilter());
    EXPECT_EQ(bodyTo(kLeads, 0)["start_date"], "2024-01-01");
    run(home->clearLeadDateFilter());
    ASSERT_EQ(sentTo(kLeads), 2u);
    EXPECT_FALSE(bodyTo(kLeads, 1).contains("start_date"));
    EXPECT_EQ(bodyTo(kLeads, 1)["page"], "1");
}

TEST_F(FilterTest, ResettingTheReminderFiltersAlwaysReloadsTheFirstPageBare)
{
    run(home->resetReminderFilters());
    ASSERT_EQ(sentTo(kReminders), 1u);
    EXPECT_EQ(keysOf(bodyTo(kReminders)), std::vector<std::string>{"page"});

    home->reminderSearch.set(QStringLiteral("swift"));
    home->reminderStatus.set(QStringLiteral("Pending"));
    home->selectedReminderTypes.set({QStringLiteral("Oil Change")});
    home->selectedReminderStatuses.set({QStringLiteral("Not Connected")});
    home->selectedReminderPrePost.set({QStringLiteral("Pre")});
    home->setReminderPresetToday();
    home->reminderPage.set(5);
    run(home->resetReminderFilters());
    ASSERT_EQ(sentTo(kReminders), 2u);
    EXPECT_EQ(keysOf(bodyTo(kReminders, 1)), std::vector<std::string>{"page"});
    EXPECT_EQ(bodyTo(kReminders, 1)["page"], 1);
    EXPECT_TRUE(home->reminderDatePreset.peek().isEmpty());
    EXPECT_TRUE(home->selectedReminderTypes.peek().isEmpty());
    EXPECT_EQ(home->reminderPage.peek(), 1);
}

} // namespace
