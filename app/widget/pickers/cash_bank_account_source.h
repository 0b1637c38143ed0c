#pragma once
// What the cash and bank account picker needs of the customer and party controller, which is
// not part of the kit: its three account lists and their reload. The controller's owner
// implements this (turning each customer row into a CashBankAccount); tests give a fake.

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <vector>

namespace bx {
template<typename T>
class Rx;
}

struct CashBankAccount {
    // The account's display name (company, else user name, else bank name, ...).
    QString displayName{};
    QString username{};
    // JSON `account_created_by`; "admin" for accounts the system made.
    QString accountCreatedBy{};
    // The list's own record, handed on to the account form.
    QVariant record{};
};

class CashBankAccountSource {
public:
    virtual ~CashBankAccountSource() = default;

    virtual const bx::Rx<std::vector<CashBankAccount>>& cashAccounts() const = 0;
    virtual const bx::Rx<std::vector<CashBankAccount>>& bankAccounts() const = 0;
    virtual const bx::Rx<std::vector<CashBankAccount>>& cashBankAccounts() const = 0;
    // Loads the lists of `cashBankType` ("cash", "bank" or "cash_bank") afresh, as
    // fetchRequiredPartyLists(cashBank, fetchCash and fetchBank true, cashBankType) does.
    virtual QCoro::Task<> reloadAccounts(QString cashBankType) = 0;
};
