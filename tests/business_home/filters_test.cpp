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

// Signs in as a garage and gives each list endpoint a standing reply, so a test needs to set up
// replies only where the default rows don't fit. The tests act on the lists of `home` and then
// read back what the fake server recorded, by endpoint and by request index counted from 0.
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
        // The wait accepts more than `count` requests on purpose: a surplus one then fails the
        // exact comparison below with its endpoint named, instead of running into a timeout. A
        // failed ASSERT leaves only this helper, so the calling test goes on after it.
        ASSERT_TRUE(waitUntil([&] { return sentTo(endpoint) >= count && ApiHelper::requestsInFlight() == 0; }));
        // Gives late work a chance to send one more request before the exact count is taken.
        settle();
        EXPECT_EQ(sentTo(endpoint), count) << endpoint;
    }
};

TEST_F(FilterTest, ASearchFromEmptyToEmptyLoadsNothingAndAnEmptiedOneReloadsWithoutSearch)
{
    // The stored text is still empty here, so this search changes nothing and must not reach the
    // server.
    home->jobs.search(QString());
    settle();
    EXPECT_EQ(sentTo(kJobs), 0u);

    // Page 3 and a false has-more differ from what a search must leave behind, so the checks after
    // it can't pass on starting values.
    home->jobs.page.set(3);
    home->jobs.hasMore.set(false);
    home->jobs.search(QStringLiteral("abc "));
    // Page and has-more are back before the reply.
    EXPECT_EQ(home->jobs.page.peek(), 1);
    EXPECT_TRUE(home->jobs.hasMore.peek());
    // The trailing space is kept both in the stored text and in the request: the search text is
    // passed on untrimmed.
    EXPECT_EQ(home->jobs.searchText.peek(), QStringLiteral("abc "));
    awaitSent(kJobs, 1);
    EXPECT_EQ(bodyTo(kJobs, 0)["search"], "abc ");
    EXPECT_EQ(bodyTo(kJobs, 0)["page"], 1);

    // Going from "abc " to empty is a real change, so unlike the first call this one sends a
    // request. The body must drop the `search` key altogether rather than carry an empty text.
    home->jobs.search(QString());
    awaitSent(kJobs, 2);
    const ordered_json emptied = bodyTo(kJobs, 1);
    EXPECT_FALSE(emptied.contains("search"));
    EXPECT_EQ(emptied["page"], 1);
}

TEST_F(FilterTest, EverySearchOfEachListStartsAtOnceAndResetsItsPaging)
{
    // Puts the lists behind one shape so the same steps run for each. The pointers lead to the
    // live values in `home`, so setting and peeking through them acts on the list itself.
    struct Case {
        const char* endpoint;
        std::function<void(const QString&)> search;
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
    };
    const std::vector<Case> cases = {
        {kReminders, [&](const QString& t) { home->reminders.search(t); }, &home->reminders.page, &home->reminders.hasMore},
        {kAppointments, [&](const QString& t) { home->appointments.search(t); }, &home->appointments.page, &home->appointments.hasMore},
        {kSalesmen, [&](const QString& t) { home->salesmen.search(t); }, &home->salesmen.page, &home->salesmen.hasMore},
        {kLeads, [&](const QString& t) { home->leads.search(t); }, &home->leads.page, &home->leads.hasMore},
    };
    for (const Case& c : cases) {
        c.page->set(4);
        c.hasMore->set(false);
        // The text is empty before and after, so no request may go out even though the paging
        // values were just changed.
        c.search(QString());
        settle();
        EXPECT_EQ(sentTo(c.endpoint), 0u) << c.endpoint;
        c.search(QStringLiteral("ra"));
        // Checked before any waiting: the reset has to happen inside the search call, not when its
        // reply arrives. Otherwise a next page asked in between would count on from page 4.
        EXPECT_EQ(c.page->peek(), 1) << c.endpoint;
        EXPECT_TRUE(c.hasMore->peek()) << c.endpoint;
        awaitSent(c.endpoint, 1);
        const ordered_json body = bodyTo(c.endpoint);
        EXPECT_EQ(body["search"], "ra") << c.endpoint;
        // The inquiry list sends its page as text ("1") while others send a number, so both forms
        // are accepted here.
        EXPECT_TRUE(body["page"] == 1 || body["page"] == "1") << c.endpoint;
    }
}

TEST_F(FilterTest, ThreeQuickSearchesSendThreeRequestsAndTheLastTextsRowsStayWhicheverReplyComesLast)
{
    // One gate per search text lets the test choose the order in which replies land, whatever
    // order the requests arrived in. The handler copies the shared pointers, so it holds its own
    // share of each gate.
    auto first = std::make_shared<ReplyGate>();
    auto second = std::make_shared<ReplyGate>();
    auto third = std::make_shared<ReplyGate>();
    // Each text gets its own rows, held until the test lets them go.
    server.handle("POST", kJobs, [=](const ReceivedRequest& request) {
        // A body without `search` reads as an empty text and would fall through to the last reply,
        // the one for "abc". The second argument of `jobsReply` sets the first job number, so 300
        // shows up as JC-300.
        const std::string search = request.json().value("search", "");
        if (search == "a")
            return FakeReply::json(jobsReply(1, 100)).heldBy(first);
        if (search == "ab")
            return FakeReply::json(jobsReply(1, 200)).heldBy(second);
        return FakeReply::json(jobsReply(1, 300)).heldBy(third);
    });
    home->jobs.search(QStringLiteral("a"));
    home->jobs.search(QStringLiteral("ab"));
    home->jobs.search(QStringLiteral("abc"));
    // All three requests must be at the server before a gate opens; this also shows that a newer
    // search doesn't hold back or replace the sending of an older one.
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 3; }));
    // The last text's reply lands first; the two older ones arrive after it.
    third->open();
    // The newest rows have to be on screen before the older gates open. Without this wait the
    // older replies might land first, and the test would no longer cover a late, overtaken reply.
    ASSERT_TRUE(waitUntil([&] { return jobNumbers() == QStringList{"JC-300"}; }));
    second->open();
    first->open();
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    // A multiset compares the texts without regard to arrival order, which the test doesn't rely
    // on, yet still notices a text sent twice.
    std::multiset<std::string> searches;
    for (size_t i = 0; i < 3; ++i) {
        searches.insert(bodyTo(kJobs, i)["search"].get<std::string>());
        EXPECT_EQ(bodyTo(kJobs, i)["page"], 1);
    }
    EXPECT_EQ(searches, (std::multiset<std::string>{"a", "ab", "abc"}));
    // By now the replies with JC-200 and JC-100 have landed too, and neither may have replaced or
    // joined the row of the last search.
    EXPECT_EQ(jobNumbers(), QStringList{"JC-300"});
    EXPECT_FALSE(home->isLoading.peek());
}

TEST_F(FilterTest, ANextPageWhileOneLoadsOrAfterTheLastPageDoesNothing)
{
    // Ten rows numbered from 1, with three pages announced, so after the reload there is more to
    // load and a next page is allowed.
    server.reply("POST", kJobs, FakeReply::json(jobsReply(10, 1, {{"total_page", 3}})));
    run(home->jobs.reload());
    ASSERT_EQ(home->jobs.rows.peek().size(), 10);
    ASSERT_TRUE(home->jobs.hasMore.peek());

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kJobs, FakeReply::json(jobsReply(10, 11, {{"total_page", 3}})).heldBy(gate));
    // Started detached because the reply is held: the test has to go on and make a second call
    // while page 2 is still loading.
    bx::startDetached(home->jobs.loadMore(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return sentTo(kJobs) == 2; }));
    EXPECT_TRUE(home->jobs.isLoadingMore.peek());
    run(home->jobs.loadMore()); // while page 2 loads
    settle();
    // Still the reload and one page 2 request. A second page 2 request would risk adding the same
    // rows twice.
    EXPECT_EQ(sentTo(kJobs), 2u);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !home->jobs.isLoadingMore.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(bodyTo(kJobs, 1)["page"], 2);
    EXPECT_EQ(home->jobs.page.peek(), 2);
    // The 10 rows of page 2 are added to the 10 of page 1 instead of replacing them.
    EXPECT_EQ(home->jobs.rows.peek().size(), 20);

    // The flag is turned off by hand, so the state after the last page is reached without loading
    // page 3.
    home->jobs.hasMore.set(false);
    run(home->jobs.loadMore());
    home->reminders.hasMore.set(false);
    home->appointments.hasMore.set(false);
    home->salesmen.hasMore.set(false);
    home->leads.hasMore.set(false);
    run(home->reminders.loadMore());
    run(home->appointments.loadMore());
    run(home->salesmen.loadMore());
    run(home->leads.loadMore());
    settle();
    EXPECT_EQ(sentTo(kJobs), 2u);
    for (const char* endpoint : {kReminders, kAppointments, kSalesmen, kLeads})
        EXPECT_EQ(sentTo(endpoint), 0u) << endpoint;
}

TEST_F(FilterTest, AFailedInquiryPageKeepsThePageCountSoTheNextCallAsksThatPageAgain)
{
    server.reply("POST", kLeads, FakeReply::json(rowsReply("leads", 10, 1, {{"totalPage", 3}})));
    run(home->leads.reload());
    ASSERT_EQ(home->leads.page.peek(), 1);
    ASSERT_TRUE(home->leads.hasMore.peek());

    // A one-time failure laid over the standing reply. The call after it gets a reply of its own.
    server.replyOnce("POST", kLeads, FakeReply::json(R"({"status":0,"message":"down"})", 500));
    run(home->leads.loadMore());
    // Index 0 is the reload, so index 1 is the failed call. This list sends its page number as
    // text.
    EXPECT_EQ(bodyTo(kLeads, 1)["page"], "2");
    // The page moves on only once its rows have arrived. If it went to 2 on the failure, the next
    // call would ask for page 3 and rows 11 to 20 would be missing from the list.
    EXPECT_EQ(home->leads.page.peek(), 1);
    // The loading flag must fall after a failure as well, since a call made while it is set sends
    // no request.
    EXPECT_FALSE(home->leads.isLoadingMore.peek());
    EXPECT_EQ(home->leads.rows.peek().size(), 10);

    server.replyOnce("POST", kLeads, FakeReply::json(rowsReply("leads", 10, 11, {{"totalPage", 3}})));
    run(home->leads.loadMore());
    EXPECT_EQ(bodyTo(kLeads, 2)["page"], "2");
    EXPECT_EQ(home->leads.page.peek(), 2);
    EXPECT_TRUE(home->leads.hasMore.peek());
    EXPECT_EQ(home->leads.rows.peek().size(), 20);
}

TEST_F(FilterTest, PresetsCountCalendarDaysOnTheClock)
{
    struct Case {
        qint64 now;
        const char* label;
        const char* start;
        const char* end;
    };
    // "Last 7 Days" includes today: from 5 March back six days, over 29 February, gives 28
    // February. "Last 30 Days" goes back 29 days, to 5 February. "This Month" runs to the end of
    // the month and not just to today, so 10 February gives 1 to 29 February. "Last Month" in
    // January crosses into the year before.
    const std::vector<Case> cases = {
        {noonOf(2024, 3, 5), "Last 7 Days", "2024-02-28", "2024-03-05"},
        {noonOf(2024, 3, 5), "Last 30 Days", "2024-02-05", "2024-03-05"},
        {noonOf(2024, 3, 5), "Today", "2024-03-05", "2024-03-05"},
        {noonOf(2024, 3, 1), "Yesterday", "2024-02-29", "2024-02-29"},
        {noonOf(2024, 2, 10), "This Month", "2024-02-01", "2024-02-29"},
        {noonOf(2024, 1, 15), "Last Month", "2023-12-01", "2023-12-31"},
    };
    // Each pass sends one request to each of the two endpoints, so `sent` is the expected total
    // and `sent - 1` the index of the newest body.
    size_t sent = 0;
    for (const Case& c : cases) {
        // The clock has to be set before the preset is chosen, because the preset turns into fixed
        // dates at that moment.
        clock.clock.setNow(c.now);
        run(home->jobs.setPreset(QString::fromLatin1(c.label)));
        EXPECT_EQ(DatePresetHelper::formatDate(*home->jobs.startDate.peek()).toStdString(), c.start) << c.label;
        EXPECT_EQ(DatePresetHelper::formatDate(*home->jobs.endDate.peek()).toStdString(), c.end) << c.label;
        EXPECT_EQ(home->jobs.preset.peek().toStdString(), c.label);
        // The overview and the job cards' first page both go out for the range.
        ++sent;
        ASSERT_EQ(sentTo(kJobs), sent) << c.label;
        ASSERT_EQ(sentTo(kOverview), sent) << c.label;
        for (const char* endpoint : {kOverview, kJobs}) {
            EXPECT_EQ(bodyTo(endpoint, sent - 1)["start_date"], c.start) << c.label << " " << endpoint;
            EXPECT_EQ(bodyTo(endpoint, sent - 1)["end_date"], c.end) << c.label << " " << endpoint;
        }
    }
}

TEST_F(FilterTest, APresetByLabelAppliesOverviewAndFirstPageTogetherForTheRange)
{
    clock.clock.setNow(noonOf(2024, 3, 5));
    // A later page is set first, so the request for page 1 proves that the preset resets the
    // paging.
    home->jobs.page.set(4);
    run(home->jobs.setPreset(QStringLiteral("Last 7 Days")));
    EXPECT_EQ(sentTo(kOverview), 1u);
    EXPECT_EQ(sentTo(kJobs), 1u);
    for (const char* endpoint : {kOverview, kJobs}) {
        EXPECT_EQ(bodyTo(endpoint)["start_date"], "2024-02-28") << endpoint;
        EXPECT_EQ(bodyTo(endpoint)["end_date"], "2024-03-05") << endpoint;
    }
    EXPECT_EQ(bodyTo(kJobs)["page"], 1);
    EXPECT_EQ(home->jobs.page.peek(), 1);

    // "Custom Range" and a label in other letter case keep the stored range and reload with it.
    for (const char* label : {"Custom Range", "last 7 days"}) {
        // The count before the call is also the index of the request it sends: 1 on the first
        // pass, since the preset above sent index 0.
        const size_t before = sentTo(kJobs);
        run(home->jobs.setPreset(QString::fromLatin1(label)));
        ASSERT_EQ(sentTo(kJobs), before + 1) << label;
        EXPECT_EQ(bodyTo(kJobs, before)["start_date"], "2024-02-28") << label;
        EXPECT_EQ(bodyTo(kJobs, before)["end_date"], "2024-03-05") << label;
        // The stored label stays as well, so the name shown still matches the dates that are sent.
        EXPECT_EQ(home->jobs.preset.peek(), QStringLiteral("Last 7 Days")) << label;
    }
}

TEST_F(FilterTest, ACustomRangeLoadsPageOneWithTheStoredSearch)
{
    // Writing the value directly only stores it; the single request counted below comes from
    // `setRange`, which must pick the stored text up.
    home->reminders.searchText.set(QStringLiteral("swift"));
    home->reminders.page.set(3);
    run(home->reminders.setRange(QDate(2024, 1, 10), QDate(2024, 1, 20)));
    // `setRange` writes this label itself, whereas handing the same label to `setPreset` leaves
    // the preset as it was.
    EXPECT_EQ(home->reminders.preset.peek(), QStringLiteral("Custom Range"));
    ASSERT_EQ(sentTo(kReminders), 1u);
    const ordered_json body = bodyTo(kReminders);
    EXPECT_EQ(body["start_date"], "2024-01-10");
    EXPECT_EQ(body["end_date"], "2024-01-20");
    EXPECT_EQ(body["search"], "swift");
    EXPECT_EQ(body["page"], 1);
    EXPECT_EQ(home->reminders.page.peek(), 1);
    // Only the job cards' range narrows the overview.
    EXPECT_EQ(sentTo(kOverview), 0u);
}

TEST_F(FilterTest, AClearWithoutARangeLoadsNothingAndKeepsThePagesShown)
{
    struct Paging {
        bx::Rx<int>* page;
        bx::Rx<bool>* hasMore;
    };
    const std::vector<Paging> lists = {{&home->jobs.page, &home->jobs.hasMore},
                                       {&home->reminders.page, &home->reminders.hasMore},
                                       {&home->appointments.page, &home->appointments.hasMore},
                                       {&home->salesmen.page, &home->salesmen.hasMore},
                                       {&home->leads.page, &home->leads.hasMore}};
    for (const Paging& p : lists) {
        // Stands for a list with three pages loaded and no more to come. Resetting these without a
        // reload would make the next page repeat rows already shown.
        p.page->set(3);
        p.hasMore->set(false);
    }
    run(home->jobs.clearRange());
    run(home->reminders.clearRange());
    run(home->appointments.clearRange());
    run(home->salesmen.clearRange());
    run(home->leads.clearRange());
    settle();
    for (const char* endpoint : {kOverview, kJobs, kReminders, kAppointments, kSalesmen, kLeads})
        EXPECT_EQ(sentTo(endpoint), 0u) << endpoint;
    // The rows of three pages are still shown: the next page asked stays page 4.
    for (const Paging& p : lists) {
        EXPECT_EQ(p.page->peek(), 3);
        EXPECT_FALSE(p.hasMore->peek());
    }
}

TEST_F(FilterTest, AClearOfASetRangeReloadsWithoutDates)
{
    run(home->jobs.setRange(QDate(2024, 1, 1), QDate(2024, 1, 31)));
    ASSERT_EQ(sentTo(kJobs), 1u);
    EXPECT_EQ(bodyTo(kJobs, 0)["start_date"], "2024-01-01");
    run(home->jobs.clearRange());
    // Setting the range and clearing it each send one overview and one job-card request, so index
    // 1 is the one sent by the clear.
    EXPECT_EQ(sentTo(kOverview), 2u);
    EXPECT_EQ(sentTo(kJobs), 2u);
    // The date keys must be left out, not sent empty or as null.
    EXPECT_FALSE(bodyTo(kJobs, 1).contains("start_date"));
    EXPECT_FALSE(bodyTo(kOverview, 1).contains("end_date"));
    EXPECT_FALSE(home->jobs.startDate.peek().has_value());
    EXPECT_TRUE(home->jobs.preset.peek().isEmpty());

    // The same pair of calls on the inquiry list, whose page goes out as text.
    run(home->leads.setRange(QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_EQ(bodyTo(kLeads, 0)["start_date"], "2024-01-01");
    run(home->leads.clearRange());
    ASSERT_EQ(sentTo(kLeads), 2u);
    EXPECT_FALSE(bodyTo(kLeads, 1).contains("start_date"));
    EXPECT_EQ(bodyTo(kLeads, 1)["page"], "1");
}

TEST_F(FilterTest, ResettingTheReminderFiltersAlwaysReloadsTheFirstPageBare)
{
    // With no filter set the reset still loads, unlike `clearRange`, which sends nothing when
    // there is no range.
    run(home->resetReminderFilters());
    ASSERT_EQ(sentTo(kReminders), 1u);
    EXPECT_EQ(keysOf(bodyTo(kReminders)), std::vector<std::string>{"page"});

    // Fills the search, status, named filters, dates and preset directly, which sends nothing: the
    // total is only 2 after the reset.
    home->reminders.searchText.set(QStringLiteral("swift"));
    home->reminders.status.set(QStringLiteral("Pending"));
    home->reminders.filter(QStringLiteral("service_name")).set({QStringLiteral("Oil Change")});
    home->reminders.statuses.set({QStringLiteral("Not Connected")});
    home->reminders.filter(QStringLiteral("reminder_pre_post")).set({QStringLiteral("Pre")});
    home->reminders.startDate.set(QDate(2024, 3, 5));
    home->reminders.endDate.set(QDate(2024, 3, 5));
    home->reminders.preset.set(QStringLiteral("Today"));
    home->reminders.page.set(5);
    run(home->resetReminderFilters());
    ASSERT_EQ(sentTo(kReminders), 2u);
    // Comparing the whole key list catches a leftover filter under whichever key it would be sent.
    EXPECT_EQ(keysOf(bodyTo(kReminders, 1)), std::vector<std::string>{"page"});
    EXPECT_EQ(bodyTo(kReminders, 1)["page"], 1);
    EXPECT_TRUE(home->reminders.preset.peek().isEmpty());
    EXPECT_TRUE(home->reminders.filter(QStringLiteral("service_name")).peek().isEmpty());
    EXPECT_EQ(home->reminders.page.peek(), 1);
}

} // namespace
