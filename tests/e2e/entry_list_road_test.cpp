// End to end on the stand-in: the demo garage owner opens "Sales Invoice", sees the seeded
// invoices and their totals, searches, picks "This Month", deletes an invoice, adds one, returns
// a sale from its row and saves the credit note with stock; from the sidebar picks "Last 30
// Days", searches, walks the rows with the keys, opens one with Enter, views a PDF in place and
// comes back to the same table, and starts a return; at 390 px sees the invoices and the cash
// book as cards, a receipt from a nameless party among them.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>

using namespace road_test;

namespace entry_list_road {

// Adds to the sign-in fixture the lookups for list, form and row menu, plus the ages of the seeded
// invoices, from which the tests work out the counts they expect on whatever day they run.
class EntryListRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        // The presets count back from today, as the stand-in dates its latest invoices.
        clock.clock.setNow(QDateTime::currentMSecsSinceEpoch());
        WebShortcutHelper::instance().init();
    }
    // The stand-in's invoices of the last four weeks, SAL-013 to SAL-020, are this many days old.
    static QList<int> recentSaleAges() { return {26, 22, 18, 14, 10, 6, 3, 1}; }
    // Reads the app's clock and not the system's, so the expected dates are counted from the same
    // "now" that the presets use.
    static QDate today() { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date(); }
    // A missing or malformed date gives an invalid QDate. Its month is 0 and it sorts before any
    // valid date, so both the month check and the range check fail on it.
    static QDate dateOf(const AccountingEntryData& e) { return QDate::fromString(e.invDate.value_or(QString()), Qt::ISODate); }
    bool idle() const { return ApiHelper::requestsInFlight() == 0; }
    void activate()
    {
        // Activation is asked of the window system and may come later, hence the poll that
        // follows.
        host->activateWindow();
        // The page's keys act in the active window only.
        ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == host->window(); }));
    }
    // The keys go to the table, not to the search box (which may take the focus as the page
    // settles): the user clicks the table first.
    void focusTable(GenericEntryListScreen* l)
    {
        ASSERT_TRUE(settleUntil([&] {
            // The focus is asked for again on each poll, because the search box can take it back
            // between two polls; a single setFocus before the wait could be lost.
            if (QApplication::focusWidget() != l->table())
                l->table()->setFocus();
            return QApplication::focusWidget() == l->table();
        }));
    }
    // The value of the row menu's item labelled `label`; "" when it offers none.
    static QString menuValue(GenericActionMenu* menu, const QString& label)
    {
        // A missing menu and a missing item give the same empty string, so one
        // ASSERT_FALSE(isEmpty()) in the caller covers both.
        if (!menu)
            return {};
        // Items are found by the label the user reads, while choose() takes the value behind it.
        // Looking the value up also proves that the row really offers the item.
        for (const auto& entry : menu->entries())
            if (entry.label == label)
                return entry.value;
        return {};
    }
    // Several list screens can exist under the host at once, for example the sales list and the
    // credit notes opened from it. The type label tells them apart, and hidden ones are skipped.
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
    // Gives null without a table and for a row that has no widget built at the moment, as can be
    // the case for rows out of view. Callers wait for a non-null menu before using it.
    GenericActionMenu* rowMenu(GenericEntryListScreen* l, int row) const
    {
        QWidget* built = l->table() ? l->table()->builtRow(row) : nullptr;
        return built ? built->findChild<GenericActionMenu*>() : nullptr;
    }
    // Collects the labels of the visible cards in the order of the widget tree. The tests compare
    // the whole list, so a missing, extra or reordered card is noticed.
    QStringList statLabels(GenericEntryListScreen* l) const
    {
        QStringList out;
        for (auto* card : l->findChildren<AccountingStatCard*>())
            if (card->isVisible())
                out << card->labelText();
        return out;
    }
};

// The steps build on each other in one signed-in session: the invoice added after the deletion
// becomes row 0, so the return is made from row 1, and the saved credit note is compared with the
// copy taken of that row.
TEST_F(EntryListRoadTest, TheOwnerSearchesFiltersDeletesAddsAndReturnsSalesInvoices)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The navigation is started without waiting for its end; the wait on the next line notices
    // when the page is there.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    // Exactly ten rows are expected when the list first opens, while later waits ask for at least
    // ten.
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() == 10 && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryListScreen* l = list();
    SalesEntryController* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    c->screenContext = host.get();
    EXPECT_EQ(l->webFrame()->cardTitle(), QStringLiteral("Sales Invoices"));
    // The cards are polled because they can appear later than the rows.
    EXPECT_TRUE(settleUntil([&] { return statLabels(l) == QStringList{"Total Taxable", "Total Tax", "Total Amount"}; })) << statLabels(l).join(", ").toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-sales-1280")).isEmpty());
    checkScreen(QStringLiteral("entry list sales 1280"));

    // A search by the party's name.
    QLineEdit* search = l->webFrame()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Rahul"));
    // Three of March and two of the last weeks.
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() == 5 && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }))
        << l->model()->rowCount();
    // The count alone could be right with the wrong rows, so each one is checked for the name.
    for (int i = 0; i < l->model()->rowCount(); ++i)
        EXPECT_TRUE(l->model()->at(i).displayPartyName().contains(QStringLiteral("Rahul"))) << l->model()->at(i).displayPartyName().toStdString();
    // Emptying the box with keys sends the same change events as a user's typing, so the list
    // reloads by the normal way.
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; })) << l->model()->rowCount();

    // "This Month" holds this month's invoices of the last weeks and none of March; clearing it
    // brings them all back.
    int thisMonth = 0;
    // The expected count depends on the day of the run. On the 20th the ages 18, 14, 10, 6, 3 and
    // 1 fall in this month, which makes six; on the 5th only 3 and 1 do; on the 1st none does.
    // Comparing months without the year is enough, as the oldest is 26 days back.
    for (const int age : recentSaleAges())
        thisMonth += today().addDays(-age).month() == today().month() ? 1 : 0;
    // The preset is applied by calling the screen directly; the sidebar test goes through the
    // preset panel.
    bx::startDetached(l->applyPreset(QStringLiteral("This Month")), QStringLiteral("this month"));
    // The wait looks at the preset and the loading state, not at the rows, because no rows at all
    // is a correct result early in a month.
    ASSERT_TRUE(settleUntil([&] { return c->entries.preset.peek() == QStringLiteral("This Month") && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(l->model()->rowCount(), thisMonth);
    for (int i = 0; i < l->model()->rowCount(); ++i)
        EXPECT_EQ(dateOf(l->model()->at(i)).month(), today().month()) << l->model()->at(i).invDate.value_or(QString()).toStdString();
    // With nothing to show the frame must switch to its empty state instead of an empty table.
    if (thisMonth == 0)
        EXPECT_EQ(l->webFrame()->shown(), WebListLayout::Shown::Empty);
    bx::startDetached(l->clearRange(), QStringLiteral("clear the month"));
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; })) << l->model()->rowCount();

    // Delete the newest invoice behind the question.
    const qint64 deleted = l->model()->at(0).id.value_or(0);
    // The id of the top row was noted before the menu is opened, because after the deletion
    // another invoice takes its place.
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, 0) != nullptr; }));
    rowMenu(l, 0)->choose(QStringLiteral("delete"));
    // Choosing "delete" must not remove anything by itself; the dialog has to appear and be
    // confirmed.
    ASSERT_TRUE(settleUntil([&] { return visible(QStringLiteral("deleteEntryDialog")) != nullptr; }));
    click(visible(QStringLiteral("deleteEntryDialog"))->findChild<QAbstractButton*>(QStringLiteral("dialogConfirmButton")));
    // The reload is recognised by another id at the top. Asking for a non-empty list first keeps
    // at(0) from being read while the rows are being replaced.
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() > 0 && l->model()->at(0).id != deleted && ApiHelper::requestsInFlight() == 0; }));
    for (int i = 0; i < l->model()->rowCount(); ++i)
        EXPECT_NE(l->model()->at(i).id, deleted);

    // Add an invoice through the form.
    click(l->webFrame()->addButton());
    // The form's number is read a few lines below, so the voucher sequence has to be there first.
    ASSERT_TRUE(settleUntil([&] { return form() && c->hasVoucherSequence.peek() && ApiHelper::requestsInFlight() == 0; }));
    // The sale is filled in through the controller, as this test is about the list.
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(CustomerListData{.id = 9101, .username = QStringLiteral("Rahul Sharma")});
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("ROAD SERVICE"), .price = 650}});
    c->serviceSelectionController->getServiceHsnController(1, QStringLiteral("998714"))->setText(QStringLiteral("998714"));
    c->serviceSelectionController->getServiceGstTaxController(1, QStringLiteral("18"))->setText(QStringLiteral("18"));
    // Lets the form take up the values set on the controller before its number is read and it is
    // submitted.
    QCoreApplication::processEvents();
    const QString number = c->invNumberController->text();
    click(form()->submitButton());
    ASSERT_TRUE(settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0 && !c->isLoading.peek(); }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"))
        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-add-refused")).toStdString();
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() > 0; }));
    // The list is looked up again, since the page may have been rebuilt while the form was open
    // and the old pointer may no longer be the visible one.
    l = list();
    EXPECT_TRUE(l->model()->at(0).invNumber.value_or(QString()).contains(number)) << l->model()->at(0).invNumber.value_or(QString()).toStdString();

    // A sale returned from its row opens the credit note with stock on its return form.
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, 1) != nullptr; }));
    // Row 0 is the invoice just added, which holds a service and no parts, so the one below it is
    // returned. The copy is taken now because the sale is compared with the note long after this
    // list has been left.
    const AccountingEntryData sold = l->model()->at(1);
    const QString soldNumber = sold.invNumber.value_or(QString());
    GenericActionMenu* menu = rowMenu(l, 1);
    const QString returnItem = menuValue(menu, QStringLiteral("Sale Return"));
    ASSERT_FALSE(returnItem.isEmpty());
    menu->choose(returnItem);
    // The return opens two things, the credit notes' page and a form on it, and both must be there
    // before the form is read.
    ASSERT_TRUE(settleUntil([&] { return list(QStringLiteral("Credit Note")) && form() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(form()->_screenTitle(), QStringLiteral("Sale Return (Credit Note With Stock)"));
    // The controller is looked up with a tag, which sets the credit notes with stock apart from
    // other uses of the same class.
    auto* note = bx::findOrNull<CreditNoteController>(QStringLiteral("credit_with_stock"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isReturnFlow.peek());
    // The note comes filled from the sale: its party, the bill it returns and its lines.
    ASSERT_TRUE(settleUntil([&] { return note->selectedParty.peek().has_value() && ApiHelper::requestsInFlight() == 0; }));
    // This remark carries the number of the returned bill, and it serves again after the save to
    // recognise the new note in the list.
    EXPECT_EQ(note->remarkController->text(), QStringLiteral("Return against Bill #") + soldNumber);
    // The sale's lines name a part by typeId, while the form's selected products carry it as id.
    // Both lists keep their order and repeats, so a lost, doubled or swapped part makes them
    // differ.
    QList<qint64> soldParts;
    for (const AccountingEntryItem& line : sold.items.value_or(QList<AccountingEntryItem>()))
        soldParts << line.typeId.value_or(0);
    QList<qint64> returned;
    for (const auto& part : note->serviceSelectionController->selectedVehicleProducts.peek())
        returned << part.id.value_or(0);
    EXPECT_EQ(returned, soldParts) << "every part of the sale comes back";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-return-1280")).isEmpty());

    // What a return leaves to the user: what the note does to the books and its account.
    auto* effect = form()->findChild<BorderTextField*>(QStringLiteral("effectOnField"));
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->props().items.has_value());
    // The callback used below would take a value whether or not the list offers it, so the offer
    // is checked separately.
    bool offeredDecrease = false;
    for (const DropdownItem& item : *effect->props().items)
        offeredDecrease = offeredDecrease || item.name == QStringLiteral("Decrease Sales");
    EXPECT_TRUE(offeredDecrease);
    // The callback is copied first: choosing may rebuild the field's properties, and with them the
    // function that is still running.
    const auto choose = effect->props().onItemSelected;
    choose(QVariant(QStringLiteral("Decrease Sales")));
    // The account is set on the controller, without a search in its field; it completes what the
    // return left open before the note is submitted.
    note->expenseAccount.set(CustomerListData{.id = 9004, .username = QStringLiteral("Shop Rent"), .companyName = QStringLiteral("Shop Rent")});
    QCoreApplication::processEvents();

    // Saved, the note closes and heads its list, with the sale's parts and quantities.
    click(form()->submitButton());
    ASSERT_TRUE(settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0 && !note->isLoading.peek(); }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"))
        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-return-refused")).toStdString();
    // Kept outside the lambda so that the failure message can still show the remark of the last
    // list seen.
    GenericEntryListScreen* notes = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        notes = list(QStringLiteral("Credit Note"));
        // An older note may head the list until the reload is done, so the wait asks for the
        // remark with this bill's number and not just for some row.
        return notes && notes->model()->rowCount() > 0 && notes->model()->at(0).remark.value_or(QString()) == QStringLiteral("Return against Bill #") + soldNumber;
    })) << (notes && notes->model()->rowCount() ? notes->model()->at(0).remark.value_or(QString()).toStdString() : std::string("no notes"));
    const AccountingEntryData saved = notes->model()->at(0);
    EXPECT_EQ(saved.originalBillNumber.value_or(QString()), soldNumber);
    EXPECT_EQ(saved.displayPartyName(), sold.displayPartyName()) << "the customer who returns";
    const QList<AccountingEntryItem> lines = saved.items.value_or(QList<AccountingEntryItem>());
    // Equal sizes are asserted before the loop, as it reads both lists by the same index. With no
    // lines the loop does not run and the optional list of the sale is not dereferenced.
    ASSERT_EQ(lines.size(), sold.items.value_or(QList<AccountingEntryItem>()).size());
    for (int i = 0; i < lines.size(); ++i) {
        const AccountingEntryItem& was = sold.items->at(i);
        // The tax code and rate are compared too, since the note has to reverse the sale on the
        // same terms and not merely name the same parts.
        EXPECT_EQ(lines[i].typeId, was.typeId);
        EXPECT_EQ(lines[i].quantity, was.quantity);
        EXPECT_EQ(lines[i].hsnCode, was.hsnCode);
        EXPECT_EQ(lines[i].gstTax, was.gstTax);
    }
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-credit-notes-1280")).isEmpty());
}

// This test uses the keyboard and the sidebar where the previous one calls the screen directly.
// The "Last 30 Days" preset chosen early must survive the search, the opened form and the PDF
// view, and the later counts rest on it.
TEST_F(EntryListRoadTest, FromTheSidebarTheLastMonthsInvoicesAreSearchedWalkedOpenedViewedInPlaceAndReturned)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // "Transaction", then its group "Sales Invoice", whose first row is the invoices' list.
    ASSERT_NO_FATAL_FAILURE(pressMenu(QStringLiteral("Transaction"), QStringLiteral("Sales Invoice")));
    // The group and its first row share one label, so two rows with that name mean the group is
    // open. The list being there already is accepted as well.
    ASSERT_TRUE(settleUntil([&] { return list() || shownAll(QStringLiteral("navRow:Sales Invoice")).size() == 2; }));
    if (!list()) {
        // The opening group moves the rows below it, so a press before the screen is still could
        // land on the wrong one. The last match is the row inside the group.
        waitForStillScreen();
        ASSERT_NO_FATAL_FAILURE(press(shownAll(QStringLiteral("navRow:Sales Invoice")).last()));
    }
    ASSERT_TRUE(settleUntil([&] { return list() && list()->model()->rowCount() == 10 && idle(); }))
        << route().toStdString() << " " << (list() ? list()->model()->rowCount() : -1) << saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-sidebar")).toStdString();
    GenericEntryListScreen* l = list();
    SalesEntryController* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    ASSERT_NO_FATAL_FAILURE(activate());
    // F2 and the arrow keys below are sent to the table, so it must hold the focus first.
    ASSERT_NO_FATAL_FAILURE(focusTable(l));

    // F2 opens the presets; "Last 30 Days" keeps the eight invoices of the last weeks.
    QTest::keyClick(l->table(), Qt::Key_F2);
    QAbstractButton* last30 = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QWidget* row : shownAll(QStringLiteral("presetRow")))
            if (auto* b = qobject_cast<QAbstractButton*>(row); b && b->text() == QStringLiteral("Last 30 Days"))
                last30 = b;
        return last30 != nullptr;
    })) << "F2 did not open the presets";
    press(last30);
    // The preset's name changes before its rows are in, so the end of loading is awaited too.
    ASSERT_TRUE(settleUntil([&] { return c->entries.preset.peek() == QStringLiteral("Last 30 Days") && !c->isLoading.peek() && idle(); }));
    ASSERT_EQ(l->model()->rowCount(), int(recentSaleAges().size()));
    for (int i = 0; i < l->model()->rowCount(); ++i) {
        const QDate day = dateOf(l->model()->at(i));
        // Thirty days include today, so the earliest is 29 days back: on 30 June the range runs
        // from 1 June to 30 June. The oldest seeded age, 26, lies inside it.
        EXPECT_TRUE(day >= today().addDays(-29) && day <= today()) << l->model()->at(i).invDate.value_or(QString()).toStdString();
    }

    // A search within them by the number: SAL-019 down to SAL-013.
    QLineEdit* search = l->webFrame()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("SAL-01"));
    // Of the eight, SAL-020 lacks the text "SAL-01", which leaves SAL-013 to SAL-019, seven in
    // all. An older SAL-012 would match the text, so the count also shows that the search stays
    // within the preset.
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() == 7 && !c->isLoading.peek() && idle(); })) << l->model()->rowCount();
    // The first and last rows fix the order, newest on top, on which the key walk below relies.
    EXPECT_EQ(l->model()->at(0).invNumber.value_or(QString()), QStringLiteral("SAL-019"));
    EXPECT_EQ(l->model()->at(6).invNumber.value_or(QString()), QStringLiteral("SAL-013"));

    // Down three times, Up once and Enter open the second invoice in its form.
    const qint64 second = l->model()->at(1).id.value_or(0);
    ASSERT_NO_FATAL_FAILURE(focusTable(l));
    // The first Down selects row 0, the next two go to rows 1 and 2, and Up returns to row 1, the
    // invoice whose id was noted. The detour shows that Up works and that Enter opens the current
    // row, not the first.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(l->table(), key);
    QTest::keyClick(l->table(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return form() && idle(); }));
    // A form without an entry gives 0, which differs from the noted id, so a blank new form would
    // fail here.
    EXPECT_EQ(form()->props().entry ? form()->props().entry->id.value_or(0) : 0, second);
    // Escape goes to the first field, where a user's focus would be, or to the form itself if it
    // has no such field. Nothing was changed, so the form is expected to close and show the list
    // again.
    QTest::keyClick(form()->firstField() ? form()->firstField() : static_cast<QWidget*>(form()), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return !form() && list() && idle(); }));
    l = list();

    // An invoice with its own address shows its PDF in place of the table; closing it brings back
    // the same rows at the same place, without asking the server again.
    QTest::keyClick(search = l->webFrame()->findChild<QLineEdit*>(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    // Eight rows, not ten or more, come back: emptying the search leaves the preset in force.
    ASSERT_TRUE(settleUntil([&] { return l->model()->rowCount() == int(recentSaleAges().size()) && !c->isLoading.peek() && idle(); }));
    // If the rows did not scroll, the offset would be 0 before and after, and the check that the
    // place is restored would prove nothing.
    ASSERT_TRUE(settleUntil([&] { return l->_scrollController->maxOffset() > 0; })) << "the eight rows scroll at 800 px";
    l->_scrollController->jumpTo(l->_scrollController->maxOffset());
    QCoreApplication::processEvents();
    // Read back from the controller after the jump, so the later comparison uses the position
    // really reached.
    const int offset = l->_scrollController->offset();
    int withPdf = -1;
    // The search runs from the bottom up, because the table has just been scrolled to its end and
    // the last rows are the ones in view, with their menus built.
    for (int i = l->model()->rowCount() - 1; i >= 0 && withPdf < 0; --i)
        if (l->model()->at(i).invoiceUrl.value_or(QString()).size() > 0)
            withPdf = i;
    ASSERT_GE(withPdf, 0) << "the stand-in gives odd invoices their address";
    // The ids are noted in order, so a changed, missing or moved row shows up after the viewer is
    // closed.
    const QList<qint64> ids = [&] {
        QList<qint64> out;
        for (int i = 0; i < l->model()->rowCount(); ++i)
            out << l->model()->at(i).id.value_or(0);
        return out;
    }();
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, withPdf) != nullptr; }));
    const QString view = menuValue(rowMenu(l, withPdf), QStringLiteral("View PDF"));
    ASSERT_FALSE(view.isEmpty());
    int loads = 0;
    // Counts each time loading switches on. It is set up before the viewer opens, so a reload on
    // the way in or on the way back is counted.
    bx::Worker counting = bx::ever(c->isLoading, [&loads](bool on) { loads += on ? 1 : 0; }, l);
    rowMenu(l, withPdf)->choose(view);
    ASSERT_TRUE(settleUntil([&] { return l->_customFormContent && shownAll(QStringLiteral("pdfViewerClose")).size() == 1 && idle(); }));
    // The frame is gone, not merely covered: the viewer takes its place in the page.
    EXPECT_EQ(l->webFrame(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-pdf-1280")).isEmpty());
    checkScreen(QStringLiteral("entry list pdf 1280"));
    press(shownAll(QStringLiteral("pdfViewerClose")).first());
    ASSERT_TRUE(settleUntil([&] { return l->webFrame() && l->webFrame()->isVisible() && idle(); }));
    // The frame is built again when the viewer closes, so its scroll position has to be put back.
    // That may take some turns after the frame is visible, hence the poll.
    ASSERT_TRUE(settleUntil([&] { return l->_scrollController->offset() == offset; })) << l->_scrollController->offset() << " for " << offset;
    QList<qint64> after;
    for (int i = 0; i < l->model()->rowCount(); ++i)
        after << l->model()->at(i).id.value_or(0);
    EXPECT_EQ(after, ids);
    EXPECT_EQ(c->entries.preset.peek(), QStringLiteral("Last 30 Days"));
    // The worker writes to a local variable, so it is ended before the test goes on, and later
    // loads do not count.
    counting.dispose();
    EXPECT_EQ(loads, 0) << "the list was asked for again";

    // A return started from the same table opens the credit note's return form.
    ASSERT_TRUE(settleUntil([&] { return rowMenu(l, 0) != nullptr; }));
    const QString returnItem = menuValue(rowMenu(l, 0), QStringLiteral("Sale Return"));
    ASSERT_FALSE(returnItem.isEmpty());
    rowMenu(l, 0)->choose(returnItem);
    // The same return path as in the first test, here started from a table that was rebuilt after
    // the viewer, which shows that its row menus still work.
    ASSERT_TRUE(settleUntil([&] { return list(QStringLiteral("Credit Note")) && form() && idle(); }));
    EXPECT_EQ(form()->_screenTitle(), QStringLiteral("Sale Return (Credit Note With Stock)"));
}

TEST_F(EntryListRoadTest, OnANarrowWindowTheInvoicesAreCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    // The card list has to exist before it is read, since the narrow page has it in place of the
    // table. The count is at least ten here, not exactly ten.
    ASSERT_TRUE(settleUntil([&] { return list() && list()->cardList() && list()->model()->rowCount() >= 10 && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryListScreen* l = list();
    EXPECT_TRUE(l->cardList()->isVisible());
    // The layout is checked on its own, because visible cards alone would not show that the page
    // considers itself narrow.
    EXPECT_FALSE(l->isDesktopLayout());
    EXPECT_TRUE(settleUntil([&] { return statLabels(l) == QStringList{"Total Taxable", "Total Tax", "Total Amount"}; })) << statLabels(l).join(", ").toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-sales-390")).isEmpty());
    checkScreen(QStringLiteral("entry list sales 390"));
}

// The cash book uses the same list screen under another type label. The test turns on its newest
// receipt, whose party has no name, so the card must stay readable without one.
TEST_F(EntryListRoadTest, OnANarrowWindowTheCashBookIsCardsAndANamelessPartysReceiptShowsItsAccount)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/cashEntry")), QStringLiteral("open the cash book"));
    GenericEntryListScreen* l = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // Assigned inside the poll so that the same pointer is used after the wait; it stays null
        // until a visible list with this label exists.
        l = list(QStringLiteral("Cash"));
        return l && l->cardList() && l->model()->rowCount() >= 10 && idle();
    }));
    EXPECT_FALSE(l->isDesktopLayout());
    EXPECT_TRUE(l->cardList()->isVisible());
    // The newest, a receipt from a party saved without a name: the party side shows no name,
    // the cash account its own, each with its side of the entry.
    const AccountingEntryData receipt = l->model()->at(0);
    // Fixes which entry the following checks speak about: if the seeded data got a newer one, this
    // line would fail first and explain the rest.
    EXPECT_EQ(receipt.entryNumber.value_or(QString()), QStringLiteral("CV-013"));
    EXPECT_EQ(receipt.displayPartyName(), QStringLiteral("Cash")) << "the cash account stands in for the missing name";
    // The card is asked for by the row's model index, so the texts read below belong to this
    // receipt and not to a neighbour.
    QWidget* card = l->cardList()->cardDelegate()->cardFor(l->model()->index(0, 0));
    ASSERT_NE(card, nullptr);
    const QStringList shown = cardTexts(card);
    EXPECT_TRUE(shown.contains(QStringLiteral("Cash"))) << shown.join(" | ").toStdString();
    // Both sides must be labelled on the card. With the party's name missing, these labels are
    // what tells the two halves of the entry apart.
    EXPECT_TRUE(shown.contains(QStringLiteral("Credit")) && shown.contains(QStringLiteral("Debit"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Walk-in counter sale"))) << shown.join(" | ").toStdString();
    // The cash book shows a single total, unlike the sales list with its taxable and tax cards,
    // and the exact comparison would notice any card left over from there.
    EXPECT_TRUE(settleUntil([&] { return statLabels(l) == QStringList{"Total Amount"}; })) << statLabels(l).join(", ").toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-list-cash-390")).isEmpty());
    checkScreen(QStringLiteral("entry list cash 390"));
}

} // namespace entry_list_road
