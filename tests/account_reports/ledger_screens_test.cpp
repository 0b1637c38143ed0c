// The two ledger pages offscreen against the fake server: the filter button and the filter
// panel, the totals and charts, the row actions, the PDF in place, opening an account and its
// voucher, the route's account id, the narrow cards and ten thousand rows; screenshots at 1280
// and 390 pixels.

#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_screen.h"
#include "app/widget/screen/account/report/ledger/ledger_widgets.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_screen.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/voucher_form_page.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "platform/navigation/navigation.h"
#include "tests/account_reports/ledger_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <simdjson.h>

namespace ledger_screens_test {

using namespace bx::test;
using namespace ledger_support;

// Opens the ledger pages in a host window, 1280 pixels wide for the table layout and 390 for the
// cards, and checks what the widgets show against what the controllers hold. A test sets the
// server's replies before it pushes a screen, because opening one starts the load; it then waits
// for the controller to settle and lets Qt process its events so that the widgets catch up.
// Debounces and page changes run on a test clock that stands still until a test advances it. Ten
// seeded accounts give the account ledger rows with and without a company name or a statement, and
// one large negative balance.
ordered_json seededAccounts()
{
    ordered_json rows = ordered_json::array();
    const char* groups[] = {"Sundry Debtors", "Sundry Creditors", "Bank Accounts", "Cash-in-Hand"};
    const char* cities[] = {"Pune", "Mumbai", "Nashik"};
    for (int i = 1; i <= 10; ++i) {
        // The closing is 1250 times the number, so Account 10 has 12500, except for Account 4,
        // whose -90000 is the largest by magnitude and the smallest by value. That tells the two
        // ways of ranking apart.
        ordered_json row = {{"id", i},
                            {"account_name", "Account " + std::to_string(i)},
                            {"company_name", i % 2 ? "Company " + std::to_string(i) : ""},
                            {"city", cities[i % 3]},
                            {"group", groups[i % 4]},
                            {"opening", 1000 * i},
                            {"opening_type", "Dr"},
                            {"debit", 500 * i},
                            {"credit", 250 * i},
                            {"closing", i == 4 ? -90000 : 1000 * i + 250 * i},
                            {"closing_type", i == 4 ? "Cr" : "Dr"}};
        // Account 3 gets no pdf_url; the row actions test relies on it at index 2.
        if (i != 3)
            row["pdf_url"] = "personal_ledger_pdf?account_id=" + std::to_string(i);
        rows.push_back(row);
    }
    return rows;
}

// The totals are sent next to the rows: the opening is 1000 times 1 + 2 + ... + 10 = 55, so 55000,
// and debit and credit follow with 500 and 250. With total_pages 1 there is no next page to load.
std::string ledgerReply()
{
    return reply(seededAccounts(), {{"total_pages", 1}, {"total_opening", 55000}, {"total_debit", 27500}, {"total_credit", 13750}, {"total_closing", -20250}});
}

class LedgerScreenTest : public LedgerTest {
protected:
    // The server's reply must be set before this is called, as the screen loads when it opens.
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. The screen lives in the host, so the pointer is good only as long
    // as the host is.
    AccountLedgerScreen* openAccountLedger(QSize size)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<AccountLedgerScreen*>(host->push([] { return new AccountLedgerScreen; }, QStringLiteral("/accountLedger")));
        EXPECT_TRUE(settled(screen->controller()));
        QCoreApplication::processEvents();
        return screen;
    }
    WebFilterButton* filterButton(AccountLedgerScreen* s) { return s->filterRow()->webFilterButton(); }
};

TEST_F(LedgerScreenTest, TheFilterButtonShowsActiveForFiltersAndPresetsNotForASearch)
{
    server.reply("POST", "account_ledger_report", FakeReply::json(ledgerReply()));
    auto* s = openAccountLedger({1280, 800});
    auto* c = s->controller();
    ASSERT_NE(filterButton(s), nullptr);
    EXPECT_FALSE(filterButton(s)->isActive());
    c->onSearchChanged(QStringLiteral("Anil"));
    // The typed search waits on the test clock before it is sent, so without this step no request
    // would follow.
    clock.clock.advance(500);
    ASSERT_TRUE(settled(c));
    EXPECT_FALSE(filterButton(s)->isActive()) << "a search alone is no filter";

    // The group picked in the panel is kept at once; Apply sends it with the trimmed texts.
    auto* lists = bx::screenController<CustomListController>();
    // The group tab takes its suggestions from this shared list, so one group is put there by
    // hand, and its id 26 is what the request has to carry.
    AccountMasterData group;
    group.id = 26;
    group.name = QStringLiteral("Sundry Debtors");
    lists->groupNameList.set({group});
    // The tap toggles the panel: it opens it when closed and closes it when open.
    s->_onFilterTap();
    ASSERT_TRUE(c->showFilterPanel.peek());
    ASSERT_NE(s->filterPanel(), nullptr);
    EXPECT_EQ(s->filterPanel()->props().title, QStringLiteral("Filter Ledger Report"));
    const std::vector<GenericFilterTab> tabs = s->_getFilterTabs();
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0].label, QStringLiteral("Group Name"));
    EXPECT_EQ(tabs[0].effectiveHint(), QStringLiteral("Select Group"));
    EXPECT_EQ(tabs[0].suggestions().size(), 1);
    // Tapping the suggestion sets both the id that is sent and the name shown in the field. No
    // request is needed for that.
    tabs[0].onSuggestionTap(tabs[0].suggestions().first());
    EXPECT_EQ(c->groupId.peek(), QStringLiteral("26")) << "picking a group sets it before Apply";
    EXPECT_EQ(c->groupNameController->text(), QStringLiteral("Sundry Debtors"));
    // The spaces are there to show that Apply trims the text; the body below has "Pune".
    c->cityController->setText(QStringLiteral("  Pune "));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/ledger_filter_panel_1280")).size() > 0);
    s->filterPanel()->applyButton()->click();
    ASSERT_TRUE(settled(c));
    // The search typed earlier goes along with the filters, and the state, left untouched, is
    // missing from the body rather than sent blank.
    EXPECT_EQ(lastBody("account_ledger_report"), ordered_json({{"page", "1"}, {"search", "Anil"}, {"group_id", "26"}, {"city", "Pune"}}));
    EXPECT_FALSE(c->showFilterPanel.peek()) << "Apply closes the panel";
    EXPECT_TRUE(filterButton(s)->isActive());

    // Typed and not applied: gone when the panel opens again.
    s->_onFilterTap();
    // The taps that follow close the panel with "Kerala" still unsent and open it again. Opening
    // fills the fields from the applied filters, so the state is blank and the city is back as the
    // trimmed "Pune".
    c->stateController->setText(QStringLiteral("Kerala"));
    s->_onFilterTap();
    s->_onFilterTap();
    EXPECT_TRUE(c->stateController->text().isEmpty());
    EXPECT_EQ(c->cityController->text(), QStringLiteral("Pune"));

    run(c->clearFilters());
    EXPECT_FALSE(filterButton(s)->isActive());
    // A preset sets a date range and none of the panel's fields, yet the button has to show it.
    run(c->setPresetToday());
    EXPECT_TRUE(filterButton(s)->isActive()) << "a preset counts";
}

TEST_F(LedgerScreenTest, TotalsChartsAndTableFollowTheRowsAndGoWithTheLast)
{
    server.reply("POST", "account_ledger_report", FakeReply::json(ledgerReply()));
    auto* s = openAccountLedger({1280, 800});
    auto* c = s->controller();
    auto* totals = host->visible(QStringLiteral("ledgerTotalsWide"));
    ASSERT_NE(totals, nullptr);
    QStringList titles;
    // findChildren returns the cards in the order they were added, so this list checks their order
    // as well as their titles.
    for (auto* card : totals->findChildren<ReportStatCard*>())
        titles << card->title();
    EXPECT_EQ(titles, (QStringList{"Opening", "Credit", "Debit", "Closing"}));
    EXPECT_EQ(s->turnoverChart()->props().centerTitle, QStringLiteral("Closing"));
    EXPECT_EQ(s->turnoverChart()->centerValueText(), QStringLiteral("₹-20250"));
    // Five of the ten accounts are charted. By magnitude Account 4 leads with 90000, and Account
    // 10 with 12500 is next.
    const QList<ChartItem> top = s->topAccountsChart()->chart()->props().items;
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top.first().label, QStringLiteral("Account 4")) << "the magnitude ranks a large negative balance first";
    // The bar takes the balance without its sign, as a negative value would have no length to
    // draw.
    EXPECT_DOUBLE_EQ(top.first().value, 90000);
    EXPECT_EQ(top.first().color, QColor(0xFF3B82F6));
    EXPECT_EQ(top.at(1).color, QColor(0xFF6366F1));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/account_ledger_1280")).size() > 0);

    // Only zero balances: no bars, a text.
    EXPECT_TRUE(AccountLedgerScreen::topAccountItems(QList<AccountLedgerData>{AccountLedgerData{}, AccountLedgerData{}}).isEmpty());

    // The new reply stands in for the seeded one from here on, so the filtered load below comes
    // back without rows.
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(ordered_json::array(), {{"total_closing", 0}})));
    run(c->applyFilters(QStringLiteral("Nowhere"), {}, {}, {}, {}));
    QCoreApplication::processEvents();
    // The strip is hidden and not deleted, which is why the pointer taken before the reload can
    // still be used.
    EXPECT_FALSE(totals->isVisible()) << "the totals and charts go with the last row";
    auto* empty = host->visible<EmptyStateWidget>(QStringLiteral("reportEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), QStringLiteral("No Ledger Found")) << "wide: only a search counts for the empty text";
    // Nothing is reloaded here; the controller's state is the same and only the width differs. The
    // empty widget is looked up again because the text depends on the layout.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* narrowEmpty = host->visible<EmptyStateWidget>(QStringLiteral("reportEmpty"));
    ASSERT_NE(narrowEmpty, nullptr);
    EXPECT_EQ(narrowEmpty->message(), QStringLiteral("No ledger data available or matches your search."));
}

TEST_F(LedgerScreenTest, RowActionsThePdfInPlaceAndAnAccountThatOpensWithoutAReload)
{
    signIn(QStringLiteral("token"));
    server.reply("POST", "account_ledger_report", FakeReply::json(ledgerReply()));
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(3), {{"account", {{"name", "Account 2"}}}})));
    // The statement of the account ledger is asked for by POST, whereas the personal ledger's
    // document is fetched by GET.
    server.reply("POST", "account_ledger_pdf", FakeReply::text("%PDF-1.4\n%%EOF\n", "application/pdf"));
    auto* s = openAccountLedger({1280, 800});
    auto* c = s->controller();
    // A copy of the list, so the rows used below do not change with what the controller does
    // later.
    const QList<AccountLedgerData> rows = c->ledgerList.peek();
    // The menu is built from the row's actions outside the screen, so its entries can be read
    // without opening a popup. Index 2 is Account 3, the one without a statement.
    GenericActionMenu probe(s->rowActions(rows.at(2)));
    QStringList labels;
    for (const auto& e : probe.entries())
        labels << e.label;
    EXPECT_EQ(labels, QStringList{"Edit"}) << "a row without pdf_url offers no statement";
    GenericActionMenu full(s->rowActions(rows.at(0)));
    labels.clear();
    for (const auto& e : full.entries())
        labels << e.label;
    EXPECT_EQ(labels, (QStringList{"View Statement PDF", "Edit"}));
    // A default row has no id to edit by, and the missing callback is what keeps the entry out of
    // the menu.
    EXPECT_TRUE(s->rowActions(AccountLedgerData{}).onEdit == nullptr) << "no id, no edit";

    s->statementButton()->click();
    // The viewer is put in place after the click has returned, so the test waits until it both
    // exists and is visible.
    ASSERT_TRUE(waitUntil([&] { return s->frame()->inlineView() != nullptr && s->frame()->inlineView()->isVisible(); }));
    auto* viewer = qobject_cast<PDFViewerScreen*>(s->frame()->inlineView());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Account Ledger Statement"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/account_ledger_pdf_1280")).size() > 0);
    // The callback is checked before it is called; it is the way back from the viewer to the rows.
    ASSERT_TRUE(viewer->props().onCloseWebDesktopForm);
    viewer->props().onCloseWebDesktopForm();
    QCoreApplication::processEvents();
    // The frame lets go of the viewer on closing, so the viewer pointer must not be used after
    // this.
    EXPECT_EQ(s->frame()->inlineView(), nullptr);
    EXPECT_NE(host->visible(QStringLiteral("reportTable")), nullptr) << "closing the viewer brings the rows back";

    // Taken before leaving the page, so that a reload on the way back would show as a higher
    // count.
    const size_t asked = sent("account_ledger_report").size();
    // Index 1 is Account 2, which is why the personal ledger below is asked for with "2" and is
    // registered under that tag.
    s->openAccount(rows.at(1));
    ASSERT_TRUE(waitUntil([&] { return host->findChild<PersonalLedgerScreen*>() != nullptr; }));
    auto* personal = host->findChild<PersonalLedgerScreen*>();
    ASSERT_TRUE(settled(personal->controller()));
    EXPECT_EQ(body("personal_ledger_report", 0), ordered_json({{"account_id", "2"}}));
    clearOverlays();
    AppNavigation::back();
    // Leaving the page takes time on the test clock and ends in a deferred delete. Each poll
    // therefore moves the clock by 50 ms and flushes the deletes; waiting alone would never see
    // the page go.
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(50);
        feature_test::flushDeletes();
        return host->findChild<PersonalLedgerScreen*>() == nullptr;
    }));
    // The controller has to leave the registry with its page, or opening the account again would
    // meet the old ledger.
    ASSERT_TRUE(waitUntil([&] { return bx::findOrNull<PersonalLedgerController>(QStringLiteral("2")) == nullptr; })) << "the page removes its ledger";
    EXPECT_EQ(sent("account_ledger_report").size(), asked) << "coming back reloads nothing";
    EXPECT_EQ(c->ledgerList.peek().size(), 10);
}

TEST_F(LedgerScreenTest, TheNarrowAccountLedgerHasItsBarCardsAndMenu)
{
    server.reply("POST", "account_ledger_report", FakeReply::json(ledgerReply()));
    auto* s = openAccountLedger({390, 800});
    EXPECT_TRUE(s->viewPdfIcon()->isVisible());
    EXPECT_EQ(s->viewPdfIcon()->props().tooltip, QStringLiteral("View Statement PDF"));
    EXPECT_EQ(s->exportIcon()->props().tooltip, QStringLiteral("Export to Excel"));
    EXPECT_FALSE(s->statementButton()->isVisible());
    auto* cards = s->cardList();
    ASSERT_TRUE(cards->isVisible());
    auto* head = host->visible(QStringLiteral("ledgerTotalsNarrow"));
    ASSERT_NE(head, nullptr) << "the totals head the cards";
    // The head lies inside the list's own scroll area, so the first card has to start below it.
    EXPECT_LT(head->geometry().bottom(), cards->cardRect(0).top());
    // The first seeded row has a company name, and the card prefers that to "Account 1" as its
    // title.
    auto* card = static_cast<GenericAccountMobileCard*>(cards->cardDelegate()->cardFor(cards->model()->index(0, 0)));
    EXPECT_EQ(card->props().title, QStringLiteral("Company 1"));
    EXPECT_EQ(card->props().pairs[0].label, QStringLiteral("Opening"));
    EXPECT_EQ(card->props().pairs[3].label, QStringLiteral("Closing"));
    EXPECT_EQ(card->props().viewLabel, QStringLiteral("View Statement PDF"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/account_ledger_390")).size() > 0);
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // Without any scrolling the next check would hold for a head that never moves, so a list too
    // short to scroll stops the test here.
    ASSERT_GT(cards->verticalScrollBar()->value(), 0);
    // At rest the head sits 8 pixels from the top; scrolled by 100 it has to be at -92, moving one
    // to one with the cards.
    EXPECT_EQ(head->geometry().top(), 8 - cards->verticalScrollBar()->value()) << "the head scrolls away with the cards";
    // Each account's card is drawn whole, not as an empty strip.
    const int last = cards->model()->rowCount() - 1;
    // The last card's rectangle can still be empty just after the jump to the end, until the list
    // has laid it out, so the test polls for it.
    ASSERT_TRUE(waitUntil([&] { return !cards->cardRect(last).isEmpty(); }));
    // The 80 pixels are a lower bound that an undrawn strip would not reach, not the exact height
    // of a card.
    EXPECT_GE(cards->cardRect(last).height(), 80);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/account_ledger_cards_390")).size() > 0);
    // Row 0 is Account 1, which has a statement, so the card's menu has the same two entries as
    // the table's row actions.
    s->openCardMenu(0);
    ASSERT_NE(s->rowMenu(), nullptr);
    QStringList labels;
    for (const auto& e : s->rowMenu()->entries())
        labels << e.label;
    EXPECT_EQ(labels, (QStringList{"View Statement PDF", "Edit"}));
    // A popup left open would stay on screen past the checks. openedMenu() may be null, hence the
    // test before closing.
    if (QMenu* menu = s->rowMenu()->openedMenu())
        menu->close();
}

TEST_F(LedgerScreenTest, TenThousandAccountsScrollInTheTableAndTheCards)
{
    // The accounts come in one reply with no page count, so the whole number of rows reaches the
    // table and the cards at once.
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= 10000; ++i)
        rows.push_back({{"id", i}, {"account_name", "Account " + std::to_string(i)}, {"closing", i}, {"debit", i}, {"credit", 0}});
    server.reply("POST", "account_ledger_report", FakeReply::json(reply(rows)));
    auto* s = openAccountLedger({1280, 800});
    auto* table = host->findChild<GenericWebTable<AccountLedgerData>*>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(s->controller()->ledgerList.peek().size(), 10000);
    auto* scroll = s->frame()->wideScroll();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // The maximum is the content's height less the visible part, so more than 300000 pixels means
    // that the 10000 rows each take up over 30 pixels on average, whether painted or not.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 10000 * 30) << "the table is as long as its rows";
    host->resize(390, 800);
    QCoreApplication::processEvents();
    auto* cards = s->cardList();
    EXPECT_EQ(cards->model()->rowCount(), 10000);
    cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // The jump to the end skips thousands of cards. Measuring them on the way would push the count
    // towards 10000, and 200 leaves room for the cards seen before and after the jump.
    EXPECT_LT(cards->cardDelegate()->measureCount(), 200) << "only the cards in sight are measured";
}

// ---- personal ledger ----

TEST_F(LedgerScreenTest, ThePersonalLedgerTitleStatementAndTwoLedgersApart)
{
    // The gate holds the reply back, so the screen can be checked in the state before any data has
    // come. The handler shares ownership of it, since it may still answer after this scope has let
    // go.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "personal_ledger_report", [gate](const ReceivedRequest& r) {
        const std::string id = r.json().value("account_id", "");
        ordered_json extra = {{"account", {{"name", "Asha Rao"}, {"company_name", "Rao Motors"}, {"city", "Pune"}}},
                              {"total_debit", 300},
                              {"total_credit", 50},
                              {"closing_balance", 1250.5},
                              {"pdf_url", "personal_ledger_pdf?account_id=" + id}};
        // The second argument of lines() sets the first line's id: 420 for account 42 and 150 for
        // any other. The end of the test tells the two ledgers apart by these numbers.
        return FakeReply::json(reply(lines(3, id == "42" ? 420 : 150), extra)).heldBy(gate);
    });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* s = static_cast<PersonalLedgerScreen*>(host->push([] { return new PersonalLedgerScreen(42, QStringLiteral("Asha")); }, QStringLiteral("/personalLedger")));
    // Waits for the request and not for the reply, which the gate still holds; waiting for the
    // controller to settle here could not succeed.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(body("personal_ledger_report", 0), ordered_json({{"account_id", "42"}}));
    EXPECT_EQ(s->titleLine()->text(), QStringLiteral("Asha")) << "the opener's name until the reply names the account";
    // Whether there is a statement is known only from the reply's pdf_url, so the button stays
    // hidden until then.
    EXPECT_FALSE(s->statementButton()->isVisible());
    // From here on replies pass at once, which the second ledger further down also needs.
    gate->open();
    ASSERT_TRUE(settled(s->controller()));
    QCoreApplication::processEvents();
    // The company name takes the title once it is known, and the account's own name moves down to
    // the subtitle with the city.
    EXPECT_EQ(s->titleLine()->text(), QStringLiteral("Rao Motors"));
    EXPECT_EQ(s->subtitleLine()->text(), QStringLiteral("Asha Rao • Pune"));
    EXPECT_EQ(s->frame()->header()->titleLabel()->text(), QStringLiteral("Rao Motors"));
    EXPECT_TRUE(s->statementButton()->isVisible()) << "the statement after a reply with pdf_url";
    // The centre shows the reply's closing balance with its one decimal, neither rounded nor
    // filled up to two.
    EXPECT_EQ(s->turnoverChart()->centerValueText(), QStringLiteral("₹1250.5"));
    QStringList titles;
    for (auto* card : host->visible(QStringLiteral("ledgerTotalsWide"))->findChildren<ReportStatCard*>())
        titles << card->title();
    // A personal ledger has no Opening card, unlike the account ledger with its four.
    EXPECT_EQ(titles, (QStringList{"Credit", "Debit", "Closing"}));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/personal_ledger_1280")).size() > 0);

    // The window narrows past the desktop layout's minimum once that layout has gone.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    host->resize(390, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(host->width(), 390);
    EXPECT_TRUE(s->viewPdfIcon()->isVisible());
    EXPECT_EQ(s->viewPdfIcon()->props().tooltip, QStringLiteral("View PDF"));
    auto* cards = s->cardList();
    auto* card = static_cast<GenericAccountMobileCard*>(cards->cardDelegate()->cardFor(cards->model()->index(0, 0)));
    EXPECT_EQ(card->props().footnote, QStringLiteral("Sales"));
    EXPECT_EQ(card->props().numberText, QStringLiteral("SI-420"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/personal_ledger_390")).size() > 0);
    host->resize(1280, 800);
    QCoreApplication::processEvents();

    // A second account's ledger beside the first keeps its own lines.
    auto* other = static_cast<PersonalLedgerScreen*>(host->push([] { return new PersonalLedgerScreen(15, QStringLiteral("Bhavna")); }, QStringLiteral("/personalLedger15")));
    ASSERT_TRUE(settled(other->controller()));
    EXPECT_NE(other->controller(), s->controller());
    EXPECT_EQ(s->controller()->ledgerEntries.peek().first().id, 420);
    EXPECT_EQ(other->controller()->ledgerEntries.peek().first().id, 150);
}

TEST_F(LedgerScreenTest, TheRouteWithAnAccountIdThatIsNoNumberAsksForNothing)
{
    signIn(QStringLiteral("token"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    // The routes are global, and the guard clears them even when an ASSERT leaves the test early.
    const auto routes = qScopeGuard([] { bx::Navigation::clearRoutes(); });
    // A reply is prepared although none should be asked for, so that a mistaken request would load
    // lines and not merely fail.
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(2))));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->open(QStringLiteral("/personalLedger?accountId=abc&accountName=Nobody"));
    PersonalLedgerScreen* s = nullptr;
    // The lambda also stores the screen it finds, so s is set as soon as the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (s = host->findChild<PersonalLedgerScreen*>()) != nullptr; }));
    QCoreApplication::processEvents();
    // Lets any request already on its way arrive first, otherwise the empty list below could hold
    // merely because it was read too early.
    ASSERT_TRUE(waitForReplies());
    // "abc" cannot be read as a number and becomes 0, which the controller treats as no account.
    EXPECT_EQ(s->controller()->accountId, 0);
    EXPECT_TRUE(sent("personal_ledger_report").empty()) << "no ledger of account 0";
    auto* empty = host->visible<EmptyStateWidget>(QStringLiteral("reportEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), QStringLiteral("No Ledger Found"));
    // A refresh by hand takes another way into the load than opening does, and it has to stop at
    // account 0 as well.
    run(s->frame()->refresh());
    EXPECT_TRUE(sent("personal_ledger_report").empty());
}

// recentEntryItems is static and works on a plain list, so neither a server nor a screen is
// needed.
TEST(LedgerCharts, RecentEntriesLabelsColoursAndSkips)
{
    // A parsed simdjson element points into its parser, so the parser and the text live until
    // fromJson has read the values. The next call starts with a parser of its own.
    const auto line = [](ordered_json j) {
        simdjson::dom::parser parser;
        const std::string text = j.dump();
        return PersonalLedgerData::fromJson(parser.parse(text));
    };
    // Eight lines for a limit of seven. The first has no usable number and falls back to its date;
    // the third has neither, so it is named by its place, "#3", which counts the skipped second
    // line. The eighth, "late", lies past the limit even though a line before it was skipped, so
    // six bars remain.
    const QList<PersonalLedgerData> lines = {
        line({{"voucher_no", ""}, {"date", "2024-04-01"}, {"debit", 0}, {"credit", 80}}),
        line({{"debit", 0}, {"credit", 0}}),
        line({{"credit", 40}}),
        line({{"voucher_no", "SI-4"}, {"debit", 100}, {"credit", 30}, {"voucher_type", "Sales"}}),
        line({{"voucher_no", "A"}, {"debit", 1}}), line({{"voucher_no", "B"}, {"debit", 1}}), line({{"voucher_no", "C"}, {"debit", 1}}),
        line({{"voucher_no", "late"}, {"debit", 5}}),
    };
    const QList<ChartItem> items = PersonalLedgerScreen::recentEntryItems(lines);
    QStringList labels;
    for (const ChartItem& i : items)
        labels << i.label;
    EXPECT_EQ(labels, (QStringList{"2024-04-01", "#3", "SI-4", "A", "B", "C"})) << "the first seven lines; a line of 0 is skipped";
    // A line with only a credit gets the green bar.
    EXPECT_EQ(items.at(0).color, QColor(0xFF10B981));
    EXPECT_EQ(items.at(2).color, QColor(0xFFEF4444)) << "debit and credit both above 0 is a red debit bar";
    // The bar shows the debit of 100 alone, neither the sum of 130 nor the difference of 70.
    EXPECT_DOUBLE_EQ(items.at(2).value, 100);
    EXPECT_EQ(items.at(2).detail, QStringLiteral("Sales"));
}

// ---- a line's voucher ----

struct OpenedForm {
    QString type;
    std::optional<qint64> id;
    int count = 0;
};
// Kept outside the test because the captureless form builder and wait condition both use it. It
// outlives a test, so it has to be reset before use.
OpenedForm g_opened;

TEST_F(LedgerScreenTest, ALineOpensTheFormOfItsVoucherTypeAndASaveReloads)
{
    // A form without a value means the type is refused; a payment type without a value means that
    // none is preset.
    struct Case {
        const char* type;
        std::optional<QString> form; // the controller's type; none: refused
        std::optional<QString> paymentType;
    };
    // Several types share a form: a receipt opens the cash form like a cash payment, and the two
    // returns open the note forms, a sales return as a credit note and a purchase return as a
    // debit note. An opening balance has no voucher to open.
    const Case cases[] = {
        {"Debit Note", QStringLiteral("Debit Note"), {}},
        {"GST Expense", QStringLiteral("GstExpense"), QStringLiteral("Debit")},
        {"Bank Payment", QStringLiteral("Bank"), {}},
        {"Receipt", QStringLiteral("Cash"), {}},
        {"Cash Payment", QStringLiteral("Cash"), {}},
        {"Sales Return", QStringLiteral("Credit Note"), {}},
        {"Purchase Return", QStringLiteral("Debit Note"), {}},
        {"Sales", QStringLiteral("Sales"), {}},
        {"Purchase", QStringLiteral("Purchase"), {}},
        {"Journal", QStringLiteral("Journal"), {}},
        {"Credit Note", QStringLiteral("Credit Note"), {}},
        {"Opening Balance", std::nullopt, {}},
    };
    for (const Case& k : cases) {
        // The lookup is given the type in lower case, so the caller has to lower it first, as is
        // done here.
        const auto form = LedgerVoucherForm::forType(QString::fromLatin1(k.type).toLower());
        // ASSERT and not EXPECT, because k.form is dereferenced below and has to hold a value
        // whenever form does.
        ASSERT_EQ(form.has_value(), k.form.has_value()) << k.type;
        if (!form)
            continue;
        EXPECT_EQ(form->type, *k.form) << k.type;
        EXPECT_EQ(form->paymentType, k.paymentType) << k.type;
    }
    // The tag is a lower-case name kept apart from the type: "bank" beside "Bank".
    EXPECT_EQ(LedgerVoucherForm::forType(QStringLiteral("bank payment"))->tag, QStringLiteral("bank"));
    EXPECT_EQ(LedgerVoucherForm::forType(QStringLiteral("receipt"))->tag, QStringLiteral("cash"));

    // Replaces the real voucher form with a label that notes what it was given, so the test sees
    // which form and which id were chosen without building the form itself.
    VoucherFormPage::install([](AccountingEntryData entry, GenericEntryController* controller) -> QWidget* {
        g_opened.type = controller ? controller->type : QString();
        g_opened.id = entry.id;
        ++g_opened.count;
        auto* page = new QLabel(QStringLiteral("voucher form"));
        page->setObjectName(QStringLiteral("testVoucherForm"));
        return page;
    });
    // The builder is global; the guard takes it out again even when an ASSERT ends the test early.
    const auto uninstall = qScopeGuard([] { VoucherFormPage::install({}); });
    g_opened = {};
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(2))));
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    auto* s = static_cast<PersonalLedgerScreen*>(host->push([] { return new PersonalLedgerScreen(42, QStringLiteral("Asha")); }, QStringLiteral("/personalLedger")));
    auto* c = s->controller();
    ASSERT_TRUE(settled(c));

    // This line has an id, so the refusal can only come from its type. The message names the type
    // in lower case, as it was looked up.
    PersonalLedgerData opening;
    opening.id = 3;
    opening.voucherType = QStringLiteral("Opening Balance");
    run(c->handleEdit(opening));
    EXPECT_TRUE(toasted(QStringLiteral("Unsupported entry type: opening balance")));
    // A default line lacks a type as well, but the toast speaks of the id: that check comes before
    // the one on the type.
    run(c->handleEdit(PersonalLedgerData{}));
    EXPECT_TRUE(toasted(QStringLiteral("Invalid voucher data. ID not found.")));
    EXPECT_EQ(g_opened.count, 0);

    PersonalLedgerData salesReturn;
    salesReturn.id = 17;
    salesReturn.voucherType = QStringLiteral("Sales Return");
    // Started without waiting, since the call ends only after the form has closed and run() would
    // block before the test could close it. The refused calls above return at once and can be run
    // directly.
    bx::startDetached(c->handleEdit(salesReturn), QStringLiteral("open"));
    ASSERT_TRUE(waitUntil([] { return g_opened.count == 1; }));
    EXPECT_EQ(g_opened.type, QStringLiteral("Credit Note")) << "a return opens the note form, never the sales form under its id";
    EXPECT_EQ(g_opened.id, 17) << "without voucher_id the line's id";
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("testVoucherForm")) != nullptr; }));
    // Counted while the form is open, so the one further request can only come from closing it.
    const size_t loads = sent("personal_ledger_report").size();
    clearOverlays();
    // The true handed back tells the ledger that the voucher was saved, and that result is what
    // sets off the reload.
    AppNavigation::back(true);
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(50);
        feature_test::flushDeletes();
        return sent("personal_ledger_report").size() == loads + 1; })) << "a saved voucher reloads the ledger";
    ASSERT_TRUE(settled(c));

    // An employee without the right to change vouchers is refused.
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
    run(c->handleEdit(salesReturn));
    // The count is still the 1 from the sales return above; a second form would make it 2.
    EXPECT_EQ(g_opened.count, 1) << "no form without EDIT TRANSACTION";
    EXPECT_TRUE(toasted(QStringLiteral("permission"))) << toastTexts().join(" | ").toStdString();
}

TEST_F(LedgerScreenTest, TheEndOfALongPersonalLedgerAsksForNothing)
{
    // All 2000 lines come in a single reply, because a personal ledger has no pages.
    server.reply("POST", "personal_ledger_report", FakeReply::json(reply(lines(2000))));
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 800));
    auto* s = static_cast<PersonalLedgerScreen*>(host->push([] { return new PersonalLedgerScreen(42, QStringLiteral("Asha")); }, QStringLiteral("/personalLedger")));
    ASSERT_TRUE(settled(s->controller()));
    QCoreApplication::processEvents();
    auto* cards = s->cardList();
    EXPECT_EQ(cards->model()->rowCount(), 2000);
    // Goes to the end three times with 1500 ms on the test clock after each, so a load held back
    // by a delay would have had time to start.
    for (int i = 0; i < 3; ++i) {
        cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
        clock.clock.advance(1500);
        QCoreApplication::processEvents();
    }
    // A request sent by mistake has to be recorded before the count is read.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("personal_ledger_report").size(), 1u) << "the end of the list loads nothing";
}

} // namespace ledger_screens_test
