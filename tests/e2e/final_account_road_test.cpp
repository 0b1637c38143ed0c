// End to end on the stand-in: at 1280 px the demo garage owner opens "Balance Sheet" from the
// desktop menu and sees the warning and the charts, opens the day book, deletes a line from its
// dialog with the keyboard and views the day book's PDF in place; at 390 px the owner reads the
// trading account and opens a cash book line's sheet.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"
#include "app/widget/screen/account/report/final_account_report/final_account_report_screen.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace road_test;

namespace final_account_road {

// Runs two separate sessions, one in a wide window and one in a narrow one. Opening a screen takes
// time, so a step first asks for it, then polls with settleUntil until its controller holds data,
// is not loading and the page is idle, and then reads widgets or sends input. Pointers found while
// polling carry into later steps, so the order of the steps matters. ASSERT guards what later
// lines dereference or index, while EXPECT records a mismatch and lets the session go on.
const QString kGarageOwner = QStringLiteral("9876543210");

class FinalAccountRoadTest : public MenuRoadTest {
protected:
    // The dialog launcher's hold after a close, passed.
    void afterClose()
    {
        // The hold is passed by advancing the fixture's clock instead of sleeping. Events are
        // processed after each advance, so a timer armed while handling one round gets its own
        // kLockReleaseMs in the next.
        for (int i = 0; i < 4; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs);
            QCoreApplication::processEvents();
        }
    }
};

// The steps build on one another: the line picked at the start is used for both openings of the
// dialog, and the PDF is taken from the same day book screen after the delete.
TEST_F(FinalAccountRoadTest, TheBalanceSheetWarnsAndTheDayBookDeletesALineAndShowsItsPdf)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report"), QStringLiteral("Balance Sheet")}, QStringLiteral("Balance Sheet")));
    FinalAccountReportScreen* sheet = nullptr;
    // The screen is looked up anew on each poll, since it may not exist on the first ones, and the
    // null test comes first so that controller() is not called on a null pointer.
    ASSERT_TRUE(settleUntil([&] {
        sheet = shown<FinalAccountReportScreen>();
        return sheet && sheet->controller()->reportData.peek().has_value() && !sheet->controller()->isLoading.peek() && idle();
    })) << "the balance sheet did not show";
    EXPECT_FALSE(sheet->controller()->leftGroups.peek().isEmpty());
    ASSERT_TRUE(settleUntil([&] { return host->visible<QLabel>(QStringLiteral("differenceBannerText")) != nullptr; })) << "no warning";
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("differenceBannerText"))->text(), QStringLiteral("Balance Sheet difference found!"));
    EXPECT_NE(host->visible<ReportChartCard>(QStringLiteral("finalAccountDonutCard")), nullptr);
    EXPECT_NE(host->visible<ReportChartCard>(QStringLiteral("finalAccountBarCard")), nullptr);
    EXPECT_NE(host->visible<ReportBarChart>(QStringLiteral("finalAccountBars")), nullptr) << "the seeded groups give bars";
    checkScreen(QStringLiteral("balance sheet 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-balance-sheet-1280")).isEmpty());

    // The day book: a deletable line's dialog, by the keyboard.
    ASSERT_NO_FATAL_FAILURE(openMenu({QStringLiteral("Report")}, QStringLiteral("Day Book")));
    DayBookScreen* book = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        book = shown<DayBookScreen>();
        return book && !book->controller()->items.peek().isEmpty() && !book->controller()->isLoading.peek() && idle();
    })) << "the day book did not show";
    DayBookController* c = book->controller();
    // Takes the first line whose flag is true; a missing flag counts as false. Flags of none,
    // false, true end the loop with row 2. With no match row stays -1, and the assertion below
    // stops the test before it can index the list.
    int row = -1;
    for (int i = 0; i < c->items.peek().size() && row < 0; ++i)
        if (c->items.peek()[i].isDeletable.value_or(false))
            row = i;
    ASSERT_GE(row, 0) << "no deletable line today";
    // A copy, not a reference: the list changes when the entry is deleted, while this line is
    // still needed to open the dialog twice.
    const DayBookItem chosen = c->items.peek()[row];
    const qint64 voucher = chosen.voucherId.value_or(0);
    auto* table = book->findChild<WebTableView*>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(settleUntil([&] { return table->builtRow(row) != nullptr; }));
    // A row press opens the line's entry; the line's dialog comes from its actions.
    book->_showActionMenu(chosen);
    ReportActionSheet* dialog = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (dialog = host->visible<ReportActionSheet>(QStringLiteral("reportActionDialog"))) != nullptr; }))
        << "the line's dialog did not open";
    EXPECT_LE(dialog->width(), 420);
    EXPECT_EQ(dialog->actionLabels().last(), QStringLiteral("Delete Entry"));
    checkScreen(QStringLiteral("day book dialog 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-dialog-1280")).isEmpty());
    // Escape closes it.
    dialog->actionButton(QStringLiteral("open"))->setFocus();
    QTest::keyClick(dialog->actionButton(QStringLiteral("open")), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return host->visible<ReportActionSheet>(QStringLiteral("reportActionDialog")) == nullptr; })) << "Escape closes";
    afterClose();
    // Compares pointers, so a day book that was closed and built again would fail here too.
    ASSERT_EQ(shown<DayBookScreen>(), book) << "Escape closed only the dialog";
    book->_showActionMenu(chosen);
    // The dialog is looked up again because the pointer from the first opening belongs to one that
    // has been closed.
    ASSERT_TRUE(settleUntil([&] { return (dialog = host->visible<ReportActionSheet>(QStringLiteral("reportActionDialog"))) != nullptr; }));
    dialog->actionButton(QStringLiteral("delete"))->setFocus();
    QTest::keyClick(dialog->actionButton(QStringLiteral("delete")), Qt::Key_Return);
    CustomLogoutDialog* question = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (question = host->visible<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog"))) != nullptr; }));
    EXPECT_EQ(question->confirmButton()->text(), QStringLiteral("Yes, Delete"));
    question->confirmButton()->setFocus();
    QTest::keyClick(question->confirmButton(), Qt::Key_Return);
    // Three things must hold at once: the question has closed, no line carries the chosen voucher,
    // and loading has finished. voucherId is optional, and an empty one does not equal a number,
    // so lines without a voucher do not hold up the wait.
    ASSERT_TRUE(settleUntil([&] {
        if (host->visible<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog")))
            return false;
        for (const DayBookItem& l : c->items.peek())
            if (l.voucherId == voucher)
                return false;
        return idle() && !c->isLoading.peek();
    })) << "the line did not go";
    const auto toast = host->toast();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->text, QStringLiteral("Entry deleted successfully"));
    checkScreen(QStringLiteral("day book after delete 1280"));

    // The whole day book as a PDF, in place.
    afterClose();
    ASSERT_NE(book->pdfButton(), nullptr);
    click(book->pdfButton());
    PDFViewerScreen* viewer = nullptr;
    // qobject_cast gives null while there is no view or one of another type, which keeps the wait
    // going. Being visible is not enough; the load state must have reached Ready.
    ASSERT_TRUE(settleUntil([&] {
        viewer = qobject_cast<PDFViewerScreen*>(book->inlineView());
        return viewer && viewer->isVisible() && viewer->loadState() == QStringLiteral("Ready");
    })) << "the day book PDF did not show";
    EXPECT_EQ(viewer->props().title, QStringLiteral("Day Book Report"));
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("dayBookPdfProgress")), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-day-book-pdf-1280")).isEmpty());
}

TEST_F(FinalAccountRoadTest, ANarrowWindowShowsTheTradingAccountAndACashBookLinesSheet)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/tradingReport")), QStringLiteral("open the trading account"));
    FinalAccountReportScreen* trading = nullptr;
    QScrollArea* strip = nullptr;
    // The cards' strip shows once the page is laid out with the figures.
    ASSERT_TRUE(settleUntil([&] {
        trading = shown<FinalAccountReportScreen>();
        strip = host->visible<QScrollArea>(QStringLiteral("finalAccountCardsScroll"));
        return trading && trading->controller()->reportData.peek().has_value() && !trading->controller()->isLoading.peek() && idle() && strip;
    })) << "the trading account did not show";
    // FinalAccountReportScreen serves more than one account, and the endpoint tells which one this
    // is.
    EXPECT_EQ(trading->controller()->endpoint(), QStringLiteral("trading_report"));
    QStringList labels;
    for (auto* card : strip->findChildren<AccountingStatCard*>())
        labels << card->labelText();
    // An assertion, because labels[2] is read below and would be out of range on a shorter list.
    // That third label depends on which way the figures fall, so either name is accepted.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels.mid(0, 2), (QStringList{"Total Debit", "Total Credit"}));
    EXPECT_TRUE(labels[2] == QStringLiteral("Gross Profit") || labels[2] == QStringLiteral("Gross Loss"));
    EXPECT_NE(host->visible<ReportChartCard>(QStringLiteral("finalAccountDonutCard")), nullptr);
    checkScreen(QStringLiteral("trading 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-trading-390")).isEmpty());

    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/cashReport")), QStringLiteral("open the cash book"));
    CashBankReportScreen* cash = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        cash = shown<CashBankReportScreen>();
        return cash && !cash->controller()->items.peek().isEmpty() && !cash->controller()->isLoading.peek() && idle();
    })) << "the cash book did not show";
    auto* cards = shown<CardListView>();
    ASSERT_NE(cards, nullptr);
    // The first match wins and -1 means none. A missing invoiceUrl and an empty one are treated
    // alike, so none, empty and a filled one give 2.
    int withInvoice = -1;
    for (int i = 0; i < cash->controller()->items.peek().size() && withInvoice < 0; ++i)
        if (!cash->controller()->items.peek()[i].invoiceUrl.value_or(QString()).isEmpty())
            withInvoice = i;
    ASSERT_GE(withInvoice, 0) << "no receipt with an invoice on page 1";
    // The card has to be inside the viewport before its rectangle is taken, because the click is
    // sent in viewport coordinates. Events are processed in between so that pending scroll and
    // layout work is done when cardRect is read.
    cards->scrollTo(cards->model()->index(withInvoice, 0));
    QCoreApplication::processEvents();
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(withInvoice).center());
    ReportActionSheet* sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = host->visible<ReportActionSheet>(QStringLiteral("reportActionSheet"))) != nullptr; }));
    EXPECT_EQ(sheet->actionLabels(), (QStringList{"View PDF", "Share via WhatsApp"}));
    checkScreen(QStringLiteral("cash book sheet 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-cash-book-sheet-390")).isEmpty());
}

} // namespace final_account_road
