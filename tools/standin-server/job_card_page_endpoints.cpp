// What the job card page asks besides the card itself: the signed-in employee's rights and
// the add-employee form's save.
//
// check_permission       -> status, message, permission: [{id, name, check_main_permission, permission_type: [{id, name, check_sub_permission}]}]
//                           (an employee's granted rights; the demo employees may add job cards and customers, see
//                           vehicles and the employee report and mark their attendance, but not edit job cards,
//                           add vehicles, see the customer list or the work and payment reports)
// employee_add_update    username, phoneno, [email, countryCode, employee_id] -> status, message, employee
// Both need a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>
#include <vector>

namespace standin {

namespace jobcardpage {

namespace {

// The rights every demo employee holds, by group.
const std::vector<std::pair<std::string, std::vector<std::string>>> kEmployeeRights = {
    {"Job Card", {"ADD JOB CARD", "VIEW JOB CARD"}},
    {"Customer", {"ADD CUSTOMER"}},
    {"Vehicle", {"VIEW VEHICLE"}},
    {"Report", {"EMPLOYEE REPORT"}},
    {"Attendance", {"ATTENDANCE"}},
};

// Loads the few columns both handlers decide on. They pass 0 when the call has no user id, and an
// id without a row is refused here, so callers can use the result without checking it.
Json userRow(Database& db, std::int64_t id)
{
    const std::optional<Json> row = db.queryOne("SELECT id, login_type, business_id FROM users WHERE id = ?", {id});
    if (!row)
        throw Refusal("Unknown user.");
    return *row;
}

// Turns kEmployeeRights into the reply's nested groups for an employee. Any other login type gets
// a success with an empty list.
Reply checkPermission(Call& call)
{
    const Json user = userRow(call.backend.db, call.userId.value_or(0));
    const std::string type = user.value("login_type", std::string());
    Reply reply = Reply::success("Permission list");
    Json groups = Json::array();
    // Tests for the ending "employee", so "garage_employee" (15 characters, compared from position
    // 7) passes. The length test comes first because size() is unsigned, and "shop" would wrap
    // around to a huge position.
    if (type.size() >= 8 && type.compare(type.size() - 8, 8, "employee") == 0) {
        // Ids follow the order of the table, and rightId runs on across groups: Job Card holds
        // rights 1 and 2, and Customer starts at 3. Inserting an entry in the middle shifts all
        // later ids.
        std::int64_t groupId = 1, rightId = 1;
        for (const auto& [group, rights] : kEmployeeRights) {
            Json entries = Json::array();
            for (const std::string& right : rights)
                entries.push_back(Json{{"id", rightId++}, {"name", right}, {"check_sub_permission", true}});
            groups.push_back(Json{{"id", groupId++}, {"name", group}, {"check_main_permission", true}, {"permission_type", entries}});
        }
    }
    reply.body["permission"] = groups;
    return reply;
}

// Adds an employee to the caller's business, or changes one when employee_id is given. All checks
// come before the single write, so a refusal leaves the users table untouched.
Reply employeeAddUpdate(Call& call)
{
    Database& db = call.backend.db;
    const Json owner = userRow(db, call.userId.value_or(0));
    const std::optional<std::int64_t> business = rowInt(owner, "business_id");
    const std::string ownerType = owner.value("login_type", std::string());
    // Only these two types may pass, because the insert below builds the employee's login type and
    // category from this value.
    if (!business || (ownerType != "garage" && ownerType != "shop"))
        throw Refusal("Only a business owner can add employees.");
    const std::string name = trimmed(requiredText(call.body, "username"));
    const std::string phone = trimmed(requiredText(call.body, "phoneno"));
    // Fields made of blanks only are empty after trimming and are refused here.
    if (name.empty() || phone.empty())
        throw Refusal("Name and mobile number are required.");
    const std::string email = trimmed(optionalText(call.body, "email").value_or(""));
    const std::string code = trimmed(optionalText(call.body, "countryCode").value_or("+91"));
    const std::string now = call.backend.timestamp();
    const std::optional<std::int64_t> employee = optionalInteger(call.body, "employee_id");
    // Whoever already has this number, in any business. The country code is part of the match, so
    // the same digits under another code do not clash.
    const std::optional<Json> holder = db.queryOne("SELECT id FROM users WHERE countryCode = ? AND phoneno = ?", {code, phone});
    std::int64_t id = 0;
    if (employee) {
        // The employee must belong to the caller's business and have an employee login type, so an
        // owner's own row cannot be changed this way.
        if (!db.queryOne("SELECT id FROM users WHERE id = ? AND business_id = ? AND login_type LIKE '%employee'", {*employee, *business}))
            throw Refusal("Employee not found.");
        // Employee 9 saving with an unchanged number finds itself as the holder and passes; if the
        // holder is employee 4, the save is refused.
        if (holder && rowInt(*holder, "id") != *employee)
            throw Refusal("This mobile number is already registered.");
        db.execute("UPDATE users SET username = ?, phoneno = ?, email = ?, countryCode = ?, updated_at = ? WHERE id = ?", {name, phone, email, code, now, *employee});
        id = *employee;
    } else {
        if (holder)
            throw Refusal("This mobile number is already registered.");
        // Past the check above the type is either garage or shop, so 4 can only mean a shop here.
        const std::int64_t category = ownerType == "garage" ? 3 : 4;
        // The stored type, such as "garage_employee", ends in the word that checkPermission and
        // the update branch look for.
        db.execute("INSERT INTO users (username, email, phoneno, countryCode, register_status, signup_date, category_id, login_type, business_id, "
                   "garage_user_id, employee_status, created_at, updated_at) VALUES (?, ?, ?, ?, 4, ?, ?, ?, ?, ?, 'active', ?, ?)",
                   {name, email, phone, code, now, category, ownerType + "_employee", *business, call.userId.value_or(0), now, now});
        // Must be read right after the insert, before another insert changes it.
        id = db.lastInsertId();
    }
    Reply reply = Reply::success(employee ? "Employee updated" : "Employee registered");
    // Read back so that the reply shows what was stored. The id was just updated or inserted, so
    // the row is used without a check.
    reply.body["employee"] = *db.queryOne("SELECT id, username, email, phoneno, countryCode, employee_status FROM users WHERE id = ?", {id});
    return reply;
}

} // namespace

} // namespace jobcardpage

// Whether the shared employee rights include this exact name. Case counts and group names do not
// match: "ADD CUSTOMER" is held, "Customer" is not. No user is looked at, so the caller must
// already know that it is dealing with an employee.
bool employeeHolds(const std::string& right)
{
    for (const auto& group : jobcardpage::kEmployeeRights)
        for (const std::string& held : group.second)
            if (held == right)
                return true;
    return false;
}

// Both handlers rely on the session's user id, hence SignedIn. An entry already registered under
// either name is replaced.
void addJobCardPageEndpoints(EndpointTable& endpoints)
{
    endpoints["check_permission"] = {Access::SignedIn, jobcardpage::checkPermission};
    endpoints["employee_add_update"] = {Access::SignedIn, jobcardpage::employeeAddUpdate};
}

} // namespace standin
