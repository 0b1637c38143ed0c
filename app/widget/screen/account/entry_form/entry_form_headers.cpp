// The head of the entry form by voucher type: the numbers between prefix and suffix, the
// dates, the payment type, the party (with a sale's vehicles), the cash or bank side and
// account, a note's original bill and effect, and the expense account.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/widgets/cash_debit_dropdown.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Flag = std::function<bool(GenericEntryController*)>;
using DateRx = bx::Rx<std::optional<QDateTime>> GenericEntryController::*;
using FlagRx = bx::Rx<bool> GenericEntryController::*;

bool isType(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

QWidget* stack(const QString& name, const QList<QWidget*>& children)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* child : children) {
        if (child)
            layout->addWidget(child);
    }
    return box;
}

// A number field showing the bare number between the sequence's prefix and suffix.
BorderTextField* numberField(QPointer<GenericEntryController> c, TextEditingController* text, const QString& label, const char* name,
                             FlagRx error, FlagRx success, bool followsLabel)
{
    auto* field = new BorderTextField({.controller = text,
                                       .label = label,
                                       .hint = label,
                                       .formatters = {AllCapsWithSpaceInputFormatter{}},
                                       .onChanged = [c, error, success](const QString& typed) {
                                           if (!c)
                                               return;
                                           ((*c).*error).set(false);
                                           ((*c).*success).set(!typed.isEmpty());
                                       }});
    field->setObjectName(QString::fromLatin1(name));
    bx::obx(field, [field, c, error, success, followsLabel, label] {
        if (!c)
            return;
        const QString prefix = c->voucherPrefix(), suffix = c->voucherSuffix();
        const bool sequence = c->hasVoucherSequence();
        const bool e = ((*c).*error)(), v = ((*c).*success)();
        const QString shownLabel = followsLabel ? c->voucherNumberLabel() : label;
        const QString serverError = c->voucherNumberServerError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.prefixText = sequence ? prefix : QString();
            p.suffixText = sequence ? suffix : QString();
            p.isError = e || !serverError.isEmpty();
            p.isValid = v;
            p.label = shownLabel;
            p.errorText = serverError;
        });
    });
    return field;
}

CustomDateTimePicker* dateField(QPointer<GenericEntryController> c, const QString& label, const char* name, DateRx date, FlagRx error,
                                FlagRx success)
{
    auto* field = new CustomDateTimePicker({.label = label,
                                            .hint = QStringLiteral("DD-MM-YYYY"),
                                            .onChanged = [c, date, error, success](std::optional<QDateTime> day) {
                                                if (!c)
                                                    return;
                                                ((*c).*date).set(day);
                                                ((*c).*error).set(!day);
                                                ((*c).*success).set(day.has_value());
                                            }});
    field->setObjectName(QString::fromLatin1(name));
    bx::obx(field, [field, c, date, error, success] {
        if (!c)
            return;
        const std::optional<QDateTime> day = ((*c).*date)();
        const bool e = ((*c).*error)(), v = ((*c).*success)();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = day;
            p.isError = e;
            p.isValid = v;
        });
    });
    return field;
}

// A choice among fixed texts on an optional text of the controller.
BorderTextField* choiceField(QPointer<GenericEntryController> c, const QString& label, const char* name, const QStringList& options,
                             bx::Rx<std::optional<QString>> GenericEntryController::*value, FlagRx error, FlagRx success)
{
    std::vector<DropdownItem> items;
    for (const QString& option : options)
        items.push_back({option, option});
    auto* field = new BorderTextField({.label = label,
                                       .hint = QStringLiteral("Select"),
                                       .items = items,
                                       .onItemSelected = [c, value, error, success](const QVariant& id) {
                                           if (!c)
                                               return;
                                           ((*c).*value).set(id.toString());
                                           ((*c).*error).set(false);
                                           ((*c).*success).set(true);
                                       }});
    field->setObjectName(QString::fromLatin1(name));
    bx::obx(field, [field, c, value, error, success] {
        if (!c)
            return;
        const std::optional<QString> chosen = ((*c).*value)();
        const bool e = ((*c).*error)(), v = ((*c).*success)();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.selectedValue = chosen ? QVariant(*chosen) : QVariant();
            p.isError = e;
            p.isValid = v;
        });
    });
    return field;
}

QString displayOf(const CustomerListData& p)
{
    if (!p.companyName.value_or(QString()).trimmed().isEmpty())
        return p.companyName->trimmed();
    if (!p.username.value_or(QString()).trimmed().isEmpty())
        return p.username->trimmed();
    return p.phoneno.value_or(QString());
}

// The accounts whose user name, company or phone holds the text, ignoring case.
std::vector<CustomerListData> matching(const QList<CustomerListData>& all, const QString& text)
{
    std::vector<CustomerListData> out;
    const QString needle = text.trimmed();
    for (const CustomerListData& p : all) {
        if (needle.isEmpty() || p.username.value_or(QString()).contains(needle, Qt::CaseInsensitive) ||
            p.companyName.value_or(QString()).contains(needle, Qt::CaseInsensitive) || p.phoneno.value_or(QString()).contains(needle))
            out.push_back(p);
    }
    return out;
}

} // namespace

void GenericEntryFormScreen::onPartyChosen(const CustomerListData& party)
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    c->selectedParty.set(party);
    c->selectedVehicleId.set(std::nullopt);
    c->partyError.set(false);
    c->partySuccess.set(true);
    partySearchController->setText(partyText(party));
    if (isType(c->type, {"Sales", "Estimate/Sales Order"}))
        bx::startDetached(_loadCustomerVehicles(party), QStringLiteral("vehicles of the chosen party"));
}

QWidget* GenericEntryFormScreen::_buildPartySection(const QString& caption)
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    const bool expense = isType(c->type, {"Expense", "GstExpense"});
    auto* party = new ModernSuggestionField<CustomerListData>(
        {.controller = partySearchController,
         .label = QStringLiteral("Party"),
         .hint = QStringLiteral("Search Company / Customer Name..."),
         .itemText = &displayOf,
         .onSearch = [self, c](const QString& text) {
             if (!self || !c)
                 return;
             if (const std::optional<CustomerListData> chosen = c->selectedParty.peek(); chosen && partyText(*chosen) != text)
                 c->selectedParty.set(std::nullopt);
             const QPointer<GenericCustomerController> customers = c->genericCustomerController;
             self->partySearchDebounce.run([customers, text] {
                 if (customers)
                     bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("account_customer"), text, true),
                                       QStringLiteral("party search"));
             });
         },
         .onSelected = [self](const CustomerListData& p) {
             if (self)
                 self->onPartyChosen(p);
         },
         .formatters = {AllCapsWithSpaceInputFormatter{}},
         .debounce = 0});
    party->setObjectName(QStringLiteral("partyField"));
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    const QPointer<TextEditingController> typed = partySearchController;
    bx::obx(party, [party, c, customers, typed] {
        if (!c)
            return;
        const QList<CustomerListData> all = customers ? customers->accountCustomers() : QList<CustomerListData>();
        const bool e = c->partyError(), v = c->partySuccess() || c->selectedParty().has_value();
        const bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<CustomerListData> rows = matching(all, typed ? typed->text() : QString());
        party->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.suggestions = std::move(rows);
            p.isError = e;
            p.isValid = v;
        });
    });
    if (!m_firstField)
        m_firstField = party->input();

    QList<QWidget*> fields{party};
    QList<QWidget*> after;
    if (expense) {
        auto* account = new ModernSuggestionField<CustomerListData>(
            {.controller = expenseAccountSearchController,
             .label = QStringLiteral("Expense Account"),
             .hint = QStringLiteral("Search Expense Account..."),
             .itemText = &displayOf,
             .onSelected = [self, c](const CustomerListData& p) {
                 if (!self || !c)
                     return;
                 c->expenseAccount.set(p);
                 c->expenseAccountError.set(false);
                 c->expenseAccountSuccess.set(true);
                 self->expenseAccountSearchController->setText(partyText(p));
             },
             .formatters = {AllCapsWithSpaceInputFormatter{}},
             .debounce = 300});
        account->setObjectName(QStringLiteral("expenseAccountField"));
        const QPointer<TextEditingController> accountText = expenseAccountSearchController;
        bx::obx(account, [account, c, customers, accountText] {
            if (!c)
                return;
            const QList<CustomerListData> all = customers ? customers->expenseAccounts() : QList<CustomerListData>();
            const bool e = c->expenseAccountError(), v = c->expenseAccountSuccess();
            const bx::detail::RxTrackingScope untracked(nullptr);
            std::vector<CustomerListData> rows = matching(all, accountText ? accountText->text() : QString());
            account->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
                p.suggestions = std::move(rows);
                p.isError = e;
                p.isValid = v;
            });
        });
        fields << account;
    }
    QList<QWidget*> parts{FormUIHelper::buildRedesignSectionHeader(caption), FormUIHelper::buildRedesignCard(fields)};
    if (c->type == QLatin1String("Sales")) {
        auto* vehicles = stack(QStringLiteral("vehicleSection"),
                               {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VEHICLE (OPTIONAL)")),
                                FormUIHelper::buildRedesignCard({_buildCustomerVehicleSelection()})});
        bx::obx(vehicles, [vehicles, c] { vehicles->setVisible(c && c->selectedParty().has_value()); });
        parts << vehicles;
    }
    return stack(QStringLiteral("partySection"), parts);
}

QWidget* GenericEntryFormScreen::_buildHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QString type = c->type;
    const bool journal = type == QLatin1String("Journal");
    const bool cashBank = isType(type, {"Cash", "Bank", "CashBank"});
    const bool note = isType(type, {"Credit Note", "Debit Note"});
    const bool expense = isType(type, {"Expense", "GstExpense"});
    const bool trade = isType(type, {"Sales", "Estimate/Sales Order", "Purchase", "Purchase Order"});
    QList<QWidget*> sections;

    if (cashBank) {
        auto* side = choiceField(c, QStringLiteral("Entry Type"), "paymentReceiptField", {QStringLiteral("Payment"), QStringLiteral("Receipt")},
                                 &GenericEntryController::paymentReceiptType, &GenericEntryController::paymentReceiptTypeError,
                                 &GenericEntryController::paymentReceiptTypeSuccess);
        m_firstField = side->input();
        // The account by its shown name; its id is the first of that name in the lists.
        auto* account = new BorderTextField({.label = type == QLatin1String("Bank") ? QStringLiteral("Bank Account") : QStringLiteral("Cash Account"),
                                             .hint = QStringLiteral("Select account"),
                                             .items = std::vector<DropdownItem>{},
                                             .onItemSelected = [c](const QVariant& id) {
                                                 if (!c)
                                                     return;
                                                 const QString name = id.toString();
                                                 c->cashBankAccountName.set(name);
                                                 c->cashBankAccountError.set(name.isEmpty());
                                                 c->cashBankAccountSuccess.set(!name.isEmpty());
                                                 std::optional<qint64> found;
                                                 if (c->genericCustomerController) {
                                                     for (const auto* list : {&c->genericCustomerController->cashAccounts, &c->genericCustomerController->bankAccounts,
                                                                              &c->genericCustomerController->cashBankAccounts}) {
                                                         for (const CustomerListData& a : list->peek()) {
                                                             if (!found && a.displayName() == name)
                                                                 found = a.id;
                                                         }
                                                     }
                                                 }
                                                 c->cashBankAccountId.set(found);
                                             }});
        account->setObjectName(QStringLiteral("cashBankAccountField"));
        const QPointer<GenericCustomerController> customers = c->genericCustomerController;
        bx::obx(account, [account, c, customers, type] {
            if (!c)
                return;
            QList<CustomerListData> list;
            if (customers)
                list = type == QLatin1String("Cash") ? customers->cashAccounts() : type == QLatin1String("Bank") ? customers->bankAccounts() : customers->cashBankAccounts();
            const std::optional<QString> chosen = c->cashBankAccountName();
            const bool e = c->cashBankAccountError(), v = c->cashBankAccountSuccess();
            const bx::detail::RxTrackingScope untracked(nullptr);
            std::vector<DropdownItem> items;
            for (const CustomerListData& a : list)
                items.push_back({a.displayName(), a.displayName()});
            account->updateProps([&](BorderTextField::Props& p) {
                p.items = items;
                p.selectedValue = chosen ? QVariant(*chosen) : QVariant();
                p.isError = e;
                p.isValid = v;
            });
        });
        auto* number = numberField(c, c->voucherNumberController, QStringLiteral("Voucher Number"), "voucherNumberField",
                                   &GenericEntryController::voucherNumberError, &GenericEntryController::voucherNumberSuccess, true);
        bx::obx(number, [number, c] { number->setVisible(c && c->showVoucherNumber()); });
        auto* date = dateField(c, QStringLiteral("Date"), "voucherDateField", &GenericEntryController::voucherDate,
                               &GenericEntryController::voucherDateError, &GenericEntryController::voucherDateSuccess);
        sections << FormUIHelper::buildRedesignSectionHeader(QStringLiteral("ENTRY TYPE"))
                 << FormUIHelper::buildRedesignCard({side, account, FormUIHelper::buildRedesignRow({number, date})})
                 << _buildPartySection(QStringLiteral("PARTY"));
        return stack(QStringLiteral("cashBankHeaderSection"), sections);
    }

    if (journal) {
        auto* number = numberField(c, c->voucherNumberController, QStringLiteral("Voucher Number"), "voucherNumberField",
                                   &GenericEntryController::voucherNumberError, &GenericEntryController::voucherNumberSuccess, true);
        bx::obx(number, [number, c] { number->setVisible(c && c->showVoucherNumber()); });
        auto* date = dateField(c, QStringLiteral("Voucher Date"), "voucherDateField", &GenericEntryController::voucherDate,
                               &GenericEntryController::voucherDateError, &GenericEntryController::voucherDateSuccess);
        m_firstField = date;
        sections << FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VOUCHER DETAILS"))
                 << FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({number, date})});
        return stack(QStringLiteral("journalHeaderSection"), sections);
    }

    // Sales, purchases, notes and expenses: the party first, then the numbers and dates.
    const QString caption = note ? (type == QLatin1String("Credit Note") ? QStringLiteral("CN DETAILS") : QStringLiteral("DN DETAILS"))
                            : expense ? QStringLiteral("INVOICE DETAILS")
                                      : QStringLiteral("VOUCHER DETAILS");
    auto* payment = new CashDebitDropdown({.customerController = c->genericCustomerController,
                                           .label = QStringLiteral("Payment Type"),
                                           .value = c->selectedPaymentType.peek(),
                                           .onChanged = [c](const QString& id) {
                                               if (!c)
                                                   return;
                                               c->selectedPaymentType.set(id);
                                               c->paymentTypeError.set(false);
                                               c->paymentTypeSuccess.set(true);
                                           }});
    payment->setObjectName(QStringLiteral("paymentTypeField"));
    bx::obx(payment, [payment, c] {
        if (!c)
            return;
        const std::optional<QString> value = c->selectedPaymentType();
        const bx::detail::RxTrackingScope untracked(nullptr);
        payment->setValue(value);
    });
    const bool invoiceNumbered = isType(type, {"Sales", "Estimate/Sales Order", "Expense", "GstExpense"});
    auto* number = numberField(c, c->invNumberController, invoiceNumbered ? QStringLiteral("Invoice Number") : QStringLiteral("Voucher Number"),
                               "invNumberField", &GenericEntryController::invNumberError, &GenericEntryController::invNumberSuccess,
                               !invoiceNumbered);
    // The voucher number follows the typed invoice number.
    const QPointer<TextEditingController> inv = c->invNumberController;
    if (inv) {
        connect(inv, &TextEditingController::textChanged, number, [c](const QString& text) {
            if (c && c->voucherNumberController)
                c->voucherNumberController->setText(text);
        });
    }
    if (!invoiceNumbered)
        bx::obx(number, [number, c] { number->setVisible(c && c->showVoucherNumber()); });
    auto* invoiceDate = dateField(c, invoiceNumbered ? QStringLiteral("Invoice Date") : QStringLiteral("Voucher Date"), "invoiceDateField",
                                  &GenericEntryController::invoiceDate, &GenericEntryController::invoiceDateError,
                                  &GenericEntryController::invoiceDateSuccess);
    QList<QWidget*> head{FormUIHelper::buildRedesignRow({number, invoiceDate})};
    if (trade || note || type == QLatin1String("GstExpense"))
        head.prepend(payment);
    else
        payment->hide();
    sections << _buildPartySection(expense ? QStringLiteral("PARTY & ACCOUNT") : QStringLiteral("PARTY"))
             << FormUIHelper::buildRedesignSectionHeader(caption) << FormUIHelper::buildRedesignCard(head);

    // The supplier's own bill number and date, while the rule shows them.
    auto* docNumber = new BorderTextField({.controller = c->docNumberController,
                                           .label = QStringLiteral("Document Number"),
                                           .hint = QStringLiteral("Document Number"),
                                           .formatters = {AllCapsWithSpaceInputFormatter{}}});
    docNumber->setObjectName(QStringLiteral("docNumberField"));
    auto* docDate = dateField(c, QStringLiteral("Document Date"), "docDateField", &GenericEntryController::docDate,
                              &GenericEntryController::docDateError, &GenericEntryController::docDateSuccess);
    auto* source = stack(QStringLiteral("sourceSection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SOURCE")),
                                                            FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({docNumber, docDate})})});
    bx::obx(source, [source, c] { source->setVisible(c && c->showDocumentNumberDate()); });
    sections << source;

    if (note) {
        auto* billNumber = new BorderTextField({.controller = c->originalBillNumberController,
                                                .label = QStringLiteral("Original Bill Number"),
                                                .hint = QStringLiteral("Original Bill Number"),
                                                .formatters = {AllCapsWithSpaceInputFormatter{}}});
        billNumber->setObjectName(QStringLiteral("originalBillNumberField"));
        const QPointer<GenericEntryController> owner = c;
        bx::obx(billNumber, [billNumber, owner] {
            if (!owner)
                return;
            const bool e = owner->originalBillNumberError(), v = owner->originalBillNumberSuccess();
            const bx::detail::RxTrackingScope untracked(nullptr);
            billNumber->updateProps([&](BorderTextField::Props& p) {
                p.isError = e;
                p.isValid = v;
            });
        });
        auto* billDate = dateField(c, QStringLiteral("Original Bill Date"), "originalBillDateField", &GenericEntryController::originalBillDate,
                                   &GenericEntryController::originalBillDateError, &GenericEntryController::originalBillDateSuccess);
        auto* effect = choiceField(c, QStringLiteral("Effect On"), "effectOnField",
                                   {QStringLiteral("Increase Sales"), QStringLiteral("Increase Purchase"), QStringLiteral("Decrease Sales"),
                                    QStringLiteral("Decrease Purchase")},
                                   &GenericEntryController::effectOn, &GenericEntryController::effectOnError, &GenericEntryController::effectOnSuccess);
        sections << FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SOURCE & TYPE"))
                 << FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({billNumber, billDate}), effect});
    }
    const QString name = note ? QStringLiteral("creditDebitNoteHeaderSection")
                         : isType(type, {"Purchase", "Purchase Order"}) ? QStringLiteral("purchaseHeaderSection")
                         : type == QLatin1String("GstExpense")          ? QStringLiteral("gstExpenseHeaderSection")
                         : type == QLatin1String("Expense")             ? QStringLiteral("expenseHeaderSection")
                         : trade                                         ? QStringLiteral("salesHeaderSection")
                                                                         : QStringLiteral("genericInfoSection");
    return stack(name, sections);
}
