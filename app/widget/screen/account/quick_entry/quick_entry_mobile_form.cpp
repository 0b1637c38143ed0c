/*
 * Shows the shared quick-entry controller's values as a column of fields and writes edits straight
 * back to it. Values come down through bx::obx bindings that push observables into widget props,
 * and go up through callbacks that set those same observables, so saving has no field values to
 * collect first. The save coroutine checks the employee's right, marks what is missing, calls the
 * controller, then resets the form and closes the sheet. The account and party buttons open an
 * AccountCustomerForm and refetch the lists afterwards, which the bindings pick up. Callbacks and
 * coroutines may outlive the widgets, so they hold QPointers and test them again after a
 * suspension before using them.
 */
#include "app/widget/screen/account/quick_entry/quick_entry_mobile_form.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/bottomsheets/generic_bottom_sheet_wrapper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/models/account_customer_entity.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"
#include "app/widget/screen/account/quick_entry/quick_entry_rights.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <simdjson.h>

namespace {

constexpr QRgb kIndigo = 0xFF3E3C98;

// The button comes back without a parent. The caller adds it to a layout that is already installed
// on a holder widget, and that gives it its owner.
ActionIconButton* smallButton(const QString& icon, const QString& tooltip, const QString& name, std::function<void()> onTap)
{
    auto* button = new ActionIconButton({.child = new MaterialIconView(icon, QColor::fromRgba(kIndigo), 20),
                                         .color = QColor::fromRgba(kIndigo),
                                         .onTap = std::move(onTap),
                                         .tooltip = tooltip,
                                         .size = 36,
                                         .iconSize = 20});
    button->setObjectName(name);
    return button;
}

// The list record and the account form use different types, so the record is converted by writing
// it out as JSON and reading that back. Only fields whose keys both types share survive the trip.
// No record gives nullopt, which opens the form blank for a new entry.
std::optional<AccountCustomerData> accountDataOf(const std::optional<CustomerListData>& record)
{
    if (!record)
        return std::nullopt;
    // The parser owns the parsed document, so it has to stay alive until fromJson has read the
    // element it hands out.
    simdjson::dom::parser parser;
    const std::string json = record->toJson().dump();
    return AccountCustomerData::fromJson(parser.parse(json).value());
}

// "+91 98220 11223" as the suggestion rows write a phone number: the code gets its "+".
QString phoneWithCode(const CustomerListData& party)
{
    const QString phone = party.phoneno.value_or(QString()).trimmed();
    QString code = party.countryCode.value_or(QString()).trimmed();
    // Without a number there is nothing to show, so a lone country code also gives an empty
    // string. suggestionRow relies on that emptiness to leave the phone out.
    if (phone.isEmpty())
        return {};
    if (code.isEmpty())
        return phone;
    // Both "91" and "+91" end up as "+91", so a stored plus sign is not doubled.
    if (!code.startsWith(QLatin1Char('+')))
        code.prepend(QLatin1Char('+'));
    return code + QLatin1Char(' ') + phone;
}

// A party with a company name gets that name as title and the phone on a second, smaller line.
// Without a company, the user name and phone share the title: user "Asha", code "91" and number
// "98220" give "Asha +91 98220" and no second line. The row has no parent, so whoever calls this
// builder takes it over.
QWidget* suggestionRow(const CustomerListData& party)
{
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    const QString company = party.companyName.value_or(QString()).trimmed();
    const QString user = party.username.value_or(QString()).trimmed();
    QString first = company;
    if (first.isEmpty())
        first = phoneWithCode(party).isEmpty() ? user : user + QLatin1Char(' ') + phoneWithCode(party);
    auto* title = new QLabel(first, row);
    title->setObjectName(QStringLiteral("quickEntrySuggestionTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 600; color: #111827; font-size: 14px;"));
    column->addWidget(title);
    if (!company.isEmpty() && !phoneWithCode(party).isEmpty()) {
        auto* phone = new QLabel(phoneWithCode(party), row);
        phone->setObjectName(QStringLiteral("quickEntrySuggestionPhone"));
        phone->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px;"));
        column->addWidget(phone);
    }
    return row;
}

} // namespace

QList<CustomerListData> QuickEntryMobileForm::matchingParties(const QList<CustomerListData>& parties, const QString& text)
{
    // Names are compared in lower case, while the phone is compared with the text as typed. The
    // text is not trimmed, so a trailing space has to occur in the name or phone too. An empty
    // text lets the whole list through, in its original order.
    const QString needle = text.toLower();
    QList<CustomerListData> out;
    for (const CustomerListData& p : parties) {
        if (needle.isEmpty() || p.companyName.value_or(QString()).toLower().contains(needle) || p.username.value_or(QString()).toLower().contains(needle) ||
            p.phoneno.value_or(QString()).contains(text))
            out << p;
    }
    return out;
}

bool QuickEntryMobileForm::isEditableAccount(const CustomerListData& account)
{
    // The creator's name is compared without regard to case, so "Admin" and "admin" both block
    // editing. An account with no recorded creator counts as editable.
    return account.accountCreatedBy.value_or(QString()).toLower() != QLatin1String("admin");
}

QuickEntryMobileForm::QuickEntryMobileForm(bool editMode, QWidget* parent)
    : QWidget(parent), m_editMode(editMode), m_c(bx::screenController<QuickEntryController>()),
      m_customers(bx::screenController<GenericCustomerController>())
{
    setObjectName(QStringLiteral("quickEntryMobileForm"));
    const QPointer<QuickEntryController> c = m_c;
    const QPointer<QuickEntryMobileForm> self(this);
    if (editMode && c) {
        // The party field shows free text from its own text controller, not from the selected
        // party, so an edited entry's name has to be put there before the field is built. The user
        // name is preferred, with the company name as fallback. peek() reads the entry without
        // subscribing to it.
        if (const std::optional<QuickEntryData> entry = c->editingEntry.peek(); entry && entry->partyUserDetail) {
            const CustomerListData& party = *entry->partyUserDetail;
            c->partyController->setText(!party.username.value_or(QString()).isEmpty() ? *party.username : party.companyName.value_or(QString()));
        }
    }

    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Date"),
                                           .hint = QStringLiteral("DD-MM-YYYY"),
                                           .onChanged = [c](std::optional<QDateTime> day) {
                                               if (c)
                                                   c->entryDate.set(day);
                                           }});
    date->setObjectName(QStringLiteral("quickEntrySheetDate"));
    // The observable is read before the untracked scope opens, which makes it the binding's
    // dependency. Whatever updateProps reads while rebuilding then stays out of the dependencies.
    // The other field bindings keep the same order; moving a read below the scope would stop the
    // field from following that value.
    bx::obx(date, [date, c] {
        const std::optional<QDateTime> day = c ? c->entryDate() : std::nullopt;
        const bx::detail::RxTrackingScope untracked(nullptr);
        date->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = day; });
    });

    // Id and label are the same constant, so the string stored in selectedType is also the one the
    // dropdown looks up as its selected value.
    std::vector<DropdownItem> types{{QuickEntryController::kPayment, QuickEntryController::kPayment},
                                    {QuickEntryController::kReceipt, QuickEntryController::kReceipt}};
    auto* type = new BorderTextField({.label = QStringLiteral("Type"),
                                      .hint = QStringLiteral("Select Type"),
                                      .items = types,
                                      .onItemSelected = [c](const QVariant& id) {
                                          // A copy: the first change rebuilds the field, and this callback with it.
                                          const QPointer<QuickEntryController> ctrl = c;
                                          if (!ctrl)
                                              return;
                                          // Choosing a value clears its own error mark at once,
                                          // without waiting for the next press of the save button.
                                          ctrl->typeError.set(false);
                                          ctrl->selectedType.set(id.toString());
                                      }});
    type->setObjectName(QStringLiteral("quickEntrySheetType"));
    bx::obx(type, [type, c] {
        const QString chosen = c ? c->selectedType() : QString();
        const bool error = c && c->typeError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        type->updateProps([&](BorderTextField::Props& p) {
            // An empty type string means nothing is chosen yet. It becomes an invalid QVariant so
            // that the field has no selected item, rather than looking for one with an empty id.
            p.selectedValue = chosen.isEmpty() ? QVariant() : QVariant(chosen);
            p.isError = error;
        });
    });

    auto* amount = new BorderTextField({.controller = c ? c->amountController : nullptr,
                                        .label = QStringLiteral("Amount"),
                                        .hint = QStringLiteral("Amount"),
                                        .formatters = {[](const TextEditingValue&, const TextEditingValue& next) {
                                            // Text that amountPrefix leaves unchanged is passed on
                                            // as it is, which keeps the cursor where the user put
                                            // it. Otherwise the kept part replaces the input and
                                            // the cursor goes to its end, so four kept characters
                                            // give position 4.
                                            const QString kept = QuickEntryFormWidget::amountPrefix(next.text);
                                            return kept == next.text ? next : TextEditingValue{kept, int(kept.size())};
                                        }},
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = [c](const QString&) {
                                            if (c)
                                                c->amountError.set(false);
                                        },
                                        .inputAction = TextInputAction::Next});
    amount->setObjectName(QStringLiteral("quickEntrySheetAmount"));
    bx::obx(amount, [amount, c] {
        const bool error = c && c->amountError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        amount->updateProps([&](BorderTextField::Props& p) { p.isError = error; });
    });
    auto* remark = new BorderTextField({.controller = c ? c->remarkController : nullptr,
                                        .label = QStringLiteral("Remark (Optional)"),
                                        .hint = QStringLiteral("Remark (Optional)"),
                                        .inputAction = TextInputAction::Done});
    remark->setObjectName(QStringLiteral("quickEntrySheetRemark"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Details")));
    column->addWidget(FormUIHelper::buildRedesignCard({date, buildAccountField(), buildPartyField(), type, amount, remark}));
    column->addSpacing(24);
    // The button follows the controller's isSaving, the same flag that save() tests to refuse a
    // second press. Without a controller it gets an empty binding.
    m_save = new NormalButton({.onPressed = [self] { if (self) self->_handleSave(); },
                               .text = editMode ? QStringLiteral("Update Entry") : QStringLiteral("Add Entry"),
                               .height = kSaveHeight,
                               .isLoading = c ? bx::Bound<bool>(c.data(), c->isSaving) : bx::Bound<bool>()});
    m_save->setObjectName(QStringLiteral("quickEntrySheetSave"));
    // The shake widget wraps the button, and m_shake keeps a handle to it because save() passes it
    // to the validation helper.
    auto* shake = new ShakeWidget(m_save);
    m_shake = shake;
    auto* saveLine = new QHBoxLayout;
    saveLine->setContentsMargins(16, 0, 16, 0);
    saveLine->addWidget(shake);
    column->addLayout(saveLine);

    // The request waits until the frame is done, by which time the constructor has finished, and
    // self covers a form destroyed before then. Accounts that are already loaded are not fetched
    // again. Parties are not requested here; their list is fetched when the user searches.
    bx::afterFrame(this, [self] {
        if (self && self->m_customers && self->m_customers->cashBankAccounts.peek().isEmpty())
            bx::startDetached(self->m_customers->fetchRequiredPartyLists({.cashBank = true}), QStringLiteral("sheet accounts"));
    });
}

QuickEntryMobileForm::~QuickEntryMobileForm() = default;

QString QuickEntryMobileForm::title() const { return m_editMode ? QStringLiteral("Edit Quick Entry") : QStringLiteral("Add Quick Entry"); }

// Builds one line with the account dropdown, an edit button that appears for editable accounts,
// and an add button. The dropdown starts without items, and its binding fills it from the customer
// controller's cash and bank accounts.
QWidget* QuickEntryMobileForm::buildAccountField()
{
    const QPointer<QuickEntryController> c = m_c;
    const QPointer<GenericCustomerController> customers = m_customers;
    const QPointer<QuickEntryMobileForm> self(this);
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* account = new BorderTextField({.label = QStringLiteral("Cash/Bank Account"),
                                         .hint = QStringLiteral("Select Cash/Bank Account"),
                                         .items = std::vector<DropdownItem>{},
                                         .onItemSelected = [c](const QVariant& id) {
                                             // A copy: the first change rebuilds the field, and this callback with it.
                                             const QPointer<QuickEntryController> ctrl = c;
                                             if (!ctrl)
                                                 return;
                                             ctrl->accountError.set(false);
                                             // Zero stands for no account in selectedAccountId, so
                                             // an invalid id from the dropdown is stored as 0. The
                                             // binding below does the reverse and turns 0 back
                                             // into an invalid QVariant, and save() treats 0 as
                                             // missing.
                                             ctrl->selectedAccountId.set(id.isValid() ? id.toLongLong() : 0);
                                         },
                                         .addNewLabel = QStringLiteral("Add Bank Account"),
                                         .onAddNew = [self] { bx::startDetached(openAccountForm(self, std::nullopt), QStringLiteral("add account")); }});
    account->setObjectName(QStringLiteral("quickEntrySheetAccount"));
    bx::obx(account, [account, c, customers] {
        const QList<CustomerListData> offered = QuickEntryFormWidget::offeredAccounts(customers ? customers->cashBankAccounts() : QList<CustomerListData>());
        const qint64 chosen = c ? c->selectedAccountId() : 0;
        const bool error = c && c->accountError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<DropdownItem> items;
        // An account whose id is missing or 0 gets an invalid QVariant, matching the form's value
        // for nothing chosen. The same test makes the dereference of the id valid, since a missing
        // id takes the other branch.
        for (const CustomerListData& a : offered)
            items.push_back({a.id.value_or(0) == 0 ? QVariant() : QVariant(*a.id), a.displayName()});
        account->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = chosen == 0 ? QVariant() : QVariant(chosen);
            p.isError = error;
        });
    });
    line->addWidget(account, 1);
    auto* edit = smallButton(QStringLiteral("edit"), QStringLiteral("Edit Account"), QStringLiteral("quickEntrySheetEditAccount"), [self, c, customers] {
        if (!self || !c || !customers)
            return;
        // The account is looked up when the button is tapped, so the form opens with the selection
        // and list of that moment rather than those from when the button was built.
        bx::startDetached(openAccountForm(self, customers->accountById(c->selectedAccountId.peek())), QStringLiteral("edit account"));
    });
    bx::obx(edit, [edit, c, customers] {
        // Both observables are read before the loop, so the button is reconsidered when either the
        // selection or the account list changes. With id 7 selected it shows if the list holds
        // account 7 and the administrator did not create it; with nothing selected, or an account
        // not in the list, it stays hidden.
        const qint64 id = c ? c->selectedAccountId() : 0;
        const QList<CustomerListData> accounts = customers ? customers->cashBankAccounts() : QList<CustomerListData>();
        bool shown = false;
        for (const CustomerListData& a : accounts)
            shown = shown || (id > 0 && a.id == id && isEditableAccount(a));
        edit->setVisible(shown);
    });
    line->addWidget(edit);
    line->addWidget(smallButton(QStringLiteral("add_circle_outline"), QStringLiteral("Add Bank Account"), QStringLiteral("quickEntrySheetAddAccount"),
                                [self] { bx::startDetached(openAccountForm(self, std::nullopt), QStringLiteral("add account")); }));
    return holder;
}

// Builds the party line: a search field, an edit button for the chosen party and an add button.
// The typed text and the chosen record are separate values in the controller, and save() checks
// the record, so typing a name without picking a suggestion does not fill in the party.
QWidget* QuickEntryMobileForm::buildPartyField()
{
    const QPointer<QuickEntryController> c = m_c;
    const QPointer<GenericCustomerController> customers = m_customers;
    const QPointer<QuickEntryMobileForm> self(this);
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* party = new ModernSuggestionField<CustomerListData>(
        {.controller = c ? c->partyController : nullptr,
         .label = QStringLiteral("Company / Customer Name"),
         .hint = QStringLiteral("Search Company / Customer Name..."),
         .itemText = &QuickEntryFormWidget::partyLabel,
         .onSearch = [c, customers](const QString& text) {
             // Copies: clearing the mark rebuilds the field, and this callback with it.
             const QPointer<QuickEntryController> ctrl = c;
             const QPointer<GenericCustomerController> parties = customers;
             // The text arrives by reference and is needed after the error mark has been cleared,
             // so it is copied along with the pointers.
             const QString typed = text;
             if (ctrl)
                 ctrl->partyError.set(false);
             if (parties)
                 bx::startDetached(parties->fetchAccountPartyList(QStringLiteral("account_customer"), typed), QStringLiteral("sheet party search"));
         },
         .onSelected = [c](const CustomerListData& p) {
             const QPointer<QuickEntryController> ctrl = c;
             // The picked record is a reference handed in by the field, and clearing the mark can
             // rebuild that field and its suggestions. The copy keeps the record valid for the two
             // lines that store it.
             const CustomerListData picked = p;
             if (!ctrl)
                 return;
             ctrl->partyError.set(false);
             ctrl->selectedParty.set(picked);
             ctrl->partyController->setText(QuickEntryFormWidget::pickedText(picked));
         },
         .debounce = QuickEntryFormWidget::kPartyDebounceMs,
         .inputAction = TextInputAction::Next,
         .itemBuilder = &suggestionRow});
    party->setObjectName(QStringLiteral("quickEntrySheetParty"));
    // The text is read inside the untracked scope below, so typing by itself does not rerun the
    // filter. It runs again when the fetched party list or the error mark changes, and then uses
    // the text as it stands at that moment.
    const QPointer<TextEditingController> typed = c ? c->partyController : nullptr;
    bx::obx(party, [party, c, customers, typed] {
        const QList<CustomerListData> all = customers ? customers->accountCustomers() : QList<CustomerListData>();
        const bool error = c && c->partyError();
        const bx::detail::RxTrackingScope untracked(nullptr);
        const QList<CustomerListData> offered = matchingParties(all, typed ? typed->text() : QString());
        party->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.suggestions = std::vector<CustomerListData>(offered.cbegin(), offered.cend());
            p.isError = error;
        });
    });
    line->addWidget(party, 1);
    auto* edit = smallButton(QStringLiteral("edit"), QStringLiteral("Edit Party"), QStringLiteral("quickEntrySheetEditParty"), [self, c] {
        if (self && c && c->selectedParty.peek())
            bx::startDetached(openPartyForm(self, c->selectedParty.peek()), QStringLiteral("edit party"));
    });
    // The edit button needs a record to open, so it shows while a party is selected and hides
    // again when the selection is cleared.
    bx::obx(edit, [edit, c] { edit->setVisible(c && c->selectedParty().has_value()); });
    line->addWidget(edit);
    line->addWidget(smallButton(QStringLiteral("add_circle_outline"), QStringLiteral("Add Party"), QStringLiteral("quickEntrySheetAddParty"),
                                [self] { bx::startDetached(openPartyForm(self, std::nullopt), QStringLiteral("add party")); }));
    return holder;
}

// The coroutine gets a QPointer instead of this, because the sheet may be closed while the check
// or the request is still running.
void QuickEntryMobileForm::_handleSave() { bx::startDetached(save(QPointer<QuickEntryMobileForm>(this)), QStringLiteral("quick entry sheet save")); }

// The steps run in a fixed order: a save in progress, then the right, then the fields, then the
// request. A stop at any of them leaves the sheet open with its values in place.
QCoro::Task<void> QuickEntryMobileForm::save(QPointer<QuickEntryMobileForm> self)
{
    if (!self || !self->m_c)
        co_return;
    // The controller is held separately from the form, so after a successful save its values can
    // still be reset when the form has already gone.
    const QPointer<QuickEntryController> c = self->m_c;
    // One press, one request: a save on its way refuses the next.
    if (c->isSaving.peek())
        co_return;
    // Editing and adding need different rights, chosen by the mode the form was opened in. The
    // test comes before validation, so an employee without the right gets no error marks.
    if (!quick_entry::allows(self, self->m_editMode ? quick_entry::kEditRight : quick_entry::kAddRight))
        co_return;
    // The four fields are tested one by one without stopping at the first gap, so one press marks
    // everything that is missing. With account 0, type "Payment", a chosen party and an accepted
    // amount, only the account is marked and the result is false. The callback tests the
    // controller itself, as it may run after the controller has gone.
    const bool valid = co_await FormValidationUX::runValidation(self, self->m_shake, [c] {
        if (!c)
            return false;
        // Only what is missing is marked; present fields keep their flags.
        if (c->selectedAccountId.peek() == 0)
            c->accountError.set(true);
        if (c->selectedType.peek().isEmpty())
            c->typeError.set(true);
        if (!c->selectedParty.peek())
            c->partyError.set(true);
        if (!QuickEntryController::positiveAmount(c->amountController->text()))
            c->amountError.set(true);
        return c->selectedAccountId.peek() != 0 && !c->selectedType.peek().isEmpty() && c->selectedParty.peek().has_value() &&
               QuickEntryController::positiveAmount(c->amountController->text()).has_value();
    });
    // The form or the controller may have been destroyed while validation was suspended, so both
    // are tested again before the request is sent.
    if (!valid || !self || !c)
        co_return;
    const bool saved = co_await c->saveEntry();
    if (!saved || !c)
        co_return;
    // The values belong to the shared controller and outlast this form, so they are cleared here
    // even if the sheet is already closed. Closing comes last and needs the form to be alive.
    c->resetForm();
    if (self)
        self->closeSheet();
}

void QuickEntryMobileForm::closeSheet() { AppDialogHelper::close(this, true); }

QCoro::Task<void> QuickEntryMobileForm::show(QWidget* context, bool editMode)
{
    // The builder creates the form inside its sheet wrapper, and the wrapper's title comes from
    // the form, so the form has to exist first. The mode is captured by value because this is a
    // coroutine and the builder may run later.
    co_await AppDialogHelper::showModalBottomSheet(
        [editMode]() -> QWidget* {
            auto* form = new QuickEntryMobileForm(editMode);
            const QPointer<QuickEntryMobileForm> alive(form);
            // Closing through the wrapper drops the unsaved values before the sheet goes, since
            // they would otherwise stay in the shared controller. The weak pointer covers a close
            // callback that arrives after the form has been destroyed.
            auto* sheet = new GenericBottomSheetWrapper({.title = form->title(), .child = form, .onClose = [alive] {
                                                             if (!alive)
                                                                 return;
                                                             if (alive->m_c)
                                                                 alive->m_c->resetForm();
                                                             alive->closeSheet();
                                                         }});
            sheet->setObjectName(QStringLiteral("quickEntrySheet"));
            return sheet;
        },
        context, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true});
}

// With no account the form opens blank for a new one; with an account it opens filled in. The
// form's result is not looked at, so the account list is fetched again even when the user backs
// out. The selected account id is left as it was, so a newly added account still has to be picked.
QCoro::Task<void> QuickEntryMobileForm::openAccountForm(QPointer<QuickEntryMobileForm> self, std::optional<CustomerListData> account)
{
    // The conversion happens before navigating, and the page builder captures its own copy, so
    // nothing in it refers to the list record.
    const std::optional<AccountCustomerData> customer = accountDataOf(account);
    co_await AppNavigation::to([customer] {
        return new AccountCustomerForm({.customer = customer, .isInline = false, .isCashBankEntry = true, .entryType = QStringLiteral("CashBank")});
    });
    if (self && self->m_customers)
        co_await self->m_customers->fetchRequiredPartyLists({.cashBank = true});
}

// Unlike the account version, this one refetches only when the form returns a true result. After
// an edit it also replaces the selected party, because the controller holds a copy of the record
// that would keep the old details. The party is taken by value so that its id remains available
// after the suspensions.
QCoro::Task<void> QuickEntryMobileForm::openPartyForm(QPointer<QuickEntryMobileForm> self, std::optional<CustomerListData> party)
{
    const std::optional<AccountCustomerData> customer = accountDataOf(party);
    const QVariant result = co_await AppNavigation::to([customer] {
        return new AccountCustomerForm({.customer = customer, .isCashBankEntry = false, .entryType = QStringLiteral("CashBank")});
    });
    if (!self || !self->m_customers || !result.toBool())
        co_return;
    const QPointer<GenericCustomerController> customers = self->m_customers;
    co_await customers->fetchRequiredPartyLists({.accountCustomer = true});
    // A newly added party ends here: the refreshed list offers it, but it is not selected. An
    // edited one needs an id to be found again, and the form and controllers are tested once more
    // after the fetch.
    if (!self || !customers || !self->m_c || !party || !party->id)
        co_return;
    for (const CustomerListData& p : customers->accountCustomers.peek()) {
        // The id is known to be present at this point, so a listed party without an id cannot
        // match. If the refreshed list does not contain the party, the earlier selection and text
        // stay as they were.
        if (p.id == party->id) {
            self->m_c->selectedParty.set(p);
            // The text is set together with the record so that the field shows the new name. Here
            // the company name comes first and the trimmed user name is the fallback, the reverse
            // of the order the constructor uses for an edited entry.
            self->m_c->partyController->setText(!p.companyName.value_or(QString()).isEmpty() ? *p.companyName : p.username.value_or(QString()).trimmed());
            break;
        }
    }
}
