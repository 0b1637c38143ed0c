// The signed-in user's own profile: the save, the change of the mobile number and of the
// e-mail address by one-time code, and the deletion of the account.
//
// update_user_profile  multipart: username, location, address, city, state, country, latitude,
//                      longitude, birthday_date, anniversary_date, identity numbers, customer
//                      fields, user_image_status; files user_image[] (signed in)
//                      -> status, message
// change_mobile        user_id, phoneno, countryCode (signed in)            -> status, message
// verify_mobile_otp    user_id, phoneno, countryCode, otp (signed in)       -> status, message
// change_email         user_id, email, new_email (signed in)                -> status, message
// verify_email_otp     user_id, email, new_email, otp (signed in)           -> status, message
// deletemyaccount      (signed in; ends every session of the account)       -> success, status, message
// update_business_profile  multipart: category_id, sub_category_id, service_id ("1,4"),
//                      business_name, gst_number, pan_number, light_bill_number, business_address,
//                      business_location, business_city, business_state, business_country,
//                      business_latitude, business_longitude, business_phone, business_countrycode,
//                      business_phone2/3, business_countrycode2/3, business_email, website,
//                      about_business, business_area, bussiness_image_status; files
//                      bussiness_image[] (signed in; the account's own business) -> status, message
//
// The codes go to the console, as every code of this server does. getprofile is wrapped so
// that what a save stored comes back in other_profile_data, and the business fields that the
// business table has no column for in bussiness_profile_data.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/user_records.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

namespace standin {

namespace {

// The personal fields a save keeps, as getprofile's other_profile_data names them.
const char* const kProfileKeys[] = {"location", "address", "city", "state", "country", "latitude", "longitude",
                                     "birthday_date", "anniversary_date", "aadhar_number", "pan_number",
                                     "light_bill_number", "driving_licence_number", "company_name", "work_type_id",
                                     "business_countrycode", "business_phoneno", "business_countrycode2",
                                     "business_phoneno2", "business_countrycode3", "business_phoneno3", "gst_number"};

void ensureProfileTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS own_profile_fields (user_id INTEGER NOT NULL, key TEXT NOT NULL, "
            "value TEXT, PRIMARY KEY (user_id, key))");
}

Json profileUser(Call& call)
{
    const std::optional<Json> user = loadUser(call.backend.db, *call.userId);
    if (!user)
        throw Refusal("Account not found.");
    return *user;
}

// A user id the client sends must be the signed-in account.
void checkOwnUserId(const Call& call)
{
    if (const std::optional<std::int64_t> sent = optionalInteger(call.body, "user_id"); sent && *sent != *call.userId)
        throw Refusal("This request does not match the account.");
}

bool digitsOnly(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

struct NewMobile {
    std::string phoneno;
    std::string countryCode;
};

NewMobile readNewMobile(const Call& call)
{
    NewMobile m{trimmed(requiredText(call.body, "phoneno")), trimmed(optionalText(call.body, "countryCode").value_or(""))};
    if (!digitsOnly(m.phoneno) || m.phoneno.size() < 4 || m.phoneno.size() > 15)
        throw Refusal("Please enter a valid mobile number.");
    const std::string code = m.countryCode.starts_with('+') ? m.countryCode.substr(1) : m.countryCode;
    if (!m.countryCode.empty() && (!digitsOnly(code) || code.size() > 4))
        throw Refusal("Please choose a valid country code.");
    return m;
}

// The change belongs to the account that asked: a code never confirms another account's change.
CodeTarget mobileChangeTarget(const NewMobile& m, std::int64_t userId)
{
    const std::string label = m.countryCode.empty() ? m.phoneno : m.countryCode + " " + m.phoneno;
    return {"sms:" + m.countryCode + " " + m.phoneno, "change-mobile:" + std::to_string(userId), label};
}

std::string readNewEmail(const Call& call)
{
    static const std::regex pattern(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
    const std::string address = trimmed(requiredText(call.body, "new_email"));
    if (!std::regex_match(address, pattern))
        throw Refusal("Please enter a valid email.");
    return address;
}

CodeTarget emailChangeTarget(const std::string& address, std::int64_t userId)
{
    return {"email:" + lowerCased(address), "change-email:" + std::to_string(userId), address};
}

Reply updateUserProfile(Call& call)
{
    Database& db = call.backend.db;
    ensureProfileTable(db);
    const std::int64_t id = rowInt(profileUser(call), "id").value_or(0);
    const std::string now = call.backend.timestamp();
    db.transaction([&] {
        if (const std::optional<std::string> name = optionalText(call.body, "username"); name && !trimmed(*name).empty())
            db.execute("UPDATE users SET username = ?, updated_at = ? WHERE id = ?", {trimmed(*name), now, id});
        for (const char* key : kProfileKeys) {
            if (const std::optional<std::string> value = optionalText(call.body, key))
                db.execute("INSERT INTO own_profile_fields (user_id, key, value) VALUES (?, ?, ?) "
                           "ON CONFLICT (user_id, key) DO UPDATE SET value = excluded.value",
                           {id, std::string(key), *value});
        }
    });
    Reply reply = Reply::success("Profile updated successfully");
    reply.body["files_received"] = std::int64_t(std::count_if(call.files.begin(), call.files.end(),
                                                              [](const UploadedFile& f) { return f.field == "user_image[]"; }));
    return reply;
}

Reply changeMobile(Call& call)
{
    Database& db = call.backend.db;
    checkOwnUserId(call);
    const NewMobile m = readNewMobile(call);
    if (const auto other = db.queryOne("SELECT id FROM users WHERE countryCode = ? AND phoneno = ? AND id <> ?",
                                       {m.countryCode, m.phoneno, *call.userId}))
        throw Refusal("This mobile number is already registered.");
    issueCode(call, mobileChangeTarget(m, *call.userId));
    return Reply::success("OTP sent to your mobile number");
}

Reply verifyMobileOtp(Call& call)
{
    Database& db = call.backend.db;
    checkOwnUserId(call);
    const NewMobile m = readNewMobile(call);
    checkCode(call, mobileChangeTarget(m, *call.userId), requiredText(call.body, "otp"));
    if (db.queryOne("SELECT id FROM users WHERE countryCode = ? AND phoneno = ? AND id <> ?", {m.countryCode, m.phoneno, *call.userId}))
        throw Refusal("This mobile number is already registered.");
    db.execute("UPDATE users SET phoneno = ?, countryCode = ?, verify_sms = 1, updated_at = ? WHERE id = ?",
               {m.phoneno, m.countryCode, call.backend.timestamp(), *call.userId});
    return Reply::success("Mobile number verified successfully");
}

Reply changeEmail(Call& call)
{
    Database& db = call.backend.db;
    checkOwnUserId(call);
    const std::string address = readNewEmail(call);
    if (db.queryOne("SELECT id FROM users WHERE lower(email) = lower(?) AND id <> ?", {address, *call.userId}))
        throw Refusal("This email is already registered.");
    issueCode(call, emailChangeTarget(address, *call.userId));
    return Reply::success("OTP sent to your email address");
}

Reply verifyEmailOtp(Call& call)
{
    Database& db = call.backend.db;
    checkOwnUserId(call);
    const std::string address = readNewEmail(call);
    checkCode(call, emailChangeTarget(address, *call.userId), requiredText(call.body, "otp"));
    const std::string now = call.backend.timestamp();
    db.execute("UPDATE users SET email = ?, verify_email = 1, verify_email_at = ?, updated_at = ? WHERE id = ?",
               {address, now, now, *call.userId});
    return Reply::success("Email verified successfully");
}

Reply deleteMyAccount(Call& call)
{
    Database& db = call.backend.db;
    ensureProfileTable(db);
    const std::int64_t id = rowInt(profileUser(call), "id").value_or(0);
    // The row stays for what refers to it, emptied of everything the account held: signing in
    // with the number again starts from the first step with nothing of the old account.
    db.transaction([&] {
        db.execute("DELETE FROM own_profile_fields WHERE user_id = ?", {id});
        db.execute("UPDATE users SET username = NULL, email = NULL, verify_sms = 0, verify_email = 0, verify_email_at = NULL, "
                   "category_id = NULL, sub_category_id = NULL, login_type = NULL, previous_type = NULL, currency = NULL, "
                   "business_id = NULL, garage_user_id = NULL, employee_status = NULL, register_status = 0, fcm_token = NULL, "
                   "updated_at = ? WHERE id = ?",
                   {call.backend.timestamp(), id});
        db.execute("DELETE FROM sessions WHERE user_id = ?", {id});
    });
    // `success` is what the program reads; `status` is what every reply of this server carries.
    Reply reply;
    reply.body["success"] = true;
    reply.body["status"] = 1;
    reply.body["message"] = "Account deleted successfully";
    return reply;
}

// The business fields without a column of their own in business_profiles.
void ensureBusinessExtraTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS business_profile_extra_fields (business_id INTEGER NOT NULL, key TEXT NOT NULL, "
            "value TEXT, PRIMARY KEY (business_id, key))");
}

std::int64_t ownBusinessId(Call& call)
{
    const std::optional<std::int64_t> id = rowInt(profileUser(call), "business_id");
    if (!id || !call.backend.db.queryOne("SELECT id FROM business_profiles WHERE id = ?", {*id}))
        throw Refusal("Business profile not found.");
    return *id;
}

// A stored file's address: the business, its place in the upload and the file's own name kept
// to letters, digits, '.', '-' and '_', so no name reaches outside the business's folder.
std::string uploadAddress(std::int64_t business, std::size_t index, const std::string& filename)
{
    // The last segment of what the client calls the file, without leading dots.
    const std::size_t slash = filename.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? filename : filename.substr(slash + 1);
    std::string name;
    for (const char c : last) {
        if ((std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') && !(c == '.' && name.empty()))
            name += c;
    }
    if (name.empty())
        name = "file";
    return "uploads/business/" + std::to_string(business) + "/" + std::to_string(index + 1) + "-" + name.substr(0, 80);
}

// name@domain.tld, checked by hand: a regular expression of the standard library recurses per
// character and a long hostile text would take the stack.
bool isEmailAddress(const std::string& text)
{
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string::npos || text.find('@', at + 1) != std::string::npos || text.size() > 254)
        return false;
    const auto allowed = [](char c, const char* extra) {
        return std::isalnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr(extra, c) != nullptr);
    };
    for (std::size_t i = 0; i < at; ++i) {
        if (!allowed(text[i], "._%+-"))
            return false;
    }
    const std::string domain = text.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string::npos || dot == 0 || domain.size() - dot - 1 < 2)
        return false;
    for (std::size_t i = 0; i < domain.size(); ++i) {
        if (!allowed(domain[i], ".-") || (i > dot && !std::isalpha(static_cast<unsigned char>(domain[i]))))
            return false;
    }
    return true;
}

// One photo or document per named slot: a new one replaces the stored one of that status.
bool isSlotStatus(const std::string& status)
{
    std::string key;
    for (const char c : lowerCased(status)) {
        if (c != ' ' && c != '/' && c != '_')
            key += c;
    }
    for (const char* slot : {"cardboard", "outside", "insidel", "insider", "logo", "digitalsignature", "gst", "pan", "lightbill"}) {
        if (key == slot)
            return true;
    }
    return false;
}

Reply updateBusinessProfile(Call& call)
{
    Database& db = call.backend.db;
    ensureBusinessExtraTable(db);
    const std::int64_t business = ownBusinessId(call);
    const std::string now = call.backend.timestamp();
    const Json& body = call.body;

    const std::optional<std::int64_t> category = optionalInteger(body, "category_id");
    if (category && !db.queryOne("SELECT id FROM categories WHERE id = ?", {*category}))
        throw Refusal("Please select a valid Nature of Business.");
    const std::vector<std::int64_t> subCategories = integerList(body, "sub_category_id");
    if (!subCategories.empty() && !db.queryOne("SELECT id FROM sub_categories WHERE id = ?", {subCategories.front()}))
        throw Refusal("Please select a valid Core Business.");
    const std::vector<std::int64_t> services = integerList(body, "service_id");
    if (const std::optional<std::string> email = optionalText(body, "business_email"); email && !isEmailAddress(trimmed(*email)))
        throw Refusal("Please enter a valid Business Email");

    std::vector<std::string> labels;
    if (const std::optional<std::string> statuses = optionalText(body, "bussiness_image_status")) {
        std::size_t start = 0;
        while (start <= statuses->size()) {
            const std::size_t comma = statuses->find(',', start);
            labels.push_back(trimmed(statuses->substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }

    const struct {
        const char* field;
        const char* column;
    } columns[] = {{"business_name", "business_name"},         {"gst_number", "gst_number"},
                   {"pan_number", "pan_number"},               {"business_address", "business_address"},
                   {"business_location", "business_location"}, {"business_area", "business_area"},
                   {"business_city", "business_city"},         {"business_state", "business_state"},
                   {"business_country", "business_country"},   {"business_latitude", "business_latitude"},
                   {"business_longitude", "business_longitude"}, {"business_countrycode", "business_countrycode"},
                   {"business_phone", "business_phoneno"},     {"business_email", "business_email"},
                   {"website", "website"},                     {"about_business", "about_business"}};
    const struct {
        const char* field;
        const char* key;
    } extras[] = {{"light_bill_number", "light_bill_number"}, {"business_countrycode2", "business_countrycode2"},
                  {"business_phone2", "business_phoneno2"},   {"business_countrycode3", "business_countrycode3"},
                  {"business_phone3", "business_phoneno3"}};
    db.transaction([&] {
        for (const auto& c : columns) {
            if (const std::optional<std::string> value = optionalText(body, c.field))
                db.execute(std::string("UPDATE business_profiles SET ") + c.column + " = ? WHERE id = ?", {trimmed(*value), business});
        }
        // A phone the form no longer sends is gone; its calling code goes with it.
        for (const auto& e : extras) {
            const std::optional<std::string> value = optionalText(body, e.field);
            if (value)
                db.execute("INSERT INTO business_profile_extra_fields (business_id, key, value) VALUES (?, ?, ?) "
                           "ON CONFLICT (business_id, key) DO UPDATE SET value = excluded.value",
                           {business, std::string(e.key), trimmed(*value)});
            else if (std::string(e.key) != "light_bill_number")
                db.execute("DELETE FROM business_profile_extra_fields WHERE business_id = ? AND key = ?", {business, std::string(e.key)});
        }
        if (category)
            db.execute("UPDATE business_profiles SET category_id = ? WHERE id = ?", {*category, business});
        if (!subCategories.empty())
            db.execute("UPDATE business_profiles SET sub_category_id = ? WHERE id = ?", {subCategories.front(), business});
        if (!services.empty()) {
            db.execute("DELETE FROM business_services WHERE business_id = ?", {business});
            for (const std::int64_t service : services) {
                if (db.queryOne("SELECT id FROM register_services WHERE id = ?", {service}))
                    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (?, ?)", {business, service});
            }
        }
        std::size_t index = 0;
        for (const UploadedFile& file : call.files) {
            if (file.field != "bussiness_image[]")
                continue;
            const std::string status = index < labels.size() && !labels[index].empty() ? labels[index] : "other document";
            if (isSlotStatus(status))
                db.execute("DELETE FROM business_images WHERE business_id = ? AND lower(status) = lower(?)", {business, status});
            db.execute("INSERT INTO business_images (business_id, image_url, status) VALUES (?, ?, ?)",
                       {business, uploadAddress(business, index, file.filename), status});
            ++index;
        }
        db.execute("UPDATE business_profiles SET updated_at = ? WHERE id = ?", {now, business});
    });
    return Reply::success("Business profile updated successfully");
}

} // namespace

void addProfileEndpoints(EndpointTable& endpoints)
{
    endpoints["update_user_profile"] = {Access::SignedIn, updateUserProfile};
    endpoints["change_mobile"] = {Access::SignedIn, changeMobile};
    endpoints["verify_mobile_otp"] = {Access::SignedIn, verifyMobileOtp};
    endpoints["change_email"] = {Access::SignedIn, changeEmail};
    endpoints["verify_email_otp"] = {Access::SignedIn, verifyEmailOtp};
    endpoints["deletemyaccount"] = {Access::SignedIn, deleteMyAccount};
    endpoints["update_business_profile"] = {Access::SignedIn, updateBusinessProfile};

    // What a save stored comes back with the profile.
    if (const auto found = endpoints.find("getprofile"); found != endpoints.end()) {
        Handler loadProfile = found->second.handler;
        found->second.handler = [loadProfile](Call& call) {
            Reply reply = loadProfile(call);
            Json* business = reply.body.contains("profile") && reply.body["profile"].is_object()
                                 ? &reply.body["profile"]["bussiness_profile_data"]
                                 : nullptr;
            if (business && business->is_object() && (*business)["id"].is_number_integer()) {
                ensureBusinessExtraTable(call.backend.db);
                for (const Json& row : call.backend.db.query("SELECT key, value FROM business_profile_extra_fields WHERE business_id = ?",
                                                             {(*business)["id"].get<std::int64_t>()}))
                    (*business)[row["key"].get<std::string>()] = row["value"];
            }
            Json* other = reply.body.contains("profile") && reply.body["profile"].is_object()
                              ? &reply.body["profile"]["other_profile_data"]
                              : nullptr;
            if (!other || !other->is_object())
                return reply;
            ensureProfileTable(call.backend.db);
            for (const Json& row : call.backend.db.query("SELECT key, value FROM own_profile_fields WHERE user_id = ?", {*call.userId}))
                (*other)[row["key"].get<std::string>()] = row["value"];
            return reply;
        };
    }
}

} // namespace standin
