#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include "platform/state/registry.h"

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
