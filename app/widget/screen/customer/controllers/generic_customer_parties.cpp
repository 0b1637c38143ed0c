// The party lists of the accounting screens: cash and bank accounts, expense accounts and
// account customers, each loaded once and kept unsearched, searched after a pause.

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

QString lowered(const std::optional<QString>& text) { return text.value_or(QString()).toLower(); }

bool isCashBankType(const QString& type) { return type == QLatin1String("cash_bank"); }
// Both names fill the same list and share one cache, though fetchAccountPartyList tracks their
// running requests under different keys.
bool isCustomerType(const QString& type) { return type == QLatin1String("account_customer") || type == QLatin1String("party"); }

} // namespace

// One of the three texts must be exactly "cash" in any case. A party named "Petty Cash" with no
// other hint does not count.
bool GenericCustomerController::isCashParty(const CustomerListData& party)
{
    const QString cash = QStringLiteral("cash");
    return lowered(party.acEntryType) == cash || lowered(party.groupName) == cash || lowered(party.username) == cash;
}

// Whatever is not plainly cash counts as bank, including a party with none of these texts. It is
// not the opposite of isCashParty: entry type "cash" with group "bank" satisfies both, and the
// party then appears in both lists.
bool GenericCustomerController::isBankParty(const CustomerListData& party)
{
    const QString entry = lowered(party.acEntryType);
    const QString group = lowered(party.groupName);
    if (entry == QLatin1String("bank") || group == QLatin1String("bank"))
        return true;
    return entry != QLatin1String("cash") && group != QLatin1String("cash") && lowered(party.username) != QLatin1String("cash");
}

QCoro::Task<void> GenericCustomerController::fetchRequiredPartyLists(PartyLists lists)
{
    // Tasks start as they are made: the requests go out together.
    std::vector<QCoro::Task<void>> running;
    // The three flags share one request, whose type is cashBankType. For "cash_bank" the reply is
    // split into the cash and the bank list by _performAccountPartyFetch.
    if (lists.cashBank || lists.fetchCash || lists.fetchBank)
        running.push_back(fetchAccountPartyList(lists.cashBankType));
    if (lists.expenses)
        running.push_back(fetchAccountPartyList(QStringLiteral("expenses_account")));
    if (lists.accountCustomer)
        running.push_back(fetchAccountPartyList(QStringLiteral("account_customer")));
    for (QCoro::Task<void>& task : running)
        co_await std::move(task);
}

QCoro::Task<void> GenericCustomerController::fetchAllPartyLists()
{
    co_await fetchRequiredPartyLists({.accountCustomer = true, .cashBank = true, .expenses = true});
}

void GenericCustomerController::clearAccountMasterCache()
{
    // Only the caches are emptied. The lists on screen keep their rows until a new reply replaces
    // them.
    cashBankAccountsCache.clear();
    expenseAccountsCache.clear();
    accountCustomersCache.clear();
    // Running fetches finish for their own callers; the next caller starts a new one.
    pendingPartyFetches.clear();
}

// Tries the cheapest way first: a cached list, then a delayed search, then joining an equal
// request already running, and only then a new one. The texts are taken by value because they are
// still needed after the waits.
QCoro::Task<void> GenericCustomerController::fetchAccountPartyList(QString type, QString search, bool skipDebounce)
{
    // 1
    if (search.isEmpty()) {
        // Setting the list again matters after a search, since it brings back the full list that
        // the search had narrowed.
        if (isCashBankType(type) && !cashBankAccountsCache.isEmpty()) {
            cashBankAccounts.set(cashBankAccountsCache);
            co_return;
        }
        // These two have no cache of their own; the rows already in the list, which a "cash_bank"
        // reply may have put there, serve instead.
        if ((type == QLatin1String("cash") && !cashAccounts.peek().isEmpty()) || (type == QLatin1String("bank") && !bankAccounts.peek().isEmpty()))
            co_return;
        if (type == QLatin1String("expenses_account") && !expenseAccountsCache.isEmpty()) {
            expenseAccounts.set(expenseAccountsCache);
            co_return;
        }
        if (isCustomerType(type) && !accountCustomersCache.isEmpty()) {
            accountCustomers.set(accountCustomersCache);
            co_return;
        }
    }
    // 2
    if (!search.isEmpty() && !skipDebounce) {
        // The caller's task ends here, before the search has run, so awaiting it does not mean
        // results are in. The delayed call passes true for skipDebounce; otherwise it would only
        // start the timer again.
        partySearchTimer.run([this, type, search] {
            bx::startDetached(fetchAccountPartyList(type, search, true), QStringLiteral("party search"));
        });
        co_return;
    }
    // 3
    const QString key = type + QLatin1Char('_') + search;
    if (const auto found = pendingPartyFetches.find(key); found != pendingPartyFetches.end() && *found->second) {
        // The pointer is copied because the map entry can be erased while this caller waits.
        const std::shared_ptr<bx::SharedRun> running = found->second;
        co_await running->join(this);
        co_return;
    }
    const auto shared = std::make_shared<bx::SharedRun>();
    pendingPartyFetches[key] = shared;
    {
        const auto run = shared->start();
        co_await _performAccountPartyFetch(type, search);
    }
    // Unless a clear or a newer fetch took the key meanwhile.
    if (const auto found = pendingPartyFetches.find(key); found != pendingPartyFetches.end() && found->second == shared)
        pendingPartyFetches.erase(found);
}

QCoro::Task<void> GenericCustomerController::_performAccountPartyFetch(QString type, QString search)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (!type.isEmpty())
        body["type"] = type.toStdString();
    body["search"] = search.toStdString();
    body["page"] = 1;
    const auto reply = co_await serverCall<CustomerListEntity>(this, {.endpoint = QStringLiteral("customer_list"), .body = std::move(body)});
    // A failure leaves lists and caches untouched and ends normally, so callers cannot tell it
    // from success.
    if (!reply.ok()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching account party list (type=") + type + QStringLiteral("): ") + reply.errorText());
        co_return;
    }
    const QList<CustomerListData> parties = reply->data.value_or(QList<CustomerListData>());
    const bool unsearched = search.isEmpty();
    if (isCashBankType(type)) {
        // When no party of one kind is found, that list shows all parties: three bank accounts and
        // no cash leave the cash list holding all three.
        QList<CustomerListData> cash, bank;
        for (const CustomerListData& party : parties) {
            if (isCashParty(party))
                cash.append(party);
            if (isBankParty(party))
                bank.append(party);
        }
        cashBankAccounts.set(parties);
        cashAccounts.set(cash.isEmpty() ? parties : cash);
        bankAccounts.set(bank.isEmpty() ? parties : bank);
        // A searched reply is never cached, or its few rows would later pass for the full list. An
        // empty reply leaves the cache empty, so the next call asks again.
        if (unsearched)
            cashBankAccountsCache = parties;
    } else if (type == QLatin1String("cash")) {
        cashAccounts.set(parties);
    } else if (type == QLatin1String("bank")) {
        bankAccounts.set(parties);
    } else if (type == QLatin1String("expenses_account")) {
        expenseAccounts.set(parties);
        if (unsearched)
            expenseAccountsCache = parties;
    } else if (isCustomerType(type)) {
        accountCustomers.set(parties);
        if (unsearched)
            accountCustomersCache = parties;
    }
}
