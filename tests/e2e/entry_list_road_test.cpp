// End to end on the stand-in: the demo garage owner opens "Sales Invoice", sees the seeded
// invoices and their totals, searches, picks "This Month", deletes an invoice, adds one, starts
// a sale return from a row and, at 390 px, sees the invoices as cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"

#include <QAbstractButton>
#include <QApplication>

using namespace road_test;

namespace entry_list_road {

class EntryListRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
    }
    GenericEntryListScreen* list(const QString& typeLabel = QStringLiteral("Sale")) const
    {
        for (auto* l : host->findChildren<GenericEntryListScreen*>())
            if (l->isVisible() && l->props().typeLabel == typeLabel)
                return l;
        return nullptr;
    }
    GenericEntryFormScreen* form() const
    {
        for (auto* f : host->findChildren<GenericEntryFormScreen*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    GenericActionMenu* rowMenu(GenericEntryListScreen* l, int row) const
    {
        QWidget* built = l->table() ? l->table()->builtRow(row) : nullptr;
        return built ? built->findChild<GenericActionMenu*>() : nullptr;
    }
    QStringList statLabels(GenericEntryListScreen* l) const
    {
        QStringList out;
        for (auto* card : l->findChildren<AccountingStatCard*>())
            if (card->isVisible())
                out << card->labelText();
        return out;
    }
};

TEST_F(EntryListRoadTest, TheOwnerSearchesFiltersDeletesAddsAndReturnsSalesInvoices)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() == 10 && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryListScreen* l = list();
    SalesEntryController* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    c->screenContext = host.get();
    EXPECT_EQ(l->webFrame()->cardTitle(), QStringLiteral("Sales Invoices"));
    EXPECT_TRUE(settleUntil([&] { return statLabels(l) == QStringList{"Total Taxable", "Total Tax", "Total Amount"}; })) << statLabels(l).join(", ").toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-sales-1280")).isEmpty());
    checkScreen(QStringLiteral("entry list sales 1280"));

    // A search by the party's name.
    QLineEdit* search = l->webFrame()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Rahul"));
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() == 3 && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }))
        << l->model()->rowCount();
    for (int i = 0; i < l->model()->rowCount(); ++i)
        EXPECT_TRUE(l->model()->at(i).displayPartyName().contains(QStringLiteral("Rahul"))) << l->model()->at(i).displayPartyName().toStdString();
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; })) << l->model()->rowCount();

    // "This Month" holds none of the March invoices; clearing it brings them back.
    bx::startDetached(l->applyPreset(QStringLiteral("This Month")), QStringLiteral("this month"));
    ASSERT_TRUE(settleUntil([&] { return c->entries.preset.peek() == QStringLiteral("This Month") && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(l->model()->rowCount(), 0);
    EXPECT_EQ(l->webFrame()->shown(), WebListLayout::Shown::Empty);
    bx::startDetached(l->clearRange(), QStringLiteral("clear the month"));
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; })) << l->model()->rowCount();

    // Delete the newest invoice behind the question.
    const qint64 deleted = l->model()->at(0).id.value_or(0);
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, 0) != nullptr; }));
    rowMenu(l, 0)->choose(QStringLiteral("delete"));
    ASSERT_TRUE(settleUntil([&] { return visible(QStringLiteral("deleteEntryDialog")) != nullptr; }));
    click(visible(QStringLiteral("deleteEntryDialog"))->findChild<QAbstractButton*>(QStringLiteral("dialogConfirmButton")));
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() > 0 && l->model()->at(0).id != deleted && ApiHelper::requestsInFlight() == 0; }));
    for (int i = 0; i < l->model()->rowCount(); ++i)
        EXPECT_NE(l->model()->at(i).id, deleted);

    // Add an invoice through the form.
    click(l->webFrame()->addButton());
    ASSERT_TRUE(settleUntil([&] { return form() && c->hasVoucherSequence.peek() && ApiHelper::requestsInFlight() == 0; }));
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(CustomerListData{.id = 9101, .username = QStringLiteral("Rahul Sharma")});
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("ROAD SERVICE"), .price = 650}});
    c->serviceSelectionController->getServiceHsnController(1, QStringLiteral("998714"))->setText(QStringLiteral("998714"));
    c->serviceSelectionController->getServiceGstTaxController(1, QStringLiteral("18"))->setText(QStringLiteral("18"));
    QCoreApplication::processEvents();
    const QString number = c->invNumberController->text();
    click(form()->submitButton());
    ASSERT_TRUE(settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0 && !c->isLoading.peek(); }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"))
        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-add-refused")).toStdString();
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() > 0; }));
    l = list();
    EXPECT_TRUE(l->model()->at(0).invNumber.value_or(QString()).contains(number)) << l->model()->at(0).invNumber.value_or(QString()).toStdString();

    // A sale returned from its row opens the credit note with stock on its return form.
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, 1) != nullptr; }));
    GenericActionMenu* menu = rowMenu(l, 1);
    bool offered = false;
    for (const auto& entry : menu->entries())
        offered = offered || entry.label == QStringLiteral("Sale Return");
    ASSERT_TRUE(offered);
    for (const auto& entry : menu->entries())
        if (entry.label == QStringLiteral("Sale Return"))
            menu->choose(entry.value);
    ASSERT_TRUE(settleUntil([&] { return list(QStringLiteral("Credit Note")) && form() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(form()->_screenTitle(), QStringLiteral("Sale Return (Credit Note With Stock)"));
    auto* note = bx::findOrNull<CreditNoteController>(QStringLiteral("credit_with_stock"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isReturnFlow.peek());
    // The note comes filled from the sale: its party, the bill it returns and its lines.
    ASSERT_TRUE(settleUntil([&] { return note->selectedParty.peek().has_value() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(note->remarkController->text().startsWith(QStringLiteral("Return against Bill #"))) << note->remarkController->text().toStdString();
    EXPECT_FALSE(note->serviceSelectionController->selectedVehicleProducts.peek().isEmpty());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-return-1280")).isEmpty());
}

TEST_F(EntryListRoadTest, TheKeyboardWalksTheRowsAndAnInvoicePdfOpensInPlace)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryListScreen* l = list();
    SalesEntryController* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);

    // "Last 30 Days" asks with its dates; clearing asks without.
    bx::startDetached(l->applyPreset(QStringLiteral("Last 30 Days")), QStringLiteral("last 30 days"));
    ASSERT_TRUE(settleUntil([&] { return c->entries.preset.peek() == QStringLiteral("Last 30 Days") && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_TRUE(c->entries.startDate.peek().has_value());
    bx::startDetached(l->clearRange(), QStringLiteral("clear"));
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; }));

    // Down twice and Enter open the second invoice in its form.
    const qint64 second = l->model()->at(1).id.value_or(0);
    host->activateWindow();
    // The page's keys act in the active window only.
    ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == host->window(); }));
    // The keys go to the page, not to its search box (which may take the focus as the page
    // settles): the user clicks the table first.
    ASSERT_TRUE(settleUntil([&] {
        if (QApplication::focusWidget() != l->table())
            l->table()->setFocus();
        return QApplication::focusWidget() == l->table();
    }));
    QTest::keyClick(l->table(), Qt::Key_Down);
    QTest::keyClick(l->table(), Qt::Key_Down);
    QTest::keyClick(l->table(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(form()->props().entry ? form()->props().entry->id.value_or(0) : 0, second);
    QTest::keyClick(form()->firstField() ? form()->firstField() : static_cast<QWidget*>(form()), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return !form() && list(); }));
    l = list();

    // An invoice with its own address shows its PDF in place of the list; closing brings the rows back.
    int withPdf = -1;
    for (int i = 0; i < l->model()->rowCount() && withPdf < 0; ++i)
        if (l->model()->at(i).invoiceUrl.value_or(QString()).size() > 0)
            withPdf = i;
    ASSERT_GE(withPdf, 0) << "the stand-in gives odd invoices their address";
    l->viewPdf(l->model()->at(withPdf));
    ASSERT_TRUE(settleUntil([&] { return l->_customFormContent && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(l->webFrame(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-pdf-1280")).isEmpty());
    const int rows = l->model()->rowCount();
    l->_closeForm();
    ASSERT_TRUE(settleUntil([&] { return l->webFrame() && l->webFrame()->isVisible(); }));
    EXPECT_EQ(l->model()->rowCount(), rows);
}

TEST_F(EntryListRoadTest, OnANarrowWindowTheInvoicesAreCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    ASSERT_TRUE(settleUntil([&] { return list() && list()->cardList() && list()->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryListScreen* l = list();
    EXPECT_TRUE(l->cardList()->isVisible());
    EXPECT_FALSE(l->isDesktopLayout());
    EXPECT_TRUE(settleUntil([&] { return statLabels(l) == QStringList{"Total Taxable", "Total Tax", "Total Amount"}; })) << statLabels(l).join(", ").toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-sales-390")).isEmpty());
    checkScreen(QStringLiteral("entry list sales 390"));
}

} // namespace entry_list_road
