/*
 * Offers the controller's accounts in a dropdown field and reports a pick through the callbacks.
 * The widget does not store the pick itself: the caller passes the new selectedValue back through
 * setProps() or updateProps(). Changed props and a changed account list both lead to render(),
 * which rebuilds the items, the edit button and the field's props and may then book the default
 * cash choice. Editing and adding share openForm(), which reloads the lists after the account page
 * has closed.
 */
#include "app/widget/pickers/cash_bank_account_dropdown.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One opener serves all dropdowns of the program. It is created on first use and stays empty until
// setAccountFormOpener() fills it.
CashBankAccountDropdown::AccountFormOpener& opener()
{
    static CashBankAccountDropdown::AccountFormOpener installed;
    return installed;
}

// Gives the first account of that name. The pointer leads into the vector passed in, so it is
// valid only while that vector lives unchanged.
const CashBankAccount* findByName(const std::vector<CashBankAccount>& accounts, const QString& name)
{
    for (const CashBankAccount& account : accounts) {
        if (account.displayName == name)
            return &account;
    }
    return nullptr;
}

} // namespace

void CashBankAccountDropdown::setAccountFormOpener(AccountFormOpener installed) { opener() = std::move(installed); }

QString CashBankAccountDropdown::labelFor(const std::optional<QString>& type)
{
    if (type == QLatin1String("Bank"))
        return QStringLiteral("Bank Account");
    if (type == QLatin1String("Cash"))
        return QStringLiteral("Cash Account");
    return QStringLiteral("Cash / Bank Account");
}

QString CashBankAccountDropdown::hintFor(const std::optional<QString>& type)
{
    if (type == QLatin1String("Bank"))
        return QStringLiteral("Select Bank Account");
    if (type == QLatin1String("Cash"))
        return QStringLiteral("Select Cash Account");
    return QStringLiteral("Select account");
}

// Only "Cash" gets an empty label; no type at all and an unknown type are treated like "Bank"
// here.
QString CashBankAccountDropdown::addLabelFor(const std::optional<QString>& type)
{
    return type == QLatin1String("Cash") ? QString() : QStringLiteral("Add Bank Account");
}

QString CashBankAccountDropdown::listKindFor(const std::optional<QString>& type)
{
    if (type == QLatin1String("Bank"))
        return QStringLiteral("bank");
    if (type == QLatin1String("Cash"))
        return QStringLiteral("cash");
    return QStringLiteral("cash_bank");
}

CashBankAccountDropdown::CashBankAccountDropdown(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("cashBankAccountDropdown"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_trailing = new QWidget;
    m_trailing->setObjectName(QStringLiteral("accountTrailing"));
    auto* row = new QHBoxLayout(m_trailing);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(4);
    m_edit = new FieldIconView(FieldGlyph::Edit, FieldColors::color(FieldColors::arrowMuted), 20);
    m_edit->setObjectName(QStringLiteral("accountEditButton"));
    m_edit->setOnTap([this] { onEdit(); });
    row->addWidget(m_edit);
    auto* arrow = new FieldIconView(FieldGlyph::ArrowDown, FieldColors::color(FieldColors::arrowMuted), 24);
    arrow->setObjectName(QStringLiteral("accountArrow"));
    row->addWidget(arrow);

    m_field = new BorderTextField({.hint = hintFor(m_props.accountType), .suffix = m_trailing, .items = std::vector<DropdownItem>{}});
    m_field->setObjectName(QStringLiteral("cashBankAccountField"));
    column->addWidget(m_field);

    // Rebuilt whenever the offered list changes.
    bx::obx(this, [this] {
        // render() reads the list with peek(), so this value() call is what ties the observer to
        // later changes of the list.
        if (const auto* list = offeredList())
            list->value();
        render();
    });
}

void CashBankAccountDropdown::setProps(Props props)
{
    m_props = std::move(props);
    render();
}

void CashBankAccountDropdown::updateProps(const std::function<void(Props&)>& change)
{
    // The change is made on a copy and goes through setProps(), so render() sees the finished
    // props and not a half-made change.
    Props next = m_props;
    change(next);
    setProps(std::move(next));
}

// Points at the controller's own list, not at a copy; null when there is no controller.
const bx::Rx<std::vector<CashBankAccount>>* CashBankAccountDropdown::offeredList() const
{
    if (!m_props.controller)
        return nullptr;
    if (m_props.accountType == QLatin1String("Bank"))
        return &m_props.controller->bankAccounts();
    if (m_props.accountType == QLatin1String("Cash"))
        return &m_props.controller->cashAccounts();
    return &m_props.controller->cashBankAccounts();
}

std::vector<CashBankAccount> CashBankAccountDropdown::offeredAccounts() const
{
    std::vector<CashBankAccount> offered;
    if (const auto* list = offeredList()) {
        for (const CashBankAccount& account : list->peek()) {
            // The match is on the user name, not on the display name, and ignores case.
            if (account.username.compare(QLatin1String("discount"), Qt::CaseInsensitive) != 0)
                offered.push_back(account);
        }
    }
    return offered;
}

void CashBankAccountDropdown::render()
{
    const std::vector<CashBankAccount> offered = offeredAccounts();
    std::vector<DropdownItem> items;
    // A later account of a name already listed gets its own key, so picking it hands it over.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const QString& name = offered[i].displayName;
        // findByName() gives the first account of a name, so any other account with it is a
        // repeat. With "Shop" at positions 0 and 2, the first keeps the key "Shop" and the second
        // gets "Shop", the character 0x1F and "2". The plain key has to stay with the first,
        // because selectedValue holds a name.
        const bool repeated = findByName(offered, name) != &offered[i];
        items.push_back({.id = repeated ? name + QChar(0x1F) + QString::number(i) : name, .name = name});
    }

    const QString selected = m_props.selectedValue.value_or(QString());
    const CashBankAccount* chosen = findByName(offered, selected);
    // An account made by "admin" has no edit button, and neither has a field without a choice.
    const bool systemMade = chosen && chosen->accountCreatedBy.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
    m_edit->setVisible(!selected.isEmpty() && !systemMade);

    m_field->updateProps([&](BorderTextField::Props& p) {
        p.label = labelFor(m_props.accountType);
        p.hint = hintFor(m_props.accountType);
        p.isError = m_props.isError;
        p.isValid = m_props.isValid;
        p.isDisabled = m_props.isDisabled;
        p.items = items;
        // No choice becomes an invalid QVariant and an empty text a valid one, which keeps the two
        // apart for the field.
        p.selectedValue = m_props.selectedValue ? QVariant(*m_props.selectedValue) : QVariant();
        // The accounts are read again at the moment of the pick, as the list may have changed
        // since the items were built.
        p.onItemSelected = [this](const QVariant& id) {
            const std::vector<CashBankAccount> now = offeredAccounts();
            const QString key = id.toString();
            const qsizetype mark = key.indexOf(QChar(0x1F));
            std::optional<CashBankAccount> account;
            if (mark >= 0) {
                // What follows the mark is the account's position: for "Shop", 0x1F, "2" the mark
                // is at 4 and the rest gives 2. The position is checked against the current list
                // before it is used.
                const std::size_t at = key.mid(mark + 1).toULongLong();
                if (at < now.size())
                    account = now[at];
            } else if (const CashBankAccount* named = findByName(now, key)) {
                account = *named;
            }
            const QString name = account ? account->displayName : key;
            // Both callbacks are copied before either runs, since onChanged may lead the caller to
            // setProps(), which replaces the functions in m_props.
            auto onChanged = m_props.onChanged;
            auto onAccountChanged = m_props.onAccountChanged;
            if (onChanged)
                onChanged(name);
            if (onAccountChanged && account)
                onAccountChanged(*account);
        };
        p.addNewLabel = addLabelFor(m_props.accountType);
        p.onAddNew = [this] { onAdd(); };
    });
    scheduleDefaultChoice();
}

void CashBankAccountDropdown::scheduleDefaultChoice()
{
    // Only a missing value asks for the default; an empty text counts as a choice already made and
    // is left alone.
    if (m_props.accountType != QLatin1String("Cash") || m_props.selectedValue || offeredAccounts().empty())
        return;
    // Right after the field is drawn; the conditions are read again then, so one report goes out.
    QPointer<CashBankAccountDropdown> self(this);
    bx::Clock::instance().singleShot(0, [self] {
        if (!self || self->m_props.accountType != QLatin1String("Cash") || self->m_props.selectedValue)
            return;
        const std::vector<CashBankAccount> offered = self->offeredAccounts();
        if (offered.empty() || !self->m_props.onChanged)
            return;
        // Called through a copy, because the caller may answer with new props while the function
        // is still running.
        auto onChanged = self->m_props.onChanged;
        onChanged(offered.front().displayName);
    }, this);
}

void CashBankAccountDropdown::onEdit()
{
    if (m_props.isDisabled)
        return;
    // The list is held in a local because the account pointer leads into it; openForm() takes its
    // own copy of the account.
    const std::vector<CashBankAccount> offered = offeredAccounts();
    const CashBankAccount* account = findByName(offered, m_props.selectedValue.value_or(QString()));
    if (!account)
        return;
    bx::startDetached(openForm(*account), QStringLiteral("open account form"));
}

void CashBankAccountDropdown::onAdd() { bx::startDetached(openForm(std::nullopt), QStringLiteral("open account form")); }

QCoro::Task<> CashBankAccountDropdown::openForm(std::optional<CashBankAccount> account)
{
    const AccountFormOpener open = opener();
    if (!open)
        co_return;
    // The widget may be destroyed while the account page is open, so the guard is checked before
    // any member is read again.
    auto alive = bx::guard(this);
    const QString entryType = m_props.accountType.value_or(QString());
    QCoro::Task<bool> page = open(std::move(account), entryType);
    const bool opened = co_await page;
    // False means the page was not opened, so nothing can have changed and the reload is left out.
    // The account type is read after the wait, so a type set meanwhile decides which lists are
    // loaded.
    if (!alive || !opened || !m_props.controller)
        co_return;
    QCoro::Task<> reload = m_props.controller->reloadAccounts(listKindFor(m_props.accountType));
    co_await reload;
}
