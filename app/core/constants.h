#pragma once
// The application's settings: the one store instance, the names of every stored key, and
// typed save/load operations with in-memory copies of the values several features share.

#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <optional>

namespace bx {
class KeyValueStore;
}

// Every key the application stores, one spelling each.
namespace StoreKeys {
inline constexpr char kAccessToken[] = "access_token";
inline constexpr char kIsLoggedIn[] = "is_logged_in";
inline constexpr char kUserId[] = "user_id";
inline constexpr char kVerifySms[] = "verify_sms";
inline constexpr char kVerifyEmail[] = "verify_email";
inline constexpr char kSelectedLoginType[] = "selectedLoginType";
inline constexpr char kSelectedCategoryId[] = "selectedCategoryId";
inline constexpr char kSelectedSubCategoryId[] = "selectedSubCategoryId";
inline constexpr char kSelectedBranchId[] = "selected_branch_id";
inline constexpr char kBussinessProfileId[] = "bussiness_profile_id";
inline constexpr char kCountryCode[] = "country_code";
inline constexpr char kEmail[] = "email";
inline constexpr char kPhoneNumber[] = "phone_number";
inline constexpr char kUsername[] = "username";
inline constexpr char kRegistrationStep[] = "registrationStep";
inline constexpr char kReferralCode[] = "referral_code";
inline constexpr char kReferralLink[] = "referral_link";
inline constexpr char kSavedReferralCode[] = "saved_referral_code";
inline constexpr char kReferrerCode[] = "referrer_code";
inline constexpr char kDeviceId[] = "device_id";
inline constexpr char kDesktopDeviceId[] = "desktop_device_id";
inline constexpr char kFcmToken[] = "fcm_token";
inline constexpr char kIsSwitchCustomer[] = "is_switch_customer";
inline constexpr char kSelectedBusinessMode[] = "selected_business_mode";
inline constexpr char kMaxEmployeeJobSheetCreate[] = "max_employee_job_sheet_create";
inline constexpr char kWebMaintenance[] = "web_maintenance";
inline constexpr char kAppAndroidMaintenance[] = "app_android_maintenance";
inline constexpr char kAppIosMaintenance[] = "app_ios_maintenance";
inline constexpr char kUserLatitude[] = "user_latitude";
inline constexpr char kUserLongitude[] = "user_longitude";
inline constexpr char kUserLocation[] = "user_location";
inline constexpr char kLocationDisclosureAccepted[] = "location_disclosure_accepted";
// Followed by a job card id: that delivered job card has been edited.
inline constexpr char kDeliveredEditedPrefix[] = "delivered_edited_";
} // namespace StoreKeys

class Constants {
public:
    // The store instance the entry opened.
    static std::shared_ptr<bx::KeyValueStore> prefs;

    // In-memory copies; they change only through the operations below.
    static bool isSwitchCustomer;
    static QString fcmToken;
    static qint64 maxEmployeeJobSheetCreate; // 0: no cap
    static QString webMaintenance;
    static QString appAndroidMaintenance;
    static QString appIosMaintenance;

    // Saves set the copy, then await the store's write (a failing write fails the await).
    // Loads set the copy from the store, the default when the key is absent; a key of another
    // kind fails the load.
    static QCoro::Task<void> saveSwitchCustomer(bool value);
    static QCoro::Task<void> loadSwitchCustomer();
    static QCoro::Task<void> saveFcmToken(QString value);
    static QCoro::Task<void> loadFcmToken();
    static QCoro::Task<void> saveMaxEmployeeJobSheetCreate(qint64 value);
    static QCoro::Task<void> loadMaxEmployeeJobSheetCreate();
    static QCoro::Task<void> saveWebMaintenance(QString value);
    static QCoro::Task<void> saveAppAndroidMaintenance(QString value);
    static QCoro::Task<void> saveAppIosMaintenance(QString value);
    static QCoro::Task<void> loadWebMaintenance();
    static QCoro::Task<void> loadAppAndroidMaintenance();
    static QCoro::Task<void> loadAppIosMaintenance();
    // The job-card cap, then the desktop, Android and iOS maintenance switches.
    static QCoro::Task<void> loadAllSiteSettings();

    // A non-empty mode is stored in lower case; an empty one removes the key.
    static QCoro::Task<void> saveSelectedBusinessMode(QString mode);
    static QCoro::Task<std::optional<QString>> getSelectedBusinessMode();

    // `prefs`, or the store's own instance while the entry has not set it.
    static QCoro::Task<std::shared_ptr<bx::KeyValueStore>> store();
};

// The same instance as Constants::prefs.
extern std::shared_ptr<bx::KeyValueStore>& prefs;
