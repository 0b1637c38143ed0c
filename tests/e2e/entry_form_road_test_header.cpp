// End to end on the stand-in: the demo garage owner reaches "Sales Invoice" through the
// "Transaction" menu, enters a sale from the keyboard (party searched and picked, its vehicle,
// Cash / Debit, a service), saves it with Enter, opens it again and exports its PDF; writes a
// balanced three-line journal; and at 390 px reaches the same sales form through the menu.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "platform/state/async.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>

using namespace road_test;

namespace entry_form_header_road {

// A field's callback is called on a copy, as the field itself does: the call may rebuild the
// field's parameters, the callback among them.
template <class F, class... Args>
void call(F callback, Args&&... args)
{
    callback(std::forward<Args>(args)...);
}

// The lookups below search the widget tree again on each call, because screens are built, hidden
// and replaced as a test moves on. A null result therefore means "not there now", which suits
// polling inside settleUntil.
class EntryHeaderRoadTest : public StandinRoadTest {
protected:
    // The base set-up runs first, so the shortcuts and the test paths are in place before a test
    // body signs in.
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
        // This switch holds for the whole process: while it is on, Qt's writable locations point
        // to test directories instead of the user's own. TearDown has to turn it off again.
        QStandardPaths::setTestModeEnabled(true);
    }
    // The base is torn down while the test paths still apply, so whatever it resolves on the way
    // out stays in the test directories. Only then do later tests in the process get the normal
    // locations back.
    void TearDown() override
    {
        StandinRoadTest::TearDown();
        QStandardPaths::setTestModeEnabled(false);
    }
    // Gives the first visible form, or null. The tests read null in two ways: before a click it
    // means the form has not opened yet, and after a submit it means the form has closed, which is
    // how they recognise an accepted save.
    GenericEntryFormScreen* form() const
    {
        for (auto* f : host->findChildren<GenericEntryFormScreen*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    // The More screen's tile (or a tile of the sheet it opened) with this title: the last shown.
    void pressTile(const QString& title)
    {
        // Declared outside the lambda because the press after the wait needs the tile that the
        // last poll found.
        QAbstractButton* found = nullptr;
        // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well. The screenshot in the message is taken only when the wait
        // fails, since gtest evaluates the streamed part on failure alone.
        ASSERT_TRUE(settleUntil([&] {
            // Cleared on each poll, so a tile that went away since the previous poll is not kept.
            // The loop does not stop at a match: when the More screen and a sheet over it both
            // show the title, the later one in shownAll's order wins.
            found = nullptr;
            for (QWidget* w : shownAll(QStringLiteral("menuGridCard")))
                if (auto* tile = qobject_cast<QAbstractButton*>(w); tile && tile->text() == title)
                    found = tile;
            return found != nullptr;
        })) << title.toStdString() << saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-tiles-390")).toStdString();
        press(found);
    }
    // The field is found by type and object name inside the given form, so the form must be open.
    // Callers ask again for each use and do not hold the pointer while the party choice changes
    // the form.
    ModernSuggestionField<CustomerListData>* partyField(GenericEntryFormScreen* f) const
    {
        return f->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("partyField"));
    }
    // Through the menu to the sales invoices, then "Add Sale Entry": the new form.
    void openNewSale(const QString& prefix)
    {
        // The prefix is handed on to the row lookup: "navRow:" stands before the title in the
        // object names of the sidebar's rows.
        ASSERT_NO_FATAL_FAILURE(pressMenu(QStringLiteral("Transaction"), QStringLiteral("Sales Invoice"), prefix));
        // The list's add button: the desktop page's "Add Sale", the narrow list's "Add Sale Entry".
        const auto addButtons = [this] { return shownAll(QStringLiteral("addEntryButton")) + shownAll(QStringLiteral("addButton")); };
        // Running out of time here is not a failure. It means the menu press did not lead to the
        // list, so the row is pressed once more, and the wait after it decides.
        if (!settleUntil([&] { return !addButtons().isEmpty(); }))
            pressRow(QStringLiteral("Sales Invoice"), prefix);
        ASSERT_TRUE(settleUntil([&] { return !addButtons().isEmpty(); })) << route().toStdString();
        // The concatenation puts "addEntryButton" matches ahead of "addButton" ones, so that name
        // is taken if both are on screen.
        click(addButtons().first());
        // The visible form alone is not enough: requests it starts on opening may still be filling
        // it, so the helper returns once none is in flight.
        ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    }
};

// One sale is followed through its whole life. The controller found after opening the form is kept
// throughout, as it outlives the form: it holds the draft while the form is open and the list's
// rows after the save. The form pointer is good only until the save closes the form, so later
// steps call form() again.
TEST_F(EntryHeaderRoadTest, AtDesktopWidthASaleIsEnteredFromTheKeyboardSavedReopenedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_NO_FATAL_FAILURE(openNewSale(QStringLiteral("navRow:")));
    auto* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    GenericEntryFormScreen* f = form();
    // The invoice number is read and used for saving further down, so the test first waits until
    // the controller has its voucher sequence.
    ASSERT_TRUE(settleUntil([&] { return c->hasVoucherSequence.peek(); }));
    for (const char* heading : {"VOUCHER DETAILS", "PARTY", "SOURCE"})
        EXPECT_FALSE(texts(QString::fromLatin1(heading)).isEmpty()) << heading;
    // The counterpart of the check after the party is picked: the vehicle section must be missing
    // now and present then, which shows that the party brings it in.
    EXPECT_TRUE(texts(QStringLiteral("VEHICLE (OPTIONAL)")).isEmpty()) << "no party yet";

    // The first field has the focus; the party by typing and the arrow keys.
    host->activateWindow();
    // QWidget::focusWidget on the window gives the child that holds the focus within that window,
    // even if the window is not the active one. The check thus does not hang on the desktop
    // granting activation.
    ASSERT_TRUE(settleUntil([&] { return f->window()->focusWidget() == f->firstField(); }));
    QLineEdit* partyInput = qobject_cast<QLineEdit*>(partyField(f)->input());
    click(partyInput);
    partyInput->setFocus();
    QTest::keyClicks(partyInput, QStringLiteral("ravi"));
    // Both conditions matter: without an open panel and at least one suggestion, the Down and
    // Return that follow would have nothing to move to or pick.
    ASSERT_TRUE(settleUntil([&] { return partyField(f)->isPanelShown() && !partyField(f)->props().suggestions.empty(); }));
    QTest::keyClick(partyInput, Qt::Key_Down);
    QTest::keyClick(partyInput, Qt::Key_Return);
    // Picking a party also starts loading its vehicles. Waiting for the party alone would let the
    // checks below run before the vehicle rows arrive.
    ASSERT_TRUE(settleUntil([&] { return c->selectedParty.peek() && !f->isLoadingVehicles.peek() && ApiHelper::requestsInFlight() == 0; }));
    // Comparing with an optional makes a party without an id fail, where a value_or default could
    // hide it.
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(9010));
    EXPECT_FALSE(texts(QStringLiteral("VEHICLE (OPTIONAL)")).isEmpty());
    EXPECT_FALSE(texts(QStringLiteral("Group: Sundry Debtors")).isEmpty());
    // Two rows are needed because the next step clicks index 1. Choosing the second row also shows
    // that the click decides the vehicle, not just a default on the first.
    ASSERT_TRUE(settleUntil([&] { return f->findChildren<QWidget*>(QStringLiteral("vehicleRow")).size() >= 2; }));
    click(f->findChildren<QWidget*>(QStringLiteral("vehicleRow")).at(1));
    EXPECT_EQ(c->selectedVehicleId.peek(), std::optional<qint64>(9102));

    // Cash / Debit from its list; the invoice type stays as the GST setting leaves it.
    auto* cashDebit = f->findChild<QWidget*>(QStringLiteral("paymentTypeField"))->findChild<BorderTextField*>();
    // The items are what make this field a list to choose from. The choice is then made through
    // the field's callback, without opening the popup.
    ASSERT_TRUE(cashDebit->props().items.has_value());
    call(cashDebit->props().onItemSelected, QStringLiteral("Debit"));
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Debit"));
    BorderTextField* invoiceType = f->findChild<BorderTextField*>(QStringLiteral("invoiceTypeField"));
    // With the field disabled the test must not force a value into it. Either way an invoice type
    // has to be set by the check below, chosen here or filled in by the form.
    if (!invoiceType->props().isDisabled)
        call(invoiceType->props().onItemSelected, QStringLiteral("GST"));
    EXPECT_TRUE(c->invoiceType.peek().has_value());
    // The service is placed straight into the selection controller, bypassing the selection sheet.
    // The HSN and GST text controllers are fetched by the same id 1, which ties both texts to this
    // service.
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("GENERAL SERVICE"), .price = 500}});
    c->serviceSelectionController->getServiceHsnController(1, QStringLiteral("998714"))->setText(QStringLiteral("998714"));
    c->serviceSelectionController->getServiceGstTaxController(1, QStringLiteral("18"))->setText(QStringLiteral("18"));
    // Lets the rebuilds queued by the direct changes run, so the screenshot shows the service that
    // was just set.
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-sale-1280")).isEmpty());
    checkScreen(QStringLiteral("sale header 1280"));

    // Enter in the invoice number saves.
    const QString number = c->invNumberController->text();
    // The number was copied before this point, while the draft is still in the controller, so it
    // can be compared with the saved row after the form has gone.
    QLineEdit* numberInput = f->findChild<BorderTextField*>(QStringLiteral("invNumberField"))->findChild<QLineEdit*>();
    numberInput->setFocus();
    QTest::keyClick(numberInput, Qt::Key_Return);
    // A refused save leaves the form open, so the closing form is the sign of success. The toast's
    // text goes into the message to tell why it was refused.
    ASSERT_TRUE(settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0; }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"));
    // The form can close before the list is loaded again, hence a second wait for rows and for the
    // end of loading.
    ASSERT_TRUE(settleUntil([&] { return !c->entries.rows.peek().isEmpty() && !c->isLoading.peek(); }));
    // Taken by value because the rows may be replaced while the copy is still needed to reopen the
    // entry. The new sale is expected at the top.
    const AccountingEntryData saved = c->entries.rows.peek().first();
    // The entry number is preferred and the invoice number is the fallback. "Contains" accepts a
    // stored number with more text around the one shown in the form; with neither present the
    // empty string fails, provided a number was shown.
    EXPECT_TRUE(saved.entryNumber.value_or(saved.invNumber.value_or(QString())).contains(number));

    // Opened again, its menu exports its PDF into the downloads.
    bx::startDetached(AppPages::_handleGenericEntryNav(saved, c, std::nullopt, host.get()), QStringLiteral("open the saved sale"));
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    // This caption tells an opened entry from a blank new form, which form() alone cannot do.
    EXPECT_EQ(form()->submitButton()->text(), QStringLiteral("Update Entry"));
    QPushButton* menu = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        const QList<QWidget*> menus = shownAll(QStringLiteral("entryActionMenu"));
        // The button is looked up on each poll, as the form may still be building its menu. The
        // wait ends only when all five actions are in, so the search below does not run over a
        // half-filled menu.
        menu = menus.isEmpty() ? nullptr : qobject_cast<QPushButton*>(menus.first());
        return menu && menu->menu()->actions().size() == 5;
    }));
    QAction* pdf = nullptr;
    for (QAction* a : menu->menu()->actions())
        if (a->text() == QLatin1String("PDF File"))
            pdf = a;
    ASSERT_NE(pdf, nullptr);
    // Triggering the action runs it without popping up the menu, whose own event loop could hold
    // up the test.
    pdf->trigger();
    // A toast from the earlier save may still be showing, so the test waits for the wording of the
    // export and not just for any toast.
    ASSERT_TRUE(settleUntil([&] { return host->toast() && host->toast()->text.startsWith(QStringLiteral("Saved to ")); }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"));
    // The path is whatever follows the nine characters of "Saved to ": "Saved to /tmp/a.pdf" gives
    // "/tmp/a.pdf". A change to the toast's wording has to be made here too.
    QFile file(host->toast()->text.mid(QStringLiteral("Saved to ").size()));
    EXPECT_EQ(QFileInfo(file.fileName()).absolutePath(), QDir(downloadDir.path()).absolutePath()) << "this process's own downloads";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // A PDF starts with these five bytes, so an empty file or an error page saved under the name
    // is caught.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-sale-edit-1280")).isEmpty());
    file.close();
    file.remove();
}

// The journal balances by its figures: 500 on the debit side against 300 + 200 on the credit side.
// The lines are filled from top to bottom, and for each the side comes first, then the account,
// then the amount, because the side decides which amount field is used.
TEST_F(EntryHeaderRoadTest, AtDesktopWidthABalancedThreeLineJournalIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    pressRow(QStringLiteral("Transaction"), QStringLiteral("navRow:"));
    // A press on the group while the shell still starts can be lost: the user presses again.
    if (!settleUntil([&] { return !shownAll(QStringLiteral("navRow:Journal Entry")).isEmpty(); }))
        pressRow(QStringLiteral("Transaction"), QStringLiteral("navRow:"));
    // The row belongs to the "Transaction" group and can be pressed only once that group is open,
    // which is what the wait above secures.
    pressRow(QStringLiteral("Journal Entry"), QStringLiteral("navRow:"));
    const auto addButtons = [this] { return shownAll(QStringLiteral("addEntryButton")) + shownAll(QStringLiteral("addButton")); };
    ASSERT_TRUE(settleUntil([&] { return !addButtons().isEmpty(); })) << route().toStdString();
    click(addButtons().first());
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    auto* c = bx::findOrNull<JournalEntryController>();
    ASSERT_NE(c, nullptr);
    GenericEntryFormScreen* f = form();
    // Finds a line by its "lineIndex" property, not by its place among the children, and skips
    // hidden rows. It is called anew after each change, since switching a side or picking an
    // account may rebuild the row.
    const auto row = [&](int i) -> QWidget* {
        for (QWidget* r : f->findChildren<QWidget*>(QStringLiteral("journalLineRow")))
            if (r->property("lineIndex").toInt() == i && r->isVisible())
                return r;
        return nullptr;
    };
    // A single click has to be enough for three lines, so the form is expected to open with two.
    click(f->findChild<QWidget*>(QStringLiteral("addJournalLine")));
    ASSERT_TRUE(settleUntil([&] { return row(0) && row(1) && row(2); }));
    // Each line's account searched and picked, its amount typed.
    struct Line {
        const char* search;
        const char* amount;
        bool debit;
    };
    const Line lines[] = {{"patil", "500", true}, {"ravi", "300", false}, {"sai", "200", false}};
    for (int i = 0; i < 3; ++i) {
        if (!lines[i].debit && c->items.peek().at(i).itemType != QStringLiteral("Cr")) {
            QToolButton* chip = row(i)->findChild<QToolButton*>(QStringLiteral("journalTypeChip"));
            chip->menu()->findChild<QAction*>(QStringLiteral("journalSideCr"))->trigger();
            // The chip is read from a freshly found row, because the switch may have replaced the
            // row and the chip that was clicked. A null row counts as not ready.
            ASSERT_TRUE(settleUntil([&] {
                QWidget* r = row(i);
                return r && r->findChild<QToolButton*>(QStringLiteral("journalTypeChip"))->text().startsWith(QStringLiteral("Cr"));
            }));
        }
        auto* account = row(i)->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("journalAccountField"));
        QLineEdit* input = qobject_cast<QLineEdit*>(account->input());
        input->setFocus();
        QTest::keyClicks(input, QString::fromLatin1(lines[i].search));
        ASSERT_TRUE(settleUntil([&] { return account->isPanelShown() && !account->props().suggestions.empty(); })) << lines[i].search;
        QTest::keyClick(input, Qt::Key_Down);
        QTest::keyClick(input, Qt::Key_Return);
        // No amount has been typed yet, so a quantity above zero comes from the account pick and
        // shows that it reached the controller. The panel must also be gone before the keys go to
        // the amount field.
        ASSERT_TRUE(settleUntil([&] { return c->items.peek().at(i).quantity.value_or(0) > 0 && !account->isPanelShown(); })) << lines[i].search;
        auto* amount = row(i)->findChild<BorderTextField*>(lines[i].debit ? QStringLiteral("journalDebitField") : QStringLiteral("journalCreditField"));
        QLineEdit* amountInput = amount->findChild<QLineEdit*>();
        amountInput->setFocus();
        QTest::keyClicks(amountInput, QString::fromLatin1(lines[i].amount));
    }
    // Equal sides alone would also hold for a journal with no amounts, so the debit total of 500
    // is required as well.
    ASSERT_TRUE(settleUntil([&] { return c->isJournalBalanced() && c->journalTotalDebit.peek() == 500; }));
    // Taking the focus out of the last field lets any open suggestion list close; left open it
    // could cover the submit button.
    f->setFocus();
    ASSERT_TRUE(settleUntil([&] { return shownAll(QStringLiteral("floatingLayer")).isEmpty(); })) << "a suggestion list stays open";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-journal-1280")).isEmpty());
    checkScreen(QStringLiteral("journal 1280"));
    click(f->submitButton());
    // The result is kept instead of asserted at once, so a refused form can first be made to show
    // its errors.
    const bool closed = settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0; });
    if (!closed) {
        // Validation runs again and its events are processed before the assertion below takes the
        // screenshot, so the picture can show which fields were refused.
        c->validateForm();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(closed) << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"))
                        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-journal-refused")).toStdString();
}

// The narrow layout takes another way to the same form: bottom bar, More screen, tile, list, add
// button. The test ends once the party is picked and its vehicles are offered; saving is covered
// at desktop width.
TEST_F(EntryHeaderRoadTest, AtPhoneWidthTheSalesFormIsReachedThroughTheTransactionMenu)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The phone's More screen ("Dashboard" in the bottom bar), then its Transaction entries.
    // The shell starts up before it takes taps: wait for five quiet turns.
    int quiet = 0;
    ASSERT_TRUE(settleUntil([&] {
        // One busy poll sets the count back to zero: three quiet turns, then a request, and five
        // more in a row are needed. A short gap between two start-up requests therefore does not
        // pass for readiness.
        quiet = ApiHelper::requestsInFlight() == 0 && !shownAll(QStringLiteral("barSlot:Dashboard")).isEmpty() ? quiet + 1 : 0;
        return quiet >= 5;
    }));
    QWidget* dashboard = shownAll(QStringLiteral("barSlot:Dashboard")).last();
    host->activateWindow();
    press(dashboard);
    // If the tap has no effect, the same button is worked by the keyboard. The assertion after
    // this block accepts either way.
    if (!settleUntil([&] { return !shownAll(QStringLiteral("genericMoreScreen")).isEmpty(); })) {
        dashboard->setFocus();
        QTest::keyClick(dashboard, Qt::Key_Return);
    }
    ASSERT_TRUE(settleUntil([&] { return !shownAll(QStringLiteral("genericMoreScreen")).isEmpty(); }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-no-more-390")).toStdString();
    // The "Transaction" section of the More screen holds the "Sales Invoice" tile.
    ASSERT_NO_FATAL_FAILURE(pressTile(QStringLiteral("Sales Invoice")));
    // The first press may open a sheet with a tile of the same title instead of the list.
    // pressTile takes the last one shown, so the second press then lands on the sheet's tile.
    if (!settleUntil([&] { return !shownAll(QStringLiteral("addEntryButton")).isEmpty(); }))
        ASSERT_NO_FATAL_FAILURE(pressTile(QStringLiteral("Sales Invoice")));
    ASSERT_TRUE(settleUntil([&] { return !shownAll(QStringLiteral("addEntryButton")).isEmpty(); })) << route().toStdString();
    click(shownAll(QStringLiteral("addEntryButton")).first());
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryFormScreen* f = form();
    auto* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(settleUntil([&] { return c->hasVoucherSequence.peek() && ApiHelper::requestsInFlight() == 0; }));
    // Checks where the button sits at this width: its grandparent must be the bottom bar. An extra
    // wrapper widget between the two would break this line without any visible change.
    EXPECT_EQ(f->submitButton()->parentWidget()->parentWidget()->objectName(), QStringLiteral("submitBottomBar"));
    host->activateWindow();
    QLineEdit* partyInput = qobject_cast<QLineEdit*>(partyField(f)->input());
    click(partyInput);
    partyInput->setFocus();
    QTest::keyClicks(partyInput, QStringLiteral("ravi"));
    // The list of matches has to be open and filled before the arrow key is sent, as on the wide
    // layout.
    ASSERT_TRUE(settleUntil([&] { return partyField(f)->isPanelShown() && !partyField(f)->props().suggestions.empty(); }));
    QTest::keyClick(partyInput, Qt::Key_Down);
    QTest::keyClick(partyInput, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return c->selectedParty.peek() && !f->isLoadingVehicles.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(texts(QStringLiteral("VEHICLE (OPTIONAL)")).isEmpty());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-header-sale-390")).isEmpty());
    checkScreen(QStringLiteral("sale header 390"));
}

} // namespace entry_form_header_road
