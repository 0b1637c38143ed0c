#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>

GenericCustomerController::GenericCustomerController(QObject* parent) : QObject(parent) {}

GenericCustomerController* GenericCustomerController::findOrCreate(bool permanent)
{
    return bx::findOrPut<GenericCustomerController>([] { return new GenericCustomerController; }, {}, permanent);
}

std::optional<CustomerListData> GenericCustomerController::accountById(qint64 id) const
{
    for (const CustomerListData& account : accountPartyList.peek()) {
        if (account.id == id)
            return account;
    }
    return std::nullopt;
}

QCoro::Task<void> GenericCustomerController::fetchRequiredPartyLists(bool cashBank)
{
    if (!cashBank)
        co_return;
    const auto reply = co_await serverCall<CustomerListEntity>(
        this, {.endpoint = QStringLiteral("customer_list"), .body = {{"type", "cash_bank"}, {"page", "1"}}});
    if (!reply.ok()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching cash and bank accounts: ") + reply.errorText());
        co_return;
    }
    const QList<CustomerListData> accounts = reply->data.value_or(QList<CustomerListData>());
    QList<CustomerListData> cash, bank;
    for (const CustomerListData& account : accounts) {
        const QString group = account.groupName.value_or(QString()).toLower();
        (group.contains(QLatin1String("bank")) ? bank : cash).append(account);
    }
    // Keeps the accounts the job card tells cash from bank by.
    QList<CustomerListData> parties = accountPartyList.peek();
    for (const CustomerListData& account : accounts) {
        if (!account.id || !accountById(*account.id))
            parties.append(account);
    }
    accountPartyList.set(parties);
    cashAccountList.set(cash);
    bankAccountList.set(bank);
}
