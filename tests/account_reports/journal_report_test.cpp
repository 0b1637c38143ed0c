// The journal report: whether a voucher balances (compared in paise), the account texts, the
// totals cards, the voucher form it opens on either width and only for those who may edit,
// one load per opening (a resize loads nothing, the desktop menu's refresh does), and latest
// wins for a preset chosen during a load.

#include "app/core/fixed_text.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/core/constants.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/journal_report/journal_report_controller.h"
#include "app/widget/screen/account/report/journal_report/journal_report_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace journal_report {

using namespace bx::test;
using nlohmann::ordered_json;

// Puts status and message first, then the extras, then data, and ordered_json keeps that order. An
// extra with the key status or message replaces the default in place, while an extra named data
// would be overwritten by the last assignment.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Builds the voucher through fromJson from serialized text, so a case takes the path from JSON
// text to record and no field is set by hand. A key left out of the JSON is how a test gets a
// voucher without that value.
JournalReportData voucher(const ordered_json& json)
{
    // The parsed document lives in the parser's own memory, so the parser has to stay a named
    // local until fromJson has read it.
    simdjson::dom::parser parser;
    return JournalReportData::fromJson(parser.parse(json.dump()).value());
}

// A null pointer gives a line with no account_name key at all, while "" gives a line whose name is
// present but empty. The accounts text has to skip both kinds, so the two are kept apart here.
ordered_json lines(std::initializer_list<const char*> names)
{
    ordered_json out = ordered_json::array();
    for (const char* name : names)
        out.push_back(name ? ordered_json{{"account_name", name}, {"debit_amount", 10}, {"credit_amount", 0}} : ordered_json{{"debit_amount", 5}});
    return out;
}

// Ids and voucher numbers count up from first: journals(2, 700) gives 700 with JV-700 and 701 with
// JV-701. Each voucher balances at 100 and has two named lines.
ordered_json journals(int count, int first)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", first + i}, {"voucher_number", "JV-" + std::to_string(first + i)}, {"voucher_date", "2024-03-10"},
                       {"total_debit", 100}, {"total_credit", 100}, {"items", lines({"Cash", "Sales"})}});
    return out;
}

class JournalReportTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // The registry is one instance for the whole process, so a controller put there by an
        // earlier test would otherwise still be found by this one.
        bx::Registry::instance().reset();
        // The presets count from this clock. Today becomes 2024-03-10, which the preset test uses
        // to tell its two requests apart.
        clock.clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The window goes first, while the controllers its widgets use are still registered. Then the
    // registry is emptied, the deferred deletes are run, and the base fixture goes last. A test
    // that opened no window has a null host, for which reset does nothing.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Gives a copy of the requests for the endpoint so far, so a size taken from it stays as it
    // was when later requests arrive. Tests compare such sizes to show that a step loaded nothing.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Waits for the server's replies first and then for both loading flags, because a reply that
    // has been delivered still has to be handled by the controller. It works for any controller
    // that has these two flags.
    template <class C>
    bool settled(C* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // Opens the report in a window of the given size and returns once its first load has ended.
    // The journal_report reply must therefore be scripted before this is called.
    JournalReportScreen* open(QSize size)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<JournalReportScreen*>(host->push([] { return new JournalReportScreen; }, QStringLiteral("/journalReport")));
        // An ASSERT would not compile here, since gtest's fatal checks return without a value and
        // this method returns a pointer.
        EXPECT_TRUE(settled(screen->controller()));
        QCoreApplication::processEvents();
        return screen;
    }

    // Owns the window the screen is shown in, so a pointer returned by open must not be used after
    // this is reset.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// Each case is checked in three places that have to agree: balanceOf, the badge and third pair of
// the mobile card, and the difference card above the report after a reload with the same totals.
TEST_F(JournalReportTest, AVoucherBalancesWhenItsDebitAndCreditAgreeToThePaisa)
{
    struct Case {
        double debit;
        double credit;
        const char* badge;
        const char* difference;
        QRgb colour;
    };
    // In paise 100.004 rounds to 10000, the same as 100.00, so the first case balances, while
    // 100.02 is 10002 and leaves 0.02. The sum 0.1 + 0.2 is slightly above 0.3 as a double, yet
    // both are 30 paise.
    const Case cases[] = {
        {100.00, 100.004, "Balanced", "0.00", JournalReportScreen::kBalanced},
        {100.00, 100.02, "Mismatch", "0.02", JournalReportScreen::kMismatch},
        // |d - c| < 0.01 on doubles would call this one balanced.
        {2.00, 2.01, "Mismatch", "0.01", JournalReportScreen::kMismatch},
        {0.1 + 0.2, 0.3, "Balanced", "0.00", JournalReportScreen::kBalanced},
    };
    server.reply("POST", "journal_report", FakeReply::json(reply(ordered_json::array())));
    auto* screen = open({1280, 800});
    for (const Case& k : cases) {
        const JournalReportData v = voucher({{"id", 1}, {"total_debit", k.debit}, {"total_credit", k.credit}});
        const auto balance = JournalReportController::balanceOf(v);
        // The card is built directly from the record, so the wide window does not matter and the
        // voucher need not be among the loaded rows.
        const auto props = screen->_buildMobileCard(v);
        EXPECT_EQ(props.badgeText, QString::fromLatin1(k.badge)) << k.debit << " " << k.credit;
        EXPECT_EQ(props.badgeColor->rgba(), k.colour);
        EXPECT_EQ(bx::fixedText(balance.difference(), 2), QString::fromLatin1(k.difference));
        EXPECT_TRUE(props.pairs[2].value->endsWith(QString::fromLatin1(k.difference))) << props.pairs[2].value->toStdString();

        // The report's difference card follows the same rule.
        server.reply("POST", "journal_report", FakeReply::json(reply(ordered_json::array({{{"id", 1}}}), {{"total_debit", k.debit}, {"total_credit", k.credit}})));
        // The single row in this reply has an id and no amounts, so the difference shown can come
        // only from the total_debit and total_credit beside data.
        run(screen->controller()->fetchReport(true));
        QCoreApplication::processEvents();
        AccountingStatCard* difference = nullptr;
        // The header may hold cards that are hidden for the current layout, so the label alone
        // does not pick the right one. If two shown cards matched, the later would be used.
        for (auto* card : screen->frame()->header()->findChildren<AccountingStatCard*>())
            if (card->labelText() == QLatin1String("Difference") && !card->isHidden())
                difference = card;
        ASSERT_NE(difference, nullptr);
        EXPECT_EQ(difference->props().color.rgba(), k.colour) << k.debit << " " << k.credit;
        // A whole difference is written without decimals on the card.
        const QString shown = QString::fromLatin1(k.difference) == QLatin1String("0.00") ? QStringLiteral("0") : QString::fromLatin1(k.difference);
        EXPECT_EQ(difference->valueText(), shown);
    }
}

TEST_F(JournalReportTest, TheAccountsOfAVoucherAreItsNamedLinesInOrder)
{
    struct Case {
        ordered_json items;
        std::optional<QString> subtitle;
        const char* cell;
    };
    // Up to two names are written out and the rest counted: A, B, C, D gives two names and 4 - 2 =
    // 2 more. Unnamed lines drop out before the count, so A, null, "", B has no "+" part. With no
    // names left the card has no subtitle at all, while the table cell shows a dash.
    const Case cases[] = {
        {lines({"Cash"}), QStringLiteral("Accounts: Cash"), "Cash"},
        {lines({"A", "B", "C", "D"}), QStringLiteral("Accounts: A, B +2 more"), "A, B +2 more"},
        {lines({"A", nullptr, "", "B"}), QStringLiteral("Accounts: A, B"), "A, B"},
        {lines({nullptr, ""}), std::nullopt, "-"},
        {ordered_json::array(), std::nullopt, "-"},
    };
    server.reply("POST", "journal_report", FakeReply::json(reply(ordered_json::array())));
    auto* screen = open({390, 800});
    for (const Case& k : cases) {
        const JournalReportData v = voucher({{"id", 3}, {"voucher_number", "JV-3"}, {"items", k.items}});
        const auto props = screen->_buildMobileCard(v);
        EXPECT_EQ(props.subtitle, k.subtitle) << k.items.dump();
        EXPECT_EQ(props.title, QStringLiteral("Voucher #JV-3"));
        EXPECT_EQ(JournalReportController::accountsText(v), QString::fromLatin1(k.cell));
    }
    // A voucher without a number keeps its title, with a dash in the number's place.
    EXPECT_EQ(screen->_buildMobileCard(voucher({{"id", 4}})).title, QStringLiteral("Voucher #-"));
    // The columns are asked for directly, so they can be checked in a narrow window too. The list
    // comparison fixes their order as well as their wording.
    QStringList titles;
    for (const auto& column : screen->_getWebColumns())
        titles << column.title;
    EXPECT_EQ(titles, (QStringList{"Voucher Date", "Voucher No", "Doc Date", "Doc No", "Accounts", "Debit", "Credit", "Difference", "Remark"}));
}

namespace {
// The voucher a page opened from the report shows: the entry form's entry.
qint64 formEntryId(QWidget* page)
{
    // The cast gives null for a null page or one of another type, and both end as 0. That differs
    // from the ids 1 and 2 used below, so a wrong page cannot pass for a form.
    auto* form = qobject_cast<GenericEntryFormScreen*>(page);
    return form && form->props().entry && form->props().entry->id ? *form->props().entry->id : 0;
}
} // namespace

TEST_F(JournalReportTest, AVoucherOpensInTheShellsContentAreaWhenWideAndAsAPageWhenNarrowButNeverWithoutAnId)
{
    server.reply("POST", "journal_report", FakeReply::json(reply(journals(2, 1), {{"total_debit", 200}, {"total_credit", 200}})));
    auto* screen = open({1280, 800});
    // Stands in for the shell's content area by carrying the id the shell's navigator has. A blank
    // page goes in first, so an opened form shows as depth 2.
    auto* nested = new bx::Navigator(bx::Navigation::NestedId, host.get());
    bx::startDetached(nested->toPage([] { return new QWidget; }, QStringLiteral("/garage")), QStringLiteral("shell start"));
    ASSERT_TRUE(waitUntil([&] { return nested->depth() == 1; }));
    bx::Navigator* root = bx::Navigation::root();
    // Later checks compare with this depth, so they hold however many pages the host itself put on
    // the root navigator.
    const int rootDepth = root->depth();

    screen->_openJournalForm(voucher({{"voucher_number", "JV-0"}}));
    // A form pushed through the event queue would appear only now, so the depths are read after
    // this and not straight after the call.
    QCoreApplication::processEvents();
    EXPECT_EQ(nested->depth(), 1) << "no id, no form";
    EXPECT_EQ(root->depth(), rootDepth);

    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    // The row widgets may not exist yet when the load has ended, so the test waits for the second
    // one before using it.
    ASSERT_TRUE(waitUntil([&] { return table->builtRow(1) != nullptr; }));
    // The second row, opened from the keyboard as Enter on a selected row does.
    table->setSelectedIndex(1);
    table->_onOpenSelectedRow();
    // The entry form is a large page: under load it takes longer than the default wait.
    ASSERT_TRUE(waitUntil([&] { return nested->depth() == 2; }, 30000));
    EXPECT_EQ(root->depth(), rootDepth) << "wide: in the shell's content area";
    // The rows have the ids 1 and 2, so index 1 in the table is voucher 2, and the first card,
    // clicked further down, is voucher 1.
    EXPECT_EQ(formEntryId(nested->currentPage()), 2);
    // Taken while the form is open, so a later difference can come only from closing it.
    const size_t asked = sent("journal_report").size();
    nested->back();
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("journal_report").size(), asked) << "closing the form reloads nothing";

    // The nested navigator still exists at this width, so the form landing on the root one shows
    // that the width decides, not whether a content area is present.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(0).center());
    ASSERT_TRUE(waitUntil([&] { return root->depth() == rootDepth + 1; }, 30000));
    EXPECT_EQ(formEntryId(root->currentPage()), 1);
}

TEST_F(JournalReportTest, AnEmployeeWithoutTheRightToEditIsRefused)
{
    // The login type is stored before the screen opens, so it is in place whenever the screen
    // reads it.
    run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("shop_employee")));
    server.reply("POST", "journal_report", FakeReply::json(reply(journals(1, 1))));
    auto* screen = open({390, 800});
    const int depth = bx::Navigation::root()->depth();
    // This voucher comes from the loaded reply and has id 1, so the refusal cannot be mistaken for
    // the silent return given to a voucher without an id.
    screen->_openJournalForm(screen->controller()->items.peek()[0]);
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->kind, feature_test::Toast::Kind::Error);
    EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("edit transaction"), Qt::CaseInsensitive)) << host->toast()->text.toStdString();
    // Lets a form that was queued alongside the toast appear before the depth is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(bx::Navigation::root()->depth(), depth) << "no form";
}

TEST_F(JournalReportTest, OneLoadPerOpeningAResizeLoadsNothingAndTheShellsRefreshReloads)
{
    server.reply("POST", "journal_report", FakeReply::json(reply(journals(3, 1), {{"total_debit", 300}, {"total_credit", 300}})));
    auto* screen = open({1280, 800});
    ASSERT_EQ(sent("journal_report").size(), 1u);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/journal_1280")).size() > 0);
    // These widths cross 760 in both directions: down between 1000 and 700, and up between 390 and
    // 900.
    for (int width : {1000, 700, 390, 900, 1280}) {
        host->resize(width, 800);
        QCoreApplication::processEvents();
    }
    // A load started by a resize may still be on its way, so it is waited for before the requests
    // are counted.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("journal_report").size(), 1u) << "a resize across 760 pixels loads nothing";
    EXPECT_EQ(screen->controller()->items.peek().size(), 3) << "and keeps the loaded pages";
    // The route must be the string that open pushed the screen with, since the refresh finds its
    // target by it.
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/journalReport")));
    EXPECT_EQ(sent("journal_report").size(), 2u);
    host->resize(390, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/journal_390")).size() > 0);
}

TEST_F(JournalReportTest, ANarrowWindowShowsTheThreeTotalsInOneRowOfEqualShares)
{
    server.reply("POST", "journal_report", FakeReply::json(reply(journals(3, 1), {{"total_debit", 18525.99}, {"total_credit", 18525.98}})));
    auto* screen = open({390, 800});
    QWidget* header = screen->frame()->header();
    ASSERT_NE(header, nullptr);
    // The cards may become visible after the load has settled, so their geometry is read only when
    // three are shown.
    ASSERT_TRUE(waitUntil([&] {
        int shown = 0;
        for (auto* card : header->findChildren<AccountingStatCard*>())
            shown += card->isVisible() ? 1 : 0;
        return shown == 3;
    }));
    QList<QRect> cards;
    for (auto* card : header->findChildren<AccountingStatCard*>())
        if (card->isVisible())
            cards << card->rect().translated(card->mapTo(host.get(), QPoint()));
    // findChildren follows the object tree, not the screen, so the cards are sorted to make
    // cards[0] the leftmost.
    std::sort(cards.begin(), cards.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    ASSERT_EQ(cards.size(), 3);
    for (const QRect& card : cards) {
        EXPECT_GE(card.left(), 0);
        EXPECT_LE(card.right(), 390) << "the Difference card is in sight without a sideways scroll";
        EXPECT_EQ(card.top(), cards[0].top()) << "one row";
        // A width that does not divide by three leaves a pixel over: 370 would give 123, 123 and
        // 124.
        EXPECT_LE(std::abs(card.width() - cards[0].width()), 1) << "equal shares";
    }
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/journal_totals_390")).size() > 0);
}

TEST_F(JournalReportTest, APresetChosenWhileTodayLoadsEndsWithItsOwnRows)
{
    auto gate = std::make_shared<ReplyGate>();
    // The reply is chosen by the body and not by arrival, so the rows show which request they
    // answer: id 1 for today, 700 and 701 for any other range.
    server.handle("POST", "journal_report", [gate](const ReceivedRequest& r) {
        const bool today = r.json().value("start_date", "") == "2024-03-10";
        return today ? FakeReply::json(reply(journals(1, 1))).heldBy(gate) : FakeReply::json(reply(journals(2, 700)));
    });
    auto* c = bx::put(new JournalReportController);
    bx::startDetached(c->setPresetToday(), QStringLiteral("today"));
    // Today's request must have reached the server before the second preset is chosen, or there
    // would be no load in progress to overtake.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("last 7 days"));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return sent("journal_report").size() == 2; }));
    ASSERT_TRUE(settled(c));
    // This preset counts today as one of its seven days, so 4 to 10 March is the range and not 3
    // to 10.
    EXPECT_EQ(sent("journal_report")[1].json().value("start_date", ""), "2024-03-04");
    ASSERT_EQ(c->items.peek().size(), 2);
    EXPECT_EQ(c->items.peek()[0].id, 700);
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Last 7 Days"));
}

TEST_F(JournalReportTest, ClosingTheControllerCancelsAPendingSearch)
{
    server.reply("POST", "journal_report", FakeReply::json(reply(journals(1, 1))));
    auto* c = bx::put(new JournalReportController);
    run(c->fetchReport(true));
    // The search waits for the typing to pause, so nothing has been sent yet when the controller
    // is closed on the next line.
    c->search(QStringLiteral("cash"));
    c->onClose();
    // Twice the delay is enough for a timer left running to fire, and its request would then make
    // the count 2.
    clock.clock.advance(ReportQuery<JournalReportData>::kSearchDebounceMs * 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("journal_report").size(), 1u);
}

} // namespace journal_report
