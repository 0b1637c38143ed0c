#pragma once
// What the employee add and edit form works on, except the person's name, mobile number,
// e-mail address and country (the form's one-time-password controller holds those): the job
// titles and the permission catalogue from the server, the chosen job title and permissions,
// address and place, dates, identity numbers, pay, experience, the photo and documents, and the
// error, valid and touched flags the form turns into decorations. One instance serves one open
// form; the form registers it (which starts the two list loads) and removes it when it closes.

#include "app/api/api_helper.h"
#include "app/models/entity/employee_job_title_list_entity.h"
#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/employee_permission_list_entity.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class TextEditingController;
class QWidget;

class GenericEmployeeController : public QObject {
    Q_OBJECT
public:
    explicit GenericEmployeeController(std::optional<QString> initialEmployeeId = std::nullopt, QObject* parent = nullptr);
    ~GenericEmployeeController() override;

    const std::optional<QString> initialEmployeeId;

    // Toasts and the leave after a save go to this screen; none: the active window.
    QPointer<QWidget> screenContext;

    // ---- mode, progress and verification ----
    bx::Rx<bool> isEdit{false};
    bx::Rx<QString> employeeId;
    bx::Rx<std::optional<EmployeeListData>> employeeData;
    // On while any list load, the edit load or the save runs.
    bx::Rx<bool> isLoading{false};
    ValidationRxBool validationTriggered;
    bx::Rx<bool> isMobileVerified{false};
    bx::Rx<bool> isEmailVerified{false};

    // ---- job title and permissions ----
    bx::Rx<QList<EmployeeJobTitleListEmployeeJobTitle>> jobTitleList;
    bx::Rx<std::optional<EmployeeJobTitleListEmployeeJobTitle>> selectedJobTitle;
    bx::Rx<bool> jobTitleError{false};
    bx::Rx<QList<EmployeePermissionListPermissionList>> permissionList;
    // One list per group in the order of permissionList, one flag per type of that group.
    bx::Rx<QList<QList<bool>>> permissionTypeSelections;
    // "Group - Type" for every set flag, or exactly "None" when no permission is granted on
    // purpose, or empty while nothing is chosen.
    bx::Rx<QStringList> selectedPermissionNames;
    bx::Rx<bool> permissionError{false};
    bx::Rx<bool> permissionValid{false};

    // ---- address, place and dates ----
    TextEditingController* const addressController;
    TextEditingController* const locationController;
    TextEditingController* const cityController;
    TextEditingController* const stateController;
    TextEditingController* const countryController;
    TextEditingController* const pinCodeController;
    bx::Rx<bool> addressError{false}, addressValid{false};
    bx::Rx<bool> locationError{false}, locationValid{false};
    bx::Rx<bool> pinCodeError{false}, pinCodeValid{false}, pinCodeTouched{false};
    bx::Rx<QString> latitude, longitude;
    bx::Rx<std::optional<QDate>> joiningDate, birthdayDate, anniversaryDate;
    bx::Rx<bool> joiningDateValid{false}, birthdayValid{false}, anniversaryValid{false};

    // ---- identity numbers, pay and experience ----
    TextEditingController* const aadharController;
    TextEditingController* const panController;
    TextEditingController* const drivingLicenceController;
    TextEditingController* const salaryController;
    TextEditingController* const commissionController;
    TextEditingController* const incentiveController;
    bx::Rx<bool> aadharError{false}, aadharValid{false}, aadharTouched{false};
    bx::Rx<bool> panError{false}, panValid{false}, panTouched{false};
    bx::Rx<bool> drivingLicenceError{false}, drivingLicenceValid{false}, drivingLicenceTouched{false};
    bx::Rx<bool> salaryError{false}, salaryValid{false}, salaryTouched{false};
    bx::Rx<bool> commissionError{false}, commissionValid{false}, commissionTouched{false};
    bx::Rx<bool> incentiveError{false}, incentiveValid{false}, incentiveTouched{false};
    // "yes", "no" or "" (not chosen).
    bx::Rx<QString> commissionYesNo;
    bx::Rx<QString> workExperience;

    // ---- photo and documents (files are local paths) ----
    bx::Rx<std::optional<QString>> profileImage;
    bx::Rx<std::optional<QByteArray>> profileImageBytes;
    bx::Rx<QString> profileImageUrl;
    bx::Rx<bool> profileImageError{false};
    bx::Rx<std::optional<QString>> aadharImage, aadharPdf, panImage, panPdf, drivingLicenceImage, drivingLicencePdf, lightBillImage, lightBillPdf;
    bx::Rx<QString> aadharImageUrl, panImageUrl, drivingLicenceImageUrl;
    bx::Rx<QString> aadharFileName, panFileName, drivingLicenceFileName;
    // Content where a picker gives no file; shown by the document section, never sent.
    bx::Rx<std::optional<QByteArray>> aadharImageBytes, aadharPdfBytes, panImageBytes, panPdfBytes, drivingLicenceImageBytes,
        drivingLicencePdfBytes;

    // ---- lifecycle (run by the registry) ----
    void onInit();
    void onClose();
    // Both list loads, at once; done when both are.
    QCoro::Task<void> _initializeData();
    QCoro::Task<void> _fetchJobTitleData();
    QCoro::Task<void> _fetchPermissionData();

    // Back to a blank form; the mode, the employee, the two lists, the identity numbers' flags
    // and the document file names stay, and so does a standing "None".
    void resetAllFields();

    // ---- permissions (the permission sheet drives them) ----
    // Index out of range: nothing.
    void togglePermissionTypeSelected(int groupIndex, int typeIndex);
    // A fully selected group is cleared, any other fully selected.
    void toggleSelectAllInCategory(int groupIndex);
    void selectNonePermissions();
    void clearAllPermissions();
    int getSelectedPermissionCount() const;
    // Every flag of the group set (true for a group without types); false out of range.
    bool isCategoryFullySelected(int groupIndex) const;
    // Replaces the groups; every flag starts clear.
    void setPermissionList(const QList<EmployeePermissionListPermissionList>& groups);

    // ---- edit load ----
    using Loaded = std::function<void(const EmployeeListData&)>;
    // Waits for the start-up lists, so that the job title and the permissions are matched
    // against what the server offers.
    QCoro::Task<void> loadForEdit(std::optional<QString> id, Loaded onLoaded = {});
    QCoro::Task<void> _fetchAndPopulateEmployeeData(QString id, Loaded onLoaded);
    void _populateFieldsFromEmployee(const EmployeeListData& employee);
    void _populatePermissions(const QList<EmployeeListDataPermission>& granted);

    // ---- checks ----
    void triggerInitialValidation();
    // Every rule, with the message of each one that fails.
    bool validateFormFields();
    bool validateSalary();
    bool validateIncentive();
    // Not blank and a decimal not below 0.
    static bool isNumber(const QString& text);
    static bool isAadharNumber(const QString& text);
    static bool isPanNumber(const QString& text);
    static bool isPinCode(const QString& text);

    // ---- save ----
    // `[{"3":["7","9"]},{"5":["11"]}]`: each group with a selected type, its types' ids; "" when
    // none is selected.
    QString getSelectedPermissionIds() const;
    // The text fields of the request, in the order the server reads them.
    nlohmann::ordered_json submitFields(const QString& countryCode, const QString& email, const QString& mobile, const QString& name,
                                        const QString& kinds) const;
    // A second call while one runs sends nothing.
    QCoro::Task<void> submitEmployeeData(QString countryCode, QString email, QString mobile, QString name, QStringList files, QString kinds,
                                         std::function<void()> onSuccess = {}, std::vector<MultipartFile> multipartParts = {});

    // ---- setters: a document's image and PDF exclude each other ----
    void setAadharImage(std::optional<QString> file);
    void setAadharPdf(std::optional<QString> file);
    void setPanImage(std::optional<QString> file);
    void setPanPdf(std::optional<QString> file);
    void setDrivingLicenceImage(std::optional<QString> file);
    void setDrivingLicencePdf(std::optional<QString> file);
    void setLightBillImage(std::optional<QString> file);
    void setLightBillPdf(std::optional<QString> file);
    void setProfileImage(std::optional<QString> file);
    void setCommissionYesNo(const QString& value);
    void setWorkExperience(const QString& value);

    // The place search's answer: "cleared" empties the place, anything else fills address,
    // location, city, state, country, coordinates and pin code from it.
    void applyPlace(const QVariantMap& place);

    // Rises whenever the permission choice or a loaded employee changes as a whole.
    bx::Rx<int> revision{0};

private:
    void _initializePermissionSelections();
    void _updateSelectedPermissionNames();
    void _notify() { revision.set(revision.peek() + 1); }
    void _showError(const QString& message) const;

    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_saving;
    // The registry started the two list loads.
    bool m_started = false;
    // Done once both start-up lists have answered (or failed).
    bx::Completer<bool> m_listsLoaded;
};
