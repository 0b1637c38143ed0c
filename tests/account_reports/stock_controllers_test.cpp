// The stock report and stock ledger controllers against the fake server: the bodies they send,
// paging and its append rule, the totals of the first page, what a failure keeps or clears,
// the report's own presets, latest wins, the ledger's reading of its reply and the delete types.

#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>
#include <vector>

namespace stock_controllers {

using namespace bx::test;
using nlohmann::ordered_json;

// The controller tests script the fake server with JSON from products(), reply() or ledger(), put
// a controller into the registry, let its first load finish, and then compare the requests
// received with the state the controller holds. Putting the controller starts that first load, so
// the reply must be set up beforehand. Debounce timers follow the fixture's clock, which a test
// advances by hand, and a reply that has to come late is held at a ReplyGate. Two ledger tests
// need no server and call the row parser and the type lookup directly. Rows from products() have
// consecutive ids, so an id tells which reply a row came from.
ordered_json products(int count, int first)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i}, {"product_id", first + i}, {"product_name", "P" + std::to_string(first + i)}, {"closing_amount", "10"}});
    return out;
}

// Wraps rows in the envelope the controllers read. The status is a JSON value, not an int, so that
// a test can send the text "1" or the number 0 in its place.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), ordered_json status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    // Extras are merged after status and message and can replace them. The rows are written last,
    // so an extra named data would lose to them.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Builds a ledger reply with two movements: an opening row whose voucher_id is null and a purchase
// whose voucher_id is the text "15". An extra replaces the total of the same name, which is how a
// test puts a number or a boolean where text normally stands.
std::string ledger(ordered_json extra = ordered_json::object(), ordered_json status = 1)
{
    ordered_json rows = ordered_json::array();
    rows.push_back({{"party_name", "Opening Stock"}, {"qty", "4"}, {"voucher_id", nullptr}});
    rows.push_back({{"bill_date", "10-01-2025"}, {"type", "Purchase"}, {"in_out", "R"}, {"party_name", "Anil"}, {"qty", "5"}, {"voucher_id", "15"}});
    ordered_json base = {{"total_inward_qty", "5"}, {"closing_qty", "9"}};
    // Passing {} for extra gives a JSON null, which iterates as empty, so the base totals stay as
    // they are.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        base[it.key()] = it.value();
    return reply(rows, base, status);
}

// Shared by both controllers' tests. It gives each test an empty registry and a fixed time, and
// turns recorded requests into vectors and JSON that can be compared.
class StockControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // The date presets are computed from this moment. Changing it changes the expected dates
        // in the preset test, which counts back from 15 January 2025.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The registry is emptied and the pending deletes are run before the base fixture is torn
    // down, so controllers go while the fixture they were created under is still up.
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Uses at(), so an index past the received requests throws and fails the test instead of
    // reading beyond the vector.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    // A reset and a load-more have separate flags, and both must be down before the list can be
    // compared. Waiting for the replies alone is not enough, since the controller still has to
    // take in what arrived.
    bool settled(StockReportController* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // Maps a missing id to -1, so a row without id keeps its place in the compared list and can't
    // go unnoticed.
    static QList<qint64> ids(const QList<StockReportData>& list)
    {
        QList<qint64> out;
        for (const StockReportData& r : list)
            out << r.id.value_or(-1);
        return out;
    }
};

// ---- the stock report ----

TEST_F(StockControllerTest, TheFirstBodyAsksPageOneWithStockAndOnePageEndsPaging)
{
    server.reply("POST", "stock_product_list", FakeReply::json(reply(products(3, 1))));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("stock_product_list").size(), 1u);
    // Compares the raw text, so the key order and the page being sent as text are checked too.
    EXPECT_EQ(sent("stock_product_list").at(0).body, std::string(R"({"page":"1","stock_status":"With Stock"})"));
    EXPECT_FALSE(c->hasMore.peek()) << "no total_page counts as one page";
    EXPECT_EQ(c->currentPage.peek(), 1);
    // false asks for the next page instead of a reset. With hasMore down the call ends without a
    // request, so the count below stays at one.
    run(c->fetchStockReport(false));
    EXPECT_EQ(sent("stock_product_list").size(), 1u) << "no load-more is sent";
}

TEST_F(StockControllerTest, PagesAppendOnlyNewIdsKeepPageOneTotalsAndNameTheNextPage)
{
    // The handler answers by the page asked for. Page 1 brings ids 1 and 2 and a row without id;
    // page 2 brings 2 and 3 and another row without id, and also a different opening total.
    server.handle("POST", "stock_product_list", [](const ReceivedRequest& r) {
        const std::string page = r.json().value("page", std::string());
        if (page == "1") {
            ordered_json rows = products(2, 1);
            rows.push_back({{"product_name", "nameless"}});
            // One total is sent as a number and the other as text. Both are expected as numbers in
            // the controller.
            return FakeReply::json(reply(rows, {{"total_page", 3}, {"total_opening_qty", 12.5}, {"total_closing_amount", "1234.5"}}));
        }
        // Page 2 repeats id 2 and brings a second row without id.
        ordered_json rows = products(2, 2);
        rows.push_back({{"product_name", "another nameless"}});
        return FakeReply::json(reply(rows, {{"total_page", 3}, {"total_opening_qty", 99}}));
    });
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(c->currentPage.peek(), 2) << "names the page asked next";
    EXPECT_TRUE(c->hasMore.peek());
    EXPECT_EQ(c->totalOpeningQty.peek(), 12.5);
    EXPECT_EQ(c->totalClosingAmount.peek(), 1234.5);
    run(c->fetchStockReport(false));
    EXPECT_EQ(body("stock_product_list", 1).value("page", std::string()), "2");
    // Traced: page 1 leaves 1, 2, -1. From page 2, id 2 is known already, 3 is added, and the
    // second missing id counts as a repeat of the first, which gives 1, 2, -1, 3.
    EXPECT_EQ(ids(c->reportList.peek()), (QList<qint64>{1, 2, -1, 3})) << "only id 3 is new; a second row without id is skipped";
    EXPECT_EQ(c->currentPage.peek(), 3);
    EXPECT_EQ(c->totalOpeningQty.peek(), 12.5) << "totals stay page 1's";
}

TEST_F(StockControllerTest, AFailedResetKeepsRowsAndTotalsAndStopsPaging)
{
    // total_page 2 leaves a further page open, so the test can see a failed reset switch paging
    // off.
    server.replyOnce("POST", "stock_product_list", FakeReply::json(reply(products(4, 1), {{"total_page", 2}, {"total_inward_qty", 7}})));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    ASSERT_TRUE(c->hasMore.peek());
    // Three kinds of failure: a status of 0, an HTTP 500 and a body that doesn't parse. The first
    // carries a row with id 50 and an inward total of 1, so a controller that took over data
    // before checking the status would show them here.
    for (const FakeReply& failure : {FakeReply::json(reply(products(1, 50), {{"total_inward_qty", 1}}, 0)), FakeReply::json("{}", 500),
                                     FakeReply::json("not json")}) {
        server.replyOnce("POST", "stock_product_list", failure);
        run(c->refreshList());
        EXPECT_EQ(ids(c->reportList.peek()), (QList<qint64>{1, 2, 3, 4}));
        EXPECT_EQ(c->totalInwardQty.peek(), 7);
        EXPECT_FALSE(c->hasMore.peek());
    }
    // The count is taken after the failed rounds, because those sent requests of their own.
    const auto before = sent("stock_product_list").size();
    run(c->fetchStockReport(false));
    EXPECT_EQ(sent("stock_product_list").size(), before) << "paging stopped until the next reset";
    // The failures are also logged. The rows on screen don't change, so the log is where a failed
    // refresh leaves a trace.
    EXPECT_FALSE(linesWith(QStringLiteral("Error fetching stock report: ")).isEmpty());
}

TEST_F(StockControllerTest, FiltersReachTheBodyInOrderAndBothStatusesAskForEveryProduct)
{
    server.reply("POST", "stock_product_list", FakeReply::json(reply(products(1, 1))));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    c->searchText.set(QStringLiteral("oil"));
    c->startDate.set(QDate(2024, 3, 5));
    c->endDate.set(QDate(2024, 3, 31));
    // The arguments are city, country, group id, group name and state. The name doesn't travel:
    // the body carries the id alone.
    run(c->applyFilters(QStringLiteral("Pune"), QStringLiteral("India"), QStringLiteral("26"), QStringLiteral("Debtors"), QStringLiteral("MH")));
    EXPECT_EQ(sent("stock_product_list").back().body,
              std::string(R"({"page":"1","search":"oil","customer_group_id":"26","stock_status":"With Stock","start_date":"2024-03-05",)"
                         R"("end_date":"2024-03-31","city":"Pune","state":"MH","country":"India"})"));
    // sendsStatus says whether stock_status is in the body, active whether the filter counts as
    // changed from its default.
    struct Case {
        QStringList statuses;
        bool sendsStatus;
        bool active;
    };
    // Both statuses together and no status at all mean the same to the server, every product, so
    // the key is left out. One status is sent by itself. With Stock alone is the default and
    // therefore doesn't count as an active filter.
    const Case cases[] = {{{StockReportController::kWithStock, StockReportController::kWithoutStock}, false, true},
                          {{}, false, true},
                          {{StockReportController::kWithoutStock}, true, true},
                          {{StockReportController::kWithStock}, true, false}};
    // Clears city, group and dates first, so that the status is the one filter that can make
    // hasActiveFilter() true. The search "oil" survives the clearing, and the last case shows that
    // a search doesn't count as an active filter.
    run(c->clearFilters());
    for (const Case& k : cases) {
        c->stockStatusFilter.set(k.statuses);
        run(c->refreshList());
        const ordered_json sentBody = sent("stock_product_list").back().json();
        EXPECT_EQ(sentBody.contains("stock_status"), k.sendsStatus) << k.statuses.join(',').toStdString();
        EXPECT_EQ(c->hasActiveFilter(), k.active) << k.statuses.join(',').toStdString();
    }
}

TEST_F(StockControllerTest, ClearFiltersRestoresWithStockAndKeepsTheSearch)
{
    server.reply("POST", "stock_product_list", FakeReply::json(reply(products(1, 1))));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    c->searchText.set(QStringLiteral("belt"));
    c->stockStatusFilter.set({StockReportController::kWithoutStock});
    run(c->applyFilters(QStringLiteral("Pune"), {}, QStringLiteral("26"), QStringLiteral("Debtors"), {}));
    // Sets both dates through a preset, so that clearing has a date range to remove.
    run(c->setPresetToday());
    run(c->clearFilters());
    EXPECT_EQ(c->stockStatusFilter.peek(), QStringList{StockReportController::kWithStock});
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("belt"));
    EXPECT_TRUE(c->groupId.peek().isEmpty());
    EXPECT_FALSE(c->startDate.peek().has_value());
    // The full body also covers what isn't checked field by field above: end date and city are
    // gone as well.
    EXPECT_EQ(sent("stock_product_list").back().body, std::string(R"({"page":"1","search":"belt","stock_status":"With Stock"})"));
}

TEST_F(StockControllerTest, ThePresetsCountCalendarDaysBackFromToday)
{
    server.reply("POST", "stock_product_list", FakeReply::json(reply(products(1, 1))));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    struct Case {
        QString label;
        const char* start;
        const char* end;
    };
    // Worked from 15 January: 7 days back is the 8th, and 30 days back is 16 December. Both ends
    // belong to the range, so "Last 7 Days" spans eight dates. "This Month" ends today and not on
    // the 31st, while "Last Month" crosses the year and runs to the last day of December.
    const Case cases[] = {{QStringLiteral("Today"), "2025-01-15", "2025-01-15"},       {QStringLiteral("Yesterday"), "2025-01-14", "2025-01-14"},
                          {QStringLiteral("Last 7 Days"), "2025-01-08", "2025-01-15"}, {QStringLiteral("Last 30 Days"), "2024-12-16", "2025-01-15"},
                          {QStringLiteral("This Month"), "2025-01-01", "2025-01-15"},  {QStringLiteral("Last Month"), "2024-12-01", "2024-12-31"}};
    for (const Case& k : cases) {
        run(c->choosePreset(k.label));
        const ordered_json sentBody = sent("stock_product_list").back().json();
        EXPECT_EQ(sentBody.value("start_date", std::string()), k.start) << k.label.toStdString();
        EXPECT_EQ(sentBody.value("end_date", std::string()), k.end) << k.label.toStdString();
        EXPECT_EQ(c->selectedPresetLabel.peek(), k.label);
    }
    const auto before = sent("stock_product_list").size();
    // A label outside the presets must not send a request with the old dates, so the request count
    // is compared before and after.
    run(c->choosePreset(QStringLiteral("Next Year")));
    EXPECT_EQ(sent("stock_product_list").size(), before) << "another label is ignored";
}

TEST_F(StockControllerTest, ASearchTypedDuringAResetIsSentWhenItEndsAndItsRowsWin)
{
    auto first = std::make_shared<ReplyGate>();
    // Only a request without a search is held, so the first load stays open while the search is
    // typed and the later one is answered at once.
    server.handle("POST", "stock_product_list", [first](const ReceivedRequest& r) {
        return r.json().contains("search") ? FakeReply::json(reply(products(1, 900))) : FakeReply::json(reply(products(4, 1))).heldBy(first);
    });
    auto* c = bx::put(new StockReportController);
    // Waits for the request to reach the gate. settled() can't be used here, because the load
    // can't end before the gate opens.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    c->onSearchChanged(QStringLiteral("ford"));
    // Lets the debounce run out while the reset is still waiting. The search is then due but has
    // to be kept until the reset ends.
    clock.clock.advance(StockReportController::kSearchDebounceMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("stock_product_list").size(), 1u) << "nothing more while the reset runs";
    first->open();
    // Waits for the row itself before the flags, because the loading flags could read false
    // between the end of the reset and the start of the search's load. Id 900 replaces ids 1 to 4.
    ASSERT_TRUE(waitUntil([&] { return ids(c->reportList.peek()) == QList<qint64>{900}; }));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("stock_product_list").size(), 2u);
    EXPECT_EQ(body("stock_product_list", 1).value("search", std::string()), "ford");
}

TEST_F(StockControllerTest, APageTwoReplyAfterAResetStartedNeverMixesIn)
{
    auto second = std::make_shared<ReplyGate>();
    server.handle("POST", "stock_product_list", [second](const ReceivedRequest& r) {
        // Page 2 is held and page 1 is answered at once, so a reset can overtake a load-more. The
        // ids, 100 to 109 and 200 to 209, keep the two pages apart.
        if (r.json().value("page", std::string()) == "2")
            return FakeReply::json(reply(products(10, 200), {{"total_page", 2}})).heldBy(second);
        return FakeReply::json(reply(products(10, 100), {{"total_page", 2}}));
    });
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    // Started detached, because running it to its end would wait for a reply that is held until
    // later in the test.
    bx::startDetached(c->fetchStockReport(false), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // The reset runs from start to end while page 2 is still held. Only then is the old reply let
    // through.
    run(c->forceRefreshOnOpen());
    second->open();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(c->reportList.peek().size(), 10) << "the late page 2 is dropped";
    EXPECT_EQ(c->reportList.peek().first().id, 100);
    // Still 2, as the reset left it. Counting the dropped page would have made it 3 and skipped a
    // page on the next load.
    EXPECT_EQ(c->currentPage.peek(), 2);
}

TEST_F(StockControllerTest, AGroupNameEditedAfterChoosingTheGroupDropsTheGroup)
{
    server.reply("POST", "stock_product_list", FakeReply::json(reply(products(1, 1))));
    auto* c = bx::put(new StockReportController);
    ASSERT_TRUE(settled(c));
    // Choosing a group sets its id together with the text of the name field. The id holds as long
    // as that text is unchanged.
    c->chooseGroup(26, QStringLiteral("Sundry Debtors"));
    c->cityField->setText(QStringLiteral("  Pune "));
    run(c->applyFieldFilters());
    EXPECT_EQ(sent("stock_product_list").back().json().value("customer_group_id", std::string()), "26");
    EXPECT_EQ(c->city.peek(), QStringLiteral("Pune")) << "trimmed";
    // The text now differs from the chosen group's name, so id 26 no longer fits it. The typed
    // name is kept in the filter state, but no customer_group_id is sent.
    c->groupNameField->setText(QStringLiteral("Sundry"));
    run(c->applyFieldFilters());
    EXPECT_FALSE(sent("stock_product_list").back().json().contains("customer_group_id"));
    EXPECT_EQ(c->groupName.peek(), QStringLiteral("Sundry"));
}

// ---- the ledger ----

class StockLedgerTest : public StockControllerTest {
protected:
    StockProductLedgerController* open(qint64 product = 7)
    {
        // Registered under a tag made from the product id, so ledgers of different products are
        // separate entries in the registry.
        auto* c = bx::put(new StockProductLedgerController(product), StockProductLedgerController::tagFor(product));
        waitForReplies();
        // The results of the waits are not checked here. After a timeout the controller is
        // returned as it is, and the test's own expectations fail.
        waitUntil([c] { return !c->isLoading.peek(); });
        return c;
    }
};

TEST_F(StockLedgerTest, ReadsTheMovementsAndTheirTotalsAndAFailureEmptiesBoth)
{
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger()));
    auto* c = open();
    EXPECT_EQ(sent("stock_product_ledger").at(0).body, std::string(R"({"product_id":"7"})"));
    ASSERT_EQ(c->ledgerList.peek().size(), 2);
    EXPECT_TRUE(c->ledgerList.peek().at(0).isOpeningStock());
    EXPECT_EQ(c->ledgerList.peek().at(1).voucherId, 15);
    ASSERT_TRUE(c->reportData.peek().has_value());
    // Besides a status of 0 and an HTTP 500, the text "1" is no success, and a boolean total makes
    // the whole reply unreadable although its rows are fine.
    for (const FakeReply& failure : {FakeReply::json(ledger({}, 0)), FakeReply::json(ledger({}, "1")), FakeReply::json("{}", 500),
                                     FakeReply::json(ledger({{"total_outward_qty", true}}))}) {
        // Each round first loads a good ledger. Without that the list would still be empty from
        // the round before, and the failure would prove nothing.
        server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger()));
        run(c->fetchLedger());
        ASSERT_FALSE(c->ledgerList.peek().isEmpty());
        server.replyOnce("POST", "stock_product_ledger", failure);
        run(c->fetchLedger());
        EXPECT_TRUE(c->ledgerList.peek().isEmpty());
        // Unlike the stock report, which keeps its rows after a failed reset, the ledger drops
        // rows and totals together.
        EXPECT_FALSE(c->reportData.peek().has_value());
    }
}

TEST_F(StockLedgerTest, ATextFieldSentAsANumberReadsAsItsText)
{
    // The number 12 is kept as "12" and 1234.5 as "1234.5", without added decimals. A number is
    // accepted where text is expected; the boolean in the failure test is not.
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger({{"total_inward_qty", 12}, {"closing_amount", 1234.5}})));
    auto* c = open();
    ASSERT_TRUE(c->reportData.peek().has_value());
    EXPECT_EQ(c->reportData.peek()->totalInwardQty, QStringLiteral("12"));
    EXPECT_EQ(c->reportData.peek()->closingAmount, QStringLiteral("1234.5"));
    EXPECT_EQ(c->ledgerList.peek().size(), 2);
}

TEST_F(StockLedgerTest, VoucherIdsAreReadLeniently)
{
    struct Case {
        ordered_json value;
        std::optional<qint64> read;
    };
    // A number and its text form give the same id. "15a" gives none rather than 15, so the whole
    // text has to be a number.
    const Case cases[] = {{15, 15}, {"15", 15}, {"15a", std::nullopt}, {nullptr, std::nullopt}};
    for (const Case& k : cases) {
        const std::string json = ordered_json({{"voucher_id", k.value}}).dump();
        // A simdjson element points into its parser, so the parser has to live until fromJson()
        // has read the row.
        simdjson::dom::parser parser;
        const StockProductLedgerData row = StockProductLedgerData::fromJson(parser.parse(json));
        EXPECT_EQ(row.voucherId, k.read) << json;
    }
}

TEST_F(StockLedgerTest, ASearchSendsOneSilentLoadAfterTheLastKeyAndLoadsNeverOverlap)
{
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger()));
    auto* c = open();
    auto gate = std::make_shared<ReplyGate>();
    // Set after the first load, so the gate holds the search's request and not the one open()
    // made.
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledger()).heldBy(gate));
    int loadingSeen = 0;
    // Counts the runs of the observer that find isLoading up. A short flicker would be counted
    // too, which a check at the end would miss.
    bx::obx(c, [c, &loadingSeen] {
        if (c->isLoading())
            ++loadingSeen;
    });
    // Each key comes 200 ms after the one before and restarts the wait. Even after "ani" 200 ms
    // pass without a request, so the debounce has to be longer than that.
    for (const char* text : {"a", "an", "ani"}) {
        c->onSearchChanged(QString::fromLatin1(text));
        clock.clock.advance(200);
    }
    EXPECT_EQ(sent("stock_product_ledger").size(), 1u);
    clock.clock.advance(StockProductLedgerController::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // One request for three keys, with the last text. Equality of ordered_json includes the key
    // order, so product_id has to come before search.
    EXPECT_EQ(body("stock_product_ledger", 1), ordered_json({{"product_id", "7"}, {"search", "ani"}}));
    // Reaching the end while it runs adds nothing.
    run(c->fetchLedger(true));
    QCoreApplication::processEvents();
    // The load started meanwhile returned although the first reply is still held, so it neither
    // waited for it nor sent a request.
    EXPECT_EQ(sent("stock_product_ledger").size(), 2u);
    gate->open();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(loadingSeen, 0) << "a silent load never shows loading";
    EXPECT_EQ(sent("stock_product_ledger").size(), 2u);
}

TEST_F(StockLedgerTest, TheNewestRequestsReplyIsTheOneShown)
{
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger()));
    auto* c = open();
    auto first = std::make_shared<ReplyGate>();
    // The request with a start date is the newer one and is answered at once with "1"; the older
    // one is held and would bring "old".
    server.handle("POST", "stock_product_ledger", [first](const ReceivedRequest& r) {
        if (r.json().contains("start_date"))
            return FakeReply::json(ledger({{"closing_qty", "1"}}));
        return FakeReply::json(ledger({{"closing_qty", "old"}})).heldBy(first);
    });
    bx::startDetached(c->fetchLedger(), QStringLiteral("older"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Detached, because the older load is still held at this point and the gate is opened by the
    // next line.
    bx::startDetached(c->setPresetToday(), QStringLiteral("newer"));
    first->open();
    ASSERT_TRUE(waitForReplies());
    // The third request is part of the condition, because loading could end with the older reply
    // before the newer request has been received.
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && sent("stock_product_ledger").size() == 3; }));
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(c->reportData.peek().has_value());
    // "old" here would mean that the older reply was applied over the newer one.
    EXPECT_EQ(c->reportData.peek()->closingQty, QStringLiteral("1"));
}

TEST_F(StockLedgerTest, DeleteSendsTheTypeByPrecedenceAndTrustsOnlyTheNumberOne)
{
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledger()));
    auto* c = open();
    struct Case {
        const char* type;
        const char* sent;
    };
    // The longer names show the precedence: "Purchase Order" also contains "Purchase" but must
    // become estimate_purchase, and "GST Expense" must not end as expense. Both spellings of the
    // GST type give the same result. "Stock Transfer" matches none and is sent in lower case.
    const Case cases[] = {{"Purchase", "purchase"},          {"Sales", "sale"},
                          {"Credit Note", "credit_note"},    {"Debit Note", "debit_note"},
                          {"Journal", "journal"},            {"Purchase Order", "estimate_purchase"},
                          {"Estimate", "estimate_sale"},     {"Sales Order", "estimate_sale"},
                          {"GST Expense", "gst_expense"},    {"GstExpense", "gst_expense"},
                          {"Expense", "expense"},            {"Stock Transfer", "stock transfer"}};
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1,"message":"deleted"})"));
    for (const Case& k : cases) {
        EXPECT_TRUE(run(c->deleteEntry(15, QString::fromLatin1(k.type)))) << k.type;
        EXPECT_EQ(sent("account_entry_delete").back().json(), ordered_json({{"entry_id", 15}, {"type", k.sent}})) << k.type;
    }
    // Success needs a numeric status of 1 and a good HTTP status. The first answer has the text
    // "1", the second a 0, and the third has the right body but comes with a 500.
    for (const char* answer : {R"({"status":"1"})", R"({"status":0,"message":"locked"})", R"({"status":1})"}) {
        const bool trusted = std::string(answer) == R"({"status":1})";
        server.replyOnce("POST", "account_entry_delete", FakeReply::json(answer, trusted ? 500 : 200));
        EXPECT_FALSE(run(c->deleteEntry(15, QStringLiteral("Sales")))) << answer;
    }
}

TEST_F(StockLedgerTest, TheEngineOfAMovementFollowsTheTypesPrecedence)
{
    struct Case {
        const char* type;
        std::optional<QString> engine;
    };
    // The types are given in lower case and the result is the engine's own type name. Order types
    // come before the plain ones they contain, so "purchase order" doesn't open the purchase
    // engine. "stock transfer" has no form and gives nullopt.
    const Case cases[] = {{"purchase order", QStringLiteral("Purchase Order")},
                          {"estimate purchase", QStringLiteral("Purchase Order")},
                          {"sales order", QStringLiteral("Estimate/Sales Order")},
                          {"purchase", QStringLiteral("Purchase")},
                          {"sales", QStringLiteral("Sales")},
                          {"credit note", QStringLiteral("Credit Note")},
                          {"gst expense", QStringLiteral("GstExpense")},
                          {"expense", QStringLiteral("Expense")},
                          {"stock transfer", std::nullopt}};
    for (const Case& k : cases) {
        const auto kind = StockEntryForms::kindForType(QString::fromLatin1(k.type));
        // Stops at a mismatch, so the comparison below can rely on both sides having a value.
        ASSERT_EQ(kind.has_value(), k.engine.has_value()) << k.type;
        if (kind)
            EXPECT_EQ(kind->type, *k.engine) << k.type;
    }
}

} // namespace stock_controllers
