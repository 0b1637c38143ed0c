// The one multipart request that writes a job card, built from the engine's state for both a
// create and an update: every form field in its order, the lines as JSON texts, the pictures.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/models/json/number_parse.h"
#include "app/core/constants.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>
#include <QLocale>

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// Gathers the job form's state into one JobSheetValues and turns it into the multipart parts of a
// save. _buildSaveRequest first waits for the key-value store and, for an employee login with
// nobody chosen, for the employee's own id. After that it runs without suspending: it fills the
// body, hands it to jobsheet_money::saveRequestOf for create or update, and attaches the picture
// files. Building has one lasting side effect on the form, since the signed-in employee may be
// added to selectedEmployees. The small helpers supply the reminder visibility, the discount
// account and trimmed texts.
QString callingCode(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

// A field holding only blanks reaches the body as empty text, the same as one left untouched.
QString fieldText(const TextEditingController& field) { return field.text().trimmed(); }

} // namespace

// Ready shows the section for both kinds of user. The second status differs: closed job for a shop
// user, delivered for the others, so a delivered card hides it for a shop user.
bool GenericJobsheetController::isReminderSectionVisible() const
{
    const QString status = jobStatus.peek().trimmed().toLower();
    if (isShopUserSync())
        return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kClosedJob);
    return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kDelivered);
}

QString GenericJobsheetController::_paymentDateText(const QDateTime& at) { return jobsheet_money::paymentDateText(at); }

// Takes the first cash or bank account whose username is "discount" in any letter case. The name
// is not trimmed, and an account without a username compares as empty text, so neither a padded
// nor a missing name matches. Without a match the result is nullopt.
std::optional<CustomerListData> GenericJobsheetController::_discountAccount() const
{
    for (const CustomerListData& account : customerController->cashBankAccounts.peek()) {
        if (account.username.value_or(QString()).toLower() == QLatin1String("discount"))
            return account;
    }
    return std::nullopt;
}

// Args are taken by value, so the coroutine owns them across its suspensions and can move the
// picture lists out at the end.
QCoro::Task<MultipartOptions> GenericJobsheetController::_buildSaveRequest(SaveArgs args)
{
    // One reading of the stored login and of the customer and vehicle for the whole request.
    const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(this, Constants::store());
    // Without a store the login type is empty text. Lower case is applied here, before
    // EmployeeHelper judges the type.
    const QString storedLoginType = store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()).toLower()
                                          : QString();
    // Both copies are made before the employee id is awaited, so a selection changed during that
    // wait does not replace the customer or vehicle already read.
    const std::optional<CustomerListData> customerSnapshot = selectedCustomer.peek();
    const std::optional<GarageVehicleListData> vehicleSnapshot = selectedVehicle().peek();
    const bool employeeLogin = EmployeeHelper::isEmployeeType(storedLoginType);
    // The profile id is awaited only for an employee login with no employee chosen; in the other
    // cases nothing is read and the value stays nullopt.
    const std::optional<QString> ownEmployeeId =
        employeeLogin && selectedEmployees.peek().isEmpty() ? co_await bx::ownedBy(this, EmployeeHelper::getEmployeeProfileId()) : std::nullopt;

    CustomerSelectionController& form = *customerSelectionController;
    CustomListController& lists = *customListController;
    GenericServiceSelectionController& picker = *serviceSelectionController;

    JobSheetValues values = _values(false);
    values.coreServiceId = _coreServiceIdText();
    // A plan with a null or zero id is passed over, and planSubscriptionId then keeps what
    // _values() gave it.
    if (const auto& plan = picker.selectedAmcSubscription.peek(); plan && plan->id.value_or(0) > 0)
        values.planSubscriptionId = *plan->id;

    // This is a reference into values, so everything written through b is part of what
    // saveRequestOf receives below.
    JobSheetBody& b = values.body;
    b.jobSheetId = args.jobSheetId;
    // A card without a date is saved under the current day; only the date part is kept.
    b.jobCardDate = jobCardDate.peek().value_or(_now()).date();
    b.reminderOptional = isReminderOptional.peek();
    b.shop = isShopUserSync();
    b.garageFlow = isCoreBusinessGarageFlow();
    b.laundry = isCoreBusinessLaundryFlow();
    b.selectedVehicleId = vehicleSnapshot ? vehicleSnapshot->id : std::nullopt;
    b.vehicleId = args.vehicleId;
    b.meterReading = fieldText(*meterReadingController);
    b.complaints = complaintTypeJson();
    // Garment lines go along for the laundry flow only. Unselected ones are included too, carrying
    // their selected flag, while null entries are skipped. Prices and quantities stay as typed
    // text.
    if (b.laundry) {
        for (const GarmentLine& garment : garmentItems.peek()) {
            if (!garment)
                continue;
            b.garments.append({.selected = garment->isSelected.peek(),
                               .name = garment->garmentName.peek(),
                               .garmentId = garment->garmentId.peek(),
                               .serviceTypeId = garment->serviceTypeId.peek(),
                               .fabricTypeId = garment->fabricTypeId.peek(),
                               .colorId = garment->colorId.peek(),
                               .priceText = garment->priceController.text(),
                               .quantityText = garment->quantityController.text(),
                               .extraPriceText = garment->extraPriceController.text(),
                               .specialInstructions = garment->specialInstructionsController.text()});
        }
    }
    for (const CommonDropdownEntity& type : lists.deliveryTypeList.peek()) {
        // The chosen delivery type is held as a name, so its id is looked up by exact match. The
        // first match ends the search even when it has no id, which leaves the id text empty.
        if (type.name == deliveryType.peek()) {
            b.deliveryTypeId = type.id ? QString::number(*type.id) : QString();
            break;
        }
    }
    if (const auto& expected = expectedDeliveryDate.peek())
        b.expectedDeliveryDate = expected->date();
    b.reminderSectionVisible = isReminderSectionVisible();
    if (const auto& km = lists.selectedReminderKm.peek())
        b.reminderKmName = km->name;
    if (const auto& month = lists.selectedReminderMonth.peek())
        b.reminderMonth = JobSheetReminderMonth{month->id, month->name};
    if (const auto& type = lists.selectedJobCardType.peek(); type && type->id)
        b.jobCardTypeId = *type->id;
    b.countryCode = callingCode(mobileCountry.peek());
    b.mobile = fieldText(*form.mobile);
    b.countryCode2 = callingCode(phone2Country.peek());
    b.phone2 = fieldText(*form.mobilephone2);
    b.countryCode3 = callingCode(phone3Country.peek());
    b.phone3 = fieldText(*form.mobilephone3);
    b.ownerName = fieldText(*form.ownerName);
    b.email = fieldText(*form.email);
    std::optional<qint64> customerId = customerSnapshot ? customerSnapshot->id : std::nullopt;
    // The id is sought in three steps: the copy made earlier, then the current selection, which
    // may have been filled during the wait, and last the user id of the vehicle.
    if (!customerId && selectedCustomer.peek())
        customerId = selectedCustomer.peek()->id;
    if (!customerId && vehicleSnapshot)
        customerId = vehicleSnapshot->userId;
    b.customerId = customerId;

    // Chosen employees take precedence over the signed-in one. Ids that are null or below 1 are
    // left out, so 4, null, 0 and 9 become "4,9".
    if (!selectedEmployees.peek().isEmpty()) {
        QStringList ids;
        for (const EmployeeListData& employee : selectedEmployees.peek()) {
            if (employee.id.value_or(0) >= 1)
                ids.append(QString::number(*employee.id));
        }
        b.employeeIds = ids.join(QLatin1Char(','));
    } else if (ownEmployeeId && !ownEmployeeId->isEmpty()) {
        // The stored id is sent as its own text. Only if it also reads as an integer of at least 1
        // does the employee join the selection, where the next save finds it and takes the branch
        // above.
        b.employeeIds = *ownEmployeeId;
        // The signed-in employee works on the card it saves; kept until the form is reset.
        if (const auto id = bx::json::parseIntegerText(ownEmployeeId->toStdString()); id && *id >= 1) {
            QList<EmployeeListData> employees = selectedEmployees.peek();
            employees.append(EmployeeListData{.id = *id, .username = QStringLiteral("Employee")});
            selectedEmployees.set(employees);
        }
    }
    b.imageStatuses = args.imageStatuses;
    if (const auto& core = selectedCoreService.peek(); core && core->id)
        b.shopServiceId = *core->id;

    b.advanceAccountId = advancePaymentAccountId.peek();
    b.advanceAccountName = advancePaymentAccountName.peek().value_or(QString()).trimmed();
    // The payment method is derived from the account's id and trimmed name together, so both must
    // be set before this call.
    b.advancePaymentBy = _getPaymentMethodType(b.advanceAccountId, b.advanceAccountName);
    b.advanceAmountText = advancePaymentAmountController.peek().trimmed();
    // The follow-up date doubles as the payment date, with the current time standing in when none
    // is set.
    b.paymentDate = followUpDateTime.peek().value_or(_now());
    b.discountText = discountAmountController.peek().trimmed();
    // The discount account is looked up only when a discount was typed, and the amount is still
    // passed on when no such account exists.
    if (!b.discountText.isEmpty()) {
        if (const std::optional<CustomerListData> account = _discountAccount())
            b.discountAccountId = account->id;
    }
    b.insurance = insurance.peek();
    b.fuelLevel = fuelLevel.peek();
    b.fuelKm = fieldText(*fuelKmController);
    // A subscription chosen on the form wins over the one purchased through the service picker.
    b.amcSubscriptionId = selectedAmcSubscriptionId.peek() ? selectedAmcSubscriptionId.peek() : picker.purchasedAmcSubscriptionId.peek();
    b.internalNotes = fieldText(*internalNotesController);
    b.remark = fieldText(*remarkController);
    b.draftTag = args.draftTag;
    b.roundOff = roundOffAmount.peek();
    b.finalTotal = m_finalTotalAmount.peek();
    b.transportText = transportationAmountController.peek().trimmed();
    // Product, brand and received payment are filled for shop users only; for others these members
    // keep their defaults.
    if (b.shop) {
        if (const auto& product = selectedProduct().peek(); product && product->id)
            b.productId = *product->id;
        b.productName = fieldText(productNameController());
        b.brandName = fieldText(*brandNameController);
        b.receivedAmountText = receivedPaymentAmountController.peek().trimmed();
        b.receivedAccountId = receivedPaymentAccountId.peek();
        b.receivedAccountName = receivedPaymentAccountName.peek().value_or(QString()).trimmed();
        b.receivedPaymentBy = _getPaymentMethodType(b.receivedAccountId, b.receivedAccountName);
    }
    b.birthday = form.birthDate.peek();
    b.anniversary = form.anniversaryDate.peek();
    b.location = fieldText(*form.locationController);
    b.flatHouseNumber = fieldText(*form.flatHouseNumberController);
    b.buildingSocietyName = fieldText(*form.buildingSocietyNameController);
    b.wing = fieldText(*form.wingController);
    b.area = fieldText(*form.areaController);
    // This must come after the employee block above, which may have extended the selection. An
    // employee login gets commissions even if that selection is still empty.
    b.withCommissions = employeeLogin || !selectedEmployees.peek().isEmpty();
    if (b.withCommissions) {
        b.serviceCommissions = employeeServiceCommissionJson();
        b.productCommissions = employeeProductCommissionJson();
    }

    MultipartOptions parts;
    parts.fields = jobsheet_money::saveRequestOf(values, args.update ? JobSheetMode::Update : JobSheetMode::Create);
    parts.fileField = QStringLiteral("jobsheet_image[]");
    // The picture lists are moved rather than copied, so args must not be read for them after this
    // point.
    parts.files = std::move(args.imageFiles);
    parts.multipartFiles = std::move(args.webImageFiles);
    co_return parts;
}
