#include "tools/standin-server/user_records.h"

#include "tools/standin-server/database.h"

#include <string_view>

namespace standin {

namespace {

// Which members carry a key: V verify phone, S e-mail send, R e-mail resend, C category
// save, L logout; in the order the records declare them.
struct FamilyKey {
    const char* key;
    const char* members;
};

const FamilyKey kFamilyKeys[] = {
    {"id", "VSRCL"},
    {"garage_user_id", "VC"},
    {"username", "VSRCL"},
    {"email", "VSRCL"},
    {"email_verified_at", "VSRCL"},
    {"phoneno", "VSRCL"},
    {"countryCode", "VSRCL"},
    {"sms_code", "VSRCL"},
    {"smsCodeDateTime", "VSRCL"},
    {"register_status", "VSRCL"},
    {"platform", "VSRCL"},
    {"device", "VSRCL"},
    {"android_version", "VSRCL"},
    {"device_name", "VSRCL"},
    {"app_version", "VSRCL"},
    {"verify_sms", "VSRCL"},
    {"userToken", "VSRCL"},
    {"verify_email", "VSRCL"},
    {"verify_email_at", "VSRCL"},
    {"email_code", "VSRCL"},
    {"emailCodeDateTime", "VSRCL"},
    {"signup_date", "VSRCL"},
    {"category_id", "VCL"},
    {"sub_category_id", "VCL"},
    {"is_block", "VSRCL"},
    {"blockDate", "VSRCL"},
    {"deleted_by", "VSRCL"},
    {"deleted_by_id", "VSRCL"},
    {"deleted_device", "VSRCL"},
    {"deleted_date", "VSRCL"},
    {"created_by", "VC"},
    {"register_by", "VC"},
    {"phone_no_verify_by", "VC"},
    {"verify_email_by", "VC"},
    {"category_verified_by", "VC"},
    {"employee_status", "VC"},
    {"job_title_id", "VC"},
    {"created_at", "VSRCL"},
    {"updated_at", "VSRCL"},
    {"deleted_at", "VSRCL"},
};

char memberLetter(UserShape shape)
{
    switch (shape) {
    case UserShape::VerifyPhone:
        return 'V';
    case UserShape::EmailSendOtp:
        return 'S';
    case UserShape::EmailResendOtp:
        return 'R';
    case UserShape::CategorySave:
        return 'C';
    case UserShape::Logout:
        break;
    }
    return 'L';
}

Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The value of a family key for this user, before shape-specific kinds are applied.
Json familyValue(const Json& user, const std::string& key, const std::optional<std::string>& token)
{
    if (key == "email_verified_at")
        return rowValue(user, "verify_email_at");
    if (key == "smsCodeDateTime")
        return rowValue(user, "sms_code_at");
    if (key == "emailCodeDateTime")
        return rowValue(user, "email_code_at");
    if (key == "userToken")
        return textOrNull(token);
    if (key == "sms_code" || key == "email_code")
        return nullptr;
    const auto it = user.find(key);
    return it == user.end() ? Json(nullptr) : *it;
}

std::optional<Json> businessOf(Database& db, const Json& user)
{
    const std::optional<std::int64_t> id = rowInt(user, "business_id");
    if (!id)
        return std::nullopt;
    return db.queryOne(
        "SELECT b.*, c.name AS category_name, s.name AS sub_category_name FROM business_profiles b "
        "LEFT JOIN categories c ON c.id = b.category_id LEFT JOIN sub_categories s ON s.id = b.sub_category_id "
        "WHERE b.id = ?",
        {*id});
}

Json businessProfileData(Database& db, const Json& b)
{
    const std::int64_t id = rowInt(b, "id").value_or(0);
    Json images = Json::array();
    for (const Json& row : db.query("SELECT id, image_url, status FROM business_images WHERE business_id = ? ORDER BY id",
                                    {id}))
        images.push_back(row);
    Json services = Json::array();
    for (const Json& row : db.query("SELECT bs.id, bs.service_id, rs.name AS service_name FROM business_services bs "
                                    "JOIN register_services rs ON rs.id = bs.service_id WHERE bs.business_id = ? "
                                    "ORDER BY bs.id",
                                    {id}))
        services.push_back(Json{{"id", row["id"]},
                                {"service_id", std::to_string(rowInt(row, "service_id").value_or(0))},
                                {"service_name", row["service_name"]}});

    Json out = Json::object();
    out["id"] = id;
    out["main_branch_id"] = nullptr;
    for (const char* key : {"category_id", "category_name", "sub_category_id", "sub_category_name", "business_name",
                            "slug", "gst_number", "pan_number"})
        out[key] = rowValue(b, key);
    out["light_bill_number"] = nullptr;
    for (const char* key : {"business_address", "business_location", "business_area", "business_city", "business_state",
                            "business_country", "business_latitude", "business_longitude", "business_countrycode",
                            "business_phoneno"})
        out[key] = rowValue(b, key);
    for (const char* key : {"business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3"})
        out[key] = nullptr;
    for (const char* key : {"business_email", "website", "about_business"})
        out[key] = rowValue(b, key);
    out["gst_verification_status"] = nullptr;
    out["business_images"] = images;
    out["business_services"] = services;
    return out;
}

Json otherProfileData(Database& db, const Json& user)
{
    Json out = Json::object();
    out["id"] = rowValue(user, "id");
    out["category_id"] = rowValue(user, "category_id");
    std::optional<Json> category;
    if (const std::optional<std::int64_t> id = rowInt(user, "category_id"))
        category = db.queryOne("SELECT name FROM categories WHERE id = ?", {*id});
    out["category_name"] = category ? (*category)["name"] : Json(nullptr);
    for (const char* key :
         {"job_title_id", "job_title_name", "address", "location", "city", "state", "country", "latitude", "longitude",
          "aadhar_number", "pan_number", "light_bill_number", "driving_licence_number", "joining_date", "salary",
          "commission", "work_experience", "company_name", "work_type_id", "work_type_name", "business_countrycode",
          "business_phoneno", "business_countrycode2", "business_phoneno2", "business_countrycode3",
          "business_phoneno3", "gst_number", "commission_yes_no", "anniversary_date", "birthday_date", "pin_code",
          "customer_grade_id", "customer_grade_name"})
        out[key] = nullptr;
    out["user_images"] = Json::array();
    return out;
}

} // namespace

bool isBusinessRole(const std::string& loginType)
{
    return loginType == "garage" || loginType == "shop" || loginType == "used_vehicle_dealer";
}

std::optional<Json> loadUser(Database& db, std::int64_t userId)
{
    return db.queryOne("SELECT * FROM users WHERE id = ?", {userId});
}

int registrationStep(Database& db, const Json& user)
{
    if (rowInt(user, "verify_email").value_or(0) != 1)
        return 1;
    if (!rowInt(user, "category_id"))
        return 2;
    const std::string role = rowText(user, "login_type").value_or("");
    if (isBusinessRole(role)) {
        const std::optional<Json> business = businessOf(db, user);
        const std::string name = business ? rowText(*business, "business_name").value_or("") : "";
        return name.empty() ? 3 : 4;
    }
    if (role == "garage_employee" || role == "shop_employee")
        return rowInt(user, "business_id") ? 4 : 3;
    return 4;
}

Json userRecord(Database&, const Json& user, UserShape shape, const std::optional<std::string>& token)
{
    const char letter = memberLetter(shape);
    Json out = Json::object();
    for (const FamilyKey& k : kFamilyKeys) {
        if (std::string_view(k.members).find(letter) == std::string_view::npos)
            continue;
        Json value = familyValue(user, k.key, token);
        // The category save reply carries its ids as text.
        if (shape == UserShape::CategorySave && (std::string_view(k.key) == "category_id" ||
                                                 std::string_view(k.key) == "sub_category_id"))
            value = value.is_number() ? Json(value.dump()) : Json(nullptr);
        out[k.key] = std::move(value);
    }
    return out;
}

Json emailVerifiedUser(Database& db, const Json& user)
{
    const std::optional<Json> business = businessOf(db, user);
    const std::int64_t id = rowInt(user, "id").value_or(0);
    Json out = Json::object();
    out["id"] = id;
    out["bussiness_profile_id"] = rowValue(user, "business_id");
    out["main_branch"] = nullptr;
    out["userToken"] = nullptr;
    out["fcm_token"] = nullptr;
    out["code"] = "BRX" + std::to_string(1000 + id);
    out["referral_code"] = nullptr;
    out["use_referral_code"] = 0;
    out["use_referral_points"] = 0;
    for (const char* key : {"username", "countryCode", "phoneno"})
        out[key] = rowValue(user, key);
    out["sms_code"] = nullptr;
    out["smsCodeDateTime"] = rowValue(user, "sms_code_at");
    out["email"] = rowValue(user, "email");
    out["email_code"] = nullptr;
    out["emailCodeDateTime"] = rowValue(user, "email_code_at");
    for (const char* key : {"verify_sms", "verify_email", "verify_email_at", "signup_date", "is_block"})
        out[key] = rowValue(user, key);
    out["blockDate"] = nullptr;
    out["remember_token"] = nullptr;
    out["register_status"] = rowValue(user, "register_status");
    for (const char* key : {"phone_no_verify_by", "verify_email_by", "category_verified_by", "category_verified_at",
                            "add_by", "salesman_id"})
        out[key] = nullptr;
    for (const char* key : {"platform", "app_version", "device", "device_name", "android_version"})
        out[key] = rowValue(user, key);
    for (const char* key : {"created_by", "updated_by", "deleted_by", "deleted_by_id", "deleted_device", "deleted_date"})
        out[key] = nullptr;
    out["created_at"] = rowValue(user, "created_at");
    out["updated_at"] = rowValue(user, "updated_at");
    out["deleted_at"] = nullptr;
    out["bussiness_profile"] = business ? Json{{"id", (*business)["id"]}, {"business_name", (*business)["business_name"]}}
                                        : Json(nullptr);
    return out;
}

Json profileRecord(Database& db, const Json& user)
{
    const std::optional<Json> business = businessOf(db, user);
    Json out = Json::object();
    out["id"] = rowValue(user, "id");
    out["bussiness_profile_id"] = rowValue(user, "business_id");
    for (const char* key : {"username", "countryCode", "phoneno", "email", "verify_sms", "verify_email", "register_status"})
        out[key] = rowValue(user, key);
    out["use_referral_points"] = 0;
    out["referral_link"] = nullptr;
    out["referral_points"] = 0;
    out["other_profile_data"] = otherProfileData(db, user);
    out["bussiness_profile_data"] = business ? businessProfileData(db, *business) : Json(nullptr);
    return out;
}

} // namespace standin
