#pragma once
// What the item picker reads of the job sheet engine while one is registered: the card being
// edited, the edit flag, the GST kind and option, and the chosen vehicle and customer. The
// engine fills FeatureSlot<JobsheetPickerAccess> for its lifetime; the picker only reads.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/core/country/country_list.h"

#include <QList>
#include <QString>

#include <optional>

namespace bx {
template <typename T>
class Rx;
}

class JobsheetPickerAccess {
public:
    using JobCard = GarageShopCustomerEmployeeReminderJobCardListData;

    // The loaded job cards; the first is the card being edited.
    virtual const bx::Rx<QList<JobCard>>& jobListDetail() = 0;
    virtual const bx::Rx<bool>& isEditMode() = 0;
    // "GST" or "IGST".
    virtual const bx::Rx<QString>& calculatedInvoiceType() = 0;
    // "With GST" or "Without GST".
    virtual QString resolvedGstOption() const = 0;
    virtual std::optional<GarageVehicleListData> selectedVehicle() = 0;
    virtual std::optional<CustomerListData> selectedCustomer() const = 0;
    // The texts of the customer form's fields.
    virtual QString customerMobileText() = 0;
    virtual QString customerNameText() = 0;
    virtual QString customerEmailText() = 0;
    virtual QString customerAddressText() = 0;
    virtual std::optional<Country> selectedCountry() const = 0;

protected:
    ~JobsheetPickerAccess() = default;
};
