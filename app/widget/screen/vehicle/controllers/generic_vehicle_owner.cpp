// The vehicle's owner (a customer chosen, searched or cleared), the owner's group and
// registration type, the vehicle's dates, the login check and the vehicle list's date filter.

#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/api/server_call.h"
#include "app/core/date_preset_helper.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// The two overloads let the same call read a loosely typed value or an optional text, with nothing
// in either becoming an empty string.
QString ownerText(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text(); }
QString ownerText(const std::optional<QString>& value) { return value.value_or(QString()); }

// A whole number from a number (truncated) or a text of digits; none for anything else.
std::optional<int> ownerWholeNumber(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isNumber())
        return int(std::trunc(value.number()));
    bool ok = false;
    const int parsed = value.text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

// Ids are compared as decimal text because the list's ids are wider than int; narrowing one first
// could make two different ids look equal. An absent id finds nothing.
std::optional<AccountMasterData> groupWithId(const QList<AccountMasterData>& groups, std::optional<int> id)
{
    if (!id)
        return std::nullopt;
    for (const AccountMasterData& group : groups)
        if (group.id && QString::number(*group.id) == QString::number(*id))
            return group;
    return std::nullopt;
}

QString groupName(const AccountMasterData& group) { return group.name.value_or(QString()); }

} // namespace

// ---- owner ----

void GenericVehicleController::onCustomerSelected(CustomerListData c)
{
    // Replaces the owner part of the form with the given record. Texts are written even when
    // blank, so no detail of the customer shown before is left in those fields. The vehicle fill,
    // the mobile search and a manual choice can all end here, and it runs without waiting.
    CustomerSelectionController* s = customerSelectionController;
    // 1, 2, 3
    selectedCustomer.set(c);
    // The choice is held both here and in the customer card's controller; searches and resets
    // change the two together and must go on doing so.
    s->selectedCustomer.set(c);
    // The originals keep the record's unmasked values as they came, apart from the text fields,
    // which can be edited afterwards.
    s->originalEmail.set(ownerText(c.email));
    s->originalOwnerName.set(ownerText(c.username));
    s->originalCompanyName.set(ownerText(c.companyName));
    s->originalPanNumber.set(ownerText(c.panNumber));
    s->originalAadharNumber.set(ownerText(c.aadharNumber));
    s->originalGstNumber.set(ownerText(c.gstNumber));
    s->originalAddress.set(ownerText(c.address));
    s->originalPinCode.set(ownerText(c.pinCode));
    s->originalLocation.set(ownerText(c.location));
    s->originalCity.set(ownerText(c.city));
    s->originalState.set(ownerText(c.state));
    s->originalCountry.set(ownerText(c.country));
    isCustomerSelected.set(true);

    // 4
    s->mobile->setText(ownerText(c.phoneno));
    const QString mail = ownerText(c.email);
    s->email->setText(mail);
    // The masked field is cleared when there is no address, or it would still show the former
    // customer's.
    if (!mail.isEmpty())
        s->maskedEmailController->setText(CustomerSelectionController::maskEmail(mail));
    else
        s->maskedEmailController->clear();
    s->ownerName->setText(ownerText(c.username));
    s->companyNameController->setText(ownerText(c.companyName));
    s->panController->setText(ownerText(c.panNumber));
    s->aadharController->setText(ownerText(c.aadharNumber));
    s->gstController->setText(ownerText(c.gstNumber));
    s->pincodeController->setText(ownerText(c.pinCode));
    s->addressController->setText(ownerText(c.address));
    s->locationController->setText(ownerText(c.location));

    // 5, 6
    s->city.set(ownerText(c.city));
    s->state.set(ownerText(c.state));
    s->country.set(ownerText(c.country));
    s->latitude.set(ownerText(c.latitude));
    s->longitude.set(ownerText(c.longitude));
    // A text that gives no date yields none, which also clears the date of the customer before.
    const auto dayOf = [](const bx::json::AnyValue& value) -> std::optional<QDate> {
        const std::optional<QDateTime> moment = _parseRobustDate(ownerText(value));
        return moment ? std::optional<QDate>(moment->date()) : std::nullopt;
    };
    s->birthDate.set(dayOf(c.birthdayDate));
    s->anniversaryDate.set(dayOf(c.anniversaryDate));

    // 7
    s->mobilephone2->setText(ownerText(c.businessPhoneno2));
    // An extra number opens its field. A record without one blanks the text but doesn't hide a
    // field that is already open.
    if (!s->mobilephone2->text().isEmpty())
        s->showMobilephone2.set(true);
    s->mobilephone3->setText(ownerText(c.businessPhoneno3));
    if (!s->mobilephone3->text().isEmpty())
        s->showMobilephone3.set(true);

    // 8, 9
    s->mobileSuccess.set(!s->mobile->text().isEmpty());
    // The marks are read back from the fields, so this must come after the texts are written. They
    // say that a field is filled, not that its content was checked.
    s->ownerNameSuccess.set(!s->ownerName->text().isEmpty());
    s->emailSuccess.set(!s->email->text().isEmpty());
    s->addressSuccess.set(!s->addressController->text().isEmpty());
    s->locationSuccess.set(!s->locationController->text().isEmpty());
    s->birthDateSuccess.set(s->birthDate.peek().has_value());
    s->anniversaryDateSuccess.set(s->anniversaryDate.peek().has_value());

    // 10
    if (const QString gst = ownerText(c.gstNumber); !gst.isEmpty()) {
        // Marked as touched before validating, as the detail load does too, so both paths handle a
        // number the user didn't type in the same way.
        s->gstTouched.set(true);
        s->validateGst(gst);
    }

    // 11
    if (!c.customerGradeId.isEmpty())
        s->customerGradeId.set(ownerWholeNumber(c.customerGradeId).value_or(0));

    // 12, 13: the record's own type after the group, whose change clears the type.
    _applyOwnerGroup(c);
    // A type that arrives as text is not taken here, and the default that the group step may have
    // chosen then stands.
    if (c.registrationTypeId.isNumber()) {
        selectedRegistrationTypeId.set(int(c.registrationTypeId.number()));
        registrationTypeValid.set(true);
        registrationTypeError.set(false);
    }

    // 14
    QString tax = ownerText(c.taxType);
    // The tax type may arrive in `tds` when `taxType` is empty. After upper-casing, "gst" is kept
    // as "GST", while "none" ends as empty text.
    if (tax.isEmpty())
        tax = ownerText(c.tds);
    tax = tax.toUpper();
    taxType.set(tax == QLatin1String("GST") || tax == QLatin1String("TDS") ? tax : QString());
}

// Finds the owner's group by id, then by name, and shows the record's own name if the list knows
// neither. A record with neither id nor name is left to the default group. The visibility flags
// are updated last, since they depend on the id that was settled on.
void GenericVehicleController::_applyOwnerGroup(const CustomerListData& c)
{
    const QList<AccountMasterData> groups = customListController->groupNameList.peek();
    const QString recordGroupName = ownerText(c.groupName);
    if (c.groupNameId.isEmpty() && recordGroupName.isEmpty()) {
        applyDefaultGroup(groups);
        return;
    }
    // An id that isn't a whole number becomes none, which leaves the search to the name below.
    selectedGroupId.set(ownerWholeNumber(c.groupNameId));
    std::optional<AccountMasterData> found = groupWithId(groups, selectedGroupId.peek());
    // The name is compared without regard to case, and the match supplies the id, replacing one
    // that the list doesn't know.
    if (!found && !recordGroupName.isEmpty())
        for (const AccountMasterData& group : groups)
            if (groupName(group).toLower() == recordGroupName.toLower()) {
                found = group;
                selectedGroupId.set(group.id ? std::optional<int>(int(*group.id)) : std::nullopt);
                break;
            }
    // The record's name is shown even when the group isn't in the list, as happens before the list
    // has been loaded. fetchGroupNameList later matches that id or text against the loaded groups.
    if (found || !recordGroupName.isEmpty()) {
        groupNameController->setText(found ? groupName(*found) : recordGroupName);
        groupValid.set(true);
        groupError.set(false);
        // Counts as a settled choice, so that applyDefaultGroup won't put its own group in place
        // of the record's.
        defaultGroupApplied = true;
    } else {
        // Reached when the id matches nothing and no name came with it. The id itself is kept, so
        // the text can still be filled in once the list arrives.
        groupNameController->clear();
        groupValid.set(false);
    }
    if (selectedGroupId.peek())
        updateVisibilityFlags(selectedGroupId.peek());
}

// Looks customers up by `text` and puts the first one found into the form. True means that a
// customer was selected; empty text, a failed request and an empty result all give false.
QCoro::Task<bool> GenericVehicleController::searchCustomerList(QString text)
{
    if (text.isEmpty()) {
        customerSearchResults.set({});
        co_return false;
    }
    // Held until the coroutine returns, so the search counts as running on the failure path as
    // well.
    const auto shown = m_searches.start();
    QList<CustomerListData> found;
    try {
        found = co_await bx::ownedBy(this, customListController->fetchCustomersList(text));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error searching customer list: ") + QString::fromUtf8(e.what()));
        // A failed search changes neither the earlier results nor the selected customer.
        co_return false;
    }
    customerSearchResults.set(found);
    if (found.isEmpty()) {
        // No match means that the customer chosen before no longer applies, so both copies are
        // cleared. The texts in the owner fields stay.
        selectedCustomer.set(std::nullopt);
        customerSelectionController->selectedCustomer.set(std::nullopt);
        co_return false;
    }
    onCustomerSelected(found.first());
    co_return true;
}

// Empties the owner part of the form and puts the defaults back. The group's id, text and applied
// flag and the registration type have to be cleared first, because the two default methods at the
// end return early while any of theirs is still set.
void GenericVehicleController::resetCustomerFields()
{
    if (m_closed)
        return;
    lastMobileText.clear();
    selectedCustomer.set(std::nullopt);
    customerSearchResults.set({});
    customerSelectionController->resetFormState(isCustomerLogin.peek());
    groupNameController->clear();
    selectedGroupId.set(std::nullopt);
    groupError.set(false);
    groupValid.set(false);
    defaultGroupApplied = false;
    selectedRegistrationTypeId.set(std::nullopt);
    registrationTypeError.set(false);
    registrationTypeValid.set(false);
    taxType.set(QString());
    // Has no effect while the former group still hides the registration type. In that case the
    // default group's call below lowers the flags and then applies the default type itself.
    applyDefaultRegistrationType(registrationTypes.peek());
    applyDefaultGroup(customListController->groupNameList.peek());
}

bool GenericVehicleController::validateField(const TextEditingController* field, bx::Rx<bool>& error,
                                             const std::function<bool(const QString&)>& condition)
{
    const QString trimmed = field->text().trimmed();
    // The condition receives the trimmed text. Without a condition the field just has to be
    // filled, so "  " fails.
    const bool ok = condition ? condition(trimmed) : !trimmed.isEmpty();
    error.set(!ok);
    return ok;
}

// Marks the whole form at once. The mobile, owner name, vehicle number and vehicle name can end in
// error; every other field just shows whether it is filled.
void GenericVehicleController::triggerInitialValidation()
{
    CustomerSelectionController* s = customerSelectionController;
    showValidationErrors.set(true);
    // Validity depends on the chosen country, so the same digits can pass for one country and fail
    // for another.
    const bool mobileOk = MobileValidator::validateMobile(s->mobile->text().trimmed(), s->selectedCountry.peek()).isValid;
    s->mobileError.set(!mobileOk);
    s->mobileSuccess.set(mobileOk);
    // Length is counted after trimming: "Al" with a space behind it has two characters and fails,
    // "Ali" passes. The vehicle number follows the same rule.
    const bool nameOk = s->ownerName->text().trimmed().size() >= 3;
    s->ownerNameError.set(!nameOk);
    s->ownerNameSuccess.set(nameOk);
    const bool numberOk = vehicleNumberController->text().trimmed().size() >= 3;
    vehicleNumberError.set(!numberOk);
    vehicleNumberValid.set(numberOk);
    const bool vehicleNameOk = !vehicleNameController->text().trimmed().isEmpty();
    vehicleNameError.set(!vehicleNameOk);
    vehicleNameValid.set(vehicleNameOk);
    // For fields that may be left blank: an older error is lifted, and the valid mark shows up
    // just when there is a value.
    const auto optional = [](bx::Rx<bool>& error, bx::Rx<bool>& valid, bool present) {
        error.set(false);
        valid.set(present);
    };
    const auto filled = [](const TextEditingController* field) { return !field->text().trimmed().isEmpty(); };
    optional(companyBrandError, companyBrandValid, filled(companyBrandController));
    optional(vehicleVariantError, vehicleVariantValid, filled(vehicleVariantController));
    optional(chassisNoError, chassisNoValid, filled(chassisNoController));
    optional(engineNoError, engineNoValid, filled(engineNoController));
    optional(policyNoError, policyNoValid, filled(policyNoController));
    optional(purchaseDateError, purchaseDateValid, purchaseDate.peek().has_value());
    optional(insuranceExpiryError, insuranceExpiryValid, insuranceExpiryDate.peek().has_value());
    optional(pucExpiryError, pucExpiryValid, pucExpiryDate.peek().has_value());
    optional(s->birthDateError, s->birthDateSuccess, s->birthDate.peek().has_value());
    optional(s->anniversaryDateError, s->anniversaryDateSuccess, s->anniversaryDate.peek().has_value());
    optional(s->locationError, s->locationSuccess, filled(s->locationController));
    optional(s->addressError, s->addressSuccess, filled(s->addressController));
    CustomListController* l = customListController;
    optional(l->vehicleCategoryError, l->vehicleCategoryValid, l->selectedVehicleCategory.peek().has_value());
    optional(l->vehicleTypeError, l->vehicleTypeValid, l->selectedVehicleType.peek().has_value());
    optional(l->fuelTypeError, l->fuelTypeValid, l->selectedFuelType.peek().has_value());
    optional(l->gearTypeError, l->gearTypeValid, l->selectedGearType.peek().has_value());
    optional(l->vehicleColorError, l->vehicleColorValid, l->selectedVehicleColor.peek().has_value());
    optional(l->numberPlateColorError, l->numberPlateColorValid, l->selectedNumberPlateColor.peek().has_value());
    optional(l->reminderMonthError, l->reminderMonthValid, l->selectedReminderMonth.peek().has_value());
    optional(l->reminderKmError, l->reminderKmValid, l->selectedReminderKm.peek().has_value());
}

// Preselects the reminder distance and month from the profile settings. The settings and both
// option lists must be there before anything can be matched, so the fetches are awaited first. A
// setting that matches no option leaves the current choice.
QCoro::Task<void> GenericVehicleController::populateFromSharedSettings()
{
    CustomListController* l = customListController;
    co_await bx::ownedBy(this, l->fetchProfileSettings(true));
    // The option lists are shared and may already be loaded, so each one is requested just when it
    // is empty.
    if (l->reminderMonthList.peek().isEmpty())
        co_await bx::ownedBy(this, l->fetchReminderMonths());
    if (l->reminderKmList.peek().isEmpty())
        co_await bx::ownedBy(this, l->fetchReminderKm());
    const std::optional<ProfileSettingListProfileSetting> settings = CustomListController::settings().profileSetting.peek();
    if (!settings)
        co_return;
    if (settings->reminderKm) {
        // The setting may hold the distance itself or the id of an option, so both are tried on
        // each option. For 10000, the name "10,000 KM" is reduced to "10000" and matches. The
        // first option that fits either way wins.
        const QString wanted = QString::number(*settings->reminderKm);
        for (const ReminderKmListReminderKm& option : l->reminderKmList.peek()) {
            QString name = option.name.value_or(QString());
            name.remove(QLatin1Char(',')).remove(QStringLiteral(" KM")).remove(QStringLiteral(" km"));
            if (name.trimmed() == wanted || (option.id && QString::number(*option.id) == wanted)) {
                l->selectedReminderKm.set(option);
                l->reminderKmValid.set(true);
                l->reminderKmError.set(false);
                break;
            }
        }
    }
    // Testing the setting first keeps an absent month from being equal to an option that has no
    // id.
    if (settings->reminderMonthId)
        for (const RemindermonthListReminderMonth& option : l->reminderMonthList.peek())
            if (option.id == settings->reminderMonthId) {
                l->selectedReminderMonth.set(option);
                l->reminderMonthValid.set(true);
                l->reminderMonthError.set(false);
                break;
            }
}

// Gives the owner's mobile number a default country. A country already chosen is left alone, and
// nothing is done without a screen context, the same condition the vehicle fill sets for its
// lookups.
QCoro::Task<void> GenericVehicleController::ensureIndiaCountry()
{
    CustomerSelectionController* s = customerSelectionController;
    if (s->selectedCountry.peek() || !s->hasScreenContext())
        co_return;
    try {
        // The lookup takes the calling code, 91, and not the country's name. If it finds nothing,
        // the country stays unset.
        if (const std::optional<Country> india = CountryCodeHelper::getCountryFromCode(QStringLiteral("91"))) {
            s->selectedCountry.set(india);
            AppLogger::d(QStringLiteral("India country ensured: ") + india->name + QStringLiteral(" (") + india->callingCode + QStringLiteral(")"));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error ensuring India country: ") + QString::fromUtf8(e.what()));
    }
}

// Starts the group fetch without waiting for it, so the form can open before the groups are there.
// fetchGroupNameList brings the group field up to date when they arrive.
void GenericVehicleController::loadFormData()
{
    if (customListController->groupNameList.peek().isEmpty())
        bx::startDetached(fetchGroupNameList(), QStringLiteral("vehicle group list"));
}

// ---- group and registration type ----

QCoro::Task<void> GenericVehicleController::fetchRegistrationTypeList()
{
    const auto reply = co_await serverCall<AccountMasterEntity>(this, {.endpoint = QStringLiteral("registration_type_list")});
    if (reply.ok()) {
        // A successful reply without data empties the list, while a failed one leaves the old list
        // in place.
        registrationTypes.set(reply->data.value_or(QList<AccountMasterData>()));
        // The types may arrive after a customer has been loaded, so a type that is already
        // selected must not be replaced by the default.
        if (!selectedRegistrationTypeId.peek())
            applyDefaultRegistrationType(registrationTypes.peek());
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching registration type list: ") + reply.errorText());
    }
}

// Selects the first type whose name counts as unregistered and which has an id. It does nothing if
// a type is already chosen or if the group uses a tax type instead, so callers that want the
// default back must clear those first.
void GenericVehicleController::applyDefaultRegistrationType(const QList<AccountMasterData>& types)
{
    if (selectedRegistrationTypeId.peek() || types.isEmpty() || hideRegistrationType.peek() || showTaxType.peek())
        return;
    for (const AccountMasterData& type : types)
        if (party_rules::isUnregisteredTypeName(type.name.value_or(QString())) && type.id) {
            selectedRegistrationTypeId.set(int(*type.id));
            registrationTypeValid.set(true);
            registrationTypeError.set(false);
            return;
        }
}

// Selects the usual customer group, once, and just while neither an id nor a typed text is
// present. The suggestions are seeded before that test, so they are filled even when the default
// itself isn't wanted.
void GenericVehicleController::applyDefaultGroup(const QList<AccountMasterData>& groups)
{
    const QList<AccountMasterData> shared = customListController->groupNameList.peek();
    if (filteredGroups.peek().isEmpty() && !shared.isEmpty())
        filteredGroups.set(shared);
    // The text is tested as well as the id, because a record's group name may be shown without its
    // id being known.
    if (defaultGroupApplied || groups.isEmpty() || selectedGroupId.peek() || !groupNameController->text().isEmpty())
        return;
    const auto first = [&groups](const std::function<bool(const QString&)>& matches) -> std::optional<AccountMasterData> {
        for (const AccountMasterData& group : groups)
            if (matches(groupName(group).toLower()))
                return group;
        return std::nullopt;
    };
    // Three passes over the list, from exact to loose, so a better name wins wherever it stands.
    // With "Customer Advance" listed before "Sundry Debtors", the second pass picks "Sundry
    // Debtors"; the loose pass would have taken "Customer Advance".
    std::optional<AccountMasterData> chosen = first([](const QString& n) { return n == QLatin1String("customer"); });
    if (!chosen)
        chosen = first([](const QString& n) { return n == QLatin1String("sundry debtors"); });
    if (!chosen)
        chosen = first([](const QString& n) { return n.contains(QLatin1String("customer")) || n.contains(QLatin1String("debtor")); });
    // A group without an id can't be selected, and the default then stays open for a later call.
    if (!chosen || !chosen->id)
        return;
    selectedGroupId.set(int(*chosen->id));
    groupNameController->setText(groupName(*chosen));
    groupValid.set(true);
    groupError.set(false);
    defaultGroupApplied = true;
    // Called after the id is set, and it ends by choosing the registration type that suits the
    // group.
    updateVisibilityFlags(selectedGroupId.peek());
}

// Decides from the group whether the form asks for a registration type or a tax type. Any type
// already chosen is cleared on each call, so a caller with a type of its own must set it
// afterwards, as onCustomerSelected does.
void GenericVehicleController::updateVisibilityFlags(std::optional<int> groupId)
{
    // Both flags go down and the type is cleared before the group is looked at, because
    // applyDefaultRegistrationType below refuses to act while any of them is set.
    hideRegistrationType.set(false);
    showTaxType.set(false);
    selectedRegistrationTypeId.set(std::nullopt);
    registrationTypeValid.set(false);
    registrationTypeError.set(false);
    const std::optional<AccountMasterData> group = groupWithId(customListController->groupNameList.peek(), groupId);
    // With no group, or one the list doesn't hold, the registration type is shown but left
    // unchosen.
    if (!group)
        return;
    if (party_rules::groupClassOf(groupName(*group)) == party_rules::GroupClass::TaxAndTrading) {
        hideRegistrationType.set(true);
        showTaxType.set(true);
        return;
    }
    applyDefaultRegistrationType(registrationTypes.peek());
}

// Loads the groups and then brings the field into line with them: a text without an id gets its
// id, an id gets its text, and if there is neither, the default group is applied.
QCoro::Task<void> GenericVehicleController::fetchGroupNameList()
{
    co_await bx::ownedBy(this, customListController->fetchGroupNameList(QString(), true));
    const QList<AccountMasterData> groups = customListController->groupNameList.peek();
    if (filteredGroups.peek().isEmpty() && !groups.isEmpty())
        filteredGroups.set(groups);
    if (!selectedGroupId.peek()) {
        // A name that was typed or came with a record before the list arrived is matched now,
        // without regard to case. The text is then replaced by the group's own spelling.
        if (const QString typed = groupNameController->text().trimmed().toLower(); !typed.isEmpty())
            for (const AccountMasterData& group : groups)
                if (groupName(group).toLower() == typed && group.id) {
                    selectedGroupId.set(int(*group.id));
                    groupNameController->setText(groupName(group));
                    groupValid.set(true);
                    groupError.set(false);
                    break;
                }
    } else {
        // The id was known first, for instance from a customer record loaded before the groups, so
        // what is missing is the name.
        _updateGroupTextById(*selectedGroupId.peek());
    }
    // Safe to reach in each case, since it returns at once when an id or a text is present.
    applyDefaultGroup(groups);
}

void GenericVehicleController::_updateGroupTextById(int groupId)
{
    // An id that the list doesn't hold leaves the text and the marks as they are.
    if (const std::optional<AccountMasterData> group = groupWithId(customListController->groupNameList.peek(), groupId)) {
        groupNameController->setText(groupName(*group));
        groupValid.set(true);
        groupError.set(false);
    }
}

// Keeps the selected id and the suggestions in step with the typed text. Typing a group's full
// name selects it, and changing the text away from the selected group's name drops the id.
void GenericVehicleController::onGroupNameChanged(const QString& text)
{
    const QString t = text.trimmed().toLower();
    const QList<AccountMasterData> groups = customListController->groupNameList.peek();
    if (t.isEmpty()) {
        selectedGroupId.set(std::nullopt);
        groupValid.set(false);
        // Emptying the field also removes what depended on the group: the registration type is
        // cleared and both flags go down.
        updateVisibilityFlags(std::nullopt);
        if (!groups.isEmpty())
            filteredGroups.set(groups);
        return;
    }
    if (!selectedGroupId.peek()) {
        for (const AccountMasterData& group : groups)
            if (groupName(group).trimmed().toLower() == t && group.id) {
                // The id is set before the flags are updated, as they are worked out from it. Part
                // of a name selects nothing: "cust" narrows the suggestions, and "customer"
                // selects the group of that name.
                selectedGroupId.set(int(*group.id));
                groupValid.set(true);
                groupError.set(false);
                updateVisibilityFlags(selectedGroupId.peek());
                break;
            }
    } else if (const std::optional<AccountMasterData> chosen = groupWithId(groups, selectedGroupId.peek());
               !chosen || groupName(*chosen).trimmed().toLower() != t) {
        // The id must not outlive its name, or the form would hold a group other than the one
        // shown.
        selectedGroupId.set(std::nullopt);
        groupValid.set(false);
    }
    if (!groups.isEmpty()) {
        QList<AccountMasterData> matching;
        // Suggestions match anywhere in the name, so "debt" finds "Sundry Debtors". If nothing
        // matches, the suggestions become empty.
        for (const AccountMasterData& group : groups)
            if (groupName(group).toLower().contains(t))
                matching.append(group);
        filteredGroups.set(matching);
    }
}

// Takes over the group that was tapped. A name containing "bank" in any case is refused with a
// message, and the field goes back to the group selected before.
void GenericVehicleController::onGroupNameSuggestionTap(const AccountMasterData& group, QWidget* context)
{
    if (groupName(group).toLower().contains(QLatin1String("bank"))) {
        // A refused tap leaves the earlier selection valid, so its name is restored. Without one,
        // the field is emptied and marked as wrong.
        if (const std::optional<int> chosen = selectedGroupId.peek()) {
            _updateGroupTextById(*chosen);
        } else {
            groupNameController->clear();
            groupValid.set(false);
            groupError.set(true);
        }
        filteredGroups.set({});
        ModernToast::showError(QStringLiteral("Bank group cannot be selected here"), context);
        return;
    }
    selectedGroupId.set(group.id ? std::optional<int>(int(*group.id)) : std::nullopt);
    groupNameController->setText(groupName(group));
    filteredGroups.set({});
    groupValid.set(true);
    groupError.set(false);
    // The new group may switch between registration and tax type, so the type chosen under the
    // former group is cleared here.
    updateVisibilityFlags(selectedGroupId.peek());
}

// Checks the registration type and the fields that a regular registration makes mandatory: company
// name, city, state, country, pincode and GST number. Groups that use a tax type skip the whole
// check.
void GenericVehicleController::validateRegistrationDependentFields()
{
    if (hideRegistrationType.peek() || showTaxType.peek())
        return;
    CustomerSelectionController* s = customerSelectionController;
    const std::optional<int> type = selectedRegistrationTypeId.peek();
    registrationTypeError.set(!type);
    registrationTypeValid.set(type.has_value());
    // An unset type differs from the constant as well, so in both cases the errors of the
    // dependent fields are lifted and just the type's own mark can show a fault.
    if (type != party_rules::kRegisteredRegularTypeId) {
        for (bx::Rx<bool>* error : {&s->companyNameError, &s->cityError, &s->stateError, &s->countryError, &s->pincodeError, &s->gstError})
            error->set(false);
        return;
    }
    const bool company = !s->companyNameController->text().trimmed().isEmpty();
    s->companyNameError.set(!company);
    s->companyNameSuccess.set(company);
    // Each field is paired with its error and success marks, in that order, so one loop can treat
    // them alike.
    const std::pair<TextEditingController*, std::pair<bx::Rx<bool>*, bx::Rx<bool>*>> required[] = {
        {s->cityController, {&s->cityError, &s->citySuccess}},
        {s->stateController, {&s->stateError, &s->stateSuccess}},
        {s->countryController, {&s->countryError, &s->countrySuccess}},
        {s->pincodeController, {&s->pincodeError, &s->pincodeSuccess}},
        {s->gstController, {&s->gstError, &s->gstSuccess}},
    };
    // A blank field is marked as missing. A filled one keeps the marks it has, so an error from an
    // earlier check of its content isn't wiped out.
    for (const auto& [field, marks] : required)
        if (field->text().trimmed().isEmpty()) {
            marks.first->set(true);
            marks.second->set(false);
        }
    // Comes last, since it goes by the error marks set above.
    s->expandSectionsWithErrors();
}

// ---- dates ----

namespace {

// The three date fields share this. They are optional, so clearing a date removes the valid mark
// without raising an error.
void pickDate(bx::Rx<std::optional<QDateTime>>& date, bx::Rx<bool>& error, bx::Rx<bool>& valid, ValidationRxBool& shown,
              std::optional<QDateTime> picked)
{
    date.set(picked);
    error.set(false);
    valid.set(picked.has_value());
    // The flag is written just when it is up, so picking a date doesn't set it again for no
    // change.
    if (shown.peek())
        shown.set(false);
}

} // namespace

void GenericVehicleController::onPurchaseDateSelected(std::optional<QDateTime> date)
{
    pickDate(purchaseDate, purchaseDateError, purchaseDateValid, showValidationErrors, date);
}

void GenericVehicleController::onInsuranceExpiryDateSelected(std::optional<QDateTime> date)
{
    pickDate(insuranceExpiryDate, insuranceExpiryError, insuranceExpiryValid, showValidationErrors, date);
}

void GenericVehicleController::onPucExpiryDateSelected(std::optional<QDateTime> date)
{
    pickDate(pucExpiryDate, pucExpiryError, pucExpiryValid, showValidationErrors, date);
}

// ---- login and the list's date filter ----

QCoro::Task<void> GenericVehicleController::_checkLoginType()
{
    const bool customer = co_await bx::ownedBy(this, LoginTypeHelper::isCustomer());
    // Set before the request, so the form already knows the kind of login while the vehicles load.
    // Other logins don't load that list here.
    isCustomerLogin.set(customer);
    if (customer)
        co_await bx::ownedBy(this, customListController->fetchVehicleList({.reset = true}));
}

// Reloads the list with the stored dates. An earlier query may have run to its last page, so
// paging is put back to the first page with more expected before the reload starts.
QCoro::Task<void> GenericVehicleController::applyDateFilter()
{
    vehicles.hasMore.set(true);
    vehicles.page.set(1);
    co_await vehicles.reload();
}

QCoro::Task<void> GenericVehicleController::clearDateFilter()
{
    // The dates and the preset label are cleared together, or the label would name a range that no
    // longer filters. The reload comes after, so its request carries empty dates.
    vehicles.startDate.set(std::nullopt);
    vehicles.endDate.set(std::nullopt);
    vehicles.preset.set(QString());
    co_await applyDateFilter();
}

// The common end of all the presets. It just stores the range and its label; the rows change when
// applyDateFilter is called afterwards.
void GenericVehicleController::_storeRange(QDate start, QDate end, const QString& label)
{
    vehicles.startDate.set(start);
    vehicles.endDate.set(end);
    vehicles.preset.set(label);
}

void GenericVehicleController::setCustomRange(QDate start, QDate end)
{
    // The helper hands back the range with its label, and storing all three in one place keeps the
    // dates and the label matched. The presets below work the same way.
    DatePresetHelper::setCustomRange(start, end, [this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetToday()
{
    DatePresetHelper::setToday([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetYesterday()
{
    DatePresetHelper::setYesterday([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetLast7Days()
{
    DatePresetHelper::setLast7Days([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetLast30Days()
{
    DatePresetHelper::setLast30Days([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetThisMonth()
{
    DatePresetHelper::setThisMonth([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
void GenericVehicleController::setPresetLastMonth()
{
    DatePresetHelper::setLastMonth([this](QDate s, QDate e, const QString& label) { _storeRange(s, e, label); });
}
