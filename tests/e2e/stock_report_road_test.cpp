// End to end on the stand-in: at 1280 px the demo garage owner opens "Stock Report" from the
// desktop menu, filters "Without Stock" in the panel, opens a product's stock ledger, opens its
// purchase voucher and comes back to a reloaded report; at 390 px the owner sees the product
// cards and opens "New Entry".

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/filter/filter_section.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_screen.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_controller.h"
#include "app/widget/screen/account/report/stock_report/stockreport/stock_report_screen.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/account/report/report_query.h"
#include "platform/state/worker.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QDateTime>

#include <memory>

using namespace road_test;

namespace stock_report_road {

// Drives the real widgets of a signed-in host: a click or a navigation call starts a step, and
// settleUntil then polls until the screen, its controller and the pending work agree. The steps
// build on one another, so their order within a test is fixed. The wide test keeps the report and
// its controller from the first step and reads them again after the ledger and the voucher have
// been opened and left, so it relies on the report staying alive underneath. The narrow test signs
// in afresh and reaches the report by route.
const QString kGarageOwner = QStringLiteral("9876543210");

class StockReportRoadTest : public MenuRoadTest {
protected:
    // Matches the option text exactly and skips hidden chips. A null result means no such chip is
    // on show, which is also how the test below tells that the panel has opened.
    FilterChip* chip(const QString& option) const
    {
        for (FilterChip* c : host->findChildren<FilterChip*>(QStringLiteral("filterChip")))
            if (c->isVisible() && c->option() == option)
                return c;
        return nullptr;
    }
};

TEST_F(StockReportRoadTest, TheOwnerFiltersOpensALedgerAndItsVoucherAndComesBackToAReloadedReport)
{
    // A fatal assertion inside a helper ends just that helper. The wrapper makes the test stop as
    // well, before it runs on against a screen that never came up.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report")}, QStringLiteral("Stock Report")));
    StockReportScreen* report = nullptr;
    // The lambda writes to the outer pointer on each poll, so after success it holds the screen
    // that met all the conditions.
    ASSERT_TRUE(settleUntil([&] {
        report = shown<StockReportScreen>();
        return report && !report->controller()->reportList.peek().isEmpty() && !report->controller()->isLoading.peek() && idle();
    })) << "the stock report did not show";
    StockReportController* c = report->controller();
    EXPECT_TRUE(c->hasMore.peek()) << "the demo has more than one page";
    EXPECT_NE(host->visible(QStringLiteral("stockMovementCard")), nullptr);
    EXPECT_NE(host->visible(QStringLiteral("stockValuationChart")), nullptr);
    checkScreen(QStringLiteral("stock report 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-stock-report-1280")).isEmpty());

    // "Without Stock" alone, in the panel.
    click(report->desktopFilterRow()->webFilterButton());
    ASSERT_TRUE(settleUntil([&] { return chip(StockReportController::kWithoutStock) != nullptr; })) << "the filter panel did not open";
    click(chip(StockReportController::kWithoutStock));
    // The panel has to start with "With Stock" chosen: the first click adds "Without Stock" and
    // this one takes the other out, which leaves the single-entry list awaited next.
    click(chip(StockReportController::kWithStock));
    ASSERT_TRUE(settleUntil([&] { return c->stockStatusFilter.peek() == QStringList{StockReportController::kWithoutStock}; }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-stock-filter-1280")).isEmpty());
    click(host->visible<QAbstractButton>(QStringLiteral("filterApplyButton")));
    ASSERT_TRUE(settleUntil([&] { return !c->isFilterPanelOpen.peek() && !c->isLoading.peek() && idle(); }));
    ASSERT_FALSE(c->reportList.peek().isEmpty()) << "the demo has products without stock";
    // A missing or unreadable quantity counts as 0 and passes. A closing quantity of 0 or -3
    // passes and 2 fails, with the product's name in the message.
    for (const StockReportData& row : c->reportList.peek())
        EXPECT_LE(report_detail::amountOf(row.closingQty).value_or(0), 0) << row.productName.value_or(QString()).toStdString();
    EXPECT_TRUE(report->desktopFilterRow()->props().isFilterActive.value());

    // Back to the products with stock, and one product's ledger.
    ASSERT_NO_FATAL_FAILURE(click(report->desktopFilterRow()->webFilterButton()));
    ASSERT_TRUE(settleUntil([&] { return host->visible<QAbstractButton>(QStringLiteral("filterResetButton")) != nullptr; }));
    click(host->visible<QAbstractButton>(QStringLiteral("filterResetButton")));
    ASSERT_TRUE(settleUntil([&] { return !c->isLoading.peek() && idle() && !c->reportList.peek().isEmpty(); }));
    auto* table = report->table();
    // A row can be in the list before the table has a widget for it, and builtRow gives null until
    // then, so the click waits for the widget.
    ASSERT_TRUE(settleUntil([&] { return table->builtRow(0) != nullptr; }));
    click(table->builtRow(0));
    StockProductLedgerScreen* ledger = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        ledger = shown<StockProductLedgerScreen>();
        return ledger && !ledger->controller()->ledgerList.peek().isEmpty() && idle();
    })) << "the ledger did not open";
    // Held by value, so the index found below stays tied to this snapshot even if the controller's
    // list changes.
    const QList<StockProductLedgerData> rows = ledger->controller()->ledgerList.peek();
    EXPECT_TRUE(rows.first().isOpeningStock());
    checkScreen(QStringLiteral("stock ledger 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-stock-ledger-1280")).isEmpty());

    // Its purchase voucher opens under a purchase engine, inside the shell.
    int purchase = -1;
    // There is no break, so the last match wins: types Opening, Purchase, Sale, Purchase give 3.
    // With no match the index stays -1 and the assertion below stops the test before it is used.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).type == QStringLiteral("Purchase"))
            purchase = i;
    ASSERT_GE(purchase, 0);
    auto* ledgerTable = ledger->table();
    ASSERT_TRUE(settleUntil([&] { return ledgerTable->builtRow(purchase) != nullptr; }));
    // Searched for within the chosen row, so the click cannot land on a button of the same name in
    // another row.
    click(ledgerTable->builtRow(purchase)->findChild<QWidget*>(QStringLiteral("ledgerEdit")));
    // The engine is looked up by its base type. The cast gives null both when nothing is
    // registered and when another kind of engine is, so the wait ends on a purchase engine alone.
    ASSERT_TRUE(settleUntil([&] { return qobject_cast<PurchaseEntryController*>(bx::findOrNull<GenericEntryController>()) != nullptr; }));
    EXPECT_FALSE(shown<StockProductLedgerScreen>()) << "the voucher's page covers the ledger";
    AppNavigation::back();
    ASSERT_TRUE(settleUntil([&] { return shown<StockProductLedgerScreen>() != nullptr; }));
    EXPECT_FALSE(bx::findOrNull<GenericEntryController>()) << "the engine went with its page";

    // Back to the report, which loads again.
    auto loads = std::make_shared<int>(0);
    // Parented to the report, so the watcher is deleted along with it. The counter is shared with
    // the lambda and therefore outlives the test body if the watcher does.
    auto* watcher = new QObject(report);
    bx::obx(watcher, [c, loads] {
        if (c->isLoading())
            ++*loads;
    });
    // The watcher must be in place before this call, since a quick load could start and finish
    // between two polls and go unseen.
    AppNavigation::back();
    // The old rows are still in the list, so rows and an idle state prove nothing here. The count
    // above zero is what shows a new load took place.
    ASSERT_TRUE(settleUntil([&] { return shown<StockReportScreen>() != nullptr && *loads > 0 && !c->isLoading.peek() && idle(); }))
        << "the report did not load again";
    EXPECT_FALSE(c->reportList.peek().isEmpty());
}

TEST_F(StockReportRoadTest, AtNarrowWidthTheProductsAreCardsAndNewEntryOffersSixVouchers)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/stockReport")), QStringLiteral("stock report"));
    StockReportScreen* report = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        report = shown<StockReportScreen>();
        return report && !report->controller()->reportList.peek().isEmpty() && idle();
    }));
    // Guards what follows: the card list is the one to inspect only when the report has chosen its
    // narrow layout.
    ASSERT_FALSE(report->isDesktopLayout());
    auto* cards = report->cards();
    ASSERT_TRUE(cards->isVisible());
    // Row 0 exists because the wait above required a filled list. The static cast is unchecked, so
    // it holds only while the delegate builds this card type.
    auto* first = static_cast<GenericAccountMobileCard*>(cards->cardDelegate()->cardFor(cards->model()->index(0, 0)));
    EXPECT_EQ(first->props().pairs[0].label, QStringLiteral("Opening"));
    EXPECT_EQ(first->props().editLabel, QStringLiteral("Edit Product"));
    checkScreen(QStringLiteral("stock report 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-stock-report-390")).isEmpty());
    click(host->visible(QStringLiteral("floatingAdd")));
    ASSERT_TRUE(settleUntil([&] { return host->visible(QStringLiteral("newEntrySheet")) != nullptr; }));
    // Fixed at six, so a voucher type added to the sheet or dropped from it needs this number
    // changed too.
    EXPECT_EQ(host->visible<StockEntryForms::NewEntrySheet>(QStringLiteral("newEntrySheet"))->options().size(), 6);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-stock-new-entry-390")).isEmpty());
}

} // namespace stock_report_road
