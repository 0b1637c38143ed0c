#pragma once
// The vehicle add and edit form's state for every login role: the vehicle's texts, dates and
// flags, the used-car inspection values a dealer fills, the owner (an embedded owner form and
// the customer picked as owner), the owner's group and registration type; the checks before a
// save and the two saves, which send the owner with the vehicle.

#include "app/models/entity/account_master_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/utils/helper/country_list.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>
#include <optional>

class CustomListController;
class CustomerSelectionController;
class TextEditingController;
class QWidget;

class GenericVehicleController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSessionEndStep = 110;
    // A tagged one (the home's form) goes with the other session controllers.
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericVehicleController>({}, true); }

    explicit GenericVehicleController(QObject* parent = nullptr);
    ~GenericVehicleController() override;

    // ---- collaborators ----
    CustomListController* const customListController;
    // The owner form; not registered, it is this form's own.
    CustomerSelectionController* const customerSelectionController;

    // ---- vehicle fields ----
    TextEditingController* const vehicleNumberController;
    // Only the text before the first "-" is the vehicle's name.
    TextEditingController* const vehicleNameController;
    TextEditingController* const companyBrandController;
    TextEditingController* const vehicleVariantController;
    TextEditingController* const chassisNoController;
    TextEditingController* const engineNoController;
    TextEditingController* const policyNoController;
    bx::Rx<std::optional<QDateTime>> purchaseDate, insuranceExpiryDate, pucExpiryDate;

    bx::Rx<bool> isTypingVehicleNumber{false}, isTypingVehicleName{false}, isTypingCompanyBrand{false}, isTypingVehicleVariant{false},
        isTypingChassisNo{false}, isTypingEngineNo{false}, isTypingPolicyNo{false};
    bx::Rx<bool> vehicleNumberError{false}, vehicleNumberValid{false};
    bx::Rx<bool> vehicleNameError{false}, vehicleNameValid{false};
    bx::Rx<bool> companyBrandError{false}, companyBrandValid{false};
    bx::Rx<bool> vehicleVariantError{false}, vehicleVariantValid{false};
    bx::Rx<bool> chassisNoError{false}, chassisNoValid{false};
    bx::Rx<bool> engineNoError{false}, engineNoValid{false};
    bx::Rx<bool> policyNoError{false}, policyNoValid{false};
    bx::Rx<bool> purchaseDateError{false}, purchaseDateValid{false};
    bx::Rx<bool> insuranceExpiryError{false}, insuranceExpiryValid{false};
    bx::Rx<bool> pucExpiryError{false}, pucExpiryValid{false};

    // ---- used-car fields (a dealer's stock) ----
    static const QStringList ownershipOptions, rcStatusOptions, nocRequiredOptions, insuranceTypeOptions, conditionOptions,
        accidentHistoryOptions, serviceRequiredOptions;
    TextEditingController* const kmDrivenController;
    TextEditingController* const remarkController;
    bx::Rx<std::optional<QString>> ownership, rcStatus, nocRequired, insuranceType, exteriorCondition, interiorCondition, engineCondition,
        batteryCondition, acCondition, tyreCondition, accidentHistory, serviceRequired;
    // Image references: a picked image as a data URL, a loaded one as the server's text.
    bx::Rx<QStringList> vehiclePhotos;
    // Each entry has the keys "name" and "image".
    bx::Rx<QList<QMap<QString, QString>>> documentImages;
    bx::Rx<bool> kmDrivenError{false}, ownershipError{false};

    // ---- owner link ----
    bx::Rx<std::optional<CustomerListData>> selectedCustomer;
    bx::Rx<bool> isCustomerSelected{false};
    bx::Rx<QList<CustomerListData>> customerSearchResults;
    bx::Rx<QString> taxType;
    // The owner mobile as last typed, trimmed; the owner's vehicles are searched by it.
    bx::Rx<QString> mobileQuery;

    // ---- owner's group and registration type ----
    bx::Rx<std::optional<int>> selectedGroupId;
    // The server's registration types; the type check of a save waits for them.
    bx::Rx<QList<AccountMasterData>> registrationTypes;
    bx::Rx<std::optional<int>> selectedRegistrationTypeId;
    bx::Rx<bool> registrationTypeError{false}, registrationTypeValid{false};
    bx::Rx<bool> hideRegistrationType{false}, showTaxType{false};

    // ---- screen state ----
    // A save, a delete or an owner search is running.
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isFetchingDetail{false};
    bx::Rx<bool> isEditMode{false};
    bx::Rx<bool> canEditOwner{true};
    bx::Rx<bool> isCustomerLogin{false};
    // When set, used-car mode is this value.
    bx::Rx<std::optional<bool>> usedCarDealerOverride;
    ValidationRxBool showValidationErrors;

    // ---- the owner form's fields ----
    TextEditingController* mobile() const;
    TextEditingController* ownerName() const;
    TextEditingController* email() const;
    bx::Rx<std::optional<Country>>& selectedCountry() const;

    bool isUsedCarDealer() const;
    // A date as the server or a record writes it: ISO 8601 (a space may stand for "T"),
    // "dd-MM-yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "yyyy/MM/dd", or a year from 1901 to 2099 as
    // its 1 January. A day that does not exist ("31-02-2021") is none, never a later day.
    static std::optional<QDateTime> _parseRobustDate(const QString& value);
    // The owner's place as sent: the form's chosen value, else its typed text; the country
    // falls back to the mobile's country, then "India".
    QString effectiveCity() const;
    QString effectiveState() const;
    QString effectiveCountry() const;

    void resetForm();
    // The checks before a save, in order, stopping at the first that fails, whose message goes
    // to an error toast on `context`. The owner is checked when any owner field is filled, a
    // customer is picked or `requireCustomer` asks for one.
    bool validateFields(bool requireCustomer = false, QWidget* context = nullptr);
    // The request body of a save; the request helper drops its empty values.
    nlohmann::ordered_json saveBody(const QString& vehicleId, const QString& customerId) const;
    // The used-car inspection keys (dealer only) and the photo and document keys (any mode).
    nlohmann::ordered_json _getUsedCarPayload() const;
    // True when the server registered the vehicle; the messages are shown on `context`.
    QCoro::Task<bool> vehicleRegistration(QString customerId, QString vehicleId, QWidget* context = nullptr);
    QCoro::Task<bool> editVehicleRegistration(QString vehicleId, QString customerId, QWidget* context = nullptr);
    // True when the server deleted it; then the owner's vehicles are reloaded, by the found
    // customer's id, else by `mobileQuery`. The caller confirms first.
    QCoro::Task<bool> deleteVehicle(QWidget* context, QString vehicleId);
    // The number of the vehicle the last successful save sent (the form is reset after it).
    const QString& lastSavedVehicleNumber() const { return m_lastSavedNumber; }

private:
    QCoro::Task<bool> _save(bool update, QString vehicleId, QString customerId, QWidget* context);
    void _pickSoleSearchResult();
    // One press, one request: a save or a delete asked while either runs sends nothing.
    bx::BusyFlag m_busy{&isLoading};
    QString m_lastSavedNumber;
};
