// The payable and receivable reports against the fake server: paging by the page count, the
// total and what a failure leaves, the log lines, the five largest balances in the charts,
// the cells of signed and nameless parties, the search's debounce, the ledger a row opens,
// one load however often the layout is rebuilt, latest wins, and ten thousand parties.

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_controller.h"
#include "app/widget/screen/account/report/payable_receivable/payable_receivable_report_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace payable_receivable_report {

using namespace bx::test;
using nlohmann::ordered_json;

// Here data is written last and in every case, so null data is sent as null and a data key in
// extra would be overwritten.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object(), int status = 1)
{
    ordered_json out = {{"status", status}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// The amount grows by one per row: 90.5, 91.5, 92.5. The mobile counts from the row's place and
// not from its id, so two pages built by two calls repeat the same numbers. amountKey lets the
// same rows serve the payable report.
ordered_json parties(int count, int first, const char* amountKey = "receivable_amount")
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i}, {"name", "Party " + std::to_string(first + i)}, {"mobile", "98111" + std::to_string(10000 + i)},
                       {"group_name", "Sundry Debtors"}, {"opening_balance", 10}, {"debit_amount", 100.5}, {"credit_amount", 20},
                       {amountKey, 90.5 + i}, {"last_transaction_date", "2024-03-01"}});
    return out;
}

PayableReceivableReportData row(const ordered_json& json)
{
    // simdjson elements point into the parser's memory, so the parser has to live until fromJson
    // has returned. Text that does not parse makes value() throw.
    simdjson::dom::parser parser;
    return PayableReceivableReportData::fromJson(parser.parse(json.dump()).value());
}

// Takes over the widget a cell builder made and deletes it, so a cell can be read just once. The
// text is copied out before the delete; a cell that is not a QLabel gives an empty string.
QString cellText(QWidget* cell)
{
    auto* label = qobject_cast<QLabel*>(cell);
    const QString text = label ? label->text() : QString();
    delete cell;
    return text;
}

// Tests either drive a controller alone through make() or a whole screen through open(). Both
// return after the first load has settled, so that load is already request 0 when a test begins to
// count.
class PayableReceivableReportTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // The date presets count from this day: today is 2024-03-10 and the last seven days begin
        // on 2024-03-04.
        clock.clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(10, 0)).toMSecsSinceEpoch());
        // Gives an opened party ledger an empty answer, for the test that follows a row into it.
        server.reply("POST", "personal_ledger_report", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    void TearDown() override
    {
        // Same order as building up, reversed: the window, the registered controllers, what they
        // left for deferred deletion, and then the base fixture.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent(const std::string& endpoint = "receivable_report") const { return server.requestsTo("/api/" + endpoint); }
    ordered_json body(size_t i, const std::string& endpoint = "receivable_report") const { return sent(endpoint).at(i).json(); }
    // False when the replies or the two loading flags do not come to rest in time. Both flags are
    // needed, since page 1 and further pages are tracked apart.
    bool settled(PayableReceivableReportController* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    PayableReceivableReportController* make(ReportBalanceType type)
    {
        // The tag depends on the report type, so a payable and a receivable controller are
        // registered under different keys.
        auto* c = bx::put(new PayableReceivableReportController(type), PayableReceivableReportController::tagFor(type));
        EXPECT_TRUE(settled(c));
        return c;
    }
    PayableReceivableReportScreen* open(QSize size, ReportBalanceType type = ReportBalanceType::receivable)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        // The cast is unchecked and relies on the lambda building exactly this screen type. The
        // route is the one that later tests compare with and refresh by.
        auto* screen = static_cast<PayableReceivableReportScreen*>(
            host->push([type] { return new PayableReceivableReportScreen(type); }, PayableReceivableReportController::routeFor(type)));
        EXPECT_TRUE(settled(screen->controller()));
        QCoreApplication::processEvents();
        return screen;
    }
    ReportSummaryHeader* header(PayableReceivableReportScreen* screen) { return qobject_cast<ReportSummaryHeader*>(screen->frame()->header()); }

    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(PayableReceivableReportTest, EachReportAsksItsEndpointAndReadsItsTotalWithoutAPageCountOnePageIsAll)
{
    struct Case {
        ReportBalanceType type;
        const char* endpoint;
        ordered_json extra;
        const char* total;
    };
    // Each report reads its own total key: a payable reply that carries only total_receivable
    // gives 0.00. A total sent as text is accepted as well, and "88.125" rounds up to 88.13.
    const Case cases[] = {
        {ReportBalanceType::payable, "payable_report", {{"total_payable", 1234.5}}, "1234.50"},
        {ReportBalanceType::payable, "payable_report", {{"total_receivable", 99}}, "0.00"},
        {ReportBalanceType::receivable, "receivable_report", {{"total_receivable", "88.125"}}, "88.13"},
        {ReportBalanceType::receivable, "receivable_report", ordered_json::object(), "0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.endpoint + std::string(" ") + k.extra.dump());
        // Without the reset and the cleared requests, a controller or a request left by the case
        // before would upset the count of one below.
        bx::Registry::instance().reset();
        server.clearRequests();
        server.reply("POST", k.endpoint, FakeReply::json(reply(parties(3, 1), k.extra)));
        auto* c = make(k.type);
        ASSERT_EQ(sent(k.endpoint).size(), 1u);
        // The whole body is compared, so an empty search or date filter must be left out and not
        // sent as an empty key.
        EXPECT_EQ(body(0, k.endpoint), ordered_json({{"page", 1}}));
        EXPECT_EQ(c->totalAmount.peek(), QString::fromLatin1(k.total));
        EXPECT_FALSE(c->hasMore.peek()) << "no total_page: one page";
        // With hasMore false, loadMore returns without a request, so the count stays at one.
        run(c->loadMore());
        EXPECT_EQ(sent(k.endpoint).size(), 1u);
    }
}

TEST_F(PayableReceivableReportTest, AFailedFurtherPageKeepsTheListAndAFailedFirstPageEmptiesItAndIsLogged)
{
    // Page 1 announces three pages, which is what lets loadMore send a request for page 2.
    server.replyOnce("POST", "payable_report", FakeReply::json(reply(parties(10, 1, "payable_amount"), {{"total_page", 3}, {"total_payable", 500}})));
    auto* c = make(ReportBalanceType::payable);
    ASSERT_EQ(c->rows.peek().size(), 10);
    EXPECT_TRUE(c->hasMore.peek());

    server.replyOnce("POST", "payable_report", FakeReply::json("{}", 500));
    run(c->loadMore());
    EXPECT_EQ(c->rows.peek().size(), 10) << "a failed page 2 keeps the rows";
    EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("500.00"));
    EXPECT_FALSE(c->hasMore.peek()) << "and stops paging";
    // The failure has cleared hasMore, so this call sends nothing: the two requests are page 1 and
    // the failed page 2.
    run(c->loadMore());
    EXPECT_EQ(sent("payable_report").size(), 2u);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching ReportBalanceType.payable report data: 500")).size(), 1);

    // Three ways for page 1 to fail: an HTTP error, a status of 0 that still carries two rows, and
    // a body that is not JSON. The rows sent with status 0 must not be shown.
    for (const auto& failure : {FakeReply::json("{}", 500), FakeReply::json(reply(parties(2, 1), {}, 0)), FakeReply::json("not json")}) {
        // Ten rows and a total of 500 are loaded again before each failure; otherwise the list
        // would already be empty and the checks would prove nothing.
        server.replyOnce("POST", "payable_report", FakeReply::json(reply(parties(10, 1, "payable_amount"), {{"total_page", 3}, {"total_payable", 500}})));
        run(c->fetchReport(true));
        ASSERT_EQ(c->rows.peek().size(), 10);
        server.replyOnce("POST", "payable_report", failure);
        run(c->fetchReport(true));
        EXPECT_TRUE(c->rows.peek().isEmpty());
        EXPECT_EQ(c->totalAmount.peek(), QStringLiteral("0.00"));
        EXPECT_FALSE(c->hasMore.peek());
    }
    // Counted over the whole test: of all its failures, just one is logged with this wording.
    EXPECT_EQ(linesWith(QStringLiteral("Exception fetching ReportBalanceType.payable report data: ")).size(), 1);
}

TEST_F(PayableReceivableReportTest, TheChartsRankTheFiveLargestAbsoluteBalancesAndTheTableKeepsTheSign)
{
    // By absolute amount the order is 500, 300, 100, 50, 20, 10, so party E with 10 falls out of
    // the five. Party 3 has no name, and none of the six has a mobile or an opening balance, which
    // the cell checks below use.
    ordered_json rows = ordered_json::array({{{"id", 1}, {"name", " Ravi "}, {"receivable_amount", 100}},
                                             {{"id", 2}, {"name", "Owes us back"}, {"receivable_amount", -500}},
                                             {{"id", 3}, {"receivable_amount", 50}},
                                             {{"id", 4}, {"name", "D"}, {"receivable_amount", 300}},
                                             {{"id", 5}, {"name", "E"}, {"receivable_amount", 10}},
                                             {{"id", 6}, {"name", "F"}, {"receivable_amount", 20}}});
    // reply() takes its data by value, so rows is still whole when single parties are read from it
    // further down. The total of 0 makes the donut work out its own centre value.
    server.reply("POST", "receivable_report", FakeReply::json(reply(rows, {{"total_receivable", 0}, {"total_page", 1}})));
    auto* screen = open({1280, 800});
    const SummaryHeaderState state = PayableReceivableReportScreen::_buildPayableReceivableCharts(*screen->controller(), true);
    ASSERT_EQ(state.charts.size(), 2u);
    const QList<ChartItem>& items = state.charts[0].items;
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].label, QStringLiteral("Owes us back"));
    EXPECT_EQ(items[0].value, 500) << "-500 ranks as 500";
    EXPECT_EQ(items[0].color.rgba(), 0xFF3E3C98u);
    EXPECT_EQ(items[1].label, QStringLiteral("D"));
    EXPECT_EQ(items[2].label, QStringLiteral("Ravi")) << "the name trimmed";
    // The charts call a nameless party "Party", while the table and the card below show a dash for
    // the same row.
    EXPECT_EQ(items[3].label, QStringLiteral("Party")) << "a nameless party";
    EXPECT_EQ(items[4].label, QStringLiteral("F"));
    EXPECT_EQ(items[4].color.rgba(), 0xFF8B5CF6u);
    EXPECT_EQ(state.charts[0].title, QStringLiteral("Top 5 Parties (Total Receivable)"));
    EXPECT_EQ(state.charts[1].title, QStringLiteral("Share of Top Balances"));
    EXPECT_EQ(state.charts[1].items, items);
    // The sum covers all six rows and not just the five in the chart: 100 + 500 + 50 + 300 + 10 +
    // 20 = 980, where the five alone would give 970.
    EXPECT_EQ(state.charts[1].centerValue, QStringLiteral("₹980.0")) << "a total of 0: the sum of the absolute amounts";

    ReportSummaryHeader* h = header(screen);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->isHidden());
    ASSERT_NE(h->donut(1), nullptr);
    EXPECT_EQ(h->donut(1)->centerValueText(), QStringLiteral("₹980.0"));
    const auto stats = h->findChildren<AccountingStatCard*>();
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(stats[0]->labelText(), QStringLiteral("Total Receivable"));
    EXPECT_EQ(stats[0]->width(), 260);

    const auto columns = screen->_getWebColumns();
    QStringList titles;
    for (const auto& column : columns)
        titles << column.title;
    EXPECT_EQ(titles, (QStringList{"Name", "Mobile", "Group", "Opening Bal", "Debit", "Credit", "Receivable Amount", "Last Txn", "Action"}));
    // These rows are parsed afresh from the JSON, so the cells are checked apart from what the
    // controller holds. The sign lost in the ranking must still be there: -500 is shown as
    // ₹-500.00.
    const auto owes = row(rows[1]);
    const auto nameless = row(rows[2]);
    EXPECT_EQ(cellText(columns[6].cellBuilder(owes)), QStringLiteral("₹-500.00"));
    EXPECT_EQ(cellText(columns[0].cellBuilder(nameless)), QStringLiteral("-"));
    EXPECT_EQ(cellText(columns[1].cellBuilder(nameless)), QStringLiteral("-"));
    // A missing opening balance reads as zero, unlike a missing name or mobile, which gives a
    // dash.
    EXPECT_EQ(cellText(columns[3].cellBuilder(nameless)), QStringLiteral("0.00"));
    const auto card = screen->_buildMobileCard(nameless);
    EXPECT_EQ(card.title, QStringLiteral("-"));
    EXPECT_EQ(card.pairs[3].label, QStringLiteral("Receivable Amount"));
    EXPECT_EQ(card.pairs[3].value, QStringLiteral("₹50.00"));
    EXPECT_FALSE(card.subtitle.has_value()) << "no mobile line without a mobile";
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/receivable_report_1280")).size() > 0);
}

TEST_F(PayableReceivableReportTest, TheDonutsFallbackTotalIsRoundedAndTheTotalCardHidesOnlyWhenEmptyAndZero)
{
    server.reply("POST", "receivable_report",
                 FakeReply::json(reply(ordered_json::array({{{"id", 1}, {"name", "A"}, {"receivable_amount", 0.1}}, {{"id", 2}, {"name", "B"}, {"receivable_amount", 0.2}}}))));
    auto* screen = open({390, 800});
    auto* c = screen->controller();
    EXPECT_EQ(PayableReceivableReportScreen::_buildPayableReceivableCharts(*c, false).charts[1].centerValue, QStringLiteral("₹0.3"));
    auto* headerScroll = host->visible<QScrollArea>(QStringLiteral("bookHeaderScroll"));
    ASSERT_NE(headerScroll, nullptr);
    // The header gets its height as the layout settles, so the check waits instead of reading it
    // once.
    EXPECT_TRUE(waitUntil([&] { return headerScroll->height() >= 300; })) << "the total and the charts above the parties: " << headerScroll->height();

    struct Case {
        bool rows;
        const char* total;
        bool narrow;
        bool wide;
    };
    // With a row the header shows in both layouts, even at 0.00. Without rows the total decides,
    // and the layouts differ on a negative one: -5.00 shows on the narrow layout but not on the
    // wide one, while 12.00 shows on both.
    const Case cases[] = {{false, "0.00", false, false}, {false, "-5.00", true, false}, {false, "12.00", true, true}, {true, "0.00", true, true}};
    for (const Case& k : cases) {
        // Rows and total are set straight on the controller, so combinations such as no rows with
        // a total of 12.00 need no server reply.
        c->rows.set(k.rows ? QList<PayableReceivableReportData>{row({{"id", 1}})} : QList<PayableReceivableReportData>{});
        c->totalAmount.set(QString::fromLatin1(k.total));
        EXPECT_EQ(PayableReceivableReportScreen::_buildPayableReceivableCharts(*c, false).shown, k.narrow) << k.total;
        EXPECT_EQ(PayableReceivableReportScreen::_buildPayableReceivableCharts(*c, true).shown, k.wide) << k.total;
        EXPECT_EQ(PayableReceivableReportScreen::_buildPayableReceivableCharts(*c, true).charts.isEmpty(), !k.rows) << "charts only with rows";
    }
}

TEST_F(PayableReceivableReportTest, ThreeLettersTypedQuicklySendOneSearchHalfASecondAfterTheLast)
{
    server.reply("POST", "receivable_report", FakeReply::json(reply(parties(2, 1))));
    auto* c = make(ReportBalanceType::receivable);
    // The letters fall at 0, 200 and 400 ms and the loop ends at 600 ms. A timer left running from
    // "s" would have fired at 500 ms, so the count of one after the loop shows that later letters
    // cancel earlier ones.
    for (const char* text : {"s", "sh", "sha"}) {
        c->search(QString::fromLatin1(text));
        EXPECT_EQ(c->searchText.peek(), QString::fromLatin1(text)) << "stored at once";
        clock.clock.advance(200);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(sent().size(), 1u);
    // 200 + 299 is 499 ms after the last letter, still one short of the delay; the next single
    // millisecond completes the 500.
    clock.clock.advance(299);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent().size(), 1u);
    clock.clock.advance(1);
    // The timer fires on the test clock, but the request still has to reach the server, so its
    // arrival is awaited.
    ASSERT_TRUE(waitUntil([this] { return sent().size() == 2; }));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(body(1), ordered_json({{"page", 1}, {"search", "sha"}}));
}

TEST_F(PayableReceivableReportTest, ARowOpensItsPartysLedgerAndARowWithoutAnIdOpensNothing)
{
    // The row without an id comes first and the other second; the test picks them by these places.
    server.reply("POST", "receivable_report", FakeReply::json(reply(ordered_json::array({{{"name", "No id"}, {"receivable_amount", 5}}, {{"id", 9101}, {"name", "Anil Sharma"}, {"receivable_amount", 5}}}))));
    auto* screen = open({1280, 800});
    screen->_viewLedger(screen->controller()->rows.peek()[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/receivableReport")) << "no ledger of account 0";

    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() == 2; }));
    screen->_viewLedger(screen->controller()->rows.peek()[1]);
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentRoute() == QStringLiteral("/personalLedger"); }));
    auto* ledger = qobject_cast<PersonalLedgerScreen*>(host->navigator->currentPage());
    ASSERT_NE(ledger, nullptr);
    ASSERT_TRUE(waitUntil([this] { return !server.requestsTo("/api/personal_ledger_report").empty(); }));
    // The id must travel as text: with a string default, value() throws if account_id is a number.
    EXPECT_EQ(server.requestsTo("/api/personal_ledger_report").front().json().value("account_id", ""), "9101");
}

TEST_F(PayableReceivableReportTest, TheReportLoadsOnceWhenOpenedAndAResizeAcross760AsksNothing)
{
    // A second page is on offer, so a rebuild that asked for more rows would show up as an extra
    // request.
    server.reply("POST", "receivable_report", FakeReply::json(reply(parties(10, 1), {{"total_page", 2}})));
    auto* screen = open({1280, 800});
    ASSERT_EQ(sent().size(), 1u);
    // 759 and 760 sit on either side of the switch: the first must give the narrow layout and the
    // second the wide one.
    for (const QSize size : {QSize(390, 800), QSize(1280, 800), QSize(759, 800), QSize(760, 800)}) {
        host->resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitUntil([&] { return screen->frame()->isDesktop() == (size.width() >= 760); }));
    }
    // A request that a resize had started would get its reply here, before the count is taken.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent().size(), 1u) << "a rebuild of the layout loads nothing";
    EXPECT_EQ(screen->controller()->rows.peek().size(), 10);
    // The refresh finds the report by its route alone, with no pointer to the screen or its
    // controller.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/receivableReport")));
    EXPECT_EQ(sent().size(), 2u) << "the shell's refresh reloads page 1";
    EXPECT_EQ(body(1), ordered_json({{"page", 1}}));
}

TEST_F(PayableReceivableReportTest, APresetChosenWhilePageOneLoadsEndsWithItsRowsAndALateFurtherPageIsDropped)
{
    auto gate = std::make_shared<ReplyGate>();
    // The order of the tests matters: today's preset is matched first and held, then any page 2 is
    // held, then any other start date answers two rows from id 700. What is left is the unfiltered
    // page 1 with ten rows.
    server.handle("POST", "receivable_report", [gate](const ReceivedRequest& r) {
        const ordered_json b = r.json();
        if (b.value("start_date", "") == "2024-03-10")
            return FakeReply::json(reply(parties(1, 1))).heldBy(gate);
        if (b.value("page", 1) == 2)
            return FakeReply::json(reply(parties(10, 300), {{"total_page", 3}})).heldBy(gate);
        if (b.contains("start_date"))
            return FakeReply::json(reply(parties(2, 700)));
        return FakeReply::json(reply(parties(10, 1), {{"total_page", 3}}));
    });
    auto* c = make(ReportBalanceType::receivable);
    // Started detached, because waiting for it here would block on a reply that the gate holds
    // back.
    bx::startDetached(c->setPresetToday(), QStringLiteral("today"));
    // Today's request must already be at the server before the second preset is chosen, or the two
    // loads would not overlap.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("last 7 days"));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 3; }));
    ASSERT_TRUE(settled(c));
    // Seven days with today counted in: 10 March less six days is 4 March. Request 0 is the first
    // load and request 1 is today's preset.
    EXPECT_EQ(body(2).value("start_date", ""), "2024-03-04");
    ASSERT_EQ(c->rows.peek().size(), 2);
    // Today's reply carries a single party with id 1, so two rows starting at 700 show that the
    // later preset won.
    EXPECT_EQ(c->rows.peek()[0].id, 700);

    // A further page still on its way when page 1 is asked again is dropped.
    run(c->clearDateFilter());
    ASSERT_EQ(c->rows.peek().size(), 10);
    // The first gate is already open and would hold nothing, so the second half needs a new one.
    auto late = std::make_shared<ReplyGate>();
    server.handle("POST", "receivable_report", [late](const ReceivedRequest& r) {
        if (r.json().value("page", 1) == 2)
            return FakeReply::json(reply(parties(10, 300), {{"total_page", 3}})).heldBy(late);
        return FakeReply::json(reply(parties(4, 900), {{"total_page", 1}}));
    });
    bx::startDetached(c->loadMore(), QStringLiteral("page 2"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Page 1 is not held, so this load can be awaited while page 2 still waits at the gate.
    run(c->fetchReport(true));
    ASSERT_EQ(c->rows.peek().size(), 4);
    late->open();
    ASSERT_TRUE(settled(c));
    // Had the late page been appended, there would be 14 rows.
    EXPECT_EQ(c->rows.peek().size(), 4) << "the late page 2 is dropped";
    EXPECT_EQ(c->rows.peek()[0].id, 900);
}

TEST_F(PayableReceivableReportTest, TenThousandPartiesScrollInTheTableAndTheListAndAPageInsertsOnlyItsRows)
{
    // The two replies are used up in order, page 1 and then page 2. Ids from 20001 keep the second
    // page clear of the first page's 1 to 10000.
    server.replyOnce("POST", "receivable_report", FakeReply::json(reply(parties(10000, 1), {{"total_page", 2}})));
    server.replyOnce("POST", "receivable_report", FakeReply::json(reply(parties(10, 20001), {{"total_page", 2}})));
    auto* screen = open({1280, 800});
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->rows.peek().size() == 10000; }, 20000));
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() > 0; }));
    // The table builds widgets for only a small part of the rows; the same limit is checked again
    // after a jump to the middle.
    EXPECT_LT(table->builtRowCount(), 80);
    QScrollBar* page = screen->frame()->wideScroll()->verticalScrollBar();
    // A scroll range above 100000 pixels shows that the rows not built still count towards the
    // height.
    ASSERT_TRUE(waitUntil([page] { return page->maximum() > 100000; }));
    page->setValue(page->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_LT(table->builtRowCount(), 80);

    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->model()->rowCount(), 10000);
    // The spies are attached after the narrow list has been filled, so they record only what
    // loading page 2 does.
    QSignalSpy inserted(cards->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(cards->model(), &QAbstractItemModel::modelReset);
    run(screen->controller()->loadMore());
    ASSERT_EQ(screen->controller()->rows.peek().size(), 10010);
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries the parent, the first row and the last row, both ends included: ten new
    // rows after 10000 old ones are 10000 to 10009.
    EXPECT_EQ(inserted[0][1].toInt(), 10000);
    EXPECT_EQ(inserted[0][2].toInt(), 10009);
    // A model reset would make the view drop its state and lay out every card again, which the
    // single insert avoids.
    EXPECT_EQ(reset.size(), 0);
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    // Fewer paints than there are rows, even after the jump to the middle, shows that the list
    // does not paint every card.
    EXPECT_LT(cards->cardDelegate()->paintCount(), 10000);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/receivable_report_390")).size() > 0);
}

} // namespace payable_receivable_report
