// The final accounts' two sides against the fake server: the zero-balance rule, the side totals
// and the narrow switch, opening and closing groups, an account's ledger, and what a load sends
// and keeps while the filters change.

#include "app/core/country/currency_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/common/empty_state_widget.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>

namespace final_account_sides {

using namespace bx::test;
using nlohmann::ordered_json;

// Writes an amount the way the side totals are expected on screen, using the currency symbol
// active at that moment rather than a fixed one. A symbol longer than one character is set apart
// by a space: "Rs" and "0.3" give "Rs 0.3", while "$" gives "$0.3".
QString money(const QString& amount)
{
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    return symbol + (symbol.size() > 1 ? QStringLiteral(" ") : QString()) + amount;
}

// The id and the amount are JSON values, not typed arguments, so that a case can send a number, a
// text such as "12", or null and go through the same parsing as a server reply.
ordered_json account(ordered_json id, const char* name, ordered_json amount)
{
    return {{"account_id", std::move(id)}, {"account_name", name}, {"amount", std::move(amount)}};
}

// Leaving out the accounts gives an empty array, not a missing key: a group with no arrow and
// nothing below it. The amount is not summed from the accounts, so a case can pair a zero group
// with a non-zero account.
ordered_json group(ordered_json id, const char* name, ordered_json amount, ordered_json accounts = ordered_json::array())
{
    return {{"group_id", std::move(id)}, {"group_name", name}, {"amount", std::move(amount)}, {"accounts", std::move(accounts)}};
}

// Turns built JSON into groups through the app's own fromJson, so the cases cover the reading of
// odd ids and amounts too. The list must be an array: value() throws when the text does not parse
// or the root is something else.
QList<FinalAccountGroup> groupsOf(const ordered_json& list)
{
    // The simdjson elements below are views into memory this parser holds, so it has to outlive
    // the loop that reads them.
    simdjson::dom::parser parser;
    QList<FinalAccountGroup> out;
    const simdjson::dom::element root = parser.parse(list.dump()).value();
    const simdjson::dom::array items = root.get_array().value();
    for (const simdjson::dom::element item : items)
        out << FinalAccountGroup::fromJson(item);
    return out;
}

// Keeps the order of the groups, so a comparison checks both which groups are shown and where. A
// group without a name gives an empty string and still takes its place.
QStringList namesOf(const QList<FinalAccountGroup>& groups)
{
    QStringList names;
    for (const FinalAccountGroup& g : groups)
        names << g.name.value_or(QString());
    return names;
}

// A trading account: four debit groups shown of six (two empty ones hide), two credit groups.
ordered_json trading()
{
    return {{"status", 1},
            {"total_debit", 1000},
            {"total_credit", 1000},
            {"gross_profit", 0},
            {"debit", ordered_json::array({group(17, "Purchase Accounts", "1,250.50", ordered_json::array({account(12, "Purchase Account", 1250.5)})),
                                           group(nullptr, "Direct Expenses", 0.1, ordered_json::array({account("12", "Freight", 0.1)})),
                                           group(19, "Suspense", 0),
                                           group(20, "Opening Stock", 0.2),
                                           group(21, "Round Off", 0, ordered_json::array({account(5, "Round Off", 0)})),
                                           group(22, " NET PROFIT ", 0)})},
            {"credit", ordered_json::array({group(30, "Sales Accounts", 900, ordered_json::array({account("abc", "Unknown", 900)})),
                                            group(31, "Closing Stock", 100)})}};
}

// Runs the real screens and controllers against the fake server and a clock that moves when a test
// advances it. A test sets its replies first, then opens a screen or registers a controller,
// because the first load starts right there.
class FinalAccountSidesTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Fixes today as 15 January 2025, which is what makes the "this month" preset come out as
        // 2025-01-01 to 2025-01-31. It has to be set before a controller works out its dates.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The order matters: the screen goes while its controller is still registered, then the
    // registry is emptied, then the pending deletes run, and the base fixture is torn down last.
    // The next test then starts without widgets or controllers of this one.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Waits in two steps, since a reply that has arrived may not be worked into the controller
    // yet; isLoading turning false marks the end of that. False means one of the two waits failed.
    bool settled(FinalAccountReportController* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek(); });
    }
    // Pushes the screen under its own route and returns once the first load has ended, so a caller
    // can count on exactly one request having been sent. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    FinalAccountReportScreen* open(FinalAccountReportType type, QSize size)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        // The cast is unchecked and relies on the factory in the same call making this very screen
        // type.
        auto* screen = static_cast<FinalAccountReportScreen*>(host->push([type] { return new FinalAccountReportScreen(type); }, finalAccountReportRoute(type)));
        EXPECT_TRUE(settled(screen->controller()));
        return screen;
    }
    // Matches the kind as well as the name, because "Round Off" is both a group and an account
    // inside it. It searches the lines as they stand now, so look a line up again after groups
    // open, close or are filtered. Null means no such line is shown.
    FinalAccountLine* groupLine(FinalAccountSideView* side, const QString& name) const
    {
        for (FinalAccountLine* line : side->lines())
            if (line->kind() == FinalAccountLine::Kind::Group && line->name() == name)
                return line;
        return nullptr;
    }
    // An account has a line here just while its group is open, so null also serves as the sign of
    // a closed group.
    FinalAccountLine* accountLine(FinalAccountSideView* side, const QString& name) const
    {
        for (FinalAccountLine* line : side->lines())
            if (line->kind() == FinalAccountLine::Kind::Account && line->name() == name)
                return line;
        return nullptr;
    }
    // Owns the window and the navigator. It stays null in tests that register controllers without
    // a screen.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// ---- the zero-balance rule and the totals ----

TEST(FinalAccountRule, ZeroGroupsGoUnlessTheyAreResultLinesOrHoldANonZeroAccount)
{
    FinalAccountReportController c(FinalAccountReportType::trading);
    struct Case {
        ordered_json group;
        // Whether the group remains with zero balances off. " NET PROFIT " expects true, so the
        // name is matched without regard to case or outer spaces; "abc" expects false, as an
        // unreadable amount counts as 0; -5 expects true, as the test is for non-zero, not for
        // positive.
        bool shownWhenOff;
    };
    const Case cases[] = {
        {group(1, " NET PROFIT ", 0), true},
        {group(2, "Closing Stock", "0"), true},
        {group(3, "Difference in Opening Balances", 0), true},
        {group(4, "Branch Accounts", 0, ordered_json::array({account(1, "Branch A", 250)})), true},
        {group(5, "Suspense", 0, ordered_json::array({account(2, "Old", 0), account(3, "Older", "0.00")})), false},
        {group(6, "Loans", "1,250.50"), true},
        {group(7, "Unreadable", "abc"), false},
        {group(8, "Negative", -5), true},
    };
    for (const Case& k : cases) {
        const QList<FinalAccountGroup> one = groupsOf(ordered_json::array({k.group}));
        // Set again for each case, since the previous one left the box ticked.
        c.showZeroBalance.set(false);
        EXPECT_EQ(c.filterGroups(one).size(), k.shownWhenOff ? 1 : 0) << k.group.dump();
        c.showZeroBalance.set(true);
        EXPECT_EQ(c.filterGroups(one).size(), 1) << "ticked, every group shows: " << k.group.dump();
    }
    // The comma is a thousands separator to be dropped, not the end of the number: stopping there
    // would give 1.
    EXPECT_EQ(FinalAccountGroup::parseAmountDouble(bx::json::AnyValue(ordered_json("1,250.50"))), 1250.5);
    EXPECT_EQ(FinalAccountGroup::parseAmountDouble(bx::json::AnyValue(ordered_json("abc"))), 0);
}

TEST(FinalAccountRule, ASideTotalIsRoundedAndWrittenWithItsShortestDecimals)
{
    struct Case {
        ordered_json groups;
        const char* text;
    };
    const Case cases[] = {
        {ordered_json::array(), "0.0"},
        {ordered_json::array({group(1, "A", 0.1), group(2, "B", 0.2)}), "0.3"},
        {ordered_json::array({group(1, "A", "1,250.50"), group(2, "B", "abc")}), "1250.5"},
        {ordered_json::array({group(1, "A", 1500)}), "1500.0"},
        {ordered_json::array({group(1, "A", 0.125)}), "0.13"},
        {ordered_json::array({group(1, "A", -0.001)}), "0.0"},
    };
    for (const Case& k : cases) {
        const double total = FinalAccountReportController::sideTotal(groupsOf(k.groups));
        EXPECT_EQ(FinalAccountReportScreen::sideTotalText(total), money(QString::fromLatin1(k.text))) << k.groups.dump();
    }
}

// A group key is made of the side, the position among the groups and the id, with the name
// standing in for a null id. Group 17 first on the left gives "left_0_17"; the one without an id,
// second, gives "left_1_Direct Expenses".
TEST(FinalAccountRule, GroupKeysAndLedgerIds)
{
    const QList<FinalAccountGroup> groups = groupsOf(ordered_json::array({group(17, "A", 1), group(nullptr, "Direct Expenses", 1), group("x9", "B", 1)}));
    EXPECT_EQ(FinalAccountReportController::groupKey(true, 0, groups[0]), QStringLiteral("left_0_17"));
    EXPECT_EQ(FinalAccountReportController::groupKey(true, 1, groups[1]), QStringLiteral("left_1_Direct Expenses"));
    EXPECT_EQ(FinalAccountReportController::groupKey(false, 2, groups[2]), QStringLiteral("right_2_x9"));

    struct Case {
        ordered_json id;
        // Empty when the account has no ledger to open. Positive whole numbers count, also as text
        // with spaces around it, so " 7 " gives 7. Zero and negatives are refused, 12.5 is not cut
        // to 12, and true is not taken as 1.
        std::optional<qint64> ledger;
    };
    const Case cases[] = {{12, 12}, {"12", 12}, {" 7 ", 7}, {0, std::nullopt}, {"0", std::nullopt}, {-3, std::nullopt},
                          {"abc", std::nullopt}, {nullptr, std::nullopt}, {12.5, std::nullopt}, {true, std::nullopt}};
    for (const Case& k : cases) {
        simdjson::dom::parser parser;
        const FinalAccountAccount a = FinalAccountAccount::fromJson(parser.parse(account(k.id, "A", 1).dump()).value());
        EXPECT_EQ(FinalAccountReportController::accountLedgerId(a), k.ledger) << k.id.dump();
    }
}

// ---- the sides on screen ----

TEST_F(FinalAccountSidesTest, SidesShowTheirTotalsNoEntriesAndTheNarrowSwitch)
{
    ordered_json reply = trading();
    // The one credit group is zero and gets hidden, so the right side is empty through the filter
    // although the reply did hold a group.
    reply["credit"] = ordered_json::array({group(40, "Empty", 0)});
    server.reply("POST", "trading_report", FakeReply::json(reply.dump()));
    auto* screen = open(FinalAccountReportType::trading, QSize(1280, 800));
    FinalAccountReportController* c = screen->controller();
    // Suspense and Round Off drop out and the rest keep the order of the reply. The name " NET
    // PROFIT " keeps its spaces: they are ignored for matching, not removed for display.
    EXPECT_EQ(namesOf(c->filteredLeftGroups()),
              (QStringList{QStringLiteral("Purchase Accounts"), QStringLiteral("Direct Expenses"), QStringLiteral("Opening Stock"), QStringLiteral(" NET PROFIT ")}));
    // The reply states total_debit as 1000, so this also shows that the total comes from the
    // groups and not from that field.
    EXPECT_EQ(screen->leftSide()->totalText(), money(QStringLiteral("1250.8"))) << "1250.5 + 0.1 + 0.2, rounded";
    EXPECT_TRUE(screen->rightSide()->isVisible()) << "both sides stand on a wide window";
    EXPECT_EQ(screen->rightSide()->totalText(), money(QStringLiteral("0.0")));
    EXPECT_NE(screen->rightSide()->findChild<QWidget*>(QStringLiteral("finalAccountNoEntries")), nullptr);
    EXPECT_FALSE(screen->sideTab(0)->isVisible());

    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->sideTab(0)->isVisible(); })) << "a narrow window switches between the sides";
    // The tabs count the groups shown, not those received: four of six on the debit side, none of
    // one on the credit side.
    EXPECT_EQ(screen->sideTab(0)->text(), QStringLiteral("Debit (4)"));
    EXPECT_EQ(screen->sideTab(1)->text(), QStringLiteral("Credit (0)"));
    EXPECT_TRUE(screen->leftSide()->isVisible());
    EXPECT_FALSE(screen->rightSide()->isVisible());
    QTest::mouseClick(screen->sideTab(1), Qt::LeftButton);
    EXPECT_EQ(c->selectedSideTab.peek(), 1);
    EXPECT_TRUE(screen->rightSide()->isVisible());
    EXPECT_FALSE(screen->leftSide()->isVisible());
    EXPECT_TRUE(screen->sideTab(1)->isChecked());
    EXPECT_EQ(sent("trading_report").size(), 1u) << "a resize keeps the report";
}

// Expansion is remembered by keys that contain the position in the filtered list. Whatever changes
// that list can therefore leave a remembered key pointing at no group, which this test follows
// from opening all groups to closing them again.
TEST_F(FinalAccountSidesTest, ExpandAllOpensTheShownGroupsAndTickingTheBoxShiftsTheirKeys)
{
    server.reply("POST", "trading_report", FakeReply::json(trading().dump()));
    auto* screen = open(FinalAccountReportType::trading, QSize(1280, 800));
    FinalAccountReportController* c = screen->controller();
    FinalAccountSideView* left = screen->leftSide();

    // A group without accounts has no arrow, and a tap on it changes nothing.
    FinalAccountLine* plain = groupLine(left, QStringLiteral("Opening Stock"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->arrow(), FinalAccountLine::Arrow::None);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_TRUE(c->expandedGroups.peek().isEmpty());

    QTest::mouseClick(host->visible<QPushButton>(QStringLiteral("expandAll")), Qt::LeftButton);
    // Positions skip hidden groups: Opening Stock is fourth in the reply but third on screen,
    // hence left_2_20. Groups without accounts, such as 22, get a key as well even though they
    // have nothing to open.
    EXPECT_EQ(c->expandedGroups.peek(), (QSet<QString>{QStringLiteral("left_0_17"), QStringLiteral("left_1_Direct Expenses"), QStringLiteral("left_2_20"),
                                                        QStringLiteral("left_3_22"), QStringLiteral("right_0_30"), QStringLiteral("right_1_31")}));
    EXPECT_EQ(groupLine(left, QStringLiteral("Purchase Accounts"))->arrow(), FinalAccountLine::Arrow::Up);
    EXPECT_NE(accountLine(left, QStringLiteral("Freight")), nullptr);
    EXPECT_NE(accountLine(screen->rightSide(), QStringLiteral("Unknown")), nullptr) << "the right side opens too";
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/trading_expanded_1280")).size() > 0);

    // Two hidden groups show: the positions after them move, and those groups show closed.
    QTest::mouseClick(host->visible<QCheckBox>(QStringLiteral("showZeroBalance")), Qt::LeftButton);
    ASSERT_TRUE(c->showZeroBalance.peek());
    EXPECT_EQ(groupLine(left, QStringLiteral("Purchase Accounts"))->arrow(), FinalAccountLine::Arrow::Up) << "left_0_17 did not move";
    // Still second in the list, so its key fits. The first hidden group to appear, Suspense, comes
    // in after it at position 2.
    EXPECT_EQ(groupLine(left, QStringLiteral("Direct Expenses"))->arrow(), FinalAccountLine::Arrow::Up);
    EXPECT_EQ(groupLine(left, QStringLiteral("Round Off"))->arrow(), FinalAccountLine::Arrow::Down) << "newly shown";
    EXPECT_EQ(accountLine(left, QStringLiteral("Round Off")), nullptr);

    QTest::mouseClick(groupLine(left, QStringLiteral("Round Off")), Qt::LeftButton);
    // With all six groups shown Round Off sits at position 4. Opening Stock has moved from
    // left_2_20 to left_3_20, so the key stored for it earlier no longer fits.
    EXPECT_TRUE(c->expandedGroups.peek().contains(QStringLiteral("left_4_21")));
    QTest::mouseClick(host->visible<QPushButton>(QStringLiteral("collapseAll")), Qt::LeftButton);
    // The whole set is emptied, including keys such as left_2_20 that match no group on screen any
    // more.
    EXPECT_TRUE(c->expandedGroups.peek().isEmpty());
    for (FinalAccountLine* line : left->lines())
        EXPECT_EQ(line->kind(), FinalAccountLine::Kind::Group) << "no account line stays open";
}

// Taps two accounts, one with the id "abc" and one with the text "12". The unusable id must come
// first, while the report is still the current page, so that staying on its route means something.
TEST_F(FinalAccountSidesTest, AnAccountOpensItsLedgerOnlyWithAUsableId)
{
    server.reply("POST", "trading_report", FakeReply::json(trading().dump()));
    server.reply("POST", "personal_ledger_report", FakeReply::json(R"({"status":1,"data":[]})"));
    auto* screen = open(FinalAccountReportType::trading, QSize(1280, 800));
    // Account lines exist just in open groups, so both lookups below need this.
    screen->controller()->expandAll();
    FinalAccountLine* unknown = accountLine(screen->rightSide(), QStringLiteral("Unknown"));
    ASSERT_NE(unknown, nullptr);
    QTest::mouseClick(unknown, Qt::LeftButton);
    // Lets any queued navigation happen before the route is checked; without it the check could
    // pass merely by being too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(host->navigator->currentRoute(), finalAccountReportRoute(FinalAccountReportType::trading)) << "no ledger of account 0";

    FinalAccountLine* freight = accountLine(screen->leftSide(), QStringLiteral("Freight"));
    ASSERT_NE(freight, nullptr);
    QTest::mouseClick(freight, Qt::LeftButton);
    PersonalLedgerScreen* ledger = nullptr;
    // The wait also stores the page it finds. Until the ledger is the current page the cast gives
    // null and the wait goes on.
    ASSERT_TRUE(waitUntil([&] { return (ledger = qobject_cast<PersonalLedgerScreen*>(host->navigator->currentPage())) != nullptr; }));
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/personalLedger"));
    EXPECT_EQ(ledger->controller()->accountId, 12) << "the id \"12\" read as its number";
    // Lets outstanding replies arrive before the teardown removes the screen that asked for them.
    ASSERT_TRUE(waitForReplies());
}

// ---- loading ----

TEST_F(FinalAccountSidesTest, TheSearchWaitsForTypingToPauseAndClearingTheDateClearsIt)
{
    server.reply("POST", "balance_sheet_report", FakeReply::json(R"({"status":1,"liabilities":[],"assets":[]})"));
    auto* screen = open(FinalAccountReportType::balanceSheet, QSize(1280, 800));
    FinalAccountReportController* c = screen->controller();
    EXPECT_EQ(screen->emptyState()->message(), QStringLiteral("No accounting data available."));
    c->onSearchChanged(QStringLiteral("ca"));
    clock.clock.advance(300);
    // Typing again restarts the pause. At 600 ms in total just 300 have passed since "cap", so
    // nothing is sent; had the first key's 500 ms kept running, a search for "ca" would have gone
    // out by now.
    c->onSearchChanged(QStringLiteral("cap"));
    clock.clock.advance(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("balance_sheet_report").size(), 1u) << "typing has not paused for 500 ms";
    clock.clock.advance(200);
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("balance_sheet_report").size(), 2u);
    // Compares the whole body, so it also shows that dates which are not set are left out rather
    // than sent as null or empty.
    EXPECT_EQ(sent("balance_sheet_report")[1].json(), ordered_json({{"search", "cap"}}));
    // The reply is as empty as the first one; the active search is what changes the message.
    EXPECT_EQ(screen->emptyState()->message(), QStringLiteral("No matching records found."));

    run(c->setPresetThisMonth());
    ASSERT_TRUE(settled(c));
    auto* row = host->findChild<GenericSearchFilterRow*>(QStringLiteral("reportFilterRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->props().isFilterActive.value());
    EXPECT_EQ(row->webFilterButton(), nullptr) << "the report has no filter sheet";
    // Calls the row's callback directly. At this point both a search and a date range are set, so
    // the checks below can tell whether both were cleared.
    row->props().onClearDateFilter();
    ASSERT_TRUE(settled(c));
    EXPECT_TRUE(c->searchText.peek().isEmpty()) << "clearing the date clears the search";
    EXPECT_FALSE(c->startDate.peek().has_value());
    // An empty object means neither the search nor the dates were sent. The last request is taken
    // because the number sent up to here is not part of the check.
    EXPECT_EQ(sent("balance_sheet_report").back().json(), ordered_json::object());
    EXPECT_FALSE(row->props().isFilterActive.value());
}

// Holds the first load at the gate so that the preset arrives while it is running. The end state
// must come from the later filters, whatever the order in which the replies come in.
TEST_F(FinalAccountSidesTest, APresetChosenDuringALoadEndsWithItsReportAndARefusedReplyKeepsTheShownOne)
{
    auto gate = std::make_shared<ReplyGate>();
    // Shared with the handler, which keeps its own copy of the pointer, so the test can switch the
    // server to refusing after the handler is registered.
    auto refuse = std::make_shared<bool>(false);
    server.handle("POST", "profit_loss_report", [gate, refuse](const ReceivedRequest& r) {
        // Checked before the dates, because the refresh later in the test still sends the range
        // and would otherwise get a good report.
        if (*refuse)
            return FakeReply::json(R"({"status":0,"message":"No data","debit":[]})");
        const bool ranged = r.json().contains("start_date");
        ordered_json out = {{"status", 1}, {"debit", ordered_json::array({group(1, ranged ? "This Month" : "All Time", 10)})}, {"credit", ordered_json::array()}};
        // Just the load without dates is held; the ranged one is answered at once. The group name
        // in each reply tells which request it belongs to.
        return ranged ? FakeReply::json(out.dump()) : FakeReply::json(out.dump()).heldBy(gate);
    });
    auto* c = bx::put(new FinalAccountReportController(FinalAccountReportType::profitLoss), finalAccountReportEndpoint(FinalAccountReportType::profitLoss));
    // The first request must have reached the server before the preset is chosen, or there would
    // be no running load to overlap with.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    // Started without waiting for it, since the gate is opened further down and waiting here could
    // block on the held reply.
    bx::startDetached(c->setPresetThisMonth(), QStringLiteral("preset"));
    QCoreApplication::processEvents();
    gate->open();
    // Waits for the group's name and not merely for loading to end, as the "All Time" reply may be
    // worked in first. The emptiness check guards the index.
    ASSERT_TRUE(waitUntil([&] { return !c->leftGroups.peek().isEmpty() && c->leftGroups.peek()[0].name == QStringLiteral("This Month"); }));
    ASSERT_TRUE(settled(c));
    ASSERT_EQ(sent("profit_loss_report").size(), 2u);
    EXPECT_EQ(sent("profit_loss_report")[1].json(), ordered_json({{"start_date", "2025-01-01"}, {"end_date", "2025-01-31"}}));

    // A refused reply is a failed load: the report shown stays.
    *refuse = true;
    run(c->refreshReport());
    ASSERT_EQ(c->leftGroups.peek().size(), 1);
    EXPECT_EQ(c->leftGroups.peek()[0].name, QStringLiteral("This Month"));
    ASSERT_TRUE(c->reportData.peek().has_value());
    // The refused reply carried status 0, so a 1 here shows that the stored report is still the
    // earlier one.
    EXPECT_EQ(c->reportData.peek()->status, 1);
    EXPECT_EQ(c->startDate.peek(), QDate(2025, 1, 1)) << "the filters stay";
}

// Two controllers of the same class live side by side in the registry, told apart by their
// endpoint. A refresh by route has to find the right one of them and leave the other's request
// count as it was.
TEST_F(FinalAccountSidesTest, TheShellsRefreshReloadsOnlyItsRoutesReport)
{
    server.reply("POST", "balance_sheet_report", FakeReply::json(R"({"status":1,"liabilities":[],"assets":[]})"));
    server.reply("POST", "trading_report", FakeReply::json(trading().dump()));
    auto* balance = bx::put(new FinalAccountReportController(FinalAccountReportType::balanceSheet), finalAccountReportEndpoint(FinalAccountReportType::balanceSheet));
    auto* trade = bx::put(new FinalAccountReportController(FinalAccountReportType::trading), finalAccountReportEndpoint(FinalAccountReportType::trading));
    // Both first loads must be over before counting, so that the second trading request can come
    // from nothing but the refresh.
    ASSERT_TRUE(settled(balance));
    ASSERT_TRUE(settled(trade));
    ASSERT_EQ(sent("balance_sheet_report").size(), 1u) << "loaded once when opened";
    ASSERT_EQ(sent("trading_report").size(), 1u);
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/tradingReport")));
    EXPECT_EQ(sent("trading_report").size(), 2u);
    EXPECT_EQ(sent("balance_sheet_report").size(), 1u);
}

} // namespace final_account_sides
