// End to end on the stand-in: the demo garage owner opens "Due Payment" from the desktop menu at
// 1280 px, sees the first page of the twelve due job cards, opens the payment drawer of the
// first one (its first field focused, Tab in the visual order), books a receipt with a
// discount with Enter and sees the due fall, closes a form with Escape, reloads with F5, and
// at 390 px opens the card's own form from the home's "Due Payment" tile.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_sidebar.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/commission/due_payments.h"
#include "app/widget/screen/due_payment/generic/generic_due_payment_list.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>

using namespace road_test;

namespace due_payment_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class DuePaymentRoadTest : public DesktopRoadTest {
protected:
    DuePayments* page() const
    {
        for (DuePayments* p : host->findChildren<DuePayments*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    int rows() const { return page() ? page()->list()->model()->rowCount() : -1; }
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k));
        QCoreApplication::processEvents();
    }
    // Every column of the table shows whole: the last header title and the first row's
    // "Receive Payment" end inside what the page and the table's own sideways view show.
    void expectColumnsWhole(const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        auto* list = page()->list();
        auto* table = list->table();
        ASSERT_NE(table, nullptr);
        auto* pageScroll = list->findChild<QScrollArea*>(QStringLiteral("duePaymentScroll"));
        ASSERT_NE(pageScroll, nullptr);
        // The first row in sight, however the page was scrolled.
        ASSERT_TRUE(settleUntil([&] {
            pageScroll->verticalScrollBar()->setValue(0);
            return table->builtRow(0) != nullptr && ApiHelper::requestsInFlight() == 0;
        }));
        QLabel* last = nullptr;
        for (QLabel* title : table->headerBand()->findChildren<QLabel*>(QStringLiteral("webTableColumnTitle")))
            if (title->text() == QStringLiteral("Action"))
                last = title;
        ASSERT_NE(last, nullptr);
        QWidget* button = table->builtRow(0) ? table->builtRow(0)->findChild<QWidget*>(QStringLiteral("receivePaymentButton")) : nullptr;
        ASSERT_NE(button, nullptr);
        const bool sideways = table->sidewaysScroll() && table->sidewaysScroll()->horizontalScrollBar()->maximum() > 0;
        for (QWidget* shown : {static_cast<QWidget*>(last), button}) {
            const QRect inPage(shown->mapTo(pageScroll->viewport(), QPoint()), shown->size());
            EXPECT_LE(inPage.right(), pageScroll->viewport()->rect().right()) << shown->objectName().toStdString() << " cut by the page";
            if (!sideways) {
                QWidget* tableView = table->sidewaysScroll() ? table->sidewaysScroll()->viewport() : table;
                const QRect inTable(shown->mapTo(tableView, QPoint()), shown->size());
                EXPECT_LE(inTable.right(), tableView->rect().right()) << shown->objectName().toStdString() << " cut by the table";
            }
        }
        // The title is not elided either.
        EXPECT_GE(last->width(), last->fontMetrics().horizontalAdvance(last->text()));
    }
    double dueOf(qint64 id) const
    {
        for (const auto& r : page()->listController()->duePaymentList.peek())
            if (r.id == id)
                return r.dueAmount.value_or(-1);
        return -1;
    }
};

TEST_F(DuePaymentRoadTest, TheOwnerTakesAReceiptWithADiscountAndTheDueFalls)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Report")) != nullptr; }));
    if (!shownNamed(QStringLiteral("navRow:Due Payment")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Report"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Due Payment")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Due Payment"))));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && ApiHelper::requestsInFlight() == 0; })) << "the due rows did not show";
    EXPECT_GE(rows(), 10) << "page 1 of the twelve due cards";
    EXPECT_TRUE(page()->list()->isDesktopLayout());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-due-list-1280")).isEmpty());
    checkScreen(QStringLiteral("due list 1280"));
    expectColumnsWhole(QStringLiteral("1280, menu open"));
    // The side menu closed gives the page more room; every column still shows whole.
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("sidebarToggle"))));
    ASSERT_TRUE(settleUntil([&] {
        auto* bar = host->findChild<WebSidebar*>();
        return bar && bar->isCollapsed() && bar->width() < 100;
    }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-due-list-1280-menu-closed")).isEmpty());
    expectColumnsWhole(QStringLiteral("1280, menu closed"));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("sidebarToggle"))));
    ASSERT_TRUE(settleUntil([&] {
        auto* bar = host->findChild<WebSidebar*>();
        return bar && !bar->isCollapsed() && bar->width() > 200;
    }));
    expectColumnsWhole(QStringLiteral("1280, menu open again"));

    // The first card's drawer, its account field focused; Tab goes to the amount. The button
    // is the first row's own: rows are built and reused out of order, so the first button
    // found among the window's children can be any row's.
    ASSERT_FALSE(page()->listController()->duePaymentList.peek().isEmpty());
    ASSERT_EQ(page()->listController()->duePaymentList.peek().front().id, 7001);
    const double before = dueOf(7001);
    ASSERT_GT(before, 0);
    QWidget* receive = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        auto* table = page()->list()->table();
        QWidget* first = table ? table->builtRow(0) : nullptr;
        receive = first ? first->findChild<QWidget*>(QStringLiteral("receivePaymentButton")) : nullptr;
        return receive != nullptr && receive->isVisible();
    }));
    ASSERT_NO_FATAL_FAILURE(press(receive));
    ASSERT_TRUE(settleUntil([&] { return page()->list()->drawer() != nullptr; })) << "Receive Payment opened no drawer";
    auto* account = page()->list()->drawer()->findChild<CashBankAccountDropdown*>(QStringLiteral("paymentAccountField"));
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(settleUntil([&] { return account->field() && account->field()->input() && account->field()->input()->hasFocus(); }))
        << "the first field has the focus";
    // The account as the picker hands it over.
    ASSERT_TRUE(settleUntil([&] { return !account->offeredAccounts().empty(); })) << "no cash or bank accounts";
    // The ledger's discount account is where the receipt's discount goes, never a payment account.
    EXPECT_EQ(due_payment::discountAccountId(page()->cashBankAccounts()), std::optional<QString>(QStringLiteral("9007")));
    for (const CashBankAccount& offered : account->offeredAccounts())
        EXPECT_NE(offered.displayName, QStringLiteral("Discount"));
    const CashBankAccount chosen = account->offeredAccounts().front();
    const auto onChanged = account->props().onChanged;
    const auto onAccountChanged = account->props().onAccountChanged;
    onChanged(chosen.displayName);
    if (onAccountChanged)
        onAccountChanged(chosen);
    // The form is drawn again with the choice.
    ASSERT_TRUE(settleUntil([&] {
        account = page()->list()->drawer() ? page()->list()->drawer()->findChild<CashBankAccountDropdown*>(QStringLiteral("paymentAccountField")) : nullptr;
        return account && account->props().selectedValue == chosen.displayName;
    }));
    auto* amount = page()->list()->drawer()->findChild<BorderTextField*>(QStringLiteral("paymentAmountField"));
    auto* discount = page()->list()->drawer()->findChild<BorderTextField*>(QStringLiteral("paymentDiscountField"));
    ASSERT_TRUE(amount && discount);
    ASSERT_TRUE(settleUntil([&] {
        if (account->field()->input()->isVisible() && !account->field()->input()->hasFocus())
            account->field()->input()->setFocus();
        return account->field()->input()->hasFocus();
    }));
    key(Qt::Key_Tab);
    EXPECT_TRUE(amount->input()->hasFocus()) << "Tab follows the visual order";
    QTest::keyClicks(amount->input(), QStringLiteral("100"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(discount->input()->hasFocus());
    QTest::keyClicks(discount->input(), QStringLiteral("50"));
    checkScreen(QStringLiteral("due drawer 1280"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-due-drawer-1280")).isEmpty());
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    key(Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return host->toast().has_value() && ApiHelper::requestsInFlight() == 0; })) << "Enter sent no receipt";
    EXPECT_EQ(host->toast()->kind, feature_test::Toast::Kind::Success) << host->toast()->text.toStdString();
    ASSERT_TRUE(settleUntil([&] { return dueOf(7001) >= 0 && dueOf(7001) < before; })) << "the due did not fall";
    EXPECT_DOUBLE_EQ(dueOf(7001), before - 150);
    EXPECT_EQ(page()->list()->drawer(), nullptr) << "a booked receipt closes the form";

    // Escape closes an open form.
    ASSERT_TRUE(settleUntil([&] { return (receive = shownNamed(QStringLiteral("receivePaymentButton"))) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(receive));
    ASSERT_TRUE(settleUntil([&] { return page()->list()->drawer() != nullptr && QApplication::focusWidget() != nullptr; }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page()->list()->drawer() == nullptr; })) << "Escape closes the form";

    // F5 reloads page 1.
    host->setFocus();
    page()->listController()->duePaymentList.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() >= 10 && ApiHelper::requestsInFlight() == 0; })) << "F5 did not reload page 1";

    // A phone-wide window: the home's Due Payment tile, the card's own form.
    host.reset();
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    StatCardTile* tile = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (StatCardTile* t : host->findChildren<StatCardTile*>())
            if (t->isVisible() && t->titleText() == QStringLiteral("Due Payment"))
                tile = t;
        return tile != nullptr && ApiHelper::requestsInFlight() == 0;
    })) << "no Due Payment tile " << saveScreenshot(host.get(), QStringLiteral("e2e-due-no-tile-390")).toStdString();
    ASSERT_NO_FATAL_FAILURE(press(tile));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(page()->list()->isDesktopLayout());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-due-list-390")).isEmpty());
    checkScreen(QStringLiteral("due list 390"));
    page()->listController()->toggleFormVisibility(QStringLiteral("7001"));
    ASSERT_TRUE(settleUntil([&] { return page()->list()->openCardEditor() != nullptr && page()->list()->openCardEditor()->isVisible(); }));
    checkScreen(QStringLiteral("due card form 390"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-due-card-form-390")).isEmpty());
    page()->listController()->toggleFormVisibility(QStringLiteral("7001"));
    QCoreApplication::processEvents();
}

} // namespace due_payment_road
