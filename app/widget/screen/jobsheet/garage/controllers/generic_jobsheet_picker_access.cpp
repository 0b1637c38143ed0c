#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_picker_access.h"

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

const bx::Rx<QList<JobsheetPickerAccess::JobCard>>& GenericJobsheetPickerAccess::jobListDetail() { return m_engine.jobListDetail(); }

const bx::Rx<bool>& GenericJobsheetPickerAccess::isEditMode() { return m_engine.isEditMode; }

const bx::Rx<QString>& GenericJobsheetPickerAccess::calculatedInvoiceType() { return m_engine.calculatedInvoiceType(); }

QString GenericJobsheetPickerAccess::resolvedGstOption() const { return m_engine.resolvedGstOption(); }

std::optional<GarageVehicleListData> GenericJobsheetPickerAccess::selectedVehicle() { return m_engine.selectedVehicle().peek(); }

std::optional<CustomerListData> GenericJobsheetPickerAccess::selectedCustomer() const { return m_engine.selectedCustomer.peek(); }

QString GenericJobsheetPickerAccess::customerMobileText() { return m_engine.mobile().text(); }

QString GenericJobsheetPickerAccess::customerNameText() { return m_engine.ownerName().text(); }

QString GenericJobsheetPickerAccess::customerEmailText() { return m_engine.email().text(); }

QString GenericJobsheetPickerAccess::customerAddressText() { return m_engine.addressController().text(); }

std::optional<Country> GenericJobsheetPickerAccess::selectedCountry() const { return m_engine.mobileCountry.peek(); }
