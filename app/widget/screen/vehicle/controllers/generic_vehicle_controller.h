#pragma once
// The vehicle add and edit form's state for every login role: the vehicle's texts, dates and
// flags, the used-car inspection values a dealer fills, the owner (an embedded owner form and
// the customer picked as owner), the owner's group and registration type; the checks before a
// save and the two saves, which send the owner with the vehicle.

#include "app/controllers/list_query.h"
#include "app/models/entity/account_master_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "app/core/debounce_helper.h"
#include "app/core/country/country_list.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/registry.h"
#include "platform/state/shared_run.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <memory>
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

    // Run by the registry once the controller is registered, and when it is removed.
    void onInit();
    void onClose();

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
    // The rows of the last vehicle detail reply: the owner's vehicles.
    bx::Rx<QList<GarageVehicleListData>> ownerVehicles;
    QString lastMobileText;
    bx::Rx<QString> taxType;
    // The owner mobile as last typed, trimmed; the owner's vehicles are searched by it.
    bx::Rx<QString> mobileQuery;

    // ---- owner's group and registration type ----
    TextEditingController* const groupNameController;
    bx::Rx<std::optional<int>> selectedGroupId;
    bx::Rx<bool> groupError{false}, groupValid{false};
    // The groups offered under the group field.
    bx::Rx<QList<AccountMasterData>> filteredGroups;
    bool defaultGroupApplied = false;
    // The server's registration types; the type check of a save waits for them.
    bx::Rx<QList<AccountMasterData>> registrationTypes;
    bx::Rx<std::optional<int>> selectedRegistrationTypeId;
    bx::Rx<bool> registrationTypeError{false}, registrationTypeValid{false};
    bx::Rx<bool> hideRegistrationType{false}, showTaxType{false};

    // ---- suggestions ----
    bx::Rx<QList<FetchVehicleCompanyCompany>> brandSuggestions;
    bx::Rx<QList<VehicleVariantVVariant>> variantSuggestions;
    DebounceHelper nameDebounceTimer{500}, brandDebounceTimer{500}, variantDebounceTimer{500};

    // ---- the vehicle list with its search, paging and date filter ----
    // Rows under `vehicle`, else `data`, from the endpoint of the signed-in role.
    static ListQuery<GarageVehicleListData>::Config vehicleListConfig();
    static QString vehicleListEndpoint();
    ListQuery<GarageVehicleListData> vehicles{this, vehicleListConfig()};

    // ---- screen state ----
    // A save, a delete or an owner search is running.
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isFetchingDetail{false};
    bx::Rx<bool> isEditMode{false};
    bx::Rx<bool> canEditOwner{true};
    bx::Rx<bool> isCustomerLogin{false};
    bx::Rx<bool> identityDocumentsExpanded{false};
    // When set, used-car mode is this value.
    bx::Rx<std::optional<bool>> usedCarDealerOverride;
    ValidationRxBool showValidationErrors;

    // ---- the owner form's fields ----
    TextEditingController* mobile() const;
    TextEditingController* ownerName() const;
    TextEditingController* email() const;
    bx::Rx<std::optional<Country>>& selectedCountry() const;
    TextEditingController* mobilephone2() const;
    TextEditingController* mobilephone3() const;
    TextEditingController* addressController() const;
    TextEditingController* locationController() const;
    TextEditingController* pincodeController() const;
    TextEditingController* cityController() const;
    TextEditingController* stateController() const;
    TextEditingController* countryController() const;
    // The grade id as it is now, as text ("0" without a grade); it does not follow later changes.
    std::shared_ptr<bx::Rx<QString>> customerGradeId() const;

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

    // ---- resets (nothing once closed, for the two full ones) ----
    void resetForm();
    // Keeps a shown number or name error when `skipRequiredFieldErrors`.
    void resetAllFormFields(bool skipRequiredFieldErrors = false);
    void resetVehicleTypingStates();
    void resetVehicleErrorStates();
    void resetErrorStates();
    void resetVehicleSuccessStates();
    void resetSuccessStates();

    // ---- owner ----
    // Makes the record the owner: the owner form, its group, registration type and tax type.
    void onCustomerSelected(CustomerListData customer);
    // True when a customer was found and chosen as owner.
    QCoro::Task<bool> searchCustomerList(QString text);
    void resetCustomerFields();
    // `condition` of the trimmed text, else whether it is filled; the error mark is its opposite.
    bool validateField(const TextEditingController* field, bx::Rx<bool>& error,
                       const std::function<bool(const QString&)>& condition = {});
    void triggerInitialValidation();
    // The business's default reminders for a new vehicle.
    QCoro::Task<void> populateFromSharedSettings();
    QCoro::Task<void> ensureIndiaCountry();
    void loadFormData();

    // ---- group and registration type ----
    QCoro::Task<void> fetchRegistrationTypeList();
    void applyDefaultRegistrationType(const QList<AccountMasterData>& types);
    void applyDefaultGroup(const QList<AccountMasterData>& groups);
    void updateVisibilityFlags(std::optional<int> groupId);
    QCoro::Task<void> fetchGroupNameList();
    void _updateGroupTextById(int groupId);
    void onGroupNameChanged(const QString& text);
    void onGroupNameSuggestionTap(const AccountMasterData& group, QWidget* context = nullptr);
    void validateRegistrationDependentFields();

    // ---- dates, login, list filter ----
    void onPurchaseDateSelected(std::optional<QDateTime> date);
    void onInsuranceExpiryDateSelected(std::optional<QDateTime> date);
    void onPucExpiryDateSelected(std::optional<QDateTime> date);
    QCoro::Task<void> _checkLoginType();
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    void setCustomRange(QDate start, QDate end);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    // Another vehicle for the same owner: the vehicle's values go, the owner and group stay.
    void resetFormAddNewVehicle();
    void _clearAllFields();

    // ---- detail ----
    // Fills the form from the cached row at once and from the server's row when it comes; a
    // newer call drops what an older one would still fill.
    QCoro::Task<void> fetchVehicleListDetail(QString vehicleId);
    QCoro::Task<void> _populateFromVehicleData(GarageVehicleListData record);

    // ---- suggestions ----
    void onVehicleNameChanged(const QString& text);
    void onVehicleBrandChanged(const QString& text);
    void onVehicleVariantChanged(const QString& text);
    QCoro::Task<void> onVehicleNameSuggestionTap(FetchVehicleNameVName record);
    void onVehicleBrandSuggestionTap(const FetchVehicleCompanyCompany& record);
    void onVehicleVariantSuggestionTap(const VehicleVariantVVariant& record);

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
    // One fill at a time: a fill waits for the running one, which stops at its next wait once
    // a newer fill was asked for.
    QCoro::Task<void> _fill(GarageVehicleListData record, quint64 ticket);
    bool _fillIsCurrent(quint64 ticket) const { return m_fills.isCurrent(ticket); }
    void _attachListeners();
    void _onMobileChanged();
    void _fillOwnerAddress(const std::optional<CustomerListData>& customer);
    void _applyOwnerGroup(const CustomerListData& customer);
    void _storeRange(QDate start, QDate end, const QString& label);
    QCoro::Task<bool> _save(bool update, QString vehicleId, QString customerId, QWidget* context);
    void _pickSoleSearchResult();
    // One press, one request: a save or a delete asked while either runs sends nothing.
    bx::BusyFlag m_busy{&isLoading};
    // An owner search shows in the same flag.
    bx::LoadingCount m_searches{isLoading};
    QString m_lastSavedNumber;
    bool m_closed = false;
    bx::Latest m_detailLoads;
    bx::Latest m_fills;
    bx::SharedRun m_fillRun;
    QList<QMetaObject::Connection> m_listeners;
    std::optional<bx::Worker> m_groupWorker, m_customerWorker;
};
