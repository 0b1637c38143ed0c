/*
 * Holds the state behind the employee form, for adding and for editing: it loads the job titles
 * and the permission catalogue, fills the fields from a stored employee, checks them and uploads
 * the result. Once onInit has run, an edit load waits for both start-up lists, because titles and
 * rights are matched against them by id. The chosen rights live in a grid of flags laid out like
 * the catalogue, and the names, the count and the ids to send are worked out from it. Submitting
 * runs the checks first and then sends fields and files in one upload.
 */
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/search_location_entity.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QWidget>
#include <QDateTime>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// Stands alone in the list of chosen names when the user grants no rights on purpose. It tells
// that choice from an empty list, which the checks refuse.
const QString kNone = QStringLiteral("None");

// An ISO 8601 date or date-time; an invalid date when it is neither.
QDate isoDate(const QString& text)
{
    const QString t = text.trimmed();
    // The date is taken in the stamp's own offset, with no change to local time:
    // "2024-03-05T23:30:00Z" gives 5 March wherever the program runs.
    const QDateTime stamp = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (stamp.isValid())
        return stamp.date();
    return QDate::fromString(t, Qt::ISODate);
}

// Gives nullopt for a text that cannot be read. The day-first form is tried only after ISO failed:
// "05-03-2024" is 5 March 2024 with dayFirstToo and nullopt without it.
std::optional<QDate> dateOf(const bx::json::AnyValue& value, bool dayFirstToo)
{
    const QString text = value.text();
    QDate date = isoDate(text);
    if (!date.isValid() && dayFirstToo)
        date = QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps the whole text;
// "files/card.pdf" gives "card.pdf", and a text ending in a slash gives an empty name.
QString lastSegment(const QString& url) { return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace

// Starts no request. Loading begins in onInit, and a controller that never ran it has no lists to
// wait for, which m_started records.
GenericEmployeeController::GenericEmployeeController(std::optional<QString> initialEmployeeId, QObject* parent)
    : QObject(parent),
      initialEmployeeId(std::move(initialEmployeeId)),
      addressController(new TextEditingController(this)),
      locationController(new TextEditingController(this)),
      cityController(new TextEditingController(this)),
      stateController(new TextEditingController(this)),
      countryController(new TextEditingController(this)),
      pinCodeController(new TextEditingController(this)),
      aadharController(new TextEditingController(this)),
      panController(new TextEditingController(this)),
      drivingLicenceController(new TextEditingController(this)),
      salaryController(new TextEditingController(this)),
      commissionController(new TextEditingController(this)),
      incentiveController(new TextEditingController(this))
{
}

// Repeats the call from onClose, so that a wait for the lists also ends when the object is
// destroyed without that step.
GenericEmployeeController::~GenericEmployeeController() { m_listsLoaded.abandon(); }

// ---- lifecycle ----

void GenericEmployeeController::onInit()
{
    // The page's arguments come before the constructor's id. Arguments that are no map, or whose
    // isEdit is not true, fall through to that id; with neither, the form stays an add.
    const QVariant arguments = bx::Navigation::arguments();
    const QVariantMap map = arguments.toMap();
    if (!map.isEmpty() && map.value(QStringLiteral("isEdit")).toBool()) {
        isEdit.set(true);
        employeeId.set(map.value(QStringLiteral("employeeId")).toString());
    } else if (initialEmployeeId && !initialEmployeeId->isEmpty()) {
        isEdit.set(true);
        employeeId.set(*initialEmployeeId);
    }
    // Set before the lists are asked for, so an edit load that begins meanwhile knows there is
    // something to wait for.
    m_started = true;
    bx::startDetached(_initializeData(), QStringLiteral("employee form lists"));
    // A photo that arrives lowers the error mark at once. One that is taken away does not raise
    // it; that is left to the checks.
    const auto photoCame = [this](bool present) {
        if (present)
            profileImageError.set(false);
    };
    // The file and its bytes are watched separately, since either may be the one that is set.
    bx::ever(profileImage, [photoCame](const std::optional<QString>& f) { photoCame(f.has_value()); }, this);
    bx::ever(profileImageBytes, [photoCame](const std::optional<QByteArray>& b) { photoCame(b.has_value()); }, this);
}

void GenericEmployeeController::onClose()
{
    // The text inputs are this object's children and go with it; a wait for the lists ends here.
    m_listsLoaded.abandon();
}

QCoro::Task<void> GenericEmployeeController::_initializeData()
{
    // QCoro tasks start running when they are called, so both requests are under way before the
    // first is awaited and the wait is that of the slower one, not the sum.
    QCoro::Task<void> titles = _fetchJobTitleData();
    QCoro::Task<void> permissions = _fetchPermissionData();
    co_await std::move(titles);
    co_await std::move(permissions);
    // Reached after a failed fetch too, since both fetches log the failure and return. An edit
    // load is then released and works with whatever lists there are.
    m_listsLoaded.complete(true);
}

QCoro::Task<void> GenericEmployeeController::_fetchJobTitleData()
{
    // Only this fetch is handed m_loads; the permission fetch runs without it.
    const auto reply = co_await serverCall<EmployeeJobTitleListEntity>(this, {.endpoint = QStringLiteral("employee_job_title_list"), .loading = &m_loads});
    // The reply's status is not read: the titles are taken as they come.
    if (reply.hasRecord())
        jobTitleList.set(reply->employeeJobTitle.value_or(QList<EmployeeJobTitleListEmployeeJobTitle>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching Employee Job Title List: ") + reply.errorText());
}

QCoro::Task<void> GenericEmployeeController::_fetchPermissionData()
{
    // Read as a bare status reply, because the catalogue is taken from the raw bytes by its own
    // reader further down.
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("employee_permission_list")});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Employee Permission: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    // An exception leaving this coroutine would surface at the co_await in _initializeData and
    // skip the completion that an edit load waits for, so it is caught and logged here.
    try {
        // Only the number 1 as status, with a catalogue: anything else keeps the groups.
        if (const auto groups = readEmployeePermissionCatalogue(reply.bodyBytes()))
            setPermissionList(*groups);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching Employee Permission: ") + QString::fromUtf8(e.what()));
    }
}

// ---- reset ----

void GenericEmployeeController::resetAllFields()
{
    // The reset covers what was entered, not what was loaded: the job titles and the permission
    // catalogue stay, so a further employee can be entered without fetching them again. The edit
    // mode and the employee id are left alone as well.
    for (TextEditingController* text :
         {addressController, locationController, aadharController, panController, drivingLicenceController, salaryController, commissionController,
          incentiveController})
        text->clear();
    commissionYesNo.set(QString());

    latitude.set(QString());
    longitude.set(QString());
    for (TextEditingController* text : {cityController, stateController, countryController, pinCodeController})
        text->clear();
    pinCodeError.set(false);
    pinCodeValid.set(false);
    pinCodeTouched.set(false);

    joiningDate.set(std::nullopt);
    birthdayDate.set(std::nullopt);
    anniversaryDate.set(std::nullopt);
    workExperience.set(QString());

    // Submitting an add requires both flags, so the next employee's mobile number and email have
    // to be verified anew.
    isMobileVerified.set(false);
    isEmailVerified.set(false);

    for (bx::Rx<bool>* flag : {&addressError, &addressValid, &locationError, &locationValid, &joiningDateValid, &birthdayValid, &anniversaryValid,
                               &salaryError, &salaryValid, &salaryTouched, &commissionError, &commissionValid, &commissionTouched, &incentiveError,
                               &incentiveValid, &incentiveTouched})
        flag->set(false);
    selectedJobTitle.set(std::nullopt);
    jobTitleError.set(false);

    _initializePermissionSelections();
    permissionError.set(false);
    permissionValid.set(false);

    profileImageError.set(false);
    aadharTouched.set(false);
    panTouched.set(false);
    drivingLicenceTouched.set(false);
    validationTriggered.set(false);

    for (bx::Rx<std::optional<QString>>* file :
         {&profileImage, &aadharImage, &aadharPdf, &panImage, &panPdf, &drivingLicenceImage, &drivingLicencePdf, &lightBillImage, &lightBillPdf})
        file->set(std::nullopt);
    for (bx::Rx<std::optional<QByteArray>>* bytes : {&profileImageBytes, &aadharImageBytes, &aadharPdfBytes, &panImageBytes, &panPdfBytes,
                                                      &drivingLicenceImageBytes, &drivingLicencePdfBytes})
        bytes->set(std::nullopt);
    for (bx::Rx<QString>* url : {&profileImageUrl, &aadharImageUrl, &panImageUrl, &drivingLicenceImageUrl})
        url->set(QString());

    _updateSelectedPermissionNames();
}

// ---- permissions ----

void GenericEmployeeController::setPermissionList(const QList<EmployeePermissionListPermissionList>& groups)
{
    // The flags go by position, so a new catalogue needs a new grid: old ticks would otherwise
    // land on whichever right now stands in the same place. Ticks made before the catalogue
    // arrived are dropped.
    permissionList.set(groups);
    _initializePermissionSelections();
}

// Builds one inner list for each group and one cleared flag for each type. Groups with 3, no and 2
// types give lists of 3, 0 and 2 flags; the group without types keeps its empty place so that the
// group indices of both lists agree.
void GenericEmployeeController::_initializePermissionSelections()
{
    QList<QList<bool>> flags;
    for (const auto& group : permissionList.peek())
        flags.append(QList<bool>(group.permissionType ? group.permissionType->size() : 0, false));
    permissionTypeSelections.set(flags);
    _updateSelectedPermissionNames();
}

// Works out the names and the error marks from the flags, so it has to run after a change to them.
// With a ticked right the names read like "Billing - View" and the error goes. With nothing
// ticked, a list that holds just "None" stands as a deliberate choice without error; anything else
// is emptied and raises the error.
void GenericEmployeeController::_updateSelectedPermissionNames()
{
    QStringList names;
    const auto& groups = permissionList.peek();
    const auto& flags = permissionTypeSelections.peek();
    // Bounded by both lists, so a grid and a catalogue of different length are read only as far as
    // they overlap.
    for (qsizetype g = 0; g < groups.size() && g < flags.size(); ++g) {
        const auto& types = groups[g].permissionType;
        for (qsizetype t = 0; t < flags[g].size(); ++t) {
            // A ticked type gives a name only when both it and its group have one.
            // getSelectedPermissionIds goes by the ids instead and does not look at names.
            if (!flags[g][t] || !groups[g].name || !types || t >= types->size() || !types->at(t).name)
                continue;
            names << *groups[g].name + QStringLiteral(" - ") + *types->at(t).name;
        }
    }
    // Replacing the whole list also drops "None" as soon as a real right is ticked, so the two do
    // not stand side by side.
    if (!names.isEmpty()) {
        selectedPermissionNames.set(names);
        permissionError.set(false);
        permissionValid.set(true);
        return;
    }
    if (selectedPermissionNames.peek() == QStringList{kNone}) {
        permissionError.set(false);
    } else {
        selectedPermissionNames.set({});
        permissionError.set(true);
    }
    permissionValid.set(false);
}

void GenericEmployeeController::togglePermissionTypeSelected(int groupIndex, int typeIndex)
{
    const auto& flags = permissionTypeSelections.peek();
    // The group index is tested against the catalogue and the grid, and the type index against its
    // own row. A call with an index outside them changes nothing and notifies nobody.
    if (groupIndex < 0 || groupIndex >= permissionList.peek().size() || groupIndex >= flags.size() || typeIndex < 0
        || typeIndex >= flags[groupIndex].size())
        return;
    permissionTypeSelections.update([&](QList<QList<bool>>& all) { all[groupIndex][typeIndex] = !all[groupIndex][typeIndex]; });
    _updateSelectedPermissionNames();
    permissionValid.set(true);
    _notify();
}

void GenericEmployeeController::toggleSelectAllInCategory(int groupIndex)
{
    const auto& flags = permissionTypeSelections.peek();
    if (groupIndex < 0 || groupIndex >= permissionList.peek().size() || groupIndex >= flags.size())
        return;
    // Worked out before the update, which overwrites the row it reads. One missing tick is enough
    // to switch the whole group on: true, false, true becomes all true, and the next call turns
    // all of them off.
    const bool allSet = std::all_of(flags[groupIndex].begin(), flags[groupIndex].end(), [](bool f) { return f; });
    permissionTypeSelections.update([&](QList<QList<bool>>& all) { all[groupIndex].fill(!allSet); });
    _updateSelectedPermissionNames();
    permissionValid.set(true);
    _notify();
}

// Writes the marker itself instead of calling _updateSelectedPermissionNames, because that method
// keeps "None" only where it already stands and would otherwise raise the error for an empty grid.
void GenericEmployeeController::selectNonePermissions()
{
    permissionTypeSelections.update([](QList<QList<bool>>& all) {
        for (auto& group : all)
            group.fill(false);
    });
    selectedPermissionNames.set({kNone});
    permissionError.set(false);
    permissionValid.set(false);
    _notify();
}

// Unlike selectNonePermissions this does not write the "None" marker. The ticks go, and unless the
// marker already stood there the form counts as having no choice made, with the error raised.
void GenericEmployeeController::clearAllPermissions()
{
    permissionTypeSelections.update([](QList<QList<bool>>& all) {
        for (auto& group : all)
            group.fill(false);
    });
    _updateSelectedPermissionNames();
    permissionValid.set(false);
    _notify();
}

// Counts flags, not names, so the "None" choice counts as 0; rows of true, false and true, true
// give 3.
int GenericEmployeeController::getSelectedPermissionCount() const
{
    int count = 0;
    for (const auto& group : permissionTypeSelections.peek())
        count += int(std::count(group.begin(), group.end(), true));
    return count;
}

// An index outside the grid gives false, while a group without types gives true, because all_of
// holds on an empty range.
bool GenericEmployeeController::isCategoryFullySelected(int groupIndex) const
{
    const auto& flags = permissionTypeSelections.peek();
    if (groupIndex < 0 || groupIndex >= flags.size())
        return false;
    return std::all_of(flags[groupIndex].begin(), flags[groupIndex].end(), [](bool f) { return f; });
}

// Gives the ticked rights as compact JSON text, one object for each group with the ids as strings:
// types 7 and 9 of group 3 and type 2 of group 5 give [{"3":["7","9"]},{"5":["2"]}]. With nothing
// to send the result is an empty string, not "[]"; submitFields relies on that to tell the two
// cases apart.
QString GenericEmployeeController::getSelectedPermissionIds() const
{
    Json out = Json::array();
    const auto& groups = permissionList.peek();
    const auto& flags = permissionTypeSelections.peek();
    for (qsizetype g = 0; g < groups.size() && g < flags.size(); ++g) {
        // The group's id becomes the key of its object, so a group without one has no way to be
        // sent.
        if (!groups[g].id || !groups[g].permissionType)
            continue;
        Json types = Json::array();
        const auto& offered = *groups[g].permissionType;
        for (qsizetype t = 0; t < flags[g].size() && t < offered.size(); ++t) {
            if (flags[g][t] && offered[t].id)
                types.push_back(std::to_string(*offered[t].id));
        }
        // A group with no ticked type is left out altogether rather than sent with an empty list.
        if (types.empty())
            continue;
        Json group = Json::object();
        group[std::to_string(*groups[g].id)] = std::move(types);
        out.push_back(std::move(group));
    }
    return out.empty() ? QString() : QString::fromStdString(out.dump());
}

// ---- edit load ----

QCoro::Task<void> GenericEmployeeController::loadForEdit(std::optional<QString> id, Loaded onLoaded)
{
    // The passed id comes first and the stored one second. When both are empty the method returns
    // before touching the edit mode, so an add form stays an add form.
    QString chosen = id.value_or(QString());
    if (chosen.isEmpty())
        chosen = employeeId.peek();
    if (chosen.isEmpty())
        co_return;
    isEdit.set(true);
    employeeId.set(chosen);
    co_await _fetchAndPopulateEmployeeData(chosen, std::move(onLoaded));
}

QCoro::Task<void> GenericEmployeeController::_fetchAndPopulateEmployeeData(QString id, Loaded onLoaded)
{
    // Kept in a local so that it lasts through the awaits below and ends with whichever return is
    // taken.
    const auto hold = m_loads.start();
    Json body = Json::object();
    body["employee_id"] = id.toStdString();
    // This is the endpoint of the employee list, here with employee_id filled in; the first row of
    // the reply is taken as the employee.
    const auto reply = co_await serverCall<EmployeeListEntity>(this, {.endpoint = QStringLiteral("garage_shop_employee_list"), .body = std::move(body)});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Employee for edit: ") + reply.errorText());
        _showError(QStringLiteral("Failed to load employee data"));
        co_return;
    }
    // Whatever its status says, a 200 reply with an employee fills the form.
    if (!reply.hasRecord() || !reply->data || reply->data->isEmpty())
        co_return;
    // The job title and the permissions are matched against the offered lists, which a late
    // start-up load would otherwise replace afterwards.
    if (m_started)
        co_await bx::ownedBy(this, m_listsLoaded.future());
    const EmployeeListData employee = reply->data->first();
    employeeData.set(employee);
    _populateFieldsFromEmployee(employee);
    // The contact details of a stored employee count as verified. submitEmployeeData asks for the
    // two flags only when adding.
    isMobileVerified.set(true);
    isEmailVerified.set(true);
    // Called after the fields are filled and both flags are up, so the callback can read the
    // loaded state or put its own values over it.
    if (onLoaded)
        onLoaded(employee);
    _notify();
}

void GenericEmployeeController::_populateFieldsFromEmployee(const EmployeeListData& employee)
{
    // Marks left from an earlier check would be read against the new values, so they go down
    // first; the pin code and the two dates set theirs again below.
    for (bx::Rx<bool>* flag : {&addressError, &addressValid, &aadharError, &aadharValid, &panError, &panValid, &drivingLicenceError, &drivingLicenceValid,
                               &joiningDateValid, &salaryError, &salaryValid, &commissionError, &commissionValid, &incentiveError, &incentiveValid,
                               &jobTitleError, &permissionError, &permissionValid})
        flag->set(false);
    validationTriggered.set(false);

    // Without profile data the inputs keep their content, but the permissions after this block are
    // still applied.
    if (employee.profileData) {
        const EmployeeListDataProfileData& p = *employee.profileData;
        addressController->setText(p.address.value_or(QString()));
        locationController->setText(p.location.text());
        aadharController->setText(p.aadharNumber.text());
        panController->setText(p.panNumber.text());
        drivingLicenceController->setText(p.drivingLicenceNumber.text());
        cityController->setText(p.city.value_or(QString()));
        stateController->setText(p.state.value_or(QString()));
        countryController->setText(p.country.value_or(QString()));
        latitude.set(p.latitude.value_or(QString()));
        longitude.set(p.longitude.value_or(QString()));
        const QString pin = p.pinCode.text();
        pinCodeController->setText(pin);
        // Only the length counts here: 6 characters are valid, 5 are an error, and an empty pin
        // code is neither. Whether they are digits is tested by isPinCode in the later checks.
        pinCodeValid.set(!pin.isEmpty() && pin.size() == 6);
        pinCodeError.set(!pin.isEmpty() && pin.size() != 6);

        // Birthday and anniversary may also come day first, as "05-03-2024". The joining date
        // further down is read as ISO only, and the same text would leave it unset.
        if (!p.birthdayDate.isEmpty()) {
            birthdayDate.set(dateOf(p.birthdayDate, true));
            birthdayValid.set(birthdayDate.peek().has_value());
        }
        if (!p.anniversaryDate.isEmpty()) {
            anniversaryDate.set(dateOf(p.anniversaryDate, true));
            anniversaryValid.set(anniversaryDate.peek().has_value());
        }

        // The loop sets only the kinds it finds, so the addresses and file names of an employee
        // loaded earlier have to be emptied before it.
        profileImageUrl.set(QString());
        for (bx::Rx<QString>* text : {&aadharImageUrl, &panImageUrl, &drivingLicenceImageUrl, &aadharFileName, &panFileName, &drivingLicenceFileName})
            text->set(QString());
        for (const EmployeeListDataProfileDataUserImages& image : p.userImages.value_or(QList<EmployeeListDataProfileDataUserImages>())) {
            const QString url = image.imageUrl.value_or(QString()).trimmed();
            // Skipped before the kind is looked at, so that a blank entry cannot overwrite an
            // image found earlier.
            if (url.isEmpty())
                continue;
            // Trimmed and lowered so that " PAN" still matches. Both spellings of the driving
            // licence are accepted, and an unknown kind is ignored.
            const QString status = image.status.value_or(QString()).trimmed().toLower();
            // A later image of the same kind wins.
            if (status == QLatin1String("profile")) {
                profileImageUrl.set(url);
            } else if (status == QLatin1String("aadhar")) {
                aadharImageUrl.set(url);
                aadharFileName.set(lastSegment(url));
            } else if (status == QLatin1String("pan")) {
                panImageUrl.set(url);
                panFileName.set(lastSegment(url));
            } else if (status == QLatin1String("driving_licence") || status == QLatin1String("driving_license")) {
                drivingLicenceImageUrl.set(url);
                drivingLicenceFileName.set(lastSegment(url));
            }
        }

        // Only a title from the offered list can be selected, which is one reason the edit load
        // waits for the lists before it comes here.
        if (p.jobTitleId) {
            for (const EmployeeJobTitleListEmployeeJobTitle& title : jobTitleList.peek()) {
                // Both sides may be absent, and two absent values would compare equal; the test
                // around the loop rules that out, so a title without an id cannot match.
                if (title.id == p.jobTitleId) {
                    selectedJobTitle.set(title);
                    break;
                }
            }
        }
        if (!p.joiningDate.isEmpty())
            joiningDate.set(dateOf(p.joiningDate, false));
        if (!p.salary.isEmpty())
            salaryController->setText(p.salary.text());
        if (!p.commission.isEmpty())
            commissionController->setText(p.commission.text());
        // Brings the spellings down to the two words the form uses: "Yes", "1" and "TRUE" become
        // "yes", "0" becomes "no", and anything else counts as unanswered. The commission checks
        // compare with exactly "yes", so another spelling would switch them off.
        const QString yesNo = p.commissionYesNo.text().trimmed().toLower();
        if (yesNo == QLatin1String("yes") || yesNo == QLatin1String("1") || yesNo == QLatin1String("true"))
            commissionYesNo.set(QStringLiteral("yes"));
        else if (yesNo == QLatin1String("no") || yesNo == QLatin1String("0") || yesNo == QLatin1String("false"))
            commissionYesNo.set(QStringLiteral("no"));
        else
            commissionYesNo.set(QString());
        if (!p.workExperience.isEmpty())
            workExperience.set(p.workExperience.text());
    }

    // A missing list and an empty one are treated alike: both clear the grid, so that ticks of an
    // employee loaded earlier do not stay.
    const QList<EmployeeListDataPermission> granted = employee.permission.value_or(QList<EmployeeListDataPermission>());
    if (!granted.isEmpty())
        _populatePermissions(granted);
    else
        clearAllPermissions();
}

// Turns stored rights, which come as ids, into positions in the offered catalogue. With groups 3
// and 5 offered, a grant of group 5 sets flags in row 1, whatever its place in the reply. Rights
// that the catalogue does not offer are passed over, since they have no flag to set.
void GenericEmployeeController::_populatePermissions(const QList<EmployeeListDataPermission>& granted)
{
    QList<QList<bool>> flags = permissionTypeSelections.peek();
    for (auto& group : flags)
        group.fill(false);
    const auto& offered = permissionList.peek();
    for (const EmployeeListDataPermission& group : granted) {
        // The test for an id matters: two absent optionals compare equal, so without it a granted
        // group lacking an id would match the first offered group that lacks one too.
        const auto at = std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o.id && o.id == group.id; });
        if (at == offered.end())
            continue;
        const qsizetype g = at - offered.begin();
        if (g >= flags.size() || !at->permissionType)
            continue;
        for (const EmployeeListDataPermissionPermissionType& type : group.permissionType.value_or(QList<EmployeeListDataPermissionPermissionType>())) {
            // Being listed is not enough. A type whose mark is missing or false stays unticked.
            if (type.checkSubPermission != true)
                continue;
            const auto& types = *at->permissionType;
            const auto t = std::find_if(types.begin(), types.end(), [&](const auto& o) { return o.id && o.id == type.id; });
            if (t != types.end() && (t - types.begin()) < flags[g].size())
                flags[g][t - types.begin()] = true;
        }
    }
    // The grid is filled as a copy and written back once, so observers do not see a half-filled
    // state and the names are derived from the finished flags.
    permissionTypeSelections.set(flags);
    _updateSelectedPermissionNames();
    _notify();
}

// ---- checks ----

bool GenericEmployeeController::isNumber(const QString& text)
{
    // A blank text is no number here, so the callers let an optional empty field pass before they
    // ask. What else counts as a number is up to readTypedAmount.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return bx::money::readTypedAmount(t).number().has_value();
}

bool GenericEmployeeController::isAadharNumber(const QString& text)
{
    // The digits must stand together: "123456789012" passes and "1234 5678 9012" does not. Callers
    // trim the ends first.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{12}$"));
    return pattern.match(text).hasMatch();
}

bool GenericEmployeeController::isPanNumber(const QString& text)
{
    // Upper-cased only for the match, so "abcde1234f" passes; the text in the input is not
    // changed.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"));
    return pattern.match(text.toUpper()).hasMatch();
}

bool GenericEmployeeController::isPinCode(const QString& text)
{
    // Six digits: a sign ("+12345") is no pin code, though it reads as a whole number.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{6}$"));
    return pattern.match(text).hasMatch();
}

// The salary is optional, so a blank field passes and only lowers the error mark; a text such as
// "abc" fails and raises it. validateFormFields uses the answer, while triggerInitialValidation
// calls this for the marks alone.
bool GenericEmployeeController::validateSalary()
{
    const QString t = salaryController->text().trimmed();
    if (t.isEmpty()) {
        salaryError.set(false);
        return true;
    }
    const bool ok = isNumber(t);
    salaryError.set(!ok);
    salaryValid.set(ok);
    return ok;
}

// Follows the same rule as validateSalary: blank passes, anything else has to read as a number.
bool GenericEmployeeController::validateIncentive()
{
    const QString t = incentiveController->text().trimmed();
    if (t.isEmpty()) {
        incentiveError.set(false);
        return true;
    }
    const bool ok = isNumber(t);
    incentiveError.set(!ok);
    incentiveValid.set(ok);
    return ok;
}

// Marks the fields without showing a message or giving a verdict. The submit path uses
// validateFormFields instead, which applies much the same rules, so a changed rule has to be
// changed in both.
void GenericEmployeeController::triggerInitialValidation()
{
    validationTriggered.set(true);
    // A photo already stored on the server is enough, so an edit need not pick a new one.
    profileImageError.set(!profileImage.peek() && profileImageUrl.peek().isEmpty());
    const QString location = locationController->text().trimmed();
    locationError.set(location.isEmpty());
    locationValid.set(!location.isEmpty());
    const QString address = addressController->text().trimmed();
    addressError.set(address.isEmpty());
    addressValid.set(!address.isEmpty());
    const QString pin = pinCodeController->text().trimmed();
    // The pin code is optional: a blank one raises neither mark, "38001" raises the error and
    // "380015" is valid.
    pinCodeValid.set(!pin.isEmpty() && isPinCode(pin));
    pinCodeError.set(!pin.isEmpty() && !isPinCode(pin));
    jobTitleError.set(!selectedJobTitle.peek());
    const QStringList names = selectedPermissionNames.peek();
    permissionError.set(names.isEmpty());
    // "None" meets the requirement but earns no valid mark. An empty list gives an error, "None"
    // gives neither mark, and a real right gives the valid mark.
    permissionValid.set(!names.isEmpty() && !names.contains(kNone));
    const QString aadhar = aadharController->text().trimmed();
    // The three identity numbers are optional; a blank one is not judged and its marks stay as
    // they are.
    if (!aadhar.isEmpty()) {
        aadharValid.set(isAadharNumber(aadhar));
        aadharError.set(!isAadharNumber(aadhar));
    }
    const QString pan = panController->text().trimmed();
    if (!pan.isEmpty()) {
        panValid.set(isPanNumber(pan));
        panError.set(!isPanNumber(pan));
    }
    const QString licence = drivingLicenceController->text().trimmed();
    if (!licence.isEmpty()) {
        // Only the length is tested: 8 characters pass and 7 do not.
        drivingLicenceValid.set(licence.size() >= 8);
        drivingLicenceError.set(licence.size() < 8);
    }
    validateSalary();
    const QString commission = commissionController->text().trimmed();
    // The amount is judged only while the answer is "yes" and something was typed. In the other
    // cases both marks go down, so an error does not linger after the answer changes to "no".
    if (commissionYesNo.peek() == QLatin1String("yes") && !commission.isEmpty()) {
        commissionError.set(!isNumber(commission));
        commissionValid.set(isNumber(commission));
    } else {
        commissionError.set(false);
        commissionValid.set(false);
    }
    validateIncentive();
    // The dates are optional, so a missing one only loses its valid mark and is not reported.
    joiningDateValid.set(joiningDate.peek().has_value());
    birthdayValid.set(birthdayDate.peek().has_value());
    anniversaryValid.set(anniversaryDate.peek().has_value());
}

// Runs through all its checks instead of stopping at the first failure, so the user sees each
// problem in one go. The result is true only when none of them failed, and submitEmployeeData
// sends nothing without it.
bool GenericEmployeeController::validateFormFields()
{
    // Clearing the focus first lets handlers tied to leaving an input run before its value is read
    // below. The pointer is null when no widget has the focus.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    validationTriggered.set(true);
    bool valid = true;
    // Collects the verdict: one failure turns it false and no later pass turns it back. An empty
    // message fails without a toast, as salary and incentive do, where the error mark is the only
    // sign.
    const auto rule = [&](bool passes, const QString& message) {
        if (!passes) {
            valid = false;
            if (!message.isEmpty())
                _showError(message);
        }
    };

    const bool photo = profileImage.peek().has_value() || !profileImageUrl.peek().isEmpty();
    profileImageError.set(!photo);
    rule(photo, QStringLiteral("Please upload profile image"));

    const bool location = !locationController->text().trimmed().isEmpty();
    locationError.set(!location);
    locationValid.set(location);
    rule(location, QStringLiteral("Please select your location"));

    const bool address = !addressController->text().trimmed().isEmpty();
    addressError.set(!address);
    addressValid.set(address);
    rule(address, QStringLiteral("Please enter your address"));

    const QString pin = pinCodeController->text().trimmed();
    const bool pinOk = pin.isEmpty() || isPinCode(pin);
    pinCodeError.set(!pinOk);
    rule(pinOk, QStringLiteral("Please enter a valid 6-digit Pincode"));

    const bool title = selectedJobTitle.peek().has_value();
    jobTitleError.set(!title);
    rule(title, QStringLiteral("Please select a job title"));

    // The "None" marker makes this list non-empty, so an employee without rights passes once that
    // was chosen deliberately.
    const bool permissions = !selectedPermissionNames.peek().isEmpty();
    permissionError.set(!permissions);
    rule(permissions, QStringLiteral("Please select permissions or select None"));

    const QString aadhar = aadharController->text().trimmed();
    const bool aadharOk = aadhar.isEmpty() || isAadharNumber(aadhar);
    aadharError.set(!aadharOk);
    rule(aadharOk, QStringLiteral("Please enter a valid 12-digit Aadhar number"));

    const QString pan = panController->text().trimmed();
    const bool panOk = pan.isEmpty() || isPanNumber(pan);
    panError.set(!panOk);
    rule(panOk, QStringLiteral("Please enter a valid PAN number (e.g., ABCDE1234F)"));

    const QString licence = drivingLicenceController->text().trimmed();
    const bool licenceOk = licence.isEmpty() || licence.size() >= 8;
    drivingLicenceError.set(!licenceOk);
    rule(licenceOk, QStringLiteral("Please enter a valid driving licence number"));

    rule(validateSalary(), QString());

    const QString commission = commissionController->text().trimmed();
    // Starts as passed, because a commission that is not paid, or was left blank, is no fault.
    bool commissionOk = true;
    if (commissionYesNo.peek() == QLatin1String("yes") && !commission.isEmpty()) {
        commissionOk = isNumber(commission);
        commissionError.set(!commissionOk);
        commissionValid.set(commissionOk);
    } else {
        commissionError.set(false);
        commissionValid.set(false);
    }
    rule(commissionOk, QStringLiteral("Please enter a valid commission amount"));

    rule(validateIncentive(), QString());
    return valid;
}

// ---- save ----

Json GenericEmployeeController::submitFields(const QString& countryCode, const QString& email, const QString& mobile, const QString& name,
                                             const QString& kinds) const
{
    const auto text = [](const QString& s) { return s.toStdString(); };
    // Dates are sent as "2024-03-05", and a missing one as an empty string, so the key is present
    // either way.
    const auto day = [](const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string(); };
    QString permissions = getSelectedPermissionIds();
    // An edit that grants nothing says so; an add without rights sends no key.
    if (permissions.isEmpty() && isEdit.peek())
        permissions = QStringLiteral("[]");
    Json f = Json::object();
    // Adding and editing share one endpoint, and the id is filled in only for an edit.
    f["employee_id"] = isEdit.peek() ? text(employeeId.peek().trimmed()) : std::string();
    f["username"] = text(name);
    f["phoneno"] = text(mobile);
    f["countryCode"] = text(countryCode);
    f["email"] = text(email);
    const auto& title = selectedJobTitle.peek();
    f["job_title_id"] = title && title->id ? std::to_string(*title->id) : std::string();
    f["aadhar_number"] = text(aadharController->text());
    f["pan_number"] = text(panController->text());
    f["driving_licence_number"] = text(drivingLicenceController->text());
    f["address"] = text(addressController->text());
    f["location"] = text(locationController->text());
    f["city"] = text(cityController->text());
    f["state"] = text(stateController->text());
    f["country"] = text(countryController->text());
    f["pin_code"] = text(pinCodeController->text());
    f["latitude"] = text(latitude.peek());
    f["longitude"] = text(longitude.peek());
    f["joining_date"] = day(joiningDate.peek());
    f["birthday_date"] = day(birthdayDate.peek());
    f["anniversary_date"] = day(anniversaryDate.peek());
    // Salary, commission and incentive go out as typed: the checks only judge the text and keep no
    // parsed number.
    f["salary"] = text(salaryController->text());
    f["commission"] = text(commissionController->text());
    f["commission_yes_no"] = text(commissionYesNo.peek());
    f["incentive"] = text(incentiveController->text());
    f["work_experience"] = text(workExperience.peek());
    f["permission_id"] = text(permissions);
    f["status"] = text(kinds);
    return f;
}

// Goes through its gates in order: no submit already running, contacts verified for an add, then
// the form checks. Only after these is anything sent. The strings are taken by value because the
// coroutine outlives the call that started it and still needs them after it is suspended.
QCoro::Task<void> GenericEmployeeController::submitEmployeeData(QString countryCode, QString email, QString mobile, QString name, QStringList files,
                                                                QString kinds, std::function<void()> onSuccess,
                                                                std::vector<MultipartFile> multipartParts)
{
    // A second press while the first submit is still running gets nothing here and returns, so one
    // employee is not sent twice. The local keeps its claim until the coroutine ends, early
    // returns included.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return;
    // Read once, before the upload is awaited: the messages and the reset afterwards must follow
    // the mode in which the submit began, even if isEdit changes meanwhile.
    const bool editing = isEdit.peek();
    if (!editing && (!isMobileVerified.peek() || !isEmailVerified.peek())) {
        _showError(QStringLiteral("Please complete mobile and email verification first"));
        co_return;
    }
    // Comes after the verification test, so an unverified add shows that one message and not the
    // field errors on top.
    if (!validateFormFields())
        co_return;

    // Taken only after the checks, so a refused form does not count as loading.
    const auto hold = m_loads.start();
    Json fields = submitFields(countryCode, email, mobile, name, kinds);
    // Collected before the upload, because the fields are moved into the request and are not to be
    // read afterwards.
    QStringList keys;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        keys << QString::fromStdString(it.key());
    // Keys only: the values hold identity numbers and contact details.
    AppLogger::d(QStringLiteral("Employee submit fields: ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" (files: ") +
                 QString::number(files.size()) + QLatin1Char(')'));
    const auto reply = co_await serverUpload<StatusReply>(
        this, {.endpoint = QStringLiteral("employee_add_update"),
               .parts = {.fields = std::move(fields), .fileField = QStringLiteral("image[]"), .files = files, .multipartFiles = std::move(multipartParts)}});
    if (reply.ok() || reply.isRejected())
        AppLogger::d(QStringLiteral("Employee submission response: ") + QString::fromUtf8(reply.bodyBytes()));
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(editing ? QStringLiteral("Employee updated") : QStringLiteral("Employee registered")), screenContext);
        // A callback takes over what happens next, and no page is closed here. Without one the
        // page closes itself, except in the desktop layout, where it stays.
        if (onSuccess) {
            onSuccess();
        } else if (!ResponsiveHelper::isWebDesktop(screenContext)) {
            // The form's own page goes: a toast just shown is an overlay a plain back would close.
            bx::Navigator* navigator = screenContext ? bx::Navigator::of(screenContext) : nullptr;
            // The page's own navigator is used only if there is one, it has a page to go back to
            // and this form is its current page. Otherwise the general back is taken; both pass
            // true as the result.
            if (navigator && navigator->canPop() && navigator->isCurrent(screenContext))
                navigator->back(true);
            else
                AppNavigation::back(true);
        }
        // Only an add empties the form. It comes after the callback, which can therefore still
        // read what was entered.
        if (!editing)
            resetAllFields();
        co_return;
    }
    // The kinds of failure are told apart: a rejection shows the server's own message when it has
    // one, an HTTP error shows a fixed text, and an exception is logged and shown with its
    // details.
    if (reply.isRejected()) {
        _showError(reply->messageOr(QStringLiteral("Something went wrong")));
    } else if (reply.isHttpError()) {
        _showError(editing ? QStringLiteral("Failed to update employee") : QStringLiteral("Failed to register employee"));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error submitting employee: ") + reply.errorText());
        _showError(QStringLiteral("Error ") + (editing ? QStringLiteral("updating") : QStringLiteral("registering")) + QStringLiteral(" employee: ") +
                   reply.errorText());
    }
}

void GenericEmployeeController::_showError(const QString& message) const { ModernToast::showError(message, screenContext); }

// ---- setters ----

namespace {
// Keeps one document as either an image or a PDF. Picking a file clears the other kind, while
// passing nullopt clears only its own, so removing an image does not lose a chosen PDF. Whether a
// file was picked is noted before the value is moved away.
void setOneOf(bx::Rx<std::optional<QString>>& target, bx::Rx<std::optional<QString>>& other, std::optional<QString> file)
{
    const bool picked = file.has_value();
    target.set(std::move(file));
    if (picked)
        other.set(std::nullopt);
}
} // namespace

void GenericEmployeeController::setAadharImage(std::optional<QString> file) { setOneOf(aadharImage, aadharPdf, std::move(file)); }
void GenericEmployeeController::setAadharPdf(std::optional<QString> file) { setOneOf(aadharPdf, aadharImage, std::move(file)); }
void GenericEmployeeController::setPanImage(std::optional<QString> file) { setOneOf(panImage, panPdf, std::move(file)); }
void GenericEmployeeController::setPanPdf(std::optional<QString> file) { setOneOf(panPdf, panImage, std::move(file)); }
void GenericEmployeeController::setDrivingLicenceImage(std::optional<QString> file) { setOneOf(drivingLicenceImage, drivingLicencePdf, std::move(file)); }
void GenericEmployeeController::setDrivingLicencePdf(std::optional<QString> file) { setOneOf(drivingLicencePdf, drivingLicenceImage, std::move(file)); }
void GenericEmployeeController::setLightBillImage(std::optional<QString> file) { setOneOf(lightBillImage, lightBillPdf, std::move(file)); }
void GenericEmployeeController::setLightBillPdf(std::optional<QString> file) { setOneOf(lightBillPdf, lightBillImage, std::move(file)); }
void GenericEmployeeController::setProfileImage(std::optional<QString> file) { profileImage.set(std::move(file)); }
void GenericEmployeeController::setCommissionYesNo(const QString& value) { commissionYesNo.set(value); }
void GenericEmployeeController::setWorkExperience(const QString& value) { workExperience.set(value); }

// ---- the place search's answer ----

void GenericEmployeeController::applyPlace(const QVariantMap& place)
{
    // A cleared search empties the whole address. Location and address are required and so turn to
    // errors, while the optional pin code ends with neither mark.
    if (place.value(QStringLiteral("cleared")).toBool()) {
        latitude.set(QString());
        longitude.set(QString());
        for (TextEditingController* text : {addressController, locationController, cityController, stateController, countryController, pinCodeController})
            text->clear();
        locationValid.set(false);
        locationError.set(true);
        addressValid.set(false);
        addressError.set(true);
        pinCodeValid.set(false);
        pinCodeError.set(false);
        return;
    }
    const QVariant found = place.value(QStringLiteral("place"));
    // Only a value of exactly this type is unpacked; anything else leaves an empty place, whose
    // missing fields then give empty texts.
    const bool hasPlace = found.metaType() == QMetaType::fromType<SearchLocationPlaces>();
    const SearchLocationPlaces picked = hasPlace ? found.value<SearchLocationPlaces>() : SearchLocationPlaces{};
    // With a "place" key the formatted address is preferred, then the display name, then an empty
    // text. Without the key the plain "formattedAddress" entry is used.
    QString address;
    if (place.contains(QStringLiteral("place")))
        address = picked.formattedAddress ? *picked.formattedAddress : (picked.displayName ? picked.displayName->text.value_or(QString()) : QString());
    else
        address = place.value(QStringLiteral("formattedAddress")).toString();
    // A missing or null entry becomes an empty text, so the new place replaces the old one
    // completely: an answer without a city empties the city instead of keeping the previous one.
    const auto textOf = [&place](const char* key) {
        const QVariant v = place.value(QString::fromLatin1(key));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    cityController->setText(textOf("city"));
    stateController->setText(textOf("state"));
    countryController->setText(textOf("country"));
    latitude.set(textOf("lat"));
    longitude.set(textOf("lng"));
    // Both inputs get the same text, which the user can then edit separately.
    addressController->setText(address);
    locationController->setText(address);

    // A "pincode" entry decides alone, even when it is empty. Only without that key are the
    // address parts searched, and the first one typed "postal_code" ends the search, its long text
    // preferred over the short one.
    QString pin;
    if (place.contains(QStringLiteral("pincode"))) {
        pin = textOf("pincode");
    } else if (hasPlace && picked.addressComponents) {
        for (const SearchLocationPlacesAddressComponents& part : *picked.addressComponents) {
            if (part.types && part.types->contains(QStringLiteral("postal_code"))) {
                pin = part.longText ? *part.longText : part.shortText.value_or(QString());
                break;
            }
        }
    }
    // The found code is taken over as valid without a look at its digits; validateFormFields tests
    // it with isPinCode at submit. An answer without a code empties the input, so the previous
    // place's code does not stay with the new address.
    if (!pin.isEmpty()) {
        pinCodeController->setText(pin);
        pinCodeValid.set(true);
    } else {
        pinCodeController->clear();
        pinCodeValid.set(false);
    }
    pinCodeError.set(false);
    locationValid.set(true);
    locationError.set(false);
    addressValid.set(true);
    addressError.set(false);
}
