#pragma once
// The customers and accounting parties of the business. For now it holds the account party
// list (customers, parties, cash and bank accounts with their group names) that the job card
// reads to tell a cash payment from a bank one; its loading belongs to the customer screens.

#include "app/models/entity/customer_list_entity.h"

#include <QCoro/QCoroFwd>
#include "platform/state/rx.h"
#include "platform/state/registry.h"

#include <QList>
#include <QObject>

#include <optional>

class GenericCustomerController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSessionEndStep = 100;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericCustomerController>({}, true); }

    explicit GenericCustomerController(QObject* parent = nullptr);

    // The registered instance, or a new one registered now (`permanent` only decides for a new one).
    static GenericCustomerController* findOrCreate(bool permanent = false);

    bx::Rx<QList<CustomerListData>> accountPartyList;
    // The cash and the bank accounts of the account party list.
    bx::Rx<QList<CustomerListData>> cashAccountList;
    bx::Rx<QList<CustomerListData>> bankAccountList;

    // With `cashBank`, loads the cash and bank accounts ("customer_list" of type "cash_bank");
    // other kinds are not asked for. Failures are logged and leave the lists as they were.
    QCoro::Task<void> fetchRequiredPartyLists(bool cashBank);

    // The account with this id, if the list holds it.
    std::optional<CustomerListData> accountById(qint64 id) const;
};
