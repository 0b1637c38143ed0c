/*
 * Answers the item picker and the picked-items card by forwarding their questions to the job sheet
 * engine. State that the screen watches is handed out as references to the engine's own
 * observables, while the vehicle, customer, country and form texts are returned as values read at
 * the moment of the call. Employee checks and changes go through to the engine as well, with a
 * picked line first turned into the form the engine expects. The object keeps no job sheet data
 * itself, so the engine must be alive for each call.
 */
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_picker_access.h"

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include <QCoro/QCoroTask>

// The card registration is given both the engine and this object, so it is made here; the picker
// registration needs only this object and is made by its initializer in the class.
GenericJobsheetPickerAccess::GenericJobsheetPickerAccess(GenericJobsheetController& engine) : m_engine(engine), m_cardSlot(&engine, this) {}

// The reference is to the engine's own observable, so a caller can watch it but must not keep it
// longer than the engine lives.
const bx::Rx<QList<JobsheetPickerAccess::JobCard>>& GenericJobsheetPickerAccess::jobListDetail() { return m_engine.jobListDetail(); }

const bx::Rx<bool>& GenericJobsheetPickerAccess::isEditMode() { return m_engine.isEditMode; }

const bx::Rx<QString>& GenericJobsheetPickerAccess::calculatedInvoiceType() { return m_engine.calculatedInvoiceType(); }

QString GenericJobsheetPickerAccess::resolvedGstOption() const { return m_engine.resolvedGstOption(); }

// A copy of the current choice. Because it is peeked, the caller isn't told when the vehicle
// changes and has to ask again.
std::optional<GarageVehicleListData> GenericJobsheetPickerAccess::selectedVehicle() { return m_engine.selectedVehicle().peek(); }

std::optional<CustomerListData> GenericJobsheetPickerAccess::selectedCustomer() const { return m_engine.selectedCustomer.peek(); }

QString GenericJobsheetPickerAccess::customerMobileText() { return m_engine.mobile().text(); }

QString GenericJobsheetPickerAccess::customerNameText() { return m_engine.ownerName().text(); }

QString GenericJobsheetPickerAccess::customerEmailText() { return m_engine.email().text(); }

QString GenericJobsheetPickerAccess::customerAddressText() { return m_engine.addressController().text(); }

std::optional<Country> GenericJobsheetPickerAccess::selectedCountry() const { return m_engine.mobileCountry.peek(); }

// ---- the picked-items card ----

GenericServiceSelectionController& GenericJobsheetPickerAccess::servicePicker() { return *m_engine.serviceSelectionController; }

const bx::Rx<std::optional<QString>>& GenericJobsheetPickerAccess::selectedJobsheetId() { return m_engine.selectedJobsheetId(); }

const bx::Rx<QString>& GenericJobsheetPickerAccess::jobStatus() { return m_engine.jobStatus; }

bool GenericJobsheetPickerAccess::isDeliveredStatus() const { return m_engine.isDeliveredStatus(); }

// The engine's check sets this flag when no complaint, service or part is picked.
const bx::Rx<bool>& GenericJobsheetPickerAccess::hasServiceError() { return m_engine.serviceSelectionError; }

const bx::Rx<QList<EmployeeListData>>& GenericJobsheetPickerAccess::selectedEmployees() { return m_engine.selectedEmployees; }

QList<EmployeeListData> GenericJobsheetPickerAccess::getEmployeeList()
{
    // The engine's getEmployeeList is a callable that may be unset; in that case the card gets an
    // empty list instead of a call through nothing.
    return m_engine.getEmployeeList ? m_engine.getEmployeeList() : QList<EmployeeListData>();
}

// The engine's task is handed straight back, so the caller decides whether to await it.
QCoro::Task<void> GenericJobsheetPickerAccess::refreshEmployeeList() { return m_engine.refreshEmployeeList(); }

int GenericJobsheetPickerAccess::getEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId) const
{
    return m_engine.getEmployeeServiceCheckStatus(employeeId, serviceId);
}

int GenericJobsheetPickerAccess::getEmployeeProductCheckStatus(qint64 employeeId, qint64 productId) const
{
    return m_engine.getEmployeeProductCheckStatus(employeeId, productId);
}

bool GenericJobsheetPickerAccess::getEmployeeServiceCheckDisabled(qint64 employeeId, qint64 serviceId) const
{
    return m_engine.getEmployeeServiceCheckDisabled(employeeId, serviceId);
}

bool GenericJobsheetPickerAccess::getEmployeeProductCheckDisabled(qint64 employeeId, qint64 productId) const
{
    return m_engine.getEmployeeProductCheckDisabled(employeeId, productId);
}

QCoro::Task<bool> GenericJobsheetPickerAccess::updateCheckWorkStatus(qint64 employeeId, int check, QString jobsheetId,
                                                                     std::optional<qint64> productId, std::optional<qint64> serviceId)
{
    // Both ids are optional and are passed on as they come; telling a service from a product is
    // left to the engine.
    return m_engine.updateCheckWorkStatus(employeeId, check, std::move(jobsheetId), productId, serviceId);
}

namespace {

EmployeeChangeLine changeLine(JobsheetCardAccess::Line line)
{
    // Exactly one id is filled in: a service line with id 7 gives a serviceId of "7" and leaves
    // productId at its default. The choice matters because a bare number doesn't say which kind of
    // line it belongs to.
    EmployeeChangeLine out;
    (line.isService ? out.serviceId : out.productId) = QString::number(line.id);
    return out;
}

} // namespace

QMap<qint64, int> GenericJobsheetPickerAccess::setLineEmployeeChecks(Line line, const QList<qint64>& chosen)
{
    return m_engine.setLineEmployeeChecks(changeLine(line), chosen);
}

QCoro::Task<bool> GenericJobsheetPickerAccess::changeJobsheetEmployees(QString employeeIds, QString jobsheetId, Line line,
                                                                       QMap<qint64, int> checksBefore)
{
    EmployeeChangeLine change = changeLine(line);
    // The line conversion leaves checksBefore at its default, so the caller's map has to be added
    // before the change is handed over.
    change.checksBefore = std::move(checksBefore);
    return m_engine.changeJobsheetEmployees(std::move(employeeIds), std::move(jobsheetId), std::move(change));
}
