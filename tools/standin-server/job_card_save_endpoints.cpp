// Saving a job card and what changes on a saved one: create and update (multipart), the
// employees of one line and an employee's work check. The sale of an AMC plan is in amc_endpoints.cpp.
//
// garage_shop_jobcard_create   multipart: jobcard_date, customer_id, vehicle_id, jobsheet_service, jobsheet_product,
//                              employee_id, employee_service_commisson, employee_product_commission, final_total_amount,
//                              draft_tag, ... -> status, message, garage_jobsheet: {id, user_id, vehicle_id, jobcard_date, ...}
// garage_shop_jobcard_update   multipart: jobsheet_id and the same fields -> status, message, garage_jobsheet
// garage_shop_jobsheet_service_part_assign_employee_change
//                              jobsheet_id, employee_id ("4,9" or empty), service_id | product_id,
//                              employee_service_commisson, employee_product_commisson -> status, message
// garage_shop_jobsheet_check_work jobsheet_id, employee_id, service_id | product_id, is_check -> status, message
//                              ("Employee work not found" for a line the employee is not on)
// garage_shop_jobcard_list     with jobsheet_id: data: [the one saved card with its lines, their employees'
//                              commissions and checks, its customer, vehicle and assigned employees, and the
//                              payments recorded on it (advance, received, discount)]
// The demo garage has three saved cards behind its home list: 12 in work with an advance of 500
// on "Cash", 11 ready with an advance and a discount, 4 delivered with money still due.
// Every one needs a session and a business; a card of another business is "Job card not found.".

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <string>
#include <vector>

namespace standin {

namespace jobcards {

namespace {

// The demo garage's saved cards behind three rows of its home list: one in work with an
// advance of 500 on "Cash", one ready with an advance and a discount, one delivered with money
// still due. The newest row (12) is left to the first-load seed, which gives it lines with the
// employees' work.
void seedDemoCards(Database& db, const std::string& now)
{
    if (db.queryOne("SELECT id FROM jobcards LIMIT 1") || !db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    ensureJobcardPaymentTable(db);
    struct Card {
        std::int64_t id;
        std::int64_t customer;
        const char* status;
        const char* date;
        const char* service;
        double price;
    };
    const Card cards[] = {
        {7, 1, "In Process", "2026-12-07 10:00:00", "Brake Pad Replacement", 2500},
        {11, 1, "Ready", "2026-12-11 11:30:00", "General Service", 3200},
        {4, 2, "Delivered", "2026-12-04 09:15:00", "Wheel Alignment", 1800},
    };
    for (const Card& c : cards) {
        const Json line{{"service_id", 1}, {"name", c.service}, {"price", c.price}, {"quantity", "1"}, {"gst", 0}, {"is_gst", 0},
                        {"taxable_amount", c.price}, {"total_amount", c.price}};
        const Json fields{{"jobsheet_service", Json::array({line}).dump()}, {"meter_reading", "42150"}, {"fuel_level", "40"},
                          {"total_amount", c.price}, {"total_taxable_amount", c.price}, {"reminder_month_id", "3"}};
        db.execute("INSERT INTO jobcards (id, business_id, customer_id, vehicle_id, jobcard_date, status, is_draft, final_total_amount, fields, "
                   "created_at, updated_at) VALUES (?, 1, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
                   {c.id, c.customer, c.customer, std::string(c.date), std::string(c.status), c.price, fields.dump(), now, now});
    }
    db.execute("INSERT INTO jobcard_payments (business_id, jobsheet_id, payment_amount, payment_by, payment_date, payment_type, discount_amount, "
               "created_at, updated_at) VALUES "
               "(1, 7, 500, 'Cash', '2026-12-07 10:05:00', 'Advance Payment', NULL, ?, ?), "
               "(1, 11, 1000, 'Cash', '2026-12-11 11:35:00', 'Advance Payment', NULL, ?, ?), "
               "(1, 11, NULL, 'Cash', '2026-12-11 11:40:00', 'Discount Payment', 200, ?, ?), "
               "(1, 4, 800, 'Cash', '2026-12-04 09:20:00', 'Advance Payment', NULL, ?, ?)",
               {now, now, now, now, now, now, now, now});
}

} // namespace

} // namespace jobcards

void ensureSavedJobcards(Database& db, const std::string& now)
{
    db.exec(R"(
CREATE TABLE IF NOT EXISTS jobcards (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  customer_id INTEGER,
  vehicle_id INTEGER,
  jobcard_date TEXT,
  status TEXT NOT NULL DEFAULT 'Created',
  is_draft INTEGER NOT NULL DEFAULT 0,
  final_total_amount REAL,
  fields TEXT NOT NULL,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE IF NOT EXISTS jobcard_line_work (
  jobsheet_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  line_id INTEGER NOT NULL,
  employee_id INTEGER NOT NULL,
  commission REAL,
  is_check INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (jobsheet_id, kind, line_id, employee_id)
);)");
    jobcards::seedDemoCards(db, now);
}

namespace jobcards {

namespace {

std::int64_t businessOf(Call& call)
{
    Database& db = call.backend.db;
    ensureSavedJobcards(db, call.backend.timestamp());
    const std::optional<Json> row = db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> found = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!found)
        throw Refusal("Your account has no business profile yet.");
    // The demo laundry's card appears when the laundry first asks for its cards.
    if (*found == 3)
        seedLaundryCard(db, call.backend.timestamp());
    return *found;
}

std::int64_t ownCard(Call& call, std::int64_t business)
{
    const std::int64_t id = requiredInteger(call.body, "jobsheet_id");
    if (!call.backend.db.queryOne("SELECT id FROM jobcards WHERE id = ? AND business_id = ?", {id, business}))
        throw Refusal("Job card not found.");
    return id;
}

// A JSON text field holding a list of objects; absent gives none.
std::vector<Json> objectList(const Json& body, const char* key)
{
    std::vector<Json> rows;
    const std::optional<std::string> text = optionalText(body, key);
    if (!text)
        return rows;
    const Json parsed = Json::parse(*text, nullptr, false);
    if (!parsed.is_array())
        throw BadRequest(std::string(key) + " must be a JSON list.");
    for (const Json& row : parsed) {
        if (!row.is_object())
            throw BadRequest(std::string(key) + " must hold objects.");
        rows.push_back(row);
    }
    return rows;
}

// Ids a save names are taken only from the caller's own business: another garage's vehicle or
// people must never be stored on a card, nor read back through it.
void requireOwnEmployee(Database& db, std::int64_t business, std::int64_t employee)
{
    if (!db.queryOne("SELECT id FROM users WHERE id = ? AND business_id = ?", {employee, business}))
        throw Refusal("Employee not found.");
}

// The keys a card stores as sent, checked against the type the card is read back with, so that
// no stored value can later break a read: texts, whole numbers and amounts.
constexpr const char* kTextKeys[] = {"meter_reading", "fuel_level_check", "fuel_km_check", "insurance", "internal_notes",
                                     "remark", "days_reminder", "product_name", "company_name"};
constexpr const char* kWholeKeys[] = {"fuel_level", "fuel_km", "reminder_month_id", "reminder_km", "is_reminder",
                                      "jobcard_type_id", "is_check_round_off", "service_id", "product_id"};
constexpr const char* kAmountKeys[] = {"total_taxable_amount", "total_sgst_amount", "total_cgst_amount", "total_igst_amount",
                                       "total_amount", "round_off_amount", "transportation_amount", "final_total_amount"};
// A line's numbers and ids, as the card's read of its lines takes them.
constexpr const char* kLineAmountKeys[] = {"price", "taxable_amount", "total_amount", "gst", "gst_tax", "quantity"};
constexpr const char* kLineIdKeys[] = {"service_id", "product_id", "garment_id", "service_type_id", "fabric_type_id", "color_id",
                                       "complaint_id", "is_gst", "is_check"};

// A whole-number key: a whole number, or a decimal within range (the read takes its whole part).
void checkWhole(const Json& body, const std::string& key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null() || it->is_boolean() || (it->is_string() && trimmed(it->get<std::string>()).empty()))
        return;
    (void)optionalDecimal(body, key);
}

// A line's number: one it holds, as a number or as a text that spells one, must be finite and
// in range; other texts are kept as they came (the read gives them no number).
void checkLineNumber(const Json& line, const char* key)
{
    const auto it = line.find(key);
    if (it == line.end())
        return;
    double value = 0;
    if (it->is_number()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        const std::string text = trimmed(it->get<std::string>());
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        if (text.empty() || end == text.c_str() || *end != '\0')
            return;
    } else {
        return;
    }
    if (!std::isfinite(value) || std::fabs(value) > kLargestDecimal)
        throw BadRequest("The " + std::string(key) + " of a line is out of range.");
}

void checkStoredKeys(const Json& body)
{
    for (const char* key : kTextKeys)
        (void)optionalText(body, key);
    for (const char* key : kWholeKeys)
        checkWhole(body, key);
    for (const char* key : kAmountKeys)
        (void)optionalDecimal(body, key);
    for (const char* lines : {"jobsheet_service", "jobsheet_product", "jobsheet_complaint", "jobsheet_garment"}) {
        for (const Json& line : objectList(body, lines)) {
            for (const char* key : kLineAmountKeys)
                checkLineNumber(line, key);
            for (const char* key : kLineIdKeys)
                checkLineNumber(line, key);
        }
    }
}

// Each element's employee on its line, with its commission and check, in place of what the
// line held.
void recordWork(Call& call, std::int64_t business, std::int64_t jobsheet, const std::vector<Json>& elements, const char* kind,
                const char* lineKey, std::optional<std::int64_t> onlyLine = std::nullopt)
{
    Database& db = call.backend.db;
    if (onlyLine)
        db.execute("DELETE FROM jobcard_line_work WHERE jobsheet_id = ? AND kind = ? AND line_id = ?", {jobsheet, std::string(kind), *onlyLine});
    for (const Json& element : elements) {
        const std::int64_t employee = requiredInteger(element, "employee_id");
        const std::int64_t line = requiredInteger(element, lineKey);
        requireOwnEmployee(db, business, employee);
        (void)optionalDecimal(element, "commission");
        if (onlyLine && line != *onlyLine)
            throw BadRequest(std::string(lineKey) + " does not match the line changed.");
        db.execute("INSERT INTO jobcard_line_work (jobsheet_id, kind, line_id, employee_id, commission, is_check) VALUES (?, ?, ?, ?, ?, ?) "
                   "ON CONFLICT (jobsheet_id, kind, line_id, employee_id) DO UPDATE SET commission = excluded.commission, "
                   "is_check = excluded.is_check",
                   {jobsheet, std::string(kind), line, employee, optionalDecimal(element, "commission").value_or(0.0),
                    optionalInteger(element, "is_check").value_or(0) == 1 ? 1 : 0});
    }
}

Json savedCard(Call& call, std::int64_t id)
{
    const Json row = *call.backend.db.queryOne(
        "SELECT id, customer_id, vehicle_id, jobcard_date, status, created_at, updated_at FROM jobcards WHERE id = ?", {id});
    return Json{{"user_id", rowValue(row, "customer_id")}, {"vehicle_id", rowValue(row, "vehicle_id")},
                {"jobcard_date", rowValue(row, "jobcard_date")}, {"status", rowValue(row, "status")},
                {"updated_at", rowValue(row, "updated_at")}, {"created_at", rowValue(row, "created_at")}, {"id", rowValue(row, "id")}};
}

// A created card as a row of the home's job card list, in "Created", under the card's own id:
// the list and the saved cards share one id space (the form opens a list row by its id).
void listOnHome(Database& db, std::int64_t business, std::optional<std::int64_t> userId, std::int64_t id, const Json& body, const std::string& date,
                const std::string& now)
{
    const std::optional<std::int64_t> customerId = optionalInteger(body, "customer_id");
    const std::optional<std::int64_t> vehicleId = optionalInteger(body, "vehicle_id");
    const std::optional<Json> customer =
        customerId ? db.queryOne("SELECT username FROM customers WHERE id = ? AND business_id = ?", {*customerId, business}) : std::nullopt;
    const std::optional<Json> vehicle =
        vehicleId ? db.queryOne("SELECT vehicle_number, vehicle_name FROM vehicles WHERE id = ? AND business_id = ?", {*vehicleId, business})
                  : std::nullopt;
    const auto text = [](const std::optional<Json>& row, const char* column) {
        const std::optional<std::string> value = row ? rowText(*row, column) : std::nullopt;
        return value ? SqlValue(*value) : SqlValue(nullptr);
    };
    // The branch it names, else the user's active one, else the business itself (its first branch).
    std::optional<std::int64_t> branch = optionalInteger(body, "branch_id");
    if (!branch && userId && db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'active_branches'"))
        if (const std::optional<Json> active = db.queryOne("SELECT branch_id FROM active_branches WHERE user_id = ?", {*userId}))
            branch = rowInt(*active, "branch_id");
    if (!branch)
        branch = business;
    // The number follows the business's own numbering (its seeded cards run JC-1001 …), not the
    // id, which the business shares with every other one.
    const std::optional<Json> highest = db.queryOne(
        "SELECT coalesce(max(CAST(substr(job_card_number, 4) AS INTEGER)), 0) AS n FROM home_jobcards "
        "WHERE business_id = ? AND job_card_number GLOB 'JC-[0-9]*'",
        {business});
    const std::int64_t number = (highest ? rowInt(*highest, "n").value_or(0) : 0) + 1;
    db.execute("INSERT INTO home_jobcards (id, business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
               "vehicle_name, status, jobcard_date, created_at, updated_at) VALUES (?, ?, ?, 'jobcard', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {id, business, *branch, "JC-" + std::to_string(number),
                customerId ? SqlValue(*customerId) : SqlValue(nullptr), text(customer, "username"), text(vehicle, "vehicle_number"),
                text(vehicle, "vehicle_name"), std::string("Created"), date, now, now});
}

// The payments a create carries (an update's are posted on their own afterwards): the advance,
// a shop's received payment and a discount, each recorded on the card as the payment endpoint
// records one. A draft records none: the save that completes it is an update, which posts them.
void recordCreatePayments(Database& db, std::int64_t business, std::int64_t id, const Json& body, const std::string& now)
{
    ensureJobcardPaymentTable(db);
    const auto text = [](const std::optional<std::string>& value) { return value ? SqlValue(trimmed(*value)) : SqlValue(nullptr); };
    const auto record = [&](double amount, std::optional<double> discount, SqlValue by, std::string type) {
        db.execute("INSERT INTO jobcard_payments (business_id, jobsheet_id, payment_amount, payment_by, payment_date, payment_type, discount_amount, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {business, id, amount, std::move(by), text(optionalText(body, "payment_date")), std::move(type),
                    discount ? SqlValue(*discount) : SqlValue(nullptr), now, now});
    };
    if (const std::optional<double> advance = optionalDecimal(body, "payment_amount"); advance && *advance > 0)
        record(*advance, std::nullopt, text(optionalText(body, "payment_by")), optionalText(body, "payment_type").value_or("Advance Payment"));
    if (const std::optional<double> received = optionalDecimal(body, "received_payment_amount"); received && *received > 0)
        record(*received, std::nullopt, text(optionalText(body, "received_payment_by")),
               optionalText(body, "received_payment_type").value_or("Received Payment"));
    if (const std::optional<double> discount = optionalDecimal(body, "discount_amount"); discount && *discount > 0)
        record(0, discount, SqlValue(std::string("Discount")), "Discount");
}

Reply save(Call& call, bool create)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::string now = call.backend.timestamp();
    const std::optional<std::int64_t> customer = optionalInteger(call.body, "customer_id");
    if (customer && !db.queryOne("SELECT id FROM customers WHERE id = ? AND business_id = ?", {*customer, business}))
        throw Refusal("Customer not found.");
    if (const std::optional<std::int64_t> vehicle = optionalInteger(call.body, "vehicle_id");
        vehicle && !db.queryOne("SELECT id FROM vehicles WHERE id = ? AND business_id = ?", {*vehicle, business}))
        throw Refusal("Vehicle not found.");
    for (const std::int64_t employee : integerList(call.body, "employee_id"))
        requireOwnEmployee(db, business, employee);
    const std::vector<Json> services = objectList(call.body, "employee_service_commisson");
    const std::vector<Json> parts = objectList(call.body, "employee_product_commission");
    checkStoredKeys(call.body);
    const bool draft = optionalText(call.body, "draft_tag").value_or("") == "draft";
    const std::string date = optionalText(call.body, "jobcard_date").value_or(now.substr(0, 10));
    Json fields = call.body;
    fields.erase("jobsheet_id");
    std::string employees;
    for (const std::int64_t employee : integerList(call.body, "employee_id"))
        employees += (employees.empty() ? "" : ",") + std::to_string(employee);

    std::int64_t id = 0;
    db.transaction([&] {
        if (create) {
            const bool listed = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'home_jobcards'").has_value();
            const std::optional<Json> last = db.queryOne(listed ? "SELECT max(coalesce((SELECT max(id) FROM jobcards), 0), "
                                                                  "coalesce((SELECT max(id) FROM home_jobcards), 0)) AS id"
                                                                : "SELECT coalesce(max(id), 0) AS id FROM jobcards");
            id = (last ? rowInt(*last, "id").value_or(0) : 0) + 1;
            db.execute("INSERT INTO jobcards (id, business_id, customer_id, vehicle_id, jobcard_date, is_draft, final_total_amount, fields, created_at, "
                       "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, business, customer ? SqlValue(*customer) : SqlValue(nullptr),
                        optionalInteger(call.body, "vehicle_id") ? SqlValue(*optionalInteger(call.body, "vehicle_id")) : SqlValue(nullptr),
                        date, draft ? 1 : 0, optionalDecimal(call.body, "final_total_amount").value_or(0.0), fields.dump(), now, now});
            if (listed)
                listOnHome(db, business, call.userId, id, call.body, date, now);
            if (!draft)
                recordCreatePayments(db, business, id, call.body, now);
        } else {
            id = ownCard(call, business);
            db.execute("UPDATE jobcards SET customer_id = coalesce(?, customer_id), jobcard_date = ?, is_draft = ?, final_total_amount = ?, "
                       "fields = ?, updated_at = ? WHERE id = ?",
                       {customer ? SqlValue(*customer) : SqlValue(nullptr), date, draft ? 1 : 0,
                        optionalDecimal(call.body, "final_total_amount").value_or(0.0), fields.dump(), now, id});
            db.execute("DELETE FROM jobcard_line_work WHERE jobsheet_id = ?", {id});
        }
        recordWork(call, business, id, services, "service", "service_id");
        recordWork(call, business, id, parts, "product", "product_id");
    });
    // The card's employees, where its list row reads them too.
    storeAssignedEmployees(db, business, id, employees, now);
    Reply reply = Reply::success(create ? "Job card created successfully" : "Job card updated successfully");
    reply.body["garage_jobsheet"] = savedCard(call, id);
    return reply;
}

// The line an employee change or check is for: ("service", id) or ("product", id).
std::pair<std::string, std::int64_t> lineOf(const Json& body)
{
    if (const auto service = optionalInteger(body, "service_id"))
        return {"service", *service};
    if (const auto product = optionalInteger(body, "product_id"))
        return {"product", *product};
    throw Refusal("Please choose a service or a spare part.");
}

Reply changeEmployees(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t jobsheet = ownCard(call, business);
    const auto [kind, line] = lineOf(call.body);
    for (const std::int64_t employee : integerList(call.body, "employee_id")) {
        if (!call.backend.db.queryOne("SELECT id FROM users WHERE id = ? AND business_id = ? AND login_type LIKE '%employee'", {employee, business}))
            throw Refusal("Employee not found.");
    }
    const std::vector<Json> elements = objectList(call.body, kind == "service" ? "employee_service_commisson" : "employee_product_commisson");
    call.backend.db.transaction([&] {
        recordWork(call, business, jobsheet, elements, kind.c_str(), kind == "service" ? "service_id" : "product_id", line);
    });
    return Reply::success(elements.empty() ? "Employees removed from the line" : "Employees updated successfully");
}

Reply checkWork(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t jobsheet = ownCard(call, business);
    const std::int64_t employee = requiredInteger(call.body, "employee_id");
    const auto [kind, line] = lineOf(call.body);
    const std::int64_t check = requiredInteger(call.body, "is_check");
    if (check != 0 && check != 1)
        throw Refusal("is_check must be 0 or 1.");
    const int changed = call.backend.db.execute(
        "UPDATE jobcard_line_work SET is_check = ? WHERE jobsheet_id = ? AND kind = ? AND line_id = ? AND employee_id = ?",
        {check, jobsheet, kind, line, employee});
    if (changed == 0)
        throw Refusal("Employee work not found");
    return Reply::success("Work status updated successfully");
}

// ---- one saved card, as the job card form loads it ----

// A number within what a card stores, or a text that holds one; null otherwise (a value stored
// before the range checks reads as nothing rather than overflowing).
Json numberOf(const Json& value)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return std::fabs(value.get<double>()) <= kLargestDecimal ? value : Json(nullptr);
    double parsed = 0;
    bool whole = false;
    if (value.is_number_float()) {
        parsed = value.get<double>();
    } else if (value.is_string()) {
        const std::string text = trimmed(value.get<std::string>());
        if (text.empty())
            return nullptr;
        char* end = nullptr;
        parsed = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0')
            return nullptr;
        whole = text.find('.') == std::string::npos;
    } else {
        return nullptr;
    }
    if (!std::isfinite(parsed) || std::fabs(parsed) > kLargestDecimal)
        return nullptr;
    if (whole && parsed == std::trunc(parsed))
        return static_cast<std::int64_t>(parsed);
    return parsed;
}

Json wholeOf(const Json& value)
{
    const Json number = numberOf(value);
    return number.is_number() ? Json(static_cast<std::int64_t>(std::trunc(number.get<double>()))) : Json(nullptr);
}

Json textOf(const Json& value)
{
    if (value.is_string())
        return value;
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number())
        return value.dump();
    return nullptr;
}

// The stored lines of one kind, each with the employees' work on it.
Json linesOf(Call& call, std::int64_t business, std::int64_t id, const Json& fields, const char* key, const char* kind, const char* lineKey)
{
    Json lines = Json::array();
    if (!fields.contains(key) || !fields[key].is_string())
        return lines;
    const Json parsed = Json::parse(fields[key].get<std::string>(), nullptr, false);
    if (!parsed.is_array())
        return lines;
    for (const Json& stored : parsed) {
        if (!stored.is_object())
            continue;
        Json line = Json::object();
        for (const auto& [name, value] : stored.items()) {
            if (name == "gst")
                line["gst_tax"] = numberOf(value);
            else if (name == "is_gst")
                line["is_gst"] = value.is_boolean() ? Json(value.get<bool>() ? 1 : 0) : wholeOf(value);
            else if (name == lineKey || name == "garment_id" || name == "service_type_id" || name == "fabric_type_id" || name == "color_id")
                line[name] = wholeOf(value);
            else if (name == "price" || name == "taxable_amount" || name == "total_amount" || name == "gst_tax")
                line[name] = numberOf(value);
            else if (name == "quantity")
                line[name] = std::string(kind) == "garment" ? wholeOf(value) : value;
            else if (name == "name" || name == "service_name")
                line[name] = textOf(value);
        }
        // The form sends a service line without its name: the catalogue's, as the server names it.
        if (std::string(kind) == "service" && !line.contains("service_name")) {
            if (line.contains("name"))
                line["service_name"] = line["name"];
            else if (line.contains(lineKey) && line[lineKey].is_number_integer()) {
                ensureCatalogueTables(call.backend.db);
                if (const auto named = call.backend.db.queryOne("SELECT s.name FROM catalogue_services s JOIN jobcards j ON j.business_id = "
                                                                "s.business_id WHERE s.id = ? AND j.id = ?",
                                                                {line[lineKey].get<std::int64_t>(), id}))
                    line["service_name"] = rowValue(*named, "name");
            }
        }
        if (kind[0] != '\0' && line.contains(lineKey) && line[lineKey].is_number_integer()) {
            Json work = Json::array();
            for (const Json& row :
                 call.backend.db.query("SELECT w.employee_id, w.commission, w.is_check, u.username FROM jobcard_line_work w LEFT JOIN users u ON "
                                       "u.id = w.employee_id AND u.business_id = ? WHERE w.jobsheet_id = ? AND w.kind = ? AND w.line_id = ? "
                                       "ORDER BY w.employee_id",
                                       {business, id, std::string(kind), line[lineKey].get<std::int64_t>()}))
                work.push_back(Json{{"employee_id", rowValue(row, "employee_id")}, {"employee_name", rowValue(row, "username")},
                                    {"commission", rowValue(row, "commission")}, {"is_check", rowValue(row, "is_check")}});
            line["employee_commission"] = std::move(work);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A card of the home list that was never saved here: saved now from its home row, with two
// catalogue services, a part and a complaint, each line worked on by the business's
// employees, so that the demo opens a card with assignments and work checks.
void seedFromHomeCard(Call& call, std::int64_t business)
{
    Database& db = call.backend.db;
    const std::optional<std::int64_t> id = optionalInteger(call.body, "jobsheet_id");
    if (!id || db.queryOne("SELECT id FROM jobcards WHERE id = ?", {*id}) ||
        !db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'home_jobcards'"))
        return;
    const std::optional<Json> home =
        db.queryOne("SELECT * FROM home_jobcards WHERE id = ? AND business_id = ? AND kind = 'jobcard'", {*id, business});
    if (!home)
        return;
    seedCatalogue(call);
    const std::optional<Json> vehicle = db.queryOne("SELECT id, user_id FROM vehicles WHERE business_id = ? AND vehicle_number = ?",
                                                    {business, rowText(*home, "vehicle_number").value_or("")});
    Json services = Json::array();
    for (const Json& row : db.query("SELECT id, name, price FROM catalogue_services WHERE business_id = ? ORDER BY id LIMIT 2", {business}))
        services.push_back(Json{{"service_id", rowValue(row, "id")}, {"name", rowValue(row, "name")}, {"price", rowValue(row, "price")}, {"quantity", "1"}});
    Json parts = Json::array();
    for (const Json& row : db.query("SELECT id, name, price FROM catalogue_parts WHERE business_id = ? ORDER BY id LIMIT 1", {business}))
        parts.push_back(Json{{"product_id", rowValue(row, "id")}, {"name", rowValue(row, "name")}, {"price", rowValue(row, "price")}, {"quantity", "1"}});
    Json complaints = Json::array();
    for (const Json& row : db.query("SELECT id, name FROM catalogue_complaints WHERE business_id = ? ORDER BY id LIMIT 1", {business}))
        complaints.push_back(Json{{"complaint_id", rowValue(row, "id")}, {"complaint_name", rowValue(row, "name")}, {"is_check", 0}});
    std::vector<std::int64_t> employees;
    std::string employeeIds;
    for (const Json& row : db.query("SELECT id FROM users WHERE business_id = ? AND login_type LIKE '%employee' ORDER BY id", {business})) {
        employees.push_back(rowInt(row, "id").value_or(0));
        employeeIds += (employeeIds.empty() ? "" : ",") + std::to_string(employees.back());
    }
    const Json fields{{"jobsheet_service", services.dump()}, {"jobsheet_product", parts.dump()}, {"jobsheet_complaint", complaints.dump()},
                      {"employee_id", employeeIds}};
    const std::string now = call.backend.timestamp();
    const std::optional<std::int64_t> owner = vehicle ? rowInt(*vehicle, "user_id") : std::nullopt;
    const std::optional<std::int64_t> vehicleId = vehicle ? rowInt(*vehicle, "id") : std::nullopt;
    const auto orNull = [](const std::optional<std::int64_t>& v) { return v ? SqlValue(*v) : SqlValue(nullptr); };
    db.transaction([&] {
        db.execute("INSERT INTO jobcards (id, business_id, customer_id, vehicle_id, jobcard_date, status, fields, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {*id, business, orNull(owner), orNull(vehicleId),
                    rowText(*home, "jobcard_date").value_or(now.substr(0, 10)), rowText(*home, "status").value_or("Created"), fields.dump(), now, now});
        for (const std::int64_t employee : employees) {
            for (const auto& [lines, kind, key] : {std::tuple{&services, "service", "service_id"}, std::tuple{&parts, "product", "product_id"}}) {
                for (const Json& line : *lines)
                    db.execute("INSERT INTO jobcard_line_work (jobsheet_id, kind, line_id, employee_id, commission, is_check) VALUES (?, ?, ?, ?, 0, 0)",
                               {*id, std::string(kind), line[key].get<std::int64_t>(), employee});
            }
        }
    });
}

// The payments recorded on the card, each in the list of its type; a discount shows its
// discount as the amount.
void addPayments(Database& db, std::int64_t business, std::int64_t id, Json& card)
{
    ensureJobcardPaymentTable(db);
    Json advance = Json::array(), received = Json::array(), discount = Json::array();
    for (const Json& row : db.query("SELECT * FROM jobcard_payments WHERE business_id = ? AND jobsheet_id = ? ORDER BY id", {business, id})) {
        const std::string type = rowText(row, "payment_type").value_or("");
        const bool isDiscount = lowerCased(type).find("discount") != std::string::npos;
        Json payment{{"id", rowValue(row, "id")},
                     {"payment_type", rowValue(row, "payment_type")},
                     {"payment_by", rowValue(row, "payment_by")},
                     {"payment_amount", isDiscount && rowValue(row, "discount_amount").is_number() ? rowValue(row, "discount_amount")
                                                                                                     : rowValue(row, "payment_amount")},
                     {"payment_note", rowValue(row, "payment_note")},
                     {"payment_date", rowValue(row, "payment_date")}};
        if (isDiscount) {
            discount.push_back(std::move(payment));
        } else {
            payment["account_id"] = nullptr;
            (lowerCased(type).find("received") != std::string::npos ? received : advance).push_back(std::move(payment));
        }
    }
    card["jobsheet_advance_payments"] = std::move(advance);
    card["jobsheet_received_payments"] = std::move(received);
    card["jobsheet_discount_payments"] = std::move(discount);
}

} // namespace

Reply cardById(Call& call)
{
    const std::int64_t business = businessOf(call);
    seedFromHomeCard(call, business);
    const std::int64_t id = ownCard(call, business);
    Database& db = call.backend.db;
    const Json row = *db.queryOne("SELECT * FROM jobcards WHERE id = ?", {id});
    const Json fields = Json::parse(rowText(row, "fields").value_or("{}"), nullptr, false);
    const auto field = [&fields](const char* key) { return fields.is_object() && fields.contains(key) ? fields[key] : Json(nullptr); };

    Json card{{"id", id}, {"customer_id", rowValue(row, "customer_id")}, {"vehicle_id", rowValue(row, "vehicle_id")},
              {"jobcard_date", rowValue(row, "jobcard_date")}, {"status", rowValue(row, "status")}, {"created_at", rowValue(row, "created_at")},
              {"draft_tag", rowInt(row, "is_draft").value_or(0) == 1 ? Json("draft") : Json(nullptr)}};
    for (const char* key : {"meter_reading", "fuel_level_check", "fuel_km_check", "insurance", "internal_notes", "remark", "days_reminder",
                            "product_name", "company_name"})
        card[key] = textOf(field(key));
    for (const char* key : {"fuel_level", "fuel_km", "reminder_month_id", "reminder_km", "is_reminder", "jobcard_type_id", "is_check_round_off",
                            "service_id", "product_id"})
        card[key] = wholeOf(field(key));
    for (const char* key : {"total_taxable_amount", "total_sgst_amount", "total_cgst_amount", "total_igst_amount", "total_amount",
                            "round_off_amount", "transportation_amount"})
        card[key] = numberOf(field(key));
    card["final_total_amount"] = rowValue(row, "final_total_amount");
    card["jobsheet_service"] = linesOf(call, business, id, fields, "jobsheet_service", "service", "service_id");
    card["jobsheet_product"] = linesOf(call, business, id, fields, "jobsheet_product", "product", "product_id");
    card["jobsheet_garment"] = linesOf(call, business, id, fields, "jobsheet_garment", "garment", "garment_id");
    Json complaints = Json::array();
    if (const Json stored = Json::parse(textOf(field("jobsheet_complaint")).is_string() ? field("jobsheet_complaint").get<std::string>() : "[]",
                                        nullptr, false);
        stored.is_array()) {
        for (const Json& c : stored) {
            if (c.is_object())
                complaints.push_back(Json{{"complaint_id", wholeOf(c.value("complaint_id", Json(nullptr)))},
                                          {"complaint_name", textOf(c.value("complaint_name", Json(nullptr)))},
                                          {"is_check", wholeOf(c.value("is_check", Json(0)))}});
        }
    }
    card["jobsheet_complaint"] = std::move(complaints);
    card["jobsheet_image"] = Json::array();
    addPayments(db, business, id, card);

    if (const auto customer = rowInt(row, "customer_id")) {
        if (const auto c = db.queryOne("SELECT username, phoneno, countryCode, email, address, city, state, country FROM customers "
                                       "WHERE id = ? AND business_id = ?",
                                       {*customer, business}))
            card["shopcustomer"] = Json{{"username", rowValue(*c, "username")}, {"phoneno", rowValue(*c, "phoneno")},
                                        {"country_code", rowValue(*c, "countryCode")}, {"email", rowValue(*c, "email")},
                                        {"address", rowValue(*c, "address")}, {"city", rowValue(*c, "city")},
                                        {"state", rowValue(*c, "state")}, {"country", rowValue(*c, "country")}};
    }
    if (const auto vehicle = rowInt(row, "vehicle_id")) {
        if (const auto v = db.queryOne("SELECT id, vehicle_number, vehicle_name, company_brand, vehicle_variant FROM vehicles WHERE id = ? AND business_id = ?",
                                      {*vehicle, business}))
            card["vehicle_info"] = *v;
    }
    Json assigned = Json::array();
    // As last assigned, from the form or from the home list; else as the card was seeded.
    const std::optional<std::string> assignedIds = assignedEmployeeIds(db, business, id);
    for (const std::int64_t employee : assignedIds ? integerList(Json{{"ids", *assignedIds}}, "ids") : integerList(fields, "employee_id")) {
        const auto user = db.queryOne("SELECT username FROM users WHERE id = ? AND business_id = ?", {employee, business});
        assigned.push_back(Json{{"employee_id", employee}, {"employee_name", user ? rowValue(*user, "username") : Json(nullptr)}});
    }
    card["assigneemployee"] = std::move(assigned);

    Reply reply = Reply::success("Job card list");
    reply.body["data"] = Json::array({std::move(card)});
    reply.body["total_page"] = 1;
    return reply;
}

namespace {
} // namespace

} // namespace jobcards

Reply jobCardById(Call& call) { return jobcards::cardById(call); }

void addSavedCardDetails(Call& call, std::int64_t business, std::int64_t id, Json& row)
{
    // The tables, and the laundry's saved card, come with the first look at the cards.
    jobcards::businessOf(call);
    Database& db = call.backend.db;
    const std::optional<Json> saved = db.queryOne("SELECT fields, final_total_amount FROM jobcards WHERE id = ? AND business_id = ?", {id, business});
    if (!saved)
        return;
    row["bill_amount"] = rowValue(*saved, "final_total_amount");
    const Json fields = Json::parse(rowText(*saved, "fields").value_or("{}"), nullptr, false);
    if (fields.is_object() && fields.contains("jobsheet_garment") && fields["jobsheet_garment"].is_string()) {
        const Json lines = Json::parse(fields["jobsheet_garment"].get<std::string>(), nullptr, false);
        Json garments = Json::array();
        for (const Json& line : lines.is_array() ? lines : Json::array()) {
            Json garment = line;
            if (!garment.contains("total_amount") && line.value("price", Json()).is_number() && line.value("quantity", Json()).is_number())
                garment["total_amount"] = line["price"].get<double>() * line["quantity"].get<double>();
            garments.push_back(std::move(garment));
        }
        row["jobsheet_garment"] = std::move(garments);
    }
    jobcards::addPayments(db, business, id, row);
}

void addJobCardSaveEndpoints(EndpointTable& endpoints)
{
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    add("garage_shop_jobcard_create", [](Call& call) { return jobcards::save(call, true); });
    add("garage_shop_jobcard_update", [](Call& call) { return jobcards::save(call, false); });
    add("garage_shop_jobsheet_service_part_assign_employee_change", jobcards::changeEmployees);
    add("garage_shop_jobsheet_check_work", jobcards::checkWork);
}

} // namespace standin
