/*
 * Runs a vehicle entry form: it holds the field state, checks it, turns it into a request body and
 * asks the server to add, change or delete a vehicle. Owner fields live in the customer selection
 * controller and list choices in the list controller; this class reads and resets both. `onInit`
 * connects the listeners and starts the loads, and `onClose` cuts the listeners and shuts the
 * resets off. A save runs `validateFields`, then `saveBody` in one server call, then empties the
 * form. While `isFetchingDetail` is set, the text listeners leave the marks and the owner alone.
 */
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/status_update_entity.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/helper/module_config_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace {

// Writes both marks together so that a field cannot show as wrong and right at once. The state
// with both marks off comes from the resets, not from here.
void setMarks(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool isError)
{
    error.set(isError);
    valid.set(!isError);
}

// Keeps the digits in their order and drops the rest, so "+91 98765-43210" gives "919876543210".
// Text without digits gives an empty string, which callers must check for.
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar ch : text)
        if (ch.isDigit())
            digits.append(ch);
    return digits;
}

// Gives UTF-8, the encoding the JSON library expects in its strings.
std::string str(const QString& text) { return text.toStdString(); }

// Works for each list type whose entry has an optional `id`. No selection, or a selection without
// an id, is sent as an empty string instead of being left out.
template <class T>
std::string idText(const std::optional<T>& selection)
{
    return selection && selection->id ? std::to_string(*selection->id) : std::string();
}

// A local moment without a zone mark, as the server stores it.
std::string isoText(const std::optional<QDateTime>& moment)
{
    return moment ? str(moment->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))) : std::string();
}

// Gives the day alone, as "2024-03-05", for dates whose time of day has no meaning; no date gives
// an empty string.
std::string dayText(const std::optional<QDate>& day) { return day ? str(day->toString(QStringLiteral("yyyy-MM-dd"))) : std::string(); }

std::string callingCode(const std::optional<Country>& country) { return country ? str(country->callingCode) : std::string(); }

// The owner mobile's country: the chosen one, else India, the form's default.
std::optional<Country> mobileCountryOf(const SelectedCountry& chosen)
{
    // Read with `peek()`, as elsewhere in this controller where a value is wanted once and no
    // subscription to its changes.
    return chosen.peek() ? chosen.peek() : CountryCodeHelper::getCountryFromCode(QStringLiteral("91"));
}

} // namespace

const QStringList GenericVehicleController::ownershipOptions{QStringLiteral("1st Owner"), QStringLiteral("2nd Owner"), QStringLiteral("3rd Owner"),
                                                             QStringLiteral("4th Owner"), QStringLiteral("Company Owned")};
const QStringList GenericVehicleController::rcStatusOptions{QStringLiteral("Available"), QStringLiteral("Not Available"),
                                                            QStringLiteral("Duplicate Applied")};
const QStringList GenericVehicleController::nocRequiredOptions{QStringLiteral("Yes"), QStringLiteral("No")};
const QStringList GenericVehicleController::insuranceTypeOptions{QStringLiteral("Comprehensive"), QStringLiteral("Third Party"),
                                                                 QStringLiteral("Expired"), QStringLiteral("Not Available")};
const QStringList GenericVehicleController::conditionOptions{QStringLiteral("Excellent"),    QStringLiteral("Good Condition"),
                                                             QStringLiteral("Average"),      QStringLiteral("Needs Repair"),
                                                             QStringLiteral("Needs Replacement"), QStringLiteral("Not Checked")};
const QStringList GenericVehicleController::accidentHistoryOptions{QStringLiteral("No Accident"), QStringLiteral("Minor Accident"),
                                                                   QStringLiteral("Major Accident"), QStringLiteral("Unknown")};
const QStringList GenericVehicleController::serviceRequiredOptions{QStringLiteral("Yes"), QStringLiteral("No")};

// The customer selection controller and the text controllers are children of this object and are
// deleted with it. The list controller comes from `screenController` and is not made here, so its
// selections and marks are state held outside this object.
GenericVehicleController::GenericVehicleController(QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      customerSelectionController(new CustomerSelectionController(this)),
      vehicleNumberController(new TextEditingController(this)),
      vehicleNameController(new TextEditingController(this)),
      companyBrandController(new TextEditingController(this)),
      vehicleVariantController(new TextEditingController(this)),
      chassisNoController(new TextEditingController(this)),
      engineNoController(new TextEditingController(this)),
      policyNoController(new TextEditingController(this)),
      kmDrivenController(new TextEditingController(this)),
      remarkController(new TextEditingController(this)),
      groupNameController(new TextEditingController(this))
{
}

GenericVehicleController::~GenericVehicleController() = default;

// This and the getters below forward to the customer selection controller, so the owner's data is
// held once. What is written through them is what the owner form itself reads.
TextEditingController* GenericVehicleController::mobile() const { return customerSelectionController->mobile; }
TextEditingController* GenericVehicleController::ownerName() const { return customerSelectionController->ownerName; }
TextEditingController* GenericVehicleController::email() const { return customerSelectionController->email; }
// Returns a reference that can be written through even from a const controller, because the value
// belongs to the customer selection controller.
bx::Rx<std::optional<Country>>& GenericVehicleController::selectedCountry() const { return customerSelectionController->selectedCountry; }
TextEditingController* GenericVehicleController::mobilephone2() const { return customerSelectionController->mobilephone2; }
TextEditingController* GenericVehicleController::mobilephone3() const { return customerSelectionController->mobilephone3; }
TextEditingController* GenericVehicleController::addressController() const { return customerSelectionController->addressController; }
TextEditingController* GenericVehicleController::locationController() const { return customerSelectionController->locationController; }
TextEditingController* GenericVehicleController::pincodeController() const { return customerSelectionController->pincodeController; }
TextEditingController* GenericVehicleController::cityController() const { return customerSelectionController->cityController; }
TextEditingController* GenericVehicleController::stateController() const { return customerSelectionController->stateController; }
TextEditingController* GenericVehicleController::countryController() const { return customerSelectionController->countryController; }

std::shared_ptr<bx::Rx<QString>> GenericVehicleController::customerGradeId() const
{
    // Each call makes a new observable holding the grade as it is now, as text. It is a snapshot:
    // a later change of the grade does not reach one handed out before.
    return std::make_shared<bx::Rx<QString>>(QString::number(customerSelectionController->customerGradeId.peek()));
}

// Asked on every call: the login and the profile may change while the controller lives.
bool GenericVehicleController::isUsedCarDealer() const
{
    // The test is whether an override is present, not whether it is true. An override of false
    // therefore ends the search here and wins over the route, the login and the profile.
    if (const std::optional<bool> forced = usedCarDealerOverride.peek())
        return *forced;
    // The route can open the form in dealer mode whatever the login is. Arguments of another type
    // than a map are passed over, and a missing key reads as empty text and matches nothing.
    if (const QVariant arguments = bx::Navigation::arguments(); arguments.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = arguments.toMap();
        const QString mode = map.value(QStringLiteral("vehicle_mode")).toString().toLower();
        const QString business = map.value(QStringLiteral("business_type")).toString().toUpper();
        if (mode == QLatin1String("used_vehicle_dealer") || mode == QLatin1String("used_car_dealer") ||
            business == QLatin1String("USED VEHICLE DEALERS") || business == QLatin1String("USED CAR DEALERS"))
            return true;
    }
    const QString login = ReminderModuleConfigHelper::getEffectiveLoginType();
    if (login == QLatin1String("used_vehicle_dealer") || login == QLatin1String("used_car_dealer"))
        return true;
    // The profile is the last source asked. With no profile controller registered, or no business
    // loaded yet, the answer is false for now and may turn true on a later call.
    const auto* profile = bx::findOrNull<ProfileDetailController>();
    if (!profile || profile->businessProfiles.peek().isEmpty())
        return false;
    const GetAllProfileProfileBussinessProfileData& business = profile->businessProfiles.peek().first();
    // Either the category or the subcategory is enough, and the words may stand anywhere in it:
    // "Used Car Dealers" becomes "USED CAR DEALERS" and matches "USED CAR". Only the first
    // business is looked at.
    for (const std::optional<QString>& name : {business.categoryName, business.subCategoryName}) {
        const QString upper = name.value_or(QString()).trimmed().toUpper();
        if (upper.contains(QLatin1String("USED VEHICLE")) || upper.contains(QLatin1String("USED CAR")))
            return true;
    }
    return false;
}

// Tries the forms from strictest to loosest and returns the first that gives a real date. Empty or
// unreadable text gives no value, so callers must handle a missing date.
std::optional<QDateTime> GenericVehicleController::_parseRobustDate(const QString& value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString iso = text;
    // Turns "2024-03-05 10:30:00" into "2024-03-05T10:30:00" for the ISO parser. Position 10 is
    // just after a ten-character date, so a space elsewhere, as in "5 March 2024", is left alone.
    if (const qsizetype space = iso.indexOf(QLatin1Char(' ')); space == 10)
        iso[space] = QLatin1Char('T');
    if (const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs); moment.isValid())
        return moment;
    if (const QDate day = QDate::fromString(iso, Qt::ISODate); day.isValid())
        return QDateTime(day, QTime(0, 0));
    // The day is read before the month, so "05/06/2023" is 5 June. A text that fits no pattern or
    // names an impossible day, such as "31-02-2023", falls through to the year check.
    for (const QString& pattern : {QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")})
        if (const QDate day = QDate::fromString(text, pattern); day.isValid())
            return QDateTime(day, QTime(0, 0));
    bool isNumber = false;
    const int year = text.toInt(&isNumber);
    // A bare year stands for its first day: "2019" becomes 1 January 2019 at midnight. Both limits
    // are excluded, so 1901 to 2099 pass and other numbers give no date.
    if (isNumber && year > 1900 && year < 2100)
        return QDateTime(QDate(year, 1, 1), QTime(0, 0));
    return std::nullopt;
}

QString GenericVehicleController::effectiveCity() const
{
    // The city picked for the owner wins over the text in the city field, which is used when the
    // pick is blank. `effectiveState` follows the same order.
    const QString chosen = customerSelectionController->city.peek().trimmed();
    return !chosen.isEmpty() ? chosen : customerSelectionController->cityController->text().trimmed();
}

QString GenericVehicleController::effectiveState() const
{
    const QString chosen = customerSelectionController->state.peek().trimmed();
    return !chosen.isEmpty() ? chosen : customerSelectionController->stateController->text().trimmed();
}

// Goes from the picked country to the typed one, then to the name of the mobile number's country,
// and last to "India". The result is therefore never empty, unlike the city and the state.
QString GenericVehicleController::effectiveCountry() const
{
    if (const QString chosen = customerSelectionController->country.peek().trimmed(); !chosen.isEmpty())
        return chosen;
    if (const QString typed = customerSelectionController->countryController->text().trimmed(); !typed.isEmpty())
        return typed;
    const std::optional<Country> country = selectedCountry().peek();
    return country && !country->name.trimmed().isEmpty() ? country->name.trimmed() : QStringLiteral("India");
}

// These flags tell that the user has edited a field. Clearing a field in code also goes through
// the text listeners, which set them again, so call this after the fields are emptied.
void GenericVehicleController::resetVehicleTypingStates()
{
    for (bx::Rx<bool>* flag : {&isTypingVehicleNumber, &isTypingVehicleName, &isTypingCompanyBrand, &isTypingVehicleVariant, &isTypingChassisNo,
                               &isTypingEngineNo, &isTypingPolicyNo})
        flag->set(false);
}

// Besides the vehicle's own marks this clears the owner's date, location and address marks. The
// mobile, name and email marks are left for `resetErrorStates`, so starting another vehicle for
// the same owner keeps them.
void GenericVehicleController::resetVehicleErrorStates()
{
    CustomerSelectionController* s = customerSelectionController;
    for (bx::Rx<bool>* flag : {&vehicleNumberError, &vehicleNameError, &companyBrandError, &vehicleVariantError, &chassisNoError, &engineNoError,
                               &policyNoError, &purchaseDateError, &insuranceExpiryError, &pucExpiryError, &s->birthDateError,
                               &s->anniversaryDateError, &s->locationError, &s->addressError})
        flag->set(false);
}

// The wider reset: the vehicle reset first, then the owner's main fields and the marks of the list
// choices. Used when the owner is dropped as well.
void GenericVehicleController::resetErrorStates()
{
    resetVehicleErrorStates();
    CustomerSelectionController* s = customerSelectionController;
    CustomListController* l = customListController;
    for (bx::Rx<bool>* flag : {&s->mobileError, &s->ownerNameError, &s->emailError, &l->vehicleCategoryError, &l->vehicleTypeError, &l->fuelTypeError,
                               &l->gearTypeError, &l->vehicleColorError, &l->numberPlateColorError, &l->reminderMonthError, &l->reminderKmError})
        flag->set(false);
}

// The counterpart of `resetVehicleErrorStates` for the valid marks. A field added to one list
// belongs in the other too, or a reset leaves it half marked.
void GenericVehicleController::resetVehicleSuccessStates()
{
    CustomerSelectionController* s = customerSelectionController;
    for (bx::Rx<bool>* flag : {&vehicleNumberValid, &vehicleNameValid, &companyBrandValid, &vehicleVariantValid, &chassisNoValid, &engineNoValid,
                               &policyNoValid, &purchaseDateValid, &insuranceExpiryValid, &pucExpiryValid, &s->birthDateSuccess,
                               &s->anniversaryDateSuccess, &s->locationSuccess, &s->addressSuccess})
        flag->set(false);
}

void GenericVehicleController::resetSuccessStates()
{
    resetVehicleSuccessStates();
    CustomerSelectionController* s = customerSelectionController;
    CustomListController* l = customListController;
    for (bx::Rx<bool>* flag : {&s->mobileSuccess, &s->ownerNameSuccess, &s->emailSuccess, &l->vehicleCategoryValid, &l->vehicleTypeValid, &l->fuelTypeValid,
                               &l->gearTypeValid, &l->vehicleColorValid, &l->numberPlateColorValid, &l->reminderMonthValid, &l->reminderKmValid})
        flag->set(false);
}

namespace {

// Empties the values only. Their marks are separate flags, so the callers clear those themselves.
void clearVehicleSelections(CustomListController* l)
{
    l->selectedVehicleCategory.set(std::nullopt);
    l->selectedVehicleType.set(std::nullopt);
    l->selectedFuelType.set(std::nullopt);
    l->selectedGearType.set(std::nullopt);
    l->selectedVehicleColor.set(std::nullopt);
    l->selectedNumberPlateColor.set(std::nullopt);
    l->selectedReminderMonth.set(std::nullopt);
    l->selectedReminderKm.set(std::nullopt);
}

// Covers both marks of the six vehicle choices. The two reminder choices are not among them;
// `resetErrorStates` and `resetSuccessStates` clear theirs.
void clearSixSelectionMarks(CustomListController* l)
{
    for (bx::Rx<bool>* flag : {&l->vehicleCategoryError, &l->vehicleCategoryValid, &l->vehicleTypeError, &l->vehicleTypeValid, &l->fuelTypeError,
                               &l->fuelTypeValid, &l->gearTypeError, &l->gearTypeValid, &l->vehicleColorError, &l->vehicleColorValid,
                               &l->numberPlateColorError, &l->numberPlateColorValid})
        flag->set(false);
}

void closeOwnerSections(CustomerSelectionController* s)
{
    s->isIdentityExpanded.set(false);
    s->isLocationExpanded.set(false);
    s->isGradeDatesTagsExpanded.set(false);
}

} // namespace

// Empties the vehicle's fields, dates, options and pictures and leaves the owner's text as it is,
// which is what lets `resetFormAddNewVehicle` keep the same customer.
void GenericVehicleController::_clearAllFields()
{
    for (TextEditingController* field : {vehicleNumberController, vehicleNameController, companyBrandController, vehicleVariantController,
                                         chassisNoController, engineNoController, policyNoController, kmDrivenController, remarkController})
        field->clear();
    for (auto* date : {&purchaseDate, &insuranceExpiryDate, &pucExpiryDate})
        date->set(std::nullopt);
    for (auto* option : {&ownership, &rcStatus, &nocRequired, &insuranceType, &exteriorCondition, &interiorCondition, &engineCondition,
                         &batteryCondition, &acCondition, &tyreCondition, &accidentHistory, &serviceRequired})
        option->set(std::nullopt);
    vehiclePhotos.set({});
    documentImages.set({});
    kmDrivenError.set(false);
    ownershipError.set(false);
}

// Empties owner and vehicle together. With `skipRequiredFieldErrors` true, the error marks of the
// vehicle number and name stay as they stand; the remaining vehicle marks listed here are cleared
// either way.
void GenericVehicleController::resetAllFormFields(bool skipRequiredFieldErrors)
{
    // A late caller, such as a save whose reply arrives after `onClose`, must not write to the
    // form any more.
    if (m_closed)
        return;
    resetCustomerFields();
    // The fields are emptied before the marks are reset. An emptied vehicle number counts as too
    // short for its listener, so the other order could leave a fresh form showing an error.
    for (TextEditingController* field : {vehicleNumberController, vehicleNameController, companyBrandController, vehicleVariantController,
                                         chassisNoController, engineNoController, policyNoController})
        field->clear();
    for (auto* date : {&purchaseDate, &insuranceExpiryDate, &pucExpiryDate})
        date->set(std::nullopt);
    clearVehicleSelections(customListController);
    if (!skipRequiredFieldErrors) {
        vehicleNumberError.set(false);
        vehicleNameError.set(false);
    }
    for (bx::Rx<bool>* flag : {&companyBrandError, &vehicleVariantError, &purchaseDateError, &chassisNoError, &engineNoError, &policyNoError,
                               &vehicleNumberValid, &vehicleNameValid, &companyBrandValid, &vehicleVariantValid, &purchaseDateValid,
                               &chassisNoValid, &engineNoValid, &policyNoValid})
        flag->set(false);
    // Must follow the clearing above, which the listeners count as typing.
    resetVehicleTypingStates();
    // The suggestions belong to the text just removed and would otherwise be offered for the next
    // vehicle.
    customListController->vehicleNameList.set({});
    brandSuggestions.set({});
    variantSuggestions.set({});
    kmDrivenController->clear();
    remarkController->clear();
    for (auto* option : {&ownership, &rcStatus, &nocRequired, &insuranceType, &exteriorCondition, &interiorCondition, &engineCondition,
                         &batteryCondition, &acCondition, &tyreCondition, &accidentHistory, &serviceRequired})
        option->set(std::nullopt);
    vehiclePhotos.set({});
    documentImages.set({});
    kmDrivenError.set(false);
    ownershipError.set(false);
    // Set again after the customer fields were reset, so a dealer's form keeps the grade, dates
    // and tags section hidden.
    if (isUsedCarDealer())
        customerSelectionController->hideGradeDatesTags.set(true);
    isCustomerSelected.set(false);
    isEditMode.set(false);
    customListController->vehicleList.set({});
    ownerVehicles.set({});
    canEditOwner.set(true);
    showValidationErrors.set(false);
}

// Brings the whole form back to its starting state, owner included. `_save` calls it after a
// success, so whatever is needed from the fields must be read before.
void GenericVehicleController::resetForm()
{
    if (m_closed)
        return;
    customerSearchResults.set({});
    customListController->vehicleNameList.set({});
    customListController->vehicleList.set({});
    ownerVehicles.set({});
    isCustomerSelected.set(false);
    resetAllFormFields(false);
    resetVehicleTypingStates();
    // Runs after the fields were emptied, so marks raised by the listeners during the clearing are
    // removed too.
    resetErrorStates();
    resetSuccessStates();
    isEditMode.set(false);
    canEditOwner.set(true);
    clearVehicleSelections(customListController);
    clearSixSelectionMarks(customListController);
    // A debounced lookup still waiting would otherwise run for text that is no longer in the form.
    for (DebounceHelper* timer : {&nameDebounceTimer, &brandDebounceTimer, &variantDebounceTimer})
        timer->cancel();
    identityDocumentsExpanded.set(false);
    closeOwnerSections(customerSelectionController);
    // Comes last so that the default group is chosen on the emptied form. It uses the groups
    // already loaded and asks the server for nothing.
    applyDefaultGroup(customListController->groupNameList.peek());
}

// Starts another vehicle for the same owner: the customer fields and the selected customer are not
// reset, unlike in `resetForm`. The owner's sections are folded and the default group is applied
// again.
void GenericVehicleController::resetFormAddNewVehicle()
{
    customListController->vehicleNameList.set({});
    // The fields go first, then the typing, error and valid flags, because emptying a field makes
    // its listener set those flags.
    _clearAllFields();
    resetVehicleTypingStates();
    resetVehicleErrorStates();
    resetVehicleSuccessStates();
    canEditOwner.set(true);
    identityDocumentsExpanded.set(false);
    closeOwnerSections(customerSelectionController);
    clearVehicleSelections(customListController);
    clearSixSelectionMarks(customListController);
    for (DebounceHelper* timer : {&nameDebounceTimer, &brandDebounceTimer, &variantDebounceTimer})
        timer->cancel();
    applyDefaultGroup(customListController->groupNameList.peek());
}

// ---- start and end ----

void GenericVehicleController::onInit()
{
    CustomerSelectionController* s = customerSelectionController;
    // Detached tasks run on without holding up the start of the form. The text given with each one
    // names it.
    bx::startDetached(_checkLoginType(), QStringLiteral("vehicle login check"));
    bx::startDetached(customListController->fetchProfileSettings(true), QStringLiteral("vehicle profile settings"));
    closeOwnerSections(s);
    if (isUsedCarDealer())
        s->hideGradeDatesTags.set(true);
    // Groups loaded earlier are used at once; otherwise they are fetched, and the worker set up
    // below applies the default when the list changes.
    if (!customListController->groupNameList.peek().isEmpty())
        applyDefaultGroup(customListController->groupNameList.peek());
    else
        bx::startDetached(fetchGroupNameList(), QStringLiteral("vehicle group list"));
    m_groupWorker = bx::ever(customListController->groupNameList, [this](const QList<AccountMasterData>& groups) { applyDefaultGroup(groups); }, this);
    // Remembered before the listener is connected, so that a number already in the field is not
    // taken for a new entry at the first signal.
    lastMobileText = mobile()->text().trimmed();
    // The connections are kept so that `onClose` can cut them while both objects still exist.
    m_listeners.append(connect(mobile(), &TextEditingController::textChanged, this, [this] { _onMobileChanged(); }));
    // Any change of `selectedCustomer` refills the owner's address and dates, whether the user
    // picked the customer or `_pickSoleSearchResult` did.
    m_customerWorker = bx::ever(selectedCustomer, [this](const std::optional<CustomerListData>& customer) { _fillOwnerAddress(customer); }, this);
    // Waits until after the frame, when the owner form can have its screen context. A country
    // chosen by then is kept; the default is set only where there is none.
    bx::afterFrame(this, [this] {
        CustomerSelectionController* form = customerSelectionController;
        if (!form->hasScreenContext() || form->selectedCountry.peek())
            return;
        // The default country is a convenience, so an exception here is logged and the form goes
        // on without it.
        try {
            if (const std::optional<Country> india = CountryCodeHelper::getCountryFromCode(QStringLiteral("91"))) {
                form->selectedCountry.set(india);
                AppLogger::i(QStringLiteral("India country set: ") + india->name + QStringLiteral(" (") + india->callingCode + QStringLiteral(")"));
            }
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error setting country: ") + QString::fromUtf8(e.what()));
        }
    });
    bx::startDetached(fetchRegistrationTypeList(), QStringLiteral("vehicle registration types"));
    _attachListeners();
}

void GenericVehicleController::_attachListeners()
{
    // Connects one field to its three flags. The flags are captured by reference, which holds
    // because they are members of this controller and the connection ends with it.
    const auto watch = [this](TextEditingController* field, bx::Rx<bool>& typing, bx::Rx<bool>& error, bx::Rx<bool>& valid,
                              std::function<bool(const QString&)> isValid, bool errorIsOpposite) {
        m_listeners.append(connect(field, &TextEditingController::textChanged, this,
                                   [this, &typing, &error, &valid, isValid = std::move(isValid), errorIsOpposite](const QString& text) {
                                       // Text put in while a record is being loaded is not typing
                                       // and must not mark the fields.
                                       if (isFetchingDetail.peek())
                                           return;
                                       const bool ok = isValid(text.trimmed());
                                       typing.set(true);
                                       // With `errorIsOpposite` false, bad text just loses its
                                       // valid mark and no error shows, which suits a field that
                                       // may stay empty. With it true, the two marks are
                                       // opposites.
                                       error.set(errorIsOpposite && !ok);
                                       valid.set(ok);
                                   }));
    };
    const auto filled = [](const QString& trimmed) { return !trimmed.isEmpty(); };
    // "MH" has two characters and gives an error; "MH1" has three and is valid. The text is
    // trimmed before counting, and `validateFields` uses the same limit, so keep the two in step.
    watch(vehicleNumberController, isTypingVehicleNumber, vehicleNumberError, vehicleNumberValid,
          [](const QString& trimmed) { return trimmed.size() >= 3; }, true);
    watch(vehicleNameController, isTypingVehicleName, vehicleNameError, vehicleNameValid, filled, true);
    // From here on the fields are optional: text in them shows as valid, and emptying them shows
    // nothing.
    watch(companyBrandController, isTypingCompanyBrand, companyBrandError, companyBrandValid, filled, false);
    watch(vehicleVariantController, isTypingVehicleVariant, vehicleVariantError, vehicleVariantValid, filled, false);
    watch(chassisNoController, isTypingChassisNo, chassisNoError, chassisNoValid, filled, false);
    watch(engineNoController, isTypingEngineNo, engineNoError, engineNoValid, filled, false);
    watch(policyNoController, isTypingPolicyNo, policyNoError, policyNoValid, filled, false);
}

// Publishes the typed number and, once the field has been emptied, forgets the owner found for it.
// Changing one number into another does not reset the owner here.
void GenericVehicleController::_onMobileChanged()
{
    const QString typed = mobile()->text().trimmed();
    // The number of a loading record is remembered but not published, so the first signal after
    // the load is compared with the right text.
    if (isFetchingDetail.peek()) {
        lastMobileText = typed;
        return;
    }
    mobileQuery.set(typed);
    // The texts are compared trimmed, so adding a space at the end does not count as a change.
    if (typed == lastMobileText)
        return;
    // Stored before the reset below. If the reset changes the mobile field, this method is entered
    // again, finds the same text and returns, so it does not go round in circles.
    lastMobileText = typed;
    if (!typed.isEmpty())
        return;
    resetCustomerFields();
    customListController->vehicleList.set({});
    ownerVehicles.set({});
    isCustomerSelected.set(false);
}

// Runs on each change of the selected customer. A customer fills the address and dates; no
// customer empties them.
void GenericVehicleController::_fillOwnerAddress(const std::optional<CustomerListData>& customer)
{
    if (isFetchingDetail.peek())
        return;
    CustomerSelectionController* s = customerSelectionController;
    // Deselecting takes the former customer's address, dates and marks away, so they are not saved
    // with the next owner.
    if (!customer) {
        s->locationController->clear();
        s->addressController->clear();
        for (bx::Rx<bool>* flag : {&s->locationError, &s->locationSuccess, &s->addressError, &s->addressSuccess, &s->birthDateError,
                                   &s->birthDateSuccess, &s->anniversaryDateError, &s->anniversaryDateSuccess})
            flag->set(false);
        s->city.set(QString());
        s->state.set(QString());
        s->country.set(QString());
        s->birthDate.set(std::nullopt);
        s->anniversaryDate.set(std::nullopt);
        return;
    }
    // From here on, values the record lacks are skipped, so an address the user has typed survives
    // choosing a customer without one.
    if (const QString location = customer->location.text(); !location.isEmpty()) {
        s->locationController->setText(location);
        s->locationSuccess.set(true);
        s->locationError.set(false);
    }
    if (const QString address = customer->address.text(); !address.isEmpty()) {
        s->addressController->setText(address);
        s->addressSuccess.set(true);
        s->addressError.set(false);
    }
    if (!customer->city.isEmpty())
        s->city.set(customer->city.text());
    if (!customer->state.isEmpty())
        s->state.set(customer->state.text());
    if (!customer->country.isEmpty())
        s->country.set(customer->country.text());
    if (!customer->birthdayDate.isEmpty()) {
        const std::optional<QDateTime> birthday = _parseRobustDate(customer->birthdayDate.text());
        // A date that cannot be read empties the field and shows neither mark: the fault lies in
        // the stored text, not in the user's entry.
        s->birthDate.set(birthday ? std::optional<QDate>(birthday->date()) : std::nullopt);
        s->birthDateSuccess.set(birthday.has_value());
        s->birthDateError.set(false);
    }
    if (!customer->anniversaryDate.isEmpty()) {
        const std::optional<QDateTime> anniversary = _parseRobustDate(customer->anniversaryDate.text());
        s->anniversaryDate.set(anniversary ? std::optional<QDate>(anniversary->date()) : std::nullopt);
        s->anniversaryDateSuccess.set(anniversary.has_value());
        s->anniversaryDateError.set(false);
    }
}

// Ends the form's work: waiting lookups are cancelled, the text listeners cut, and the closed flag
// turns later resets into no-ops.
void GenericVehicleController::onClose()
{
    for (DebounceHelper* timer : {&nameDebounceTimer, &brandDebounceTimer, &variantDebounceTimer})
        timer->cancel();
    for (const QMetaObject::Connection& listener : std::as_const(m_listeners))
        disconnect(listener);
    m_listeners.clear();
    m_closed = true;
}

void GenericVehicleController::_pickSoleSearchResult()
{
    // A copy, so `only` below stays valid even if setting the customer makes a listener change the
    // search results.
    const QList<CustomerListData> results = customerSearchResults.peek();
    // Acts only on a single result and only while no customer is chosen. Several results need the
    // user's choice, and a choice already made is not replaced.
    if (results.size() != 1 || selectedCustomer.peek())
        return;
    const CustomerListData& only = results.first();
    const QString typed = mobile()->text().trimmed();
    const QString stored = only.phoneno.value_or(QString()).trimmed();
    // Both must hold digits: an empty stored phone would otherwise end every number.
    const QString storedDigits = digitsOf(stored);
    if (digitsOf(typed).isEmpty() || storedDigits.isEmpty())
        return;
    // Either number may carry the country code. Stored "919876543210" ends with typed
    // "9876543210"; typed "+919876543210" ends with the digits of stored "98765 43210". With
    // neither ending, the result is another person's and is left alone.
    if (!stored.endsWith(typed) && !typed.endsWith(storedDigits))
        return;
    // Setting this also starts the worker from `onInit`, which fills the address and dates.
    selectedCustomer.set(only);
    isCustomerSelected.set(true);
    // The stored name and email fill empty fields only; what the user has typed stays.
    if (ownerName()->text().trimmed().isEmpty() && only.username && !only.username->isEmpty())
        ownerName()->setText(*only.username);
    if (email()->text().trimmed().isEmpty() && only.email && !only.email->isEmpty())
        email()->setText(*only.email);
}

// Checks in a fixed order and stops at the first failure, so later fields keep their earlier
// marks. Most failures show a toast; missing GST details and the dealer's two gaps are shown on
// the fields alone. It also changes state: focus, marks and perhaps the selected customer.
bool GenericVehicleController::validateFields(bool requireCustomer, QWidget* context)
{
    // Returns false so that a check can show its message and leave in one statement.
    const auto fail = [context](const QString& message) {
        ModernToast::showError(message, context);
        return false;
    };
    CustomerSelectionController* s = customerSelectionController;

    // 1
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // From now on errors may show, and the typing flags go off so that the fields count as
    // finished.
    showValidationErrors.set(true);
    for (bx::Rx<bool>* typing :
         {&isTypingVehicleNumber, &isTypingVehicleName, &isTypingCompanyBrand, &isTypingVehicleVariant, &isTypingChassisNo, &isTypingEngineNo})
        typing->set(false);

    // 2 to 6
    const bool ownerPresent = !mobile()->text().trimmed().isEmpty() || !ownerName()->text().trimmed().isEmpty() || selectedCustomer.peek();
    // A vehicle may be saved without an owner when the caller does not require one. As soon as a
    // number, a name or a selected customer is present, the owner has to be complete.
    if (ownerPresent || requireCustomer) {
        // Must come before the name check, because it may fill an empty owner name from the sole
        // search result.
        _pickSoleSearchResult();
        const bool mobileOk = MobileValidator::validateMobile(mobile()->text().trimmed(), mobileCountryOf(selectedCountry())).isValid;
        setMarks(s->mobileError, s->mobileSuccess, !mobileOk);
        if (!mobileOk)
            return fail(QStringLiteral("Please enter a valid mobile number (at least 10 digits)"));
        const bool nameOk = ownerName()->text().trimmed().size() >= 3;
        setMarks(s->ownerNameError, s->ownerNameSuccess, !nameOk);
        if (!nameOk)
            return fail(QStringLiteral("Please enter owner name (at least 3 characters)"));
        // Results that stay unpicked mean the owner may already exist. With no results at all the
        // typed owner passes as a new customer.
        if (requireCustomer && !customerSearchResults.peek().isEmpty() && !selectedCustomer.peek())
            return fail(QStringLiteral("Please select a customer from the list"));
    }

    // 7, 8
    const bool numberOk = vehicleNumberController->text().trimmed().size() >= 3;
    setMarks(vehicleNumberError, vehicleNumberValid, !numberOk);
    if (!numberOk)
        return fail(QStringLiteral("Please enter a valid Vehicle Number"));
    const bool vehicleNameOk = !vehicleNameController->text().trimmed().isEmpty();
    setMarks(vehicleNameError, vehicleNameValid, !vehicleNameOk);
    if (!vehicleNameOk)
        return fail(QStringLiteral("Please enter Vehicle Name"));

    // 9
    if (const QString mail = email()->text().trimmed(); !mail.isEmpty()) {
        // Static so that the pattern is compiled once. It wants a dot and at least two letters at
        // the end, so a domain without a dot is refused. An empty email is not checked at all.
        static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
        const bool mailOk = pattern.match(mail).hasMatch();
        setMarks(s->emailError, s->emailSuccess, !mailOk);
        if (!mailOk)
            return fail(QStringLiteral("Please enter a valid email address"));
    }

    // 10
    if (const QString pin = s->pincodeController->text().trimmed(); !pin.isEmpty() && !party_rules::isPincode(pin)) {
        setMarks(s->pincodeError, s->pincodeSuccess, true);
        return fail(QStringLiteral("Please enter a valid 6-digit Pincode"));
    }

    // 11, 12
    struct ExtraPhone {
        TextEditingController* field;
        SelectedCountry* country;
        bx::Rx<bool>* error;
        bx::Rx<bool>* valid;
        // Starts the message, so the user can tell which of the two numbers is wrong.
        QString prefix;
    };
    for (const ExtraPhone& phone : {ExtraPhone{s->mobilephone2, &s->selectedCountry2, &s->mobilephone2Error, &s->mobilephone2Success,
                                               QStringLiteral("Phone 2: ")},
                                    ExtraPhone{s->mobilephone3, &s->selectedCountry3, &s->mobilephone3Error, &s->mobilephone3Success,
                                               QStringLiteral("Phone 3: ")}}) {
        const QString number = phone.field->text().trimmed();
        if (number.isEmpty())
            continue;
        // An extra number without a country of its own is checked by the main number's country.
        // `saveBody` uses the same fallback for its calling code.
        const std::optional<Country> country = phone.country->peek() ? phone.country->peek() : mobileCountryOf(selectedCountry());
        const ValidationResult result = MobileValidator::validateMobile(number, country);
        setMarks(*phone.error, *phone.valid, !result.isValid);
        if (!result.isValid)
            return fail(phone.prefix + result.errorMessage.value_or(QStringLiteral("Invalid number")));
    }

    // 13
    if (const QString gstin = s->gstController->text().trimmed(); !gstin.isEmpty()) {
        // The owner form's own check does the marking and supplies the message. The sections are
        // unfolded because the marked field may sit in a folded one.
        if (!s->validateGst(gstin)) {
            s->expandSectionsWithErrors();
            const QString message = s->gstErrorMessage.peek();
            return fail(message.isEmpty() ? QStringLiteral("Please enter a valid GST number") : message);
        }
        // A GST number makes the company details compulsory: PAN, company name, city, state,
        // pincode and a selected country. Without a GST number none of them is required here.
        const bool complete = !s->panController->text().trimmed().isEmpty() && !s->companyNameController->text().trimmed().isEmpty() &&
                              !s->cityController->text().trimmed().isEmpty() && !s->stateController->text().trimmed().isEmpty() &&
                              !s->pincodeController->text().trimmed().isEmpty() && selectedCountry().peek().has_value();
        if (!complete) {
            // The owner form's GST check has marked the gaps.
            s->expandSectionsWithErrors();
            return false;
        }
    }

    // 14
    if (const QString pan = s->panController->text().trimmed().toUpper(); !pan.isEmpty()) {
        // Five letters, four digits and one letter, so "ABCDE1234F" passes. The text was
        // upper-cased for the check, so small letters are accepted too.
        static const QRegularExpression pattern(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"));
        if (!pattern.match(pan).hasMatch()) {
            setMarks(s->panError, s->panSuccess, true);
            s->expandSectionsWithErrors();
            return fail(QStringLiteral("Please enter a valid PAN Number"));
        }
    }

    // 15
    if (const QString aadhar = s->aadharController->text().trimmed(); !aadhar.isEmpty() && !party_rules::isAadhaar(aadhar)) {
        setMarks(s->aadharError, s->aadharSuccess, true);
        s->expandSectionsWithErrors();
        return fail(QStringLiteral("Please enter a valid 12-digit Aadhar Number"));
    }

    // 16
    // Until the types are loaded no type can be chosen, and the save must not be refused for it.
    if (!hideRegistrationType.peek() && !showTaxType.peek() && !registrationTypes.peek().isEmpty()) {
        const std::optional<int> type = selectedRegistrationTypeId.peek();
        // Reached only when the registration type is shown, the tax type is not, and the types are
        // loaded. A missing choice then stops the save.
        setMarks(registrationTypeError, registrationTypeValid, !type.has_value());
        if (!type)
            return fail(QStringLiteral("Please select Registration Type"));
        if (*type == party_rules::kRegisteredRegularTypeId) {
            bool gap = false;
            // Notes a gap instead of returning from the check, so all missing fields are marked in
            // one go and the user need not press save once for each.
            const auto require = [&gap](const TextEditingController* field, bx::Rx<bool>& error, bx::Rx<bool>& valid) {
                if (!field->text().trimmed().isEmpty())
                    return true;
                setMarks(error, valid, true);
                gap = true;
                return false;
            };
            // Fields in a hidden section are not demanded, since the user could not fill them in.
            if (!s->hideLocationInfo.peek()) {
                require(s->cityController, s->cityError, s->citySuccess);
                require(s->stateController, s->stateError, s->stateSuccess);
                require(s->countryController, s->countryError, s->countrySuccess);
                require(s->pincodeController, s->pincodeError, s->pincodeSuccess);
                require(s->companyNameController, s->companyNameError, s->companyNameSuccess);
            }
            if (!s->hideIdentityTax.peek())
                require(s->gstController, s->gstError, s->gstSuccess);
            if (gap)
                return fail(QStringLiteral("Company/Party, City, State, Country, Pincode and GST are compulsory for REGISTERED-REGULAR"));
        }
    }

    // 17
    companyBrandValid.set(!companyBrandController->text().trimmed().isEmpty());
    // These fields are optional, so they get a valid mark when filled and no error when empty.
    // None of them can stop the save.
    vehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());
    chassisNoValid.set(!chassisNoController->text().trimmed().isEmpty());
    engineNoValid.set(!engineNoController->text().trimmed().isEmpty());
    insuranceExpiryValid.set(insuranceExpiryDate.peek().has_value());
    pucExpiryValid.set(pucExpiryDate.peek().has_value());
    CustomListController* lists = customListController;
    lists->vehicleCategoryValid.set(lists->selectedVehicleCategory.peek().has_value());
    lists->vehicleTypeValid.set(lists->selectedVehicleType.peek().has_value());
    lists->fuelTypeValid.set(lists->selectedFuelType.peek().has_value());
    lists->gearTypeValid.set(lists->selectedGearType.peek().has_value());
    lists->vehicleColorValid.set(lists->selectedVehicleColor.peek().has_value());
    lists->numberPlateColorValid.set(lists->selectedNumberPlateColor.peek().has_value());
    lists->reminderMonthValid.set(lists->selectedReminderMonth.peek().has_value());
    lists->reminderKmValid.set(lists->selectedReminderKm.peek().has_value());
    s->birthDateSuccess.set(s->birthDate.peek().has_value());
    s->anniversaryDateSuccess.set(s->anniversaryDate.peek().has_value());
    s->locationSuccess.set(!s->locationController->text().trimmed().isEmpty());

    // 18: the dealer's two gaps show on their fields only.
    if (!isUsedCarDealer())
        return true;
    // For a dealer, kilometres and ownership are compulsory. Both marks are set before the result
    // is read, so both gaps show together.
    kmDrivenError.set(kmDrivenController->text().trimmed().isEmpty());
    ownershipError.set(ownership.peek().value_or(QString()).isEmpty());
    return !kmDrivenError.peek() && !ownershipError.peek();
}

// Builds the full request from the current fields and changes nothing. It does no checks of its
// own, so call it after `validateFields`. Most empty values are sent as empty strings; the
// optional ids further down are left out.
nlohmann::ordered_json GenericVehicleController::saveBody(const QString& vehicleId, const QString& customerId) const
{
    const CustomerSelectionController* s = customerSelectionController;
    const CustomListController* lists = customListController;
    const std::string code = callingCode(mobileCountryOf(selectedCountry()));
    // An extra number without a country takes the main number's calling code. With the main at 91
    // and no second country, the second code is 91 too, even when the second number is empty.
    const auto extraCode = [&code](const SelectedCountry& other) { return other.peek() ? callingCode(other.peek()) : code; };
    const auto text = [](const TextEditingController* field) { return str(field->text()); };
    const auto trimmed = [](const TextEditingController* field) { return str(field->text().trimmed()); };
    const bool dealer = isUsedCarDealer();

    nlohmann::ordered_json body;
    body["vehicle_id"] = str(vehicleId);
    body["customer_id"] = str(customerId);
    body["countryCode"] = code;
    body["mobile_number"] = text(s->mobile);
    body["business_countrycode"] = code;
    body["business_phoneno"] = trimmed(s->mobile);
    body["business_countrycode2"] = extraCode(s->selectedCountry2);
    body["business_phoneno2"] = trimmed(s->mobilephone2);
    body["business_countrycode3"] = extraCode(s->selectedCountry3);
    body["business_phoneno3"] = trimmed(s->mobilephone3);
    body["name"] = text(s->ownerName);
    body["email"] = text(s->email);
    body["vehicle_number"] = text(vehicleNumberController);
    // Sends the part before the first hyphen, trimmed: "Swift - Petrol" goes out as "Swift", and a
    // name without a hyphen goes out whole.
    body["vehicle_name"] = str(vehicleNameController->text().section(QLatin1Char('-'), 0, 0).trimmed());
    body["company_brand"] = text(companyBrandController);
    body["vehicle_variant"] = text(vehicleVariantController);
    body["vehicle_category"] = idText(lists->selectedVehicleCategory.peek());
    body["vehicle_type"] = idText(lists->selectedVehicleType.peek());
    body["fuel_type"] = idText(lists->selectedFuelType.peek());
    body["gear_type"] = idText(lists->selectedGearType.peek());
    body["vehicle_color"] = idText(lists->selectedVehicleColor.peek());
    body["number_plate_color_id"] = idText(lists->selectedNumberPlateColor.peek());
    body["chassis_no"] = text(chassisNoController);
    body["engine_no"] = text(engineNoController);
    body["purchase_date"] = isoText(purchaseDate.peek());
    body["policy_no"] = text(policyNoController);
    body["insurance_expiry_date"] = isoText(insuranceExpiryDate.peek());
    body["puc_expiry_date"] = isoText(pucExpiryDate.peek());
    // A dealer's request has no reminder keys at all, which is not the same as sending them empty.
    if (!dealer) {
        // "5,000 KM" is sent as 5000.
        const std::optional<ReminderKmListReminderKm> km = lists->selectedReminderKm.peek();
        const QString kmName = km ? km->name.value_or(QString()) : QString();
        body["reminder_km"] = str(digitsOf(QString(kmName).remove(QStringLiteral("KM"))).trimmed());
        body["reminder_month_id"] = idText(lists->selectedReminderMonth.peek());
    }
    body["address"] = trimmed(s->addressController);
    body["location"] = trimmed(s->locationController);
    // City, state and country go through the effective getters, so a picked value wins over typed
    // text and the country is never empty.
    body["city"] = str(effectiveCity());
    body["state"] = str(effectiveState());
    body["country"] = str(effectiveCountry());
    body["latitude"] = str(s->latitude.peek().trimmed());
    body["longitude"] = str(s->longitude.peek().trimmed());
    body["pin_code"] = trimmed(s->pincodeController);
    if (!dealer) {
        body["birthday_date"] = dayText(s->birthDate.peek());
        body["anniversary_date"] = dayText(s->anniversaryDate.peek());
    }
    body["company_name"] = trimmed(s->companyNameController);
    body["pan_number"] = trimmed(s->panController);
    body["aadhar_number"] = trimmed(s->aadharController);
    body["gst_number"] = trimmed(s->gstController);
    // Grade 0 stands for no grade and is left out, as is the grade of any dealer's customer.
    if (!dealer && s->customerGradeId.peek() != 0)
        body["customer_grade_id"] = std::to_string(s->customerGradeId.peek());
    // The same id goes out under two keys. With no group chosen, neither key is sent.
    if (const std::optional<int> group = selectedGroupId.peek()) {
        body["customer_group"] = std::to_string(*group);
        body["group_name_id"] = std::to_string(*group);
    }
    if (const std::optional<int> type = selectedRegistrationTypeId.peek())
        body["registration_type_id"] = std::to_string(*type);
    if (!taxType.peek().isEmpty())
        body["tax_type"] = str(taxType.peek());
    // Merged last, so the dealer's values and the pictures follow the common ones, and a key
    // present in both would take the value from here.
    const nlohmann::ordered_json payload = _getUsedCarPayload();
    for (const auto& [key, value] : payload.items())
        body[key] = value;
    return body;
}

// Collects the dealer's details and the pictures. Starts as an empty object rather than null, so
// the caller can walk it even when nothing is added.
nlohmann::ordered_json GenericVehicleController::_getUsedCarPayload() const
{
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    if (isUsedCarDealer()) {
        if (const QString km = kmDrivenController->text().trimmed(); !km.isEmpty())
            payload["km_driven"] = str(km);
        // Pairs each request key with the member holding the choice. A new option needs its row
        // here to be sent, and its place in the two field-clearing lists to be reset.
        const std::pair<const char*, const bx::Rx<std::optional<QString>>*> options[] = {
            {"ownership", &ownership},
            {"rc_status", &rcStatus},
            {"noc_required", &nocRequired},
            {"insurance_type", &insuranceType},
            {"exterior_condition", &exteriorCondition},
            {"interior_condition", &interiorCondition},
            {"engine_condition", &engineCondition},
            {"battery_condition", &batteryCondition},
            {"ac_condition", &acCondition},
            {"tyre_condition", &tyreCondition},
            {"accident_history", &accidentHistory},
            {"service_required", &serviceRequired},
        };
        // An option without a choice is left out, not sent empty.
        for (const auto& [key, option] : options)
            if (const QString chosen = option->peek().value_or(QString()); !chosen.isEmpty())
                payload[key] = str(chosen);
        if (const QString remark = remarkController->text().trimmed(); !remark.isEmpty())
            payload["remark"] = str(remark);
    }
    // Pictures are not tied to the dealer check above and go out for every kind of shop.
    if (const QStringList photos = vehiclePhotos.peek(); !photos.isEmpty()) {
        nlohmann::ordered_json references = nlohmann::ordered_json::array();
        nlohmann::ordered_json images = nlohmann::ordered_json::array();
        for (const QString& photo : photos) {
            references.push_back(str(photo));
            images.push_back({{"name", "Vehicle Photo"}, {"image", str(photo)}});
        }
        // The list is sent as JSON text inside a string, not as a nested array. Photos a and b
        // give the text ["a","b"] here, and below two entries, each with the name "Vehicle Photo"
        // and its image.
        payload["vehicle_photos"] = references.dump();
        payload["user_images"] = images.dump();
    }
    if (const QList<QMap<QString, QString>> documents = documentImages.peek(); !documents.isEmpty()) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        // A document keeps its own name, unlike a photo. A missing name or image reads as an empty
        // string.
        for (const QMap<QString, QString>& document : documents)
            entries.push_back({{"name", str(document.value(QStringLiteral("name")))}, {"image", str(document.value(QStringLiteral("image")))}});
        payload["document_images"] = entries.dump();
    }
    return payload;
}

// The customer's id comes first here, while `editVehicleRegistration` takes the vehicle's id
// first. Both are strings, so the compiler will not notice a swap. They are taken by value because
// the coroutine can outlive the caller's strings.
QCoro::Task<bool> GenericVehicleController::vehicleRegistration(QString customerId, QString vehicleId, QWidget* context)
{
    co_return co_await _save(false, std::move(vehicleId), std::move(customerId), context);
}

QCoro::Task<bool> GenericVehicleController::editVehicleRegistration(QString vehicleId, QString customerId, QWidget* context)
{
    co_return co_await _save(true, std::move(vehicleId), std::move(customerId), context);
}

// The common path of adding and changing; `update` picks the endpoint and the messages. Returns
// true only after the server has accepted the data, and the form keeps its contents on every
// failure.
QCoro::Task<bool> GenericVehicleController::_save(bool update, QString vehicleId, QString customerId, QWidget* context)
{
    // Checked before anything is touched, so a second press during a running save does not alter
    // the fields.
    if (m_busy.isBusy())
        co_return false;
    // Done before the checks and the body, so the number that is checked, sent and remembered is
    // the same: " mh12ab1234 " becomes "MH12AB1234".
    vehicleNumberController->setText(vehicleNumberController->text().trimmed().toUpper());
    if (!validateFields(false, context))
        co_return false;
    // Taken after the checks, so a refused form does not become busy. The guard is held during the
    // server call and turns other saves and deletes away.
    auto press = m_busy.tryStart();
    if (!press)
        co_return false;
    // The widget may be deleted while the reply is awaited; the guarded pointer then gives null
    // instead of a dangling address.
    const QPointer<QWidget> at(context);
    const auto reply = co_await serverCall<StatusUpdateEntity>(
        this, {.endpoint = update ? QStringLiteral("vehicle_reg_update") : QStringLiteral("vehicle_registration"),
               .body = saveBody(vehicleId, customerId)});
    const QString failed = update ? QStringLiteral("Vehicle Registered Updated failed") : QStringLiteral("Vehicle Registered failed");
    // Three kinds of failure are told apart in order: the call itself broke down, the server
    // answered with an HTTP error, or it answered properly but refused. The reply's message is
    // read only once the first two are ruled out.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred: ") + reply.errorText(), at.data());
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(failed + QStringLiteral(": ") + httpReasonPhrase(reply.statusCode()), at.data());
        co_return false;
    }
    const QString message = reply->message.value_or(QString()).trimmed();
    if (!reply.ok()) {
        ModernToast::showError(message.isEmpty() ? failed : message, at.data());
        co_return false;
    }
    ModernToast::showSuccess(!message.isEmpty() ? message : update ? QStringLiteral("Vehicle Registered Updated") : QStringLiteral("Vehicle Registered"),
                             at.data());
    // Read before the reset below, which empties the number field.
    m_lastSavedNumber = vehicleNumberController->text().trimmed();
    // Ends the busy state before the form is reset, instead of at the end of the coroutine.
    press.reset();
    resetForm();
    // The home's vehicle count follows; the form does not wait for it.
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        bx::startDetached(home->refreshVehicleData(), QStringLiteral("Error refreshing vehicle data in home"));
    co_return true;
}

// Deletes on the server, then reloads the owner's vehicle list. It shares the busy guard with the
// save, so the two cannot overlap, and holds it until the reload is over.
QCoro::Task<bool> GenericVehicleController::deleteVehicle(QWidget* context, QString vehicleId)
{
    auto press = m_busy.tryStart();
    if (!press)
        co_return false;
    const QPointer<QWidget> at(context);
    const auto reply = co_await serverCall<StatusUpdateEntity>(
        this, {.endpoint = QStringLiteral("garage_vehicle_delete"), .body = nlohmann::ordered_json{{"vehicle_id", str(vehicleId)}}});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error deleting vehicle: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred while deleting the vehicle"), at.data());
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to delete vehicle"), at.data());
        co_return false;
    }
    const QString message = reply->message.value_or(QString()).trimmed();
    if (!reply.ok()) {
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : message, at.data());
        co_return false;
    }
    ModernToast::showSuccess(message.isEmpty() ? QStringLiteral("Vehicle deleted successfully") : message, at.data());
    // The owner form's found customer, else the one picked at the save's check.
    std::optional<CustomerListData> owner = customerSelectionController->selectedCustomer.peek();
    // A customer without an id cannot be used to load a list, so it counts as none found.
    if (!owner || !owner->id)
        owner = selectedCustomer.peek();
    // Taken before the reload, because the form may be closed and this controller deleted while it
    // runs.
    const QPointer<GenericVehicleController> self(this);
    // Loads by the owner's id when there is one, else by the typed mobile number. With neither
    // there is no list to refresh, and the step is skipped.
    if (owner && owner->id)
        co_await customListController->fetchVehicleList({.customerId = QString::number(*owner->id), .page = 1, .reset = true});
    else if (const QString typed = mobileQuery.peek().trimmed(); !typed.isEmpty())
        co_await customListController->fetchVehicleList({.page = 1, .query = typed, .reset = true});
    // The vehicle is already deleted, so the answer is still true; only the rest of the work is
    // dropped.
    if (!self)
        co_return true;
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        bx::startDetached(home->refreshVehicleData(), QStringLiteral("Error refreshing vehicle data in home"));
    co_return true;
}
