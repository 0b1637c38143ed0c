/*
 * Binds the branch reply to its structs and answers four questions about a branch from the raw
 * marks in its record. The tables fill the members; the answers then read those members on each
 * call and store nothing, so a changed field shows in the next answer. Three small helpers carry
 * the shared rules: matching a word, recognising a real id and reading a yes. The sub-branch and
 * headquarter answers are worked out separately, so one record can satisfy both.
 */
#include "app/models/entity/get_branch_list_entity.h"

#include "app/models/json/record_schema.h"

// Both dates are bound as text, so nothing at this point checks that they are valid dates.
BX_RECORD(GetBranchListBranchsPartner,
    field("id", &Self::id, integer),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text),
    field("anniversary_date", &Self::anniversaryDate, text),
    field("birthday_date", &Self::birthdayDate, text))

BX_RECORD(GetBranchListBranchsBusinessService,
    field("id", &Self::id, integer),
    field("service_id", &Self::serviceId, text),
    field("service_name", &Self::serviceName, text))

BX_RECORD(GetBranchListBranchsBusinessImage,
    field("id", &Self::id, integer),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(GetBranchListBranchs,
    field("id", &Self::id, integer),
    field("main_branch_id", &Self::mainBranchId, any),
    field("sub_branch_id", &Self::subBranchId, any).notWritten(),
    field("category_id", &Self::categoryId, integer),
    field("sub_category_id", &Self::subCategoryId, integer),
    field("business_name", &Self::businessName, text),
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
    field("is_branch", &Self::isBranch, text),
    field("is_branch_disable", &Self::isBranchDisable, text),
    field("partner", &Self::partner, nestedList),
    field("category_name", &Self::categoryName, text),
    field("sub_category_name", &Self::subCategoryName, text),
    field("business_service", &Self::businessService, nestedList),
    field("business_image", &Self::businessImage, nestedList),
    field("vehicle_repair_count", &Self::vehicleRepairCount, text),
    field("is_editable", &Self::isEditable, any),
    field("branch_type", &Self::branchType, text),
    field("branch_level", &Self::branchLevel, text),
    field("is_headquarter", &Self::isHeadquarterValue, any),
    field("is_active", &Self::isActiveValue, any))

BX_RECORD(GetBranchListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("branchs", &Self::branchs, nestedList))

namespace {

using bx::json::AnyValue;

// Compares the whole text exactly, case included, so callers lower-case their text first and the
// words must be listed in lower case. An empty text matches none of the lists used here.
bool isOneOf(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text == QLatin1String(word))
            return true;
    return false;
}

// An id that names something: not empty, not the number 0, and not the text "0" or "null".
bool holdsRealId(const AnyValue& value)
{
    // The numeric test catches a zero by value, so 0.0 is rejected whatever its text form looks
    // like.
    if (value.isEmpty() || (value.isNumber() && value.number() == 0))
        return false;
    // This covers ids that arrive as text: "12" is a real id, "0" is not. The comparison is exact,
    // with no trimming or change of case.
    const QString text = value.text();
    return text != QLatin1String("0") && text != QLatin1String("null");
}

// "true", "1" or "yes" in any case with blanks around; `whenEmpty` for an empty value.
bool saysYes(const AnyValue& value, bool whenEmpty)
{
    // The default applies to an empty value only; a present value such as "no" gives false even
    // when whenEmpty is true.
    if (value.isEmpty())
        return whenEmpty;
    // For example, " Yes " is trimmed and lower-cased to "yes" and matches.
    return isOneOf(value.text().trimmed().toLower(), {"true", "1", "yes"});
}

} // namespace

bool GetBranchListBranchs::isSubBranch() const
{
    // An unset is_branch becomes an empty text, matches no word and falls through to the id. " Sub
    // Branch " becomes "sub branch" and answers true at once, whatever the id holds.
    if (isOneOf(isBranch.value_or(QString()).trimmed().toLower(), {"sub branch", "sub_branch", "subbranch"}))
        return true;
    // Since sub_branch_id is not written by toJson(), a record rebuilt from that output has only
    // is_branch to decide by.
    return holdsRealId(subBranchId);
}

bool GetBranchListBranchs::isActive() const { return saysYes(isActiveValue, false); }

// An empty is_editable allows editing, whereas an empty is_active means not active; keep the two
// defaults apart.
bool GetBranchListBranchs::canEditBranch() const { return saysYes(isEditable, true); }

bool GetBranchListBranchs::isHeadquarter() const
{
    // These marks are lower-cased but not trimmed, and accept fewer words than isActive().
    const QString type = branchType.value_or(QString()).toLower();
    // The type, level and mark are tested before the main branch id, so a branch of type
    // "headquarter" with main branch id 12 still answers true.
    if (isOneOf(type, {"headquarter", "head_quarter"}))
        return true;
    if (branchLevel.value_or(QString()).toLower() == QLatin1String("headquarter"))
        return true;
    // A mark such as "false" or "0" does not settle the answer; it only passes the decision on to
    // the tests below.
    if (isOneOf(isHeadquarterValue.text().toLower(), {"true", "1"}))
        return true;
    // A real main branch id overrules is_branch: with id 12, an is_branch of "headquarter" gives
    // false, while with id 0 it gives true.
    if (holdsRealId(mainBranchId))
        return false;
    return isOneOf(isBranch.value_or(QString()).toLower(), {"headquarter", "head_quarter"});
}
