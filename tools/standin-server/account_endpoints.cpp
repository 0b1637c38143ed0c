// The signed-in account and the masters of sign-up.
//
// user_login_type         (signed in) -> login_type, switch_to_customer_btn_display, previous_type,
//                                        status, message
// user_registration_step  (signed in) -> status, registration_step (text), message
// getprofile              (signed in) -> status, message, profile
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
    const std::string role = rowText(user, "login_type").value_or("");
    Reply reply;
    reply.body["login_type"] = role.empty() ? Json(nullptr) : Json(role);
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
    reply.body["registration_step"] = std::to_string(registrationStep(call.backend.db, user));
    reply.body["message"] = "Registration step";
    return reply;
}

Reply getProfile(Call& call)
{
    const Json user = signedInUser(call);
    Reply reply = Reply::success("Profile");
    reply.body["profile"] = profileRecord(call.backend.db, user);
    return reply;
}

Reply siteSettings(Call& call)
{
    Json stored = Json::object();
    for (const Json& row : call.backend.db.query("SELECT key, value FROM site_settings ORDER BY key"))
        stored[row["key"].get<std::string>()] = row["value"];
    const auto text = [&](const char* key) {
        const auto it = stored.find(key);
        return it == stored.end() ? Json(nullptr) : *it;
    };
    Json settings = Json::object();
    std::int64_t cap = 0; // an unreadable value in the table means no cap
    try {
        cap = optionalInteger(stored, "max_employee_job_sheet_create").value_or(0);
    } catch (const BadRequest&) {
    }
    settings["max_employee_job_sheet_create"] = cap;
    settings["app_android_maintenance"] = text("app_android_maintenance");
    settings["app_ios_maintenance"] = text("app_ios_maintenance");
    settings["web_maintenance"] =
        call.backend.options.webMaintenance ? Json(*call.backend.options.webMaintenance) : text("web_maintenance");
    settings["site_name"] = text("site_name");

    Reply reply;
    reply.body["status"] = 1;
    reply.body["site_settings"] = std::move(settings);
    reply.body["message"] = "Site settings";
    return reply;
}

Reply listReply(Json rows)
{
    Reply reply = Reply::success("Data found");
    reply.body["data"] = std::move(rows);
    return reply;
}

Reply categoryList(Call& call)
{
    Json rows = Json::array();
    for (const Json& c : call.backend.db.query("SELECT * FROM categories ORDER BY CAST(sequence AS INTEGER), id")) {
        Json row = Json::object();
        for (const char* key : {"id", "name", "sequence", "id_code", "status"})
            row[key] = rowValue(c, key);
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
    const std::int64_t categoryId = requiredInteger(call.body, "category_id");
    Json rows = Json::array();
    for (const Json& s : call.backend.db.query("SELECT * FROM sub_categories WHERE category_id = ? ORDER BY id",
                                               {categoryId})) {
        Json row = Json::object();
        for (const char* key : {"id", "category_id", "name", "status"})
            row[key] = rowValue(s, key);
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
    for (Json& s : call.backend.db.query("SELECT id, name FROM register_services WHERE sub_category_id = ? ORDER BY id",
                                         {subCategoryId}))
        rows.push_back(std::move(s));
    return listReply(std::move(rows));
}

} // namespace

void addAccountEndpoints(EndpointTable& endpoints)
{
    endpoints["user_login_type"] = {Access::SignedIn, userLoginType};
    endpoints["user_registration_step"] = {Access::SignedIn, userRegistrationStep};
    endpoints["getprofile"] = {Access::SignedIn, getProfile};
    endpoints["site_settings"] = {Access::Public, siteSettings};
    endpoints["categorylist"] = {Access::Public, categoryList};
    endpoints["sub_categorylist"] = {Access::Public, subCategoryList};
    endpoints["register_servicelist"] = {Access::Public, registerServiceList};
}

} // namespace standin
