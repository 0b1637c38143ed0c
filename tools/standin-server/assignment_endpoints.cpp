// Assigning employees to a home job card, with the commissions each earns on the card's
// service and part lines, and those lines as the job-card list shows them.
//
// garage_shop_jobcard_assign_employee  jobsheet_id, employee_id ("2,5"), employee_service_commisson and
//                                      employee_product_commisson (JSON texts: [{employee_id, service_id or
//                                      product_id, commission, is_check}]) -> status, message, garage_jobsheet
//
// A job-card row carries jobsheet_service [{service_id, service_name, employee_commission: [{employee_id,
// commission, is_check}]}] and jobsheet_product (the same with product_id, product_name). The demo garage's
// "Created" card has two services and one part, the demo employee ticked on the first service and the part.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <set>
#include <string>

namespace standin {

namespace assignments {

namespace {

// Holds the names that differ between services and parts, so that reading, storing and listing can
// share one code path. The kind text is written into the line and commission rows; changing it
// would cut existing rows off from the queries that look for it.
struct Kind {
    const char* kind;     // stored
    const char* listKey;  // row key
    const char* idKey;    // line and entry key
    const char* nameKey;
    const char* bodyKey;  // assignment request key
};

// The request keys are spelt as the client sends them. Correcting the spelling would make the
// lists look absent, and their commissions would be skipped without an error.
constexpr Kind kService{"service", "jobsheet_service", "service_id", "service_name", "employee_service_commisson"};
constexpr Kind kPart{"part", "jobsheet_product", "product_id", "product_name", "employee_product_commisson"};

// Also made on its own by a job card's save, which leaves the demo lines to the first use here.
constexpr const char* kAssignmentTable = R"(
CREATE TABLE IF NOT EXISTS jobcard_assignments (
  business_id INTEGER NOT NULL,
  jobsheet_id INTEGER NOT NULL,
  employee_ids TEXT NOT NULL,
  updated_at TEXT,
  PRIMARY KEY (business_id, jobsheet_id)
);)";

// Called only from ensureTables, inside its transaction, when the commission table is first made.
// It works for business 1 alone and does nothing when the demo card is not there.
void seed(Database& db)
{
    const std::optional<Json> card = db.queryOne("SELECT id FROM home_jobcards WHERE business_id = 1 AND job_card_number = 'JC-1006'");
    const std::optional<Json> employee =
        db.queryOne("SELECT id FROM users WHERE business_id = 1 AND login_type LIKE '%employee' ORDER BY id LIMIT 1");
    if (!card)
        return;
    const std::int64_t jobsheet = rowInt(*card, "id").value_or(0);
    // The first two catalogue services and the first part, as the catalogue seeds them.
    db.execute("INSERT INTO home_jobcard_lines (business_id, jobsheet_id, kind, item_id, name) VALUES "
               "(1, ?, 'service', 1, 'General Service'), (1, ?, 'service', 2, 'Oil Change'), (1, ?, 'part', 1, 'Brake Pad Set')",
               {jobsheet, jobsheet, jobsheet});
    // Without an employee the card keeps its lines but has no commission rows, since those need an
    // employee id.
    if (!employee)
        return;
    const std::int64_t id = rowInt(*employee, "id").value_or(0);
    // The commission starts as NULL, meaning no amount has been entered, which differs from the
    // "0" an assignment stores. is_check is 1 for the first service and the part, and 0 for the
    // second service.
    db.execute("INSERT INTO home_jobcard_commissions (business_id, jobsheet_id, kind, item_id, employee_id, commission, is_check) VALUES "
               "(1, ?, 'service', 1, ?, NULL, 1), (1, ?, 'service', 2, ?, NULL, 0), (1, ?, 'part', 1, ?, NULL, 1)",
               {jobsheet, id, jobsheet, id, jobsheet, id});
}

// The commission table serves as the marker that setup has run. The assignment table could not do
// that job, because storeAssignedEmployees may have made it alone earlier, and the demo lines
// would then never be written.
void ensureTables(Database& db)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'home_jobcard_commissions'"))
        return;
    // The tables and the demo rows belong to one transaction, so the marker table does not appear
    // without the rows that go with it.
    db.transaction([&] {
        db.exec(kAssignmentTable);
        db.exec(R"(
CREATE TABLE IF NOT EXISTS home_jobcard_lines (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  jobsheet_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  item_id INTEGER NOT NULL,
  name TEXT
);
CREATE TABLE IF NOT EXISTS home_jobcard_commissions (
  business_id INTEGER NOT NULL,
  jobsheet_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  item_id INTEGER NOT NULL,
  employee_id INTEGER NOT NULL,
  commission TEXT,
  is_check INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (business_id, jobsheet_id, kind, item_id, employee_id)
);)");
        // This code does not create home_jobcards, and seed would fail on its first query if the
        // table were missing.
        if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'home_jobcards'"))
            seed(db);
    });
}

// Run first by assignEmployee, since it also makes the tables that the later queries need. A user
// who is not found and a user without a business end in the same refusal.
std::int64_t businessOf(Call& call)
{
    ensureTables(call.backend.db);
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// The pattern accepts a login type that ends in "employee", such as garage_employee, so an owner's
// id does not pass even within the same business.
bool isEmployeeOf(Database& db, std::int64_t business, std::int64_t employee)
{
    return db.queryOne("SELECT id FROM users WHERE id = ? AND business_id = ? AND login_type LIKE '%employee'", {employee, business}).has_value();
}

// A whole number above 0 written as text (or as a number).
std::optional<std::int64_t> idIn(const Json& entry, const char* key)
{
    return optionalInteger(entry, key);
}

// One commission entry after entriesOf has checked it: the employee is among those being assigned,
// the item is a line of the card, the commission text is not empty and isCheck is 0 or 1.
struct Entry {
    std::int64_t employee;
    std::int64_t item;
    std::string commission;
    int isCheck;
};

// The commission list of one kind: refused unless it is a JSON list of entries naming an
// assigned employee and a line of the card.
std::vector<Entry> entriesOf(Call& call, const Kind& kind, std::int64_t business, std::int64_t jobsheet, const std::set<std::int64_t>& employees)
{
    // An absent or blank list is not an error. It gives an empty result, which assignEmployee
    // takes as "leave this kind as it is".
    const std::optional<std::string> text = optionalText(call.body, kind.bodyKey);
    std::vector<Entry> out;
    if (!text || trimmed(*text).empty())
        return out;
    // Parsing with exceptions turned off gives a discarded value for broken JSON. That is not an
    // array either, so the one test below covers broken text and well-formed JSON of the wrong
    // shape.
    const Json list = Json::parse(*text, nullptr, false);
    if (!list.is_array())
        throw Refusal("Invalid commission data.");
    for (const Json& entry : list) {
        if (!entry.is_object())
            throw Refusal("Invalid commission data.");
        const std::optional<std::int64_t> employee = idIn(entry, "employee_id");
        const std::optional<std::int64_t> item = idIn(entry, kind.idKey);
        // The employee must be in this same request's employee_id list; having been assigned by an
        // earlier request does not count.
        if (!employee || !item || !employees.count(*employee))
            throw Refusal("Invalid commission data.");
        // The line must exist for this business, card and kind, so a service id sent in the part
        // list is refused unless a part with that number is on the card.
        if (!call.backend.db.queryOne("SELECT id FROM home_jobcard_lines WHERE business_id = ? AND jobsheet_id = ? AND kind = ? AND item_id = ?",
                                      {business, jobsheet, std::string(kind.kind), *item}))
            throw Refusal("Invalid commission data.");
        // A missing commission and a blank one both end up as "0".
        const std::string commission = trimmed(optionalText(entry, "commission").value_or("0"));
        // Only 1 ticks the entry; a missing value or another number is stored as 0.
        const std::optional<std::int64_t> check = optionalInteger(entry, "is_check");
        out.push_back({*employee, *item, commission.empty() ? "0" : commission, check.value_or(0) == 1 ? 1 : 0});
    }
    return out;
}

// Reads and checks the whole request first and writes only afterwards, in one transaction. The
// employee list always replaces the stored one, while a commission list replaces its kind only if
// it has entries.
Reply assignEmployee(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::int64_t jobsheet = requiredInteger(call.body, "jobsheet_id");
    std::set<std::int64_t> assigned;
    std::string ids;
    for (const std::int64_t employee : integerList(call.body, "employee_id")) {
        if (!isEmployeeOf(db, business, employee))
            throw Refusal("Employee not found.");
        // The set drops repeats while the text keeps the order of the request: "5,2,5" is stored
        // as "5,2". Iterating the set instead would sort the ids.
        if (assigned.insert(employee).second)
            ids += (ids.empty() ? "" : ",") + std::to_string(employee);
    }
    // Both lists are checked before the first write, so a bad part list cannot leave the services
    // already changed.
    const std::vector<Entry> services = entriesOf(call, kService, business, jobsheet, assigned);
    const std::vector<Entry> parts = entriesOf(call, kPart, business, jobsheet, assigned);
    const std::string now = call.backend.timestamp();
    db.transaction([&] {
        // A card has one assignment row, so a second assignment overwrites it. With nobody
        // assigned the row stays, holding an empty text.
        db.execute("INSERT INTO jobcard_assignments (business_id, jobsheet_id, employee_ids, updated_at) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (business_id, jobsheet_id) DO UPDATE SET employee_ids = excluded.employee_ids, updated_at = excluded.updated_at",
                   {business, jobsheet, ids, now});
        // A list that came replaces that kind's commissions; employees no longer assigned lose theirs.
        const auto store = [&](const Kind& kind, const std::vector<Entry>& entries) {
            // An empty JSON list lands here too and deletes nothing, just like a list that was not
            // sent.
            if (!entries.empty())
                db.execute("DELETE FROM home_jobcard_commissions WHERE business_id = ? AND jobsheet_id = ? AND kind = ?",
                           {business, jobsheet, std::string(kind.kind)});
            // If the list names the same employee and item twice, the later entry replaces the
            // earlier one instead of breaking the primary key.
            for (const Entry& e : entries)
                db.execute("INSERT OR REPLACE INTO home_jobcard_commissions (business_id, jobsheet_id, kind, item_id, employee_id, commission, "
                           "is_check) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {business, jobsheet, std::string(kind.kind), e.item, e.employee, e.commission, std::int64_t(e.isCheck)});
        };
        store(kService, services);
        store(kPart, parts);
        // Starting from -1 keeps the NOT IN list from being empty. Employees 2 and 5 give
        // "-1,2,5"; with nobody assigned it is just "-1", and the card's commissions are all
        // removed.
        std::string keep = "-1";
        for (const std::int64_t id : assigned)
            keep += "," + std::to_string(id);
        // Runs after both stores and covers both kinds, so it also clears rows of a kind whose
        // list was not sent.
        db.execute("DELETE FROM home_jobcard_commissions WHERE business_id = ? AND jobsheet_id = ? AND employee_id NOT IN (" + keep + ")",
                   {business, jobsheet});
    });
    Reply reply = Reply::success(ids.empty() ? "Employees removed from the job card" : "Employee assigned successfully");
    reply.body["garage_jobsheet"] = Json{{"id", jobsheet}, {"assigned_employee_id", ids}, {"updated_at", now}};
    return reply;
}

} // namespace

} // namespace assignments

// Adds the two line lists to a job-card row in place. A card without lines still gets both keys,
// each with an empty array, so the client need not test for them.
void addJobCardLines(Database& db, std::int64_t business, std::int64_t jobsheet, Json& row)
{
    using namespace assignments;
    // This is called directly, without passing through businessOf, so it has to make the tables
    // itself.
    ensureTables(db);
    for (const Kind& kind : {kService, kPart}) {
        Json lines = Json::array();
        // Line ids grow as lines are added, so this order is the order in which they were put on
        // the card.
        for (const Json& line : db.query("SELECT item_id, name FROM home_jobcard_lines WHERE business_id = ? AND jobsheet_id = ? AND kind = ? "
                                         "ORDER BY id",
                                         {business, jobsheet, std::string(kind.kind)})) {
            const std::int64_t item = rowInt(line, "item_id").value_or(0);
            Json commissions = Json::array();
            for (const Json& c : db.query("SELECT employee_id, commission, is_check FROM home_jobcard_commissions WHERE business_id = ? AND "
                                          "jobsheet_id = ? AND kind = ? AND item_id = ? ORDER BY employee_id",
                                          {business, jobsheet, std::string(kind.kind), item}))
                commissions.push_back(Json{{"employee_id", rowValue(c, "employee_id")}, {"commission", rowValue(c, "commission")},
                                           {"is_check", rowValue(c, "is_check")}});
            lines.push_back(Json{{kind.idKey, item}, {kind.nameKey, rowValue(line, "name")}, {"employee_commission", commissions}});
        }
        row[kind.listKey] = std::move(lines);
    }
}

// Stores the ids text as it is given, without checking the employees, and leaves the commissions
// alone; both are the work of assignEmployee.
void storeAssignedEmployees(Database& db, std::int64_t business, std::int64_t jobsheet, const std::string& ids, const std::string& now)
{
    // Makes only the assignment table. Making the commission table here would set off the marker
    // that ensureTables looks for, and the demo lines would be skipped.
    db.exec(assignments::kAssignmentTable);
    db.execute("INSERT INTO jobcard_assignments (business_id, jobsheet_id, employee_ids, updated_at) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (business_id, jobsheet_id) DO UPDATE SET employee_ids = excluded.employee_ids, updated_at = excluded.updated_at",
               {business, jobsheet, ids, now});
}

// Tells two cases apart: no value means the card has no assignment row, while an empty text means
// one was stored with nobody on it.
std::optional<std::string> assignedEmployeeIds(Database& db, std::int64_t business, std::int64_t jobsheet)
{
    // A read may come before anything has been assigned, and selecting from a missing table would
    // be an SQL error.
    if (!db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'jobcard_assignments'"))
        return std::nullopt;
    const std::optional<Json> row =
        db.queryOne("SELECT employee_ids FROM jobcard_assignments WHERE business_id = ? AND jobsheet_id = ?", {business, jobsheet});
    return row ? rowText(*row, "employee_ids") : std::nullopt;
}

void addAssignmentEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_jobcard_assign_employee"] = {Access::SignedIn, assignments::assignEmployee};
}

} // namespace standin
