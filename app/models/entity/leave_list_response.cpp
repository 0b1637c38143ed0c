#include "app/models/entity/leave_list_response.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LeaveListDataUserInfoUserImages,
    field("id", &Self::id, strictInteger),
    field("image_url", &Self::imageUrl, strictText),
    field("status", &Self::status, strictText))

BX_RECORD(LeaveListDataUserInfo,
    field("username", &Self::username, strictText),
    field("countryCode", &Self::countryCode, strictText),
    field("phoneno", &Self::phoneno, strictText),
    field("email", &Self::email, strictText),
    field("gender", &Self::gender, any),
    field("add_by", &Self::addBy, strictText),
    field("address", &Self::address, any),
    field("location", &Self::location, strictText),
    field("city", &Self::city, strictText),
    field("state", &Self::state, strictText),
    field("country", &Self::country, strictText),
    field("birth_date", &Self::birthDate, strictText),
    field("anniversary_date", &Self::anniversaryDate, any),
    field("user_images", &Self::userImages, nestedList))

BX_RECORD(LeaveListDataProfileInfoImages,
    field("id", &Self::id, strictInteger),
    field("image_url", &Self::imageUrl, strictText),
    field("status", &Self::status, strictText))

BX_RECORD(LeaveListDataProfileInfoPartners,
    field("id", &Self::id, strictInteger),
    field("username", &Self::username, strictText),
    field("countryCode", &Self::countryCode, strictText),
    field("phoneno", &Self::phoneno, strictText),
    field("email", &Self::email, strictText))

BX_RECORD(LeaveListDataProfileInfo,
    field("id", &Self::id, strictInteger),
    field("business_name", &Self::businessName, strictText),
    field("business_countrycode", &Self::businessCountrycode, strictText),
    field("business_phoneno", &Self::businessPhoneno, strictText),
    field("business_countrycode2", &Self::businessCountrycode2, strictText),
    field("business_phoneno2", &Self::businessPhoneno2, strictText),
    field("business_countrycode3", &Self::businessCountrycode3, strictText),
    field("business_phoneno3", &Self::businessPhoneno3, any),
    field("business_email", &Self::businessEmail, strictText),
    field("location", &Self::location, strictText),
    field("address", &Self::address, strictText),
    field("city", &Self::city, strictText),
    field("state", &Self::state, strictText),
    field("country", &Self::country, strictText),
    field("category_id", &Self::categoryId, strictInteger),
    field("category_name", &Self::categoryName, strictText),
    field("images", &Self::images, nestedList),
    field("partners", &Self::partners, nestedList))

BX_RECORD(LeaveListData,
    field("id", &Self::id, strictInteger),
    field("user_id", &Self::userId, strictInteger),
    field("start_date", &Self::startDate, strictText),
    field("end_date", &Self::endDate, strictText),
    field("status", &Self::status, strictText),
    field("reason", &Self::reason, strictText),
    field("profile_id", &Self::profileId, strictInteger),
    field("created_at", &Self::createdAt, strictText),
    field("updated_at", &Self::updatedAt, strictText),
    field("deleted_at", &Self::deletedAt, any),
    field("user_info", &Self::userInfo, nested),
    field("profile_info", &Self::profileInfo, nested))

BX_RECORD(LeaveListResponse,
    field("status", &Self::status, strictInteger),
    field("message", &Self::message, strictText),
    field("data", &Self::data, nestedList))
