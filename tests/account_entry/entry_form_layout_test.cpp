// The entry form's layout: title and crumbs, where the submit sits, the cash and bank amount,
// the expense total, the journal lines and summary, and the submit's save.

#include "app/web/widgets/web_form_layout.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace entry_form_test;

namespace {

using EntryFormLayoutTest = EntryFormScreenTest;
using EntryFormJournalTest = EntryFormScreenTest;
using EntryFormSubmitTest = EntryFormScreenTest;

// Gives null both for a null field and for a field with no line edit inside, so a failed lookup
// can be passed straight in and is caught by the caller's own check.
QLineEdit* lineOf(QWidget* field) { return field ? field->findChild<QLineEdit*>() : nullptr; }

// Sends key events instead of calling setText, so the edit takes the same path as a user's typing.
// The ASSERT returns from this helper alone; the calling test goes on after it fails.
void typeInto(QWidget* field, const QString& text)
{
    QLineEdit* line = lineOf(field);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // With the old text selected, the first key replaces it: "abc" typed after "0" leaves "abc",
    // not "0abc".
    line->selectAll();
    // keyClicks with an empty string would send no key at all, so clearing is a Backspace over the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

// Opens the form afresh for each case and compares the derived title with the frame's, while the
// crumbs keep the plain type and the width limit stays at 750.
TEST_F(EntryFormLayoutTest, TitleAndCrumbsByTypeAndReturnFlow)
{
    // A nullopt title leaves the form to work one out from the type. An empty returnType means the
    // return flow is left off.
    struct Case {
        const char* type;
        std::optional<QString> title;
        const char* returnType;
        const char* shown;
    };
    // "GstExpense" with no title reads "GST Expenses". A given title is shown bare, unless a
    // return type is set: then "sale_return" puts "Sale Return" in front and the given title in
    // brackets.
    const Case cases[] = {
        {"Purchase Order", std::nullopt, "", "Purchase Order"},
        {"GstExpense", std::nullopt, "", "GST Expenses"},
        {"Credit Note", QStringLiteral("Credit Note With Stock"), "sale_return", "Sale Return (Credit Note With Stock)"},
        {"Credit Note", QStringLiteral("Credit Note With Stock"), "", "Credit Note With Stock"},
    };
    for (const Case& k : cases) {
        // The old window goes before the registry is cleared, so the form is gone by the time its
        // controller is dropped and the next case starts with fresh state.
        host.reset();
        bx::Registry::instance().reset();
        const QString type = QString::fromUtf8(k.type);
        // The casts give the branches one common pointer type, which the conditional operator
        // needs because sibling controller classes don't convert to each other. The last branch
        // converts to the base by itself.
        GenericEntryController* c = type == QLatin1String("Purchase Order") ? static_cast<GenericEntryController*>(controllerOf<EstimatePurchaseEntryController>(type))
                                    : type == QLatin1String("GstExpense")   ? static_cast<GenericEntryController*>(controllerOf<GstExpenseController>(type))
                                                                            : controllerOf<CreditNoteController>(type);
        // Reads the first character, which is zero for "". The return state is set before open so
        // that the form is built with it.
        if (*k.returnType) {
            c->isReturnFlow.set(true);
            c->returnType.set(QString::fromUtf8(k.returnType));
        }
        open({.controller = c, .title = k.title});
        EXPECT_EQ(form->_screenTitle(), QString::fromUtf8(k.shown)) << k.type;
        EXPECT_EQ(form->frame()->props().title, QString::fromUtf8(k.shown));
        EXPECT_EQ(form->frame()->props().breadcrumbs, (QStringList{QStringLiteral("Transaction"), type}));
        EXPECT_EQ(form->frame()->props().maxWidth, 750);
    }
}

// Narrow to wide and back on one open form: the submit changes parent at each resize, and text
// typed before the first resize must survive it.
TEST_F(EntryFormLayoutTest, SubmitIsTheBottomBarWhenNarrowAndFollowsTheBodyWhenWideKeepingWhatWasTyped)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c}, 390);
    // Looked up once and used after both resizes, so the test relies on the wrapper being moved
    // between parents rather than created again.
    auto* shake = child<QWidget>("entrySubmitShake");
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->parentWidget()->objectName(), QStringLiteral("submitBottomBar"));
    EXPECT_TRUE(shown(form->submitButton()));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/new_sale_390")).size() > 0);
    // One text lives in the entry controller and the other in the form's own search controller, so
    // both places are covered by the resize.
    c->remarkController->setText(QStringLiteral("Brake job"));
    form->partySearchController->setText(QStringLiteral("RAVI"));

    host->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(shake->parentWidget()->objectName(), QStringLiteral("submitAtBodyEnd"));
    EXPECT_TRUE(shown(form->submitButton()));
    EXPECT_FALSE(shown(child<QWidget>("submitBottomBar")));
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("Brake job"));
    // Reads the line edit on screen rather than its controller, which shows that the field is
    // still tied to the kept text.
    EXPECT_EQ(lineOf(child<QWidget>("partyField"))->text(), QStringLiteral("RAVI"));

    host->resize(390, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(shake->parentWidget()->objectName(), QStringLiteral("submitBottomBar"));
}

// The loop covers the cheque setting off and on; the amounts are then typed into the form left
// open by the last pass, the one with the cheque details shown.
TEST_F(EntryFormLayoutTest, ChequeDetailsFollowTheSettingAndTheAmountIsMarkedAsTyped)
{
    for (const int cheque : {0, 1}) {
        host.reset();
        bx::Registry::instance().reset();
        // The reply is set before the controller and the form are created, so whichever of them
        // asks for the settings gets this pass's value.
        server.reply("POST", "account_setting_list",
                     FakeReply::json(ordered_json{{"status", 1}, {"account_setting", {{"id", 1}, {"is_gst", 0}, {"is_sub_gst", 0}, {"check_dd_number", cheque}}}}.dump()));
        auto* c = controllerOf<CashBankController>(QStringLiteral("Bank"), QStringLiteral("bank"));
        GenericEntryController::lastBankAccountId = 9002;
        open({.controller = c});
        EXPECT_EQ(shown(child<QWidget>("chequeDetails")), cheque == 1) << cheque;
        EXPECT_TRUE(shown(field("cashBankAmountField")));
        EXPECT_EQ(field("cashBankAmountField")->props().hint, QStringLiteral("0.00"));
        EXPECT_EQ(*field("cashBankAmountField")->props().label, QStringLiteral("Amount (₹)"));
    }
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/bank_voucher_1280")).size() > 0);
    // The loop's pointer is out of scope, so the controller is found again by the tag "bank" it
    // was created with.
    auto* c = bx::find<CashBankController>(QStringLiteral("bank"));
    struct Case {
        const char* typed;
        bool error;
    };
    // Zero counts as an error just as text that is no number does. Since typing replaces the old
    // text, 12.5 starts from an error and shows both flags swapping over.
    for (const Case k : {Case{"0", true}, Case{"abc", true}, Case{"12.5", false}}) {
        typeInto(field("cashBankAmountField"), QString::fromUtf8(k.typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(c->amountError.peek(), k.error) << k.typed;
        EXPECT_EQ(c->amountSuccess.peek(), !k.error) << k.typed;
        // The field's props are checked apart from the controller's flags, so a flag that changes
        // without reaching the field is noticed.
        EXPECT_EQ(field("cashBankAmountField")->props().isError, k.error) << k.typed;
        EXPECT_EQ(field("cashBankAmountField")->props().isValid, !k.error) << k.typed;
    }
}

// The error must appear on the edit itself, with no submit pressed in between.
TEST_F(EntryFormLayoutTest, ClearingTheExpenseTotalMarksItAtOnce)
{
    auto* c = controllerOf<ExpenseController>(QStringLiteral("Expense"));
    open({.controller = c});
    // A good amount comes first so that the later clearing is a real edit from a valid state, not
    // an empty field that was left alone.
    typeInto(field("expenseTotalField"), QStringLiteral("250"));
    EXPECT_TRUE(field("expenseTotalField")->props().isValid);
    EXPECT_FALSE(field("expenseTotalField")->props().isError);
    typeInto(field("expenseTotalField"), QString());
    EXPECT_EQ(c->amountController->text(), QString());
    EXPECT_TRUE(c->amountError.peek());
    EXPECT_TRUE(field("expenseTotalField")->props().isError);
    EXPECT_FALSE(field("expenseTotalField")->props().isValid);
}

// One form goes through the whole life of a journal: two starting lines, a typed debit, an added
// credit line, the balance check and an added debit line. Later steps depend on the lines left by
// earlier ones.
TEST_F(EntryFormJournalTest, LinesTheirSidesAndTheSummary)
{
    auto* c = controllerOf<JournalEntryController>(QStringLiteral("Journal"));
    open({.controller = c});
    // Finds the rows anew at each call, since adding a line can change them, and flushes pending
    // deletions first so that discarded rows are not counted.
    const auto rows = [this] {
        feature_test::flushDeletes();
        return form->findChildren<QWidget*>(QStringLiteral("journalLineRow"));
    };
    ASSERT_EQ(rows().size(), 2);
    // Two lines are the least a journal keeps, so neither can be deleted. With a third line,
    // below, each row gets its button.
    EXPECT_TRUE(form->findChildren<QToolButton*>(QStringLiteral("journalLineDelete")).isEmpty());
    // A Dr line: debit typed, credit read-only with a dash.
    QWidget* first = rows().at(0);
    auto* credit = first->findChild<BorderTextField*>(QStringLiteral("journalCreditField"));
    ASSERT_NE(credit, nullptr);
    EXPECT_TRUE(credit->props().readOnly);
    EXPECT_EQ(credit->props().hint, QStringLiteral("—"));
    auto* debit = first->findChild<BorderTextField*>(QStringLiteral("journalDebitField"));
    EXPECT_FALSE(debit->props().readOnly);
    typeInto(debit, QStringLiteral("100"));
    EXPECT_EQ(child<QLabel>("journalTotalDebit")->text(), QStringLiteral("₹100.00"));
    // No credit is entered yet, so the difference is the whole debit: 100 - 0.
    EXPECT_EQ(child<QLabel>("journalDifference")->text(), QStringLiteral("₹100.00"));
    EXPECT_FALSE(child<QLabel>("journalDifference")->property("balanced").toBool());
    EXPECT_TRUE(lineOf(debit)->hasFocus()) << "typing keeps the row and its focus";

    // Debit above credit: the next line is a credit.
    QTest::mouseClick(child<QWidget>("addJournalLine"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // An ASSERT, because reading index 2 on a shorter list would be out of range.
    ASSERT_EQ(c->items.peek().size(), 3);
    EXPECT_EQ(c->items.peek().at(2).itemType, QStringLiteral("Cr"));
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(form->findChildren<QToolButton*>(QStringLiteral("journalLineDelete")).size(), 3);

    struct Case {
        double dr, cr;
        bool balanced;
    };
    // The summary's colour is the validation's paise rule: each total through round2, so
    // 99.995 is 100.00 but 99.994 is 99.99, though it differs by less than 0.01.
    for (const Case k : {Case{100, 99.98, false}, Case{100, 99.994, false}, Case{100.00, 99.995, true}, Case{100, 100, true}}) {
        // The rates go straight into the model. The third line, added above, is set to zero so
        // that the totals are just dr and cr.
        c->items.update([&](QList<AccountingEntryItem>& lines) {
            lines[0].rate = k.dr;
            lines[1].rate = k.cr;
            lines[2].rate = 0;
        });
        // Changing the items directly passes by the fields' typing, so the totals are recalculated
        // by hand before the label is read.
        c->calculateJournalTotals();
        QCoreApplication::processEvents();
        EXPECT_EQ(child<QLabel>("journalDifference")->property("balanced").toBool(), k.balanced) << k.dr << " " << k.cr;
        // The label's property and the controller's own check must give the same answer, or the
        // summary would contradict the validation.
        EXPECT_EQ(c->isJournalBalanced(), k.balanced);
    }
    // Balanced: the next line is a debit.
    c->items.update([](QList<AccountingEntryItem>& lines) { lines.removeLast(); });
    // The removed line had a rate of zero, so 100 against 100 stays balanced when the totals are
    // taken again.
    c->calculateJournalTotals();
    const qsizetype before = c->items.peek().size();
    QTest::mouseClick(child<QWidget>("addJournalLine"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(c->items.peek().size(), before + 1);
    EXPECT_EQ(c->items.peek().last().itemType, QStringLiteral("Dr"));
}

// Nothing is filled in before the press, so the missing party must stop the save before a request
// is made.
TEST_F(EntryFormSubmitTest, AnInvalidFormShakesAndSendsNothing)
{
    // With an answer ready, a save that slipped through would complete and close the form, and the
    // checks below would catch it.
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // Gives a request time to go out; without the wait, an empty request list would prove little.
    settle();
    EXPECT_TRUE(c->partyError.peek());
    EXPECT_TRUE(FormValidationUX::submitAttempted().peek());
    EXPECT_TRUE(server.requestsTo("/api/sale_add").empty());
    EXPECT_FALSE(result->has_value()) << "the form stays open";
}

// A sale the checks let through: a party, the cash side and a picked service.
void makeValid(SalesEntryController* c)
{
    // Set on the controller rather than through the pickers. Both tests call this after the form
    // is open, so the values go into a form already loaded.
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(CustomerListData{.id = 57, .username = QStringLiteral("Ravi"), .companyName = QStringLiteral("Ravi Traders")});
    c->invoiceType.set(QStringLiteral("Without GST"));
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 5, .name = QStringLiteral("WASH"), .price = 300}});
}

// Runs once as a screen of its own and once embedded; the two differ in how success is reported,
// not in what is sent.
TEST_F(EntryFormSubmitTest, AValidSaleSavesOnceReloadsTheListAndClosesWithTrueOrCallsOnSuccess)
{
    // The sale_add reply waits on this gate, which leaves time to press again while the save is
    // pending.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1,"message":"Saved"})").heldBy(gate));
    server.reply("POST", "sale_list", FakeReply::json(R"({"status":1,"data":[]})"));
    for (const bool embedded : {false, true}) {
        host.reset();
        bx::Registry::instance().reset();
        // Earlier requests are cleared so that the count of one save applies to this pass alone.
        server.clearRequests();
        auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
        int succeeded = 0;
        GenericEntryFormScreen::Props props{.controller = c, .isEmbedded = embedded};
        if (embedded)
            props.onSuccess = [&succeeded] { ++succeeded; };
        open(props);
        if (embedded)
            EXPECT_EQ(child<QWidget>("entrySubmitShake")->parentWidget()->objectName(), QStringLiteral("submitAtBodyEnd"));
        makeValid(c);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Counts from the requests already seen, because opening the form can send some of its
        // own.
        ASSERT_TRUE(server.waitForRequests(server.requestCount() + 1));
        QCoreApplication::processEvents();
        // A second press and Enter while the save is held send nothing.
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Return in a text field is a second way to submit, so it has to be held off as well as
        // the button.
        QTest::keyClick(lineOf(child<QWidget>("partyField")), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestsTo("/api/sale_add").size(), 1u);
        EXPECT_TRUE(form->submitButton()->isBusy());
        const ordered_json body = server.requestsTo("/api/sale_add").front().json();
        // The number field holds just "010"; the prefix and the year part are joined on when the
        // request is built.
        EXPECT_EQ(body["inv_number"], "SAL-010-24/25") << body.dump();
        gate->open();
        settle();
        EXPECT_GE(server.requestsTo("/api/sale_list").size(), 1u) << "the list is reloaded";
        if (embedded) {
            EXPECT_EQ(succeeded, 1);
        } else {
            ASSERT_TRUE(result->has_value());
            EXPECT_TRUE((*result)->toBool());
        }
        gate = std::make_shared<bx::test::ReplyGate>();
        gate->open();
    }
}

// The refusal is a status of 0 in the reply's body, with its message meant for the user. The form
// has to stay open with its values so that the save can be tried again.
TEST_F(EntryFormSubmitTest, ARefusedSaveKeepsEveryValueAndItem)
{
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":0,"message":"Server busy, try later"})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    makeValid(c);
    c->remarkController->setText(QStringLiteral("Keep me"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(server.requestsTo("/api/sale_add").size(), 1u);
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("Keep me"));
    EXPECT_EQ(c->serviceSelectionController->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(57));
    // A refused save must not move on to the next number.
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("010"));
    const auto toast = host->toast();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->text, QStringLiteral("Server busy, try later"));
    // The busy state has to end on failure too, or the button could not be pressed again.
    EXPECT_FALSE(form->submitButton()->isBusy());
}

} // namespace
