// The one multipart request that writes a job card, built from the engine's state for both a
// create and an update: every form field in its order, the lines as JSON texts, the pictures.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/models/json/number_parse.h"
#include "app/utils/constants.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/money/typed_amount.h"
#include "app/utils/round2.h"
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

std::optional<double> readNumber(const QString& text) { return bx::money::readTypedAmount(text).number(); }

// A typed amount as the server takes it ("1,000" is sent as 1000, a plain number as typed).
QString amountText(const QString& typed) { return bx::money::amountTextToSend(typed); }

std::string std8(const QString& text) { return text.toStdString(); }

QString fixed2(double value) { return QString::number(bx::round2(value), 'f', 2); }

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

QString callingCode(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

QString fieldText(const TextEditingController& field) { return field.text().trimmed(); }

} // namespace

bool GenericJobsheetController::isReminderSectionVisible() const
{
    const QString status = jobStatus.peek().trimmed().toLower();
    if (isShopUserSync())
        return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kClosedJob);
    return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kDelivered);
}

QString GenericJobsheetController::_formatDaysReminder(const std::optional<QString>& name)
{
    if (!name || name->trimmed().isEmpty())
        return {};
    const QString digits = digitsOnly(*name).trimmed();
    return digits.isEmpty() ? name->trimmed() : digits;
}

QString GenericJobsheetController::_paymentDateText(const QDateTime& at)
{
    return QLocale::c().toString(at, QStringLiteral("dd-MM-yyyy hh:mm AP"));
}

std::optional<CustomerListData> GenericJobsheetController::_discountAccount() const
{
    for (const CustomerListData& account : customerController->cashBankAccounts.peek()) {
        if (account.username.value_or(QString()).toLower() == QLatin1String("discount"))
            return account;
    }
    return std::nullopt;
}

Json GenericJobsheetController::_garmentLinesJson(bool gstOn) const
{
    Json lines = Json::array();
    if (!isCoreBusinessLaundryFlow())
        return lines;
    for (const GarmentLine& garment : garmentItems.peek()) {
        if (!garment || !garment->isSelected.peek() || garment->garmentName.peek().trimmed().isEmpty())
            continue;
        const std::optional<double> price = readNumber(garment->priceController.text());
        const QString quantityText = garment->quantityController.text();
        const std::optional<qint64> wholeQuantity = bx::json::parseIntegerText(quantityText.toStdString());
        if (!price || *price <= 0 || !wholeQuantity || *wholeQuantity <= 0)
            continue;
        const double quantity = readNumber(quantityText).value_or(1.0);
        const double amount = *price * quantity;

        const QString garmentId = garment->garmentId.peek();
        Json line{{"garment_id", garmentId.isEmpty() ? std::string("0") : std8(garmentId)}};
        const auto putWhenSet = [&line](const char* key, const QString& value) {
            if (!value.isEmpty())
                line[key] = std8(value);
        };
        putWhenSet("service_type_id", garment->serviceTypeId.peek());
        putWhenSet("fabric_type_id", garment->fabricTypeId.peek());
        putWhenSet("color_id", garment->colorId.peek());
        line["quantity"] = std8(quantityText);
        line["price"] = *price;
        putWhenSet("extra_price", garment->extraPriceController.text());
        putWhenSet("special_instructions", garment->specialInstructionsController.text());
        if (gstOn) {
            line["gst"] = "18";
            line["is_gst"] = 1;
            jobsheet_money::writeItemGst(line, _calculateItemGst(QStringLiteral("18"), true, amount));
        } else {
            line["total_amount"] = amount;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QCoro::Task<MultipartOptions> GenericJobsheetController::_buildSaveRequest(SaveArgs args)
{
    // One reading of the stored login and of the customer and vehicle for the whole request.
    const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(this, Constants::store());
    const QString storedLoginType = store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()).toLower()
                                          : QString();
    const std::optional<CustomerListData> customerSnapshot = selectedCustomer.peek();
    const std::optional<GarageVehicleListData> vehicleSnapshot = selectedVehicle().peek();
    const bool employeeLogin = EmployeeHelper::isEmployeeType(storedLoginType);
    const std::optional<QString> ownEmployeeId =
        employeeLogin && selectedEmployees.peek().isEmpty() ? co_await bx::ownedBy(this, EmployeeHelper::getEmployeeProfileId()) : std::nullopt;

    const bool shop = isShopUserSync();
    const bool garageFlow = isCoreBusinessGarageFlow();
    const bool laundry = isCoreBusinessLaundryFlow();
    const bool otherShopFlow = shop && !garageFlow;
    const bool gstOn = !resolvedGstOption().contains(QLatin1String("Without"));
    CustomerSelectionController& form = *customerSelectionController;
    CustomListController& lists = *customListController;
    GenericServiceSelectionController& picker = *serviceSelectionController;

    Json f = Json::object();
    if (args.update)
        f["jobsheet_id"] = std8(args.jobSheetId.trimmed());
    f["jobcard_date"] = std8(jobCardDate.peek().value_or(_now()).date().toString(QStringLiteral("yyyy-MM-dd")));
    f["is_reminder"] = isReminderOptional.peek() ? "1" : "0";
    if (shop && garageFlow) {
        const std::optional<qint64> selectedId = vehicleSnapshot ? vehicleSnapshot->id : std::nullopt;
        f["vehicle_id"] = selectedId ? std::to_string(*selectedId) : std8(args.vehicleId.value_or(QString()));
    } else if (!shop) {
        f["vehicle_id"] = std8(args.vehicleId.value_or(QString()));
    }
    if (garageFlow)
        f["meter_reading"] = std8(fieldText(*meterReadingController));
    JobSheetValues values = _values(false);
    values.coreServiceId = _coreServiceIdText();
    if (const auto& plan = picker.selectedAmcSubscription.peek(); plan && plan->id.value_or(0) > 0)
        values.planSubscriptionId = *plan->id;
    if (Json lines = jobsheet_money::serviceLinesOf(values); !lines.empty())
        f["jobsheet_service"] = lines.dump();
    if (Json lines = jobsheet_money::partLinesOf(values); !lines.empty())
        f["jobsheet_product"] = lines.dump();
    if (Json lines = complaintTypeJson(); !lines.empty())
        f["jobsheet_complaint"] = lines.dump();
    if (Json lines = _garmentLinesJson(gstOn); !lines.empty())
        f["jobsheet_garment"] = lines.dump();
    for (const CommonDropdownEntity& type : lists.deliveryTypeList.peek()) {
        if (type.name == deliveryType.peek()) {
            f["delivery_type_id"] = type.id ? std::to_string(*type.id) : std::string();
            break;
        }
    }
    if (const auto& expected = expectedDeliveryDate.peek())
        f["expected_delivery_date"] = std8(expected->date().toString(QStringLiteral("yyyy-MM-dd")));

    if (isReminderSectionVisible() && !isReminderOptional.peek()) {
        const auto& km = lists.selectedReminderKm.peek();
        const auto& month = lists.selectedReminderMonth.peek();
        if (garageFlow) {
            if (km && !km->name.value_or(QString()).trimmed().isEmpty()) {
                QString name = *km->name;
                f["reminder_km"] = std8(digitsOnly(name.remove(QStringLiteral("KM"))).trimmed());
            }
            if (month) {
                QString value;
                if (month->id.value_or(0) >= 1) {
                    value = QString::number(*month->id);
                } else if (const QString digits = digitsOnly(month->name.value_or(QString())); !digits.isEmpty()) {
                    const auto parsed = bx::json::parseWholeNumber(digits.toStdString());
                    value = parsed ? QString::number(*parsed) : QString();
                }
                f["reminder_month_id"] = std8(value);
            }
        } else if (month && !month->name.value_or(QString()).trimmed().isEmpty()) {
            f["days_reminder"] = std8(_formatDaysReminder(month->name));
        }
    }
    if (const auto& type = lists.selectedJobCardType.peek(); type && type->id)
        f["jobcard_type_id"] = std::to_string(*type->id);
    if (otherShopFlow) {
        f["countryCode"] = std8(callingCode(mobileCountry.peek()));
        f["mobile_number"] = std8(fieldText(*form.mobile));
        f["business_countrycode2"] = std8(callingCode(phone2Country.peek()));
        f["business_phoneno2"] = std8(fieldText(*form.mobilephone2));
        f["business_countrycode3"] = std8(callingCode(phone3Country.peek()));
        f["business_phoneno3"] = std8(fieldText(*form.mobilephone3));
        f["name"] = std8(fieldText(*form.ownerName));
        f["email"] = std8(fieldText(*form.email));
    }
    std::optional<qint64> customerId = customerSnapshot ? customerSnapshot->id : std::nullopt;
    if (!customerId && selectedCustomer.peek())
        customerId = selectedCustomer.peek()->id;
    if (!customerId && vehicleSnapshot)
        customerId = vehicleSnapshot->userId;
    f["customer_id"] = customerId ? std::to_string(*customerId) : std::string();

    QString employeeIds;
    if (!selectedEmployees.peek().isEmpty()) {
        QStringList ids;
        for (const EmployeeListData& employee : selectedEmployees.peek()) {
            if (employee.id.value_or(0) >= 1)
                ids.append(QString::number(*employee.id));
        }
        employeeIds = ids.join(QLatin1Char(','));
    } else if (ownEmployeeId && !ownEmployeeId->isEmpty()) {
        employeeIds = *ownEmployeeId;
        // The signed-in employee works on the card it saves; kept until the form is reset.
        if (const auto id = bx::json::parseIntegerText(ownEmployeeId->toStdString()); id && *id >= 1) {
            QList<EmployeeListData> employees = selectedEmployees.peek();
            employees.append(EmployeeListData{.id = *id, .username = QStringLiteral("Employee")});
            selectedEmployees.set(employees);
        }
    }
    if (!employeeIds.isEmpty())
        f["employee_id"] = std8(employeeIds);
    if (!args.imageStatuses.isEmpty())
        f["jobsheet_image_status"] = std8(args.imageStatuses);
    if (shop) {
        const auto& core = selectedCoreService.peek();
        f["service_id"] = core && core->id ? std::to_string(*core->id) : std::string();
    }

    const std::optional<qint64> advanceAccount = advancePaymentAccountId.peek();
    const QString advanceName = advancePaymentAccountName.peek().value_or(QString()).trimmed();
    const QString discountText = fieldText(*discountAmountController);
    const std::optional<CustomerListData> discountAccount = discountText.isEmpty() ? std::nullopt : _discountAccount();
    const std::string discountAccountId = discountAccount && discountAccount->id ? std::to_string(*discountAccount->id) : std::string();
    if (advanceAccount)
        f["account_id"] = std::to_string(*advanceAccount);
    if (args.update && !discountText.isEmpty())
        f["discount_account_id"] = discountAccountId;
    if (advanceAccount || (args.update && !advanceName.isEmpty()))
        f["payment_by"] = std8(_getPaymentMethodType(advanceAccount, advanceName));
    if (!args.update && advanceAccount) {
        f["payment_date"] = std8(_paymentDateText(followUpDateTime.peek().value_or(_now())));
        f["payment_amount"] = std8(amountText(fieldText(*advancePaymentAmountController)));
        f["payment_type"] = "Advance Payment";
    }
    if (!discountText.isEmpty())
        f["discount_account_id"] = discountAccountId;
    if (!shop) {
        f["insurance"] = std8(insurance.peek());
        f["fuel_level"] = std::to_string(fuelLevel.peek());
        f["fuel_km"] = std8(fieldText(*fuelKmController));
    }
    const std::optional<qint64> subscription =
        selectedAmcSubscriptionId.peek() ? selectedAmcSubscriptionId.peek() : picker.purchasedAmcSubscriptionId.peek();
    if (subscription && *subscription >= 1)
        f["amc_subscription_id"] = std::to_string(*subscription);
    if (const QString notes = fieldText(*internalNotesController); !notes.isEmpty())
        f["internal_notes"] = std8(notes);
    if (const QString remark = fieldText(*remarkController); !remark.isEmpty())
        f["remark"] = std8(remark);
    if (args.draftTag)
        f["draft_tag"] = std8(*args.draftTag);
    f["round_off_amount"] = std8(fixed2(roundOffAmount.peek()));
    const QString transport = amountText(fieldText(*transportationAmountController));
    f["transportation_amount"] = transport.isEmpty() ? std::string("0") : std8(transport);
    f["final_total_amount"] = std8(fixed2(m_finalTotalAmount.peek()));
    f["total_amount"] = std8(fixed2(m_finalTotalAmount.peek()));
    if (shop) {
        if (const auto& product = selectedProduct().peek(); product && product->id)
            f["product_id"] = std::to_string(*product->id);
        if (const QString name = fieldText(productNameController()); !name.isEmpty())
            f["product_name"] = std8(name);
        if (const QString brand = fieldText(*brandNameController); !brand.isEmpty())
            f["brand_name"] = std8(brand);
        const QString received = fieldText(*receivedPaymentAmountController);
        const std::optional<qint64> receivedAccount = receivedPaymentAccountId.peek();
        const QString receivedName = receivedPaymentAccountName.peek().value_or(QString()).trimmed();
        if (!received.isEmpty() && (receivedAccount || !receivedName.isEmpty())) {
            // Each payment keeps its own account: with an advance on the card, `account_id`
            // is the advance's and the received payment's goes beside it.
            if (receivedAccount) {
                if (!advanceAccount)
                    f["account_id"] = std::to_string(*receivedAccount);
                f["received_account_id"] = std::to_string(*receivedAccount);
            }
            f["received_payment_by"] = std8(_getPaymentMethodType(receivedAccount, receivedName));
            f["received_payment_amount"] = std8(amountText(received));
            f["received_payment_type"] = "Received Payment";
        }
    }
    if (!discountText.isEmpty()) {
        f["discount_amount"] = std8(amountText(discountText));
        if (!discountAccountId.empty())
            f["discount_account_id"] = discountAccountId;
    }
    if (!shop && !values.picked.isEmpty() && !values.picked.last().isService) {
        // The card's quantity is its last part's.
        f["quantity"] = std8(fixed2(values.picked.last().quantity));
    }
    if (const auto& birth = form.birthDate.peek())
        f["birthday_date"] = std8(birth->toString(QStringLiteral("yyyy-MM-dd")));
    if (const auto& anniversary = form.anniversaryDate.peek())
        f["anniversary_date"] = std8(anniversary->toString(QStringLiteral("yyyy-MM-dd")));
    if (const QString location = fieldText(*form.locationController); !location.isEmpty())
        f["location"] = std8(location);
    if (laundry) {
        const auto putTrimmed = [&f](const char* key, const TextEditingController& field) {
            if (const QString value = fieldText(field); !value.isEmpty())
                f[key] = std8(value);
        };
        putTrimmed("flat_house_number", *form.flatHouseNumberController);
        putTrimmed("building_society_name", *form.buildingSocietyNameController);
        putTrimmed("wing", *form.wingController);
        putTrimmed("area", *form.areaController);
    }
    if (employeeLogin || !selectedEmployees.peek().isEmpty()) {
        f["employee_service_commisson"] = employeeServiceCommissionJson().dump();
        f["employee_product_commission"] = employeeProductCommissionJson().dump();
    }

    MultipartOptions parts;
    parts.fields = std::move(f);
    parts.fileField = QStringLiteral("jobsheet_image[]");
    parts.files = std::move(args.imageFiles);
    parts.multipartFiles = std::move(args.webImageFiles);
    co_return parts;
}
