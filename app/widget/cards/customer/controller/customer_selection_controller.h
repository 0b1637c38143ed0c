#pragma once
// The customer form embedded in a larger form (job card, customer, vehicle, party, AMC
// purchase): the typed contact, address, identity and tax fields with their marks, the
// customer's grade, tags and dates, the open state of the form's sections, and the lookup by
// mobile number that finds an existing customer and fills the form from it. Its owner saves;
// this controller only reads the server through the lookup-list controller.
//
// Snapshots (`original…`) hold what the last fill put into the form, so that a later failed
// lookup can tell filled values (equal to their snapshot) from values the user typed.

#include "app/models/entity/customer_list_entity.h"
#include "app/core/debounce_helper.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CustomListController;
class FocusNode;
class TextEditingController;

// Awaited with the found customer's id, or "" when the form is cleared or nobody was found.
using FetchVehicleList = std::function<QCoro::Task<void>(QString customerId)>;

struct CustomerSearchOptions {
    // Fill the form from the first customer found (auto-fill mode); false is list mode.
    bool autoSelect = true;
    // Forget the number in flight first, so this lookup is never skipped as a duplicate.
    bool forceSearch = false;
    FetchVehicleList onFetchVehicleList{};
    // Keep a reply even when `mobile` no longer holds the number searched.
    bool skipStaleCheck = false;
    std::optional<QString> type{};
};

class CustomerSelectionController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    explicit CustomerSelectionController(QObject* parent = nullptr);
    ~CustomerSelectionController() override;

    // ---- helpers ----
    CustomListController* const customListController;
    CountryInitializer countryInitializer;
    DebounceHelper searchDebounce{kSearchDelayMs};
    FocusNode* const mobileFocusNode;
    // The form card that shows this form, while it is shown: phone rows open and phone
    // countries are set only while a screen shows them.
    QPointer<QObject> screenContext;
    bool hasScreenContext() const { return !screenContext.isNull(); }

    // ---- text fields ----
    TextEditingController* const mobile;
    TextEditingController* const mobilephone2;
    TextEditingController* const mobilephone3;
    TextEditingController* const ownerName;
    TextEditingController* const companyNameController;
    TextEditingController* const email;
    TextEditingController* const maskedEmailController;
    TextEditingController* const addressController;
    TextEditingController* const flatHouseNumberController;
    TextEditingController* const buildingSocietyNameController;
    TextEditingController* const wingController;
    TextEditingController* const areaController;
    TextEditingController* const pincodeController;
    TextEditingController* const locationController;
    TextEditingController* const cityController;
    TextEditingController* const stateController;
    TextEditingController* const countryController;
    TextEditingController* const customerGradeController;
    TextEditingController* const panController;
    TextEditingController* const aadharController;
    TextEditingController* const gstController;

    // ---- snapshots ----
    bx::Rx<QString> originalMobile, originalMobilephone2, originalMobilephone3, originalOwnerName, originalCompanyName, originalEmail,
        originalAddress, originalFlatHouseNumber, originalBuildingSocietyName, originalWing, originalArea, originalPinCode,
        originalLocation, originalCity, originalState, originalCountry, originalPanNumber, originalAadharNumber, originalGstNumber,
        originalCountryCode2, originalCountryCode3;

    // ---- other observables ----
    bx::Rx<std::optional<CustomerListData>> selectedCustomer;
    bx::Rx<QList<CustomerListData>> customerSearchResults;
    bx::Rx<bool> isSearching{false};
    bx::Rx<bool> hasSearched{false};
    bx::Rx<bool> isAutoFilling{false};
    std::optional<QString> lastSearchedPhone;
    bx::Rx<bool> isEditingMobile{false};
    ValidationRxBool validationTriggered;
    bx::Rx<bool> showMobilephone2{false}, showMobilephone3{false};
    SelectedCountry selectedCountry, selectedCountry2, selectedCountry3;
    bx::Rx<QString> city, state, country, latitude, longitude;
    bx::Rx<std::optional<QDate>> birthDate, anniversaryDate;
    bx::Rx<int> customerGradeId{0};
    bx::Rx<QString> customerGradeName;
    bx::Rx<QList<int>> selectedTagIds;
    bx::Rx<QStringList> selectedTagNames;
    bx::Rx<bool> isLaundryFlow{false};
    bx::Rx<QString> gstErrorMessage;

    // ---- marks ----
    bx::Rx<bool> mobileError{false}, mobileSuccess{false};
    bx::Rx<bool> mobilephone2Error{false}, mobilephone2Success{false};
    bx::Rx<bool> mobilephone3Error{false}, mobilephone3Success{false};
    bx::Rx<bool> ownerNameError{false}, ownerNameSuccess{false};
    bx::Rx<bool> companyNameError{false}, companyNameSuccess{false};
    bx::Rx<bool> emailError{false}, emailSuccess{false};
    bx::Rx<bool> addressError{false}, addressSuccess{false};
    bx::Rx<bool> flatHouseNumberError{false}, flatHouseNumberSuccess{false};
    bx::Rx<bool> buildingSocietyNameError{false}, buildingSocietyNameSuccess{false};
    bx::Rx<bool> wingError{false}, wingSuccess{false};
    bx::Rx<bool> areaError{false}, areaSuccess{false};
    bx::Rx<bool> pincodeError{false}, pincodeSuccess{false};
    bx::Rx<bool> locationError{false}, locationSuccess{false};
    bx::Rx<bool> cityError{false}, citySuccess{false};
    bx::Rx<bool> stateError{false}, stateSuccess{false};
    bx::Rx<bool> countryError{false}, countrySuccess{false};
    bx::Rx<bool> gradeError{false}, gradeSuccess{false};
    bx::Rx<bool> birthDateError{false}, birthDateSuccess{false};
    bx::Rx<bool> anniversaryDateError{false}, anniversaryDateSuccess{false};
    bx::Rx<bool> panError{false}, panSuccess{false};
    bx::Rx<bool> aadharError{false}, aadharSuccess{false};
    bx::Rx<bool> gstError{false}, gstSuccess{false};
    // The job card's own typing marks of the name and e-mail.
    bx::Rx<bool> isTypingName{false}, isTypingEmail{false};
    // A GSTIN was typed or loaded into the form.
    bx::Rx<bool> gstTouched{false};

    // ---- sections (true: open) and what an accounting group hides ----
    bx::Rx<bool> isIdentityExpanded{false}, isLocationExpanded{false}, isGradeDatesTagsExpanded{false};
    bx::Rx<bool> hideOwnerName{false}, hideMobile{false}, hideEmail{false}, hideAadhar{false}, hideIdentityTax{false},
        hideLocationInfo{false}, hideGradeDatesTags{false};

    // ---- operations ----
    // Schedules the lookup (500 ms after the last call); an empty number in auto-fill mode
    // clears the selection at once instead. Returns once scheduled.
    QCoro::Task<void> searchCustomerByPhone(QString phone, CustomerSearchOptions options = {});
    void resetFormState(bool isMobileOptional = false);
    void validatePan(const QString& pan);
    // True when the GSTIN is empty or valid.
    bool validateGst(const QString& gstin, bool autoPopulatePan = false);
    static QString maskEmail(const QString& email);
    // Opens each section that holds a field in error; never closes one.
    void expandSectionsWithErrors();

    // A birthday or anniversary as the server writes it; none when no pattern reads it.
    static std::optional<QDate> parseCustomerDate(const QString& text);
    static bool isWellFormedPan(const QString& pan);
    // Whether the customer registered in the application by himself.
    bool isSelfRegistered() const;

private:
    QCoro::Task<void> _executeSearch(QString phone, CustomerSearchOptions options);
    QCoro::Task<void> _autoFill(CustomerListData customer, FetchVehicleList onFetchVehicleList);
    QCoro::Task<void> _notFound(FetchVehicleList onFetchVehicleList);
    void _clearForEmptyNumber();
    void _clearSnapshots();
    void _initLaundryFlowListener();

    bx::Worker m_laundryWorker;
};
