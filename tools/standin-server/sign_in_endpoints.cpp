// The sign-in road: mobile number and its code, e-mail address and its code, the business
// category, sign-out.
//
// step1            phoneno, countryCode, referral_code        -> status, message, user_id
// step1_resendotp  phoneno, countryCode, user_id              -> status, message, user_id
// verifyphone      phoneno, countryCode, otp, user_id, fcm_token, referral_code
//                  -> status, message, email_verifyed, register_step, login_type, user_data
//                     (user_data.userToken is the session's bearer token)
// step2            user_id, username, email (signed in)       -> status, message, user
// step2_resendotp  user_id, username, email (signed in)       -> status, message, user
// verifyemail      user_id, username, email, otp (signed in)  -> status, message, register_step,
//                                                                login_type, user
// step3            category_id, sub_category_id, currency, service_id ("7,3") (signed in)
//                  -> status, message, register_step, login_type, user
// logout           (signed in; ends the session)              -> status, message, user

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"
#include "tools/standin-server/standin_server.h"
#include "tools/standin-server/user_records.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

namespace standin {

namespace {

struct Mobile {
    std::string phoneno;
    std::string countryCode;

    std::string label() const { return countryCode.empty() ? phoneno : countryCode + " " + phoneno; }
    // The code's budget and limits belong to the number, whoever asks.
    CodeTarget codeTarget() const { return {"sms:" + countryCode + " " + phoneno, "", label()}; }
};

bool allDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string digitsAfterPlus(std::string code)
{
    if (code.starts_with('+'))
        code.erase(0, 1);
    else if (code.starts_with("00"))
        code.erase(0, 2);
    return code;
}

// One number, however it is written: "+91" and "91" and "+091" are one country code; a number
// sent with its country code ("+91 98765 00005", "91-9876500005") or the trunk prefix 0
// ("09876500005") is the number without them. Each spelling would otherwise be an account,
// with a code budget, of its own.
Mobile readMobile(const Json& body)
{
    std::string code = digitsAfterPlus(trimmed(optionalText(body, "countryCode").value_or("")));
    code.erase(0, std::min(code.find_first_not_of('0'), code.size()));
    if (!code.empty() && (!allDigits(code) || code.size() > 4))
        throw Refusal("Please choose a valid country code.");

    const std::string sent = trimmed(requiredText(body, "phoneno"));
    // Groups of digits, split at spaces, dashes, dots and brackets.
    std::vector<std::string> groups{""};
    bool international = false;
    for (size_t i = 0; i < sent.size(); ++i) {
        const char c = sent[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            groups.back() += c;
        else if (c == '+' && i == 0)
            international = true;
        else if (c == ' ' || c == '-' || c == '.' || c == '(' || c == ')') {
            if (!groups.back().empty())
                groups.emplace_back();
        } else
            throw Refusal("Please enter a valid mobile number.");
    }
    if (groups.back().empty())
        groups.pop_back();
    if (!international && groups.size() > 1 && groups.front().starts_with("00")) {
        international = true;
        groups.front().erase(0, 2);
    }
    std::string phone;
    size_t first = 0;
    // A leading group that is the country code, or any code after a "+", is not part of the number.
    if (groups.size() > 1 && (international || (!code.empty() && groups.front() == code))) {
        std::string given = groups.front();
        given.erase(0, std::min(given.find_first_not_of('0'), given.size()));
        if (code.empty())
            code = given;
        else if (given != code)
            throw Refusal("Please enter a valid mobile number.");
        first = 1;
    } else if (international && groups.size() == 1 && !code.empty() && groups.front().starts_with(code)) {
        groups.front().erase(0, code.size());
    }
    for (size_t i = first; i < groups.size(); ++i)
        phone += groups[i];
    phone.erase(0, std::min(phone.find_first_not_of('0'), phone.size()));
    if (!allDigits(phone) || phone.size() < 4 || phone.size() > 15)
        throw Refusal("Please enter a valid mobile number.");
    return Mobile{phone, code.empty() ? std::string() : "+" + code};
}

std::optional<Json> userOfMobile(Database& db, const Mobile& m)
{
    return db.queryOne("SELECT * FROM users WHERE countryCode = ? AND phoneno = ?", {m.countryCode, m.phoneno});
}

void refuseBlocked(const Json& user)
{
    if (rowInt(user, "is_block").value_or(0) != 0)
        throw Refusal("This account is blocked. Please contact support.");
}

// A user id the client sends must be the account the rest of the request names.
void checkUserId(const Json& body, std::int64_t userId)
{
    if (const std::optional<std::int64_t> sent = optionalInteger(body, "user_id"); sent && *sent != userId)
        throw Refusal("This request does not match the account.");
}

Json signedInUser(Call& call)
{
    const std::optional<Json> user = loadUser(call.backend.db, *call.userId);
    if (!user)
        throw Refusal("Account not found.");
    return *user;
}

// The role is reported once registration has reached it.
Json loginTypeOf(const Json& user, int step)
{
    const std::optional<std::string> role = rowText(user, "login_type");
    return step >= 3 && role ? Json(*role) : Json(nullptr);
}

int storeStep(Database& db, std::int64_t userId)
{
    const int step = registrationStep(db, *loadUser(db, userId));
    db.execute("UPDATE users SET register_status = ? WHERE id = ?", {std::int64_t(step), userId});
    return step;
}

// ---- mobile ----

Reply step1(Call& call)
{
    Database& db = call.backend.db;
    const Mobile mobile = readMobile(call.body);
    const std::string now = call.backend.timestamp();
    std::optional<Json> user = userOfMobile(db, mobile);
    if (user)
        refuseBlocked(*user);
    // Before anything is written: a refused code (lock, too many requests) leaves no trace.
    issueCode(call, mobile.codeTarget());
    if (!user) {
        const std::optional<std::string> referral = optionalText(call.body, "referral_code");
        db.execute("INSERT INTO users (phoneno, countryCode, signup_date, used_referral_code, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {mobile.phoneno, mobile.countryCode, now.substr(0, 10),
                    referral ? SqlValue(trimmed(*referral)) : SqlValue(nullptr), now, now});
        user = userOfMobile(db, mobile);
    }
    const std::int64_t id = rowInt(*user, "id").value_or(0);
    db.execute("UPDATE users SET sms_code_at = ? WHERE id = ?", {now, id});

    Reply reply = Reply::success("OTP sent successfully");
    reply.body["user_id"] = id;
    return reply;
}

Reply step1Resend(Call& call)
{
    Database& db = call.backend.db;
    const Mobile mobile = readMobile(call.body);
    const std::optional<Json> user = userOfMobile(db, mobile);
    if (!user)
        throw Refusal("Please request an OTP first.");
    const std::int64_t id = rowInt(*user, "id").value_or(0);
    checkUserId(call.body, id);
    refuseBlocked(*user);
    issueCode(call, mobile.codeTarget());
    db.execute("UPDATE users SET sms_code_at = ? WHERE id = ?", {call.backend.timestamp(), id});

    Reply reply = Reply::success("OTP resent successfully");
    reply.body["user_id"] = id;
    return reply;
}

Reply verifyPhone(Call& call)
{
    Database& db = call.backend.db;
    const Mobile mobile = readMobile(call.body);
    const std::optional<Json> found = userOfMobile(db, mobile);
    if (!found)
        throw Refusal("Please request an OTP first.");
    const std::int64_t id = rowInt(*found, "id").value_or(0);
    checkUserId(call.body, id);
    refuseBlocked(*found);
    checkCode(call, mobile.codeTarget(), requiredText(call.body, "otp"));

    const std::string now = call.backend.timestamp();
    const std::optional<std::string> fcm = optionalText(call.body, "fcm_token");
    const std::optional<std::string> referral = optionalText(call.body, "referral_code");
    const auto header = [&](const char* name) {
        const std::string value = call.header(name);
        return value.empty() ? SqlValue(nullptr) : SqlValue(value);
    };
    db.execute("UPDATE users SET verify_sms = 1, platform = 'desktop', device = ?, device_name = ?, "
               "android_version = ?, app_version = ?, fcm_token = COALESCE(?, fcm_token), "
               "used_referral_code = COALESCE(used_referral_code, ?), updated_at = ? WHERE id = ?",
               {header("x-device"), header("x-devicename"), header("x-androidversion"), header("x-version"),
                fcm ? SqlValue(*fcm) : SqlValue(nullptr),
                referral ? SqlValue(trimmed(*referral)) : SqlValue(nullptr), now, id});
    const std::string token =
        call.backend.sessions.open(id, call.header("x-device"), call.header("x-devicename"), now);
    const int step = storeStep(db, id);
    const Json user = *loadUser(db, id);

    Reply reply = Reply::success("OTP verified successfully");
    reply.body["email_verifyed"] = rowValue(user, "verify_email");
    reply.body["register_step"] = step;
    reply.body["login_type"] = loginTypeOf(user, step);
    reply.body["user_data"] = userRecord(db, user, UserShape::VerifyPhone, token);
    return reply;
}

// ---- e-mail ----

struct EmailStep {
    std::string username;
    std::string email;

    // Counted per address; the code confirms it only for the account that asked.
    CodeTarget codeTarget(std::int64_t userId) const
    {
        return {"email:" + lowerCased(email), std::to_string(userId), email};
    }
};

EmailStep readEmailStep(Call& call, std::int64_t userId)
{
    checkUserId(call.body, userId);
    EmailStep s{trimmed(requiredText(call.body, "username")), trimmed(requiredText(call.body, "email"))};
    if (s.username.size() < 2)
        throw Refusal("Please enter your name (at least 2 characters).");
    static const std::regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
    if (!std::regex_match(s.email, pattern))
        throw Refusal("Please enter a valid email address.");
    if (call.backend.db.queryOne("SELECT id FROM users WHERE lower(email) = ? AND id != ?", {lowerCased(s.email), userId}))
        throw Refusal("This email address is already registered with another account.");
    return s;
}

Reply sendEmailOtp(Call& call, UserShape shape, const std::string& message)
{
    Json user = signedInUser(call);
    const std::int64_t id = rowInt(user, "id").value_or(0);
    if (rowInt(user, "verify_sms").value_or(0) != 1)
        throw Refusal("Please verify your mobile number first.");
    const EmailStep step = readEmailStep(call, id);
    const std::string now = call.backend.timestamp();
    issueCode(call, step.codeTarget(id));
    call.backend.db.execute("UPDATE users SET email_code_at = ? WHERE id = ?", {now, id});

    // The address is the account's only once its code is confirmed; the reply shows the
    // account as it will then be.
    user["username"] = step.username;
    user["email"] = step.email;
    user["email_code_at"] = now;
    Reply reply = Reply::success(message);
    reply.body["user"] = userRecord(call.backend.db, user, shape);
    return reply;
}

Reply step2(Call& call) { return sendEmailOtp(call, UserShape::EmailSendOtp, "OTP sent to your email address"); }

Reply step2Resend(Call& call)
{
    return sendEmailOtp(call, UserShape::EmailResendOtp, "OTP resent to your email address");
}

Reply verifyEmail(Call& call)
{
    Database& db = call.backend.db;
    const std::int64_t id = rowInt(signedInUser(call), "id").value_or(0);
    const EmailStep step = readEmailStep(call, id);
    checkCode(call, step.codeTarget(id), requiredText(call.body, "otp"));

    const std::string now = call.backend.timestamp();
    db.execute("UPDATE users SET username = ?, email = ?, verify_email = 1, verify_email_at = ?, updated_at = ? "
               "WHERE id = ?",
               {step.username, step.email, now, now, id});
    const int registerStep = storeStep(db, id);
    const Json user = *loadUser(db, id);

    Reply reply = Reply::success("Email verified successfully");
    reply.body["register_step"] = registerStep;
    reply.body["login_type"] = loginTypeOf(user, registerStep);
    reply.body["user"] = emailVerifiedUser(db, user);
    return reply;
}

// ---- category ----

Reply step3(Call& call)
{
    Database& db = call.backend.db;
    const Json user = signedInUser(call);
    const std::int64_t id = rowInt(user, "id").value_or(0);
    if (rowInt(user, "verify_email").value_or(0) != 1)
        throw Refusal("Please verify your email address first.");

    const std::int64_t categoryId = requiredInteger(call.body, "category_id");
    const std::optional<Json> category = db.queryOne("SELECT * FROM categories WHERE id = ?", {categoryId});
    if (!category)
        throw Refusal("Please select a valid category.");
    const std::optional<std::int64_t> subCategoryId = optionalInteger(call.body, "sub_category_id");
    if (subCategoryId &&
        !db.queryOne("SELECT id FROM sub_categories WHERE id = ? AND category_id = ?", {*subCategoryId, categoryId}))
        throw Refusal("Please select a valid subcategory.");
    std::vector<std::int64_t> services = integerList(call.body, "service_id");
    std::set<std::int64_t> seen;
    std::erase_if(services, [&](std::int64_t s) { return !seen.insert(s).second; });
    for (const std::int64_t service : services)
        if (!subCategoryId || !db.queryOne("SELECT id FROM register_services WHERE id = ? AND sub_category_id = ?",
                                           {service, *subCategoryId}))
            throw Refusal("Please select valid services.");
    const std::optional<std::string> currency = optionalText(call.body, "currency");
    const std::string role = rowText(*category, "login_type").value_or("");
    const std::string now = call.backend.timestamp();
    const SqlValue sub = subCategoryId ? SqlValue(*subCategoryId) : SqlValue(nullptr);

    db.transaction([&] {
        if (isBusinessRole(role)) {
            std::optional<std::int64_t> business = rowInt(user, "business_id");
            if (business && !db.queryOne("SELECT id FROM business_profiles WHERE id = ? AND owner_user_id = ?",
                                         {*business, id}))
                business.reset(); // an employee's employer is not theirs to recategorise
            if (business) {
                db.execute("UPDATE business_profiles SET category_id = ?, sub_category_id = ?, updated_at = ? WHERE id = ?",
                           {categoryId, sub, now, *business});
            } else {
                db.execute("INSERT INTO business_profiles (owner_user_id, category_id, sub_category_id, "
                           "business_countrycode, business_phoneno, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {id, categoryId, sub, rowValue(user, "countryCode").get<std::string>(),
                            rowValue(user, "phoneno").get<std::string>(), now, now});
                business = db.lastInsertId();
            }
            db.execute("DELETE FROM business_services WHERE business_id = ?", {*business});
            for (const std::int64_t service : services)
                db.execute("INSERT INTO business_services (business_id, service_id) VALUES (?, ?)", {*business, service});
            db.execute("UPDATE users SET business_id = ? WHERE id = ?", {*business, id});
        }
        db.execute("UPDATE users SET category_id = ?, sub_category_id = ?, login_type = ?, "
                   "currency = COALESCE(?, currency), updated_at = ? WHERE id = ?",
                   {categoryId, sub, role, currency ? SqlValue(*currency) : SqlValue(nullptr), now, id});
    });
    const int registerStep = storeStep(db, id);
    const Json saved = *loadUser(db, id);

    Reply reply = Reply::success("Category saved successfully");
    reply.body["register_step"] = registerStep;
    reply.body["login_type"] = role;
    reply.body["user"] = userRecord(db, saved, UserShape::CategorySave);
    return reply;
}

Reply logout(Call& call)
{
    const Json user = signedInUser(call);
    call.backend.sessions.close(call.tokenHash);
    Reply reply = Reply::success("Logged out successfully");
    reply.body["user"] = userRecord(call.backend.db, user, UserShape::Logout);
    return reply;
}

} // namespace

void addSignInEndpoints(EndpointTable& endpoints)
{
    endpoints["step1"] = {Access::Public, step1};
    endpoints["step1_resendotp"] = {Access::Public, step1Resend};
    endpoints["verifyphone"] = {Access::Public, verifyPhone};
    endpoints["step2"] = {Access::SignedIn, step2};
    endpoints["step2_resendotp"] = {Access::SignedIn, step2Resend};
    endpoints["verifyemail"] = {Access::SignedIn, verifyEmail};
    endpoints["step3"] = {Access::SignedIn, step3};
    endpoints["logout"] = {Access::SignedIn, logout};
}

} // namespace standin
