// One line of a journal voucher: its Dr or Cr side with the side menu, the delete icon from the
// third line on, the account search with edit and add, the account's group, and the debit and
// credit amounts of which only the line's own side takes input. The line lives in the engine's
// `items`, its texts in the engine's per-line controllers, so a rebuilt row keeps them.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/core/country/currency_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_rules.h"
#include "app/widget/screen/account/entry_form/entry_form_widgets.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {

// How one side of a voucher line is shown: its wording, text colour and background. The chip on
// the row and the entries of the side menu both draw from it, so they match.
struct SideLook {
    QString text;
    QColor color, ground;
};

// Any text other than "Cr" gets the debit look, so a line with an empty side shows as "Dr —
// Debit". The row builder falls back to Dr in the same way; keep the two alike.
SideLook lookOf(const QString& side)
{
    if (side == QLatin1String("Cr"))
        return {QStringLiteral("Cr — Credit"), QColor(0xFF137333), QColor(0xFFE6F4EA)};
    return {QStringLiteral("Dr — Debit"), QColor(0xFFC5221F), QColor(0xFFFCE8E6)};
}

// Returns bare declarations without a selector, so the chip can wrap them in its own QToolButton
// rule while a menu label takes them as they are. QColor::name() gives #rrggbb without alpha:
// 0xFF137333 becomes #137333.
QString chipStyle(const SideLook& look)
{
    return QStringLiteral("color: %1; background: %2; border: none; border-radius: 12px; padding: 4px 10px; font-weight: 600; font-size: 13px;")
        .arg(look.color.name(), look.ground.name());
}

// The account of `id` in the account-customer list.
std::optional<CustomerListData> accountOf(const QList<CustomerListData>& accounts, std::optional<double> id)
{
    // The id comes in as a double because a journal line keeps its account id in `quantity`. Rows
    // without an id are skipped, so a caller may read the id of the row it gets back without
    // checking it.
    if (!id)
        return std::nullopt;
    for (const CustomerListData& p : accounts) {
        if (p.id && double(*p.id) == *id)
            return p;
    }
    return std::nullopt;
}

// The row's handlers carry the index from when the row was built, and lines can be deleted since.
// Each handler asks here first, and a null engine or an index past the end makes it do nothing.
// With two lines left, index 2 is refused.
bool lineAt(GenericEntryController* c, int index) { return c && index >= 0 && index < c->items.peek().size(); }

// Changes a line in place through one update of `items`, so fields that belong together, such as a
// rate and its marks, change in the same step. An index that no longer exists is ignored.
void writeLine(GenericEntryController* c, int index, const std::function<void(AccountingEntryItem&)>& change)
{
    if (!lineAt(c, index))
        return;
    c->items.update([&](QList<AccountingEntryItem>& lines) { change(lines[index]); });
}

} // namespace

// Moves a line to the other side and drops its amount: a Dr line of 500 switched to Cr becomes a
// Cr line with rate 0 and two empty amount fields.
void GenericEntryFormScreen::onJournalSideChosen(int index, const QString& side)
{
    GenericEntryController* c = m_c;
    if (!lineAt(c, index))
        return;
    // A copy, not a reference, taken before the fields are cleared. The marks are written back
    // from it below, so whatever the clearing does to them is undone.
    const AccountingEntryItem before = c->items.peek().at(index);
    // Emptied first: the amount does not move to the other side, and the marks stay.
    c->getJournalDebitController(index)->clear();
    c->getJournalCreditController(index)->clear();
    // The side and the zero rate are written in one change; otherwise an observer could see the
    // old amount under the new side.
    writeLine(c, index, [&](AccountingEntryItem& l) {
        l.itemType = side;
        l.rate = 0;
        l.lineAmountError = before.lineAmountError;
        l.lineAmountSuccess = before.lineAmountSuccess;
    });
    // Comes last because the totals have to be worked out from the new side and rate.
    c->calculateJournalTotals();
}

// Turns the text of an amount field into the line's rate and marks, then has the engine add up
// again. `debitField` tells which of the row's two fields reports.
void GenericEntryFormScreen::onJournalAmountTyped(int index, bool debitField, const QString& text)
{
    GenericEntryController* c = m_c;
    if (!lineAt(c, index))
        return;
    // A report from the field of the other side is dropped. On a Dr line the credit field gives
    // true against false and returns here, so emptying that field can't overwrite the debit
    // amount.
    const bool debitLine = c->items.peek().at(index).itemType == QStringLiteral("Dr");
    if (debitLine != debitField)
        return;
    // Letters are a field error, never an amount; they count 0 in the totals.
    const bx::money::TypedAmount amount = bx::money::readTypedAmount(text);
    // The two marks are never set together, since a failed reading stores 0 and success needs more
    // than 0. Typing 1500 stores 1500 with the success mark, 0 stores 0 with neither mark, and
    // letters store 0 with the error mark.
    writeLine(c, index, [&](AccountingEntryItem& l) {
        l.rate = amount.ok() ? amount.value : 0.0;
        l.lineAmountSuccess = l.rate.value_or(0) > 0;
        l.lineAmountError = !amount.ok();
    });
    c->calculateJournalTotals();
}

// Follows the typed text and decides whether the line stays bound to its account. On a journal
// line `itemName` is the text and `quantity` is the account's id, not an amount of goods.
void GenericEntryFormScreen::onJournalAccountTyped(int index, const QString& text)
{
    GenericEntryController* c = m_c;
    if (!lineAt(c, index))
        return;
    // Without a customer controller the list is empty, so no account is found for the id and a
    // line with text keeps the one it has.
    const QList<CustomerListData> accounts = c->genericCustomerController ? c->genericCustomerController->accountCustomers.peek() : QList<CustomerListData>();
    writeLine(c, index, [&](AccountingEntryItem& l) {
        l.itemName = text;
        l.lineAccountSuccess = !text.isEmpty();
        l.lineAccountError = false;
        // The line keeps its account while the text still names it (or the list lacks it).
        if (text.trimmed().isEmpty())
            l.quantity = std::nullopt;
        else if (const std::optional<CustomerListData> bound = accountOf(accounts, l.quantity); bound && entry_form::journalPickedName(*bound) != text)
            l.quantity = std::nullopt;
    });
    // The search is not awaited. Its result arrives through `accountCustomers`, which the row's
    // observer reads, so the suggestions refresh without this method. Empty text is sent too.
    if (const QPointer<GenericCustomerController> customers = c->genericCustomerController)
        bx::startDetached(customers->fetchAccountPartyList(QStringLiteral("account_customer"), text), QStringLiteral("journal account search"));
}

// Binds the line to the chosen suggestion: its name goes to `itemName` and the field, its id to
// `quantity`.
void GenericEntryFormScreen::onJournalAccountPicked(int index, const CustomerListData& account)
{
    GenericEntryController* c = m_c;
    if (!lineAt(c, index))
        return;
    const QString name = entry_form::journalPickedName(account);
    // The line is written before the field's text. If the text change is reported back as typing,
    // onJournalAccountTyped then finds an account whose name equals the text and keeps the id; the
    // other order would compare the new name with the old account and unbind it.
    writeLine(c, index, [&](AccountingEntryItem& l) {
        l.itemName = name;
        // An account without an id leaves the line unbound, with its name as plain text.
        l.quantity = account.id ? std::optional<double>(double(*account.id)) : std::nullopt;
        l.lineAccountSuccess = true;
        l.lineAccountError = false;
    });
    c->getJournalPartyController(index)->setText(name);
}

// Opens the account form for the line's account, reloads the list after a save and writes the new
// name back to the line. The screen or the engine can go while the form is open, so the steps
// after it use the guarded local pointers and not members of the screen.
QCoro::Task<void> GenericEntryFormScreen::editJournalAccount(int index)
{
    const QPointer<GenericEntryController> c = m_c;
    if (!lineAt(c, index) || !c->genericCustomerController)
        co_return;
    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    // Held by value, because the list is fetched again below and the id is still needed to find
    // the account in the new one.
    const std::optional<CustomerListData> bound = accountOf(customers->accountCustomers.peek(), c->items.peek().at(index).quantity);
    if (!bound)
        co_return;
    const std::optional<AccountCustomerData> record = accountRecordOf(*bound);
    if (!record)
        co_return;
    // Lives in the coroutine's frame, so the reference in the callback stays valid for as long as
    // the form is awaited. It stays false when the form closes without a save.
    bool saved = false;
    co_await _openAccountCustomerForm([&saved] { saved = true; }, record, false);
    if (!saved || !customers)
        co_return;
    co_await bx::ownedBy(customers.data(), customers->fetchRequiredPartyLists({.accountCustomer = true}));
    // Checked again after the wait: the engine may be gone, or the voucher may have fewer lines
    // than before.
    if (!lineAt(c, index) || !customers)
        co_return;
    // Looked up by id, since the edit may have changed the name.
    const std::optional<CustomerListData> found = accountOf(customers->accountCustomers.peek(), bound->id ? std::optional<double>(double(*bound->id)) : std::nullopt);
    if (!found)
        co_return;
    // The text is the name a later report of the field compares with, so the line keeps it.
    const QString name = entry_form::journalPickedName(*found);
    // As with a pick, the line comes first and the field's text second, so that a report of the
    // new text matches the account.
    writeLine(c, index, [&](AccountingEntryItem& l) {
        l.itemName = name;
        l.quantity = double(*found->id);
    });
    c->getJournalPartyController(index)->setText(name);
}

// Builds the card of one line and wires it to the handlers above. It needs a living engine, and
// the card comes back without a parent, so the caller has to place it. The side is fixed at build
// time: which field takes input does not change until the row is built again.
QWidget* GenericEntryFormScreen::_buildJournalLineRow(int index, const AccountingEntryItem& line)
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    const QString side = line.itemType == QStringLiteral("Cr") ? QStringLiteral("Cr") : QStringLiteral("Dr");
    const bool debit = side == QLatin1String("Dr");
    // The text controllers belong to the engine and are asked for by line index; the line's own
    // values go along as the texts to show. A Cr line with rate 250 passes the text for 250 to the
    // credit controller and an empty one to the debit controller.
    TextEditingController* accountText = c->getJournalPartyController(index, line.itemName.value_or(QString()));
    TextEditingController* debitText = c->getJournalDebitController(index, debit ? entry_form::journalAmountText(line.rate) : QString());
    TextEditingController* creditText = c->getJournalCreditController(index, debit ? QString() : entry_form::journalAmountText(line.rate));

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("journalLineRow"));
    // The object names are the same on each row, so the index is what tells two cards apart.
    card->setProperty("lineIndex", index);
    // The #journalLineRow selector keeps the border and rounding on the card. Without it the rule
    // would pass down to the labels inside.
    card->setStyleSheet(QStringLiteral("#journalLineRow { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    // The side: the caption and the chip open the menu.
    auto* typeRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Type"), card);
    textStyleW600(AppColors::color(AppColors::grey600), 12).applyTo(caption);
    typeRow->addWidget(caption);
    typeRow->addSpacing(8);
    const SideLook look = lookOf(side);
    auto* chip = new QToolButton(card);
    chip->setObjectName(QStringLiteral("journalTypeChip"));
    chip->setText(look.text + QStringLiteral("  ▾"));
    chip->setCursor(Qt::PointingHandCursor);
    // A press opens the menu at once; the chip has no click action of its own.
    chip->setPopupMode(QToolButton::InstantPopup);
    // The built-in menu arrow is hidden because the chip's text already ends in one.
    chip->setStyleSheet(QStringLiteral("QToolButton { %1 } QToolButton::menu-indicator { image: none; width: 0; }").arg(chipStyle(look)));
    auto* menu = new QMenu(chip);
    menu->setObjectName(QStringLiteral("journalSideMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E0E0E0; border-radius: 8px; padding: 4px; }"));
    for (const QString& choice : {QStringLiteral("Dr"), QStringLiteral("Cr")}) {
        const SideLook item = lookOf(choice);
        // A widget action lets an entry wear the colours of its side, which a menu's plain text
        // entries can't do one by one. The action takes over the label given to it as its default
        // widget.
        auto* action = new QWidgetAction(menu);
        action->setObjectName(choice == QLatin1String("Dr") ? QStringLiteral("journalSideDr") : QStringLiteral("journalSideCr"));
        auto* face = new QLabel(item.text);
        face->setMinimumHeight(48);
        face->setContentsMargins(8, 0, 8, 0);
        face->setStyleSheet(chipStyle(item));
        action->setDefaultWidget(face);
        action->setText(item.text);
        // The card as context ends the connection with the row, and `self` covers a closed screen.
        // `choice` is captured as a copy, because the list of the loop is gone by the time the
        // menu is used.
        connect(action, &QAction::triggered, card, [self, index, choice] {
            if (self)
                self->onJournalSideChosen(index, choice);
        });
        menu->addAction(action);
    }
    chip->setMenu(menu);
    typeRow->addWidget(chip);
    typeRow->addStretch(1);
    // The test is on the number of lines, not on this line's place: with three lines the first row
    // has the icon too, with two lines no row has it. The count is read once here, so a row has to
    // be rebuilt to gain or lose the icon.
    if (c->items.peek().size() > 2) {
        QToolButton* remove = entry_form::iconButton(QStringLiteral("delete_outline"), QColor(0xFFD32F2F), 20, QStringLiteral("journalLineDelete"),
                                                     QStringLiteral("Delete line"), [c, index] {
                                                         if (c)
                                                             c->deleteJournalItem(index);
                                                     });
        typeRow->addWidget(remove);
    }
    layout->addLayout(typeRow);

    // The account, with its edit and add buttons.
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 4, 0);
    buttonRow->setSpacing(0);
    const QColor primary = AppColors::color(AppColors::primaryColor);
    QToolButton* edit = entry_form::iconButton(QStringLiteral("edit"), primary, 18, QStringLiteral("journalAccountEdit"), QStringLiteral("Edit account"),
                                               [self, index] {
                                                   if (self)
                                                       bx::startDetached(self->editJournalAccount(index), QStringLiteral("edit a journal account"));
                                               });
    QToolButton* add = entry_form::iconButton(QStringLiteral("add_circle_outline"), primary, 18, QStringLiteral("journalAccountAdd"),
                                              QStringLiteral("Add account"), [self] {
                                                  if (self)
                                                      bx::startDetached(self->addAccount(false), QStringLiteral("add a journal account"));
                                              });
    buttonRow->addWidget(edit);
    buttonRow->addWidget(add);
    // Typing goes to onJournalAccountTyped, which may unbind the account, and a choice from the
    // list goes to onJournalAccountPicked, which binds one. The edit and add buttons sit inside
    // the field as its suffix.
    auto* account = new ModernSuggestionField<CustomerListData>({.controller = accountText,
                                                                 .label = QStringLiteral("Company / Customer Name / Account"),
                                                                 .hint = QStringLiteral("Search Company / Customer Name..."),
                                                                 .itemText = &entry_form::suggestionText,
                                                                 .onSearch = [self, index](const QString& text) {
                                                                     if (self)
                                                                         self->onJournalAccountTyped(index, text);
                                                                 },
                                                                 .onSelected = [self, index](const CustomerListData& p) {
                                                                     if (self)
                                                                         self->onJournalAccountPicked(index, p);
                                                                 },
                                                                 .formatters = {AllCapsWithSpaceInputFormatter{}},
                                                                 .suffix = buttons,
                                                                 .debounce = 500,
                                                                 .itemBuilder = &entry_form::suggestionRow});
    account->setObjectName(QStringLiteral("journalAccountField"));
    layout->addWidget(account);
    auto* group = new QLabel(card);
    group->setObjectName(QStringLiteral("journalAccountGroup"));
    group->setContentsMargins(15, 0, 0, 0);
    textStyleW400(AppColors::color(AppColors::grey600), 11, true).applyTo(group);
    layout->addWidget(group);

    // The amounts: the line's side takes input, the other shows "—".
    const auto amountField = [&](bool own, bool debitField, TextEditingController* text, const char* name) {
        // The outer lambda captures by reference and runs only during the build. The handler
        // inside it runs later, so it copies what it needs; `own` or `text` must not be captured
        // there by reference.
        auto* field = new BorderTextField({.controller = text,
                                           .hint = own ? QStringLiteral("0.00") : QStringLiteral("—"),
                                           .readOnly = !own,
                                           .keyboardType = TextInputType::Number,
                                           .onChanged = [self, index, debitField](const QString& typed) {
                                               if (self)
                                                   self->onJournalAmountTyped(index, debitField, typed);
                                           },
                                           .isDisabled = !own});
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    BorderTextField* debitField = amountField(debit, true, debitText, "journalDebitField");
    BorderTextField* creditField = amountField(!debit, false, creditText, "journalCreditField");
    layout->addWidget(FormUIHelper::buildRedesignRow({debitField, creditField}));

    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    const QPointer<TextEditingController> typed = accountText;
    // A text change is a Qt signal, which the observer below can't depend on, so this counter
    // stands in for it: each change raises it and the observer reads it. Its value means nothing.
    // It is shared because the connections and the observer all hold it.
    const auto tick = std::make_shared<bx::Rx<int>>(0);
    // The text controller outlives the row, so the connection is tied to the card. Otherwise the
    // handlers of removed rows would pile up on it.
    connect(accountText, &TextEditingController::textChanged, card, [tick] { tick->set(tick->peek() + 1); });
    const QPointer<TextEditingController> ownAmount = debit ? debitText : creditText;
    connect(ownAmount, &TextEditingController::textChanged, card, [tick] { tick->set(tick->peek() + 1); });
    // Keeps the row in step with its line: suggestions, marks, edit button, group and amount
    // labels. It runs again when a text, the lines, the account list or the currency symbol
    // changes, so the row need not be rebuilt for these.
    bx::obx(card, [c, index, account, edit, group, debitField, creditField, debit, customers, typed, ownAmount, tick] {
        if (!c)
            return;
        (void)(*tick)();
        const QList<AccountingEntryItem> lines = c->items();
        const QList<CustomerListData> accounts = customers ? customers->accountCustomers() : QList<CustomerListData>();
        const QString symbol = CurrencyHelper::controller()->activeSymbol();
        // What should trigger a new run is read above this scope. Reads below it are not tracked,
        // so updating the fields can't make the observer depend on its own work.
        const bx::detail::RxTrackingScope untracked(nullptr);
        // After a deletion the last row can run once more with an index that no longer exists; it
        // then leaves its fields as they are.
        if (index >= lines.size())
            return;
        const AccountingEntryItem& l = lines.at(index);
        const QString text = typed ? typed->text() : QString();
        std::vector<CustomerListData> rows;
        for (const CustomerListData& p : accounts) {
            if (entry_form::matchesAccountFilter(p, text))
                rows.push_back(p);
        }
        account->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.isError = l.lineAccountError;
            p.isValid = l.lineAccountSuccess;
            p.suggestions = std::move(rows);
        });
        // Ids are whole numbers, so a fraction is cut off before the search: 41.5 finds the
        // account with id 41.
        const std::optional<CustomerListData> bound = accountOf(accounts, l.quantity ? std::optional<double>(std::trunc(*l.quantity)) : std::nullopt);
        // The edit button needs the account in the loaded list, because editJournalAccount takes
        // its record from there.
        edit->setVisible(bound.has_value());
        const QString groupName = l.quantity && bound ? bound->groupName.value_or(QString()) : QString();
        group->setText(QStringLiteral("Group: ") + groupName);
        group->setVisible(!groupName.isEmpty());
        // The line stores only that the amount is wrong, not why, so the message is read again
        // from the text of the line's own field.
        const QString error = ownAmount ? bx::money::readTypedAmount(ownAmount->text()).error : QString();
        // Only a real change goes to the field: a rebuilt field would lose the typing focus.
        const auto mark = [&](BorderTextField* field, bool own, const QString& label) {
            const BorderTextField::Props& now = field->props();
            const QString caption = label + QStringLiteral(" (") + symbol + QLatin1Char(')');
            // The field of the other side shows neither marks nor a message, whatever the line
            // holds.
            const bool isError = own && l.lineAmountError, isValid = own && l.lineAmountSuccess;
            const QString message = own ? error : QString();
            // Compares the four properties that are written below. One added there has to be added
            // here too, or a change in it alone would never reach the field.
            if (now.label == caption && now.isError == isError && now.isValid == isValid && now.errorText == message)
                return;
            field->updateProps([&](BorderTextField::Props& p) {
                p.label = caption;
                p.isError = isError;
                p.isValid = isValid;
                p.errorText = message;
            });
        };
        mark(debitField, debit, QStringLiteral("Debit Amount"));
        mark(creditField, !debit, QStringLiteral("Credit Amount"));
    });
    return card;
}
