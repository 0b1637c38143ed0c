/*
 * Turns one customer JSON object into an AccountCustomerData and back, and picks the text an
 * account is shown under. Reading takes up to three passes over the same object: the flat table
 * reads the top-level keys, then separate tables read the nested profile and bank maps into
 * scratch records. The overlay step copies the values found there over the top-level ones. Writing
 * uses the flat table alone and then repeats the bank keys in a nested map, so the output holds no
 * profile map. Each nested table is paired with a tuple of member pointers, and the two must be
 * changed together.
 */
#include "app/widget/screen/account/models/account_customer_entity.h"

#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

#include <tuple>

namespace {

using bx::json::Element;
using bx::json::ElementType;

// `is_deletable`: true for JSON true, the number 1 and the text "true"; false for everything
// else ("1", "TRUE", 0) and when missing.
struct DeletableFlagReader {
    using Target = std::optional<bool>;
    // Switches on the JSON type first, so each unchecked value_unsafe() below is reached only when
    // the element holds that type. Every branch assigns `out`, so a call never leaves the flag
    // empty.
    void operator()(bx::json::Value v, Target& out) const
    {
        const Element& e = v.element();
        switch (e.type()) {
        case ElementType::BOOL:
            out = e.get_bool().value_unsafe();
            return;
        // The three number kinds share one branch because simdjson's get_double also converts
        // integers: 1 and 1.0 give true, 0 and 2 give false.
        case ElementType::INT64:
        case ElementType::UINT64:
        case ElementType::DOUBLE:
            out = e.get_double().value_unsafe() == 1.0;
            return;
        case ElementType::STRING:
            out = e.get_string().value_unsafe() == "true";
            return;
        // Null, lists and maps end here and count as not deletable.
        default:
            out = false;
            return;
        }
    }
};
constexpr DeletableFlagReader deletableFlag{};

// Whole numbers as the customer record writes them: any number cut toward zero, a text of a
// whole number; anything else is empty.
constexpr auto wholeNumber = bx::json::numberTolerantInteger;

// The keys read inside `profile_data` first.
const auto& profileTable()
{
    using namespace bx::json;
    using Self = AccountCustomerData;
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned. The tax key is upper-case "TDS" here but "tds" in the flat table, and both fill
    // the same member. A field added here must also be added to kProfileFirst, or its value is
    // read and then dropped.
    static const auto table = makeSchema<AccountCustomerData>(
        field("company_name", &Self::companyName, text),
        field("address", &Self::address, text),
        field("location", &Self::location, text),
        field("city", &Self::city, text),
        field("state", &Self::state, text),
        field("country", &Self::country, text),
        field("latitude", &Self::latitude, text),
        field("longitude", &Self::longitude, text),
        field("anniversary_date", &Self::anniversaryDate, text),
        field("birthday_date", &Self::birthdayDate, text),
        field("customer_grade_id", &Self::customerGradeId, wholeNumber),
        field("customer_grade_name", &Self::customerGradeName, text),
        field("pin_code", &Self::pinCode, text),
        field("business_countrycode", &Self::businessCountrycode, text),
        field("business_phoneno", &Self::businessPhoneno, text),
        field("business_countrycode2", &Self::businessCountrycode2, text),
        field("business_phoneno2", &Self::businessPhoneno2, text),
        field("business_countrycode3", &Self::businessCountrycode3, text),
        field("business_phoneno3", &Self::businessPhoneno3, text),
        field("group_name_id", &Self::groupNameId, wholeNumber),
        field("group_name", &Self::groupName, text),
        field("TDS", &Self::tds, text),
        field("registration_type_id", &Self::registrationTypeId, wholeNumber),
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

// The members that fromJson lets the profile map override. It names the same 31 members as
// profileTable(); one listed here without a field there would stay empty in the scratch record and
// never override anything.
constexpr auto kProfileFirst = std::make_tuple(
    &AccountCustomerData::companyName, &AccountCustomerData::address, &AccountCustomerData::location,
    &AccountCustomerData::city, &AccountCustomerData::state, &AccountCustomerData::country,
    &AccountCustomerData::latitude, &AccountCustomerData::longitude, &AccountCustomerData::anniversaryDate,
    &AccountCustomerData::birthdayDate, &AccountCustomerData::customerGradeId, &AccountCustomerData::customerGradeName,
    &AccountCustomerData::pinCode, &AccountCustomerData::businessCountrycode, &AccountCustomerData::businessPhoneno,
    &AccountCustomerData::businessCountrycode2, &AccountCustomerData::businessPhoneno2,
    &AccountCustomerData::businessCountrycode3, &AccountCustomerData::businessPhoneno3,
    &AccountCustomerData::groupNameId, &AccountCustomerData::groupName, &AccountCustomerData::tds,
    &AccountCustomerData::registrationTypeId, &AccountCustomerData::registrationTypeName,
    &AccountCustomerData::openingBalance, &AccountCustomerData::creditLimit, &AccountCustomerData::creditDays,
    &AccountCustomerData::acEntryType, &AccountCustomerData::panNumber, &AccountCustomerData::aadharNumber,
    &AccountCustomerData::gstNumber);

// The keys read inside the bank map first.
const auto& bankTable()
{
    using namespace bx::json;
    using Self = AccountCustomerData;
    // Follows the same pattern as profileTable(): built once, and paired with kBankFirst. None of
    // these members occurs in the profile table, so the two overlays cannot overwrite each other.
    static const auto table = makeSchema<AccountCustomerData>(
        field("bank_name", &Self::bankName, text),
        field("ifsc_code", &Self::ifscCode, text),
        field("branch_name", &Self::branchName, text),
        field("bank_account_number", &Self::bankAccountNumber, text),
        field("upi_id", &Self::upiId, text),
        field("use_for_bank", &Self::useForBank, wholeNumber));
    return table;
}

constexpr auto kBankFirst = std::make_tuple(
    &AccountCustomerData::bankName, &AccountCustomerData::ifscCode, &AccountCustomerData::branchName,
    &AccountCustomerData::bankAccountNumber, &AccountCustomerData::upiId, &AccountCustomerData::useForBank);

// Copies the listed members from `inner` to `record`, but only those that hold a value. With a
// top-level city "Pune" and no inner city, "Pune" stays; an inner "Delhi" replaces it. The test is
// for presence, not content, so an inner text that is held but empty still replaces the top-level
// one.
template <class Members>
void overlay(AccountCustomerData& record, const AccountCustomerData& inner, const Members& members)
{
    // The comma fold runs one conditional assignment per member pointer. Both branches are cast to
    // void so that the conditional expression has a single type.
    std::apply([&](auto... member) { ((inner.*member ? void(record.*member = inner.*member) : void()), ...); }, members);
}

// `user_bank_detail` as a map, or the first element of a list when that is a map.
std::optional<Element> bankMapOf(const Element& json)
{
    const bx::json::Value value = bx::json::valueAt(json, "user_bank_detail");
    if (value.type() == ElementType::OBJECT)
        return value.element();
    if (value.type() != ElementType::ARRAY)
        return std::nullopt;
    const simdjson::dom::array list = value.element().get_array().value_unsafe();
    // This check has to come before at(0), whose result is unwrapped without an error check.
    if (list.size() == 0)
        return std::nullopt;
    // Only element 0 is considered: a list such as [null, {...}] gives no bank map, even though a
    // map follows.
    const Element first = list.at(0).value_unsafe();
    return first.type() == ElementType::OBJECT ? std::optional<Element>(first) : std::nullopt;
}

} // namespace

// The flat table serves both directions: fromJson reads the top level with it and toJson writes
// with it. Id, country code, phone, email, user name, add_by and is_deletable appear in neither
// nested table, so they can come only from here.
BX_RECORD_TABLE_(AccountCustomerData,
    field("id", &Self::id, wholeNumber),
    field("country_code", &Self::countryCode, text).readFrom("countryCode"),
    field("phoneno", &Self::phoneno, text).readFrom("phoneno", "mobile"),
    field("email", &Self::email, text),
    field("username", &Self::username, text).readFrom("username", "name"),
    field("company_name", &Self::companyName, text),
    field("address", &Self::address, text),
    field("location", &Self::location, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("latitude", &Self::latitude, text),
    field("longitude", &Self::longitude, text),
    field("anniversary_date", &Self::anniversaryDate, text),
    field("birthday_date", &Self::birthdayDate, text),
    field("customer_grade_id", &Self::customerGradeId, wholeNumber),
    field("customer_grade_name", &Self::customerGradeName, text),
    field("pin_code", &Self::pinCode, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, text),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, text),
    field("group_name_id", &Self::groupNameId, wholeNumber),
    field("group_name", &Self::groupName, text),
    field("tds", &Self::tds, text),
    field("registration_type_id", &Self::registrationTypeId, wholeNumber),
    field("registration_type_name", &Self::registrationTypeName, text),
    field("opening_balance", &Self::openingBalance, text),
    field("credit_limit", &Self::creditLimit, text),
    field("credit_days", &Self::creditDays, text),
    field("ac_entry_type", &Self::acEntryType, text),
    field("bank_name", &Self::bankName, text),
    field("ifsc_code", &Self::ifscCode, text),
    field("branch_name", &Self::branchName, text),
    field("bank_account_number", &Self::bankAccountNumber, text),
    field("pan_number", &Self::panNumber, text),
    field("aadhar_number", &Self::aadharNumber, text),
    field("gst_number", &Self::gstNumber, text),
    field("add_by", &Self::addBy, text),
    field("is_deletable", &Self::isDeletable, deletableFlag),
    field("upi_id", &Self::upiId, text),
    field("use_for_bank", &Self::useForBank, wholeNumber))

AccountCustomerData AccountCustomerData::fromJson(const simdjson::dom::element& json)
{
    // Checked before any key is looked up, because the reads below expect an object.
    if (json.type() != ElementType::OBJECT)
        bx::json::refuse("an object", json);
    // The top-level read must come first, since the overlays replace its values. Run the other way
    // round, it would discard what the nested maps supplied.
    AccountCustomerData record = recordTableOfAccountCustomerData().read(json);
    if (const bx::json::Value profile = bx::json::valueAt(json, "profile_data"); profile.type() == ElementType::OBJECT)
        overlay(record, profileTable().read(profile.element()), kProfileFirst);
    if (const std::optional<Element> bank = bankMapOf(json))
        overlay(record, bankTable().read(*bank), kBankFirst);
    return record;
}

nlohmann::ordered_json AccountCustomerData::toJson() const
{
    nlohmann::ordered_json out = recordTableOfAccountCustomerData().write(*this);
    nlohmann::ordered_json bank = nlohmann::ordered_json::object();
    // Copies the values already written at the top level, so the two places always agree. The
    // names must match the flat table's keys: on a mutable nlohmann object, operator[] inserts
    // null for an unknown key instead of failing.
    for (const char* key : {"bank_name", "ifsc_code", "branch_name", "bank_account_number", "upi_id", "use_for_bank"})
        bank[key] = out[key];
    // Added last, so the ordered object keeps it after the flat keys.
    out["user_bank_detail"] = std::move(bank);
    return out;
}

// Goes through toJson, so the bank values appear twice in the text as well.
QString AccountCustomerData::toString() const { return bx::json::compactText(toJson()); }

QString AccountCustomerData::displayName() const
{
    // Placeholder text that counts as no name. The comparison is exact, so a different letter case
    // or an extra space makes it count as a real name.
    const QString unnamed = QStringLiteral("Unnamed Customer");
    if (companyName && !companyName->isEmpty() && *companyName != unnamed)
        return *companyName;
    if (username && !username->isEmpty() && *username != unnamed)
        return *username;
    // The bank name is checked only for being non-empty, not against the placeholder.
    if (bankName && !bankName->isEmpty())
        return *bankName;
    // Tests presence, not value: id 12 gives "Account 12", and an id of 0 still gives "Account 0".
    if (id)
        return QStringLiteral("Account ") + QString::number(*id);
    return QStringLiteral("Unnamed Account");
}
