// The people a business attaches (branch managers, partners, employees, the owners a salesman
// registers), verified by one-time code, and the branches of the business.
//
// send_resend_otp        countryCode, phoneno, user_id (optional) (signed in) -> status, message, user_id
// verify_phone           countryCode, phoneno, user_id, otp, is_verify (signed in)
//                        -> status, message, user_id, verify_email, user {username, email}
// send_resend_email_otp  user_id, username, email (signed in)               -> status, message
// verify_email           user_id, username, email, otp, is_verify (signed in)
//                        -> status, message, user_id, user {username, email}
// partner_list           page, search (signed in) -> status, message, partners (10 a page)
// main_branch_add_update_business_profile, sub_branch_add_update_business_profile
//                        multipart: user_id, username, branch_id (update), main_branch_id (sub),
//                        the business fields of update_business_profile, bussiness_image_status;
//                        files bussiness_image[] (signed in) -> status, message
//
// A person belongs to the account that first sent them a code; nobody else's calls can reach
// them. The codes go to the console, as every code of this server does. branch_list (in the
// account endpoints) lists the branches stored here after the business itself.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace standin {

namespace attached_people {

// Makes both tables on demand, so each handler here, and storedBranchRows, calls it before its
// first query; ownedPerson relies on its caller having done so. IF NOT EXISTS leaves an existing
// table as it is, so a column added to this text does not reach a database that already has the
// table. A new person has both verify flags at 0 and no role until a code is verified.
void ensureTables(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS attached_people (id INTEGER PRIMARY KEY AUTOINCREMENT, owner_id INTEGER NOT NULL, "
            "role TEXT, country_code TEXT, phoneno TEXT NOT NULL, username TEXT, email TEXT, verify_sms INTEGER NOT NULL DEFAULT 0, "
            "verify_email INTEGER NOT NULL DEFAULT 0, created_at TEXT)");
    db.exec("CREATE TABLE IF NOT EXISTS stored_branches (id INTEGER PRIMARY KEY AUTOINCREMENT, owner_id INTEGER NOT NULL, "
            "parent_id INTEGER, manager_id INTEGER, record TEXT NOT NULL, created_at TEXT)");
}

bool digitsOnly(const std::string& text)
{
    // all_of is true for an empty range, so the empty text has to be refused separately. The cast
    // keeps isdigit defined for bytes outside ASCII, which may be negative as plain char.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string readPhone(const Call& call)
{
    // Blanks around the number are dropped, but one inside it, or a leading plus sign, fails the
    // digit test: the country code travels in its own field. The length must be 4 to 15 digits, so
    // "1234" passes and "123" is refused.
    const std::string phone = trimmed(requiredText(call.body, "phoneno"));
    if (!digitsOnly(phone) || phone.size() < 4 || phone.size() > 15)
        throw Refusal("Please enter a valid mobile number.");
    return phone;
}

std::string readRole(const Call& call)
{
    // The role travels in the field is_verify. It is compared exactly, so "Partner" is refused, as
    // is a missing field, which becomes the empty text. The word is stored as it stands, and
    // partnerList later selects on 'partner', so the two spellings must stay the same.
    const std::string role = trimmed(optionalText(call.body, "is_verify").value_or(""));
    if (role != "branch" && role != "partner" && role != "employee" && role != "salesman")
        throw Refusal("Unknown verification.");
    return role;
}

// The person `user_id` names, when the signed-in account owns them.
Json ownedPerson(Call& call)
{
    // The gate for everything that acts on an existing person. It dereferences call.userId without
    // a test, so the handlers using it have to be registered as Access::SignedIn.
    const std::optional<std::int64_t> id = optionalInteger(call.body, "user_id");
    if (!id)
        throw Refusal("Please verify mobile number first.");
    // The owner is part of the query, so another account's person and an id that does not exist
    // end in the same refusal.
    const std::optional<Json> person =
        call.backend.db.queryOne("SELECT * FROM attached_people WHERE id = ? AND owner_id = ?", {*id, *call.userId});
    if (!person)
        throw Refusal("This person does not belong to the account.");
    return *person;
}

// sendMobileCode and verifyMobileCode both build their target here, so the same country code,
// number and person give the same texts on both sides. Code "+91", number 9822200001 and person 7
// give "sms:+91 9822200001", "person:7" and the label "+91 9822200001".
CodeTarget smsTarget(const std::string& countryCode, const std::string& phone, std::int64_t personId)
{
    // Without a country code the label is the bare number, while the first text of the target
    // keeps its blank after the colon. Changing that on one side only would part the code from its
    // check.
    const std::string label = countryCode.empty() ? phone : countryCode + " " + phone;
    return {"sms:" + countryCode + " " + phone, "person:" + std::to_string(personId), label};
}

CodeTarget emailTarget(const std::string& email, std::int64_t personId)
{
    return {"email:" + lowerCased(email), "person:" + std::to_string(personId), email};
}

// For a person who has only verified a number, both columns are still unset: verifyEmailCode is
// what writes them.
Json userOf(const Json& person)
{
    return Json{{"username", rowValue(person, "username")}, {"email", rowValue(person, "email")}};
}

// Finds or makes the person first and issues the code afterwards, because the code's target
// contains the person's id. There are three ways to that id: the user_id sent, a person of this
// account with the same number, or a new row.
Reply sendMobileCode(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::string phone = readPhone(call);
    const std::string code = trimmed(optionalText(call.body, "countryCode").value_or(""));
    std::int64_t id = 0;
    if (optionalInteger(call.body, "user_id")) {
        const Json person = ownedPerson(call);
        // SQLite evaluates the right-hand sides of an UPDATE against the row as it was, so the
        // CASE compares the old number with the new one although phoneno is set in the same
        // statement. The same number keeps its verify_sms, a different one sets it to 0.
        id = rowInt(person, "id").value_or(0);
        // A changed number has to be verified again.
        db.execute("UPDATE attached_people SET phoneno = ?, country_code = ?, verify_sms = CASE WHEN phoneno = ? THEN verify_sms ELSE 0 END "
                   "WHERE id = ?",
                   {phone, code, phone, id});
    } else if (const std::optional<Json> known =
                   db.queryOne("SELECT * FROM attached_people WHERE owner_id = ? AND phoneno = ?", {*call.userId, phone})) {
        // Asking again without a user_id reuses the row instead of adding a second person with the
        // same number. The match is on the number alone; the country code sent now goes into the
        // code's target and reaches the row when verifyMobileCode succeeds.
        id = rowInt(*known, "id").value_or(0);
    } else {
        db.execute("INSERT INTO attached_people (owner_id, country_code, phoneno, created_at) VALUES (?, ?, ?, ?)",
                   {*call.userId, code, phone, call.backend.timestamp()});
        // Has to be read before any other insert on this connection, or it would name another row.
        id = db.lastInsertId();
    }
    issueCode(call, smsTarget(code, phone, id));
    Reply reply = Reply::success("OTP sent successfully");
    // The client must send this id back: verifyMobileCode and both e-mail handlers refuse a call
    // without it.
    reply.body["user_id"] = id;
    return reply;
}

// Looks up the person, checks every field, then the code, and writes last. The number and country
// code come from this call and are part of the target, so they have to match those the code was
// issued for.
Reply verifyMobileCode(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const Json person = ownedPerson(call);
    const std::int64_t id = rowInt(person, "id").value_or(0);
    const std::string role = readRole(call);
    const std::string phone = readPhone(call);
    const std::string code = trimmed(optionalText(call.body, "countryCode").value_or(""));
    // No result is tested here, so only an exception from checkCode keeps the update below from
    // running. Role and number are read earlier, so a bad one is refused before the code is looked
    // at.
    checkCode(call, smsTarget(code, phone, id), requiredText(call.body, "otp"));
    db.execute("UPDATE attached_people SET verify_sms = 1, role = ?, phoneno = ?, country_code = ? WHERE id = ?", {role, phone, code, id});
    // Read again so that the reply shows the row after the update. The dereference holds because
    // ownedPerson has just found this id.
    const Json updated = *db.queryOne("SELECT * FROM attached_people WHERE id = ?", {id});
    Reply reply = Reply::success("Mobile OTP verified successfully");
    reply.body["user_id"] = id;
    // The mobile step leaves this flag alone, so it is 1 for a person whose e-mail was verified on
    // an earlier occasion, which tells the client whether that step is still due.
    reply.body["verify_email"] = rowInt(updated, "verify_email").value_or(0);
    reply.body["user"] = userOf(updated);
    return reply;
}

std::string readEmail(const Call& call)
{
    static const std::regex pattern(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
    const std::string address = trimmed(requiredText(call.body, "email"));
    if (!std::regex_match(address, pattern))
        throw Refusal("Please enter a valid email.");
    return address;
}

// The second step of the sequence: it needs verify_sms at 1, which a changed number takes away
// again. Neither name nor address is stored here, so an address that is never confirmed leaves the
// row untouched.
Reply sendEmailCode(Call& call)
{
    ensureTables(call.backend.db);
    const Json person = ownedPerson(call);
    if (rowInt(person, "verify_sms").value_or(0) != 1)
        throw Refusal("Please verify mobile number first.");
    if (trimmed(optionalText(call.body, "username").value_or("")).empty())
        throw Refusal("Please enter a valid name.");
    issueCode(call, emailTarget(readEmail(call), rowInt(person, "id").value_or(0)));
    return Reply::success("Email OTP sent successfully");
}

// Works like verifyMobileCode, with the address in the place of the number. This is where address
// and name are first stored, both from this call and not from the one that asked for the code.
Reply verifyEmailCode(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const Json person = ownedPerson(call);
    const std::int64_t id = rowInt(person, "id").value_or(0);
    const std::string role = readRole(call);
    const std::string email = readEmail(call);
    const std::string name = trimmed(optionalText(call.body, "username").value_or(""));
    checkCode(call, emailTarget(email, id), requiredText(call.body, "otp"));
    // The role is overwritten by each successful verification, mobile or e-mail, so the latest one
    // counts: a partner verified again as an employee leaves the partner list.
    db.execute("UPDATE attached_people SET verify_email = 1, role = ?, email = ?, username = ? WHERE id = ?", {role, email, name, id});
    const Json updated = *db.queryOne("SELECT * FROM attached_people WHERE id = ?", {id});
    Reply reply = Reply::success("Email OTP verified successfully");
    reply.body["user_id"] = id;
    reply.body["user"] = userOf(updated);
    return reply;
}

Reply partnerList(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::int64_t page = requestedPage(call.body);
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    // An empty search makes the first test true and lets every partner of the account through;
    // otherwise the text may stand anywhere in name, number or e-mail. It is bound four times,
    // once for each placeholder. Page 3 skips (3 - 1) * 10 = 20 rows. Since the role is written on
    // verification, someone who was only sent a code is not listed.
    const std::vector<Json> rows = db.query(
        "SELECT * FROM attached_people WHERE owner_id = ? AND role = 'partner' AND (? = '' OR username LIKE '%' || ? || '%' "
        "OR phoneno LIKE '%' || ? || '%' OR email LIKE '%' || ? || '%') ORDER BY id LIMIT 10 OFFSET ?",
        {*call.userId, search, search, search, search, (page - 1) * 10});
    Json partners = Json::array();
    for (const Json& row : rows) {
        // register_status follows the e-mail flag alone, so a partner with just the mobile number
        // verified is listed with 0.
        partners.push_back(Json{{"id", rowValue(row, "id")},
                                {"bussiness_profile_id", nullptr},
                                {"username", rowValue(row, "username")},
                                {"countryCode", rowValue(row, "country_code")},
                                {"phoneno", rowValue(row, "phoneno")},
                                {"verify_sms", rowValue(row, "verify_sms")},
                                {"verify_email", rowValue(row, "verify_email")},
                                {"email", rowValue(row, "email")},
                                {"register_status", rowInt(row, "verify_email").value_or(0) == 1 ? 1 : 0},
                                {"user_images", Json::array()}});
    }
    Reply reply = Reply::success("Partner list");
    reply.body["partners"] = std::move(partners);
    return reply;
}

// The keys of a branch record a save writes.
const char* const kBranchKeys[] = {"category_id", "sub_category_id", "business_name", "gst_number", "pan_number", "light_bill_number",
                                   "business_address", "business_location", "business_city", "business_state", "business_country",
                                   "business_latitude", "business_longitude", "business_countrycode", "business_phoneno",
                                   "business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3",
                                   "business_email", "website", "about_business"};

// Serves both branch endpoints, for adding and for updating. The manager must belong to the
// account and have both flags set, and all checks come before the write, so a refused call changes
// no branch.
Reply saveBranch(Call& call, bool subBranch)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const Json manager = ownedPerson(call);
    if (rowInt(manager, "verify_sms").value_or(0) != 1 || rowInt(manager, "verify_email").value_or(0) != 1)
        throw Refusal("Please complete mobile and email verification first");
    const std::int64_t managerId = rowInt(manager, "id").value_or(0);
    if (trimmed(optionalText(call.body, "business_name").value_or("")).empty())
        throw Refusal("Please enter Business Name");
    std::optional<std::int64_t> parentId;
    if (subBranch) {
        // Only the sub-branch endpoint reads a parent. For the main one parentId stays empty and
        // is stored as NULL, which is how storedBranchRows tells the two kinds apart.
        parentId = optionalInteger(call.body, "main_branch_id");
        if (!parentId)
            throw Refusal("Please select Parent Branch");
    }

    const std::optional<std::int64_t> branchId = optionalInteger(call.body, "branch_id");
    Json record = Json::object();
    if (branchId) {
        // Limited to the account's own branches, like ownedPerson. This check is also what covers
        // the UPDATE further down, which names the branch by its id alone.
        const std::optional<Json> stored =
            db.queryOne("SELECT * FROM stored_branches WHERE id = ? AND owner_id = ?", {*branchId, *call.userId});
        if (!stored)
            throw Refusal("Branch not found.");
        // An update starts from the stored record, so a field the call leaves out keeps its
        // earlier value. A new branch starts from an empty object.
        record = Json::parse(rowText(*stored, "record").value_or("{}"));
    }
    for (const char* key : kBranchKeys) {
        if (const std::optional<std::string> value = optionalText(call.body, key))
            record[key] = *value;
    }
    Json services = Json::array();
    for (const std::int64_t id : integerList(call.body, "service_id"))
        services.push_back(Json{{"id", id}, {"service_id", std::to_string(id)}, {"service_name", nullptr}});
    // Services and partner are replaced on every save, not merged with the stored ones as the
    // plain fields are.
    record["business_service"] = std::move(services);
    // A copy of the manager's details as of this save: a later change to the person does not show
    // in the branch until it is saved again.
    record["partner"] = Json::array({Json{{"id", managerId},
                                          {"username", rowValue(manager, "username")},
                                          {"countryCode", rowValue(manager, "country_code")},
                                          {"phoneno", rowValue(manager, "phoneno")},
                                          {"email", rowValue(manager, "email")}}});
    if (branchId) {
        // parent_id is written on updates too, so the endpoint used for the save decides whether
        // the branch is a main or a sub one afterwards.
        db.execute("UPDATE stored_branches SET record = ?, parent_id = ?, manager_id = ? WHERE id = ?",
                   {record.dump(), parentId ? SqlValue(*parentId) : SqlValue(nullptr), managerId, *branchId});
    } else {
        db.execute("INSERT INTO stored_branches (owner_id, parent_id, manager_id, record, created_at) VALUES (?, ?, ?, ?, ?)",
                   {*call.userId, parentId ? SqlValue(*parentId) : SqlValue(nullptr), managerId, record.dump(), call.backend.timestamp()});
    }
    Reply reply = Reply::success(branchId ? "Branch updated successfully" : "Branch added successfully");
    // Counts only the parts whose field name is exactly "bussiness_image[]", brackets included.
    reply.body["files_received"] = std::int64_t(std::count_if(call.files.begin(), call.files.end(),
                                                              [](const UploadedFile& f) { return f.field == "bussiness_image[]"; }));
    return reply;
}

} // namespace attached_people

// Turns the stored records into list rows, oldest first. With mainOnly set, the rows that have a
// parent are left out.
Json storedBranchRows(Database& db, std::int64_t ownerId, bool mainOnly)
{
    attached_people::ensureTables(db);
    Json rows = Json::array();
    for (const Json& stored : db.query("SELECT * FROM stored_branches WHERE owner_id = ? ORDER BY id", {ownerId})) {
        const std::optional<std::int64_t> parent = rowInt(stored, "parent_id");
        if (mainOnly && parent)
            continue;
        Json row = Json::object();
        row["id"] = rowValue(stored, "id");
        row["main_branch_id"] = parent ? Json(std::to_string(*parent)) : Json(nullptr);
        row["sub_branch_id"] = parent ? Json(std::to_string(*parent)) : Json(nullptr);
        const Json record = Json::parse(rowText(stored, "record").value_or("{}"));
        // Every key is present in every row, as null where the record lacks it. The list is shared
        // with saveBranch, so a key added there is both saved and listed, and older records show
        // null for it.
        for (const char* key : attached_people::kBranchKeys)
            row[key] = record.contains(key) ? record.at(key) : Json(nullptr);
        row["is_branch"] = parent ? "sub_branch" : "main_branch";
        row["is_editable"] = "1";
        row["is_active"] = "1";
        // The default covers a record without the key, so the client gets a list either way.
        row["partner"] = record.value("partner", Json::array());
        row["business_service"] = record.value("business_service", Json::array());
        row["business_image"] = Json::array();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both business-profile endpoints share saveBranch and differ only in the flag their lambda
// passes.
void addBranchEndpoints(EndpointTable& endpoints)
{
    using namespace attached_people;
    endpoints["send_resend_otp"] = {Access::SignedIn, sendMobileCode};
    endpoints["verify_phone"] = {Access::SignedIn, verifyMobileCode};
    endpoints["send_resend_email_otp"] = {Access::SignedIn, sendEmailCode};
    endpoints["verify_email"] = {Access::SignedIn, verifyEmailCode};
    endpoints["partner_list"] = {Access::SignedIn, partnerList};
    endpoints["main_branch_add_update_business_profile"] = {Access::SignedIn, [](Call& call) { return saveBranch(call, false); }};
    endpoints["sub_branch_add_update_business_profile"] = {Access::SignedIn, [](Call& call) { return saveBranch(call, true); }};
}

} // namespace standin
