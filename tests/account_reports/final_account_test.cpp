// The final accounts against the fake server: what a load sends and keeps, the summary cards
// with the balance sheet's warning, the two charts and their layouts; and the accounting stat
// card with the strip that lays the cards out.

#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/navigation/navigation.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace final_accounts {

using namespace bx::test;
using nlohmann::ordered_json;

// Builds the expected amount text from whichever currency symbol is active, so the checks hold for
// any currency. A one-character symbol stands directly before the amount, "₹1250", and a longer
// one gets a space, "Rs 1250". The amount is appended as given, so the caller decides its
// decimals.
QString money(const QString& amount)
{
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    return symbol + (symbol.size() > 1 ? QStringLiteral(" ") : QString()) + amount;
}

// Goes through JSON text because the entity is read from a simdjson element while the tests write
// nlohmann values. The element belongs to the parser, which dies when this function returns, so
// fromJson has to take out what it needs before then.
FinalAccountReportEntity record(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return FinalAccountReportEntity::fromJson(parser.parse(json.dump()).value());
}

// The amount is a JSON value rather than a double so that a test can pass 700, -5 or the text
// "1,500.25". The single account inside has the amount 1 whatever the group's amount is, so a
// result taken from the accounts instead of the group would stand out.
ordered_json group(const char* name, ordered_json amount)
{
    return {{"group_name", name}, {"amount", std::move(amount)}, {"accounts", ordered_json::array({{{"account_name", std::string(name) + " A/c"}, {"amount", 1}}})}};
}

ordered_json balanceSheet(bool differenceFound = true)
{
    return {{"status", 1},
            {"message", "ok"},
            {"total_liabilities", 180000},
            {"total_assets", "1,75,400.50"},
            {"difference", 4599.5},
            {"difference_found", differenceFound},
            {"liabilities", ordered_json::array({group("Capital Account", 150000), group("Sundry Creditors", 30000)})},
            {"assets", ordered_json::array({group("Fixed Assets", 135000), group("Sundry Debtors", "40,400.50")})}};
}

// Fixture for the tests that load through the fake server. Controllers live in the process-wide
// registry, so it is emptied before and after a test; otherwise a controller left by one test
// could be found by the next. Tests of the static functions use plain TEST and do without it.
class FinalAccountTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Pins today to 15 January 2025, local time, so the date presets give known ranges. The
        // last seven days become 2025-01-09 to 2025-01-15.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The order matters: the widgets go first because they use the controllers, then the registry
    // drops the controllers, then pending deletes are flushed while the base fixture still stands.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // The endpoint is given without its "/api/" prefix. The requests come in the order they
    // arrived, so the tests read the newest one with back().
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Waits in two steps, since an answered request does not yet mean that the controller has
    // taken the reply in. It is false when either wait times out, and callers assert on it before
    // they read any state.
    bool settled(FinalAccountReportController* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek(); });
    }
    // Registers the controller under its endpoint as tag, so a balance sheet and a trading
    // controller can exist side by side. Registering also starts the first load: the tests wait
    // for a request without calling fetchReport, so the server's reply has to be set up before
    // this call.
    FinalAccountReportController* controller(FinalAccountReportType type)
    {
        return bx::put(new FinalAccountReportController(type), finalAccountReportEndpoint(type));
    }
    // Stays null in tests that work on a controller alone. Being a unique_ptr, it lets a test
    // close its window early and open another one.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// ---- loading ----

TEST_F(FinalAccountTest, TheBodyCarriesNoPageAndTheGroupOnlyWithAText)
{
    server.reply("POST", "balance_sheet_report", FakeReply::json(balanceSheet().dump()));
    auto* c = controller(FinalAccountReportType::balanceSheet);
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("balance_sheet_report").size(), 1u);
    EXPECT_EQ(sent("balance_sheet_report")[0].json(), ordered_json::object()) << "no page, no empty filter";

    // One group choice and the value expected in the body. The expected value is JSON too, so its
    // type is compared along with its content.
    struct Case {
        ordered_json groupId;
        ordered_json sent; // null: not sent
    };
    // The number 7 goes out as a number and the text "12" as a text, without conversion. An empty
    // text and null both count as no group, and the key is then missing rather than sent empty.
    const Case cases[] = {{"", nullptr}, {7, 7}, {"12", "12"}, {nullptr, nullptr}};
    for (const Case& k : cases) {
        run(c->setGroupId(bx::json::AnyValue(k.groupId)));
        const ordered_json body = sent("balance_sheet_report").back().json();
        // In the other branch value() falls back to JSON null when the key is missing, so a lost
        // group fails the comparison with a readable message instead of throwing.
        if (k.sent.is_null())
            EXPECT_FALSE(body.contains("group_id")) << k.groupId.dump();
        else
            EXPECT_EQ(body.value("group_id", ordered_json()), k.sent) << k.groupId.dump();
    }
    // Chosen again because the last case above cleared the group with null. The body checked below
    // needs group, dates and search together.
    run(c->setGroupId(bx::json::AnyValue(ordered_json(3))));
    // The preset runs detached, so settled() on the next line is what waits for its load. The
    // range counts today as one of the seven days: 15 - 6 = 9.
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("preset"));
    ASSERT_TRUE(settled(c));
    c->onSearchChanged(QStringLiteral(" cash "));
    // The search is held back until typing has paused for the debounce time. That time passes on
    // the fake clock, so without this step the search request would not be sent.
    clock.clock.advance(ReportQuery<FinalAccountGroup>::kSearchDebounceMs);
    // Waits for a body with "search" first, because settled() alone could return before the
    // debounced load has started and the check would then read the preset's request.
    ASSERT_TRUE(waitUntil([&] { return sent("balance_sheet_report").back().json().contains("search"); }));
    ASSERT_TRUE(settled(c));
    // ordered_json keeps its keys in sequence and compares them that way, so this checks the order
    // of the fields as well as their values. The blanks around "cash" have to survive.
    EXPECT_EQ(sent("balance_sheet_report").back().json(),
              ordered_json({{"start_date", "2025-01-09"}, {"end_date", "2025-01-15"}, {"group_id", 3}, {"search", " cash "}}))
        << "in this order, the search as typed";
    // One call drops the dates, the group and the search. The empty body shows that nothing of
    // them is left, and the preset's label goes as well.
    run(c->clearFilters());
    EXPECT_EQ(sent("balance_sheet_report").back().json(), ordered_json::object());
    EXPECT_TRUE(c->selectedPresetLabel.peek().isEmpty());
}

TEST_F(FinalAccountTest, EachReportRegistersUnderItsEndpointAndItsRouteReloadsIt)
{
    server.reply("POST", "balance_sheet_report", FakeReply::json(balanceSheet().dump()));
    server.reply("POST", "trading_report", FakeReply::json(R"({"status":1,"debit":[],"credit":[]})"));
    // The token and the stored login flag are set before the route is opened, so the page is
    // reached as a signed-in user.
    signIn(QStringLiteral("token"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    // A failed ASSERT returns from the test at once. The guard clears the global routes on that
    // path too, so they do not reach the next test.
    const auto routes = qScopeGuard([] { bx::Navigation::clearRoutes(); });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    QWidget* page = host->open(QStringLiteral("/balanceSheetReport"));
    ASSERT_NE(page, nullptr);
    FinalAccountReportScreen* screen = nullptr;
    // The lambda stores what it finds in screen, so the pointer is set as soon as the wait
    // succeeds. The page returned by open() is not used as the screen; the real type is looked for
    // among the host's children.
    ASSERT_TRUE(waitUntil([&] { return (screen = host->findChild<FinalAccountReportScreen*>()) != nullptr; })) << "the route builds the final account, not a placeholder";
    ASSERT_TRUE(settled(screen->controller()));
    // Compares the pointers: the registry has to hold the same controller that the screen shows. A
    // reload by route is then a reload of the visible report.
    EXPECT_EQ(bx::findOrNull<FinalAccountReportController>(QStringLiteral("balance_sheet_report")), screen->controller());
    EXPECT_EQ(screen->controller()->title(), QStringLiteral("Balance Sheet"));
    ASSERT_EQ(sent("balance_sheet_report").size(), 1u);
    // A load was sent when the page opened, so the forced reload brings the count from 1 to 2.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/balanceSheetReport")));
    EXPECT_EQ(sent("balance_sheet_report").size(), 2u);
    // The endpoint has a reply ready, so a request would be answered and counted. Zero requests
    // means that the refresh did not create a controller just to reload it.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/tradingReport")));
    EXPECT_EQ(sent("trading_report").size(), 0u) << "no trading controller was made";
}

TEST_F(FinalAccountTest, AStatusZeroReplyAndAnHttpFailureBothKeepTheReport)
{
    // The reply carries liabilities, assets and a debit side at once. The sides differ in size and
    // names, two groups against one, so a report that reads the wrong side is caught by the count
    // alone.
    ordered_json both = balanceSheet();
    both["debit"] = ordered_json::array({group("Purchase Accounts", 99)});
    server.replyOnce("POST", "balance_sheet_report", FakeReply::json(both.dump()));
    auto* c = controller(FinalAccountReportType::balanceSheet);
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(c->leftGroups.peek().size(), 2);
    EXPECT_EQ(c->leftGroups.peek()[0].name, QStringLiteral("Capital Account")) << "the balance sheet's left side is its liabilities";
    EXPECT_EQ(c->rightGroups.peek()[1].name, QStringLiteral("Sundry Debtors"));

    // The failure reply serves one request, as does the first good one. The checks after it can
    // therefore only pass on data kept from the first load.
    server.replyOnce("POST", "balance_sheet_report", FakeReply::json(R"({"status":0,"message":"down"})", 500));
    run(c->fetchReport());
    EXPECT_EQ(c->leftGroups.peek().size(), 2) << "HTTP 500 keeps what is shown";
    ASSERT_TRUE(c->reportData.peek().has_value());
    EXPECT_EQ(c->reportData.peek()->totalLiabilities.number(), 180000);

    // The same refusal, now with HTTP success. The status inside the body has to be looked at too,
    // since the transport reports nothing wrong here.
    server.replyOnce("POST", "balance_sheet_report", FakeReply::json(R"({"status":0,"message":"No data"})"));
    run(c->fetchReport());
    ASSERT_TRUE(c->reportData.peek().has_value());
    // The 1 comes from the first reply. Had the refused reply replaced the report, the status
    // would read 0.
    EXPECT_EQ(c->reportData.peek()->status, 1) << "a refused reply is a failed load, not an empty report";
    EXPECT_EQ(c->leftGroups.peek().size(), 2);
    EXPECT_EQ(c->rightGroups.peek().size(), 2);

    // The trading account reads its debit side, not the liabilities.
    server.reply("POST", "trading_report", FakeReply::json(both.dump()));
    // Uses the same body as the balance sheet above. It has a debit side but no credit, so the
    // right side must be empty although assets are present.
    auto* trading = controller(FinalAccountReportType::trading);
    ASSERT_TRUE(settled(trading));
    ASSERT_EQ(trading->leftGroups.peek().size(), 1);
    EXPECT_EQ(trading->leftGroups.peek()[0].name, QStringLiteral("Purchase Accounts"));
    EXPECT_TRUE(trading->rightGroups.peek().isEmpty());
}

TEST_F(FinalAccountTest, ASearchTypedDuringALoadIsSentOnceThatLoadEnds)
{
    // The gate is shared because the server's handler keeps a copy of the pointer while the test
    // opens it.
    auto gate = std::make_shared<ReplyGate>();
    // The first load, which has no search, is held at the gate and would show "All". The load with
    // a search is answered at once and shows "Rent", so the group's name tells which reply is on
    // screen.
    server.handle("POST", "profit_loss_report", [gate](const ReceivedRequest& r) {
        ordered_json out = {{"status", 1}, {"debit", ordered_json::array({group(r.json().contains("search") ? "Rent" : "All", 10)})}};
        return r.json().contains("search") ? FakeReply::json(out.dump()) : FakeReply::json(out.dump()).heldBy(gate);
    });
    auto* c = controller(FinalAccountReportType::profitLoss);
    // Makes sure that the first load is really under way before the search is typed; otherwise the
    // search could simply become part of it.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    c->onSearchChanged(QStringLiteral("rent"));
    clock.clock.advance(ReportQuery<FinalAccountGroup>::kSearchDebounceMs);
    // Gives a second request the chance to leave, so that the count of 1 below means it was held
    // back and not merely still queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("profit_loss_report").size(), 1u) << "one load at a time";
    gate->open();
    // Waits for the name rather than for the loading flag, because the flag may drop between the
    // end of the first load and the start of the one that follows.
    ASSERT_TRUE(waitUntil([&] { return !c->leftGroups.peek().isEmpty() && c->leftGroups.peek()[0].name == QStringLiteral("Rent"); }));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("profit_loss_report").size(), 2u);
    EXPECT_EQ(sent("profit_loss_report")[1].json(), ordered_json({{"search", "rent"}}));
}

// ---- summary ----

TEST(FinalAccountSummary, CardsShowOnlyPresentValuesAndTheResultByTheProfit)
{
    // The labels are compared in full and in order, while value and colour are checked on the last
    // card, which is where the profit, loss or difference stands.
    struct Case {
        FinalAccountReportType type;
        ordered_json reply;
        QStringList labels;
        QString resultValue; // the last card's
        QRgb resultColor;
    };
    using T = FinalAccountReportType;
    // The number 0 as profit turns the result into a loss card: the loss is 1500 if sent, "0" if
    // not. The text "0" and a negative number stay profit cards, so -250 shows as "Net Profit".
    // With no profit in the reply there is no result card and a total comes last. The difference
    // is grey or red by its flag, not by its amount. A null total gets no card, nor does a total
    // that belongs to another report.
    const Case cases[] = {
        {T::trading, {{"total_debit", 100}, {"total_credit", 200}, {"gross_profit", 0}, {"gross_loss", 1500}},
         {"Total Debit", "Total Credit", "Gross Loss"}, "1500", 0xFFF44336},
        {T::trading, {{"gross_profit", 0}}, {"Gross Loss"}, "0", 0xFFF44336},
        {T::trading, {{"gross_profit", "0"}, {"gross_loss", 10}}, {"Gross Profit"}, "0", 0xFF4CAF50},
        {T::trading, {{"gross_profit", 250.5}}, {"Gross Profit"}, "250.5", 0xFF4CAF50},
        {T::trading, {{"total_debit", 1}}, {"Total Debit"}, "1", 0xFFFF9800},
        {T::profitLoss, {{"net_profit", -250}, {"net_loss", 250}}, {"Net Profit"}, "-250", 0xFF4CAF50},
        {T::profitLoss, {{"net_profit", 0}, {"net_loss", "75"}}, {"Net Loss"}, "75", 0xFFF44336},
        {T::balanceSheet, {{"total_liabilities", 10}, {"difference", 0}, {"difference_found", false}},
         {"Total Liabilities", "Difference"}, "0", 0xFF9E9E9E},
        {T::balanceSheet, {{"total_assets", "1,200"}, {"difference", 5}, {"difference_found", true}}, {"Total Assets", "Difference"}, "5", 0xFFF44336},
        {T::balanceSheet, {{"total_liabilities", nullptr}, {"total_debit", 5}}, {}, {}, 0},
    };
    for (const Case& k : cases) {
        const auto cards = FinalAccountReportScreen::summaryCards(k.type, record(k.reply));
        QStringList labels;
        for (const auto& card : cards)
            labels << card.label;
        EXPECT_EQ(labels, k.labels) << k.reply.dump();
        // The last case yields no cards, and last() must not be called on an empty list.
        if (cards.isEmpty())
            continue;
        EXPECT_EQ(cards.last().value, k.resultValue) << k.reply.dump();
        // rgba() includes the alpha byte, so the expected colours are written with a leading FF
        // for opaque.
        EXPECT_EQ(cards.last().color.rgba(), k.resultColor) << k.reply.dump();
    }
}

TEST_F(FinalAccountTest, TheBalanceSheetWarnsOnlyWhenADifferenceWasFound)
{
    // Both values of the flag go through the same window, cards and banner lookup. The difference
    // itself stays 4599.5 in both passes, so the flag alone decides.
    for (bool found : {true, false}) {
        // Set before the screen is pushed, since making the screen starts its load.
        server.reply("POST", "balance_sheet_report", FakeReply::json(balanceSheet(found).dump()));
        host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
        auto* screen = static_cast<FinalAccountReportScreen*>(host->push([] { return new FinalAccountReportScreen(FinalAccountReportType::balanceSheet); }));
        ASSERT_TRUE(settled(screen->controller()));
        // The cards are built from the loaded report, so they may appear a little after the
        // loading flag drops. Reading the labels before three are visible could give a partial
        // list.
        ASSERT_TRUE(waitUntil([&] { return host->allVisible<AccountingStatCard>(QStringLiteral("accountingStatCard")).size() == 3; }));
        QStringList labels;
        AccountingStatCard* difference = nullptr;
        for (auto* card : host->allVisible<AccountingStatCard>(QStringLiteral("accountingStatCard"))) {
            labels << card->labelText();
            if (card->labelText() == QStringLiteral("Difference"))
                difference = card;
        }
        EXPECT_EQ(labels, (QStringList{"Total Liabilities", "Total Assets", "Difference"}));
        ASSERT_NE(difference, nullptr);
        EXPECT_EQ(difference->props().color.rgba(), found ? 0xFFF44336u : 0xFF9E9E9Eu);
        // In the pass without a difference this first lookup is the one that counts, and it
        // happens after the cards are shown. In the other pass the lookup is repeated below until
        // the banner appears.
        auto* banner = host->visible<QWidget>(QStringLiteral("differenceBanner"));
        if (found) {
            ASSERT_TRUE(waitUntil([&] { return (banner = host->visible<QWidget>(QStringLiteral("differenceBanner"))) != nullptr; }));
            EXPECT_EQ(host->visible<QLabel>(QStringLiteral("differenceBannerText"))->text(), QStringLiteral("Balance Sheet difference found!"));
            // The banner writes the amount as it was sent, "4599.5", without filling it up to two
            // decimals.
            EXPECT_EQ(host->visible<QLabel>(QStringLiteral("differenceBannerAmount"))->text(), money("4599.5"));
        } else {
            EXPECT_EQ(banner, nullptr);
        }
        // Ends the pass in the same order as TearDown. Without the registry reset the second
        // screen could meet the first one's controller and its report.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
    }
}

// ---- charts ----

TEST(FinalAccountCharts, NoChartWithoutTotalsAndNoBarsWithoutAPositiveGroup)
{
    using T = FinalAccountReportType;
    // A total counts as nothing when it is 0, the text "0.00" or unreadable as a number like
    // "abc". The result converts to false then, and no widgets are made.
    EXPECT_FALSE(FinalAccountReportScreen::_buildFinalAccountCharts(T::balanceSheet, record({{"total_liabilities", 0}, {"total_assets", "0.00"}})));
    EXPECT_FALSE(FinalAccountReportScreen::_buildFinalAccountCharts(T::trading, record({{"total_debit", "abc"}})));
    EXPECT_FALSE(FinalAccountReportScreen::_buildFinalAccountCharts(T::trading, record({{"total_liabilities", 500}})))
        << "the trading account reads its debit and credit totals";

    // The total of 100 is enough for the pair of charts, but the groups of -5 and 0 give no bar.
    auto charts = FinalAccountReportScreen::_buildFinalAccountCharts(
        T::trading, record({{"total_debit", 100}, {"debit", ordered_json::array({group("Loss", -5), group("Nil", 0)})}}));
    ASSERT_TRUE(charts);
    // The cards come back without an owner, so the test takes them. Doing it right after the
    // assert also frees them if a later check ends the test.
    std::unique_ptr<QWidget> donut(charts->first), bars(charts->second);
    EXPECT_EQ(charts->first->props().title, QStringLiteral("Trading Report Performance"));
    EXPECT_EQ(charts->first->props().height, 250);
    EXPECT_EQ(charts->second->props().title, QStringLiteral("Major Group Allocations"));
    EXPECT_EQ(charts->second->props().subtitle, QStringLiteral("Largest debit/credit groups"));
    // The card's child is a label here instead of a bar chart. The cast gives null for any other
    // widget, which the next line catches.
    auto* none = qobject_cast<QLabel*>(charts->second->props().child);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No group details"));
}

TEST(FinalAccountCharts, TheFiveLargestGroupsOfBothSidesInThePalettesOrder)
{
    // The groups of both sides go into one ranking: 2000, 1500.25, 1200, 700, 300. The rest, 90
    // and 50, fall outside the five. The -9000 would lead a ranking by magnitude, so its absence
    // shows that negative amounts are left out.
    ordered_json liabilities = ordered_json::array({group("L1", 700), group("L2", "1,500.25"), group("L3", 50), group("Neg", -9000)});
    ordered_json assets = ordered_json::array({group("A1", 300), group("A2", 1200), group("A3", 90), group("A4", 2000)});
    auto charts = FinalAccountReportScreen::_buildFinalAccountCharts(
        FinalAccountReportType::balanceSheet,
        record({{"total_liabilities", "1,200.50"}, {"total_assets", 2500.5}, {"liabilities", liabilities}, {"assets", assets}}));
    ASSERT_TRUE(charts);
    std::unique_ptr<QWidget> donutCard(charts->first), barCard(charts->second);
    EXPECT_EQ(charts->second->props().title, QStringLiteral("Top Capital & Asset Groups"));
    EXPECT_EQ(charts->second->props().subtitle, QStringLiteral("Distribution across major ledger groups"));
    auto* bars = qobject_cast<ReportBarChart*>(charts->second->props().child);
    ASSERT_NE(bars, nullptr);
    QStringList names;
    QList<QRgb> colours;
    // The colours go by rank and not by side: the largest bar takes the first colour of the
    // palette whether it is an asset or a liability.
    for (const ChartItem& item : bars->props().items) {
        names << item.label;
        colours << item.color.rgba();
    }
    EXPECT_EQ(names, (QStringList{"A4", "L2", "A2", "L1", "A1"}));
    EXPECT_EQ(colours, (QList<QRgb>{0xFF3B82F6, 0xFF10B981, 0xFF8B5CF6, 0xFFF59E0B, 0xFFEC4899}));
    // The second bar is L2, whose amount was sent as the text "1,500.25". Its value has to be a
    // number by now.
    EXPECT_DOUBLE_EQ(bars->props().items[1].value, 1500.25);
    EXPECT_EQ(bars->props().maxBarWidth, 28);
    // The charts are expected to carry a literal "₹", unlike money(), which asks for the active
    // symbol.
    EXPECT_EQ(bars->props().valuePrefix, QStringLiteral("₹"));

    auto* donut = qobject_cast<ReportDonutChart*>(charts->first->props().child);
    ASSERT_NE(donut, nullptr);
    EXPECT_EQ(charts->first->props().title, QStringLiteral("Liabilities vs Assets"));
    EXPECT_EQ(charts->first->props().subtitle, QStringLiteral("Capital structure comparison"));
    // Reads the donut's data instead of its pixels. Liabilities come first, then assets, each with
    // a fixed colour.
    const QList<ChartItem> shares = donut->segments();
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares[0].label, QStringLiteral("Total Liabilities"));
    EXPECT_DOUBLE_EQ(shares[0].value, 1200.5) << "commas removed";
    EXPECT_EQ(shares[0].color.rgba(), 0xFF3E3C98u);
    EXPECT_EQ(shares[1].color.rgba(), 0xFF009688u);
}

TEST(FinalAccountCharts, TheDonutsCentreShowsTheResultRoundedHalfAwayFromZero)
{
    struct Case {
        FinalAccountReportType type;
        ordered_json result;
        const char* label;
        const char* value;
    };
    using T = FinalAccountReportType;
    // The sign picks the word and the amount is shown without it: -250 reads "Loss" and "₹250".
    // Halves go away from zero, so -250.5 becomes 251 and 1,999.5 becomes 2000. Zero and a missing
    // result both read "Profit" and "₹0".
    const Case cases[] = {{T::profitLoss, -250, "Loss", "₹250"},  {T::profitLoss, -250.5, "Loss", "₹251"}, {T::profitLoss, 0, "Profit", "₹0"},
                          {T::trading, "1,999.5", "Profit", "₹2000"}, {T::trading, nullptr, "Profit", "₹0"}};
    for (const Case& k : cases) {
        // The two totals are positive so that charts are built at all; the result alone is what
        // the cases vary.
        ordered_json reply = {{"total_debit", 10}, {"total_credit", 20}};
        // A null case leaves the key out of the reply altogether. The other cases fill the key
        // that belongs to the report's type.
        if (!k.result.is_null())
            reply[k.type == T::trading ? "gross_profit" : "net_profit"] = k.result;
        auto charts = FinalAccountReportScreen::_buildFinalAccountCharts(k.type, record(reply));
        ASSERT_TRUE(charts);
        std::unique_ptr<QWidget> first(charts->first), second(charts->second);
        auto* donut = qobject_cast<ReportDonutChart*>(charts->first->props().child);
        ASSERT_NE(donut, nullptr);
        const QList<ChartItem> items = donut->segments();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].label, k.type == T::trading ? QStringLiteral("Direct Cost (Debit)") : QStringLiteral("Expenses (Debit)"));
        EXPECT_EQ(items[1].label, k.type == T::trading ? QStringLiteral("Revenue (Credit)") : QStringLiteral("Income (Credit)"));
        EXPECT_EQ(charts->first->props().title, k.type == T::trading ? QStringLiteral("Trading Report Performance") : QStringLiteral("Profit & Loss Report Performance"));
        // The centre's texts come from a static function, so they can be checked on the same reply
        // without painting the donut.
        const auto centre = FinalAccountReportScreen::donutCentre(k.type, record(reply));
        EXPECT_EQ(centre.first, QString::fromUtf8(k.label)) << k.result.dump();
        EXPECT_EQ(centre.second, QString::fromUtf8(k.value)) << k.result.dump();
    }
}

TEST_F(FinalAccountTest, ChartsStandSideBySideWhenWideAndStackedWhenNarrow)
{
    server.reply("POST", "balance_sheet_report", FakeReply::json(balanceSheet().dump()));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* screen = static_cast<FinalAccountReportScreen*>(host->push([] { return new FinalAccountReportScreen(FinalAccountReportType::balanceSheet); }));
    ASSERT_TRUE(settled(screen->controller()));
    // Looks the two cards up anew on each call, because a change of layout may replace them and
    // leave earlier pointers dangling.
    const auto cardsOf = [&] {
        auto* donut = host->visible<ReportChartCard>(QStringLiteral("finalAccountDonutCard"));
        auto* bars = host->visible<ReportChartCard>(QStringLiteral("finalAccountBarCard"));
        return std::pair{donut, bars};
    };
    ASSERT_TRUE(waitUntil([&] { return cardsOf().first && cardsOf().second; }));
    auto [donut, bars] = cardsOf();
    // The positions are compared in global coordinates, since x() and y() are relative to the
    // parent and the two cards need not share one.
    EXPECT_EQ(donut->mapToGlobal(QPoint()).y(), bars->mapToGlobal(QPoint()).y()) << "side by side, aligned at the top";
    EXPECT_LT(donut->mapToGlobal(QPoint()).x(), bars->mapToGlobal(QPoint()).x());
    EXPECT_NE(host->visible<QWidget>(QStringLiteral("finalAccountLeft")), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/balance_sheet_1280")).size() > 0);

    host->resize(390, 800);
    // Pending deletes are flushed on each try so that a card waiting to be deleted is not taken
    // for a current one. Stacked means that the donut's top plus its height does not reach past
    // the top of the bars.
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        const auto [d, b] = cardsOf();
        return d && b && d->mapToGlobal(QPoint()).y() + d->height() <= b->mapToGlobal(QPoint()).y();
    })) << "the donut above the bars";
    // Fetches the cards once more after the resize; the pointers taken in the wide layout are not
    // used again.
    std::tie(donut, bars) = cardsOf();
    EXPECT_EQ(donut->mapToGlobal(QPoint()).x(), bars->mapToGlobal(QPoint()).x());
    auto* strip = host->visible<QScrollArea>(QStringLiteral("finalAccountCardsScroll"));
    ASSERT_NE(strip, nullptr) << "the cards scroll sideways on a narrow window";
    // In this strip a card is 160 wide, not the 155 that the strip tests below expect by default.
    for (auto* card : strip->findChildren<AccountingStatCard*>())
        EXPECT_EQ(card->width(), 160);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/balance_sheet_390")).size() > 0);
}

// ---- the stat card and the strip ----

TEST(AccountingStatCard, TheValueIsReadAsANumberAndWrittenAsMoneyWhenTheLabelNamesMoney)
{
    struct Case {
        const char* label;
        const char* value;
        QString shown;
    };
    // Symbols and commas are removed before the number is read. A whole amount loses its decimals
    // and any other gets two: 1250.00 gives 1250 and 12.5 gives 12.50. The symbol is added when
    // the label names money or when the value brought a currency mark itself, as "Rs 30" does
    // under "Count". A lone "-" stays, and "abc" gives an empty text.
    const Case cases[] = {
        {"Vouchers", "₹ 1,250.00", money("1250")},      {"Total Amount", "12.5", money("12.50")}, {"Vouchers", "12.5", "12.50"},
        {"Vouchers", "-", "-"},                         {"Total Debit", "1500.0", money("1500")}, {"Total Credit", "-250.5", money("-250.50")},
        {"Count", "Rs 30", money("30")},                {"Invoice No", "abc", ""},             {"Difference", "4,599.5", "4599.50"},
        {"Total Qty", "3", money("3")},
    };
    for (const Case& k : cases)
        EXPECT_EQ(AccountingStatCards::statCardValueText(QString::fromUtf8(k.label), QString::fromUtf8(k.value)), k.shown) << k.label << " " << k.value;

    // This array hides the function money() from here on, so the cases above, which call it, have
    // to come first. The words in a label decide: "Qty" is no money but "Total Qty" is, and
    // "Discount %" differs from "Discount Amount". "Gross Profit" is not counted as money.
    const std::pair<const char*, bool> money[] = {{"Total Amount", true},   {"Closing Balance", true}, {"Qty", false},         {"Total Qty", true},
                                                  {"Mobile", false},        {"Discount %", false},     {"Discount Amount", true},      {"", false},
                                                  {"  ", false},            {"Invoice No", false},     {"Gross Profit", false}, {"Due", true},
                                                  {"Tax Amount", true},     {"Phone", false}};
    for (const auto& [label, is] : money)
        EXPECT_EQ(CurrencyHelper::isMoneyField(QString::fromUtf8(label)), is) << label;
}

TEST(AccountingStatCard, SelectionTapAndTooltip)
{
    int taps = 0;
    // The true marks the card as selected, which is what brings the badge. The callback counts the
    // taps, and the last argument is an empty tooltip.
    std::unique_ptr<AccountingStatCard> card(
        AccountingStatCards::buildStatCard(QColor::fromRgba(0xFF2563EB), QStringLiteral("arrow_upward"), QStringLiteral("Total Amount"), QStringLiteral("10"),
                                           true, [&taps] { ++taps; }, QString()));
    // The click goes to the widget's centre, so the card gets a size and is shown before the mouse
    // event is sent.
    card->resize(200, 66);
    card->show();
    EXPECT_TRUE(card->showsFilteredBadge());
    QTest::mouseClick(card.get(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(card->toolTip().isEmpty()) << "an empty tooltip shows none";
    // Leaves out the trailing arguments to check their defaults: not selected and nothing to call
    // on a tap.
    std::unique_ptr<AccountingStatCard> plain(
        AccountingStatCards::buildStatCard(QColor::fromRgba(0xFF2563EB), QStringLiteral("arrow_upward"), QStringLiteral("Total Amount"), QStringLiteral("10")));
    EXPECT_FALSE(plain->showsFilteredBadge());
    EXPECT_EQ(plain->cursor().shape(), Qt::ArrowCursor) << "without onTap the card does not react";
}

// Fixture for the strip that lays the cards out. Its tests set totals on a controller or pass
// ready cards, and they neither open a page nor prepare a server reply.
class StatStripTest : public ApiTest {
protected:
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Resizes the strip and reports the layout it chose. The height stays at 120, so the width and
    // the cards are what can change the answer.
    static AccountingStatCards::Layout layoutAt(AccountingStatCards& strip, int width)
    {
        strip.show();
        strip.resize(width, 120);
        // One change of size can post further layout events, so the queue is run several times
        // before the mode is read.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return strip.layoutMode();
    }
    // Makes n cards that differ in their value alone, which is the index. They serve the layout
    // test, where the number of cards matters and their content does not.
    static QList<QWidget*> cards(int n)
    {
        QList<QWidget*> out;
        for (int i = 0; i < n; ++i)
            out << AccountingStatCards::buildStatCard(Qt::blue, QStringLiteral("description"), QStringLiteral("Total Amount"), QString::number(i));
        return out;
    }
};

TEST_F(StatStripTest, TheTotalsOfTheListChooseTheCards)
{
    struct Case {
        const char* type;
        const char* taxable;
        const char* tax;
        const char* amount;
        const char* credit;
        const char* debit;
        QStringList labels;
    };
    // A journal looks at credit and debit: a debit of 12 is enough to show both cards, while
    // taxable, tax and amount are ignored. The other kinds look at the amount: Cash with 9 taxable
    // and "0.00" shows nothing. With an amount, Sales gets three cards and Bank one. "x" counts as
    // no amount, and "1,200" is read despite its comma.
    const Case cases[] = {
        {"Journal", "5", "5", "5", "0.00", "0.00", {}},
        {"Journal", "0", "0", "0", "0.00", "12", {"Total Credit", "Total Debit"}},
        {"Sales", "0.00", "0.00", "12.50", "0", "0", {"Total Taxable", "Total Tax", "Total Amount"}},
        {"Sales", "0.00", "0.00", "0.00", "9", "9", {}},
        {"Cash", "9", "9", "0.00", "9", "9", {}},
        {"Bank", "0", "0", "x", "0", "0", {}},
        {"Bank", "0", "0", "1,200", "0", "0", {"Total Amount"}},
    };
    for (const Case& k : cases) {
        auto* c = new GenericEntryController(QString::fromLatin1(k.type));
        c->listTotalTaxable.set(QString::fromLatin1(k.taxable));
        c->listTotalTax.set(QString::fromLatin1(k.tax));
        c->listTotalAmount.set(QString::fromLatin1(k.amount));
        c->listTotalCredit.set(QString::fromLatin1(k.credit));
        c->listTotalDebit.set(QString::fromLatin1(k.debit));
        AccountingStatCards strip({.controller = c});
        QStringList labels;
        // shownCards() hands out plain widgets. The cast holds because the strip builds stat cards
        // from a controller's totals.
        for (QWidget* w : strip.shownCards())
            labels << static_cast<AccountingStatCard*>(w)->labelText();
        EXPECT_EQ(labels, k.labels) << k.type << " " << k.amount;
        delete c;
    }
    // The strip follows the totals as they change.
    auto* c = new GenericEntryController(QStringLiteral("Journal"));
    AccountingStatCards strip({.controller = c});
    EXPECT_TRUE(strip.shownCards().isEmpty());
    // Read straight after the change, without running the event loop, so the strip has to rebuild
    // its cards while the total is being set.
    c->listTotalDebit.set(QStringLiteral("40"));
    EXPECT_EQ(strip.shownCards().size(), 2);
    delete c;
}

TEST_F(StatStripTest, TheLayoutFollowsTheWidthAndTheNumberOfCards)
{
    using L = AccountingStatCards::Layout;
    // Three cards switch between 699 and 700 pixels. Below the limit they scroll sideways at a
    // width of 155, and from it on they wrap at 260.
    AccountingStatCards three({.cards = cards(3)});
    EXPECT_EQ(layoutAt(three, 699), L::Scroll);
    for (QWidget* card : three.shownCards())
        EXPECT_EQ(card->width(), 155);
    EXPECT_EQ(layoutAt(three, 700), L::Wrap);
    for (QWidget* card : three.shownCards())
        EXPECT_EQ(card->width(), 260);

    // Two cards fit a narrow row, so at the same 699 pixels they divide it instead of scrolling.
    // The tolerance of 1 allows for an odd pixel.
    AccountingStatCards two({.cards = cards(2)});
    EXPECT_EQ(layoutAt(two, 699), L::Share);
    ASSERT_EQ(two.shownCards().size(), 2);
    EXPECT_NEAR(two.shownCards()[0]->width(), two.shownCards()[1]->width(), 1) << "the two share the row";
    EXPECT_GT(two.shownCards()[0]->width(), 300);
    // The flag wins over the sharing that two cards would otherwise get at this width.
    AccountingStatCards forced({.cards = cards(2), .forceScroll = true});
    EXPECT_EQ(layoutAt(forced, 699), L::Scroll);
    // An empty list is a case of its own: the layout is None and the strip asks for no height, so
    // it leaves no gap on the page.
    AccountingStatCards none({.cards = QList<QWidget*>{}});
    EXPECT_EQ(layoutAt(none, 699), L::None);
    EXPECT_EQ(none.heightForWidth(699), 0);
}

} // namespace final_accounts
