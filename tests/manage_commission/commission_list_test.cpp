// The employee rule sets' list: the silent start, joined loads with the latest search, presets,
// paging, and the replies that change nothing.

#include "tests/manage_commission/commission_test_support.h"

#include "app/core/date_preset_helper.h"
#include "platform/state/clock.h"

#include <QDate>

namespace commission_test {
namespace {

using CommissionListTest = CommissionTest;

// The order matters: tests compare the shown ids with {7, 9}, and later pages must come after
// these two.
ordered_json twoRows() { return ordered_json::array({ruleSet(7, "Ravi"), ruleSet(9, "Meena")}); }

// A row without an id is listed as -1, so it shows up as a mismatch in the comparison instead of
// shortening the list.
QList<qint64> idsOf(const GenericManageCommissionController* c)
{
    QList<qint64> ids;
    for (const auto& row : c->commissions.rows.peek())
        ids << row.id.value_or(-1);
    return ids;
}

TEST_F(CommissionListTest, StartAsksForPageOneSilentlyAndIsLoadedOnlyWhenTheReplyEnds)
{
    // The gate holds the reply back so that the state between request and answer can be checked
    // before it opens.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    scriptList(listReply(twoRows()).heldBy(gate));
    // False skips the fixture's wait for hasLoaded, which could not come true while the gate is
    // closed.
    auto* c = controller(false);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(bodyOf("garage_shop_employee_commission_list", 0), (ordered_json{{"page", "1"}}));
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_FALSE(c->hasLoaded.peek());
    gate->open();
    // Opening the gate only releases the reply; the controller handles it in later event turns, so
    // the test has to wait for the flag.
    ASSERT_TRUE(bx::test::waitUntil([c] { return c->hasLoaded.peek(); }));
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(idsOf(c), (QList<qint64>{7, 9}));
    EXPECT_EQ(c->totalPages.peek(), 1);
    EXPECT_EQ(c->commissions.page.peek(), 1);
}

TEST_F(CommissionListTest, SearchTypedWhilePageOneLoadsRunsOnceAfterItWithTheSearch)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The answer depends on the body: a search for "ravi" gets one row at once, and any other
    // request gets two rows held by the gate. The rows shown at the end therefore tell which reply
    // was applied last.
    server.handle("POST", "garage_shop_employee_commission_list", [gate](const bx::test::ReceivedRequest& r) {
        const auto body = r.json();
        if (body.value("search", "") == "ravi")
            return listReply(ordered_json::array({ruleSet(7, "Ravi")}));
        return listReply(twoRows()).heldBy(gate);
    });
    auto* c = controller(false);
    ASSERT_TRUE(server.waitForRequests(1));
    // Both calls land while page 1 is held, so each logs one joining line, giving two lines, yet
    // together they may cause just one further request.
    c->searchCommissions(QStringLiteral("ravi"));
    c->searchCommissions(QStringLiteral("ravi"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), 1u) << "no second request while the first is in flight";
    EXPECT_EQ(linesWith(QStringLiteral("Commission list fetch already in progress, awaiting existing request.")).size(), 2);
    // The text is stored at once although no request has carried it yet; the follow-up request is
    // expected to pick it up from this state.
    EXPECT_EQ(c->commissions.searchText.peek(), QStringLiteral("ravi"));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_employee_commission_list") == 2; }));
    settle();
    // The server counts the second request on arrival, before its rows are applied, so the test
    // also waits for the pending fetch to clear.
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->pendingFetch; }));
    // Counting again after everything has settled catches a follow-up sent twice, which the
    // earlier wait for a count of 2 could miss.
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), 2u);
    EXPECT_EQ(bodyOf("garage_shop_employee_commission_list", 1), (ordered_json{{"page", "1"}, {"search", "ravi"}}));
    EXPECT_EQ(idsOf(c), (QList<qint64>{7})) << "the rows are the search's";
}

TEST_F(CommissionListTest, APresetAppliedTwiceInOneTurnSendsOneRequestWithItsRange)
{
    // The settled controller has already sent request one, so the total of 2 expected below means
    // one request for both preset calls.
    auto* c = controller();
    c->setPresetToday();
    c->setPresetToday();
    settle();
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->pendingFetch; }));
    ASSERT_EQ(sent("garage_shop_employee_commission_list"), 2u);
    const QString today = DatePresetHelper::formatDate(DatePresetHelper::currentDate());
    EXPECT_EQ(lastBody("garage_shop_employee_commission_list"),
              (ordered_json{{"page", "1"}, {"start_date", today.toStdString()}, {"end_date", today.toStdString()}}));
    EXPECT_EQ(c->commissions.preset.peek(), QStringLiteral("Today"));

    // Cleared: page 1 again without the dates, and the preset forgotten.
    bx::test::run(c->clearDateFilter());
    EXPECT_EQ(lastBody("garage_shop_employee_commission_list"), (ordered_json{{"page", "1"}}));
    EXPECT_EQ(c->commissions.preset.peek(), QString());
}

TEST_F(CommissionListTest, LoadMoreSendsNothingOnTheLastPageOrWhileAPageLoads)
{
    // Two pages in total, so one load more is allowed from page 1 and none from page 2.
    scriptList(listReply(twoRows(), 2));
    auto* c = controller();
    ASSERT_EQ(c->totalPages.peek(), 2);
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({ruleSet(11, "Kavita")}), 2).heldBy(gate));
    // Started detached because its reply is held: the test must go on while page 2 is still in
    // flight.
    bx::startDetached(c->loadMoreCommissions(), QStringLiteral("page 2"));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(bodyOf("garage_shop_employee_commission_list", 1), (ordered_json{{"page", "2"}}));
    EXPECT_TRUE(c->commissions.isLoadingMore.peek());
    // This call has to finish while the gate is still closed, so it must return without waiting
    // for page 2 or asking for it again.
    bx::test::run(c->loadMoreCommissions());
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->commissions.isLoadingMore.peek(); }));
    EXPECT_EQ(idsOf(c), (QList<qint64>{7, 9, 11}));
    EXPECT_EQ(c->commissions.page.peek(), 2);
    // Page 2 of 2 is now shown, so there is no next page to ask for.
    bx::test::run(c->loadMoreCommissions());
    settle();
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), 2u) << "nothing while page 2 loaded, nothing after the last page";
}

TEST_F(CommissionListTest, RepliesWithoutDataOrPagesOrThatFailKeepWhatIsShown)
{
    scriptList(listReply(twoRows(), 3));
    auto* c = controller();
    ASSERT_EQ(c->totalPages.peek(), 3);

    // No data: rows and pages stay.
    server.replyOnce("POST", "garage_shop_employee_commission_list", FakeReply::json(R"({"status":1,"total_page":5})"));
    bx::test::run(c->loadMoreCommissions());
    EXPECT_EQ(idsOf(c), (QList<qint64>{7, 9}));
    // The page number stays too, so the page that brought nothing is not counted as loaded.
    EXPECT_EQ(c->commissions.page.peek(), 1);
    EXPECT_EQ(c->totalPages.peek(), 3);

    // HTTP 500: the rows stay and the flags come down.
    server.replyOnce("POST", "garage_shop_employee_commission_list", FakeReply::json(R"({"status":0})", 500));
    bx::test::run(c->loadMoreCommissions());
    EXPECT_EQ(idsOf(c), (QList<qint64>{7, 9}));
    EXPECT_FALSE(c->commissions.isLoadingMore.peek());
    server.replyOnce("POST", "garage_shop_employee_commission_list", FakeReply::json(R"({"status":0})", 500));
    // The list request fails here, yet hasLoaded stays true and the employee reload still runs.
    // The counter is 1 because load more does not reload employees and this is the first refresh.
    bx::test::run(c->refreshAllData());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_TRUE(c->hasLoaded.peek());
    EXPECT_EQ(employeeReloads, 1) << "a refresh reloads the employees after the list";

    // Without total_page the paging stops.
    server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(twoRows(), nullptr));
    bx::test::run(c->refreshAllData());
    EXPECT_EQ(c->totalPages.peek(), 0);
    // The count is taken after the refresh, so the check covers the load more alone, whatever
    // number of requests came before it.
    const size_t asked = sent("garage_shop_employee_commission_list");
    bx::test::run(c->loadMoreCommissions());
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), asked);
}

TEST_F(CommissionListTest, KeyedCommissionsBecomeListsAndOtherValuesEmptyLists)
{
    // An object where a list is expected. The ordered JSON type keeps insertion order, so "a" then
    // "b" must read as ids 12 then 13.
    const ordered_json keyed = {{"a", {{"service_id", 12}, {"service_name", "Oil Change"}, {"commission", "50"}}},
                                {"b", {{"service_id", 13}, {"service_name", "Car Wash"}, {"commission", "20"}}}};
    // A null value leaves the key out of the row. For the expectations, nullopt means the field
    // must have no value, while an empty list or 0 means it must be present and empty.
    struct Case {
        const char* name;
        ordered_json serviceValue;
        ordered_json productValue;
        std::optional<QList<qint64>> services;
        std::optional<int> parts;
    };
    const std::vector<Case> cases = {
        {"object of two services, part a number", keyed, 5, QList<qint64>{12, 13}, 0},
        {"part a text", ordered_json::array(), "x", QList<qint64>{}, 0},
        {"absent lists", nullptr, nullptr, std::nullopt, std::nullopt},
    };
    // One controller serves all the cases; each refresh must replace the previous case's row,
    // which the size check of 1 confirms.
    auto* c = controller();
    for (const Case& k : cases) {
        ordered_json row = {{"id", 7}, {"username", "Ravi"}};
        if (!k.serviceValue.is_null())
            row["service_commission"] = k.serviceValue;
        if (!k.productValue.is_null())
            row["product_commission"] = k.productValue;
        server.replyOnce("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({row})));
        bx::test::run(c->refreshAllData(true));
        // An assert rather than an expect, because the next line reads row 0 and must not run on
        // an empty list.
        ASSERT_EQ(c->commissions.rows.peek().size(), 1) << k.name;
        const auto& read = c->commissions.rows.peek().at(0);
        if (k.services) {
            ASSERT_TRUE(read.serviceCommission.has_value()) << k.name;
            QList<qint64> ids;
            for (const auto& s : *read.serviceCommission)
                ids << s.serviceId.value_or(-1);
            EXPECT_EQ(ids, *k.services) << k.name;
        } else {
            EXPECT_FALSE(read.serviceCommission.has_value()) << k.name;
        }
        if (k.parts) {
            ASSERT_TRUE(read.productCommission.has_value()) << k.name;
            EXPECT_EQ(read.productCommission->size(), *k.parts) << k.name;
        } else
            EXPECT_FALSE(read.productCommission.has_value()) << k.name;
    }
}

} // namespace
} // namespace commission_test
