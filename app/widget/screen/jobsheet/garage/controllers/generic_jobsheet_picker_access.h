/*
 * Binds one job sheet engine to the two interfaces through which the picker and the card reach it.
 * JobsheetCardAccess is the only direct base, yet the object also registers as a
 * JobsheetPickerAccess, whose questions it answers through the same overrides. Both registrations
 * are members, so they begin and end with the object and no separate call is needed to register or
 * withdraw it.
 */
#pragma once
// The engine's answers to its item picker (JobsheetPickerAccess), in the picker's slot while
// the engine lives, and to the picked-items card (JobsheetCardAccess). A member of the engine,
// so the engine's class needs no further base.

#include "app/slots/feature_slots.h"
#include "app/controllers/jobsheet_card_access.h"

// A forward declaration is enough here because the class holds only a reference; the engine's full
// definition is needed where the calls are made.
class GenericJobsheetController;

class GenericJobsheetPickerAccess final : public JobsheetCardAccess {
public:
    explicit GenericJobsheetPickerAccess(GenericJobsheetController& engine);
    // Copying is ruled out because the registrations are made with this object's address, which a
    // copy would not share.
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

    // ---- JobsheetCardAccess ----
    GenericServiceSelectionController& servicePicker() override;
    const bx::Rx<std::optional<QString>>& selectedJobsheetId() override;
    const bx::Rx<QString>& jobStatus() override;
    bool isDeliveredStatus() const override;
    const bx::Rx<bool>& hasServiceError() override;
    const bx::Rx<QList<EmployeeListData>>& selectedEmployees() override;
    QList<EmployeeListData> getEmployeeList() override;
    QCoro::Task<void> refreshEmployeeList() override;
    int getEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId) const override;
    int getEmployeeProductCheckStatus(qint64 employeeId, qint64 productId) const override;
    bool getEmployeeServiceCheckDisabled(qint64 employeeId, qint64 serviceId) const override;
    bool getEmployeeProductCheckDisabled(qint64 employeeId, qint64 productId) const override;
    QCoro::Task<bool> updateCheckWorkStatus(qint64 employeeId, int check, QString jobsheetId, std::optional<qint64> productId,
                                            std::optional<qint64> serviceId) override;
    QMap<qint64, int> setLineEmployeeChecks(Line line, const QList<qint64>& chosen) override;
    QCoro::Task<bool> changeJobsheetEmployees(QString employeeIds, QString jobsheetId, Line line, QMap<qint64, int> checksBefore) override;

private:
    // Not owned. Declared before the registrations, so it is bound before either is made and they
    // are released first on destruction.
    GenericJobsheetController& m_engine;
    FeatureSlot<JobsheetPickerAccess>::Registration m_slot{this};
    // Has no initializer here because it also needs the engine, which the constructor supplies.
    JobsheetCardAccess::Registration m_cardSlot;
};
