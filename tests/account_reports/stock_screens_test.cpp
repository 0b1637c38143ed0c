// The stock report and stock ledger pages offscreen against the fake server: the empty state,
// the Filter button, the totals and charts, the rows that open the ledger and what reloads
// after, the "New Entry" menu with one engine per opening and the rights it needs, the ledger's
// rows, edit and delete, and 10,000 rows at both widths.

#include "app/controllers/employee_permission_controller.h"
#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_screen.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_screen.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace stock_screens {

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

// The screen tests show the real pages in an offscreen window, feed them with replies from these
// builders, and read back widgets, toasts and requests. openReport() and openLedger() build a
// shell with a nested navigator, as some forms and ledgers open inside the shell and others over
// the whole window. The voucher form is replaced by a bare page that records its engine and entry
// in FormPages, so a test can tell what was opened and close it as a save or a plain Back. Tests
// address the ledger rows by their index in movements(), and dialogs opened twice need the fake
// clock advanced in between.
std::string listReply(ordered_json rows, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(rows);
    return out.dump();
}

// The quantities agree with each other: 4 opening plus 10 inward less 3 outward gives 11 closing.
// The closing amount is a JSON value, so a row can carry text, a number or null.
ordered_json product(int id, const char* name, ordered_json closingAmount)
{
    return {{"id", id},          {"product_id", id},  {"product_name", name}, {"opening_qty", 4},
            {"inward_qty", 10},  {"outward_qty", 3},  {"closing_qty", 11},    {"outward_amount", "300"},
            {"closing_amount", closingAmount}};
}

// Ids start at 1 while list positions start at 0, so the row at position 1 is "Product 2" with a
// closing amount of "200".
ordered_json someProducts(int count)
{
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back(product(i, ("Product " + std::to_string(i)).c_str(), std::to_string(i * 100)));
    return rows;
}

// The totals are fixed and don't follow from the rows. There is no total_outward_amount, which
// lets a test see what a missing total shows.
std::string ledgerReply(ordered_json rows)
{
    return ordered_json{{"status", 1},
                        {"message", "ok"},
                        {"total_inward_qty", "12.5"},
                        {"total_outward_qty", "3"},
                        {"closing_qty", "13.5"},
                        {"total_inward_amount", "1250"},
                        {"closing_amount", "1234.5"},
                        {"data", std::move(rows)}}
        .dump();
}

// The tests pick these rows by index, so a new row belongs at the end, and the count of 8 is
// checked as well. Row 0 is the opening stock, 3 has a type without a form, 4 has an empty
// direction and no party, 5 has no voucher id and 6 no type. Row 1 has its voucher id as text, the
// later ones as numbers.
ordered_json movements()
{
    return ordered_json::array({{{"party_name", "OPENING STOCK"}, {"qty", "4"}, {"in_out", "R"}, {"voucher_id", nullptr}},
                                {{"bill_date", "10-01-2025"}, {"type", "Purchase Order"}, {"in_out", "R"}, {"party_name", "Anil"}, {"qty", "5"}, {"voucher_id", "15"}},
                                {{"bill_date", "11-01-2025"}, {"type", "Sales"}, {"in_out", "I"}, {"party_name", "Bina"}, {"qty", "2"}, {"voucher_id", 16}},
                                {{"type", "Stock Transfer"}, {"in_out", "X"}, {"party_name", "Depot"}, {"voucher_id", 17}},
                                {{"type", "Expense"}, {"in_out", ""}, {"voucher_id", 18}},
                                {{"party_name", "No Voucher"}, {"type", "Sales"}, {"in_out", "I"}},
                                {{"party_name", "No Type"}, {"in_out", "I"}, {"voucher_id", 19}},
                                {{"party_name", "GST"}, {"type", "GST Expense"}, {"in_out", "I"}, {"voucher_id", 20}}});
}

QString symbol()
{
    // Read from the controller in use, so the expected texts don't depend on one particular
    // currency.
    return CurrencyHelper::controller()->activeSymbol.peek();
}

QString money(const QString& amount)
{
    // A symbol of more than one character is set apart by a space and a single character is not:
    // "Rs" would give "Rs 1235", "$" gives "$1235".
    return symbol() + (symbol().size() > 1 ? QStringLiteral(" ") : QString()) + amount;
}

// A form page that stands in for the voucher form: it records the engine it was given and
// closes with true on "save".
struct FormPages {
    QList<QString> engines; // the engine types, in opening order
    // Grows together with engines, one item per opening. It is nullopt both for a new entry and
    // for an entry without id.
    QList<std::optional<qint64>> entries;
    // The page opened last. It turns null when that page is destroyed, and the tests use this to
    // see that a form is really gone.
    QPointer<QWidget> page;
};

// Keeps the window, the nested navigator and the record of opened forms for one test, and puts the
// form builder in place that fills that record.
class StockScreenTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Set before a page is built, so that the dialog lock and the search delay start from the
        // same fixed time in each test.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
        // The business owner: no rights to wait for.
        run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage")));
        forms = std::make_shared<FormPages>();
        // The builder shares ownership of the record and doesn't refer to the fixture, so a call
        // can't reach a fixture that is gone.
        StockEntryForms::setFormPageBuilder([pages = forms](GenericEntryController* engine, const std::optional<AccountingEntryData>& entry) {
            pages->engines << engine->type;
            pages->entries << (entry ? entry->id : std::nullopt);
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("testEntryForm"));
            // Remembered here because the page isn't reachable through the report or ledger screen
            // that asked for it.
            pages->page = page;
            return page;
        });
    }
    void TearDown() override
    {
        // The builder is held outside the fixture, so it is taken out first. Otherwise it would
        // stay in place for whichever test runs next.
        StockEntryForms::setFormPageBuilder({});
        // The window goes before the registry is emptied, because its pages use the controllers
        // registered there.
        host.reset();
        window.reset();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }

    // A window whose root shows a shell page holding the nested navigator, with `page` in it.
    bx::Navigator* openInShell(QSize size, std::function<QWidget*()> page, const QString& name)
    {
        host = std::make_unique<ScreenHost>(size);
        host->push([this] {
            auto* shell = new QWidget;
            auto* column = new QVBoxLayout(shell);
            column->setContentsMargins(0, 0, 0, 0);
            // Parented to the shell, so it is destroyed with it. The member is a QPointer and
            // turns null at that moment.
            nested = new bx::Navigator(bx::Navigation::NestedId, shell);
            column->addWidget(nested);
            return shell;
        }, QStringLiteral("/garage"));
        bx::startDetached(nested->toPage(std::move(page), name), QStringLiteral("open ") + name);
        // Lets the detached opening put the page in place, so the callers can ask for the current
        // page afterwards.
        QCoreApplication::processEvents();
        return nested;
    }
    StockReportScreen* openReport(QSize size)
    {
        openInShell(size, [] { return new StockReportScreen; }, QStringLiteral("/stockReport"));
        waitForReplies();
        waitUntil([] {
            // The controller is looked up on each try and may be missing at first, since the page
            // registers it while it is being built. The result is null if the page in the shell is
            // no report, so the tests assert it.
            auto* c = bx::findOrNull<StockReportController>();
            return c && !c->isLoading.peek();
        });
        return qobject_cast<StockReportScreen*>(nested->currentPage());
    }
    StockProductLedgerScreen* openLedger(QSize size)
    {
        openInShell(size, [] { return new StockProductLedgerScreen(7, QStringLiteral("Brake Pad")); }, QStringLiteral("/stockProductLedger"));
        waitForReplies();
        auto* screen = qobject_cast<StockProductLedgerScreen*>(nested->currentPage());
        // A null screen keeps the condition false, so the wait times out and null is returned for
        // the test to assert on.
        waitUntil([screen] { return screen && !screen->controller()->isLoading.peek(); });
        return screen;
    }
    void signInAsEmployeeWithout(const QString&)
    {
        // An employee whose rights have not come: every right is denied.
        run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage_employee")));
    }

    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<QWidget> window;
    // Pages opened from the desktop layout are looked for here, pages that cover the window on
    // host->navigator.
    QPointer<bx::Navigator> nested;
    std::shared_ptr<FormPages> forms;
};

// ---- the report ----

TEST_F(StockScreenTest, AnEmptyReportShowsOnlyTheEmptyStateAndTheFilterButtonFollowsTheStatuses)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(ordered_json::array())));
    auto* screen = openReport({1280, 800});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->webLayout()->shown(), WebListLayout::Shown::Empty);
    EXPECT_EQ(screen->webLayout()->emptyState()->message(), QStringLiteral("No Stock Found"));
    EXPECT_FALSE(host->visible(QStringLiteral("stockTotals"))) << "no statistic cards";
    EXPECT_FALSE(host->visible(QStringLiteral("stockCharts"))) << "no charts";
    auto* c = screen->controller();
    const auto active = [screen] { return screen->desktopFilterRow()->props().isFilterActive.value(); };
    EXPECT_FALSE(active());
    // One status other than the default, and then no status at all. Both differ from With Stock,
    // so the button turns active, and it does so from the value alone, before anything is applied
    // or loaded.
    for (const QStringList& statuses : {QStringList{StockReportController::kWithoutStock}, QStringList{}}) {
        c->stockStatusFilter.set(statuses);
        EXPECT_TRUE(active()) << statuses.join(',').toStdString();
    }
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/report_empty_1280")).isEmpty());
}

TEST_F(StockScreenTest, AtNarrowWidthTheEmptyTextFollowsTheSearch)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(ordered_json::array())));
    auto* screen = openReport({390, 800});
    ASSERT_TRUE(screen);
    // The narrow layout has an empty state of its own, so the test first makes sure that this
    // layout is the one in use.
    ASSERT_FALSE(screen->isDesktopLayout());
    EXPECT_EQ(screen->narrowEmptyState()->message(), QStringLiteral("No Stock Found"));
    // The text changes as soon as the search is typed. The clock isn't advanced, so no search has
    // been sent yet at this point.
    screen->controller()->onSearchChanged(QStringLiteral("x"));
    EXPECT_EQ(screen->narrowEmptyState()->message(), QStringLiteral("No stock data available or matches your search."));
}

TEST_F(StockScreenTest, TotalsShowQuantitiesPlainAndAmountsAsCurrencyWithTheTopFiveValuations)
{
    // The amounts are out of order and one is 0, so the chart has to sort and choose. The row
    // added below has 800 but neither name nor id.
    ordered_json rows = ordered_json::array({product(1, "Oil", "100"), product(2, "Pad", "600"), product(3, "Belt", "300"), product(4, "Plug", "50"),
                                             product(5, "Lamp", "900"), product(6, "Hose", "700"), product(7, "Fan", "0")});
    rows.push_back({{"closing_amount", "800"}});
    server.reply("POST", "stock_product_list",
                 FakeReply::json(listReply(rows, {{"total_opening_qty", "12.5"}, {"total_inward_qty", 20}, {"total_outward_qty", 5},
                                                  {"total_closing_qty", 27.5}, {"total_outward_amount", 500}, {"total_closing_amount", 1234.5}})));
    auto* screen = openReport({1280, 900});
    ASSERT_TRUE(screen);
    // Looks at visible cards only, because a hidden card with the same title would overwrite the
    // value in the map.
    QMap<QString, QString> shown;
    for (auto* card : screen->findChildren<ReportStatCard*>())
        if (card->isVisibleTo(screen))
            shown[card->title()] = card->valueText();
    EXPECT_EQ(shown.value(QStringLiteral("Opening")), QStringLiteral("12.5"));
    EXPECT_EQ(shown.value(QStringLiteral("Closing")), QStringLiteral("27.5"));
    // The amount 1234.5 is shown as a whole number, rounded up to 1235, while the quantities above
    // keep their decimals.
    EXPECT_EQ(shown.value(QStringLiteral("Closing Amt")), money(QStringLiteral("1235")));
    const QList<ChartItem> top = StockReportScreen::valuationItems(screen->controller()->reportList.peek());
    QStringList names;
    for (const ChartItem& item : top)
        names << item.label;
    // Sorted by closing amount: 900, 800, 700, 600 and 300, so 100, 50 and 0 drop out. The row
    // without name is eighth in the list but second here, and "#2" is its place in this ranking.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Lamp"), QStringLiteral("Product #2"), QStringLiteral("Hose"), QStringLiteral("Pad"),
                                  QStringLiteral("Belt")}))
        << "a nameless row without id is named by its place";
    auto* bars = screen->findChild<ReportBarChart*>(QStringLiteral("stockMovementChart"));
    ASSERT_TRUE(bars);
    // One bar for each of opening, inward, outward and closing quantity. They come from the
    // reply's totals and not from the rows.
    ASSERT_EQ(bars->props().items.size(), 4);
    EXPECT_EQ(bars->props().items.at(0).value, 12.5);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/report_1280")).isEmpty());
}

TEST_F(StockScreenTest, NoPositiveValuationShowsTheTextWhileTheBarsKeepTheTotals)
{
    // A zero, a negative amount and a null: none of them is above 0, so nothing is left to chart.
    ordered_json rows = ordered_json::array({product(1, "Oil", "0"), product(2, "Pad", "-40"), product(3, "Belt", nullptr)});
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(rows, {{"total_inward_qty", 20}})));
    auto* screen = openReport({1280, 900});
    ASSERT_TRUE(screen);
    auto* body = screen->findChild<QStackedWidget*>(QStringLiteral("stockValuationBody"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->currentWidget()->objectName(), QStringLiteral("stockNoValuation"));
    EXPECT_EQ(qobject_cast<QLabel*>(body->currentWidget())->text(), QStringLiteral("No valuation data"));
    auto* bars = screen->findChild<ReportBarChart*>(QStringLiteral("stockMovementChart"));
    // Four bars again although the reply carries one total. Inward is the second of them, so its
    // 20 is found at index 1.
    ASSERT_EQ(bars->props().items.size(), 4);
    EXPECT_EQ(bars->props().items.at(1).value, 20);
}

TEST_F(StockScreenTest, ADesktopRowOpensTheLedgerNestedAndReloadsWhenItClosesWhileViewPdfDoesNot)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(someProducts(3))));
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openReport({1280, 800});
    ASSERT_TRUE(screen);
    ASSERT_EQ(sent("stock_product_list").size(), 1u);
    // Position 1 is product 2, which the ledger's id, its name and its request have to show.
    screen->openLedger(screen->controller()->reportList.peek().at(1), true);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<StockProductLedgerScreen*>(nested->currentPage()); }));
    auto* ledger = qobject_cast<StockProductLedgerScreen*>(nested->currentPage());
    EXPECT_EQ(ledger->productId(), 2);
    EXPECT_EQ(ledger->productName(), QStringLiteral("Product 2"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("stock_product_ledger").at(0).json(), ordered_json({{"product_id", "2"}}));
    AppNavigation::back();
    ASSERT_TRUE(waitUntil([&] {
        // The report goes on once the closed page is really gone, so the pending deletes are run
        // on each try of the wait.
        flushDeletes();
        return sent("stock_product_list").size() == 2;
    })) << "the report reloads when the ledger closes";
    ASSERT_TRUE(waitForReplies());

    screen->viewLedger(screen->controller()->reportList.peek().at(0));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<StockProductLedgerScreen*>(host->navigator->currentPage()); })) << "on the root navigator";
    ASSERT_TRUE(waitForReplies());
    AppNavigation::back();
    ASSERT_TRUE(waitUntil([&] { return !qobject_cast<StockProductLedgerScreen*>(host->navigator->currentPage()); }));
    // Gives a reload the chance to be sent and answered before the count is read, since its
    // absence is what is being checked.
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("stock_product_list").size(), 2u) << "View PDF reloads nothing";
}

TEST_F(StockScreenTest, NewEntryHasSixEntriesAndEachOpeningHasItsOwnEngine)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(someProducts(2))));
    auto* screen = openReport({1280, 800});
    ASSERT_TRUE(screen);
    // The login type is the owner's, so the menu opens without a rights check standing in the way.
    screen->_showNewOptionMenu();
    ASSERT_TRUE(waitUntil([&] { return host->visible(QStringLiteral("newEntrySheet")); }));
    auto* sheet = host->visible<StockEntryForms::NewEntrySheet>(QStringLiteral("newEntrySheet"));
    QStringList titles;
    for (auto* option : sheet->options())
        titles << option->title();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Purchase Entry"), QStringLiteral("Sales Invoice"), QStringLiteral("Journal Entry"),
                                   QStringLiteral("Credit Note"), QStringLiteral("Debit Note"), QStringLiteral("GST Expense")}));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/new_entry_1280")).isEmpty());
    sheet->options().at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return forms->page && forms->page->isVisible(); }));
    // The engine is registered under its base type, so the lookup asks for that and the cast tells
    // which engine it is.
    EXPECT_TRUE(qobject_cast<PurchaseEntryController*>(bx::findOrNull<GenericEntryController>()));
    EXPECT_EQ(host->navigator->currentPage(), forms->page.data()) << "the report's form covers the window";
    AppNavigation::back();
    ASSERT_TRUE(waitUntil([&] {
        flushDeletes();
        // The QPointer turns null when the page is destroyed. The engine is looked up after that,
        // because it is removed along with the page.
        return !forms->page;
    }));
    EXPECT_FALSE(bx::findOrNull<GenericEntryController>()) << "the engine went with its page";

    // A registered engine from elsewhere is replaced, not reused.
    bx::put<GenericEntryController>(new PurchaseEntryController(QStringLiteral("Purchase")));
    // Counted after the first form has closed, so whatever that one caused isn't mistaken for the
    // reload expected at the end.
    const auto before = sent("stock_product_list").size();
    // The dialog lock runs on the fake clock. Without this step it would still be held from the
    // first sheet, and the second one wouldn't open.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    screen->_showNewOptionMenu();
    ASSERT_TRUE(waitUntil([&] { return host->visible(QStringLiteral("newEntrySheet")); }));
    host->visible<StockEntryForms::NewEntrySheet>(QStringLiteral("newEntrySheet"))->options().at(1)->click();
    ASSERT_TRUE(waitUntil([&] { return forms->page && forms->page->isVisible(); }));
    EXPECT_TRUE(qobject_cast<SalesEntryController*>(bx::findOrNull<GenericEntryController>())) << "Sales Invoice opens a sales engine";
    // Two items in this order show that each opening built one engine, and that the engine
    // registered by the test was not passed to a form.
    EXPECT_EQ(forms->engines, (QList<QString>{QStringLiteral("Purchase"), QStringLiteral("Sales")}));
    // Back with true is what a form returns after saving, and the report reloads on that result.
    AppNavigation::back(true);
    ASSERT_TRUE(waitUntil([&] {
        flushDeletes();
        return sent("stock_product_list").size() == before + 1;
    })) << "a save reloads the report";
}

TEST_F(StockScreenTest, AnEmployeeWithoutTheRightGetsPermissionDenied)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(someProducts(2))));
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    // Stored before the report is opened, so the rights are judged for the employee from the
    // start.
    signInAsEmployeeWithout(StockEntryForms::kAddRight);
    auto* screen = openReport({1280, 800});
    ASSERT_TRUE(screen);
    screen->_showNewOptionMenu();
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->kind, Toast::Kind::Error);
    EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("add transaction"), Qt::CaseInsensitive)) << host->toast()->text.toStdString();
    EXPECT_FALSE(host->visible(QStringLiteral("newEntrySheet")));
    // Neither the sheet nor a form appeared: the right is checked before the choice is offered,
    // not after it.
    EXPECT_TRUE(forms->engines.isEmpty());
}

// ---- the ledger ----

TEST_F(StockScreenTest, LedgerRowsShowTheirDirectionAndTheOpeningRowHasNoActions)
{
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openLedger({1280, 800});
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->controller()->ledgerList.peek().size(), 8);
    struct Case {
        std::optional<QString> inOut;
        QString text;
        QRgb color;
    };
    for (const Case& k : {Case{QStringLiteral("R"), QStringLiteral("Inward"), 0xFF10B981}, Case{QStringLiteral("I"), QStringLiteral("Outward"), 0xFFF97316},
                          Case{QStringLiteral("X"), QStringLiteral("X"), 0xFF6B7280}, Case{std::nullopt, QString(), 0xFF6B7280}}) {
        const auto [text, color] = StockProductLedgerScreen::directionBadge(k.inOut);
        EXPECT_EQ(text, k.text);
        EXPECT_EQ(color.rgba(), k.color);
    }
    auto* table = screen->table();
    // Table rows are built when needed, and builtRow() is null until then. Row 4 is the last one
    // looked at below, so the test waits for that one.
    ASSERT_TRUE(waitUntil([table] { return table->builtRow(4) != nullptr; }));
    // The opening row does have in_out "R" in the data. It is its being the opening stock that
    // leaves out the badge and the actions.
    EXPECT_TRUE(table->builtRow(0)->findChildren<QLabel*>(QStringLiteral("directionBadge")).isEmpty()) << "no badge on the opening row";
    EXPECT_FALSE(table->builtRow(0)->findChild<QWidget*>(QStringLiteral("ledgerEdit")));
    EXPECT_TRUE(table->builtRow(1)->findChild<QWidget*>(QStringLiteral("ledgerEdit")));
    auto* emptyBadge = table->builtRow(4)->findChild<QLabel*>(QStringLiteral("directionBadge"));
    ASSERT_TRUE(emptyBadge) << "an empty in_out is an empty grey label on the desktop";
    EXPECT_TRUE(emptyBadge->text().isEmpty());
    // A click on the opening row opens nothing.
    screen->_handleEdit(screen->controller()->ledgerList.peek().at(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(forms->engines.isEmpty());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/ledger_1280")).isEmpty());
}

TEST_F(StockScreenTest, NarrowLedgerCardsCarryTheBadgeButNoneForAnEmptyDirection)
{
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openLedger({390, 800});
    ASSERT_TRUE(screen);
    auto* cards = screen->cards();
    ASSERT_TRUE(cards->isVisible());
    // The cards are drawn by a delegate and are no child widgets, so the card is asked for by
    // model index. The lambda returns the props by value, so they stay valid when the delegate is
    // asked for another row.
    const auto propsOf = [cards](int row) {
        return static_cast<GenericAccountMobileCard*>(cards->cardDelegate()->cardFor(cards->model()->index(row, 0)))->props();
    };
    EXPECT_FALSE(propsOf(0).badgeText.has_value());
    EXPECT_FALSE(static_cast<bool>(propsOf(0).onEdit)) << "the opening row has no menu";
    EXPECT_EQ(propsOf(1).badgeText, QStringLiteral("Inward"));
    // Row 4 has no party name, so a fallback title takes its place.
    EXPECT_EQ(propsOf(4).title, QStringLiteral("No Name"));
    // The desktop table keeps an empty label for the same row; the card has no badge at all.
    EXPECT_FALSE(propsOf(4).badgeText.has_value()) << "no badge for an empty in_out";
    EXPECT_EQ(propsOf(2).footnote, QStringLiteral("Sales"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/ledger_390")).isEmpty());
}

TEST_F(StockScreenTest, EditOpensTheEngineOfTheTypeOrSaysWhyNot)
{
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openLedger({1280, 800});
    ASSERT_TRUE(screen);
    // A copy of the list, so the rows used below stay the same when a save reloads the ledger.
    const QList<StockProductLedgerData> rows = screen->controller()->ledgerList.peek();
    // Row 3 is the stock transfer. It has a voucher id, so it gets as far as the type, and the
    // message names that type in lower case.
    screen->_handleEdit(rows.at(3));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(*host->toast(), error("Unsupported entry type: stock transfer"));
    // The first message is removed, so the next wait can't be satisfied by it.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    flushDeletes();
    // Row 6 has a voucher id but no type. It is turned down earlier and with another message than
    // a type that has no form.
    screen->_handleEdit(rows.at(6));
    ASSERT_TRUE(waitUntil([&] { return host->toast() && host->toast()->text == QStringLiteral("Invalid voucher data"); }));
    EXPECT_TRUE(forms->engines.isEmpty());

    screen->_handleEdit(rows.at(4));
    ASSERT_TRUE(waitUntil([&] { return forms->page && forms->page->isVisible(); }));
    EXPECT_TRUE(qobject_cast<ExpenseController*>(bx::findOrNull<GenericEntryController>())) << "an expense opens the expense engine";
    // Voucher id 18 belongs to row 4, so the form was given the entry that was chosen and not an
    // empty one.
    EXPECT_EQ(forms->entries.back(), 18);
    EXPECT_EQ(nested->currentPage(), forms->page.data()) << "in the nested navigator on the desktop";
    const auto before = sent("stock_product_ledger").size();
    // A save closes the form as the voucher form does: its own navigator pops it with true.
    closeFormPage(forms->page.data(), true);
    // The reload follows when the form's result reaches the ledger, so the deletes are flushed
    // until the extra request shows up.
    ASSERT_TRUE(waitUntil([&] {
        flushDeletes();
        return sent("stock_product_ledger").size() == before + 1;
    })) << "a save reloads the ledger";
    ASSERT_TRUE(waitForReplies());

    screen->_handleEdit(rows.at(1));
    // Two openings in all: the unsupported and the invalid row left no engine behind. Row 1 also
    // shows that a voucher id sent as text can be edited.
    ASSERT_TRUE(waitUntil([&] { return forms->engines.size() == 2; }));
    EXPECT_EQ(forms->engines.back(), QStringLiteral("Purchase Order"));
}

TEST_F(StockScreenTest, DeleteAsksFirstAndSendsOnlyOnConfirmation)
{
    server.reply("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openLedger({1280, 800});
    ASSERT_TRUE(screen);
    const QList<StockProductLedgerData> rows = screen->controller()->ledgerList.peek();
    // Row 5 has no voucher id, so there is nothing to name in a delete request. The message comes
    // in place of the question.
    screen->_handleDelete(rows.at(5));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(*host->toast(), error("Invalid voucher ID"));
    EXPECT_FALSE(host->visible(QStringLiteral("deleteEntryDialog")));
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    flushDeletes();

    // Waits for the dialog and answers it. An ASSERT in here leaves the lambda and not the test,
    // so after a failure the lines that follow still run.
    const auto answer = [&](bool yes) {
        ASSERT_TRUE(waitUntil([&] { return host->visible(QStringLiteral("deleteEntryDialog")); }));
        auto* dialog = host->visible(QStringLiteral("deleteEntryDialog"));
        AppDialogHelper::close(dialog, yes);
    };
    screen->_handleDelete(rows.at(2));
    answer(false);
    QCoreApplication::processEvents();
    // Gives a request that was wrongly sent the time to arrive, so that the empty list below means
    // something.
    waitForReplies();
    EXPECT_TRUE(sent("account_entry_delete").empty()) << "cancelling sends nothing";

    server.replyOnce("POST", "account_entry_delete", FakeReply::json(R"({"status":"1","message":"deleted"})"));
    // The cancelled dialog took the same lock, so the clock is advanced before the next one is
    // opened.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    screen->_handleDelete(rows.at(2));
    answer(true);
    ASSERT_TRUE(waitUntil([&] { return sent("account_entry_delete").size() == 1; }));
    // The row says "Sales" and the request "sale", with the voucher id as a number.
    EXPECT_EQ(sent("account_entry_delete").at(0).json(), ordered_json({{"entry_id", 16}, {"type", "sale"}}));
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::processEvents();
    // The one request is the ledger's first load. The count is read after the delete's reply has
    // arrived and its events have run.
    EXPECT_EQ(sent("stock_product_ledger").size(), 1u) << "a text status is no success: no reload";
    EXPECT_FALSE(host->toast().has_value()) << "and no message";

    server.replyOnce("POST", "account_entry_delete", FakeReply::json(R"({"status":1,"message":"deleted"})"));
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    // Row 7 is the GST expense. It is taken from the copied list, so its index holds whatever the
    // earlier delete did.
    screen->_handleDelete(rows.at(7));
    answer(true);
    ASSERT_TRUE(waitUntil([&] { return sent("stock_product_ledger").size() == 2; })) << "a delete reloads";
    EXPECT_EQ(sent("account_entry_delete").at(1).json(), ordered_json({{"entry_id", 20}, {"type", "gst_expense"}}));
}

TEST_F(StockScreenTest, AFailedLedgerLoadEmptiesItAndTheTotalsGo)
{
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(ledgerReply(movements())));
    auto* screen = openLedger({1280, 800});
    ASSERT_TRUE(screen);
    // The totals have to be visible first, otherwise their absence after the failure would show
    // nothing.
    ASSERT_TRUE(host->visible(QStringLiteral("ledgerTotals")));
    QMap<QString, QString> shown;
    for (auto* card : screen->findChildren<ReportStatCard*>())
        if (card->isVisibleTo(screen))
            shown[card->title()] = card->valueText();
    EXPECT_EQ(shown.value(QStringLiteral("Inward")), QStringLiteral("12.5"));
    // The reply has no total for the outward amount, and the card shows it as zero with the
    // currency instead of being empty.
    EXPECT_EQ(shown.value(QStringLiteral("Outward Amt")), money(QStringLiteral("0")));
    server.replyOnce("POST", "stock_product_ledger", FakeReply::json(R"({"status":0,"message":"none"})"));
    // Run to its end, so the page can be checked right after. The failed reply takes the rows from
    // the controller, and the page follows to its empty state and hides the totals.
    run(screen->controller()->fetchLedger());
    EXPECT_FALSE(host->visible(QStringLiteral("ledgerTotals")));
    EXPECT_EQ(screen->webLayout()->shown(), WebListLayout::Shown::Empty);
    EXPECT_EQ(screen->webLayout()->emptyState()->message(), QStringLiteral("No Ledger Found"));
}

// ---- scale ----

TEST_F(StockScreenTest, TenThousandRowsBuildOnlyWhatIsInView)
{
    server.reply("POST", "stock_product_list", FakeReply::json(listReply(someProducts(10000))));
    auto* screen = openReport({1280, 800});
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->controller()->reportList.peek().size(), 10000);
    QCoreApplication::processEvents();
    // The bound is far below 10,000 and independent of it. A table that built a widget for each
    // row would exceed it at once.
    EXPECT_LT(screen->table()->builtRowCount(), 60);
    // Half way down, far from the rows built first. The count has to stay low here too, so rows
    // that left the view can't pile up.
    screen->webLayout()->scrollView()->verticalScrollBar()->setValue(screen->webLayout()->scrollView()->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_LT(screen->table()->builtRowCount(), 60);
    // The same page and the same 10,000 rows are carried over into the narrow layout, without
    // another load.
    host->resize(390, 800);
    ASSERT_TRUE(waitUntil([&] { return !screen->isDesktopLayout(); }));
    auto* cards = screen->cards();
    // Past the totals and charts above the first card.
    cards->verticalScrollBar()->setValue(3000);
    QCoreApplication::processEvents();
    // Set to zero after scrolling, so the count covers the one repaint that follows. repaint()
    // draws at once, so the count can be read directly after it.
    cards->cardDelegate()->resetPaintCount();
    cards->viewport()->repaint();
    // At least one card has to be painted. Otherwise the upper bound would also hold for a view
    // that still showed nothing but the totals and charts.
    EXPECT_GT(cards->cardDelegate()->paintCount(), 0);
    EXPECT_LT(cards->cardDelegate()->paintCount(), 30);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("stock/report_390")).isEmpty());
}

} // namespace stock_screens
