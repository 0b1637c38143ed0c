/*
 * Turns vehicle replies in JSON into records and back, and decides which linked customer counts as
 * a vehicle's owner. The tables pair JSON keys with members and readers, and the vehicle's table
 * is wrapped by a hand-written fromJson that also picks an owner and fills empty owner fields from
 * it. For the list reply, a row reader runs that fromJson on each vehicle object and splits a
 * vehicle with several customers into one row per customer. Filling, replacing and rebuilding an
 * owner all go through one shared field pairing, so the three operations cover the same contact
 * and address fields.
 */
#include "app/models/entity/garage_vehicle_list_entity.h"

#include "app/models/entity/customer_list_entity.h"
#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

// Each row ties a JSON key to a member and to the reader that decodes it. The key strings must
// match the reply exactly, while the member names are free to differ, as image_url and imageUrl
// do.
BX_RECORD(GarageVehicleListDataUserImages,
    field("id", &Self::id, integer),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(VehicleAmcSubscriptionService,
    field("service_id", &Self::serviceId, textTolerantInteger),
    field("service_name", &Self::serviceName, text),
    field("total_quantity", &Self::totalQuantity, textTolerantInteger),
    field("used_quantity", &Self::usedQuantity, textTolerantInteger),
    field("remaining_quantity", &Self::remainingQuantity, textTolerantInteger))

BX_RECORD(VehicleAmcSubscription,
    field("id", &Self::id, integer),
    field("plan_name", &Self::planName, text),
    field("invoice_number", &Self::invoiceNumber, text),
    field("amc_type", &Self::amcType, text),
    field("duration_months", &Self::durationMonths, integer),
    field("paid_amount", &Self::paidAmount, decimal),
    field("payment_status", &Self::paymentStatus, text),
    field("start_date", &Self::startDate, text),
    field("end_date", &Self::endDate, text),
    field("shop_name", &Self::shopName, text),
    field("services", &Self::services, nestedList))

BX_RECORD(VehicleCustomerInfo,
    field("customer_id", &Self::id, firstNonEmptyTextOf(textTolerantInteger, "customer_id", "id", "user_id")),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("countryCode", &Self::countryCode, text).readFrom("countryCode", "country_code"),
    field("phoneno", &Self::phoneno, text).readFrom("phoneno", "mobile_number", "mobile"),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, text),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, text),
    field("email", &Self::email, text),
    field("company_name", &Self::companyName, text),
    field("city", &Self::city, any),
    field("state", &Self::state, any),
    field("country", &Self::country, any),
    field("address", &Self::address, any),
    field("location", &Self::location, any),
    field("user_images", &Self::userImages, nestedList),
    field("amc_subscription", &Self::amcSubscription, nestedList))

namespace {

// Wraps optional text for the customer record's fields that hold any JSON value. Unset text gives
// an empty value rather than a JSON string, so a field that was never received stays unset after
// the conversion.
bx::json::AnyValue textValue(const std::optional<QString>& text)
{
    return text ? bx::json::AnyValue(nlohmann::ordered_json(text->toStdString())) : bx::json::AnyValue();
}

// A value held as received, as its text form.
bx::json::AnyValue textValue(const bx::json::AnyValue& value)
{
    // The empty case is settled first, so only a held value is asked for its text, which then goes
    // through the overload above.
    return value.isEmpty() ? bx::json::AnyValue() : textValue(value.text());
}

} // namespace

// Copies plain text members directly and passes the rest through textValue, because the target
// keeps the business numbers and address parts as any-typed values. Images and contracts are not
// carried over, so a caller that needs them must take them from this object.
CustomerListData VehicleCustomerInfo::toCustomerListData() const
{
    CustomerListData customer;
    customer.id = id;
    customer.username = username;
    customer.phoneno = phoneno;
    customer.countryCode = countryCode;
    customer.businessCountrycode = textValue(businessCountrycode);
    customer.businessPhoneno = textValue(businessPhoneno);
    customer.businessCountrycode2 = textValue(businessCountrycode2);
    customer.businessPhoneno2 = textValue(businessPhoneno2);
    customer.businessCountrycode3 = textValue(businessCountrycode3);
    customer.businessPhoneno3 = textValue(businessPhoneno3);
    customer.email = email;
    customer.companyName = companyName;
    customer.city = textValue(city);
    customer.state = textValue(state);
    customer.country = textValue(country);
    customer.address = textValue(address);
    customer.location = textValue(location);
    return customer;
}

// Defines just the table, because this type's fromJson does more than read it. One key may feed
// two members: vehicle_variant is read into vehicleModel and also serves as a fallback for
// variantName, and model_year stands in for a missing purchase_date. Members marked notWritten are
// decoded but left out of toJson, so a vehicle that is written and read again does not get them
// back from its own keys. The customer_info reader turns anything that is not a list into an empty
// list, and the code below relies on that when it dereferences customerInfo unchecked.
BX_RECORD_TABLE_(GarageVehicleListData,
    field("id", &Self::id, integer),
    field("user_id", &Self::userId, integer),
    field("profile_id", &Self::profileId, integer),
    field("garage_employee_id", &Self::garageEmployeeId, any),
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("company_brand", &Self::companyBrand, text),
    field("vehicle_variant", &Self::vehicleModel, text).readFrom("vehicle_variant", "vehicle_model"),
    field("vehicle_type", &Self::vehicleType, integer),
    field("fuel_type", &Self::fuelType, integer),
    field("gear_type", &Self::gearType, integer),
    field("model_year", &Self::modelYear, any),
    field("vehicle_color", &Self::vehicleColor, any),
    field("vehicle_category", &Self::vehicleCategory, integer),
    field("chassis_no", &Self::chassisNo, any),
    field("engine_no", &Self::engineNo, any),
    field("purchase_date", &Self::purchaseDate, any).readFrom("purchase_date", "model_year"),
    field("number_plate_color_id", &Self::numberPlateColorId, any),
    field("insurance_expiry_date", &Self::insuranceExpiryDate, any).readFrom("insurance_expiry_date", "insurance_expiry"),
    field("puc_expiry_date", &Self::pucExpiryDate, any).readFrom("puc_expiry_date", "puc_expiry"),
    field("policy_no", &Self::policyNo, any).readFrom("policy_no", "insurance_policy_no"),
    field("reminder_month_id", &Self::reminderMonthId, integer),
    field("reminder_km", &Self::reminderKm, integerTextOrZero),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_by", &Self::createdBy, any),
    field("updated_by", &Self::updatedBy, any),
    field("garage_vehicle_add_check", &Self::garageVehicleAddCheck, text),
    field("countryCode", &Self::countryCode, text).readFrom("countryCode", "country_code"),
    field("phoneno", &Self::phoneno, text).readFrom("phoneno", "mobile_number", "mobile"),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, text),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, text),
    field("email", &Self::email, text),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("time_ago", &Self::timeAgo, text),
    field("vehicle_type_name", &Self::vehicleTypeName, text),
    field("fuel_type_name", &Self::fuelTypeName, text),
    field("gear_type_name", &Self::gearTypeName, text),
    field("vehicle_color_name", &Self::vehicleColorName, text),
    field("vehicle_category_name", &Self::vehicleCategoryName, text),
    field("number_plate_color_name", &Self::numberPlateColorName, text),
    field("reminder_month_name", &Self::reminderMonthName, text),
    field("reminder_date", &Self::reminderDate, text),
    field("city", &Self::city, any),
    field("state", &Self::state, any),
    field("country", &Self::country, any),
    field("address", &Self::address, any),
    field("location", &Self::location, any),
    field("anniversary_date", &Self::anniversaryDate, any),
    field("birthday_date", &Self::birthdayDate, any),
    field("customer_grade_id", &Self::customerGradeId, any),
    field("customer_grade_name", &Self::customerGradeName, text),
    field("add_by", &Self::addBy, text),
    field("company_name", &Self::companyName, text).notWritten(),
    field("pin_code", &Self::pinCode, any).readFrom("pin_code", "pincode").notWritten(),
    field("pan_number", &Self::panNumber, strictText).notWritten(),
    field("aadhar_number", &Self::aadharNumber, strictText).notWritten(),
    field("gst_number", &Self::gstNumber, strictText).notWritten(),
    field("group_name_id", &Self::groupNameId, any).readFrom("group_name_id", "customer_group", "customer_group_id").notWritten(),
    field("group_name", &Self::groupName, text).readFrom("group_name", "customer_group_name").notWritten(),
    field("registration_type_id", &Self::registrationTypeId, any).notWritten(),
    field("tax_type", &Self::taxType, text).readFrom("tax_type", "TDS").notWritten(),
    field("variant_name", &Self::variantName, text).readFrom("variant_name", "vehicle_variant").notWritten(),
    field("user_images", &Self::userImages, nestedList),
    field("amc_subscription", &Self::amcSubscription, nestedList),
    field("customer_info", &Self::customerInfo, TolerantNestedListReader{.emptyListWhenNotList = true, .skipNonObjects = true}),
    field("transmission", &Self::transmission, text),
    field("km_driven", &Self::kmDriven, text),
    field("ownership", &Self::ownership, text),
    field("body_type", &Self::bodyType, text),
    field("rc_status", &Self::rcStatus, text),
    field("noc_required", &Self::nocRequired, text),
    field("rto", &Self::rto, text),
    field("registration_year", &Self::registrationYear, text),
    field("insurance_type", &Self::insuranceType, text),
    field("duplicate_key", &Self::duplicateKey, text),
    field("exterior_condition", &Self::exteriorCondition, text),
    field("interior_condition", &Self::interiorCondition, text),
    field("engine_condition", &Self::engineCondition, text),
    field("battery_condition", &Self::batteryCondition, text),
    field("ac_condition", &Self::acCondition, text),
    field("accident_history", &Self::accidentHistory, text),
    field("service_required", &Self::serviceRequired, text),
    field("vehicle_photos", &Self::vehiclePhotos, any),
    field("document_images", &Self::documentImages, any),
    field("tyre_condition", &Self::tyreCondition, any),
    field("remark", &Self::remark, text))

namespace {

// Whether a field holds a value.
template <class T>
bool holds(const T& field)
{
    return !bx::json::detail::isEmptyField(field);
}

// The contact and address fields a vehicle shares with its linked customers.
template <class Vehicle, class Customer, class F>
void forEachOwnerField(Vehicle& v, Customer& c, F f)
{
    // The vehicle's field is always passed first and the customer's second; callers choose the
    // direction of the copy inside f. Since the pairs are of two types, optional text and
    // any-typed values, f has to be generic. The id, images and contracts are absent here because
    // the callers treat each of them by its own rule.
    f(v.username, c.username);
    f(v.phoneno, c.phoneno);
    f(v.countryCode, c.countryCode);
    f(v.businessCountrycode, c.businessCountrycode);
    f(v.businessPhoneno, c.businessPhoneno);
    f(v.businessCountrycode2, c.businessCountrycode2);
    f(v.businessPhoneno2, c.businessPhoneno2);
    f(v.businessCountrycode3, c.businessCountrycode3);
    f(v.businessPhoneno3, c.businessPhoneno3);
    f(v.email, c.email);
    f(v.companyName, c.companyName);
    f(v.city, c.city);
    f(v.state, c.state);
    f(v.country, c.country);
    f(v.address, c.address);
    f(v.location, c.location);
}

// The linked customer that the vehicle's `customer_id`, else `selected_customer_id`, else
// `user_id` names (compared as text), else the first one.
const VehicleCustomerInfo* chosenCustomer(const QList<VehicleCustomerInfo>& customers, const bx::json::Element& json)
{
    // The result points into the list passed in, so it is valid only while that list lives
    // unchanged. Null is returned for an empty list and in no other case.
    if (customers.isEmpty())
        return nullptr;
    // The first key present decides alone. With customers 5 and 9, customer_id 7 and
    // selected_customer_id 9, the 7 matches nobody, the loop stops, and customer 5 is returned as
    // the first in the list; the 9 is never looked at.
    for (const std::string_view key : {"customer_id", "selected_customer_id", "user_id"}) {
        const bx::json::Value named = bx::json::valueAt(json, key);
        if (named.missing())
            continue;
        // Comparing text lets the key be received in a form other than a number without a failed
        // conversion. A customer without an id can never match here, but may still be returned as
        // the first entry.
        const QString wanted = bx::json::textForm(named.element());
        for (const VehicleCustomerInfo& customer : customers)
            if (customer.id && QString::number(*customer.id) == wanted)
                return &customer;
        break;
    }
    return &customers.front();
}

} // namespace

GarageVehicleListData GarageVehicleListData::fromJson(const simdjson::dom::element& json)
{
    // The table must be read before an owner is chosen, since the choice needs the decoded
    // customerInfo. The raw JSON is passed along as well, because customer_id and
    // selected_customer_id have no member in the vehicle.
    GarageVehicleListData vehicle = recordTableOfGarageVehicleListData().read(json);
    if (const VehicleCustomerInfo* owner = chosenCustomer(*vehicle.customerInfo, json)) {
        // Owner fields that no key of the vehicle filled come from the selected customer.
        if (!vehicle.userId)
            vehicle.userId = owner->id;
        // The vehicle's own values win here, the opposite of applySelectedCustomer. A vehicle with
        // its own phone but no email keeps the phone and takes the email from the customer.
        forEachOwnerField(vehicle, *owner, [](auto& field, const auto& value) {
            if (!holds(field))
                field = value;
        });
        // This tests only whether a list is set, so one that is set but empty is kept and not
        // replaced by the customer's.
        if (!vehicle.userImages)
            vehicle.userImages = owner->userImages;
        if (!vehicle.amcSubscription)
            vehicle.amcSubscription = owner->amcSubscription;
        // Stored as a copy, since a pointer into customerInfo would not survive copying or
        // returning the vehicle.
        vehicle.selectedCustomerInfo = *owner;
    }
    return vehicle;
}

// Writes by the table alone. selectedCustomerInfo has no row there, so it is not written and is
// worked out again by the next fromJson.
nlohmann::ordered_json GarageVehicleListData::toJson() const { return recordTableOfGarageVehicleListData().write(*this); }

QString GarageVehicleListData::toString() const { return bx::json::compactText(toJson()); }

// The customer's values win over the vehicle's, and whatever the customer lacks is left as it was.
// customerInfo itself is not changed, so the argument may be an entry of this vehicle's own list.
void GarageVehicleListData::applySelectedCustomer(const VehicleCustomerInfo& customer)
{
    selectedCustomerInfo = customer;
    // An id of 0 or below does not replace the vehicle's: with userId 12 and a customer id of 0,
    // userId stays 12, while selectedCustomerInfo still holds the 0.
    if (customer.id && *customer.id > 0)
        userId = customer.id;
    forEachOwnerField(*this, customer, [](auto& field, const auto& value) {
        if (holds(value))
            field = value;
    });
    // Unlike the test in fromJson, an empty list counts as nothing to apply, so it cannot wipe
    // images the vehicle already has.
    if (customer.userImages && !customer.userImages->isEmpty())
        userImages = customer.userImages;
    if (customer.amcSubscription && !customer.amcSubscription->isEmpty())
        amcSubscription = customer.amcSubscription;
}

QList<VehicleCustomerInfo> GarageVehicleListData::effectiveCustomerList() const
{
    if (customerInfo && !customerInfo->isEmpty())
        return *customerInfo;
    const auto blank = [](const std::optional<QString>& s) { return !s || s->trimmed().isEmpty(); };
    // All three must be lacking before the vehicle counts as ownerless. A userId of 0 with a phone
    // of only spaces and no name gives an empty list, but the same vehicle with a name gives one
    // customer, whose id is then 0. An email or company name alone is not enough.
    if ((!userId || *userId < 1) && blank(username) && blank(phoneno))
        return {};
    VehicleCustomerInfo own;
    own.id = userId;
    // The copy runs from vehicle to customer here, and unset fields are copied too, which is
    // harmless because the new customer starts out empty.
    forEachOwnerField(*this, own, [](const auto& field, auto& value) { value = field; });
    own.userImages = userImages;
    own.amcSubscription = amcSubscription;
    return {own};
}

namespace {

// Each vehicle object decoded once; a vehicle linked to two or more customers gives one row per
// customer, each a copy with that customer applied (a copy behaves as a fresh decoding).
struct VehicleRowsReader {
    // Always sets out to a list, so a missing or non-array value gives an empty one. The result is
    // assigned at the very end; if a vehicle fails to decode, the exception leaves out untouched
    // and the rows gathered so far are dropped.
    void operator()(bx::json::Value v, std::optional<QList<GarageVehicleListData>>& out) const
    {
        QList<GarageVehicleListData> rows;
        if (!v.missing() && v.type() == bx::json::ElementType::ARRAY) {
            std::size_t index = 0;
            const simdjson::dom::array items = bx::json::detail::arrayOf(v);
            for (const bx::json::Element item : items) {
                if (item.type() == bx::json::ElementType::OBJECT) {
                    try {
                        const GarageVehicleListData vehicle = GarageVehicleListData::fromJson(item);
                        // With no customer or just one there is nothing to split, and fromJson has
                        // already filled the owner from a single customer. Vehicles with 0, 1 and
                        // 3 customers therefore give 1 + 1 + 3 = 5 rows.
                        if (vehicle.customerInfo->size() < 2) {
                            rows.append(vehicle);
                        } else {
                            for (const VehicleCustomerInfo& customer : *vehicle.customerInfo) {
                                // Each customer needs its own copy because applying one overwrites
                                // owner fields. The rows of one vehicle share its id and its full
                                // customerInfo, so the vehicle id does not identify a row;
                                // selectedCustomerInfo tells them apart.
                                GarageVehicleListData row = vehicle;
                                row.applySelectedCustomer(customer);
                                rows.append(std::move(row));
                            }
                        }
                    } catch (bx::json::DecodeError& error) {
                        // The error is caught by reference and rethrown with a bare throw, so the
                        // added index travels on with the same exception object.
                        error.prependIndex(index);
                        throw;
                    }
                }
                // Counted outside the object check, so skipped items still advance it. In a list
                // of null followed by a faulty vehicle, the error reports index 1, the vehicle's
                // place in the reply and not in rows.
                ++index;
            }
        }
        out = std::move(rows);
    }
};

} // namespace

// The custom reader on data does the splitting, so data can hold more rows than the reply had
// vehicles. total_page is read as sent and is not adjusted for the extra rows.
BX_RECORD(GarageVehicleListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, VehicleRowsReader{}),
    field("total_page", &Self::totalPage, integer))
