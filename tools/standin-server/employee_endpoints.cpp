// The employee master: what its form offers and what it keeps of an employee beyond the users
// table (profile, granted rights, documents), with the demo garage's staff.
//
// employee_job_title_list            -> status, message, employee_job_title: [{id, name}]
// employee_permission_list           -> status, message, permission_list: [{id, name, permission_type: [{id, name}]}]
// garage_shop_employee_list          employee_id | search, page, start_date, end_date, list_type
//                                    -> status, message, data: [{id, username, email, phoneno, countryCode, status, time_ago,
//                                       profile_data: {... user_images: [{id, image_url, status}]},
//                                       permission: [{id, name, check_main_permission, permission_type: [{id, name, check_sub_permission}]}]}],
//                                       total_page (ten a page)
// employee_add_update                the owner's save, multipart: the fields of the form, permission_id
//                                    ("[{"3":["7"]}]"; "[]" takes every right away; absent keeps them), files image[] with
//                                    their kinds in status -> status, message, employee
// garage_shop_employee_commission_list employee_id -> status, message, data: [{id, username, ..., service_commission, product_commission}]
// All need a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace standin {

namespace employees {

namespace {

// One permission group with its rights. The type ids run on across the groups instead of
// restarting in each.
struct Group {
    std::int64_t id;
    const char* name;
    std::vector<std::pair<std::int64_t, const char*>> types;
};

// The single source for the offered catalogue, the check of a save and the rights in the employee
// list. The ids are stored in employee_rights, so renumbering an entry would change what existing
// employees are shown to hold.
const std::vector<Group> kGroups = {
    {1, "Employee", {{1, "VIEW EMPLOYEE"}, {2, "ADD EMPLOYEE"}, {3, "EDIT EMPLOYEE"}}},
    {2, "Job Card", {{4, "ADD JOB CARD"}, {5, "VIEW JOB CARD"}, {6, "EDIT JOB CARD"}}},
    {3, "Customer", {{7, "ADD CUSTOMER"}, {8, "EDIT CUSTOMER"}, {9, "VIEW CUSTOMER"}}},
};

// employee_profiles stores these ids, not the names, so a title can be renamed here but its id has
// to stay.
const std::vector<std::pair<std::int64_t, const char*>> kJobTitles = {{1, "Mechanic"}, {2, "Service Advisor"}, {3, "Washer"}, {4, "Manager"}};

// The profile keys the form sends and the list answers, as text.
const std::vector<const char*> kProfileKeys = {"address", "location", "city", "state", "country", "pin_code", "latitude", "longitude",
                                               "aadhar_number", "pan_number", "driving_licence_number", "joining_date", "birthday_date",
                                               "anniversary_date", "salary", "commission", "commission_yes_no", "incentive", "work_experience"};

// Runs on each call through businessOf; IF NOT EXISTS makes the repeats do nothing.
void ensureTables(Database& db)
{
    // The form's fields are kept together as JSON text, so a new field needs an entry in
    // kProfileKeys and no new column.
    db.exec("CREATE TABLE IF NOT EXISTS employee_profiles (user_id INTEGER PRIMARY KEY, job_title_id INTEGER, profile TEXT NOT NULL DEFAULT '{}')");
    // No unique key guards this table. storeDetails deletes an employee's rows before inserting,
    // and a right sent twice is stored twice but still reads as simply held.
    db.exec("CREATE TABLE IF NOT EXISTS employee_rights (user_id INTEGER NOT NULL, group_id INTEGER NOT NULL, type_id INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS employee_images (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, image_url TEXT NOT NULL, "
            "status TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS employee_seeded (business_id INTEGER PRIMARY KEY)");
}

// Replaces the whole row when the employee already has one. Callers that change only some fields
// must pass the merged profile and the old title, as storeDetails does.
void storeProfile(Database& db, std::int64_t user, std::optional<std::int64_t> jobTitle, const Json& profile)
{
    db.execute("INSERT INTO employee_profiles (user_id, job_title_id, profile) VALUES (?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET "
               "job_title_id = excluded.job_title_id, profile = excluded.profile",
               {user, jobTitle ? SqlValue(*jobTitle) : SqlValue(nullptr), profile.dump()});
}

// The demo garage's staff beside its first employee: four in all, one inactive, one with
// documents on file. Seeds once per business.
void seed(Call& call, std::int64_t business)
{
    Database& db = call.backend.db;
    // Other businesses get no demo staff. The marker row, not the presence of staff, decides, so
    // demo employees removed later are not added again.
    if (business != 1 || db.queryOne("SELECT business_id FROM employee_seeded WHERE business_id = ?", {business}))
        return;
    db.execute("INSERT INTO employee_seeded (business_id) VALUES (?)", {business});
    const std::string now = call.backend.timestamp();
    struct Seed {
        const char* name;
        const char* email;
        const char* phone;
        const char* status;
    };
    const std::vector<Seed> seeds = {{"Suresh Yadav", "suresh@kumarauto.example", "9876543212", "active"},
                                     {"Farhan Shaikh", "farhan@kumarauto.example", "9876543213", "inactive"},
                                     {"Kavita Joshi", "kavita@kumarauto.example", "9876543214", "active"}};
    for (const Seed& s : seeds) {
        // The phone number identifies a demo employee. If a user already has it, that user is left
        // untouched.
        if (db.queryOne("SELECT id FROM users WHERE phoneno = ?", {std::string(s.phone)}))
            continue;
        // The login type ends in "employee", which the list and commission queries match on. With
        // another ending these people would not show up.
        db.execute("INSERT INTO users (username, email, phoneno, countryCode, verify_sms, verify_email, register_status, signup_date, category_id, "
                   "login_type, business_id, garage_user_id, employee_status, created_at, updated_at) VALUES (?, ?, ?, '+91', 1, 1, 4, ?, 3, "
                   "'garage_employee', ?, 1, ?, ?, ?)",
                   {std::string(s.name), std::string(s.email), std::string(s.phone), now, business, std::string(s.status), now, now});
    }
    const auto idOf = [&db](const char* phone) { return rowInt(*db.queryOne("SELECT id FROM users WHERE phoneno = ?", {std::string(phone)}), "id"); };
    const std::optional<std::int64_t> meena = idOf("9876543211");
    // Fills in the profile and rights only when none is on file, so details saved earlier are not
    // overwritten by the demo's.
    if (meena && !db.queryOne("SELECT user_id FROM employee_profiles WHERE user_id = ?", {*meena})) {
        storeProfile(db, *meena, 2,
                     Json{{"address", "22 FC Road"}, {"location", "FC Road, Shivajinagar, Pune"}, {"city", "Pune"}, {"state", "Maharashtra"},
                          {"country", "India"}, {"pin_code", "411004"}, {"joining_date", "2022-04-01"}, {"salary", "28000"},
                          {"commission_yes_no", "yes"}, {"commission", "5"}, {"work_experience", "6.5"}});
        // Group 2 with types 4 and 5 and group 3 with type 7: adding and viewing job cards, and
        // adding customers. The list then shows type 6 as not held and leaves out group 1.
        for (const auto& [group, types] : std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>>{{2, {4, 5}}, {3, {7}}})
            for (const std::int64_t type : types)
                db.execute("INSERT INTO employee_rights (user_id, group_id, type_id) VALUES (?, ?, ?)", {*meena, group, type});
    }
    // This employee gets title 1, Mechanic, and documents but no rights, so the list answers an
    // empty permission array.
    if (const auto kavita = idOf("9876543214"); kavita && !db.queryOne("SELECT user_id FROM employee_profiles WHERE user_id = ?", {*kavita})) {
        storeProfile(db, *kavita, 1,
                     Json{{"address", "5 Karve Road"}, {"location", "Karve Road, Kothrud, Pune"}, {"city", "Pune"}, {"state", "Maharashtra"},
                          {"country", "India"}, {"pin_code", "411038"}, {"aadhar_number", "234567890123"}, {"pan_number", "ABCDE1234F"},
                          {"driving_licence_number", "MH1220110012345"}, {"joining_date", "2023-07-10"}, {"salary", "22000"},
                          {"commission_yes_no", "no"}, {"work_experience", "3.0"}});
        // The status is the document's slot. A later upload with the same kind replaces the row,
        // so these words must match what the form sends.
        for (const auto& [file, status] : std::vector<std::pair<const char*, const char*>>{{"kavita-aadhar.jpg", "aadhar"}, {"kavita-pan.pdf", "pan"}})
            db.execute("INSERT INTO employee_images (user_id, image_url, status) VALUES (?, ?, ?)",
                       {*kavita, "uploads/employee/" + std::to_string(*kavita) + "/" + file, std::string(status)});
    }
}

// The entry step of the handlers here: it creates the tables, finds the caller's business and
// seeds the demo staff, in that order, since seeding reads and writes those tables. A caller
// without a business is refused before any seeding.
std::int64_t businessOf(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::optional<Json> row = db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    seed(call, *business);
    return *business;
}

// Gives empty text for no id and for an id outside the list. The save relies on that to recognise
// an unknown title.
std::string jobTitleName(std::optional<std::int64_t> id)
{
    for (const auto& [titleId, name] : kJobTitles)
        if (id && titleId == *id)
            return name;
    return {};
}

// Turns " ACTIVE " into "Active". Empty text stays empty, which is why the first character is only
// touched after a check.
std::string capitalised(std::string status)
{
    status = lowerCased(trimmed(status));
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    if (!status.empty())
        status[0] = char(std::toupper(static_cast<unsigned char>(status[0])));
    return status;
}

// "today", "3 days ago" of a "YYYY-MM-DD ..." stamp against `now`.
std::string timeAgo(const std::string& stamp, const std::string& now)
{
    // Turns a date into a running day number, so two dates can be subtracted across months and
    // leap years. Text after the tenth character is ignored.
    const auto days = [](const std::string& t) -> std::int64_t {
        if (t.size() < 10)
            return 0;
        const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(5, 2)), d = std::stoi(t.substr(8, 2));
        // Days from the civil date (Howard Hinnant's algorithm).
        const int yy = y - (m <= 2);
        // The year counts from March here, which puts a leap day at its very end. The adjustment
        // for negative years makes the division round down.
        const int era = (yy >= 0 ? yy : yy - 399) / 400;
        const unsigned yoe = unsigned(yy - era * 400);
        // March is month 0 and February month 11. For 2025-02-28 the year is 2024, the day of year
        // 337 + 27 = 364 and the result 739615; 2025-03-01 starts a new year at day 0 and gives
        // 739616, one more.
        const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // 400 years have 146097 days. No offset to a known epoch is needed, because only
        // differences are used.
        return std::int64_t(era) * 146097 + std::int64_t(doe);
    };
    // Whole calendar days count, not hours: a stamp of 23:59 reads "1 day ago" two minutes later.
    // A stamp in the future is shown as "today".
    const std::int64_t n = days(now) - days(stamp);
    if (n <= 0)
        return "today";
    return n == 1 ? "1 day ago" : std::to_string(n) + " days ago";
}

// Builds one employee for the list from the users row plus the profile, image and rights tables.
// The user row must carry the columns employeeList selects.
Json employeeRow(Database& db, const Json& user, const std::string& now)
{
    const std::int64_t id = rowInt(user, "id").value_or(0);
    // A user without an employee status counts as active, and one without a creation time is dated
    // now and so reads "today".
    Json row{{"id", id},
             {"username", rowValue(user, "username")},
             {"email", rowValue(user, "email")},
             {"phoneno", rowValue(user, "phoneno")},
             {"countryCode", rowValue(user, "countryCode")},
             {"status", capitalised(rowText(user, "employee_status").value_or("active"))},
             {"time_ago", timeAgo(rowText(user, "created_at").value_or(now), now)}};
    const std::optional<Json> stored = db.queryOne("SELECT job_title_id, profile FROM employee_profiles WHERE user_id = ?", {id});
    Json profile = Json::object();
    std::optional<std::int64_t> title;
    if (stored) {
        title = rowInt(*stored, "job_title_id");
        // The last argument makes the parser return a discarded value instead of throwing.
        // Unreadable text then fails the is_object check, and the fields are answered as null.
        const Json kept = Json::parse(rowText(*stored, "profile").value_or("{}"), nullptr, false);
        // With a stored profile the answer has all the known keys, null where nothing was kept.
        // Keys outside kProfileKeys are not sent. Without a stored row none of these keys appear,
        // only the title and the images.
        for (const char* key : kProfileKeys)
            profile[key] = kept.is_object() && kept.contains(key) ? kept[key] : Json();
    }
    profile["job_title_id"] = title ? Json(*title) : Json();
    profile["job_title_name"] = title ? Json(jobTitleName(title)) : Json();
    Json images = Json::array();
    for (const Json& image : db.query("SELECT id, image_url, status FROM employee_images WHERE user_id = ? ORDER BY id", {id}))
        images.push_back(Json{{"id", rowValue(image, "id")}, {"image_url", rowValue(image, "image_url")}, {"status", rowValue(image, "status")}});
    profile["user_images"] = images;
    row["profile_data"] = profile;
    Json permission = Json::array();
    for (const Group& g : kGroups) {
        Json types = Json::array();
        bool any = false;
        for (const auto& [typeId, name] : g.types) {
            // One query for each right, so nine for an employee and up to ninety for a full page
            // of ten. Keep that in mind when the catalogue grows.
            const bool held = db.queryOne("SELECT user_id FROM employee_rights WHERE user_id = ? AND group_id = ? AND type_id = ?", {id, g.id, typeId})
                                  .has_value();
            any = any || held;
            types.push_back(Json{{"id", typeId}, {"name", name}, {"check_sub_permission", held}});
        }
        // A group appears as soon as one of its rights is held, and then with all its types, each
        // marked held or not. Groups without a held right are left out.
        if (any)
            permission.push_back(Json{{"id", g.id}, {"name", g.name}, {"check_main_permission", true}, {"permission_type", types}});
    }
    row["permission"] = permission;
    return row;
}

Reply employeeList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::string now = call.backend.timestamp();
    const char* columns = "SELECT id, username, email, phoneno, countryCode, employee_status, created_at";
    Reply reply = Reply::success("Data found");
    // An employee_id takes precedence over search, dates and page. An id that is unknown, from
    // another business or not an employee answers success with empty data, not an error.
    if (const auto one = optionalInteger(call.body, "employee_id")) {
        Json rows = Json::array();
        if (const auto user = db.queryOne(std::string(columns) + " FROM users WHERE id = ? AND business_id = ? AND login_type LIKE '%employee'",
                                          {*one, business}))
            rows.push_back(employeeRow(db, *user, now));
        reply.body["data"] = rows;
        reply.body["total_page"] = 1;
        return reply;
    }
    // Lowercased to match the lowered columns. An empty search becomes %%, which matches any text,
    // and the coalesce calls turn NULL columns into empty text so those rows match too. A % or _
    // typed by the user works as a wildcard.
    const std::string search = "%" + lowerCased(trimmed(optionalText(call.body, "search").value_or(""))) + "%";
    const std::string from = trimmed(optionalText(call.body, "start_date").value_or(""));
    const std::string to = trimmed(optionalText(call.body, "end_date").value_or(""));
    // The date filters switch themselves off when the bound text is empty, so one statement serves
    // every combination. Comparing only the first ten characters of created_at keeps the end
    // date's whole day in the range.
    const std::string where = std::string(" FROM users WHERE business_id = ? AND login_type LIKE '%employee' AND (lower(coalesce(username, '')) LIKE ? "
                                          "OR coalesce(phoneno, '') LIKE ? OR lower(coalesce(email, '')) LIKE ?) AND (? = '' OR substr(created_at, 1, 10) >= ?) "
                                          "AND (? = '' OR substr(created_at, 1, 10) <= ?)");
    // The order follows the question marks: the business, three times the search, then each date
    // twice, once for the empty test and once for the comparison. The count and the page query
    // share it.
    const SqlParams params{business, search, search, search, from, from, to, to};
    const std::int64_t count = db.queryInt("SELECT COUNT(*)" + where, params);
    // Rounds up: 10 employees make 1 page, 11 make 2, and none make 0.
    const std::int64_t pages = (count + 9) / 10;
    const std::int64_t pageNumber = requestedPage(call.body);
    Json rows = Json::array();
    // A page past the last skips the query and answers empty data with the true number of pages.
    if (pageNumber <= pages) {
        SqlParams paged = params;
        // The offset goes last because its question mark is appended after the shared conditions.
        // Page 3 skips 20 rows.
        paged.push_back(std::int64_t((pageNumber - 1) * 10));
        for (const Json& user : db.query(std::string(columns) + where + " ORDER BY id LIMIT 10 OFFSET ?", paged))
            rows.push_back(employeeRow(db, user, now));
    }
    reply.body["data"] = rows;
    reply.body["total_page"] = pages;
    return reply;
}

// `[{"3":["7","9"]}]` as (group, type) pairs of the offered catalogue; throws on anything else.
std::vector<std::pair<std::int64_t, std::int64_t>> grantedRights(const std::string& text)
{
    const Json parsed = Json::parse(text, nullptr, false);
    // Text that is not JSON ends up here as well, since a discarded value is not an array. "[]"
    // passes and yields an empty list, which takes every right away.
    if (!parsed.is_array())
        throw Refusal("The permissions could not be read.");
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const Json& entry : parsed) {
        if (!entry.is_object())
            throw Refusal("The permissions could not be read.");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // Ids are compared as text, so the key "3" finds the Customer group while "03" is
            // refused.
            const auto group = std::find_if(kGroups.begin(), kGroups.end(), [&](const Group& g) { return std::to_string(g.id) == it.key(); });
            if (group == kGroups.end() || !it.value().is_array())
                throw Refusal("Unknown permission group.");
            for (const Json& type : it.value()) {
                // Accepts a type id sent as text or as a number: "7" and 7 both become 7.
                const std::string id = type.is_string() ? type.get<std::string>() : type.dump();
                // Looks only inside the named group, so {"3":["4"]} is refused although type 4
                // exists in group 2.
                const auto known = std::find_if(group->types.begin(), group->types.end(), [&](const auto& t) { return std::to_string(t.first) == id; });
                if (known == group->types.end())
                    throw Refusal("Unknown permission.");
                out.emplace_back(group->id, known->first);
            }
        }
    }
    return out;
}

// Reduces an uploaded file's name to its last path part, keeping letters, digits, dots, dashes and
// underscores but no leading dot. From docs/.my file(1).pdf it makes myfile1.pdf.
std::string safeName(const std::string& filename)
{
    const std::size_t slash = filename.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? filename : filename.substr(slash + 1);
    std::string name;
    for (const char c : last)
        if ((std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') && !(c == '.' && name.empty()))
            name += c;
    // A name with nothing left becomes "file". Longer ones are cut at 80 characters, which can
    // take the extension with it.
    return name.empty() ? "file" : name.substr(0, 80);
}

// Keeps what the save says beyond the users table: the profile, the rights, the documents.
void storeDetails(Call& call, std::int64_t id)
{
    Database& db = call.backend.db;
    const std::optional<Json> stored = db.queryOne("SELECT job_title_id, profile FROM employee_profiles WHERE user_id = ?", {id});
    // Starts from the stored profile so that fields missing from this save keep their value.
    // Unreadable stored text is replaced by an empty profile.
    Json profile = stored ? Json::parse(rowText(*stored, "profile").value_or("{}"), nullptr, false) : Json::object();
    if (!profile.is_object())
        profile = Json::object();
    for (const char* key : kProfileKeys)
        if (const auto value = optionalText(call.body, key))
            profile[key] = trimmed(*value);
    std::optional<std::int64_t> title = stored ? rowInt(*stored, "job_title_id") : std::nullopt;
    // A missing or blank title keeps the one on file. An id outside kJobTitles is refused.
    if (const auto chosen = optionalText(call.body, "job_title_id"); chosen && !trimmed(*chosen).empty()) {
        const std::int64_t wanted = requiredInteger(call.body, "job_title_id");
        if (jobTitleName(wanted).empty())
            throw Refusal("Unknown job title.");
        title = wanted;
    }
    if (const auto rights = optionalText(call.body, "permission_id")) {
        // The text is parsed before the delete, so a refused one leaves the old rights in place.
        // The new set replaces the old, it is not added to it.
        const auto granted = grantedRights(*rights);
        db.execute("DELETE FROM employee_rights WHERE user_id = ?", {id});
        for (const auto& [group, type] : granted)
            db.execute("INSERT INTO employee_rights (user_id, group_id, type_id) VALUES (?, ?, ?)", {id, group, type});
    }
    storeProfile(db, id, title, profile);
    std::vector<std::string> kinds;
    const std::string statusText = optionalText(call.body, "status").value_or("");
    std::size_t start = 0;
    // Splits the kinds at commas and keeps blank ones, because position ties a kind to its file:
    // in "photo,,pan" the third file is the pan. The <= lets a trailing comma yield a last blank
    // entry.
    while (start <= statusText.size() && !statusText.empty()) {
        const std::size_t comma = statusText.find(',', start);
        kinds.push_back(trimmed(statusText.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Counts only the image[] files, so uploads under other field names do not shift the pairing
    // with the kinds.
    std::size_t index = 0;
    for (const UploadedFile& file : call.files) {
        if (file.field != "image[]")
            continue;
        // A file with no kind, or a blank one, becomes an "Other Document". Those pile up instead
        // of replacing each other.
        const std::string kind = index < kinds.size() && !kinds[index].empty() ? kinds[index] : "Other Document";
        // A new photo or document of a slot replaces the one on file.
        if (kind != "Other Document")
            db.execute("DELETE FROM employee_images WHERE user_id = ? AND status = ?", {id, kind});
        // The number in front keeps two files of the same name in one save apart, as in 1-scan.jpg
        // and 2-scan.jpg.
        db.execute("INSERT INTO employee_images (user_id, image_url, status) VALUES (?, ?, ?)",
                   {id, "uploads/employee/" + std::to_string(id) + "/" + std::to_string(index + 1) + "-" + safeName(file.filename), kind});
        ++index;
    }
}

Reply commissionList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::int64_t employee = requiredInteger(call.body, "employee_id");
    Reply reply = Reply::success("Data found");
    Json rows = Json::array();
    // The business condition keeps an owner from reading another garage's employee. Without a
    // match the answer is still a success, with empty data.
    if (const auto user = db.queryOne("SELECT id, username, email, phoneno, countryCode, employee_status FROM users WHERE id = ? AND business_id = ? "
                                      "AND login_type LIKE '%employee'",
                                      {employee, business})) {
        const std::optional<Json> stored = db.queryOne("SELECT job_title_id FROM employee_profiles WHERE user_id = ?", {employee});
        // job_title_name is null when the employee has no profile row, and empty text when there
        // is one without a title.
        rows.push_back(Json{{"id", employee},
                            {"username", rowValue(*user, "username")},
                            {"countryCode", rowValue(*user, "countryCode")},
                            {"phoneno", rowValue(*user, "phoneno")},
                            {"email", rowValue(*user, "email")},
                            {"employee_status", rowValue(*user, "employee_status")},
                            {"job_title_name", stored ? Json(jobTitleName(rowInt(*stored, "job_title_id"))) : Json()},
                            {"service_commission", Json::array()},
                            {"product_commission", Json::array()}});
    }
    reply.body["data"] = rows;
    reply.body["total_page"] = 1;
    return reply;
}

} // namespace

} // namespace employees

void addEmployeeMasterEndpoints(EndpointTable& endpoints)
{
    // The business id is not needed for a fixed list. The call is there to refuse accounts without
    // a business and to prepare the tables and demo staff.
    endpoints["employee_job_title_list"] = {Access::SignedIn, [](Call& call) {
                                                employees::businessOf(call);
                                                Reply reply = Reply::success("Job titles");
                                                Json rows = Json::array();
                                                for (const auto& [id, name] : employees::kJobTitles)
                                                    rows.push_back(Json{{"id", id}, {"name", name}});
                                                reply.body["employee_job_title"] = rows;
                                                return reply;
                                            }};
    // The same catalogue that grantedRights checks against, so whatever the form offers from here
    // is accepted on saving. It has no held marks, as it concerns no particular employee.
    endpoints["employee_permission_list"] = {Access::SignedIn, [](Call& call) {
                                                 employees::businessOf(call);
                                                 Reply reply = Reply::success("Permission list");
                                                 Json groups = Json::array();
                                                 for (const employees::Group& g : employees::kGroups) {
                                                     Json types = Json::array();
                                                     for (const auto& [id, name] : g.types)
                                                         types.push_back(Json{{"id", id}, {"name", name}});
                                                     groups.push_back(Json{{"id", g.id}, {"name", g.name}, {"permission_type", types}});
                                                 }
                                                 reply.body["permission_list"] = groups;
                                                 return reply;
                                             }};
    endpoints["garage_shop_employee_commission_list"] = {Access::SignedIn, employees::commissionList};
    endpoints["garage_shop_employee_list"] = {Access::SignedIn, employees::employeeList};
    // The owner's save of the job card page, with what the master form adds kept beside it.
    const Handler save = endpoints.count("employee_add_update") ? endpoints["employee_add_update"].handler : Handler();
    // Wraps the handler registered earlier under this name, copied out before the entry is
    // overwritten. The earlier registration therefore has to run before this function; otherwise
    // the copy is empty and saves are refused.
    endpoints["employee_add_update"] = {Access::SignedIn, [save](Call& call) {
                                            employees::businessOf(call);
                                            // Refused before anything is saved.
                                            if (const auto rights = optionalText(call.body, "permission_id"))
                                                employees::grantedRights(*rights);
                                            // The same check as in storeDetails, made ahead of the
                                            // save. Left to storeDetails alone, an unknown title
                                            // would be refused only after the users table had been
                                            // written.
                                            if (const auto title = optionalText(call.body, "job_title_id");
                                                title && !trimmed(*title).empty() && employees::jobTitleName(requiredInteger(call.body, "job_title_id")).empty())
                                                throw Refusal("Unknown job title.");
                                            if (!save)
                                                throw Refusal("Employees cannot be saved here.");
                                            Reply reply = save(call);
                                            // The wrapped save reports the employee's id, which is
                                            // how a newly added one gets its details attached. A
                                            // reply without an employee is passed on and no
                                            // details are stored.
                                            const std::optional<std::int64_t> id =
                                                reply.body.contains("employee") ? rowInt(reply.body["employee"], "id") : std::nullopt;
                                            if (id)
                                                employees::storeDetails(call, *id);
                                            return reply;
                                        }};
}

} // namespace standin
