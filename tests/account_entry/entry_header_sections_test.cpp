// The head of the entry form on screen: the Invoice Type enabled rule, the change rules of the
// header fields, the sections of each type (a sale's vehicles, the purchase date and number,
// the Payment / Receipt palette, the expense account), the disposal after a PDF import and the
// submit check of a new sale.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace entry_form_test;

namespace entry_header_sections_test {

// A field's callback is called on a copy, as the field itself does: the call may rebuild the
// field's parameters, the callback among them.
template <class F, class... Args>
void call(F callback, Args&&... args)
{
    callback(std::forward<Args>(args)...);
}

using EntryHeaderTest = EntryFormScreenTest;

QLineEdit* lineOf(QWidget* field) { return field ? field->findChild<QLineEdit*>() : nullptr; }

void gstSettings(bx::test::FakeServer& server, bool on)
{
    server.reply("POST", "account_setting_list",
                 FakeReply::json(on ? R"({"status":1,"account_setting":{"id":1,"is_gst":1,"is_sub_gst":1,"check_dd_number":0}})"
                                    : R"({"status":1,"account_setting":{"id":1,"is_gst":0,"is_sub_gst":0,"check_dd_number":0}})"));
}

TEST_F(EntryHeaderTest, InvoiceTypeIsDisabledForANewEntryWithGstOffAndEnabledWhenEditing)
{
    struct Case {
        const char* type;
        bool edited;
        bool enabled;
    };
    const auto make = [this](const QString& type) -> GenericEntryController* {
        if (type == QLatin1String("Sales"))
            return controllerOf<SalesEntryController>(type);
        if (type == QLatin1String("Purchase"))
            return controllerOf<PurchaseEntryController>(type);
        return controllerOf<CreditNoteController>(type);
    };
    for (const Case k : {Case{"Sales", false, false}, Case{"Sales", true, true}, Case{"Purchase", false, false}, Case{"Purchase", true, true},
                         Case{"Credit Note", false, false}, Case{"Credit Note", true, true}}) {
        host.reset();
        bx::Registry::instance().reset();
        GenericEntryFormScreen::Props props{.controller = make(QString::fromUtf8(k.type))};
        if (k.edited)
            props.entry = AccountingEntryData{.id = 5, .entryNumber = QStringLiteral("X-5")};
        open(props);
        BorderTextField* invoiceType = field("invoiceTypeField");
        ASSERT_NE(invoiceType, nullptr) << k.type;
        EXPECT_EQ(invoiceType->props().isDisabled, !k.enabled) << k.type << (k.edited ? " edited" : " new");
    }
    // A GST expense has the field only while GST is on, and then enabled.
    for (const bool on : {false, true}) {
        host.reset();
        bx::Registry::instance().reset();
        gstSettings(server, on);
        open({.controller = controllerOf<GstExpenseController>(QStringLiteral("GstExpense"))});
        EXPECT_EQ(shown(field("invoiceTypeField")), on);
        if (on)
            EXPECT_FALSE(field("invoiceTypeField")->props().isDisabled);
    }
}

TEST_F(EntryHeaderTest, ChangeRulesOfTheHeaderFields)
{
    auto* c = controllerOf<CreditNoteController>(QStringLiteral("Credit Note"));
    open({.controller = c});
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 5, .name = QStringLiteral("WASH"), .price = 300}});
    c->calculateTotals();
    ASSERT_GT(c->taxableAmount.peek(), 0.0);

    // The invoice type recomputes the totals, even for the same choice again; the payment type
    // and Effect On do not.
    BorderTextField* invoiceType = field("invoiceTypeField");
    call(invoiceType->props().onItemSelected, QStringLiteral("Without GST"));
    c->taxableAmount.set(-1);
    call(invoiceType->props().onItemSelected, QStringLiteral("Without GST"));
    EXPECT_EQ(c->taxableAmount.peek(), 300.0);
    EXPECT_TRUE(c->invoiceTypeSuccess.peek());
    c->taxableAmount.set(-1);
    call(child<QWidget>("paymentTypeField")->findChild<BorderTextField*>()->props().onItemSelected, QStringLiteral("Debit"));
    call(field("effectOnField")->props().onItemSelected, QStringLiteral("Decrease Sales"));
    EXPECT_EQ(c->taxableAmount.peek(), -1.0);
    EXPECT_EQ(c->selectedPaymentType.peek(), QStringLiteral("Debit"));
    EXPECT_EQ(c->effectOn.peek(), QStringLiteral("Decrease Sales"));
    EXPECT_TRUE(c->paymentTypeSuccess.peek());
    // A drop-down that reports no choice is in error.
    call(field("effectOnField")->props().onItemSelected, QVariant());
    EXPECT_TRUE(c->effectOnError.peek());

    // Clearing the voucher date shows it in error at once; the original bill date only loses
    // its green.
    auto* voucherDate = child<CustomDateTimePicker>("voucherDateField");
    call(voucherDate->props().onChanged, std::nullopt);
    EXPECT_TRUE(c->voucherDateError.peek());
    EXPECT_FALSE(c->voucherDateSuccess.peek());
    auto* billDate = child<CustomDateTimePicker>("originalBillDateField");
    call(billDate->props().onChanged, QDateTime(QDate(2024, 5, 1), QTime()));
    EXPECT_TRUE(c->originalBillDateSuccess.peek());
    call(billDate->props().onChanged, std::nullopt);
    EXPECT_FALSE(c->originalBillDateError.peek());
    EXPECT_FALSE(c->originalBillDateSuccess.peek());
    settle();
    EXPECT_TRUE(voucherDate->props().isError) << "the field draws the mark";

    // A keystroke in a number field clears its red, even when it leaves the field empty.
    QLineEdit* number = lineOf(field("originalBillNumberField"));
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("a"));
    c->originalBillNumberError.set(true);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_FALSE(c->originalBillNumberError.peek());
    EXPECT_FALSE(c->originalBillNumberSuccess.peek());
}

TEST_F(EntryHeaderTest, InvoiceDateClearedLosesOnlyItsGreen)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    auto* date = child<CustomDateTimePicker>("invoiceDateField");
    ASSERT_NE(date, nullptr);
    call(date->props().onChanged, QDateTime(QDate(2024, 5, 2), QTime()));
    EXPECT_TRUE(c->invoiceDateSuccess.peek());
    call(date->props().onChanged, std::nullopt);
    EXPECT_FALSE(c->invoiceDateError.peek());
    EXPECT_FALSE(c->invoiceDateSuccess.peek());
    EXPECT_FALSE(c->invoiceDate.peek().has_value());
}

TEST_F(EntryHeaderTest, ASaleShowsItsVehiclesOnlyWithAPartyAndAnEstimateNever)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    QWidget* vehicles = child<QWidget>("vehicleSection");
    ASSERT_NE(vehicles, nullptr);
    EXPECT_FALSE(shown(vehicles));
    c->selectedParty.set(CustomerListData{.id = 57, .companyName = QStringLiteral("Ravi Traders")});
    settle();
    EXPECT_TRUE(shown(vehicles));
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == QLatin1String("VEHICLE (OPTIONAL)"))
            EXPECT_TRUE(shown(label));

    host.reset();
    bx::Registry::instance().reset();
    auto* estimate = controllerOf<EstimateSaleEntryController>(QStringLiteral("Estimate/Sales Order"));
    open({.controller = estimate});
    estimate->selectedParty.set(CustomerListData{.id = 57, .companyName = QStringLiteral("Ravi Traders")});
    settle();
    EXPECT_EQ(child<QWidget>("vehicleSection"), nullptr);
    for (QLabel* label : form->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("VEHICLE (OPTIONAL)"));
}

TEST_F(EntryHeaderTest, OnePurchaseDateMovesBothDatesAndItsNumberIsAlsoTheInvoiceNumber)
{
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("purchase_voucher", 3)})));
    auto* c = controllerOf<PurchaseEntryController>(QStringLiteral("Purchase"));
    open({.controller = c});
    auto* date = child<CustomDateTimePicker>("voucherDateField");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->props().label, QStringLiteral("Purchase Date"));
    EXPECT_EQ(field("voucherNumberField")->props().label, QStringLiteral("Purchase Number"));
    const QDateTime day(QDate(2024, 4, 20), QTime());
    call(date->props().onChanged, day);
    EXPECT_EQ(c->invoiceDate.peek(), day);
    EXPECT_EQ(c->voucherDate.peek(), day);
    EXPECT_TRUE(c->invoiceDateSuccess.peek() && c->voucherDateSuccess.peek());
    call(date->props().onChanged, std::nullopt);
    EXPECT_TRUE(c->invoiceDateError.peek() && c->voucherDateError.peek());

    QLineEdit* number = lineOf(field("voucherNumberField"));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("pb77"));
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("PB77"));
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("PB77"));
    EXPECT_EQ(c->entryNumber.peek(), QStringLiteral("PB77"));
    EXPECT_TRUE(c->voucherNumberSuccess.peek());
}

TEST_F(EntryHeaderTest, TheChosenPaymentTappedAgainLeavesNoTypeAndThePaletteInError)
{
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("cash_voucher", 4)})));
    auto* c = controllerOf<CashBankController>(QStringLiteral("Cash"), QStringLiteral("cash"));
    open({.controller = c});
    QWidget* palette = child<QWidget>("paymentReceiptPalette");
    ASSERT_NE(palette, nullptr);
    QWidget* payment = palette->findChild<QWidget*>(QStringLiteral("choice_0"));
    ASSERT_NE(payment, nullptr);
    QTest::mouseClick(payment, Qt::LeftButton);
    EXPECT_EQ(c->paymentReceiptType.peek(), QStringLiteral("Payment"));
    EXPECT_TRUE(c->paymentReceiptTypeSuccess.peek());
    QTest::mouseClick(payment, Qt::LeftButton);
    EXPECT_FALSE(c->paymentReceiptType.peek().has_value());
    EXPECT_TRUE(c->paymentReceiptTypeError.peek());
    settle();
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/header_cash_palette_error")).size() > 0);
    EXPECT_EQ(child<CustomDateTimePicker>("voucherDateField")->props().label, QStringLiteral("Voucher Date"));
}

TEST_F(EntryHeaderTest, AnExpenseKeepsItsAccountForTheTrimmedUserNameANoteOnlyForTheShownName)
{
    const CustomerListData rent{.id = 9004, .username = QStringLiteral(" Rent "), .companyName = QStringLiteral("Shop Rent")};
    struct Case {
        const char* typed;
        bool expenseKeeps;
        bool noteKeeps;
    };
    for (const Case k : {Case{"Rent", true, false}, Case{"Shop Rent", false, true}, Case{"Other", false, false}, Case{"  ", false, false}}) {
        for (const bool expense : {true, false}) {
            host.reset();
            bx::Registry::instance().reset();
            GenericEntryController* c = expense ? static_cast<GenericEntryController*>(controllerOf<ExpenseController>(QStringLiteral("Expense")))
                                                : controllerOf<CreditNoteController>(QStringLiteral("Credit Note"));
            open({.controller = c});
            auto* account = form->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("expenseAccountField"));
            ASSERT_NE(account, nullptr);
            call(account->props().onSelected, rent);
            EXPECT_EQ(form->expenseAccountSearchController->text(), QStringLiteral("Shop Rent"));
            call(account->props().onSearch, QString::fromUtf8(k.typed));
            EXPECT_EQ(c->expenseAccount.peek().has_value(), expense ? k.expenseKeeps : k.noteKeeps) << k.typed << (expense ? " expense" : " note");
        }
    }
}

TEST_F(EntryHeaderTest, ClosingAPdfImportedPurchaseEmptiesTheEngineAnyOtherKeepsIt)
{
    for (const bool imported : {true, false}) {
        host.reset();
        bx::Registry::instance().reset();
        auto* c = controllerOf<PurchaseEntryController>(QStringLiteral("Purchase"));
        open({.controller = c});
        c->selectedParty.set(CustomerListData{.id = 57, .companyName = QStringLiteral("Supplier Co")});
        c->remarkController->setText(QStringLiteral("From the bill"));
        if (imported) {
            c->pdfExtractedData = PurchasePdfExtractedEntity{};
            c->isFromPdfImport.set(true);
        }
        form->cancel();
        feature_test::flushDeletes();
        QCoreApplication::processEvents();
        ASSERT_EQ(form, nullptr) << "the form closed";
        EXPECT_EQ(c->selectedParty.peek().has_value(), !imported);
        EXPECT_EQ(c->remarkController->text().isEmpty(), imported);
        EXPECT_FALSE(c->pdfExtractedData.has_value());
        EXPECT_FALSE(c->isFromPdfImport.peek());
    }
}

TEST_F(EntryHeaderTest, ANewSaleWithoutPartyCashDebitAndNumberMarksThemShakesAndScrollsWithoutAToast)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c}, 390);
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 5, .name = QStringLiteral("WASH"), .price = 300}});
    c->selectedPaymentType.set(std::nullopt);
    QLineEdit* number = lineOf(field("invNumberField"));
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    ASSERT_TRUE(c->invNumberController->text().isEmpty());
    form->scrollArea()->verticalScrollBar()->setValue(form->scrollArea()->verticalScrollBar()->maximum());
    ASSERT_GT(form->scrollArea()->verticalScrollBar()->value(), 0);

    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(c->partyError.peek());
    EXPECT_TRUE(c->paymentTypeError.peek());
    EXPECT_TRUE(c->invNumberError.peek());
    EXPECT_TRUE(server.requestsTo("/api/sale_add").empty());
    EXPECT_FALSE(host->toast().has_value()) << host->toast()->text.toStdString();
    auto* shake = child<ShakeWidget>("entrySubmitShake");
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->isShaking());
    // The first field in error, the invoice number near the top, is scrolled into view.
    clock.clock.advance(FormValidationUX::kOpenSectionsDelayMs + FormValidationUX::kScrollDurationMs + 50);
    settle();
    QWidget* first = field("invNumberField");
    const QPoint at = first->mapTo(form->scrollArea()->viewport(), QPoint(0, 0));
    EXPECT_GE(at.y(), -first->height());
    EXPECT_LE(at.y(), form->scrollArea()->viewport()->height());
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/header_sale_refused_390")).size() > 0);
}

TEST_F(EntryHeaderTest, ADuplicateInvoiceNumberShowsUnderItsFieldAndKeepsWhatWasTyped)
{
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":0,"message":"Invoice number already exist"})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(CustomerListData{.id = 57, .username = QStringLiteral("Ravi"), .companyName = QStringLiteral("Ravi Traders")});
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 5, .name = QStringLiteral("WASH"), .price = 300}});
    c->remarkController->setText(QStringLiteral("Keep me"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(server.requestsTo("/api/sale_add").size(), 1u);
    BorderTextField* number = field("invNumberField");
    EXPECT_TRUE(number->props().isError);
    EXPECT_EQ(number->props().errorText, QStringLiteral("Invoice number already exist"));
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("010"));
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("Keep me"));
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(57));
    EXPECT_FALSE(result->has_value()) << "the form stays";
    // The next keystroke takes the message away with the red.
    QLineEdit* line = lineOf(number);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_1);
    settle();
    EXPECT_FALSE(number->props().isError);
    EXPECT_TRUE(number->props().errorText.isEmpty());
}

} // namespace
