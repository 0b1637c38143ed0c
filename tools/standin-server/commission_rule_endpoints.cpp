// The commission rules: what each employee earns on services and spare parts of the catalogue,
// and the business's general rules for everyone. Amounts are fixed sums, never percentages.
//
// garage_shop_employee_commission_list  page, search (name or phone), start_date, end_date (the rule set's
//                                       last change) -> status, message, data: [{id, username, countryCode,
//                                       phoneno, email, employee_status, job_title_name, service_commission:
//                                       [{service_id, service_name, service_price, commission}], product_commission:
//                                       [{product_id, name, part_price, commission, quantity}]}], total_page (ten a
//                                       page; employees with rules only). employee_id alone -> that employee, with
//                                       or without rules. Prices, commissions and quantities are texts.
// garage_shop_employee_commission_add_update  employee_id, service_id ('[{"service_id":"12","commission":50.0}]'),
//                                       product_id ('[{"product_id":"31","commission":20.0,"quantity":2.0}]') -> status 1,
//                                       message; replaces the employee's rule set; status 0 and a message for an
//                                       employee not on the business's staff or an item not in its catalogue
// general_commission_list               page, search (item name) -> status, message, service_commission: [{id,
//                                       profile_id, service_id, product_id, commission, service_name}],
//                                       product_commission: [{id, profile_id, service_id, product_id, commission, name,
//                                       quantity}]; ids and commissions are numbers, the quantity a text
// general_commission_add_update         service_id, product_id as above (quantity "2.00") -> status 1, message;
//                                       replaces the general rules (an empty body empties them)
// All need a session. The demo garage's first employee has rules on two services and one part, and
// the garage has general rules on one service and one part.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace standin {

namespace commission_rules {

namespace {

// The employee list uses this for its LIMIT, its OFFSET and its total_page, so the three stay in
// step when it changes.
constexpr std::int64_t kPageSize = 10;

// Runs at the start of each commission call through businessOf, so every statement has to be
// harmless when the tables already exist. Rules and rule sets are kept apart: commission_rules has
// one row per item, while commission_rule_sets has one row per employee and carries the time of
// the last save. Its primary key is what lets INSERT OR REPLACE refresh that time instead of
// adding a second row.
void ensureTables(Database& db)
{
    db.exec(R"(
CREATE TABLE IF NOT EXISTS commission_rules (
  id INTEGER PRIMARY KEY AUTOINCREMENT, business_id INTEGER NOT NULL, employee_id INTEGER NOT NULL, kind TEXT NOT NULL,
  item_id INTEGER NOT NULL, commission REAL NOT NULL, quantity REAL);
CREATE TABLE IF NOT EXISTS commission_rule_sets (
  business_id INTEGER NOT NULL, employee_id INTEGER NOT NULL, updated_at TEXT NOT NULL, PRIMARY KEY (business_id, employee_id));
CREATE TABLE IF NOT EXISTS commission_rules_seeded (business_id INTEGER PRIMARY KEY);)");
}

// A stored amount as the employee list sends it: "50", "7.5".
std::string amountText(double value)
{
    // Prints two decimals and then strips the tail: 7.5 becomes "7.50" and then "7.5", and 50
    // becomes "50.00", "50." and at last "50".
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // Stripping stops at the decimal point, so zeros before it survive: 100 ends as "100", not
    // "1".
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

// The general list sends its quantity in this fixed form, so 2 stays "2.00" where amountText would
// give "2".
std::string twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Looks up a catalogue item by its exact name within one business and gives nothing when it is
// absent. Any kind other than "service" is searched among the parts, which is why seed can pass
// "part" here although the rules themselves are stored under the kind "product".
std::optional<std::int64_t> itemIdOf(Database& db, std::int64_t business, const std::string& kind, const char* name)
{
    const char* table = kind == "service" ? "catalogue_services" : "catalogue_parts";
    const auto row = db.queryOne(std::string("SELECT id FROM ") + table + " WHERE business_id = ? AND name = ?", {business, std::string(name)});
    return row ? rowInt(*row, "id") : std::nullopt;
}

// The only place where rules are written, for the seed data and for saved sets alike. The caller
// must already have checked that the item belongs to the business, because nothing is checked
// here.
void insertRule(Database& db, std::int64_t business, std::int64_t employee, const std::string& kind, std::int64_t item, double commission,
                std::optional<double> quantity)
{
    // A rule without a quantity is stored as NULL. Both branches are wrapped in SqlValue because a
    // double and nullptr have no common type for the conditional.
    db.execute("INSERT INTO commission_rules (business_id, employee_id, kind, item_id, commission, quantity) VALUES (?, ?, ?, ?, ?, ?)",
               {business, employee, kind, item, commission, quantity ? SqlValue(*quantity) : SqlValue(nullptr)});
}

// Employee 0 holds the general rules.
void seed(Call& call, std::int64_t business)
{
    // Only business 1 gets demo rules, and only once. The marker row, not the presence of rules,
    // decides this, so a garage that empties its rules does not get the demo ones back on the next
    // call.
    Database& db = call.backend.db;
    if (business != 1 || db.queryOne("SELECT business_id FROM commission_rules_seeded WHERE business_id = ?", {business}))
        return;
    db.execute("INSERT INTO commission_rules_seeded (business_id) VALUES (?)", {business});
    const auto meena = db.queryOne("SELECT id FROM users WHERE phoneno = '9876543211' AND business_id = ?", {business});
    const auto oilChange = itemIdOf(db, business, "service", "Oil Change");
    const auto carWash = itemIdOf(db, business, "service", "Car Wash");
    const auto generalService = itemIdOf(db, business, "service", "General Service");
    const auto brakePads = itemIdOf(db, business, "part", "Brake Pad Set");
    const auto airFilter = itemIdOf(db, business, "part", "Air Filter");
    // Each group is inserted whole or not at all: if the employee or one of the three items is
    // missing, none of the employee's rules are written. The marker is already set by then, so a
    // skipped group is not tried again later.
    if (meena && oilChange && carWash && brakePads) {
        const std::int64_t id = *rowInt(*meena, "id");
        insertRule(db, business, id, "service", *oilChange, 50, std::nullopt);
        insertRule(db, business, id, "service", *carWash, 25.5, std::nullopt);
        insertRule(db, business, id, "product", *brakePads, 120, 2);
        // The employee list joins on this row, so rules inserted without it would not appear in
        // the paged list.
        db.execute("INSERT OR REPLACE INTO commission_rule_sets (business_id, employee_id, updated_at) VALUES (?, ?, ?)",
                   {business, id, call.backend.timestamp()});
    }
    // The general rules depend only on their own two items, so they are seeded even when the
    // employee's group was skipped. They get no rule set row.
    if (generalService && airFilter) {
        insertRule(db, business, 0, "service", *generalService, 100, std::nullopt);
        insertRule(db, business, 0, "product", *airFilter, 30, 1);
    }
}

// Each handler starts here to learn its business. The order matters: seed finds items by name and
// so needs the catalogue filled first, and it reads the marker table that ensureTables creates.
std::int64_t businessOf(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    ensureTables(call.backend.db);
    seed(call, business);
    return business;
}

// Finds a member of the business's staff, or nothing. The LIKE pattern accepts any login type that
// ends in "employee", and the business condition makes an id from another garage look like one
// that does not exist.
std::optional<Json> employeeRow(Database& db, std::int64_t business, std::int64_t employee)
{
    return db.queryOne("SELECT id, username, email, phoneno, countryCode, employee_status FROM users WHERE id = ? AND business_id = ? AND "
                       "login_type LIKE '%employee'",
                       {employee, business});
}

std::string jobTitleOf(Database& db, std::int64_t employee)
{
    // The employee_profiles table is not created by this code, and SQLite rejects a query on a
    // table that does not exist, so its presence is checked first. Without the table the title is
    // simply empty.
    if (!db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'employee_profiles'"))
        return {};
    const auto row = db.queryOne("SELECT job_title_id FROM employee_profiles WHERE user_id = ?", {employee});
    // The blank first entry lets a job_title_id from 1 to 4 serve directly as the index: 2 gives
    // "Service Advisor". A missing id or one outside that range gives an empty title, which
    // employeeRecord turns into null.
    static const char* const kTitles[] = {"", "Mechanic", "Service Advisor", "Washer", "Manager"};
    const auto id = row ? rowInt(*row, "job_title_id") : std::nullopt;
    return id && *id >= 1 && *id <= 4 ? kTitles[*id] : std::string();
}

// Builds one employee's entry with both rule lists. The user row must come from a query that
// selected id and the profile columns, as employeeRow and the paged query do.
Json employeeRecord(Database& db, std::int64_t business, const Json& user)
{
    const std::int64_t id = *rowInt(user, "id");
    Json services = Json::array();
    // The name and price are read from the catalogue at the time of the call, not stored with the
    // rule, so a price change shows up at once. The inner join leaves out a rule whose service is
    // no longer in the catalogue. Ordering by rule id keeps the order in which the rules were
    // saved.
    for (const Json& r : db.query("SELECT r.item_id, r.commission, s.name, s.price FROM commission_rules r JOIN catalogue_services s ON s.id = r.item_id "
                                  "WHERE r.business_id = ? AND r.employee_id = ? AND r.kind = 'service' ORDER BY r.id",
                                  {business, id})) {
        services.push_back(Json{{"service_id", rowValue(r, "item_id")},
                                {"service_name", rowValue(r, "name")},
                                {"service_price", amountText(r["price"].is_number() ? r["price"].get<double>() : 0.0)},
                                {"commission", amountText(r["commission"].get<double>())}});
    }
    Json parts = Json::array();
    for (const Json& r : db.query("SELECT r.item_id, r.commission, r.quantity, p.name, p.price FROM commission_rules r JOIN catalogue_parts p ON "
                                  "p.id = r.item_id WHERE r.business_id = ? AND r.employee_id = ? AND r.kind = 'product' ORDER BY r.id",
                                  {business, id})) {
        // A part without a numeric price is sent as "0", and a rule without a quantity as "1", the
        // same default that linesOf applies on saving.
        parts.push_back(Json{{"product_id", rowValue(r, "item_id")},
                             {"name", rowValue(r, "name")},
                             {"part_price", amountText(r["price"].is_number() ? r["price"].get<double>() : 0.0)},
                             {"commission", amountText(r["commission"].get<double>())},
                             {"quantity", amountText(r["quantity"].is_number() ? r["quantity"].get<double>() : 1.0)}});
    }
    const std::string title = jobTitleOf(db, id);
    return Json{{"id", id},
                {"username", rowValue(user, "username")},
                {"countryCode", rowValue(user, "countryCode")},
                {"phoneno", rowValue(user, "phoneno")},
                {"email", rowValue(user, "email")},
                {"employee_status", rowValue(user, "employee_status")},
                {"job_title_name", title.empty() ? Json() : Json(title)},
                {"service_commission", services},
                {"product_commission", parts}};
}

Reply employeeCommissionList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    Reply reply = Reply::success("Data found");
    // A given employee_id takes over the whole call: the search, dates and page are ignored. An id
    // that is not on the staff still succeeds, with an empty data array and one page.
    if (const auto employee = optionalInteger(call.body, "employee_id")) {
        Json rows = Json::array();
        if (const auto user = employeeRow(db, business, *employee))
            rows.push_back(employeeRecord(db, business, *user));
        reply.body["data"] = rows;
        reply.body["total_page"] = 1;
        return reply;
    }
    // The rule set is joined on the employee id alone, so the last condition here ties it to the
    // same business. The EXISTS test added further down drops employees whose last save was empty,
    // since they still have a rule set row but no rules.
    std::string where = "u.business_id = ? AND u.login_type LIKE '%employee' AND s.business_id = u.business_id";
    // Placeholders are filled by position, so every condition added to the text below must push
    // its values in the same order, starting with this business id.
    SqlParams params{business};
    if (const auto search = optionalText(call.body, "search"); search && !trimmed(*search).empty()) {
        where += " AND (u.username LIKE ? OR u.phoneno LIKE ?)";
        // The same pattern is pushed twice, once for the name and once for the number.
        const std::string like = "%" + trimmed(*search) + "%";
        params.push_back(like);
        params.push_back(like);
    }
    // Only the first ten characters of the stored time, its date part, are compared. Both bounds
    // are therefore inclusive, and a set saved at any hour of the end date is still listed.
    if (const auto start = optionalText(call.body, "start_date"); start && !start->empty()) {
        where += " AND substr(s.updated_at, 1, 10) >= ?";
        params.push_back(*start);
    }
    if (const auto end = optionalText(call.body, "end_date"); end && !end->empty()) {
        where += " AND substr(s.updated_at, 1, 10) <= ?";
        params.push_back(*end);
    }
    where += " AND EXISTS (SELECT 1 FROM commission_rules r WHERE r.business_id = u.business_id AND r.employee_id = u.id)";
    // The count and the page query share this text, so total_page is always worked out over the
    // same employees that are listed.
    const std::string from = " FROM users u JOIN commission_rule_sets s ON s.employee_id = u.id WHERE " + where;
    const std::int64_t total = db.queryInt("SELECT COUNT(*)" + from, params);
    const std::int64_t page = requestedPage(call.body);
    // The count must run with params as they are. The limit and offset go into a copy, after the
    // filter values, because their placeholders stand last in the statement.
    SqlParams paged = params;
    paged.push_back(kPageSize);
    // Pages count from 1, so page 3 skips (3 - 1) * 10 = 20 employees.
    paged.push_back((page - 1) * kPageSize);
    Json rows = Json::array();
    // The most recently saved sets come first. The id settles ties between equal times, so an
    // employee does not drift from one page to another between calls.
    for (const Json& user : db.query("SELECT u.id, u.username, u.email, u.phoneno, u.countryCode, u.employee_status" + from +
                                         " ORDER BY s.updated_at DESC, u.id LIMIT ? OFFSET ?",
                                     paged))
        rows.push_back(employeeRecord(db, business, user));
    reply.body["data"] = rows;
    // Rounds up: 21 employees give (21 + 9) / 10 = 3 pages, and no employees give 0.
    reply.body["total_page"] = (total + kPageSize - 1) / kPageSize;
    return reply;
}

// One checked rule between parsing and storing. The quantity is set for parts and left empty for
// services.
struct Line {
    std::int64_t item;
    double commission;
    std::optional<double> quantity;
};

// One kind's lines from its JSON text; each item must be in the business's catalogue.
std::vector<Line> linesOf(Database& db, std::int64_t business, const Json& body, const std::string& key, const std::string& kind)
{
    // The key has two uses: it names the field of the body that holds the JSON text, and the id
    // field inside each entry. A missing or blank text gives no lines, which replaceRules takes as
    // removing all rules of that kind.
    std::vector<Line> lines;
    const auto text = optionalText(body, key);
    if (!text || trimmed(*text).empty())
        return lines;
    // With exceptions switched off, malformed text yields a discarded value that is not an array,
    // so it ends in the same refusal as JSON of the wrong shape.
    const Json list = Json::parse(*text, nullptr, false);
    if (!list.is_array())
        throw Refusal("Invalid commission data.");
    for (const Json& entry : list) {
        if (!entry.is_object())
            throw Refusal("Invalid commission data.");
        const auto item = optionalInteger(entry, key);
        const auto commission = optionalDecimal(entry, "commission");
        // A commission of 0 is accepted; a missing or negative one refuses the whole call, not
        // just this entry.
        if (!item || !commission || *commission < 0)
            throw Refusal("Invalid commission data.");
        // A table name cannot be bound as a parameter, so it is picked from two literals.
        const char* table = kind == "service" ? "catalogue_services" : "catalogue_parts";
        if (!db.queryOne(std::string("SELECT id FROM ") + table + " WHERE id = ? AND business_id = ?", {*item, business}))
            throw Refusal(kind == "service" ? "Service not found." : "Product not found.");
        std::optional<double> quantity;
        if (kind == "product") {
            // A part without a quantity counts as 1, while 0 or less is refused. A quantity sent
            // with a service is ignored.
            quantity = optionalDecimal(entry, "quantity").value_or(1.0);
            if (*quantity <= 0)
                throw Refusal("Invalid commission data.");
        }
        // Entries are not merged, so an item sent twice becomes two rules.
        lines.push_back({*item, *commission, quantity});
    }
    return lines;
}

// Swaps a whole rule set for the one in the body; employee 0 stands for the general rules. A kind
// that is missing from the body is emptied, so a caller that changes only services must send the
// parts again as well.
void replaceRules(Call& call, std::int64_t business, std::int64_t employee)
{
    Database& db = call.backend.db;
    // Both lists are parsed and checked before anything is deleted. A Refusal thrown for the last
    // part therefore leaves the stored rules as they were.
    const std::vector<Line> services = linesOf(db, business, call.body, "service_id", "service");
    const std::vector<Line> parts = linesOf(db, business, call.body, "product_id", "product");
    db.execute("DELETE FROM commission_rules WHERE business_id = ? AND employee_id = ?", {business, employee});
    for (const Line& l : services)
        insertRule(db, business, employee, "service", l.item, l.commission, std::nullopt);
    for (const Line& l : parts)
        insertRule(db, business, employee, "product", l.item, l.commission, l.quantity);
    // The time is renewed even when the new set is empty. General rules have no such row because
    // only the employee list filters and sorts by it.
    if (employee != 0)
        db.execute("INSERT OR REPLACE INTO commission_rule_sets (business_id, employee_id, updated_at) VALUES (?, ?, ?)",
                   {business, employee, call.backend.timestamp()});
}

Reply employeeCommissionSave(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t employee = requiredInteger(call.body, "employee_id");
    // replaceRules stores under whatever id it is given, so the staff check has to come first.
    if (!employeeRow(call.backend.db, business, employee))
        return Reply::refusal("Employee not found.");
    replaceRules(call, business, employee);
    return Reply::success("Commission updated successfully");
}

Reply generalCommissionList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    // Both queries give their catalogue table the alias c, so one filter text and one parameter
    // list serve services and parts alike. Searching "Wash" binds "%Wash%" and finds "Car Wash".
    std::string filter;
    SqlParams params{business};
    if (const auto search = optionalText(call.body, "search"); search && !trimmed(*search).empty()) {
        filter = " AND c.name LIKE ?";
        params.push_back("%" + trimmed(*search) + "%");
    }
    Reply reply = Reply::success("Data found");
    Json services = Json::array();
    // Employee 0 selects the general rules. Commissions go out as numbers here, unlike the texts
    // in employeeRecord, and the id field that does not apply to the kind is sent as null.
    for (const Json& r : db.query("SELECT r.id, r.item_id, r.commission, c.name FROM commission_rules r JOIN catalogue_services c ON c.id = r.item_id "
                                  "WHERE r.business_id = ? AND r.employee_id = 0 AND r.kind = 'service'" + filter + " ORDER BY r.id",
                                  params))
        services.push_back(Json{{"id", rowValue(r, "id")},
                                {"profile_id", business},
                                {"service_id", rowValue(r, "item_id")},
                                {"product_id", nullptr},
                                {"commission", r["commission"].get<double>()},
                                {"service_name", rowValue(r, "name")}});
    Json parts = Json::array();
    for (const Json& r : db.query("SELECT r.id, r.item_id, r.commission, r.quantity, c.name FROM commission_rules r JOIN catalogue_parts c ON "
                                  "c.id = r.item_id WHERE r.business_id = ? AND r.employee_id = 0 AND r.kind = 'product'" + filter + " ORDER BY r.id",
                                  params))
        parts.push_back(Json{{"id", rowValue(r, "id")},
                             {"profile_id", business},
                             {"service_id", nullptr},
                             {"product_id", rowValue(r, "item_id")},
                             {"commission", r["commission"].get<double>()},
                             {"name", rowValue(r, "name")},
                             {"quantity", twoDecimals(r["quantity"].is_number() ? r["quantity"].get<double>() : 1.0)}});
    reply.body["service_commission"] = services;
    reply.body["product_commission"] = parts;
    return reply;
}

Reply generalCommissionSave(Call& call)
{
    const std::int64_t business = businessOf(call);
    // The 0 sends the body's lists to the general rules, through the same checks as an employee's
    // set.
    replaceRules(call, business, 0);
    return Reply::success("Commission added successfully");
}

} // namespace

} // namespace commission_rules

// The handlers sit in an unnamed namespace, so this table is how they are reached from outside.
// Each needs a signed-in caller, since businessOf works out the business from the call.
void addCommissionRuleEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_employee_commission_list"] = {Access::SignedIn, commission_rules::employeeCommissionList};
    endpoints["garage_shop_employee_commission_add_update"] = {Access::SignedIn, commission_rules::employeeCommissionSave};
    endpoints["general_commission_list"] = {Access::SignedIn, commission_rules::generalCommissionList};
    endpoints["general_commission_add_update"] = {Access::SignedIn, commission_rules::generalCommissionSave};
}

} // namespace standin
