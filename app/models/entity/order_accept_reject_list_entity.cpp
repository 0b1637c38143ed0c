#include "app/models/entity/order_accept_reject_list_entity.h"

#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;
using bx::json::ElementType;
using bx::json::Value;

// The first of the order's `order_items`, when they are a non-empty list; `count` gets their
// number. A value there that is not a list, or a first item that is not an object, is refused.
std::optional<Element> firstOrderItem(const Element& order, qsizetype& count)
{
    const Value items = bx::json::valueAt(order, "order_items");
    if (items.missing())
        return std::nullopt;
    if (items.type() != ElementType::ARRAY)
        bx::json::refuse("a list", items.element());
    const simdjson::dom::array array = items.element().get_array().value_unsafe();
    count = qsizetype(array.size());
    if (count == 0)
        return std::nullopt;
    const Element first = array.at(0).value_unsafe();
    if (first.type() != ElementType::OBJECT)
        bx::json::refuse("an object", first);
    return first;
}

std::optional<Element> firstOrderItem(const Element& order)
{
    qsizetype count = 0;
    return firstOrderItem(order, count);
}

// The order's own name, else its first item's, with the number of further items: "Filter",
// "Filter + 2 more". Several items whose first has no name read as their count ("3 items").
struct OrderNameReader {
    void operator()(Value v, const Element& order, std::optional<QString>& out) const
    {
        if (!v.missing()) {
            out = bx::json::textForm(v.element());
            return;
        }
        qsizetype count = 0;
        const auto first = firstOrderItem(order, count);
        if (!first)
            return;
        const Value name = bx::json::valueAt(*first, "name");
        if (count == 1) {
            if (!name.missing())
                out = bx::json::textForm(name.element());
        } else if (name.missing()) {
            out = QStringLiteral("%1 items").arg(count);
        } else {
            out = bx::json::textForm(name.element()) + QStringLiteral(" + %1 more").arg(count - 1);
        }
    }
};
constexpr OrderNameReader orderName{};

// The order's own code, else its first item's.
struct OrderCodeReader {
    void operator()(Value v, const Element& order, std::optional<QString>& out) const
    {
        if (v.missing())
            if (const auto first = firstOrderItem(order))
                v = bx::json::valueAt(*first, "sku_item_code_barcode");
        if (!v.missing())
            out = bx::json::textForm(v.element());
    }
};
constexpr OrderCodeReader orderCode{};

// The value of the first present key among the price `v`, the order's `total_amount` and its
// first item's `price`.
Value orderPriceValue(Value v, const Element& order)
{
    if (!v.missing())
        return v;
    if (const Value total = bx::json::valueAt(order, "total_amount"); !total.missing())
        return total;
    if (const auto first = firstOrderItem(order))
        return bx::json::valueAt(*first, "price");
    return Value();
}

// A money amount: read as a decimal, never cut to a whole number.
struct OrderPriceReader {
    void operator()(Value v, const Element& order, std::optional<double>& out) const
    {
        bx::json::lenientDecimal(orderPriceValue(v, order), out);
    }
};
constexpr OrderPriceReader orderPrice{};

// The same fallbacks, the value kept as sent.
struct OrderSellingPriceReader {
    void operator()(Value v, const Element& order, bx::json::AnyValue& out) const
    {
        bx::json::any(orderPriceValue(v, order), out);
    }
};
constexpr OrderSellingPriceReader orderSellingPrice{};

} // namespace

BX_RECORD(OrderAcceptRejectListOrdersUproductProduct,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("employee_id", &Self::employeeId, any),
    field("vehicle_name", &Self::vehicleName, any),
    field("brand_name", &Self::brandName, any),
    field("model_name", &Self::modelName, any),
    field("category_id", &Self::categoryId, any),
    field("type_id", &Self::typeId, any),
    field("fuel_type_id", &Self::fuelTypeId, any),
    field("gear_type_id", &Self::gearTypeId, any),
    field("product_type_id", &Self::productTypeId, any),
    field("product_category_id", &Self::productCategoryId, any),
    field("name", &Self::name, text),
    field("sku_item_code_barcode", &Self::skuItemCodeBarcode, text),
    field("brand_manufacturer", &Self::brandManufacturer, text),
    field("warranty", &Self::warranty, any),
    field("main_product_id", &Self::mainProductId, integer),
    field("mrp", &Self::mrp, lenientDecimal),
    field("description", &Self::description, any),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_by", &Self::createdBy, any),
    field("created_device", &Self::createdDevice, any),
    field("created_platform", &Self::createdPlatform, any),
    field("updated_by", &Self::updatedBy, any),
    field("updated_device", &Self::updatedDevice, any),
    field("updated_platform", &Self::updatedPlatform, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(OrderAcceptRejectListOrdersUproduct,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("employee_id", &Self::employeeId, any),
    field("service_id", &Self::serviceId, any),
    field("product_id", &Self::productId, integer),
    field("mrp", &Self::mrp, text),
    field("selling_price", &Self::sellingPrice, text),
    field("stock_quantity", &Self::stockQuantity, text),
    field("unit_of_measure", &Self::unitOfMeasure, text),
    field("manufacturing_year", &Self::manufacturingYear, any),
    field("status", &Self::status, any),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any),
    field("product", &Self::product, tolerantNested))

BX_RECORD(OrderAcceptRejectListOrdersUser,
    field("id", &Self::id, integer),
    field("bussiness_profile_id", &Self::bussinessProfileId, integer),
    field("main_branch", &Self::mainBranch, integer),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("smsCodeDateTime", &Self::smsCodeDateTime, text),
    field("email", &Self::email, text),
    field("emailCodeDateTime", &Self::emailCodeDateTime, text),
    field("verify_sms", &Self::verifySms, integer),
    field("verify_email", &Self::verifyEmail, integer),
    field("verify_email_at", &Self::verifyEmailAt, text),
    field("signup_date", &Self::signupDate, text),
    field("is_block", &Self::isBlock, integer),
    field("blockDate", &Self::blockDate, any),
    field("register_status", &Self::registerStatus, integer),
    field("phone_no_verify_by", &Self::phoneNoVerifyBy, any),
    field("verify_email_by", &Self::verifyEmailBy, any),
    field("category_verified_by", &Self::categoryVerifiedBy, any),
    field("category_verified_at", &Self::categoryVerifiedAt, text),
    field("add_by", &Self::addBy, any),
    field("salesman_id", &Self::salesmanId, any),
    field("platform", &Self::platform, text),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_by", &Self::createdBy, any),
    field("updated_by", &Self::updatedBy, any),
    field("deleted_by", &Self::deletedBy, any),
    field("deleted_by_id", &Self::deletedById, any),
    field("deleted_device", &Self::deletedDevice, any),
    field("deleted_date", &Self::deletedDate, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(OrderAcceptRejectListOrdersProfile,
    field("id", &Self::id, integer),
    field("main_branch_id", &Self::mainBranchId, any),
    field("category_id", &Self::categoryId, integer),
    field("sub_category_id", &Self::subCategoryId, integer),
    field("job_title_id", &Self::jobTitleId, any),
    field("business_name", &Self::businessName, text),
    field("slug", &Self::slug, text),
    field("gst_number", &Self::gstNumber, any),
    field("pan_number", &Self::panNumber, any),
    field("light_bill_number", &Self::lightBillNumber, any),
    field("business_address", &Self::businessAddress, any),
    field("business_location", &Self::businessLocation, text),
    field("business_city", &Self::businessCity, text),
    field("business_state", &Self::businessState, text),
    field("business_country", &Self::businessCountry, text),
    field("business_latitude", &Self::businessLatitude, text),
    field("business_longitude", &Self::businessLongitude, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, any),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, any),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, any),
    field("business_email", &Self::businessEmail, any),
    field("website", &Self::website, any),
    field("about_business", &Self::aboutBusiness, any),
    field("gst_verification_status", &Self::gstVerificationStatus, any),
    field("salesman_id", &Self::salesmanId, any),
    field("approve", &Self::approve, integer),
    field("with_out_otp_add", &Self::withOutOtpAdd, integer),
    field("app_version", &Self::appVersion, text),
    field("device", &Self::device, text),
    field("device_name", &Self::deviceName, text),
    field("android_version", &Self::androidVersion, text),
    field("created_by", &Self::createdBy, any),
    field("updated_by", &Self::updatedBy, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(OrderAcceptRejectListOrders,
    field("id", &Self::id, integer),
    field("product_id", &Self::productId, integer),
    field("shop_id", &Self::shopId, integer),
    field("user_id", &Self::userId, integer),
    field("profile_id", &Self::profileId, integer),
    field("status", &Self::status, text),
    field("app_version", &Self::appVersion, any),
    field("device", &Self::device, any),
    field("device_name", &Self::deviceName, any),
    field("android_version", &Self::androidVersion, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any),
    field("name", &Self::name, orderName),
    field("sku_item_code_barcode", &Self::skuItemCodeBarcode, orderCode),
    field("mrp", &Self::mrp, orderPrice),
    field("selling_price", &Self::sellingPrice, orderSellingPrice),
    field("warranty", &Self::warranty, any),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text).readFrom("countryCode", "shop_countrycode"),
    field("phone", &Self::phone, any).readFrom("phone", "shop_phone"),
    field("business_name", &Self::businessName, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, strictText).readFrom("business_phoneno", "business_phone"),
    field("time_ago", &Self::timeAgo, text),
    field("uproduct", &Self::uproduct, tolerantNested),
    field("user", &Self::user, tolerantNested),
    field("profile", &Self::profile, tolerantNested))

BX_RECORD(OrderAcceptRejectListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("total_pages", &Self::totalPages, integer),
    field("orders", &Self::orders, nestedList))
