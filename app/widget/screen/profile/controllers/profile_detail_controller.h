#pragma once
// The signed-in user's profile and business profile for the whole application: every value
// the personal and business profile forms edit, loaded from the server in one call
// (fetchUserProfile), the business category, sub-category and service choice kept in step
// with the shared lookup lists, and the initial marks of the two forms. One instance serves a
// session; the session clean-up empties it and removes it.

#include "app/api/api_helper.h"
#include "app/slots/feature_slots.h"
#include "app/models/entity/category_entity.h"
#include "app/models/entity/document_image.h"
#include "app/models/entity/get_all_profile_entity.h"
#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/sub_category_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "app/widget/otp/resend_countdown.h"
#include "app/core/country/country_list.h"
#include "app/widget/images/business_image.h"
#include "app/widget/screen/profile/controllers/business_profile_form_mode.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class CustomListController;
struct StatusReply;
template<class T>
class CallResult;
class TextEditingController;
class QWidget;

class ProfileDetailController : public QObject, public ProfileHolderAccess {
    Q_OBJECT
public:
    // The signed-in user's profile, one for the whole session: every page shares it.
    static constexpr bool kSessionScoped = true;
    static constexpr bool kPermanent = true;
    static constexpr int kSessionEndStep = 20;
    static constexpr const char* kSessionEndSubject = "profile";

    using CountryRx = bx::Rx<std::optional<Country>>;
    using FileRx = bx::Rx<std::optional<QString>>; // a picked local file's path
    using BytesRx = bx::Rx<std::optional<QByteArray>>;

    explicit ProfileDetailController(QObject* parent = nullptr);
    ~ProfileDetailController() override;

    // ---- core and mode ----
    QPointer<CustomListController> customListController;
    bx::Rx<BusinessProfileFormMode> formMode{BusinessProfileFormMode::fullProfile};
    bx::Rx<bool> isEmployeeMode{false};
    bx::Rx<QString> loginType;
    bx::Rx<std::optional<GetAllProfileProfile>> profile;
    bx::Rx<QList<GetAllProfileProfileBussinessProfileData>> businessProfiles;
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isPopulatingProfile{false};
    bool isFetchingProfile = false;
    bool isFetchingServices = false;
    bool isLoadingCategoryData = false;
    std::optional<qint64> lastSubCategoryFetchCategoryId;
    std::optional<qint64> lastServiceFetchSubCategoryId;
    ValidationRxBool showValidation;
    bx::Rx<bool> cardBoardImageMissing{false};
    bx::Rx<int> profileUpdateCount{0};
    bx::Rx<QString> appVersion;

    // ---- mobile and e-mail verification ----
    TextEditingController* const mobile;
    CountryRx mobileCountry;
    bx::Rx<QString> profilePhone;
    bx::Rx<QString> profileCountryCode;
    QString originalMobile;
    bx::Rx<bool> showSendMobileOtp{true};
    bx::Rx<bool> isMobileOtpSent{false};
    bx::Rx<bool> isMobileVerified{false};
    bx::Rx<bool> isEditingMobile{false};
    TextEditingController* const mobileOtp;
    bx::Rx<bool> mobileError{false}, mobileOtpError{false};
    bx::Rx<bool> canResendMobileOtp{true};
    bx::Rx<int> mobileResendSeconds{0};
    ResendCountdown mobileResendTimer{this, canResendMobileOtp, mobileResendSeconds};
    TextEditingController* const email;
    bx::Rx<QString> profileEmail;
    QString originalEmail;
    bx::Rx<bool> isEmailOtpSent{false};
    bx::Rx<bool> isEmailVerified{false};
    bx::Rx<bool> isEditingEmail{false};
    TextEditingController* const emailOtp;
    bx::Rx<bool> emailError{false}, emailValid{false}, emailOtpError{false};
    bx::Rx<bool> canResendEmailOtp{true};
    bx::Rx<int> emailResendSeconds{0};
    ResendCountdown emailResendTimer{this, canResendEmailOtp, emailResendSeconds};

    // ---- personal profile ----
    TextEditingController* const username;
    bx::Rx<QString> profileName;
    bx::Rx<std::optional<QDate>> birthDate, anniversaryDate;
    bx::Rx<bool> birthDateError{false}, birthDateValid{false}, anniversaryDateError{false}, anniversaryDateValid{false};
    TextEditingController* const address;
    TextEditingController* const location;
    bx::Rx<QString> city, state, country, latitude, longitude;
    TextEditingController* const aadharNumber;
    TextEditingController* const panNumber;
    TextEditingController* const lightBillNumber;
    TextEditingController* const drivingLicenceNumber;
    bx::Rx<bool> usernameError{false}, addressError{false}, locationError{false}, aadharError{false}, panError{false},
        lightBillError{false}, drivingLicenceError{false};
    bx::Rx<bool> usernameValid{false}, addressValid{false}, locationValid{false}, aadharValid{false}, panValid{false},
        lightBillValid{false}, drivingLicenceValid{false};
    FileRx profileImage;
    bx::Rx<QString> profileImageUrl;
    bx::Rx<QList<std::optional<DocumentImage>>> otherDocuments;

    // Identity documents: Aadhaar, PAN, electricity bill, driving licence. The PAN and
    // electricity-bill bytes serve the business slots too.
    FileRx aadharImage, aadharPdf, panImage, panPdf, lightBillImage, lightBillPdf, drivingLicenceImage, drivingLicencePdf;
    bx::Rx<QString> aadharUrl, panUrl, lightBillUrl, drivingLicenceUrl;
    bx::Rx<QString> aadharFileName, panFileName, lightBillFileName, drivingLicenceFileName;
    BytesRx aadharWebImageBytes, aadharWebPdfBytes, panWebImageBytes, panWebPdfBytes, lightBillWebImageBytes, lightBillWebPdfBytes,
        drivingLicenceWebImageBytes, drivingLicenceWebPdfBytes;

    // ---- customer fields ----
    TextEditingController* const companyName;
    TextEditingController* const customerGstNumber;
    TextEditingController* const customerBusinessPhone;
    TextEditingController* const customerBusinessPhone2;
    TextEditingController* const customerBusinessPhone3;
    CountryRx customerBusinessCountry, customerBusinessCountry2, customerBusinessCountry3;
    bx::Rx<std::optional<WorkTypeListData>> selectedWorkType;
    FileRx customerGstImage, customerGstPdf;
    bx::Rx<QString> customerGstDocumentUrl;
    bx::Rx<QString> customerGstDocumentType;
    bx::Rx<bool> companyNameError{false}, customerGstError{false}, customerBusinessPhoneError{false};
    bx::Rx<bool> companyNameValid{false}, customerGstValid{false}, customerBusinessPhoneValid{false};

    // ---- business profile ----
    TextEditingController* const businessName;
    TextEditingController* const businessGstNumber;
    TextEditingController* const businessPanNumber;
    TextEditingController* const businessLightBillNumber;
    TextEditingController* const businessAddress;
    TextEditingController* const businessLocation;
    TextEditingController* const businessEmail;
    TextEditingController* const website;
    TextEditingController* const aboutBusiness;
    TextEditingController* const businessPhone;
    TextEditingController* const businessPhone2;
    TextEditingController* const businessPhone3;
    CountryRx businessPhoneCountry, businessPhoneCountry2, businessPhoneCountry3;
    bx::Rx<QString> businessCity, businessState, businessCountry, businessArea, businessLatitude, businessLongitude;
    std::optional<qint64> selectedCategoryId;
    std::optional<qint64> selectedSubCategoryId;
    bx::Rx<QList<bool>> categorySelection, subCategorySelection, serviceSelection;
    bx::Rx<QList<qint64>> selectedServiceIds;
    TextEditingController* const natureOfBusinessController;
    TextEditingController* const coreBusinessController;
    TextEditingController* const serviceNameController;
    FileRx businessGstImage, businessGstPdf, businessPanImage, businessPanPdf, businessLightBillImage, businessLightBillPdf;
    bx::Rx<QString> businessGstUrl, businessPanUrl, businessLightBillUrl;
    bx::Rx<QString> businessGstFileName, businessPanFileName, businessLightBillFileName;
    BytesRx gstWebImageBytes, gstWebPdfBytes;
    bx::Rx<bool> businessNameError{false}, businessGstError{false}, businessPanError{false}, businessLightBillError{false},
        businessAddressError{false}, businessLocationError{false}, businessPhoneError{false};
    bx::Rx<bool> businessNameValid{false}, businessGstValid{false}, businessPanValid{false}, businessLightBillValid{false},
        businessAddressValid{false}, businessLocationValid{false}, businessPhoneValid{false}, businessPhone2Valid{false},
        businessPhone3Valid{false};
    bx::Rx<bool> businessEmailError{false}, businessEmailValid{false};
    bx::Rx<bool> natureOfBusinessError{false}, coreBusinessError{false}, serviceNameError{false};
    bx::Rx<bool> natureOfBusinessValid{false}, coreBusinessValid{false}, serviceNameValid{false};

    // ---- lifecycle (the registry calls them) ----
    void onInit();
    void onClose();

    // ---- loading ----
    // Loads the profile once (again with `force`) and fills the fields. Never throws.
    QCoro::Task<void> fetchUserProfile(bool force = false, bool skipCategoryData = false) override;
    // Empties everything one user's session loaded; the form mode, the countries, the version
    // and the selection flag lists stay.
    void clearProfileData();

    // ---- which business fields show ----
    bool isRequiredOnlyMode() const;
    bool shouldShowNatureOfBusiness() const;
    bool shouldShowCoreBusinessField() const;
    bool shouldShowServiceNameField() const;
    bool shouldShowBusinessProfileField(const QString& key) const;
    static bool isRequiredBusinessProfileField(const QString& key);
    int getExpectedBusinessPhoneLength() const;

    // ---- category, sub-category and service choice ----
    // The two lookup loads pass a failure on after isLoading came down.
    QCoro::Task<void> fetchBusinessCategories();
    QCoro::Task<void> fetchBusinessSubCategories(qint64 categoryId);
    // Never throws; a second call while one runs returns at once.
    QCoro::Task<void> fetchBusinessServices(qint64 subCategoryId);
    void updateServiceNameController();

    // ---- initial marks of the two forms ----
    void triggerInitialValidation();
    void triggerInitialValidationForProfile();
    // The route arguments that ask for the marks: the navigator's, else those of the page
    // the desktop shell shows.
    QVariant getEffectiveArguments() const;
    void resetErrorStates();
    void resetSuccessStates();

    // ---- checks before a save ----
    // Each reads its trimmed text and sets the field's marks; the identity checks pass
    // untouched outside employee mode.
    bool validateUsername();
    bool validateLocation();
    bool validateAddress();
    bool validateAadhar();
    bool validatePan();
    bool validateLightBill();
    bool validateDrivingLicence();
    // The whole check; its first failing rule toasts (the form kit keeps the toasts of the
    // part before the first wait quiet).
    QCoro::Task<bool> validateProfileFields();

    // ---- save ----
    // One multipart POST of the profile, then the home refresh and the page's leaving.
    // `statuses` (comma separated) name the extra `files`. A press while a request of the
    // holder runs sends nothing.
    QCoro::Task<void> updateUserProfile(QString statuses = {}, std::vector<MultipartFile> files = {}, QWidget* context = nullptr);

    // ---- business profile: rules, pickers and save ----
    // The whole check before a save, in order; the first failing rule toasts and gives false.
    // `images`: the photo section's fixed photos ("Card/Board" first), then its other photos.
    bool validateBusinessProfileFields(const QList<std::optional<BusinessImage>>& images);
    bool shouldShowBusinessProfileSection() const;
    // Single choices. A pick drops what depended on the previous one; while an older pick's
    // list is still loading the newer pick's list follows it, and the older reply is dropped.
    void toggleCategorySelected(int index);
    void toggleSubCategorySelected(int index);
    // Adds or removes a service (by id; an id missing from the list changes nothing).
    void toggleServiceSelected(qint64 serviceId);
    void updateNatureOfBusinessController();
    void updateCoreBusinessController();
    // One multipart POST of the business profile; true only when the server took it. `files`
    // are local paths labelled by `fileLabels` (comma separated), `webFiles` ready parts.
    // A press while a request of the holder runs sends nothing and gives false.
    QCoro::Task<bool> updateBusinessProfile(QStringList files = {}, QString fileLabels = {}, std::vector<MultipartFile> webFiles = {});
    static QString getSelectedIds(const QList<SubCategoryData>& items, const QList<bool>& flags);
    QCoro::Task<void> setBusinessProfileCompletionDialogSkipped();
    QString getBusinessProfileSkippedStorageKey() const;
    // True while a picked category's sub-categories or a picked sub-category's services load.
    bool isPickLoading() const { return m_subCategoryPicks.running || m_servicePicks.running; }

    // ---- contact change by one-time password ----
    // `context` is the profile page: a reply that comes after it closed is dropped. A press
    // while a request of the holder runs sends nothing.
    int getExpectedMobileLength() const;
    bool validateMobile();
    void validateMobileField();
    QCoro::Task<void> sendToChangeMobileOtp(QWidget* context, bool isResend = false);
    void startMobileResendTimer();
    bool validateMobileOtp();
    QCoro::Task<void> verifyToChangeMobileOtp(QWidget* context);
    void editMobileNumber();
    void cancelEditMobile();
    QCoro::Task<void> sendToChangeEmailOtp(QWidget* context, bool isResend = false);
    void startEmailResendTimer();
    bool validateEmailOtp();
    QCoro::Task<void> verifyToChangeEmailOtp(QWidget* context);
    void editEmail();
    void cancelEditEmail();
    // The address check of an e-mail change.
    static bool isEmailAddress(const QString& text);

    // ---- the page's picks ----
    void setProfileImage(std::optional<QString> file);
    void setAadharImage(std::optional<QString> file);
    void setAadharPdf(std::optional<QString> file);
    void setPanImage(std::optional<QString> file);
    void setPanPdf(std::optional<QString> file);
    void setLightBillImage(std::optional<QString> file);
    void setLightBillPdf(std::optional<QString> file);
    void setDrivingLicenceImage(std::optional<QString> file);
    void setDrivingLicencePdf(std::optional<QString> file);

    // ---- customer block ----
    // The GST slot holds an image or a PDF, never both.
    void setCustomerGstImage(std::optional<QString> file);
    void setCustomerGstPdf(std::optional<QString> file);
    int getExpectedCustomerBusinessPhoneLength() const;
    // An empty phone is valid (it is optional) and shows neither mark.
    bool validateCustomerBusinessPhone();

    // ---- ProfileHolderAccess ----
    QList<GetAllProfileProfileBussinessProfileData> businessProfileData() const override;
    bool isProfileLoading() const override;
    QString coreBusinessText() const override;
    std::optional<qint64> businessSubCategoryId() const override;

    // Emptied before it goes, so nothing still holding it shows the last user's profile.
    void onSessionEnd(bx::SessionEndReason reason);

private:
    QCoro::Task<void> _initializeDefaultCountries();
    void _initializeAppVersion();
    QCoro::Task<void> _checkLoginType();
    QCoro::Task<void> _setCountryFromCode(QString code, CountryRx* target);
    QCoro::Task<void> _applyProfile(GetAllProfileProfile profile, bool skipCategoryData);
    QCoro::Task<void> _applyCurrency(GetAllProfileProfile profile);
    void _applyUserImages(const QList<GetAllProfileProfileOtherProfileDataUserImages>& images);
    void _runClosingValidation(bool loaded);
    void _initializeCategorySelectionList();
    void _initializeSubCategorySelectionList();
    void _validateServiceNameAfterFetch();
    QCoro::Task<void> _loadBusinessCategoryData(std::optional<qint64> categoryId, std::optional<QString> categoryName,
                                                std::optional<QList<qint64>> serviceIds, std::optional<qint64> subCategoryId,
                                                std::optional<QString> subCategoryName);
    QString currentRouteName() const;
    QCoro::Task<QString> _contactUserId();
    // One contact-change request with the user id first; none when refused (another request
    // of the holder runs) or when the page closed before the reply.
    QCoro::Task<std::optional<CallResult<StatusReply>>> _contactRequest(QString endpoint, nlohmann::ordered_json fields, QWidget* context);
    QString _contactEmail() const;
    QCoro::Task<void> _refreshHomeAfterSave();
    QCoro::Task<void> _leavePageAfterSave(QWidget* context);
    // The one-press hold of a send, verify or save; empty while any request of the holder runs.
    std::optional<bx::BusyFlag::Hold> _startRequest();
    // Before a cancel, the country chosen when the change began (restored by it).
    std::optional<Country> m_countryBeforeMobileEdit;
    bx::BusyFlag m_request{&isLoading};

    // The latest pick of a single-choice list and the one loop that loads its rows.
    struct PickFollow {
        quint64 generation = 0;
        std::optional<qint64> wanted;
        bool running = false;
    };
    QCoro::Task<void> _followSubCategoryPicks();
    QCoro::Task<void> _followServicePicks();
    QCoro::Task<void> _afterBusinessProfileSaved();
    QCoro::Task<void> _refreshBranchesAfterSave();
    QCoro::Task<void> _refreshRegistrationStepAfterSave();
    PickFollow m_subCategoryPicks;
    PickFollow m_servicePicks;

    TextEditingController* makeText();
    // The shared lists, registered again (permanently) when the session clean-up removed them.
    CustomListController* lists();
    const CustomListController* peekLists() const;
    // A pause on the application clock; unwinds (OwnerGone) when the controller went meanwhile.
    QCoro::Task<void> pause(qint64 ms);

    FeatureSlot<ProfileHolderAccess>::Registration m_slot{this};
};

// Birth and anniversary dates as the server writes them: ISO 8601, "dd-MM-yyyy",
// "dd/MM/yyyy" or "yyyy-MM-dd"; none for anything else.
std::optional<QDate> parseProfileDate(const QString& text);
