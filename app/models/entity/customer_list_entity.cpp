#include "app/models/entity/customer_list_entity.h"

#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

#include <tuple>

BX_RECORD(CustomerListDataVehicleList,
    field("vehicle_id", &Self::vehicleId, integer),
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("company_brand", &Self::companyBrand, text),
    field("vehicle_variant", &Self::vehicleVariant, text))

BX_RECORD(CustomerListDataProductList,
    field("product_id", &Self::productId, integer),
    field("name", &Self::name, text),
    field("brand_manufacturer", &Self::brandManufacturer, text).readFrom("brand_manufacturer", "company_name"),
    field("sku_item_code_barcode", &Self::skuItemCodeBarcode, text),
    field("prod_des", &Self::prodDes, text).readFrom("prod_des", "product_description"))

namespace {

// The values a customer reads inside `profile_data` before its own keys; PAN, Aadhaar and GST
// spellings that rank below every top-level key are read apart.
struct CustomerProfileLastResorts {
    std::optional<QString> panNo;
    std::optional<QString> aadharNo;
    std::optional<QString> gstNo;
    std::optional<QString> gstin;

    static CustomerProfileLastResorts fromJson(const simdjson::dom::element& json);
};

const auto& profileTable()
{
    using namespace bx::json;
    using Self = CustomerListData;
    static const auto table = makeSchema<CustomerListData>(
        field("company_name", &Self::companyName, text),
        field("email", &Self::email, text),
        field("city", &Self::city, any),
        field("state", &Self::state, any),
        field("country", &Self::country, any),
        field("address", &Self::address, any),
        field("location", &Self::location, any),
        field("anniversary_date", &Self::anniversaryDate, any),
        field("birthday_date", &Self::birthdayDate, any),
        field("business_countrycode", &Self::businessCountrycode, any),
        field("business_phoneno", &Self::businessPhoneno, any),
        field("business_countrycode2", &Self::businessCountrycode2, any),
        field("business_phoneno2", &Self::businessPhoneno2, any),
        field("business_countrycode3", &Self::businessCountrycode3, any),
        field("business_phoneno3", &Self::businessPhoneno3, any),
        field("flat_house_number", &Self::flatHouseNumber, any),
        field("building_society_name", &Self::buildingSocietyName, any),
        field("wing", &Self::wing, any),
        field("area", &Self::area, any),
        field("latitude", &Self::latitude, any),
        field("longitude", &Self::longitude, any),
        field("pin_code", &Self::pinCode, any),
        field("customer_grade_id", &Self::customerGradeId, any),
        field("tag_id", &Self::tagId, any),
        field("tags_name", &Self::tagsName, any).readFrom("tags_name", "tag_name"),
        field("customer_grade_name", &Self::customerGradeName, any),
        field("group_name_id", &Self::groupNameId, any),
        field("group_name", &Self::groupName, text),
        field("TDS", &Self::tds, text).readFrom("TDS", "tds"),
        field("tax_type", &Self::taxType, text),
        field("registration_type_id", &Self::registrationTypeId, any),
        field("registration_type_name", &Self::registrationTypeName, text),
        field("opening_balance", &Self::openingBalance, text),
        field("credit_limit", &Self::creditLimit, text),
        field("credit_days", &Self::creditDays, text),
        field("ac_entry_type", &Self::acEntryType, text),
        field("pan_number", &Self::panNumber, text),
        field("aadhar_number", &Self::aadharNumber, text),
        field("gst_number", &Self::gstNumber, text));
    return table;
}

// The fields that profileTable reads, each overlaying the top-level value when it holds one.
constexpr auto kProfileFirst = std::make_tuple(
    &CustomerListData::companyName, &CustomerListData::email, &CustomerListData::city,
    &CustomerListData::state, &CustomerListData::country, &CustomerListData::address,
    &CustomerListData::location, &CustomerListData::anniversaryDate, &CustomerListData::birthdayDate,
    &CustomerListData::businessCountrycode, &CustomerListData::businessPhoneno,
    &CustomerListData::businessCountrycode2, &CustomerListData::businessPhoneno2,
    &CustomerListData::businessCountrycode3, &CustomerListData::businessPhoneno3,
    &CustomerListData::flatHouseNumber, &CustomerListData::buildingSocietyName, &CustomerListData::wing,
    &CustomerListData::area, &CustomerListData::latitude, &CustomerListData::longitude,
    &CustomerListData::pinCode, &CustomerListData::customerGradeId, &CustomerListData::tagId,
    &CustomerListData::tagsName, &CustomerListData::customerGradeName, &CustomerListData::groupNameId,
    &CustomerListData::groupName, &CustomerListData::tds, &CustomerListData::taxType,
    &CustomerListData::registrationTypeId, &CustomerListData::registrationTypeName,
    &CustomerListData::openingBalance, &CustomerListData::creditLimit, &CustomerListData::creditDays,
    &CustomerListData::acEntryType, &CustomerListData::panNumber, &CustomerListData::aadharNumber,
    &CustomerListData::gstNumber);

} // namespace

BX_READ_ONLY_RECORD(CustomerProfileLastResorts,
    field("pan_no", &Self::panNo, text),
    field("aadhar_no", &Self::aadharNo, text),
    field("gst_no", &Self::gstNo, text),
    field("gstin", &Self::gstin, text))

BX_RECORD_TABLE_(CustomerListData,
    field("id", &Self::id, integer),
    field("phoneno", &Self::phoneno, text).readFrom("phoneno", "mobile"),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("company_name", &Self::companyName, text),
    field("countryCode", &Self::countryCode, text).readFrom("countryCode", "country_code"),
    field("email", &Self::email, text),
    field("add_by", &Self::addBy, text),
    field("add_update_check", &Self::addUpdateCheck, text),
    field("account_created_by", &Self::accountCreatedBy, text).notWritten(),
    field("vehicle_list", &Self::vehicleList, nestedList),
    field("product_list", &Self::productList, nestedList),
    field("city", &Self::city, any),
    field("state", &Self::state, any),
    field("country", &Self::country, any),
    field("address", &Self::address, any),
    field("location", &Self::location, any),
    field("anniversary_date", &Self::anniversaryDate, any),
    field("birthday_date", &Self::birthdayDate, any),
    field("time_ago", &Self::timeAgo, text),
    field("inquery", &Self::inquery, text),
    field("follow_up", &Self::followUp, any),
    field("business_countrycode", &Self::businessCountrycode, any),
    field("business_phoneno", &Self::businessPhoneno, any),
    field("business_countrycode2", &Self::businessCountrycode2, any),
    field("business_phoneno2", &Self::businessPhoneno2, any),
    field("business_countrycode3", &Self::businessCountrycode3, any),
    field("business_phoneno3", &Self::businessPhoneno3, any),
    field("flat_house_number", &Self::flatHouseNumber, any),
    field("building_society_name", &Self::buildingSocietyName, any),
    field("wing", &Self::wing, any),
    field("area", &Self::area, any),
    field("latitude", &Self::latitude, any),
    field("longitude", &Self::longitude, any),
    field("pin_code", &Self::pinCode, any),
    field("customer_grade_id", &Self::customerGradeId, any),
    field("tag_id", &Self::tagId, any),
    field("tags_name", &Self::tagsName, any).readFrom("tags_name", "tag_name"),
    field("customer_grade_name", &Self::customerGradeName, any),
    field("group_name_id", &Self::groupNameId, any),
    field("group_name", &Self::groupName, text),
    field("tds", &Self::tds, text).readFrom("tds", "TDS"),
    field("tax_type", &Self::taxType, text).notWritten(),
    field("registration_type_id", &Self::registrationTypeId, any),
    field("registration_type_name", &Self::registrationTypeName, text),
    field("opening_balance", &Self::openingBalance, text),
    field("credit_limit", &Self::creditLimit, text),
    field("credit_days", &Self::creditDays, text),
    field("ac_entry_type", &Self::acEntryType, text),
    field("bank_name", &Self::bankName, text),
    field("ifsc_code", &Self::ifscCode, text),
    field("branch_name", &Self::branchName, text),
    field("bank_account_number", &Self::bankAccountNumber, text),
    field("pan_number", &Self::panNumber, text).readFrom("pan_number", "pan_no"),
    field("aadhar_number", &Self::aadharNumber, text).readFrom("aadhar_number", "aadhar_no"),
    field("gst_number", &Self::gstNumber, text).readFrom("gst_number", "gst_no", "gstin"),
    field("has_jobsheet", &Self::hasJobsheet, trueTextFlag),
    field("has_cash_bank", &Self::hasCashBank, trueTextFlag),
    field("has_purchase", &Self::hasPurchase, trueTextFlag),
    field("has_sale", &Self::hasSale, trueTextFlag),
    field("has_journal", &Self::hasJournal, trueTextFlag),
    field("has_credit_note", &Self::hasCreditNote, trueTextFlag),
    field("has_credit_expense", &Self::hasCreditExpense, trueTextFlag),
    field("has_debit_note", &Self::hasDebitNote, trueTextFlag),
    field("has_debit_expense", &Self::hasDebitExpense, trueTextFlag),
    field("has_gst_expense", &Self::hasGstExpense, trueTextFlag),
    field("has_gst_account", &Self::hasGstAccount, trueTextFlag),
    field("is_deletable", &Self::isDeletable, trueTextFlag),
    field("category_id", &Self::categoryId, any),
    field("category_name", &Self::categoryName, text),
    field("user_bank_detail", &Self::userBankDetail, objectOrFirstInList),
    field("purchase_amc", &Self::purchaseAmc, anyList))

namespace {

// Whether a field holds a value.
template <class T>
bool holds(const T& field)
{
    return !bx::json::detail::isEmptyField(field);
}

void overlay(CustomerListData& r, const CustomerListData& inner, const CustomerProfileLastResorts& last)
{
    std::apply([&](auto... member) { ((holds(inner.*member) ? void(r.*member = inner.*member) : void()), ...); },
               kProfileFirst);
    const auto fallBack = [](std::optional<QString>& field, const std::optional<QString>& value) {
        if (!field)
            field = value;
    };
    fallBack(r.panNumber, last.panNo);
    fallBack(r.aadharNumber, last.aadharNo);
    fallBack(r.gstNumber, last.gstNo);
    fallBack(r.gstNumber, last.gstin);
}

} // namespace

CustomerListData CustomerListData::fromJson(const simdjson::dom::element& json)
{
    if (json.type() != bx::json::ElementType::OBJECT)
        bx::json::refuse("an object", json);
    std::optional<CustomerListData> inner;
    std::optional<CustomerProfileLastResorts> last;
    if (const bx::json::Value value = bx::json::valueAt(json, "profile_data"); !value.missing()) {
        try {
            if (value.type() != bx::json::ElementType::OBJECT)
                bx::json::refuse("an object", value.element());
            inner = profileTable().read(value.element());
            last = CustomerProfileLastResorts::fromJson(value.element());
        } catch (bx::json::DecodeError& error) {
            error.prependKey("profile_data");
            throw;
        }
    }
    CustomerListData record = recordTableOfCustomerListData().read(json);
    if (inner)
        overlay(record, *inner, *last);
    return record;
}

nlohmann::ordered_json CustomerListData::toJson() const { return recordTableOfCustomerListData().write(*this); }

QString CustomerListData::toString() const { return bx::json::compactText(toJson()); }

QString CustomerListData::displayName() const
{
    const QString unnamed = QStringLiteral("Unnamed Customer");
    if (companyName && !companyName->isEmpty() && *companyName != unnamed)
        return *companyName;
    if (username && !username->isEmpty() && *username != unnamed)
        return *username;
    if (bankName && !bankName->isEmpty())
        return *bankName;
    if (id && *id != 0)
        return QStringLiteral("Account ") + QString::number(*id);
    return QStringLiteral("Unnamed Account");
}

BX_RECORD(CustomerListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nestedList).readFrom("data", "customer_list"),
    field("total_page", &Self::totalPage, integer))
