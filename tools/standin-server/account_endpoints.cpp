// The signed-in account and the masters of sign-up.
//
// user_login_type         (signed in) -> login_type, switch_to_customer_btn_display, previous_type,
//                                        status, message
// user_registration_step  (signed in) -> status, registration_step (text), message
// getprofile              (signed in) -> status, message, profile
// branch_list             page, search, start_date, end_date, branch_type (signed in) -> status, message,
//                                        branchs: the signed-in business as its main branch, then
//                                        the branches the account added
// site_settings           (public)    -> status, site_settings, message
// categorylist            (public)    -> status, message, data
// sub_categorylist        category_id (public)     -> status, message, data
// register_servicelist    sub_category_id (public) -> status, message, data: [{id, name}]

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/standin_server.h"
#include "tools/standin-server/user_records.h"

namespace standin {

namespace {

// Loads the caller's row afresh for each call. The user id is dereferenced unchecked, so a handler
// that uses this must be registered with Access::SignedIn. A session whose user row is gone ends
// in a Refusal.
Json signedInUser(Call& call)
{
    const std::optional<Json> user = loadUser(call.backend.db, *call.userId);
    if (!user)
        throw Refusal("Account not found.");
    return *user;
}

Reply userLoginType(Call& call)
{
    const Json user = signedInUser(call);
    // A missing role and an empty one are treated alike from here on: both are sent as null.
    const std::string role = rowText(user, "login_type").value_or("");
    Reply reply;
    reply.body["login_type"] = role.empty() ? Json(nullptr) : Json(role);
    // The flag is a text, not a boolean, and the condition covers the whole "&&":
    // "garage_employee" gives "true", while "customer" and an empty role give "false".
    reply.body["switch_to_customer_btn_display"] = !role.empty() && role != "customer" ? "true" : "false";
    reply.body["previous_type"] = rowValue(user, "previous_type");
    reply.body["status"] = 1;
    reply.body["message"] = "Login type";
    return reply;
}

Reply userRegistrationStep(Call& call)
{
    const Json user = signedInUser(call);
    Reply reply;
    reply.body["status"] = 1;
    // registrationStep works the step out from the user row and the database; the number is turned
    // into text because that is the form this reply uses.
    reply.body["registration_step"] = std::to_string(registrationStep(call.backend.db, user));
    reply.body["message"] = "Registration step";
    return reply;
}

Reply getProfile(Call& call)
{
    const Json user = signedInUser(call);
    Reply reply = Reply::success("Profile");
    // The profile is put together by profileRecord, which gets the database as well as the user
    // row.
    reply.body["profile"] = profileRecord(call.backend.db, user);
    return reply;
}

Reply siteSettings(Call& call)
{
    // Gathers the key and value rows into one object for lookup by name. It is not sent itself:
    // the reply is built from the keys named below, so a new row in the table stays out of the
    // reply until it is added there.
    Json stored = Json::object();
    for (const Json& row : call.backend.db.query("SELECT key, value FROM site_settings ORDER BY key"))
        stored[row["key"].get<std::string>()] = row["value"];
    // A setting the table lacks becomes null, so its key is still present in the reply.
    const auto text = [&](const char* key) {
        const auto it = stored.find(key);
        return it == stored.end() ? Json(nullptr) : *it;
    };
    Json settings = Json::object();
    std::int64_t cap = 0; // an unreadable value in the table means no cap
    try {
        // An absent value gives 0 through value_or. An unreadable one throws BadRequest, which is
        // swallowed here so that one bad row does not fail the whole settings reply; cap then
        // keeps its starting 0.
        cap = optionalInteger(stored, "max_employee_job_sheet_create").value_or(0);
    } catch (const BadRequest&) {
    }
    settings["max_employee_job_sheet_create"] = cap;
    settings["app_android_maintenance"] = text("app_android_maintenance");
    settings["app_ios_maintenance"] = text("app_ios_maintenance");
    // The server's own option, when set, wins over the stored row, so maintenance can be switched
    // for a run without changing the database.
    settings["web_maintenance"] =
        call.backend.options.webMaintenance ? Json(*call.backend.options.webMaintenance) : text("web_maintenance");
    settings["site_name"] = text("site_name");

    Reply reply;
    reply.body["status"] = 1;
    reply.body["site_settings"] = std::move(settings);
    reply.body["message"] = "Site settings";
    return reply;
}

// The common ending of the three public lists. An empty list is a success too, not a refusal.
Reply listReply(Json rows)
{
    Reply reply = Reply::success("Data found");
    reply.body["data"] = std::move(rows);
    return reply;
}

Reply categoryList(Call& call)
{
    Json rows = Json::array();
    // The cast sorts by number even if the sequence is stored as text: 9 comes before 10, where
    // text order would put "10" first. Equal sequences fall back to the id, which keeps the order
    // steady.
    for (const Json& c : call.backend.db.query("SELECT * FROM categories ORDER BY CAST(sequence AS INTEGER), id")) {
        Json row = Json::object();
        for (const char* key : {"id", "name", "sequence", "id_code", "status"})
            row[key] = rowValue(c, key);
        // Sent as null without looking at the table, so each row carries the full set of keys.
        for (const char* key : {"created_by", "updated_by", "created_device", "created_platform", "update_device",
                                "update_platform"})
            row[key] = nullptr;
        row["created_at"] = rowValue(c, "created_at");
        row["updated_at"] = rowValue(c, "updated_at");
        row["color"] = nullptr;
        row["deleted_at"] = nullptr;
        rows.push_back(std::move(row));
    }
    return listReply(std::move(rows));
}

Reply subCategoryList(Call& call)
{
    // A missing category_id is an error, but an id with no sub-categories, known or not, gives an
    // empty list.
    const std::int64_t categoryId = requiredInteger(call.body, "category_id");
    Json rows = Json::array();
    for (const Json& s : call.backend.db.query("SELECT * FROM sub_categories WHERE category_id = ? ORDER BY id",
                                               {categoryId})) {
        Json row = Json::object();
        for (const char* key : {"id", "category_id", "name", "status"})
            row[key] = rowValue(s, key);
        // The same fixed nulls as in categoryList; this list has no color or id_code.
        for (const char* key : {"created_by", "updated_by", "created_device", "created_platform", "update_device",
                                "update_platform"})
            row[key] = nullptr;
        row["created_at"] = rowValue(s, "created_at");
        row["updated_at"] = rowValue(s, "updated_at");
        row["deleted_at"] = nullptr;
        rows.push_back(std::move(row));
    }
    return listReply(std::move(rows));
}

Reply registerServiceList(Call& call)
{
    const std::int64_t subCategoryId = requiredInteger(call.body, "sub_category_id");
    Json rows = Json::array();
    // The query picks exactly the two columns the reply needs, so each row goes out as it is. The
    // loop variable is not const, which lets the rows be moved instead of copied.
    for (Json& s : call.backend.db.query("SELECT id, name FROM register_services WHERE sub_category_id = ? ORDER BY id",
                                         {subCategoryId}))
        rows.push_back(std::move(s));
    return listReply(std::move(rows));
}

// The business the user acts for is its own main branch; this back-end keeps no sub-branches.
Reply branchList(Call& call)
{
    const Json user = signedInUser(call);
    // No paging is done in the query: everything is given on page 1, and a later page gets an
    // empty list, which tells a caller that pages on that it has reached the end.
    const std::int64_t page = optionalInteger(call.body, "page").value_or(1);
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    const std::string from = optionalText(call.body, "start_date").value_or("");
    const std::string to = optionalText(call.body, "end_date").value_or("");
    Json rows = Json::array();
    const std::optional<std::int64_t> businessId = rowInt(user, "business_id");
    if (page == 1 && businessId) {
        // Each filter is bound twice: an empty text makes its first half true and so turns the
        // filter off. Dates compare as text on the first ten characters, so they must be written
        // like 2025-03-01. A profile with no created_at counts as '', which fails any start date
        // but passes any end date. The left joins keep a business whose category is not set.
        const std::optional<Json> b = call.backend.db.queryOne(
            "SELECT b.*, c.name AS category_name, s.name AS sub_category_name FROM business_profiles b "
            "LEFT JOIN categories c ON c.id = b.category_id LEFT JOIN sub_categories s ON s.id = b.sub_category_id "
            "WHERE b.id = ? AND (? = '' OR b.business_name LIKE '%' || ? || '%') "
            "AND (? = '' OR substr(COALESCE(b.created_at, ''), 1, 10) >= ?) AND (? = '' OR substr(COALESCE(b.created_at, ''), 1, 10) <= ?)",
            {*businessId, search, search, from, from, to, to});
        if (b) {
            Json row = Json::object();
            row["id"] = rowValue(*b, "id");
            // Both parent ids are null because this row is the main branch itself.
            row["main_branch_id"] = nullptr;
            row["sub_branch_id"] = nullptr;
            for (const char* key : {"category_id", "sub_category_id", "business_name", "gst_number", "pan_number", "business_address",
                                    "business_location", "business_city", "business_state", "business_country", "business_latitude",
                                    "business_longitude", "business_countrycode", "business_phoneno", "business_email", "website",
                                    "about_business", "category_name", "sub_category_name"})
                row[key] = rowValue(*b, key);
            row["light_bill_number"] = nullptr;
            row["is_branch"] = "headquarter";
            // The flags are the text "1", not numbers or booleans.
            row["is_editable"] = "1";
            row["is_active"] = "1";
            // These three lists are sent empty, so a reader can loop over them without checking
            // for null.
            row["partner"] = Json::array();
            row["business_service"] = Json::array();
            row["business_image"] = Json::array();
            rows.push_back(std::move(row));
        }
    }
    // The branches the account added, after the business itself; "headquarter_main_branch"
    // asks for the parents a sub-branch may have.
    if (page == 1 && search.empty()) {
        // Any search text leaves the added branches out. Without a branch_type, or with a
        // different one, mainOnly is false.
        const bool mainOnly = optionalText(call.body, "branch_type").value_or("") == "headquarter_main_branch";
        for (Json& row : storedBranchRows(call.backend.db, *call.userId, mainOnly))
            rows.push_back(std::move(row));
    }
    Reply reply = Reply::success("Branch list");
    reply.body["branchs"] = std::move(rows);
    return reply;
}

} // namespace

void addAccountEndpoints(EndpointTable& endpoints)
{
    // The access given here is what the handlers build on: the four signed-in ones go through
    // signedInUser, which needs a user id, and the four public ones do not touch it.
    endpoints["user_login_type"] = {Access::SignedIn, userLoginType};
    endpoints["user_registration_step"] = {Access::SignedIn, userRegistrationStep};
    endpoints["getprofile"] = {Access::SignedIn, getProfile};
    endpoints["branch_list"] = {Access::SignedIn, branchList};
    endpoints["site_settings"] = {Access::Public, siteSettings};
    endpoints["categorylist"] = {Access::Public, categoryList};
    endpoints["sub_categorylist"] = {Access::Public, subCategoryList};
    endpoints["register_servicelist"] = {Access::Public, registerServiceList};
}

} // namespace standin
