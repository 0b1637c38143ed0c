// The party field of the entry form: search as you type over the account customers, the pick
// (with a sale's vehicles), clear, edit and add, and the group and state line under it; and the
// opener of the account form that the party, expense-account and journal fields share.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/models/json/decode_reply.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_rules.h"
#include "app/widget/screen/account/entry_form/entry_form_widgets.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>

#include <nlohmann/json.hpp>

namespace {

// Only these two entry types load the vehicles of a party. The match is exact, including case.
bool loadsVehicles(const QString& type) { return type == QLatin1String("Sales") || type == QLatin1String("Estimate/Sales Order"); }

} // namespace

// One suggestion in the list, used by the party field and the journal account field alike. The
// phone line is left out when there is nothing to show, so such a row is a single line high. The
// row has no parent yet; whoever asks for it places it.
QWidget* entry_form::suggestionRow(const CustomerListData& p)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(2);
    auto* title = new QLabel(entry_form::rowTitle(p), row);
    title->setObjectName(QStringLiteral("partyRowTitle"));
    textStyleW700(QColor(Qt::black), 16).applyTo(title);
    layout->addWidget(title);
    if (const QString phone = entry_form::rowPhoneLine(p); !phone.isEmpty()) {
        auto* line = new QLabel(phone, row);
        line->setObjectName(QStringLiteral("partyRowPhone"));
        textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(line);
        layout->addWidget(line);
    }
    return row;
}

// Turns a row of the account list into the record the account form edits, by writing it as JSON
// and decoding that as the other type. Only what both types name alike in JSON carries over. A
// failure on the way gives nullopt, and the edit methods then stop before a form opens.
std::optional<AccountCustomerData> GenericEntryFormScreen::accountRecordOf(const CustomerListData& account)
{
    try {
        return bx::json::decodeReply<AccountCustomerData>(QByteArray::fromStdString(account.toJson().dump()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Unbinds the party and its vehicle but leaves the field's text alone, since the user may still be
// typing in it. Both marks are read first and written back last, after the engine has reacted to
// the loss.
void GenericEntryFormScreen::dropParty()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    // The engine marks a party it loses; dropping it while typing keeps the field's colour.
    const bool error = c->partyError.peek(), valid = c->partySuccess.peek();
    // Skipped when no party is chosen, so typing a new name doesn't report a loss at each step.
    if (c->selectedParty.peek())
        c->selectedParty.set(std::nullopt);
    // A vehicle belongs to its party and can't stay chosen without it.
    c->selectedVehicleId.set(std::nullopt);
    c->partyError.set(error);
    c->partySuccess.set(valid);
}

// Handles the party field's text in two ways: text starts a delayed search and drops a party it no
// longer names, while empty or blank text drops the party and loads the unfiltered list at once.
void GenericEntryFormScreen::onPartyTyped(const QString& text)
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    if (!text.trimmed().isEmpty()) {
        // A loaded entry shows its party's name trimmed; that text names the party too.
        if (const std::optional<CustomerListData> chosen = c->selectedParty.peek();
            chosen && text != entry_form::pickedName(*chosen) && text != entry_form::pickedName(*chosen).trimmed())
            dropParty();
        // The search runs later, when the customer controller may be gone, so the guarded pointer
        // is checked inside. With "ABC TRADERS" chosen, the text "ABC TRADER" has already dropped
        // the party by now, and the search only refreshes the suggestions.
        partySearchDebounce.run([customers, text] {
            if (customers)
                bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("account_customer"), text), QStringLiteral("party search"));
        });
    } else {
        dropParty();
        // A search still waiting for the former text would otherwise run after this and replace
        // the full list with a filtered one.
        partySearchDebounce.cancel();
        if (customers)
            bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("account_customer"), QString()), QStringLiteral("party list"));
    }
    // Makes the field's observer run again even if nothing else it reads has changed.
    m_partyTick.set(m_partyTick.peek() + 1);
}

// Takes a suggestion as the entry's party, sets the field's marks to valid and, for a sale, loads
// the party's vehicles.
void GenericEntryFormScreen::onPartyChosen(const CustomerListData& party)
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    // Set before the text below. If the new text is reported back as typing, onPartyTyped compares
    // it with this party's name and keeps it; with the former party still here it would drop the
    // choice.
    c->selectedParty.set(party);
    // The vehicle chosen so far belonged to the former party.
    c->selectedVehicleId.set(std::nullopt);
    c->partyError.set(false);
    c->partySuccess.set(true);
    partySearchController->setText(entry_form::pickedName(party));
    if (loadsVehicles(c->type))
        bx::startDetached(_loadCustomerVehicles(party), QStringLiteral("vehicles of the chosen party"));
}

// Empties the field and the choice but keeps the marks, as dropParty does, and then loads the full
// list again.
void GenericEntryFormScreen::clearParty()
{
    GenericEntryController* c = m_c;
    if (!c)
        return;
    partySearchDebounce.cancel();
    partySearchController->clear();
    dropParty();
    // Cancelled a second time because emptying the text may be reported as typing and start a new
    // delayed search.
    partySearchDebounce.cancel();
    if (const QPointer<GenericCustomerController> customers = c->genericCustomerController)
        bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("account_customer"), QString()), QStringLiteral("party list"));
}

// Edits the chosen party in the account form, then reloads the list and puts the fresh row in
// place of the old one. Without a party, a usable record or a save, the entry stays as it is.
QCoro::Task<void> GenericEntryFormScreen::editParty()
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    if (!c || !c->selectedParty.peek())
        co_return;
    // A copy, because the entry's party can change or be cleared while the form is open; the id
    // looked up afterwards is that of the account that was edited.
    const CustomerListData chosen = *c->selectedParty.peek();
    const std::optional<AccountCustomerData> account = accountRecordOf(chosen);
    if (!account)
        co_return;
    bool saved = false;
    co_await _openAccountCustomerForm([&saved] { saved = true; }, account, false);
    if (!saved || !c || !c->genericCustomerController)
        co_return;
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    co_await bx::ownedBy(customers.data(), customers->fetchRequiredPartyLists({.accountCustomer = true}));
    // The screen is needed from here on for its search field, so it is checked along with the two
    // controllers after the wait.
    if (!self || !c || !customers)
        co_return;
    for (const CustomerListData& p : customers->accountCustomers.peek()) {
        // The first test matters because two empty optionals compare equal: without it, a party
        // with no id would match the first row that has none. If no row matches, the old choice
        // stays.
        if (p.id && p.id == chosen.id) {
            // The party comes before the text, as in onPartyChosen, so that a report of the text
            // meets the new name.
            c->selectedParty.set(p);
            self->partySearchController->setText(entry_form::rePickedName(p));
            if (loadsVehicles(c->type))
                bx::startDetached(self->_loadCustomerVehicles(p, true), QStringLiteral("vehicles of the edited party"));
            co_return;
        }
    }
}

// Opens an empty account form and, after a save, reloads the one list the new account belongs to:
// the expenses for an expense account, the account customers otherwise.
QCoro::Task<void> GenericEntryFormScreen::addAccount(bool isExpenseAccount)
{
    const QPointer<GenericEntryController> c = m_c;
    if (!c)
        co_return;
    // Taken before the form opens, so nothing has to be read from the engine after the wait.
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    bool saved = false;
    co_await _openAccountCustomerForm([&saved] { saved = true; }, std::nullopt, isExpenseAccount);
    // The new account is not picked: the user searches for it.
    if (saved && customers)
        co_await bx::ownedBy(customers.data(), customers->fetchRequiredPartyLists({.accountCustomer = !isExpenseAccount, .expenses = isExpenseAccount}));
}

// Opens the account form and finishes when it closes. A record in `customer` means editing,
// nullopt means a new account. `onSaved` runs before this coroutine ends, so a caller that sets a
// flag in it can read the flag right after its co_await.
QCoro::Task<void> GenericEntryFormScreen::_openAccountCustomerForm(std::function<void()> onSaved, std::optional<AccountCustomerData> customer,
                                                                  bool isExpenseAccount)
{
    const QPointer<GenericEntryController> c = m_c;
    AccountCustomerForm::Props props{.customer = std::move(customer),
                                     .isInline = false,
                                     .isCashBankEntry = false,
                                     .entryType = c ? std::optional<QString>(c->type) : std::nullopt,
                                     .isExpenseAccount = isExpenseAccount};
    // Inside the desktop content on a wide window, over the window otherwise.
    std::optional<int> navigator;
    // Both must hold: a wide window whose nested navigator doesn't exist still opens the form over
    // the window, with `navigator` left empty.
    if (ResponsiveHelper::isWebDesktop(this) && bx::Navigation::navigator(bx::Navigation::NestedId))
        navigator = bx::Navigation::NestedId;
    // The props are copied into the builder, so it doesn't rely on this frame when it creates the
    // form.
    const QVariant result = co_await AppNavigation::to([props] { return new AccountCustomerForm(props); }, QStringLiteral("/accountEdit"), navigator);
    // The type is checked first because toBool() also converts other values: a number 1 or a text
    // like "abc" would count as true. A form closed without a result gives an invalid value and is
    // not a save.
    if (result.typeId() == QMetaType::Bool && result.toBool() && onSaved)
        onSaved();
}

// Builds the party field with its three buttons and, under it, the line with group and state. Two
// observers keep them current, one for the field and one for the line. The engine must exist when
// this is called.
QWidget* GenericEntryFormScreen::_buildPartySelection(bool useRedesignStyle)
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    const QPointer<TextEditingController> typed = partySearchController;
    const QColor primary = AppColors::color(AppColors::primaryColor);

    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("partyButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    QToolButton* clear = entry_form::iconButton(QStringLiteral("close"), AppColors::color(AppColors::grey600), 18, QStringLiteral("partyClear"),
                                                QStringLiteral("Clear"), [self] {
                                                    if (self)
                                                        self->clearParty();
                                                });
    QToolButton* edit = entry_form::iconButton(QStringLiteral("edit"), primary, 20, QStringLiteral("partyEdit"), QStringLiteral("Edit party"), [self] {
        if (self)
            bx::startDetached(self->editParty(), QStringLiteral("edit the party"));
    });
    QToolButton* add = entry_form::iconButton(QStringLiteral("add_circle_outline"), primary, 20, QStringLiteral("partyAdd"), QStringLiteral("Add party"),
                                              [self] {
                                                  if (self)
                                                      bx::startDetached(self->addAccount(false), QStringLiteral("add a party"));
                                              });
    row->addWidget(clear);
    row->addWidget(edit);
    row->addWidget(add);

    // A keystroke takes two paths: the text's own signal filters the loaded rows through the
    // counter below, while onSearch leads to onPartyTyped, which fetches new rows and checks the
    // chosen party.
    auto* party = new ModernSuggestionField<CustomerListData>({.controller = partySearchController,
                                                               .label = QStringLiteral("Company / Customer Name"),
                                                               .hint = QStringLiteral("Search Company / Customer Name"),
                                                               .itemText = &entry_form::suggestionText,
                                                               .onSearch = [self](const QString& text) {
                                                                   if (self)
                                                                       self->onPartyTyped(text);
                                                               },
                                                               .onSelected = [self](const CustomerListData& p) {
                                                                   if (self)
                                                                       self->onPartyChosen(p);
                                                               },
                                                               .formatters = {AllCapsWithSpaceInputFormatter{}},
                                                               .suffix = buttons,
                                                               .debounce = 500,
                                                               .itemBuilder = &entry_form::suggestionRow,
                                                               .compact = !useRedesignStyle});
    party->setObjectName(QStringLiteral("partyField"));
    // The list is filtered again at each keystroke, before any reply arrives.
    const auto tick = std::make_shared<bx::Rx<int>>(0);
    // Tied to the field, so the connection ends with it even if the text controller lives on.
    if (typed)
        connect(typed, &TextEditingController::textChanged, party, [tick] { tick->set(tick->peek() + 1); });
    // Runs again on a text change, a new account list, other marks or another party. These are
    // read before the untracked scope; a value read only below it would not trigger a run.
    bx::obx(party, [party, c, customers, typed, tick, self, clear, edit] {
        if (!c || !self)
            return;
        (void)(*tick)();
        (void)self->m_partyTick();
        const QList<CustomerListData> all = customers ? customers->accountCustomers() : QList<CustomerListData>();
        const bool e = c->partyError(), v = c->partySuccess();
        const bool chosen = c->selectedParty().has_value();
        const bx::detail::RxTrackingScope untracked(nullptr);
        const QString text = typed ? typed->text() : QString();
        std::vector<CustomerListData> rows;
        for (const CustomerListData& p : all) {
            if (entry_form::matchesAccountFilter(p, text))
                rows.push_back(p);
        }
        party->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.suggestions = std::move(rows);
            p.isError = e;
            p.isValid = v;
        });
        // Clear follows the text and edit follows the choice: a half-typed name can be cleared but
        // there is no account to edit yet.
        clear->setVisible(!text.isEmpty());
        edit->setVisible(chosen);
    });
    // The party takes the first focus: a date field that has it keeps its prefilled date hidden.
    if (!m_firstField)
        m_firstField = party->input();

    // Group and state of the chosen party.
    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("partyInfoLine"));
    auto* line = new QHBoxLayout(info);
    line->setContentsMargins(15, 2, 0, 12);
    line->setSpacing(0);
    auto* group = new QLabel(info);
    group->setObjectName(QStringLiteral("partyGroup"));
    auto* bar = new QLabel(QStringLiteral("|"), info);
    bar->setObjectName(QStringLiteral("partyInfoBar"));
    bar->setContentsMargins(12, 0, 12, 0);
    auto* state = new QLabel(info);
    state->setObjectName(QStringLiteral("partyState"));
    textStyleW400(AppColors::color(AppColors::grey600), 11, true).applyTo(group);
    textStyleW400(AppColors::color(AppColors::grey400), 11).applyTo(bar);
    textStyleW400(primary, 11, true).applyTo(state);
    line->addWidget(group);
    line->addWidget(bar);
    line->addWidget(state);
    line->addStretch(1);
    QWidget* selection = entry_form::column(QStringLiteral("partySelection"), {party, info}, 0);
    // Apart from the field's observer, since it depends only on the chosen party and need not run
    // at each keystroke.
    bx::obx(info, [info, group, bar, state, c] {
        if (!c)
            return;
        const std::optional<CustomerListData> p = c->selectedParty();
        const QString groupName = p ? p->groupName.value_or(QString()) : QString();
        const QString stateName = p ? p->state.text() : QString();
        // A state of blanks counts as missing. With a group and no state the line shows the group
        // alone, because the bar needs both sides; with neither, the whole line is hidden.
        const bool hasGroup = !groupName.isEmpty(), hasState = !stateName.trimmed().isEmpty();
        group->setText(QStringLiteral("Group: ") + groupName);
        state->setText(QStringLiteral("State: ") + stateName);
        group->setVisible(hasGroup);
        state->setVisible(hasState);
        bar->setVisible(hasGroup && hasState);
        entry_form::setShown(info, hasGroup || hasState);
    });
    return selection;
}
