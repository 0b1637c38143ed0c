// The head of the entry form, one section per family of voucher types: the dates and numbers
// (between the sequence's prefix and suffix), the document row, the party, a sale's vehicles,
// the cash or debit account with the invoice type, a note's original bill and effect, the
// cash and bank side and account, and the expense account.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_rules.h"
#include "app/widget/screen/account/entry_form/entry_form_widgets.h"
#include "app/widget/screen/account/entry_form/entry_header_rules.h"
#include "app/widget/screen/account/widgets/cash_debit_dropdown.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>

using entry_form::column;

namespace {

using Flag = bx::Rx<bool> GenericEntryController::*;
using TextRule = void (*)(GenericEntryController&, const QString&);
using DateRule = void (*)(GenericEntryController&, const std::optional<QDateTime>&);
using ChoiceRule = void (*)(GenericEntryController&, const std::optional<QString>&);

// Compares by exact text, capitals included; an empty list of names gives false. The names are
// compared as Latin-1 literals, so they must hold no other characters.
bool isType(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (type == QLatin1String(name))
            return true;
    }
    return false;
}

// Follows a text controller, whose text is no observable, for the fields that show by it.
std::shared_ptr<bx::Rx<int>> textTick(TextEditingController* text, QObject* owner)
{
    // The count itself means nothing: a refresh that reads it runs again whenever it changes. It
    // is shared because the connection below and the refresh that reads it both hold on to it, and
    // either may be released first.
    auto tick = std::make_shared<bx::Rx<int>>(0);
    // With `owner` as the context, the connection ends together with the field. The old count is
    // read with peek(), so raising it makes nothing depend on it. Without a text controller the
    // tick stays at 0 and sets off no refresh.
    if (text)
        QObject::connect(text, &TextEditingController::textChanged, owner, [tick] { tick->set(tick->peek() + 1); });
    return tick;
}

// What sets one number field apart from another. `label`, `error` and `valid` are used by
// numberField without a test, so each spec has to give them; `text`, `message` and `rule` may stay
// null.
struct NumberFieldSpec {
    TextEditingController* text = nullptr;
    // A function and not a text, because some labels depend on the state of the entry: it is
    // called again on each refresh, and the observables it reads are followed from then on.
    std::function<QString(GenericEntryController*)> label;
    QString hint;
    const char* name = "";
    Flag error = nullptr;
    Flag valid = nullptr;
    // The server's message under the field while it is in error; none for the plain ones.
    bx::Rx<QString> GenericEntryController::*message = nullptr;
    bool sequence = false; // prefix and suffix of the numbering sequence
    // Runs on typed text with the controller as its first argument; a field without a rule only
    // keeps its text.
    TextRule rule = nullptr;
};

// Builds the field once and lets the refresh below push the controller's state into its props, so
// the field is never rebuilt while someone types in it. The controller is held weakly: once it is
// gone, typing and refreshing do nothing. The field is made without a parent here, so the row or
// card it goes into has to adopt it.
BorderTextField* numberField(QPointer<GenericEntryController> c, NumberFieldSpec spec)
{
    const TextRule rule = spec.rule;
    auto* field = new BorderTextField({.controller = spec.text,
                                       .label = spec.label(c),
                                       .hint = spec.hint,
                                       .formatters = {AllCapsWithSpaceInputFormatter{}},
                                       .onChanged = [c, rule](const QString& typed) {
                                           if (c && rule)
                                               rule(*c, typed);
                                       }});
    field->setObjectName(QString::fromLatin1(spec.name));
    const auto tick = textTick(spec.text, field);
    const QPointer<TextEditingController> text = spec.text;
    bx::obx(field, [field, c, spec, tick, text] {
        if (!c)
            return;
        (void)(*tick)();
        // A field that takes no sequence stops at the first test and does not follow
        // hasVoucherSequence. The values up to the label are read here, ahead of the untracked
        // part, because reading them is what makes the refresh follow them.
        const bool sequence = spec.sequence && c->hasVoucherSequence();
        const QString prefix = c->voucherPrefix(), suffix = c->voucherSuffix();
        const bool e = ((*c).*spec.error)(), v = ((*c).*spec.valid)();
        const QString message = spec.message ? ((*c).*spec.message)() : QString();
        const QString label = spec.label(c);
        // From here on, reads are no longer recorded, so nothing that updateProps touches can set
        // off this refresh again. An observable that the field should follow has to be read above
        // this line; below it, a change would go unnoticed.
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The prefix and suffix stand only beside a number. With the prefix "A-" and the suffix
        // "/B", a typed 7 shows as A-7/B, while an empty box shows neither. They are props of the
        // field and not part of the text, so the text controller still holds just the 7.
        const bool filled = text && !text->text().isEmpty();
        field->updateProps([&](BorderTextField::Props& p) {
            p.prefixText = sequence && filled ? prefix : QString();
            p.suffixText = sequence && filled ? suffix : QString();
            p.isError = e;
            p.isValid = v;
            p.label = label;
            // Held back unless the field is in error, so a message left from an earlier refusal
            // does not stand under a field that is fine again.
            p.errorText = e ? message : QString();
        });
    });
    return field;
}

// Takes functions instead of member pointers, so that one picker can stand for several
// observables, as the purchase date does for the invoice and voucher dates. They are called inside
// the refresh, which follows whatever they read.
CustomDateTimePicker* dateField(QPointer<GenericEntryController> c, std::function<QString(GenericEntryController*)> label, const char* name,
                                std::function<std::optional<QDateTime>(GenericEntryController*)> date, std::function<bool(GenericEntryController*)> error,
                                std::function<bool(GenericEntryController*)> valid, DateRule rule)
{
    // The picker is made without a date; the refresh below is what puts one in, and it also brings
    // in dates set by the program, not just those picked here.
    auto* field = new CustomDateTimePicker({.label = label(c),
                                            .hint = QStringLiteral("DD-MM-YYYY"),
                                            .onChanged = [c, rule](std::optional<QDateTime> day) {
                                                if (c && rule)
                                                    rule(*c, day);
                                            }});
    field->setObjectName(QString::fromLatin1(name));
    bx::obx(field, [field, c, label, date, error, valid] {
        if (!c)
            return;
        // All four functions are called before the untracked part. Moved into updateProps, their
        // observables would no longer be followed and the picker would keep its old date and
        // marks.
        const std::optional<QDateTime> day = date(c);
        const bool e = error(c), v = valid(c);
        const QString caption = label(c);
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = day;
            p.isError = e;
            p.isValid = v;
            p.label = caption;
        });
    });
    return field;
}

// The plain case, with one observable each for the date, the error and the success mark. It wraps
// the member pointers in functions and leaves the work to the overload above; the label is
// captured by value and stays the same for the life of the picker.
CustomDateTimePicker* dateField(QPointer<GenericEntryController> c, const QString& label, const char* name,
                                bx::Rx<std::optional<QDateTime>> GenericEntryController::*date, Flag error, Flag valid, DateRule rule)
{
    return dateField(
        c, [label](GenericEntryController*) { return label; }, name, [date](GenericEntryController* g) { return ((*g).*date)(); },
        [error](GenericEntryController* g) { return ((*g).*error)(); }, [valid](GenericEntryController* g) { return ((*g).*valid)(); }, rule);
}

// A drop-down of fixed texts on an optional text of the engine.
BorderTextField* choiceField(QPointer<GenericEntryController> c, const QString& label, const QString& hint, const char* name,
                             const QStringList& options, bx::Rx<std::optional<QString>> GenericEntryController::*value, Flag error,
                             Flag valid, ChoiceRule rule, std::function<bool(GenericEntryController*)> enabled = {})
{
    // Each option is both the id and the shown text of its item, so the controller stores the very
    // words the user sees. Rewording an option therefore changes the stored value too, along with
    // anything that compares or sends it.
    std::vector<DropdownItem> items;
    for (const QString& option : options)
        items.push_back({option, option});
    auto* field = new BorderTextField({.label = label,
                                       .hint = hint,
                                       .items = items,
                                       .onItemSelected = [c, rule](const QVariant& id) {
                                           // An invalid or null id means that nothing is chosen.
                                           // It reaches the rule as an empty optional and not as
                                           // an empty text, so the rule can tell no choice from a
                                           // value.
                                           if (c && rule)
                                               rule(*c, id.isValid() && !id.isNull() ? std::optional<QString>(id.toString()) : std::nullopt);
                                       }});
    field->setObjectName(QString::fromLatin1(name));
    bx::obx(field, [field, c, value, error, valid, enabled] {
        if (!c)
            return;
        const std::optional<QString> chosen = ((*c).*value)();
        const bool e = ((*c).*error)(), v = ((*c).*valid)();
        // Without an `enabled` function the drop-down stays usable. With one, the call sits in the
        // tracked part, so a change of the settings or of edit mode switches the field without a
        // rebuild.
        const bool on = !enabled || enabled(c);
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            // An invalid QVariant stands for no choice; a QVariant of an empty text would be a
            // value of its own.
            p.selectedValue = chosen ? QVariant(*chosen) : QVariant();
            p.isError = e;
            p.isValid = v;
            p.isDisabled = !on;
        });
    });
    return field;
}

// Shown while `shown` holds; its place is kept by the row it sits in.
template <class W>
W* visibleWhile(W* widget, QPointer<GenericEntryController> c, std::function<bool(GenericEntryController*)> shown)
{
    // A controller that is gone hides the widget, and the && keeps `shown` from being called with
    // null. A number field already has a refresh of its own; this one is added beside it and
    // touches the visibility alone. The widget is handed back unchanged, so a call can be wrapped
    // around the code that builds it.
    bx::obx(widget, [widget, c, shown] { entry_form::setShown(widget, c && shown(c)); });
    return widget;
}

// Used by both invoice type drop-downs. The words are also the stored values: the purchase
// controller compares with "Without GST" and sets "GST" or "IGST" itself, so the spelling has to
// agree in both places.
const QStringList kInvoiceTypes{QStringLiteral("GST"), QStringLiteral("IGST"), QStringLiteral("Without GST")};

} // namespace

// ---- labels ----

QString GenericEntryFormScreen::_numberLabel() const
{
    // The number fields call this again on each refresh through a weak pointer to the form, so a
    // changed numbering label shows without a rebuild. A form without a controller gives an empty
    // label.
    return m_c ? entry_form::numberLabel(m_c->type, m_c->voucherNumberLabel()) : QString();
}

QString GenericEntryFormScreen::_dateLabel() const { return m_c ? entry_form::dateLabel(m_c->type) : QString(); }

// ---- shared fields ----

QWidget* GenericEntryFormScreen::_buildDocumentDateNumberRow()
{
    // The callbacks below capture this weak copy and not the form, so they stay harmless after the
    // controller has gone. While building, it is used without a test: the controller has to exist
    // by then.
    const QPointer<GenericEntryController> c = m_c;
    auto* date = dateField(c, QStringLiteral("Document Date"), "docDateField", &GenericEntryController::docDate, &GenericEntryController::docDateError,
                           &GenericEntryController::docDateSuccess, &entry_header::onDocumentDate);
    // This number takes no part in the numbering sequence and has no message from the server, so
    // `sequence` and `message` keep their defaults and neither affixes nor an error text appear.
    auto* number = numberField(c, {.text = c->docNumberController,
                                   .label = [](GenericEntryController*) { return QStringLiteral("Document Number"); },
                                   .hint = QStringLiteral("Optional"),
                                   .name = "docNumberField",
                                   .error = &GenericEntryController::docNumberError,
                                   .valid = &GenericEntryController::docNumberSuccess,
                                   .rule = &entry_header::onDocumentNumber});
    QWidget* row = FormUIHelper::buildRedesignRow({date, number});
    row->setObjectName(QStringLiteral("documentDateNumberRow"));
    // The row is shown or hidden as a whole. The journal's save tests the same flag before it
    // sends the document number and date, so for a journal a hidden row is also one that is not
    // sent.
    return visibleWhile(row, c, [](GenericEntryController* g) { return g->showDocumentNumberDate(); });
}

QWidget* GenericEntryFormScreen::_buildCashDebitAndInvoiceType(const QString& invoiceHint)
{
    const QPointer<GenericEntryController> c = m_c;
    // The payment type is passed in once with peek(); later changes, such as those made when an
    // entry is loaded, arrive through the refresh below.
    auto* payment = new CashDebitDropdown({.customerController = c->genericCustomerController,
                                           .hint = QStringLiteral("Select account"),
                                           .label = QStringLiteral("Cash / Debit"),
                                           .neutralArrow = true,
                                           .value = c->selectedPaymentType.peek(),
                                           .onChanged = [c](const QString& id) {
                                               if (c)
                                                   entry_header::onPaymentType(*c, id);
                                           }});
    payment->setObjectName(QStringLiteral("paymentTypeField"));
    bx::obx(payment, [payment, c] {
        if (!c)
            return;
        const std::optional<QString> value = c->selectedPaymentType();
        const bool e = c->paymentTypeError(), v = c->paymentTypeSuccess();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The value goes to the drop-down itself, while the marks go to the text field inside it,
        // which is reached through field().
        payment->setValue(value);
        payment->field()->updateProps([&](BorderTextField::Props& p) {
            p.isError = e;
            p.isValid = v;
        });
    });
    // Enabled with GST on; with it off only while an existing entry is edited.
    const QPointer<AccountSettingController> settings = c->accountSettingController();
    // The settings are held weakly, and a settings controller that is missing counts as GST off.
    auto* invoiceType = choiceField(c, QStringLiteral("Invoice Type"), invoiceHint, "invoiceTypeField", kInvoiceTypes, &GenericEntryController::invoiceType,
                                    &GenericEntryController::invoiceTypeError, &GenericEntryController::invoiceTypeSuccess, &entry_header::onInvoiceType,
                                    [settings](GenericEntryController* g) {
                                        // Both switches have to be 1: isGst 1 with isSubGst 0
                                        // still counts as off. In that case edit mode decides, so
                                        // the type of a saved entry can still be corrected while a
                                        // new entry finds the field disabled.
                                        const bool gstOn = settings && settings->isGst() == 1 && settings->isSubGst() == 1;
                                        return gstOn || g->isEditMode();
                                    });
    return FormUIHelper::buildRedesignRow({payment, invoiceType});
}

QWidget* GenericEntryFormScreen::_buildExpenseAccountField(const QString& hint)
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    // Worked out once while building, since the entry's type is a plain text that no refresh
    // follows. It selects which text onSearch compares with the chosen account.
    const bool plainExpense = c->type == QLatin1String("Expense");
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    const QPointer<TextEditingController> text = expenseAccountSearchController;

    // Made without a parent and handed to the account field as its suffix further down.
    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("expenseAccountButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    // A click handler cannot await, so the coroutine is started detached. The weak pointer covers
    // the moment of the click; editExpenseAccount keeps weak pointers of its own for the time
    // after its awaits.
    QToolButton* edit = entry_form::iconButton(QStringLiteral("edit"), AppColors::color(AppColors::primaryColor), 18, QStringLiteral("expenseAccountEdit"),
                                               QStringLiteral("Edit account"), [self] {
                                                   if (self)
                                                       bx::startDetached(self->editExpenseAccount(), QStringLiteral("edit the expense account"));
                                               });
    QToolButton* add = entry_form::iconButton(QStringLiteral("add_circle_outline"), AppColors::color(AppColors::primaryColor), 18,
                                              QStringLiteral("expenseAccountAdd"), QStringLiteral("Add expense account"), [self] {
                                                  if (self)
                                                      bx::startDetached(self->addAccount(true), QStringLiteral("add an expense account"));
                                              });
    row->addWidget(edit);
    row->addWidget(add);
    // Editing needs a chosen account, so this button comes and goes with the selection, while the
    // add button stays.
    bx::obx(edit, [edit, c] { edit->setVisible(c && c->expenseAccount().has_value()); });

    auto* account = new ModernSuggestionField<CustomerListData>(
        {.controller = expenseAccountSearchController,
         .label = QStringLiteral("Expense Account"),
         .hint = hint,
         .itemText = &entry_form::expenseShownName,
         .onSearch = [c, customers, plainExpense](const QString& typed) {
             if (!c)
                 return;
             // A selection stays only while the text still names it.
             if (typed.trimmed().isEmpty()) {
                 // Spaces alone count as empty here and drop the selection, just as clearing the
                 // box does.
                 c->expenseAccount.set(std::nullopt);
             } else if (const std::optional<CustomerListData> chosen = c->expenseAccount.peek()) {
                 // The kept text is the trimmed username on an Expense and the shown name on the
                 // other types. The comparison is exact: with "RENT" kept, typing "REN" drops the
                 // account, and so does "RENT" with a space after it.
                 const QString kept = plainExpense ? chosen->username.value_or(QString()).trimmed() : entry_form::expenseShownName(*chosen);
                 if (typed != kept)
                     c->expenseAccount.set(std::nullopt);
             }
             // The search is started for a blank text too, and after the selection has been
             // settled, so its results never decide whether the chosen account stays.
             if (customers)
                 bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("expenses_account"), typed), QStringLiteral("expense account search"));
         },
         .onSelected = [c, text](const CustomerListData& picked) {
             if (!c)
                 return;
             // The account goes in before its name is written into the box, so whatever the text
             // change sets off already finds the new selection and not the one before it. The
             // marks are set here as well, since picking from the list settles the field at once.
             c->expenseAccount.set(picked);
             c->expenseAccountError.set(false);
             c->expenseAccountSuccess.set(true);
             if (text)
                 text->setText(entry_form::expenseShownName(picked));
         },
         .onTap = [customers] {
             // Asks for the expense accounts as soon as the field is tapped, so there can be
             // something to choose from before the first letter is typed.
             if (customers)
                 bx::startDetached(customers->fetchRequiredPartyLists({.expenses = true}), QStringLiteral("expense accounts on tap"));
         },
         .formatters = {AllCapsWithSpaceInputFormatter{}},
         .suffix = buttons,
         .debounce = 500});
    account->setObjectName(QStringLiteral("expenseAccountField"));
    // The suggestions depend on the typed text as well as on the loaded accounts. The tick runs
    // the filter again on each change of the text, over what is already loaded and without waiting
    // for the server.
    const auto tick = textTick(expenseAccountSearchController, account);
    bx::obx(account, [account, c, customers, text, tick] {
        if (!c)
            return;
        (void)(*tick)();
        const QList<CustomerListData> all = customers ? customers->expenseAccounts() : QList<CustomerListData>();
        const bool e = c->expenseAccountError(), v = c->expenseAccountSuccess();
        const bx::detail::RxTrackingScope untracked(nullptr);
        const QString typed = text ? text->text() : QString();
        // The matches keep the order of the loaded list. Only this field's suggestions are
        // narrowed; the controller's own list stays whole, so deleting a letter can bring accounts
        // back without a new search.
        std::vector<CustomerListData> rows;
        for (const CustomerListData& p : all) {
            if (entry_form::matchesAccountFilter(p, typed))
                rows.push_back(p);
        }
        account->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.suggestions = std::move(rows);
            p.isError = e;
            p.isValid = v;
        });
    });
    return account;
}

// Opens the account form on the chosen account; after a save it reloads the expense accounts and,
// except on an Expense, puts the changed record in place of the old one. The form, the controller
// and the customer list can each go away during an await, so the weak pointers are tested again
// after it.
QCoro::Task<void> GenericEntryFormScreen::editExpenseAccount()
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    if (!c || !c->expenseAccount.peek())
        co_return;
    // A copy and not a reference: the selection can be changed or cleared while the account form
    // is open.
    const CustomerListData chosen = *c->expenseAccount.peek();
    const std::optional<AccountCustomerData> account = accountRecordOf(chosen);
    // A selection that cannot be turned into an account record leaves nothing to open, so the
    // click has no effect.
    if (!account)
        co_return;
    // Read before the first await, while the controller has just been tested.
    const bool reselect = c->type != QLatin1String("Expense");
    const std::optional<qint64> id = chosen.id;
    // The callback writes into this coroutine's own frame, which stays in place while the
    // coroutine waits for the account form.
    bool saved = false;
    co_await _openAccountCustomerForm([&saved] { saved = true; }, account, true);
    // Closing the account form without saving ends here, so no reload is asked for and the
    // selection stays as it was.
    if (!saved || !c || !c->genericCustomerController)
        co_return;
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    // Waited for, because the loop below looks for the changed account in the reloaded list.
    co_await bx::ownedBy(customers.data(), customers->fetchRequiredPartyLists({.expenses = true}));
    // An Expense keeps its text; the others take the account as the reload left it.
    if (!reselect || !self || !c || !customers || !id)
        co_return;
    // Searched by id, as the name may be the very thing that was edited. If the reload no longer
    // holds the account, the earlier selection and its text stay as they were.
    for (const CustomerListData& p : customers->expenseAccounts.peek()) {
        if (p.id == id) {
            c->expenseAccount.set(p);
            self->expenseAccountSearchController->setText(entry_form::expenseShownName(p));
            co_return;
        }
    }
}

// ---- the seven header sections ----

QWidget* GenericEntryFormScreen::_buildHeaderSection()
{
    // Chooses the section by the exact type text, and a type that is not named here falls through
    // to the sales header. "Purchase Order", for example, gets the purchase header, while an
    // unlisted type gets the sales one. A new type with a header of its own needs a test above
    // that last line. The controller is used without a test, so it has to be set before this is
    // called.
    const QString type = m_c->type;
    if (type == QLatin1String("Journal"))
        return _buildJournalHeaderSection();
    if (isType(type, {"Cash", "Bank", "CashBank"}))
        return _buildCashBankHeaderSection();
    if (isType(type, {"Purchase", "Purchase Order"}))
        return _buildPurchaseHeaderSection();
    if (type == QLatin1String("GstExpense"))
        return _buildGstExpenseHeaderSection();
    if (type == QLatin1String("Expense"))
        return _buildExpenseHeaderSection();
    if (isType(type, {"Credit Note", "Debit Note"}))
        return _buildCreditDebitNoteHeaderSection();
    return _buildSalesHeaderSection();
}

QWidget* GenericEntryFormScreen::_buildCreditDebitNoteHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    // Changes just the title of the first section here; both kinds of note get the same fields in
    // the same order.
    const bool credit = c->type == QLatin1String("Credit Note");
    // The label is asked from the form on each refresh through a weak pointer. The three small
    // functions read single observables; the functional overload is needed for the label alone,
    // which the other one takes as a fixed text.
    auto* date = dateField(
        c, [self](GenericEntryController*) { return self ? self->_dateLabel() : QString(); }, "voucherDateField",
        [](GenericEntryController* g) { return g->voucherDate(); }, [](GenericEntryController* g) { return g->voucherDateError(); },
        [](GenericEntryController* g) { return g->voucherDateSuccess(); }, &entry_header::onVoucherDate);
    // Two refreshes work on this field: the one from numberField keeps its text marks and label,
    // the one from visibleWhile shows or hides it. The first goes on while the field is hidden, so
    // it is up to date when it comes back.
    auto* number = visibleWhile(numberField(c, {.text = c->voucherNumberController,
                                               .label = [self](GenericEntryController*) { return self ? self->_numberLabel() : QString(); },
                                               .hint = QStringLiteral("Auto / Manual"),
                                               .name = "voucherNumberField",
                                               .error = &GenericEntryController::voucherNumberError,
                                               .valid = &GenericEntryController::voucherNumberSuccess,
                                               .message = &GenericEntryController::voucherNumberServerError,
                                               .sequence = true,
                                               .rule = &entry_header::onVoucherNumber}),
                                c, [](GenericEntryController* g) { return g->showVoucherNumber(); });
    auto* billDate = dateField(c, QStringLiteral("Original Bill Date"), "originalBillDateField", &GenericEntryController::originalBillDate,
                               &GenericEntryController::originalBillDateError, &GenericEntryController::originalBillDateSuccess,
                               &entry_header::onOriginalBillDate);
    // What is typed stays in the text controller, and the note's save reads it from there.
    auto* billNumber = numberField(c, {.text = c->originalBillNumberController,
                                       .label = [](GenericEntryController*) { return QStringLiteral("Original Bill Number"); },
                                       .hint = QStringLiteral("Ref bill no."),
                                       .name = "originalBillNumberField",
                                       .error = &GenericEntryController::originalBillNumberError,
                                       .valid = &GenericEntryController::originalBillNumberSuccess,
                                       .rule = &entry_header::onOriginalBillNumber});
    // The chosen words are stored in `effectOn`, and the note's save passes them on as they stand,
    // so these four texts are values and not just captions.
    auto* effect = choiceField(c, QStringLiteral("Effect On"), QStringLiteral("Select"), "effectOnField",
                               {QStringLiteral("Increase Sales"), QStringLiteral("Increase Purchase"), QStringLiteral("Decrease Sales"),
                                QStringLiteral("Decrease Purchase")},
                               &GenericEntryController::effectOn, &GenericEntryController::effectOnError, &GenericEntryController::effectOnSuccess,
                               &entry_header::onEffectOn);
    return column(QStringLiteral("creditDebitNoteHeaderSection"),
                  {FormUIHelper::buildRedesignSectionHeader(credit ? QStringLiteral("CN DETAILS") : QStringLiteral("DN DETAILS")),
                   FormUIHelper::buildRedesignCard(
                       {FormUIHelper::buildRedesignRow({date, number}), FormUIHelper::buildRedesignRow({billDate, billNumber}), _buildDocumentDateNumberRow()}),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY")),
                   FormUIHelper::buildRedesignCard({_buildPartySelection(true), _buildExpenseAccountField(QStringLiteral("Search expense account..."))}),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SOURCE & TYPE")),
                   FormUIHelper::buildRedesignCard({_buildCashDebitAndInvoiceType(QStringLiteral("Select type")), effect})});
}

// Shared by the sales, expense and GST expense headers, which differ here only in the hint of the
// number field. The document row sits in the same card and takes itself out of view when it is
// switched off.
QWidget* GenericEntryFormScreen::_buildInvoiceDateNumberCard(const QString& numberHint)
{
    const QPointer<GenericEntryController> c = m_c;
    auto* date = dateField(c, QStringLiteral("Invoice Date"), "invoiceDateField", &GenericEntryController::invoiceDate,
                           &GenericEntryController::invoiceDateError, &GenericEntryController::invoiceDateSuccess, &entry_header::onInvoiceDate);
    auto* number = numberField(c, {.text = c->invNumberController,
                                   .label = [](GenericEntryController*) { return QStringLiteral("Invoice Number"); },
                                   .hint = numberHint,
                                   .name = "invNumberField",
                                   .error = &GenericEntryController::invNumberError,
                                   .valid = &GenericEntryController::invNumberSuccess,
                                   .message = &GenericEntryController::invNumberServerError,
                                   .sequence = true,
                                   .rule = &entry_header::onInvNumber});
    // Only the invoice number shows: the voucher number the save also sends follows it.
    const QPointer<TextEditingController> voucher = c->voucherNumberController;
    if (c->invNumberController) {
        // The connection ends with the number field, its context. The texts are compared first, so
        // an equal voucher number is not set again and sends no needless change signal. Copying
        // goes one way: a change of the voucher number does not come back to the invoice number.
        connect(c->invNumberController, &TextEditingController::textChanged, number, [voucher](const QString& text) {
            if (voucher && voucher->text() != text)
                voucher->setText(text);
        });
    }
    return FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({date, number}), _buildDocumentDateNumberRow()});
}

QWidget* GenericEntryFormScreen::_buildSalesHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    QList<QWidget*> parts{FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VOUCHER DETAILS")),
                          _buildInvoiceDateNumberCard(QStringLiteral("Invoice number")),
                          FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY")), FormUIHelper::buildRedesignCard({_buildPartySelection(true)})};
    // Other types that fall through to this header get the same sections without the vehicles.
    if (c->type == QLatin1String("Sales")) {
        auto* vehicles = column(QStringLiteral("vehicleSection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VEHICLE (OPTIONAL)")),
                                                                  FormUIHelper::buildRedesignCard({_buildCustomerVehicleSelection()})});
        // Covers the section's title as well as its card. Clearing the party hides both again,
        // while the widgets themselves are kept.
        parts << visibleWhile(vehicles, c, [](GenericEntryController* g) { return g->selectedParty().has_value(); });
    }
    parts << FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SOURCE"))
          << FormUIHelper::buildRedesignCard({_buildCashDebitAndInvoiceType(QStringLiteral("Invoice Type"))});
    return column(QStringLiteral("salesHeaderSection"), parts);
}

QWidget* GenericEntryFormScreen::_buildExpenseHeaderSection()
{
    // A plain expense has neither a cash or debit choice nor an invoice type. The GST expense
    // header differs from this one by its invoice type beside the party and by the hint of its
    // number.
    return column(QStringLiteral("expenseHeaderSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("INVOICE DETAILS")), _buildInvoiceDateNumberCard(QStringLiteral("EXP-001")),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY & ACCOUNT")),
                   FormUIHelper::buildRedesignCard({_buildPartySelection(true), _buildExpenseAccountField(QStringLiteral("Search Expense Account"))})});
}

QWidget* GenericEntryFormScreen::_buildGstExpenseHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    // Built ahead of the card because it has to share a row with the invoice type.
    QWidget* party = _buildPartySelection(true);
    // The invoice type stands beside the party only while GST is on.
    auto* invoiceType = choiceField(c, QStringLiteral("Invoice Type"), QStringLiteral("GST / IGST"), "invoiceTypeField", kInvoiceTypes,
                                    &GenericEntryController::invoiceType, &GenericEntryController::invoiceTypeError,
                                    &GenericEntryController::invoiceTypeSuccess, &entry_header::onInvoiceType);
    const QPointer<AccountSettingController> settings = c->accountSettingController();
    // With GST off the field is hidden and not just disabled, and edit mode makes no difference,
    // unlike in _buildCashDebitAndInvoiceType. The return value can be dropped, since visibleWhile
    // hands back the same widget.
    visibleWhile(invoiceType, c, [settings](GenericEntryController*) { return settings && settings->isGst() == 1 && settings->isSubGst() == 1; });
    return column(QStringLiteral("gstExpenseHeaderSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("INVOICE DETAILS")),
                   _buildInvoiceDateNumberCard(QStringLiteral("Supplier invoice no.")),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY & ACCOUNT")),
                   FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({party, invoiceType}),
                                                    _buildExpenseAccountField(QStringLiteral("Search Expense Account"))})});
}

QWidget* GenericEntryFormScreen::_buildPurchaseHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    // One date for both: the invoice date, else the voucher date.
    auto* date = dateField(
        c, [self](GenericEntryController*) { return self ? self->_dateLabel() : QString(); }, "voucherDateField",
        [](GenericEntryController* g) {
            // Both dates are read before one is chosen, so the refresh follows both. An invoice
            // date of 5 April beside a voucher date of 3 April shows the 5th; without an invoice
            // date the 3rd is shown.
            const std::optional<QDateTime> invoice = g->invoiceDate();
            const std::optional<QDateTime> voucher = g->voucherDate();
            return invoice ? invoice : voucher;
        },
        [](GenericEntryController* g) { return g->invoiceDateError() || g->voucherDateError(); },
        [](GenericEntryController* g) { return g->invoiceDateSuccess() || g->voucherDateSuccess(); }, &entry_header::onPurchaseDate);
    // This field edits the voucher number itself, whereas the card of _buildInvoiceDateNumberCard
    // edits the invoice number and copies it over. Its rule is the purchase's own, but the marks
    // and the server's message are those of the voucher number.
    auto* number = visibleWhile(numberField(c, {.text = c->voucherNumberController,
                                               .label = [self](GenericEntryController*) { return self ? self->_numberLabel() : QString(); },
                                               .hint = QStringLiteral("Auto / Manual"),
                                               .name = "voucherNumberField",
                                               .error = &GenericEntryController::voucherNumberError,
                                               .valid = &GenericEntryController::voucherNumberSuccess,
                                               .message = &GenericEntryController::voucherNumberServerError,
                                               .sequence = true,
                                               .rule = &entry_header::onPurchaseNumber}),
                                c, [](GenericEntryController* g) { return g->showVoucherNumber(); });
    return column(QStringLiteral("purchaseHeaderSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VOUCHER DETAILS")),
                   FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({date, number}), _buildDocumentDateNumberRow()}),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY")), FormUIHelper::buildRedesignCard({_buildPartySelection(true)}),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SOURCE")),
                   FormUIHelper::buildRedesignCard({_buildCashDebitAndInvoiceType(QStringLiteral("Invoice Type"))})});
}

QWidget* GenericEntryFormScreen::_buildCashBankHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    auto* date = dateField(
        c, [self](GenericEntryController*) { return self ? self->_dateLabel() : QString(); }, "voucherDateField",
        [](GenericEntryController* g) { return g->voucherDate(); }, [](GenericEntryController* g) { return g->voucherDateError(); },
        [](GenericEntryController* g) { return g->voucherDateSuccess(); }, &entry_header::onVoucherDate);
    // Differs from the number field of the notes only by its rule, so the sequence's affixes and
    // the server's message behave alike in both.
    auto* number = visibleWhile(numberField(c, {.text = c->voucherNumberController,
                                               .label = [self](GenericEntryController*) { return self ? self->_numberLabel() : QString(); },
                                               .hint = QStringLiteral("Auto / Manual"),
                                               .name = "voucherNumberField",
                                               .error = &GenericEntryController::voucherNumberError,
                                               .valid = &GenericEntryController::voucherNumberSuccess,
                                               .message = &GenericEntryController::voucherNumberServerError,
                                               .sequence = true,
                                               .rule = &entry_header::onCashBankNumber}),
                                c, [](GenericEntryController* g) { return g->showVoucherNumber(); });

    // Payment red, Receipt green; the chosen one tapped again clears the choice.
    const std::vector<QString> sides{QStringLiteral("Payment"), QStringLiteral("Receipt")};
    // The choice is not kept in the palette's callbacks: one writes it to the controller through
    // the rule, another reads it back from there. A cleared choice arrives as an empty optional
    // and is passed on as such. QColor ignores the alpha part of a number given this way, so both
    // colours are opaque.
    QWidget* palette = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, sides, QString(),
        [c](std::optional<QString> side) {
            if (c)
                entry_header::onPaymentReceiptType(*c, side);
        },
        [c]() { return c ? c->paymentReceiptType() : std::nullopt; }, QString(), QString(), [c] { return c && c->paymentReceiptTypeError(); },
        {{QStringLiteral("PAYMENT"), QColor(0xFFA32D2D)}, {QStringLiteral("RECEIPT"), QColor(0xFF3B6D11)}});
    palette->setObjectName(QStringLiteral("paymentReceiptPalette"));

    // Made once and used again if the header is built anew. The form is its parent, so it is freed
    // together with the form and not with the header.
    if (!m_accountSource)
        m_accountSource = new jobsheet_body::JobCardAccountSource(c->genericCustomerController, this);
    // The type "Bank" passes "Bank" as the account type; the other two types that come here,
    // "Cash" and "CashBank", pass "Cash".
    auto* account = new CashBankAccountDropdown({.controller = m_accountSource,
                                                 .selectedValue = c->cashBankAccountName.peek(),
                                                 .onChanged = [c](const QString& name) {
                                                     if (c)
                                                         entry_header::onCashBankAccount(*c, name);
                                                 },
                                                 .accountType = c->type == QLatin1String("Bank") ? QStringLiteral("Bank") : QStringLiteral("Cash")});
    account->setObjectName(QStringLiteral("cashBankAccountField"));
    // The account is kept by its name, so this is what selects it when the name is set by
    // something other than the drop-down.
    bx::obx(account, [account, c] {
        if (!c)
            return;
        const std::optional<QString> name = c->cashBankAccountName();
        const bool e = c->cashBankAccountError(), v = c->cashBankAccountSuccess();
        const bx::detail::RxTrackingScope untracked(nullptr);
        account->updateProps([&](CashBankAccountDropdown::Props& p) {
            p.selectedValue = name;
            p.isError = e;
            p.isValid = v;
        });
    });
    // The account takes the first focus: a focused date field keeps its prefilled date hidden,
    // and the party's list is loaded only when the user goes to it.
    m_firstField = account->field()->input();
    // Empty widgets of a fixed height serve as extra space between the parts, as the column is
    // given nothing but widgets.
    auto* gap = new QWidget;
    gap->setFixedHeight(6);
    auto* smallGap = new QWidget;
    smallGap->setFixedHeight(4);
    return column(QStringLiteral("cashBankHeaderSection"),
                  {gap, FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({date, number}), _buildDocumentDateNumberRow()}),
                   FormUIHelper::buildRedesignSectionHeader(QStringLiteral("ENTRY TYPE")), FormUIHelper::buildRedesignCard({palette}), smallGap,
                   FormUIHelper::buildRedesignCard({account}), FormUIHelper::buildRedesignSectionHeader(QStringLiteral("PARTY")),
                   FormUIHelper::buildRedesignCard({_buildPartySelection(true)})});
}

QWidget* GenericEntryFormScreen::_buildJournalHeaderSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    // The chosen text goes into `journalVoucherType`, which the journal's save sends as
    // `voucher_type`, so these three texts are values and not just captions.
    auto* voucherType = choiceField(c, QStringLiteral("Voucher Type"), QStringLiteral("Voucher Type"), "journalVoucherTypeField",
                                    {QStringLiteral("Journal Entry"), QStringLiteral("Credit Note"), QStringLiteral("Debit Note")},
                                    &GenericEntryController::journalVoucherType, &GenericEntryController::journalVoucherTypeError,
                                    &GenericEntryController::journalVoucherTypeSuccess, &entry_header::onJournalVoucherType);
    // Uses the same date and marks as the voucher date of the other headers; only the rule run on
    // a new date is the journal's own.
    auto* date = dateField(
        c, [self](GenericEntryController*) { return self ? self->_dateLabel() : QString(); }, "voucherDateField",
        [](GenericEntryController* g) { return g->voucherDate(); }, [](GenericEntryController* g) { return g->voucherDateError(); },
        [](GenericEntryController* g) { return g->voucherDateSuccess(); }, &entry_header::onJournalDate);
    auto* number = visibleWhile(numberField(c, {.text = c->voucherNumberController,
                                               .label = [self](GenericEntryController*) { return self ? self->_numberLabel() : QString(); },
                                               .hint = QStringLiteral("Auto / Manual"),
                                               .name = "voucherNumberField",
                                               .error = &GenericEntryController::voucherNumberError,
                                               .valid = &GenericEntryController::voucherNumberSuccess,
                                               .message = &GenericEntryController::voucherNumberServerError,
                                               .sequence = true,
                                               .rule = &entry_header::onVoucherNumber}),
                                c, [](GenericEntryController* g) { return g->showVoucherNumber(); });
    // As in the cash and bank header, the first focus avoids the date field, which would keep its
    // prefilled date hidden while focused.
    m_firstField = voucherType->input();
    return column(QStringLiteral("journalHeaderSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("VOUCHER DETAILS")),
                   FormUIHelper::buildRedesignCard({voucherType, FormUIHelper::buildRedesignRow({date, number}), _buildDocumentDateNumberRow()})});
}
