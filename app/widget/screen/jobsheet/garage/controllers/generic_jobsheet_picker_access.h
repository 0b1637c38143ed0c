#pragma once
// The engine's answers to its item picker (JobsheetPickerAccess), in the picker's slot while
// the engine lives. A member of the engine, so the engine's class needs no further base.

#include "app/controllers/feature_slots.h"
#include "app/controllers/jobsheet_picker_access.h"

class GenericJobsheetController;

class GenericJobsheetPickerAccess final : public JobsheetPickerAccess {
public:
    explicit GenericJobsheetPickerAccess(GenericJobsheetController& engine) : m_engine(engine) {}
    GenericJobsheetPickerAccess(const GenericJobsheetPickerAccess&) = delete;
    GenericJobsheetPickerAccess& operator=(const GenericJobsheetPickerAccess&) = delete;

    const bx::Rx<QList<JobCard>>& jobListDetail() override;
    const bx::Rx<bool>& isEditMode() override;
    const bx::Rx<QString>& calculatedInvoiceType() override;
    QString resolvedGstOption() const override;
    std::optional<GarageVehicleListData> selectedVehicle() override;
    std::optional<CustomerListData> selectedCustomer() const override;
    QString customerMobileText() override;
    QString customerNameText() override;
    QString customerEmailText() override;
    QString customerAddressText() override;
    std::optional<Country> selectedCountry() const override;

private:
    GenericJobsheetController& m_engine;
    FeatureSlot<JobsheetPickerAccess>::Registration m_slot{this};
};
