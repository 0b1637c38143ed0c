// What lists and cards show of an entry: its party name and its payment type. The party name
// may come from the party lists the customer controller has loaded, which is why these live
// apart from the record's reader.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/registry.h"

#include <algorithm>
#include <array>

namespace {

// The name trimmed, when it is worth showing: not empty and not the server's placeholder for a
// party without a name.
std::optional<QString> usable(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty() || trimmed.toLower() == QLatin1String("unnamed customer"))
        return std::nullopt;
    return trimmed;
}

const CustomerListData* withId(const QList<CustomerListData>& list, qint64 id)
{
    const auto found = std::find_if(list.begin(), list.end(), [id](const CustomerListData& c) { return c.id == id; });
    return found == list.end() ? nullptr : &*found;
}

// The party of that id in the lists the registered customer controller has loaded; reading the
// lists lets a card that shows the name follow them.
std::optional<QString> loadedPartyName(qint64 id)
{
    auto* customers = bx::findOrNull<GenericCustomerController>();
    if (!customers)
        return std::nullopt;
    const CustomerListData* party = withId(customers->accountCustomers(), id);
    if (!party)
        party = withId(customers->expenseAccounts(), id);
    if (!party)
        party = withId(customers->cashBankAccounts(), id);
    if (!party && customers->customListController)
        party = withId(customers->customListController->customerList(), id);
    if (!party)
        return std::nullopt;
    if (const auto company = usable(party->companyName))
        return company;
    return usable(party->username);
}

bool isDigitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

} // namespace

QString AccountingEntryData::displayPartyName() const
{
    const std::array<const std::optional<CustomerListData>*, 3> details = {&partyDetail, &cashBankAccountDetail,
                                                                           &expenseAccountDetail};
    for (const auto* detail : details)
        if (*detail)
            if (const auto company = usable((*detail)->companyName))
                return *company;

    std::optional<qint64> partyId = partyUserId;
    for (const auto* detail : details)
        if (!partyId && *detail)
            partyId = (*detail)->id;
    if (partyId)
        if (const auto loaded = loadedPartyName(*partyId))
            return *loaded;

    for (const auto* detail : details)
        if (*detail)
            if (const auto user = usable((*detail)->username))
                return *user;
    if (partyName && !partyName->isEmpty())
        return *partyName;
    return QStringLiteral("No Name");
}

QString AccountingEntryData::displayPaymentType() const
{
    std::optional<QString> account = cashBankName;
    if ((!account || account->isEmpty()) && cashBankAccountDetail) {
        const CustomerListData& detail = *cashBankAccountDetail;
        account = detail.username ? detail.username : detail.groupName ? detail.groupName : detail.companyName;
    }
    const auto accountOrCash = [&account] {
        return account->toLower().contains(QLatin1String("cash")) ? QStringLiteral("Cash") : *account;
    };

    const std::optional<QString> type = paymentType     ? paymentType
                                        : invoiceType   ? invoiceType
                                        : entryType     ? entryType
                                                        : paymentReceiptType;
    if (isBlank(type))
        return isBlank(account) ? QStringLiteral("—") : accountOrCash();

    const QString t = type->trimmed();
    if (!isDigitsOnly(t)) {
        const QString lower = t.toLower();
        if (lower == QLatin1String("cash") || lower == QLatin1String("cash-in-hand") || lower == QLatin1String("cash_account"))
            return QStringLiteral("Cash");
        return t;
    }
    // An account id for a type: the account's name tells cash from bank.
    if (!isBlank(account) && !isDigitsOnly(*account))
        return accountOrCash();
    return QStringLiteral("Cash");
}
