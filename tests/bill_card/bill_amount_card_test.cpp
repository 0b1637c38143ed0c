// The bill summary card over a job card engine and an accounting entry: which rows show, the
// GST breakdown, the round-off suggestion, the discount cap, the recorded payments with their
// edit and delete, the amount text and the Journal summary.

#include "app/utils/helper/payment_edit_dialog.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "tests/job_sheet/job_sheet_test_support.h"
#include "tests/support/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace job_sheet_test;
using bx::test::FakeReply;

namespace {

// Collects the labels of the rows a user could see, recognising a row by its dynamic "label"
// property instead of by class. findChildren walks the whole tree in child order, so the tests can
// compare the list from the top down. isVisibleTo(card) leaves out rows hidden inside the card
// without needing the window itself to be on screen.
QStringList rowLabels(QWidget* card)
{
    QStringList out;
    for (QWidget* row : card->findChildren<QWidget*>()) {
        if (row->isVisibleTo(card) && row->property("label").isValid())
            out << row->property("label").toString();
    }
    return out;
}

// Returns the amount of the first visible row with this label that also carries an "amountText".
// The "<no row>" result keeps a missing row apart from a row with an empty amount, and shows up as
// such in the failure message.
QString rowAmount(QWidget* card, const QString& label)
{
    for (QWidget* row : card->findChildren<QWidget*>()) {
        // A widget without the property gives an empty string here, so `label` has to be non-empty
        // for the match to mean anything.
        if (row->isVisibleTo(card) && row->property("label").toString() == label && row->property("amountText").isValid())
            return row->property("amountText").toString();
    }
    return QStringLiteral("<no row>");
}

// Stands in for a user's typing: it puts the text in the field's controller and then calls
// onChanged, through which the card hears of the edit. The text goes in whole, as one change, not
// character by character.
void typeInto(QWidget* row, const char* fieldName, const QString& text)
{
    auto* field = row->findChild<BorderTextField*>(QString::fromLatin1(fieldName));
    // A fatal assertion in a helper leaves the helper and not the test, so after a wrong field
    // name the caller runs on with nothing typed.
    ASSERT_NE(field, nullptr) << fieldName;
    field->controller()->setText(text);
    if (field->props().onChanged)
        field->props().onChanged(text);
}

// Builds a recorded advance. An empty `by` leaves paymentBy at its default, which is how the tests
// get a label without a bracketed part, such as "Advance 1" against "Advance 2 (Cash)". `by` is
// dereferenced, so it must not be null.
JobCardAdvancePayment advance(qint64 id, double amount, const char* by)
{
    JobCardAdvancePayment p;
    p.id = id;
    p.paymentAmount = amount;
    if (*by)
        p.paymentBy = QString::fromLatin1(by);
    return p;
}

// Builds a recorded discount. Its paymentBy ends up in the brackets of the row label, as in
// "Discount 1 (Discount)".
JobCardDiscountPayment discountPaid(qint64 id, double amount)
{
    JobCardDiscountPayment p;
    p.id = id;
    p.paymentAmount = amount;
    p.paymentBy = QStringLiteral("Discount");
    return p;
}

// Sets up an engine and hosts one card at a time in a window. A test prepares its data, calls
// show() and then works on the returned card. The card's callbacks capture the fixture and use
// `deleted` and `formatted`, so the window has to go before the fixture does.
class BillAmountCardTest : public JobSheetTest {
protected:
    void TearDown() override
    {
        // The order matters: pending requests finish while the widgets they may report to still
        // exist, then the window goes, then deletions still queued, and the base fixture is taken
        // down last.
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        window.reset();
        feature_test::flushDeletes();
        JobSheetTest::TearDown();
    }

    // A garage engine with one service line of `price` (no GST unless `gst`), in `status`.
    GenericJobsheetController* engineWith(double price, const char* status = "Ready", const char* gst = "0", GenericJobsheetOptions options = {})
    {
        GenericJobsheetController* c = engine("garage", std::move(options));
        c->selectedCustomer.set(customer(1));
        // The service list is replaced directly, so the refresh bump follows to announce it before
        // the status is set.
        c->serviceSelectionController->selectedServices.set({service(1, price, gst)});
        c->serviceSelectionController->bumpRefresh();
        c->jobStatus.set(QString::fromLatin1(status));
        // The event loop turns before the round-off is worked out, so that work queued by the new
        // services and status has run and the round-off starts from current totals.
        turnEventLoop();
        c->recalculateRoundOff();
        return c;
    }

    // Puts a fresh card in a new window, dropping the one from an earlier call. The returned
    // pointer is owned by the page, so it is valid until the next show() or TearDown. Without a
    // `jobsheetId` the card has to find the id through its owner.
    BillAmountCard* show(BillAmountOwner owner, int width = 1280, std::optional<QString> jobsheetId = std::nullopt)
    {
        window = std::make_unique<feature_test::ScreenHost>(QSize(width, 900));
        BillAmountCard* made = nullptr;
        window->push([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            // formatAmount looks at `formatted` on each call instead of copying it, so a test can
            // change the formatter after the card is built. While it is empty, amounts get two
            // decimals: 50 becomes "50.00".
            made = new BillAmountCard({.controller = owner,
                                       .jobsheetId = jobsheetId,
                                       .onDeletePayment = [this](const QString& id) { deleted << id; },
                                       .formatAmount = [this](double a) { return formatted ? formatted(a) : QString::number(a, 'f', 2); }},
                                      page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        // `made` is filled in by the page builder, which must have run by the end of this call, or
        // the caller would get null.
        QCoreApplication::processEvents();
        return made;
    }

    std::unique_ptr<feature_test::ScreenHost> window;
    // Payment ids the card handed to onDeletePayment, in the order they came.
    QStringList deleted;
    // Optional replacement for the default amount format; empty means the two-decimal fallback in
    // show().
    std::function<QString(double)> formatted;
};

} // namespace

TEST_F(BillAmountCardTest, OutsideTheReadyStatusesOnlyTotalsAndPendingShow)
{
    // Transportation is switched on, so the missing transport row below is due to the status and
    // not to the setting.
    bx::put(new InvoiceSettingController)->isCheckTransportation.set(QStringLiteral("1"));
    GenericJobsheetController* c = engineWith(99.60, "In Process");
    BillAmountCard* card = show(BillAmountOwner(c));
    EXPECT_EQ(card->transportRow(), nullptr);
    EXPECT_EQ(card->discountEditRow(), nullptr);
    EXPECT_EQ(card->roundOffRow(), nullptr);
    EXPECT_EQ(rowLabels(card), (QStringList{QStringLiteral("Total Bill Amount"), QStringLiteral("Pending Payment")}));

    // The status changes on the live card, which has to bring in the additional rows by itself
    // once events are processed.
    c->jobStatus.set(QStringLiteral("Ready"));
    QCoreApplication::processEvents();
    ASSERT_NE(card->transportRow(), nullptr);
    EXPECT_TRUE(card->transportRow()->isVisibleTo(card));
    EXPECT_TRUE(rowLabels(card).contains(QStringLiteral("Discount"))) << "a card not loaded for editing shows the discount read-only";
    EXPECT_EQ(card->discountEditRow(), nullptr);
}

// Drives the breakdown through three states of one card: halves, integrated tax and no tax. The
// tax type and amounts are written straight to the engine's observables, so what is checked is the
// card's choice of rows and not the tax calculation.
TEST_F(BillAmountCardTest, TheGstBreakdownShowsTheHalvesUnlessIgstHasAnAmount)
{
    gstOn();
    GenericJobsheetController* c = engineWith(1000, "In Process", "18");
    BillAmountCard* card = show(BillAmountOwner(c));
    // mid(0, 4) also fixes the position: the breakdown comes first in the card, in this order,
    // ahead of the bill total.
    EXPECT_EQ(rowLabels(card).mid(0, 4), (QStringList{QStringLiteral("Basic Amount"), QStringLiteral("State Tax (SGST)"),
                                                      QStringLiteral("Central Tax (CGST)"), QStringLiteral("Total Tax")}));

    // "IGST" with no IGST amount still lists the halves.
    c->calculatedInvoiceType().set(QStringLiteral("IGST"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rowLabels(card).contains(QStringLiteral("State Tax (SGST)")));
    EXPECT_FALSE(rowLabels(card).contains(QStringLiteral("Integrated Tax (IGST)")));

    // 180 is 18% of the 1000 service. With the type already "IGST", it is this amount that
    // switches the rows over.
    c->totalIgstAmount().set(180);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rowLabels(card).contains(QStringLiteral("Integrated Tax (IGST)")));
    EXPECT_FALSE(rowLabels(card).contains(QStringLiteral("State Tax (SGST)")));

    // No tax at all: no breakdown, though a taxable amount exists.
    for (auto* tax : {&c->totalIgstAmount(), &c->totalSgstAmount(), &c->totalCgstAmount()})
        tax->set(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rowLabels(card).contains(QStringLiteral("Basic Amount")));
    EXPECT_FALSE(rowLabels(card).contains(QStringLiteral("Total Tax")));
}

TEST_F(BillAmountCardTest, WithoutInvoiceSettingsRoundOffShowsForPaiseAndSuggestsTheRounding)
{
    GenericJobsheetController* c = engineWith(99.60);
    // The settings are removed after the engine is set up but before the card is built, so the
    // card starts without them and falls back to its defaults.
    bx::remove<InvoiceSettingController>({}, true);
    BillAmountCard* card = show(BillAmountOwner(c));
    EXPECT_EQ(card->transportRow(), nullptr) << "transport is off without settings";
    ASSERT_NE(card->roundOffRow(), nullptr) << "round-off is on without settings";

    // 99.60 + 0.40 = 100.00 is the rounding the card would suggest itself, so no message appears.
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("0.40"));
    EXPECT_TRUE(card->roundOffMessage().isEmpty());
    EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), 100.0);

    // 1 is a valid number but not the suggested rounding. The suggestion is worked out from the
    // bill before round-off, so it stays at +0.40, while the total becomes 99.60 + 1 = 100.60.
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("1"));
    EXPECT_EQ(card->roundOffMessage(), QStringLiteral("Suggested: +0.40"));
    EXPECT_DOUBLE_EQ(c->roundOffAmount.peek(), 1.0) << "the typed value is applied all the same";
    EXPECT_NEAR(c->finalTotalAmount().peek(), 100.60, 1e-9);
    EXPECT_TRUE(c->isCheckRoundOff.peek());
    // The engine's total is current at once, but the row is read after events have run, since the
    // card refreshes through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(rowAmount(card, QStringLiteral("Total Bill Amount")), QStringLiteral("₹100.60"));
}

// The bill of 110.10 less the recorded 10.50 leaves 99.60, which rounds up by 0.40. Were the
// recorded discount left out, 0.40 would not bring 110.10 to a whole amount, so the two typed
// values show which base is used.
TEST_F(BillAmountCardTest, ARecordedDecimalDiscountCountsInTheRoundOff)
{
    GenericJobsheetController* c = engineWith(110.10);
    c->isEditMode.set(true);
    JobCardRecord loaded;
    loaded.id = 77;
    loaded.billAmount = 99.60;
    c->jobListDetail().set({loaded});
    c->discountPayments().set({discountPaid(5, 10.50)});
    BillAmountCard* card = show(BillAmountOwner(c));
    ASSERT_NE(card->roundOffRow(), nullptr) << "net 99.60 has paise";
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("0.40"));
    EXPECT_TRUE(card->roundOffMessage().isEmpty()) << "110.10 - 10.50 rounds up by 0.40";
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("0.50"));
    EXPECT_EQ(card->roundOffMessage(), QStringLiteral("Suggested: +0.40"));
    QCoreApplication::processEvents();
    // The recorded discount has a numbered row of its own, apart from the discount being edited.
    EXPECT_TRUE(rowLabels(card).contains(QStringLiteral("Discount 1 (Discount)"))) << rowLabels(card).join(QStringLiteral(", ")).toStdString();
}

TEST_F(BillAmountCardTest, AnOverCapDiscountIsAppliedShownAndRefusedBySave)
{
    GenericJobsheetController* c = engineWith(500);
    // Edit mode together with a loaded record is what turns the discount into an editable row; the
    // first test, without them, gets the read-only one.
    c->isEditMode.set(true);
    JobCardRecord loaded;
    loaded.id = 77;
    c->jobListDetail().set({loaded});
    BillAmountCard* card = show(BillAmountOwner(c));
    ASSERT_NE(card->discountEditRow(), nullptr);
    // The cap is the bill itself: 650 against 500 gives the error, yet the value is still applied.
    // 500 - 650 would be -150, which is held at 0, and with nothing left to pay the payment state
    // reads "received".
    typeInto(card->discountEditRow(), "discountField", QStringLiteral("650"));
    EXPECT_EQ(card->discountError(), QStringLiteral("Max discount: ₹500.00"));
    EXPECT_EQ(c->paymentReceiveOrPending().peek(), QStringLiteral("received"));
    EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), 0.0) << "recalculated with the discount (never below 0)";

    // The engine's save check is what refuses it.
    c->selectedVehicle().set(vehicle(1));
    // The vehicle, meter reading and reminder are settled beforehand so that they don't stand in
    // the way of the amount check. The error text is compared too, since a bare false would not
    // tell which field was refused.
    c->meterReadingController->setText(QStringLiteral("12000"));
    c->setReminderOptional(true);
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(c->discountAmountErrorText.peek(), QStringLiteral("Max discount: ₹500.00"));

    // A negative transport is marked as well, and refused the same way.
    bx::put(new InvoiceSettingController)->isCheckTransportation.set(QStringLiteral("1"));
    QCoreApplication::processEvents();
    // The discount is cleared first, so that the excess discount can't be the reason for the
    // second refusal.
    c->discountAmountController.set(QString());
    ASSERT_NE(card->transportRow(), nullptr);
    typeInto(card->transportRow(), "transportField", QStringLiteral("-20"));
    EXPECT_EQ(card->transportError(), QStringLiteral("Invalid amount"));
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(c->transportationAmountErrorText.peek(), QStringLiteral("Invalid amount"));
}

// Numbering runs separately for advances and discounts, and the payer is added in brackets when
// there is one. Delivery takes the edit and delete buttons away from the recorded payments.
TEST_F(BillAmountCardTest, RecordedPaymentsAreLabelledAndLockedOnceDelivered)
{
    GenericJobsheetController* c = engineWith(1000);
    c->isEditMode.set(true);
    JobCardRecord loaded;
    loaded.id = 77;
    c->jobListDetail().set({loaded});
    c->advancePayments().set({advance(1, 200, ""), advance(2, 300, "Cash")});
    c->discountPayments().set({discountPaid(3, 10.5)});
    BillAmountCard* card = show(BillAmountOwner(c));
    const QStringList labels = rowLabels(card);
    EXPECT_TRUE(labels.contains(QStringLiteral("Advance 1"))) << labels.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Advance 2 (Cash)")));
    // Two advances and one discount, each with its own edit button.
    EXPECT_EQ(card->findChildren<QPushButton*>(QStringLiteral("editPaymentButton")).size(), 3);

    // Deleting an advance goes to the form.
    auto buttons = card->findChildren<QPushButton*>(QStringLiteral("deletePaymentButton"));
    ASSERT_FALSE(buttons.isEmpty());
    // The first delete button belongs to the advance with id 1. The card makes no decision of its
    // own here: it passes the id to onDeletePayment as text.
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_EQ(deleted, QStringList{QStringLiteral("1")});

    c->jobStatus.set(QStringLiteral("Delivered"));
    // The list is refreshed after the status change, so the payment rows are worked out again with
    // "Delivered" in place.
    c->advancePayments().refresh();
    QCoreApplication::processEvents();
    // findChildren finds hidden widgets as well, so the buttons must really be gone and not merely
    // hidden.
    EXPECT_TRUE(card->findChildren<QPushButton*>(QStringLiteral("editPaymentButton")).isEmpty());
    EXPECT_TRUE(card->findChildren<QPushButton*>(QStringLiteral("deletePaymentButton")).isEmpty());
}

// Covers the three forms a formatter may return: a plain number gains the symbol, text that
// already has it is left with one, and a grouped number loses its commas.
TEST_F(BillAmountCardTest, AnAmountShowsTheActiveCurrencyOnce)
{
    GenericJobsheetController* c = engineWith(50);
    BillAmountCard* card = show(BillAmountOwner(c));
    EXPECT_EQ(card->amountText(1250.5), QStringLiteral("₹1250.50"));
    formatted = [](double) { return QStringLiteral("₹50"); };
    EXPECT_EQ(card->amountText(50), QStringLiteral("₹50"));
    formatted = [](double) { return QStringLiteral("1,250.00"); };
    // The prefix goes in front of the symbol, and "1,250.00" comes out as 1250.00.
    EXPECT_EQ(card->amountText(1250, QStringLiteral("— ")), QStringLiteral("— ₹1250.00"));
}

TEST_F(BillAmountCardTest, DeletingADiscountWithoutJobCardIdSendsNothing)
{
    QStringList messages;
    GenericJobsheetController* c =
        engineWith(1000, "Ready", "0", {.onErrorMessage = [&messages](const QString& m, QWidget*) { messages << m; }});
    BillAmountCard* card = show(BillAmountOwner(c));
    // Neither the card nor the engine was given a record, so no id can be resolved. The dialog
    // opens regardless; the missing id is reported after the user confirms.
    EXPECT_FALSE(card->_resolveJobsheetId().has_value());
    BillPaymentRow row{.kind = QStringLiteral("Discount Payment"), .label = QStringLiteral("Discount 1"), .id = QStringLiteral("3")};
    // _deleteDiscount waits for the dialog's answer, so it is started detached. Waiting for it
    // here would leave nobody to press the button.
    bx::startDetached(card->_deleteDiscount(row), QStringLiteral("delete discount"));
    CustomLogoutDialog* dialog = nullptr;
    ASSERT_TRUE(bx::test::waitUntil([&] { return (dialog = window->findChild<CustomLogoutDialog*>(QStringLiteral("deleteDiscountDialog"))); }));
    // The dialog may be deleted as it closes. The QPointer turns null then, where the plain
    // pointer would dangle in the wait below.
    QPointer<CustomLogoutDialog> shown(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !shown || !shown->isVisible(); })) << "closed";
    EXPECT_EQ(sent("garage_shop_jobcard_payment_delete"), 0u);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Jobsheet ID not found")}) << "through the owner's error callback";
    // Moves the test clock on by the dialog helper's lock time, so the lock taken for this dialog
    // does not linger.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
}

// Follows an edit from dialog to server: the id comes from the card's `jobsheetId`, the amount
// from the dialog, and the account from matching the payer's name.
TEST_F(BillAmountCardTest, AConfirmedEditSendsTheDialogsValuesAndReloadsTheCard)
{
    // Both replies are set up before the edit starts, because a successful update is followed
    // directly by the reload request.
    server.reply("POST", "/api/garage_shop_jobcard_payment_update", FakeReply::json(R"({"status":1,"message":"Payment updated"})"));
    server.reply("POST", "/api/garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[]})"));
    GenericJobsheetController* c = engineWith(1000);
    CustomerListData cash;
    // The row knows its payer only as "Cash". The account with that name has id 12, which is what
    // the request must carry as account_id.
    cash.id = 12;
    cash.companyName = QStringLiteral("Cash");
    c->customerController->cashBankAccounts.set({cash});
    BillAmountCard* card = show(BillAmountOwner(c), 1280, QStringLiteral("77"));
    BillPaymentRow row{.kind = QStringLiteral("Advance Payment"), .label = QStringLiteral("Advance 1"), .id = QStringLiteral("4"),
                       .amountText = QStringLiteral("200.00"), .paymentBy = QStringLiteral("Cash"), .amount = 200};
    bx::startDetached(card->_editPayment(row), QStringLiteral("edit payment"));
    PaymentEditDialog* dialog = nullptr;
    ASSERT_TRUE(bx::test::waitUntil([&] { return (dialog = window->findChild<PaymentEditDialog*>()); }));
    dialog->amountField()->controller()->setText(QStringLiteral("250.50"));
    QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_jobcard_payment_update") == 1; }));
    const ordered_json body = lastBody("garage_shop_jobcard_payment_update");
    EXPECT_EQ(body["jobsheet_id"], "77");
    EXPECT_EQ(body["payment_id"], "4");
    // The amount is sent as the text typed in the dialog, with its trailing zero, and not as the
    // 200 the row was opened with.
    EXPECT_EQ(body["payment_amount"], "250.50");
    EXPECT_EQ(body["payment_by"], "Cash");
    EXPECT_EQ(body["payment_type"], "Advance Payment");
    EXPECT_EQ(body["account_id"], "12");
    // An advance must not carry a discount. The key may be absent or empty; either passes.
    EXPECT_FALSE(body.contains("discount_amount") && !body["discount_amount"].get<std::string>().empty());
    ASSERT_TRUE(bx::test::waitUntil([&] { return !window->findChild<PaymentEditDialog*>(); }));
    // Read without a further wait, so the reload has to be sent by the time the dialog is gone.
    const auto reloads = server.requestsTo("/api/garage_shop_jobcard_list");
    ASSERT_EQ(reloads.size(), 1u) << "the card is reloaded after the update";
    EXPECT_EQ(reloads.back().json()["jobsheet_id"], "77");
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
}

// A journal has no bill to total; the card compares debit with credit. Equal sides give a zero
// difference in green, and a gap of a single paisa already turns it red.
TEST_F(BillAmountCardTest, AJournalShowsItsDifferenceGreenWhenBalanced)
{
    GenericEntryController entry(QStringLiteral("Journal"));
    entry.journalTotalDebit.set(1500);
    entry.journalTotalCredit.set(1500);
    BillAmountCard* card = show(BillAmountOwner(&entry));
    auto* difference = card->findChild<QLabel*>(QStringLiteral("journalDifferenceAmount"));
    ASSERT_NE(difference, nullptr);
    EXPECT_EQ(difference->text(), QStringLiteral("₹0.00"));
    EXPECT_EQ(difference->property("amountColor").value<QColor>(), QColor(0x4C, 0xAF, 0x50));
    EXPECT_TRUE(rowLabels(card).contains(QStringLiteral("Total Debit")));

    entry.journalTotalCredit.set(1499.99);
    QCoreApplication::processEvents();
    // The label is looked up again, since the card may have replaced it while updating; the
    // earlier pointer can't be relied on.
    difference = card->findChild<QLabel*>(QStringLiteral("journalDifferenceAmount"));
    ASSERT_NE(difference, nullptr);
    // 1500 - 1499.99 is slightly off 0.01 in binary floating point; the two-decimal format gives
    // the exact text.
    EXPECT_EQ(difference->text(), QStringLiteral("₹0.01"));
    EXPECT_EQ(difference->property("amountColor").value<QColor>(), QColor(0xF4, 0x43, 0x36));
}

TEST_F(BillAmountCardTest, AnEditedEntryRecomputesAfterTheFirstDiscount)
{
    GenericEntryController entry(QStringLiteral("Sales"));
    entry.isEditMode.set(true);
    // A loaded entry whose one service computes to what it stored.
    entry.serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("Wash"), .price = 1000.0}});
    // The totals are written by hand to match the service, so the entry starts out consistent and
    // the later change can come from the discount alone: 1000 - 100 = 900.
    entry.totalAmount.set(1000);
    entry.finalTotalAmount.set(1000);
    BillAmountCard* card = show(BillAmountOwner(&entry));
    ASSERT_NE(card->discountEditRow(), nullptr) << "an entry always edits its discount";
    typeInto(card->discountEditRow(), "discountField", QStringLiteral("100"));
    // Typing has to mark the entry as edited, besides changing the total.
    EXPECT_TRUE(entry.hasUserEdits.peek());
    EXPECT_DOUBLE_EQ(entry.finalTotalAmount.peek(), 900.0);
}

TEST_F(BillAmountCardTest, AnEntrysRoundOffRowWritesTheRoundOffAndMarksTheEdit)
{
    GenericEntryController entry(QStringLiteral("Sales"));
    entry.isEditMode.set(true);
    entry.serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("Wash"), .price = 99.6}});
    // Here the totals are calculated from the service instead of being set by hand, giving 99.6 as
    // the base for the round-off.
    entry.calculateTotals();
    bx::remove<InvoiceSettingController>({}, true);
    BillAmountCard* card = show(BillAmountOwner(&entry));
    ASSERT_NE(card->roundOffRow(), nullptr);
    // Typing both stores the amount and switches the round-off on, so that 99.6 + 0.4 reaches the
    // total as 100.
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("0.40"));
    EXPECT_DOUBLE_EQ(entry.roundOffAmount.peek(), 0.4);
    EXPECT_TRUE(entry.isCheckRoundOff.peek());
    EXPECT_TRUE(entry.hasUserEdits.peek());
    EXPECT_DOUBLE_EQ(entry.finalTotalAmount.peek(), 100.0);
}

// Guards against rebuilding the rows at each keystroke, which would destroy the field being typed
// in and lose its focus.
TEST_F(BillAmountCardTest, TypingADiscountUpdatesTheRowsInPlace)
{
    GenericEntryController entry(QStringLiteral("Sales"));
    entry.isEditMode.set(true);
    // A loaded entry whose one service computes to what it stored.
    entry.serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("Wash"), .price = 1000.0}});
    entry.totalAmount.set(1000);
    entry.finalTotalAmount.set(1000);
    BillAmountCard* card = show(BillAmountOwner(&entry));
    ASSERT_NE(card->discountEditRow(), nullptr);
    auto* field = card->discountEditRow()->findChild<BorderTextField*>(QStringLiteral("discountField"));
    field->input()->setFocus();
    // The widget pointers are kept to compare identity and order later: equal lists mean that no
    // divider or total row was replaced, added or removed.
    const QList<QWidget*> rowsBefore = card->findChildren<QWidget*>(QStringLiteral("billDivider")) + card->findChildren<QWidget*>(QStringLiteral("totalBillRow"));
    QPointer<QWidget> total = card->findChild<QWidget*>(QStringLiteral("totalBillRow"));
    ASSERT_NE(total, nullptr);

    // Three changes in a row, like typing 100 digit by digit. The last one decides the total: 1000
    // - 100 = 900.
    for (const char* text : {"1", "10", "100"})
        typeInto(card->discountEditRow(), "discountField", QString::fromLatin1(text));
    // Queued deletions are carried out first. Otherwise a replaced total row could still be alive
    // and the QPointer check would pass wrongly.
    feature_test::flushDeletes();
    ASSERT_FALSE(total.isNull()) << "the total row is the same widget";
    EXPECT_EQ(total->property("amountText").toString(), QStringLiteral("₹900.00"));
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("billDivider")) + card->findChildren<QWidget*>(QStringLiteral("totalBillRow")), rowsBefore);
    EXPECT_TRUE(field->input()->hasFocus()) << "the typed field keeps the focus";
}

TEST_F(BillAmountCardTest, ScreenshotsOfAReadyCardWithPayments)
{
    gstOn();
    bx::put(new InvoiceSettingController)->isCheckTransportation.set(QStringLiteral("1"));
    // A wide and a narrow window; each pass sets up the engine afresh, and show() replaces the
    // previous window.
    for (int width : {1280, 390}) {
        GenericJobsheetController* c = engineWith(1245.50, "Ready", "18");
        c->isEditMode.set(true);
        JobCardRecord loaded;
        loaded.id = 77;
        c->jobListDetail().set({loaded});
        c->advancePayments().set({advance(1, 500, "Cash")});
        c->discountPayments().set({discountPaid(2, 50)});
        // engineWith worked out the round-off before the recorded discount was there, so it is
        // worked out again with the payments in place.
        c->recalculateRoundOff();
        show(BillAmountOwner(c), width);
        QCoreApplication::processEvents();
        // The check is that an image was saved; its content is not compared with anything.
        EXPECT_FALSE(bx::test::saveScreenshot(window.get(), QStringLiteral("bill_card/ready_job_card_%1").arg(width)).isEmpty());
    }
}

// Types each text once as transport and once as discount, and requires the row's error, the
// totals, the save check and the request to read it alike. Each case goes through the same path,
// so a new way of writing an amount needs just another table row.
TEST_F(BillAmountCardTest, TheTotalsTheCheckAndTheRequestReadTheSameTypedAmount)
{
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
    bx::put(new InvoiceSettingController)->isCheckTransportation.set(QStringLiteral("1"));
    const QString notAnAmount = QStringLiteral("Enter a valid amount");
    const struct {
        const char* typed;
        double value; // as the totals count it
        const char* sent; // as the request carries it; none when the save is refused
        QString transportError;
        QString discountError;
    } rows[] = {
        {"1,000", 1000, "1000", {}, {}},
        {"1,00,000.50", 100000.5, "100000.5", {}, {}},
        {" 12.5 ", 12.5, "12.5", {}, {}},
        {"₹250", 250, "250", {}, {}},
        {"", 0, nullptr, {}, {}},
        {"-5", -5, nullptr, QStringLiteral("Invalid amount"), QStringLiteral("Amount cannot be negative")},
        {"12a", 0, nullptr, notAnAmount, notAnAmount},
        {"1.2.3", 0, nullptr, notAnAmount, notAnAmount},
    };
    for (const auto& row : rows) {
        for (const bool transport : {true, false}) {
            SCOPED_TRACE(std::string(transport ? "transport " : "discount ") + "'" + row.typed + "'");
            // Requests from the previous case are dropped, so the count below belongs to this one.
            server.clearRequests();
            GenericJobsheetController* c = engineWith(200000);
            // The bill is larger than the largest typed amount, 100000.50, so the discount cap
            // does not interfere.
            c->isEditMode.set(true);
            JobCardRecord loaded;
            loaded.id = 77;
            c->jobListDetail().set({loaded});
            c->selectedVehicle().set(vehicle(1));
            c->meterReadingController->setText(QStringLiteral("12000"));
            c->setReminderOptional(true);
            c->paymentReceiveOrPending().set(QStringLiteral("pending"));
            BillAmountCard* card = show(BillAmountOwner(c));
            QWidget* editRow = transport ? card->transportRow() : card->discountEditRow();
            ASSERT_NE(editRow, nullptr);
            // The texts are read as UTF-8 because the rupee sign takes several bytes; Latin-1
            // would turn it into other characters.
            typeInto(editRow, transport ? "transportField" : "discountField", QString::fromUtf8(row.typed));

            // What the row shows, what the totals count and what the save check says agree.
            const QString error = transport ? row.transportError : row.discountError;
            EXPECT_EQ(transport ? card->transportError() : card->discountError(), error);
            // A refused negative discount counts as 0, as its row says it is no amount.
            const double counted = !transport && !error.isEmpty() ? 0 : row.value;
            // Transport adds and discount subtracts. For "-5" the two differ: transport counts as
            // typed and gives 199995, while the refused discount counts as 0 and leaves 200000.
            EXPECT_DOUBLE_EQ(c->finalTotalAmount().peek(), 200000 + (transport ? counted : -counted));
            EXPECT_EQ(rowAmount(card, QStringLiteral("Total Bill Amount")),
                      card->amountText(200000 + (transport ? counted : -counted)));
            const bool saves = error.isEmpty();
            // Saving succeeds exactly when the row shows no error, and a refused save must not
            // reach the server at all.
            EXPECT_EQ(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("77"), std::nullopt, {}, {})), saves);
            const auto sent = server.requestsTo("/api/garage_shop_jobcard_update");
            ASSERT_EQ(sent.size(), saves ? 1u : 0u);
            if (!saves) {
                EXPECT_EQ(transport ? c->transportationAmountErrorText.peek() : c->discountAmountErrorText.peek(), error);
                continue;
            }
            // "1,00,000.50" gives "300000.50" as transport and "99999.50" as discount.
            EXPECT_EQ(field(sent[0], "final_total_amount"), QString::number(200000 + (transport ? counted : -counted), 'f', 2).toStdString());
            // An empty field is saved too, with no expected text in the table: transport is then
            // sent as "0", the discount as an empty string.
            if (transport)
                EXPECT_EQ(field(sent[0], "transportation_amount"), row.sent ? row.sent : "0");
            else
                EXPECT_EQ(field(sent[0], "discount_amount"), row.sent ? row.sent : "");
        }
    }
}

TEST_F(BillAmountCardTest, LettersInTheRoundOffShowTheErrorAndBlockTheSave)
{
    GenericJobsheetController* c = engineWith(100.4);
    c->selectedVehicle().set(vehicle(1));
    c->meterReadingController->setText(QStringLiteral("12000"));
    c->setReminderOptional(true);
    c->paymentReceiveOrPending().set(QStringLiteral("pending"));
    BillAmountCard* card = show(BillAmountOwner(c));
    ASSERT_NE(card->roundOffRow(), nullptr);
    // The last character is the letter o, not a zero. The text must be refused as a whole and not
    // read as -0.4 up to the letter.
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("-0.4o"));
    EXPECT_EQ(card->roundOffMessage(), QStringLiteral("Enter a valid amount"));
    EXPECT_DOUBLE_EQ(c->roundOffAmount.peek(), 0.0) << "counted as 0, as the field says it is no amount";
    EXPECT_FALSE(c->validateFields());
    EXPECT_EQ(c->roundOffErrorText.peek(), QStringLiteral("Enter a valid amount"));

    // The corrected text, which takes 100.40 down to 100.00, clears the message and lets the check
    // pass. This also proves that the bad round-off was the one thing that made the first check
    // fail.
    typeInto(card->roundOffRow(), "roundOffField", QStringLiteral("-0.40"));
    EXPECT_TRUE(card->roundOffMessage().isEmpty());
    EXPECT_TRUE(c->validateFields());
}
