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
//
// The codes go to the console, as every code of this server does. getprofile is wrapped so
// that what a save stored comes back in other_profile_data.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/user_records.h"

#include <algorithm>
#include <cctype>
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

} // namespace

void addProfileEndpoints(EndpointTable& endpoints)
{
    endpoints["update_user_profile"] = {Access::SignedIn, updateUserProfile};
    endpoints["change_mobile"] = {Access::SignedIn, changeMobile};
    endpoints["verify_mobile_otp"] = {Access::SignedIn, verifyMobileOtp};
    endpoints["change_email"] = {Access::SignedIn, changeEmail};
    endpoints["verify_email_otp"] = {Access::SignedIn, verifyEmailOtp};
    endpoints["deletemyaccount"] = {Access::SignedIn, deleteMyAccount};

    // What a save stored comes back with the profile.
    if (const auto found = endpoints.find("getprofile"); found != endpoints.end()) {
        Handler loadProfile = found->second.handler;
        found->second.handler = [loadProfile](Call& call) {
            Reply reply = loadProfile(call);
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
