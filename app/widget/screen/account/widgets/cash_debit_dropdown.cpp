/*
 * Offers a party's cash or bank accounts, plus a fixed "Debit" entry, in one dropdown field.
 * refresh() reads the lists from the customer controller, has itemsOf() turn them into items and
 * hands these to the field together with the selected id. It runs when the watched lists change
 * and after setValue(). A choice by the user goes out through onChanged only; the stored value
 * changes when the owner calls setValue().
 */
#include "app/widget/screen/account/widgets/cash_debit_dropdown.h"

#include "app/models/entity/user_bank_detail.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves as both the id and the name of its item, so it is also the text onChanged gives for that
// choice.
const QString kDebit = QStringLiteral("Debit");

QString usable(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).trimmed();
    // The placeholder name counts as no name, whatever its case or surrounding spaces, so nameOf()
    // moves on to the next field.
    return t.compare(QLatin1String("unnamed customer"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

} // namespace

// m_customers is taken from m_props, not from props, which has been moved from by then. That
// relies on m_props being declared first in the class.
CashDebitDropdown::CashDebitDropdown(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_customers(m_props.customerController)
{
    setObjectName(QStringLiteral("cashDebitDropdown"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QPointer<CashDebitDropdown> self(this);
    m_field = new BorderTextField({.label = m_props.label,
                                   .hint = m_props.hint,
                                   .isError = m_props.hasError,
                                   .isValid = m_props.isValid,
                                   .items = std::vector<DropdownItem>{},
                                   .onItemSelected = [self](const QVariant& id) {
                                       // An invalid id, meaning no item, is not reported.
                                       if (self && self->m_props.onChanged && id.isValid())
                                           self->m_props.onChanged(id.toString());
                                   },
                                   .mutedArrow = m_props.neutralArrow},
                                  this);
    m_field->setObjectName(QStringLiteral("cashDebitField"));
    column->addWidget(m_field);
    bx::obx(this, [self] {
        if (self)
            self->refresh();
    });
}

QString CashDebitDropdown::nameOf(const CustomerListData& account)
{
    if (const QString user = usable(account.username); !user.isEmpty())
        return user;
    if (const QString company = usable(account.companyName); !company.isEmpty())
        return company;
    return account.phoneno.value_or(QString());
}

QString CashDebitDropdown::selectedIdOf(const std::optional<QString>& value)
{
    // Brings "debit" or "DEBIT" to the exact id of the fixed item, as ids are compared with case
    // in itemsOf(). No value gives an empty id.
    if (value && value->compare(kDebit, Qt::CaseInsensitive) == 0)
        return kDebit;
    return value.value_or(QString());
}

std::vector<DropdownItem> CashDebitDropdown::itemsOf(const QList<CustomerListData>& cash, const QList<CustomerListData>& cashBank,
                                                     const std::optional<QString>& value)
{
    // The second list counts only when the first is empty; the two are never mixed.
    const bool fromCash = !cash.isEmpty();
    std::vector<DropdownItem> items;
    for (const CustomerListData& a : fromCash ? cash : cashBank) {
        if (a.username.value_or(QString()).compare(QLatin1String("discount"), Qt::CaseInsensitive) == 0)
            continue;
        // Cash accounts are taken as they are. The mixed list is sifted: a group named
        // "Cash-in-Hand" passes by its name, and an account of another group passes only if its
        // bank detail is marked for bank use.
        if (!fromCash) {
            const QString group = a.groupName.value_or(QString()).toLower();
            const bool forBank = a.userBankDetail && a.userBankDetail->useForBank == 1;
            if (!group.contains(QLatin1String("cash")) && !group.contains(QLatin1String("bank")) && !forBank)
                continue;
        }
        items.push_back({.id = a.id ? QString::number(*a.id) : QString(), .name = nameOf(a)});
    }
    items.push_back({.id = kDebit, .name = kDebit});
    const QString selected = selectedIdOf(value);
    if (!selected.isEmpty()) {
        // Looked up after "Debit" was added, so that value is found and not doubled. An id "42"
        // that no account has becomes a first item named "42", which gives the field something to
        // show as selected.
        const bool known = std::any_of(items.begin(), items.end(), [&selected](const DropdownItem& i) { return i.id.toString() == selected; });
        if (!known)
            items.insert(items.begin(), DropdownItem{.id = selected, .name = selected});
    }
    return items;
}

void CashDebitDropdown::setValue(std::optional<QString> value)
{
    m_props.value = std::move(value);
    refresh();
}

void CashDebitDropdown::refresh()
{
    QList<CustomerListData> cash, cashBank;
    // With the controller gone both lists stay empty, which leaves "Debit" and perhaps the value's
    // own item.
    if (GenericCustomerController* c = m_customers.data()) {
        cash = c->cashAccounts();
        cashBank = c->cashBankAccounts();
    }
    std::vector<DropdownItem> items = itemsOf(cash, cashBank, m_props.value);
    const QString selected = selectedIdOf(m_props.value);
    // The lists above are read while tracked, so that their changes lead back here. The field's
    // update is not, so what it reads cannot.
    const bx::detail::RxTrackingScope untracked(nullptr);
    m_field->updateProps([&](BorderTextField::Props& p) {
        p.items = std::move(items);
        // An empty id is passed as an invalid variant, meaning no selection, and not as an item
        // with an empty id.
        p.selectedValue = selected.isEmpty() ? QVariant() : QVariant(selected);
    });
}
