// The engine's reactions and the loaders of its lookups and defaults.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"

#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/utils/helper/focus_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

#include <cmath>

using jobsheet_load::digitsOf;

namespace {

QString anyText(const bx::json::AnyValue& value) { return value.text(); }

// Text made only of spaces counts as absent.
bool present(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

std::optional<QDate> customerDate(const QString& text)
{
    // Three readings are tried in turn: the whole text as an ISO date, its first ten characters,
    // which cuts a time off a timestamp, and finally day-month-year with dashes. Text that fits
    // none gives no date.
    QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

void GenericJobsheetController::onInit()
{
    // Reset before the reactions are attached, since the payment reaction below does nothing while
    // it is set.
    _isDisposed = false;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    // The picker is the engine's own, never registered: its start and close are the engine's.
    picker.onInit();
    // A change in the picker reprices the card; the recalculation itself merges bursts into one
    // publish.
    bx::ever(picker.refreshUI, [this] { _recalculateTotals(); }, this);
    bx::ever(selectedCustomer, [this] { _updateCalculatedInvoiceType(); }, this);
    bx::ever(
        customerSelectionController->selectedCustomer,
        [this](const std::optional<CustomerListData>& picked) {
            // Copies the form's customer into the engine. The comparison stops a second round of
            // reactions when the engine has already set the same customer on both sides.
            if (picked != selectedCustomer.peek())
                selectedCustomer.set(picked);
        },
        this);
    bx::ever(
        m_paymentReceiveOrPending,
        [this](const QString& choice) {
            // Any choice other than "received" wipes the typed receipt, its note, its account and
            // the discount, so that amounts entered earlier don't stay in the totals or the
            // payment checks.
            if (_isDisposed || choice == QLatin1String("received"))
                return;
            receivedPaymentAmountController.set(QString());
            receivedPaymentNote.set(QString());
            discountAmountController.set(QString());
            receivedPaymentAccountName.set(std::nullopt);
            receivedPaymentAccountId.set(std::nullopt);
        },
        this);
    bx::startDetached(_getLoginType(), QStringLiteral("job sheet login type"));
    _updateShouldDisableFields();
    // The field lock is worked out once above and again whenever the status or one of the two save
    // choices changes.
    bx::ever(jobStatus, [this] { _updateShouldDisableFields(); }, this);
    bx::ever(reopenDeliveredOnSave, [this] { _updateShouldDisableFields(); }, this);
    bx::ever(reworkClosedJobOnSave, [this] { _updateShouldDisableFields(); }, this);
    AccountSettingController* settings = accountSettingCtrl();
    // Either setting can switch resolvedGstOption between with and without GST, so both share this
    // reaction.
    const auto onGstSetting = [this] {
        _updateCalculatedInvoiceType();
        _recalculateTotals();
    };
    bx::ever(settings->isGst, onGstSetting, this);
    bx::ever(settings->isSubGst, onGstSetting, this);
    bx::ever(
        selectedEmployees,
        [this](const QList<EmployeeListData>& employees) {
            // While a saved card is being loaded the employees are set by the loader, and the
            // lists must not be fetched again for that.
            if (isPopulatingFromDetail.peek())
                return;
            QList<qint64> ids;
            for (const EmployeeListData& e : employees) {
                // Entries without a positive id are skipped. If none is left, the empty list is
                // still passed on, so removing the last employee also refreshes the lists.
                if (e.id && *e.id > 0)
                    ids.append(*e.id);
            }
            bx::startDetached(serviceSelectionController->refreshListsForEmployees(ids), QStringLiteral("employee commissions"));
        },
        this);
    bx::ever(selectedVehicle(), [this] { _onVehicleChanged(); }, this);
    picker.onAmcPurchased = [this] { return _refreshAmcAfterPurchase(); };
    bx::ever(selectedCustomer, [this] { _onCustomerChanged(); }, this);
    bx::ever(selectedCoreService, [this] { _onCoreServiceChanged(); }, this);
}

void GenericJobsheetController::_onVehicleChanged()
{
    // Further down this method sets selectedVehicle itself, which sets off the same reaction; the
    // flag makes the inner run return at once.
    if (m_inVehicleReaction)
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    const std::optional<GarageVehicleListData> vehicle = selectedVehicle().peek();
    if (!vehicle) {
        // Without a vehicle, the customer id and the AMC choices in the picker no longer apply.
        // The plans are cleared too, except while a saved card is being loaded.
        picker.customerId.reset();
        picker.availableAmcSubscriptions.set({});
        picker.selectedAmcSubscription.set(std::nullopt);
        picker.purchasedAmcSubscriptionId.set(std::nullopt);
        selectedAmcSubscriptionId.set(std::nullopt);
        if (!isPopulatingFromDetail.peek()) {
            picker.availableAmcPlans.set({});
            picker.selectedAmcPlan.set(std::nullopt);
        }
        return;
    }
    FocusHelper::unfocusCurrent();
    // The customer is settled in steps: the one chosen on the vehicle, the only one in its list,
    // the one already selected if it is in the list, and otherwise the first. With customers 4, 9
    // and 12, a selected 9 is kept, while a selected 7 gives way to 4.
    std::optional<VehicleCustomerInfo> taken = vehicle->selectedCustomerInfo;
    if (!taken) {
        const QList<VehicleCustomerInfo> customers = vehicle->effectiveCustomerList();
        if (customers.size() == 1) {
            taken = customers.first();
        } else if (!customers.isEmpty()) {
            const std::optional<qint64> current = selectedCustomer.peek() ? selectedCustomer.peek()->id : std::nullopt;
            for (const VehicleCustomerInfo& c : customers) {
                // Requiring a current id keeps a list entry without an id from matching when no
                // customer is selected.
                if (current && c.id == current) {
                    taken = c;
                    break;
                }
            }
            if (!taken)
                taken = customers.first();
        }
        if (taken) {
            // The vehicle is written back with the settled customer applied, so later readers of
            // selectedVehicle find the same owner. The flag is lowered again right after, or later
            // vehicle changes would be ignored.
            GarageVehicleListData withOwner = *vehicle;
            withOwner.applySelectedCustomer(*taken);
            m_inVehicleReaction = true;
            selectedVehicle().set(withOwner);
            m_inVehicleReaction = false;
        }
    }
    if (taken) {
        applyCustomerInfoToController(*taken);
        return;
    }
    // Reached only when the vehicle offers no customer. The owner is then built from the vehicle's
    // own fields, unless the selected customer already has that id and can stay as it is.
    if (!selectedCustomer.peek() || selectedCustomer.peek()->id != vehicle->userId) {
        CustomerListData owner;
        owner.id = vehicle->userId;
        owner.username = vehicle->username;
        owner.phoneno = vehicle->phoneno;
        owner.countryCode = vehicle->countryCode;
        owner.email = vehicle->email;
        owner.state = vehicle->state;
        owner.city = vehicle->city;
        owner.country = vehicle->country;
        owner.address = vehicle->address;
        owner.companyName = vehicle->companyName;
        owner.gstNumber = vehicle->gstNumber;
        owner.panNumber = vehicle->panNumber;
        owner.aadharNumber = vehicle->aadharNumber;
        // The engine is set before the form: the reaction that copies the form's customer back
        // then finds equal values and does nothing.
        selectedCustomer.set(owner);
        customerSelectionController->selectedCustomer.set(owner);
    }
    // Set here as well because the customer reaction, which also sets it, doesn't run when the
    // customer was left unchanged.
    picker.customerId = vehicle->userId;
    picker.availableAmcSubscriptions.set({});
    const auto subscriptions = vehicle->amcSubscription.value_or(QList<VehicleAmcSubscription>());
    if (!subscriptions.isEmpty()) {
        picker.availableAmcSubscriptions.set(subscriptions);
        // The first subscription is preselected; with none, an earlier choice is cleared so that
        // it can't carry over to this vehicle.
        picker.selectedAmcSubscription.set(subscriptions.first());
    } else {
        picker.selectedAmcSubscription.set(std::nullopt);
    }
}

void GenericJobsheetController::applyCustomerInfoToController(const VehicleCustomerInfo& info)
{
    // Engine first, then form, so that the copying reaction from onInit has nothing left to
    // change.
    const CustomerListData customer = info.toCustomerListData();
    selectedCustomer.set(customer);
    customerSelectionController->selectedCustomer.set(customer);

    GenericServiceSelectionController& picker = *serviceSelectionController;
    picker.customerId = info.id;
    picker.availableAmcSubscriptions.set({});
    const auto own = info.amcSubscription.value_or(QList<VehicleAmcSubscription>());
    const auto& vehicle = selectedVehicle().peek();
    const auto ofVehicle = vehicle ? vehicle->amcSubscription.value_or(QList<VehicleAmcSubscription>()) : QList<VehicleAmcSubscription>();
    // The customer's own subscriptions win as a whole and are not merged with the vehicle's. Two
    // on the customer and three on the vehicle offer two; none on the customer offers the three.
    const auto& offered = !own.isEmpty() ? own : ofVehicle;
    if (!offered.isEmpty()) {
        picker.availableAmcSubscriptions.set(offered);
        picker.selectedAmcSubscription.set(offered.first());
    } else {
        picker.selectedAmcSubscription.set(std::nullopt);
    }

    CustomerSelectionController& form = *customerSelectionController;
    // Fills a field only when there is something to show, so a blank value leaves the existing
    // text and its marks alone. The error mark is a pointer because the address and location calls
    // pass none.
    const auto fill = [](TextEditingController& field, const std::optional<QString>& value, bx::Rx<bool>& success, bx::Rx<bool>* error) {
        if (!present(value))
            return;
        field.setText(value->trimmed());
        success.set(true);
        if (error)
            error->set(false);
    };
    fill(*form.ownerName, info.username, form.ownerNameSuccess, &form.ownerNameError);
    fill(*form.mobile, info.phoneno, form.mobileSuccess, &form.mobileError);
    fill(*form.email, info.email, form.emailSuccess, &form.emailError);
    fill(*form.addressController, anyText(info.address), form.addressSuccess, nullptr);
    fill(*form.locationController, anyText(info.location), form.locationSuccess, nullptr);
}

void GenericJobsheetController::_onCustomerChanged()
{
    const std::optional<CustomerListData> customer = selectedCustomer.peek();
    // The picker's customer id follows even while a saved card is being loaded; the form and
    // product changes below are skipped then.
    serviceSelectionController->customerId = customer ? customer->id : std::nullopt;
    if (isPopulatingFromDetail.peek())
        return;
    CustomerSelectionController& form = *customerSelectionController;
    // Deselecting empties location, address, city, state, country and the two dates along with
    // their marks. The owner name, mobile and email are not touched here.
    if (!customer) {
        form.locationController->clear();
        form.addressController->clear();
        for (bx::Rx<bool>* flag : {&form.locationSuccess, &form.locationError, &form.addressSuccess, &form.addressError, &form.birthDateSuccess,
                                   &form.birthDateError, &form.anniversaryDateSuccess, &form.anniversaryDateError})
            flag->set(false);
        form.city.set(QString());
        form.state.set(QString());
        form.country.set(QString());
        form.birthDate.set(std::nullopt);
        form.anniversaryDate.set(std::nullopt);
        return;
    }
    // A product loaded earlier is dropped when a new customer comes in.
    loadedProduct.set(std::nullopt);
    // From here on, an empty value on the customer leaves the form's current entry in place, so
    // text can remain from before.
    const QString location = anyText(customer->location);
    if (!location.isEmpty()) {
        form.locationController->setText(location);
        form.locationSuccess.set(true);
        form.locationError.set(false);
    }
    const QString address = anyText(customer->address);
    if (!address.isEmpty()) {
        form.addressController->setText(address);
        form.addressSuccess.set(true);
        form.addressError.set(false);
    }
    if (!customer->city.isEmpty())
        form.city.set(anyText(customer->city));
    if (!customer->state.isEmpty())
        form.state.set(anyText(customer->state));
    if (!customer->country.isEmpty())
        form.country.set(anyText(customer->country));
    if (!customer->birthdayDate.isEmpty()) {
        // A date that can't be read clears the form's date and its success mark without raising
        // the error mark.
        const auto date = customerDate(anyText(customer->birthdayDate));
        form.birthDate.set(date);
        form.birthDateSuccess.set(date.has_value());
        form.birthDateError.set(false);
    }
    if (!customer->anniversaryDate.isEmpty()) {
        const auto date = customerDate(anyText(customer->anniversaryDate));
        form.anniversaryDate.set(date);
        form.anniversaryDateSuccess.set(date.has_value());
        form.anniversaryDateError.set(false);
    }
    // In the product flow a customer alone isn't enough: the name is marked as an error when no
    // product is selected and none has been typed.
    if (isCoreBusinessProductFlow() && !selectedProduct().peek() && productNameController().text().isEmpty())
        productNameError().set(true);
}

void GenericJobsheetController::_onCoreServiceChanged()
{
    const auto& service = selectedCoreService.peek();
    // Clearing the core service, or setting one without an id, loads nothing.
    if (!service || !service->id)
        return;
    const qint64 id = *service->id;
    if (!isShopUserSync())
        return;
    // The laundry flow stops here, so neither the products nor the picker's lists are fetched for
    // it.
    if (!isCoreBusinessLaundryFlow())
        bx::startDetached(fetchAllItems(QString::number(id)), QStringLiteral("products of the core service"));
    else
        return;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    // The same query serves the complaints, services and parts, with reset asked for so that
    // entries of the previous core service don't linger. The three loads are started side by side
    // and none waits for another.
    const CatalogueQuery query{.reset = true, .coreServiceId = id};
    bx::startDetached(picker.complaintServiceList(query), QStringLiteral("complaints of the core service"));
    bx::startDetached(picker.fetchServiceList(query), QStringLiteral("services of the core service"));
    bx::startDetached(picker.fetchSpareproductList(query), QStringLiteral("parts of the core service"));
}

QCoro::Task<void> GenericJobsheetController::_refreshAmcAfterPurchase()
{
    const auto& vehicle = selectedVehicle().peek();
    // The number and id are copied out before the first wait. Without a selected vehicle, the
    // typed number is used, and the match below then rests on the number alone.
    const QString number = vehicle ? vehicle->vehicleNumber.value_or(QString()) : vehicleNumberController->text().trimmed();
    const std::optional<qint64> vehicleId = vehicle ? vehicle->id : std::nullopt;
    GenericServiceSelectionController& picker = *serviceSelectionController;
    if (!number.isEmpty()) {
        co_await customListController->fetchVehicleList({.page = 1, .query = number, .reset = true});
        for (const GarageVehicleListData& found : customListController->vehicleList.peek()) {
            // The search may return several vehicles, so the hit is confirmed by id or by number.
            // Case is ignored: "ab12" matches "AB12".
            const bool same = (vehicleId && found.id == vehicleId) || found.vehicleNumber.value_or(QString()).toUpper() == number.toUpper();
            if (!same)
                continue;
            const auto subscriptions = found.amcSubscription.value_or(QList<VehicleAmcSubscription>());
            // The first match settles it. Its list replaces the offered one even when empty, but
            // the selected subscription changes only if there is one to select.
            picker.availableAmcSubscriptions.set(subscriptions);
            if (!subscriptions.isEmpty())
                picker.selectedAmcSubscription.set(subscriptions.first());
            break;
        }
    }
    // Read again because the selection can change during the search; the plans belong to the owner
    // selected now, or to no particular one if the vehicle has none.
    const auto& now = selectedVehicle().peek();
    co_await picker.fetchAmcPlanList(now && now->userId ? std::optional<QString>(QString::number(*now->userId)) : std::nullopt);
}

// ---- loaders ----

void GenericJobsheetController::loadFormData()
{
    CustomListController& lists = *customListController;
    bx::startDetached(lists.fetchProfileSettings(true), QStringLiteral("profile settings"));
    // These lookups are fetched only while their list is empty, so opening the form again reuses
    // what is loaded. The profile settings above are requested each time.
    if (lists.jobCardTypeList.peek().isEmpty())
        bx::startDetached(lists.fetchJobCardTypeList(), QStringLiteral("job card types"));
    if (lists.reminderMonthList.peek().isEmpty())
        bx::startDetached(lists.fetchReminderMonths(), QStringLiteral("reminder months"));
    if (lists.reminderKmList.peek().isEmpty())
        bx::startDetached(lists.fetchReminderKm(), QStringLiteral("reminder km"));
    // Reminder defaults are for new cards only; applied to an existing card they could stand in
    // for its own choices.
    if (!isEditMode.peek())
        bx::startDetached(populateFromSharedSettings(false), QStringLiteral("reminder defaults"));
    if (!isShopUserSync())
        return;
    if (lists.deliveryTypeList.peek().isEmpty())
        bx::startDetached(lists.fetchDeliveryTypes(), QStringLiteral("delivery types"));
    if (lists.serviceTypeList.peek().isEmpty())
        bx::startDetached(lists.fetchServiceTypes(), QStringLiteral("service types"));
    if (lists.fabricTypeList.peek().isEmpty())
        bx::startDetached(lists.fetchFabricTypes(), QStringLiteral("fabric types"));
    if (lists.garmentList.peek().isEmpty())
        bx::startDetached(lists.fetchGarments(), QStringLiteral("garments"));
    GenericServiceSelectionController& picker = *serviceSelectionController;
    // Unlike the lookups above, the picker's lists are requested on each call, whether or not they
    // hold entries.
    bx::startDetached(picker.fetchServiceList({.reset = true}), QStringLiteral("services"));
    bx::startDetached(picker.fetchSpareproductList({.reset = true}), QStringLiteral("spare parts"));
    bx::startDetached(picker.fetchAmcSubscriptions(), QStringLiteral("AMC subscriptions"));
    bx::startDetached(picker.fetchAmcPlanList(), QStringLiteral("AMC plans"));
}

QCoro::Task<void> GenericJobsheetController::populateFromSharedSettings(bool force)
{
    // An optional reminder gets no defaults unless the caller forces them.
    if (isReminderOptional.peek() && !force)
        co_return;
    CustomListController& lists = *customListController;
    auto& shared = CustomListController::settings().profileSetting;
    // The settings are fetched first if forced or not yet there, followed by whichever reminder
    // list is empty, since the matching below needs both. Each wait is tied to this engine through
    // ownedBy.
    if (force || !shared.peek())
        co_await bx::ownedBy(this, lists.fetchProfileSettings(force));
    if (lists.reminderMonthList.peek().isEmpty())
        co_await bx::ownedBy(this, lists.fetchReminderMonths());
    if (lists.reminderKmList.peek().isEmpty())
        co_await bx::ownedBy(this, lists.fetchReminderKm());
    // Read only after the waits, so that freshly fetched settings are used. If there are still
    // none, the current choices stay.
    const auto settings = shared.peek();
    if (!settings)
        co_return;

    // A distance already chosen is kept unless forced.
    if (settings->reminderKm && (force || !lists.selectedReminderKm.peek())) {
        const QString wanted = QString::number(*settings->reminderKm);
        for (const ReminderKmListReminderKm& km : lists.reminderKmList.peek()) {
            QString name = km.name.value_or(QString());
            // The setting is a bare number while names carry separators and a unit: "5,000 KM"
            // becomes "5000" and matches a setting of 5000. An entry whose id equals the number is
            // accepted too, and the first hit wins.
            name.remove(QLatin1Char(',')).remove(QStringLiteral(" KM")).remove(QStringLiteral(" km"));
            if (name.trimmed() == wanted || (km.id && QString::number(*km.id) == wanted)) {
                lists.selectedReminderKm.set(km);
                lists.reminderKmValid.set(true);
                lists.reminderKmError.set(false);
                break;
            }
        }
    }

    std::optional<RemindermonthListReminderMonth> found;
    if (isCoreBusinessGarageFlow()) {
        const QList<RemindermonthListReminderMonth> months = lists.reminderMonthList.peek();
        // The garage flow picks from the month list and trusts the month id first, turning to the
        // day count only if the id isn't found.
        if (settings->reminderMonthId) {
            for (const auto& month : months) {
                if (month.id == settings->reminderMonthId) {
                    found = month;
                    break;
                }
            }
        }
        if (!found && settings->daysReminder) {
            // Days become months at 30 each, rounded to the nearest: 100 days gives 3 and 45 days
            // gives 2. The result may match the digits in a month's name or its id.
            const qint64 wanted = qint64(std::round(double(*settings->daysReminder) / 30.0));
            for (const auto& month : months) {
                if (digitsOf(month.name.value_or(QString())) == wanted || month.id == wanted) {
                    found = month;
                    break;
                }
            }
        }
    } else {
        const QList<RemindermonthListReminderMonth> days = CustomListController::staticReminderDaysList();
        // Other flows choose from the fixed list of days, so the order is reversed: the day count
        // is tried first and the month id is the fallback.
        if (settings->daysReminder) {
            for (const auto& entry : days) {
                if (digitsOf(entry.name.value_or(QString())) == settings->daysReminder) {
                    found = entry;
                    break;
                }
            }
        }
        if (!found && settings->reminderMonthId) {
            for (const auto& entry : days) {
                if (entry.id == settings->reminderMonthId) {
                    found = entry;
                    break;
                }
            }
        }
    }
    if (!found)
        co_return;
    // Checked this late so that a choice made while the lists were loading is also respected.
    if (!force && lists.selectedReminderMonth.peek())
        co_return;
    lists.selectedReminderMonth.set(found);
    lists.reminderMonthValid.set(true);
    lists.reminderMonthError.set(false);
}

QCoro::Task<void> GenericJobsheetController::refreshCoreBusinessFromProfile()
{
    if (!isShopUserSync())
        co_return;
    // A failed refresh is logged and goes no further, so whoever awaits this task isn't stopped by
    // a standard exception from the reload.
    try {
        auto* profile = bx::screenController<ProfileDetailController>();
        // Lives in the coroutine's frame, so it stays valid until the awaited reload has finished.
        CoreBusinessRefreshHelper helper(profile);
        co_await bx::ownedBy(this, helper.reloadCoreBusinessFromProfile(*coreBusinessController, coreBusiness,
                                                                        [this](qint64 id) { return _onCoreBusinessLoaded(id); },
                                                                        coreBusinessId));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing core business from profile: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> GenericJobsheetController::_onCoreBusinessLoaded(qint64 subCategoryId)
{
    // The laundry flow doesn't work with these services, so nothing is fetched for it.
    if (!isCoreBusinessLaundryFlow())
        co_await fetchServices(subCategoryId);
}

QCoro::Task<void> GenericJobsheetController::fetchServices(qint64 subCategoryId)
{
    if (!isShopUserSync())
        co_return;
    co_await bx::ownedBy(this, customListController->fetchFilterServices(subCategoryId));
    // Copied from the shared list only after the fetch, then sorted into cases: no service, a
    // single one that can be chosen for the user, or several with none chosen yet. If one is
    // already selected and the list isn't empty, the selection and its marks stay.
    coreServices.set(customListController->filterServiceList.peek());
    GenericServiceSelectionController& picker = *serviceSelectionController;
    if (coreServices.peek().isEmpty()) {
        selectedCoreService.set(std::nullopt);
        serviceSelectionError.set(false);
        serviceSelectionSuccess.set(false);
    } else if (coreServices.peek().size() == 1 && !selectedCoreService.peek()) {
        // Choosing the only service sets off _onCoreServiceChanged, which in turn loads the lists
        // belonging to it.
        selectedCoreService.set(coreServices.peek().first());
        serviceSelectionError.set(false);
        serviceSelectionSuccess.set(true);
    } else if (!selectedCoreService.peek()) {
        // With several services and none chosen, the mark depends on the picker: one complaint,
        // service or part is enough for success, and an empty pick shows the error.
        const bool any = !picker.selectedComplaints.peek().isEmpty() || !picker.selectedServices.peek().isEmpty() ||
                         !picker.selectedVehicleProducts.peek().isEmpty();
        serviceSelectionSuccess.set(any);
        serviceSelectionError.set(!any);
    }
}

QCoro::Task<void> GenericJobsheetController::refreshEmployeeList()
{
    // Forced, so that the list is requested anew even if employees are already loaded.
    co_await bx::ownedBy(this, customListController->fetchEmployeeList({.force = true, .listType = QStringLiteral("jobcard_list"), .reset = true}));
}

void GenericJobsheetController::setFollowUpDateTime(const QDateTime& value)
{
    // The value and its display text are set together so that they can't drift apart. In the
    // format the quoted 'at' is literal text, and a time of five past two in the afternoon ends as
    // "at 14:05".
    followUpDateTime.set(value);
    followUpDateTimeText.set(value.toString(QStringLiteral("dd/MM/yyyy 'at' HH:mm")));
    followUpDateTimeError.set(false);
    followUpDateTimeSuccess.set(true);
}
