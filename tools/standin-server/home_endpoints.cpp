// What the business home lists and changes: the dashboard counts, the job cards and reminders,
// appointments, inquiries, salesmen's access requests and product orders, and their status
// changes. The tables are made (and seeded for the demo garage) on first use. Lists page by 10.
//
// garage_shop_dashboard_overview         start_date, end_date -> status, message, the six *_counts records, total_jobsheet,
//                                        total_customer, total_vehicle (the registers), total_due and
//                                        total_due_payment_jobsheet_count (what the saved cards still owe)
// garage_shop_jobcard_list               search, page, start_date, end_date, branch_id, status ("A,B"), draft_tag
//                                        -> data, total_page
// garage_shop_jobcard_reminder_list      search, page, start_date, end_date, reminder_status -> data, total_page
// garage_shop_book_appointment_list      search, page, status -> appointment_lists, total_page
// salesmen_access_list                   page, search, status -> salesmen, total_page
// lead_list                              page, search, status -> leads, totalPage
// order_list                             page, search, status, order_type ("order" or "my_order") -> orders, total_pages
// garage_shop_jobcard_status_update      jobsheet_id, status -> status, message
// lead_status_update                     lead_id, status -> status, message
// garage_shop_jobcard_reminder_status_update  jobsheet_id, reminder_status -> status, message, garage_jobsheet
// garage_shop_book_appointment_status_update  appointment_id, status -> status, message
// garage_request_accepted_rejected       access_id, salesman_id, status ("Accept", "Reject", "Pending") -> status, message
// order_status_update                    order_id, status -> status, message

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace standin {

namespace home {

namespace {

// Caps the words oneOf takes from a status filter, and so the number of ? marks in its IN list.
// Blank pieces don't count towards the cap, and whatever follows the fortieth word is ignored.
constexpr std::size_t kMostStatuses = 40;

// Inserts plain rows with no check for earlier ones, so a second call would double them;
// ensureTables calls it while making the tables. Insertion order matters: in an empty table SQLite
// numbers the rows from 1, and the lists sort by id descending, so the last row inserted is shown
// first.
void seed(Database& db, const std::string& now)
{
    // One demo row for the loops below. The status field goes into the status column for job
    // cards, but into reminder_status for reminders.
    struct Card {
        const char* number;
        std::int64_t customer;
        const char* customerName;
        const char* vehicleNumber;
        const char* vehicleName;
        const char* status;
        const char* date;
    };
    // Two pages of job cards in several statuses, then the reminders of three earlier ones.
    const Card cards[] = {
        {"JC-1001", 1, "Anil Sharma", "MH12AB1234", "Swift", "Pending", "2026-12-01"},
        {"JC-1002", 2, "Priya Nair", "MH14CD5678", "Nexon", "In Process", "2026-12-02"},
        {"JC-1003", 1, "Anil Sharma", "MH12AB1234", "Swift", "Ready", "2026-12-03"},
        {"JC-1004", 2, "Priya Nair", "MH14CD5678", "Nexon", "Delivered", "2026-12-04"},
        {"JC-1005", 1, "Anil Sharma", "MH12AB1234", "Swift", "Pending", "2026-12-05"},
        {"JC-1006", 2, "Priya Nair", "MH14CD5678", "Nexon", "Created", "2026-12-06"},
        {"JC-1007", 1, "Anil Sharma", "MH12AB1234", "Swift", "In Process", "2026-12-07"},
        {"JC-1008", 2, "Priya Nair", "MH14CD5678", "Nexon", "Products Pending", "2026-12-08"},
        {"JC-1009", 1, "Anil Sharma", "MH12AB1234", "Swift", "Canceled", "2026-12-09"},
        {"JC-1010", 2, "Priya Nair", "MH14CD5678", "Nexon", "Pending", "2026-12-10"},
        {"JC-1011", 1, "Anil Sharma", "MH12AB1234", "Swift", "Ready", "2026-12-11"},
        {"JC-1012", 2, "Priya Nair", "MH14CD5678", "Nexon", "In Process", "2026-12-12"},
    };
    // reminder_status stays NULL here. The kind column is what separates these cards from the
    // reminders, which live in the same table and share its id sequence.
    for (const Card& c : cards)
        db.execute("INSERT INTO home_jobcards (business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
                   "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) "
                   "VALUES (1, 1, 'jobcard', ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)",
                   {std::string(c.number), c.customer, std::string(c.customerName), std::string(c.vehicleNumber), std::string(c.vehicleName),
                    std::string(c.status), std::string(c.date), now, now});
    // These reuse Card, with a reminder status such as "Not Connected" in the status field.
    const Card reminders[] = {
        {"JC-0901", 1, "Anil Sharma", "MH12AB1234", "Swift", "Not Connected", "2026-06-01"},
        {"JC-0902", 2, "Priya Nair", "MH14CD5678", "Nexon", "Callback Scheduled", "2026-06-15"},
        {"JC-0903", 1, "Anil Sharma", "MH12AB1234", "Swift", "Appointment Booked", "2026-07-01"},
    };
    // The card status is fixed to 'Delivered', and c.status fills the reminder_status column
    // instead. That is the column the reminder list filters on and the dashboard groups by.
    for (const Card& c : reminders)
        db.execute("INSERT INTO home_jobcards (business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
                   "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) "
                   "VALUES (1, 1, 'reminder', ?, ?, ?, ?, ?, 'Delivered', ?, ?, ?, ?)",
                   {std::string(c.number), c.customer, std::string(c.customerName), std::string(c.vehicleNumber), std::string(c.vehicleName),
                    std::string(c.status), std::string(c.date), now, now});
    // Two rows with a created_at and an updated_at each take four copies of now. Adding a row here
    // means adding two more values, since the ? marks are filled by position.
    db.execute("INSERT INTO home_appointments (business_id, customer_id, customer_name, phoneno, vehicle_number, status, appointment_date, "
               "created_at, updated_at) VALUES "
               "(1, 1, 'Anil Sharma', '9812345670', 'MH12AB1234', 'Pending', '2026-12-20', ?, ?), "
               "(1, 2, 'Priya Nair', '9823456781', 'MH14CD5678', 'Accept', '2026-12-22', ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO home_leads (business_id, name, countryCode, phoneno, inquiry, status, created_at, updated_at) VALUES "
               "(1, 'Suresh Iyer', '+91', '9834567892', 'Quote for a full service', 'New Lead', ?, ?), "
               "(1, 'Kavita Joshi', '+91', '9845678903', 'Dent repair on the rear door', 'Callback Scheduled', ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO home_salesmen_access (business_id, salesman_id, username, countryCode, phoneno, status, created_at, updated_at) "
               "VALUES (1, 31, 'Rahul Deshmukh', '+91', '9856789014', 'Pending', ?, ?)",
               {now, now});
    // Both order types share one table. order_list shows one type at a time, while the dashboard
    // counts them together.
    db.execute("INSERT INTO home_orders (business_id, order_type, name, username, status, mrp, created_at, updated_at) VALUES "
               "(1, 'order', 'Engine Oil 5W-30 (4 L)', 'Anil Sharma', 'Pending', 2450, ?, ?), "
               "(1, 'order', 'Brake Pad Set', 'Priya Nair', 'Accept', 1800, ?, ?), "
               "(1, 'my_order', 'Air Filter', 'Kumar Auto Garage', 'Pending', 650, ?, ?)",
               {now, now, now, now, now, now});
    // The demo customer's records at the second business.
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 2"))
        return;
    // Reached only when business 2 exists, because of the return above. The customer has the same
    // name as customer 1 but a different id, 3.
    const Card second[] = {
        {"SS-201", 3, "Anil Sharma", "MH12EF9012", "Activa", "Pending", "2026-11-21"},
        {"SS-202", 3, "Anil Sharma", "MH12EF9012", "Activa", "In Process", "2026-11-22"},
        {"SS-203", 3, "Anil Sharma", "MH12EF9012", "Activa", "Ready", "2026-11-23"},
        {"SS-204", 3, "Anil Sharma", "MH12EF9012", "Activa", "Delivered", "2026-11-24"},
        {"SS-205", 3, "Anil Sharma", "MH12EF9012", "Activa", "Delivered", "2026-11-25"},
        {"SS-206", 3, "Anil Sharma", "MH12EF9012", "Activa", "Pending", "2026-11-26"},
    };
    // branch_id is NULL for these cards, so a list request that names a branch_id leaves them out:
    // in SQL, NULL = ? is not true for any value.
    for (const Card& c : second)
        db.execute("INSERT INTO home_jobcards (business_id, branch_id, kind, job_card_number, customer_id, customer_name, vehicle_number, "
                   "vehicle_name, status, reminder_status, jobcard_date, created_at, updated_at) "
                   "VALUES (2, NULL, 'jobcard', ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)",
                   {std::string(c.number), c.customer, std::string(c.customerName), std::string(c.vehicleNumber), std::string(c.vehicleName),
                    std::string(c.status), std::string(c.date), now, now});
    db.execute("INSERT INTO home_leads (business_id, name, countryCode, phoneno, inquiry, status, created_at, updated_at) VALUES "
               "(2, 'Anil Sharma', '+91', '9812345670', 'Price of a chain and sprocket kit', 'New Lead', ?, ?)",
               {now, now});
}

} // namespace

// Does its work once per database. home_orders is the last table the script creates, so its
// presence stands for the whole set. A table or column added to the script later won't reach a
// database that already has home_orders, because the function returns before running it.
void ensureTables(Database& db, const std::string& now)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'home_orders'"))
        return;
    // Tables and demo rows are made in one transaction, so home_orders, the marker tested above,
    // is committed together with the rows that belong to it.
    db.transaction([&] {
        db.exec(R"(
CREATE TABLE IF NOT EXISTS home_jobcards (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  branch_id INTEGER,
  kind TEXT NOT NULL,
  job_card_number TEXT,
  customer_id INTEGER,
  customer_name TEXT,
  vehicle_number TEXT,
  vehicle_name TEXT,
  status TEXT,
  reminder_status TEXT,
  jobcard_date TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE IF NOT EXISTS home_appointments (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  customer_id INTEGER,
  customer_name TEXT,
  phoneno TEXT,
  vehicle_number TEXT,
  status TEXT,
  appointment_date TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE IF NOT EXISTS home_leads (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  name TEXT,
  countryCode TEXT,
  phoneno TEXT,
  inquiry TEXT,
  status TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE IF NOT EXISTS home_salesmen_access (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  salesman_id INTEGER,
  username TEXT,
  countryCode TEXT,
  phoneno TEXT,
  status TEXT,
  created_at TEXT,
  updated_at TEXT
);
CREATE TABLE IF NOT EXISTS home_orders (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  order_type TEXT NOT NULL,
  name TEXT,
  username TEXT,
  status TEXT,
  mrp REAL,
  created_at TEXT,
  updated_at TEXT
);
)");
        // business_profiles has to exist before this point, as the query reads it. Without
        // business 1 the tables are still made, but the garage's rows are not.
        if (db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
            seed(db, now);
        // These two run whether or not business 1 exists, and need the home tables created above.
        seedLaundryHomeCard(db, now);
        seedMobileShopHomeCards(db, now);
    });
}

namespace {

// The first step of the business lists, the dashboard and the status changes. It makes sure the
// tables exist before they are read, then finds the business of the signed-in user. The id it
// returns goes into their business_id conditions, which keep one business from seeing or changing
// the rows of another.
std::int64_t businessOf(Call& call)
{
    ensureTables(call.backend.db, call.backend.timestamp());
    // The lists bill what the saved cards hold, so those are there from the first call.
    ensureSavedJobcards(call.backend.db, call.backend.timestamp());
    // A call without a user id looks up id 0. No user row and a row that yields no business id
    // both end in the refusal below.
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

} // namespace

// The clause is appended with a leading AND, so the finished text has to follow an existing
// condition; the queries here use WHERE 1 = 1. Values must come in the order of the clause's ?
// marks, one for each mark, because they are matched by position across the whole filter. The
// clause becomes SQL text as it stands, so request values belong in the values and not in the
// clause.
void Filter::add(const std::string& clause, SqlParams values)
{
    sql += " AND " + clause;
    params.insert(params.end(), values.begin(), values.end());
}

// Turns a comma list into a condition that ignores case: "Pending, Ready" for status becomes
// lower(status) IN (?, ?) with the values pending and ready. A missing key, or a text of nothing
// but commas and spaces, adds no condition, so rows of every status stay in. Once a condition is
// added, rows whose column is NULL drop out.
void Filter::oneOf(const Json& body, const std::string& key, const std::string& column)
{
    const std::optional<std::string> text = optionalText(body, key);
    if (!text)
        return;
    std::vector<std::string> words;
    std::size_t start = 0;
    // min turns "no more commas" into the end of the text, so the last word is cut like the
    // others. For "A,B" of size 3: start 0 finds the comma at 1 and takes "A"; start 2 finds the
    // end at 3 and takes "B"; start becomes 4, past the size, and the loop ends.
    while (start <= text->size() && words.size() < kMostStatuses) {
        const std::size_t comma = std::min(text->find(',', start), text->size());
        const std::string word = trimmed(text->substr(start, comma - start));
        if (!word.empty())
            words.push_back(lowerCased(word));
        start = comma + 1;
    }
    if (words.empty())
        return;
    // One mark for each word, so three words give "?, ?, ?" and the count of marks and values
    // stays equal.
    std::string marks;
    SqlParams values;
    for (const std::string& w : words) {
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(w);
    }
    add("lower(" + column + ") IN (" + marks + ")", std::move(values));
}

// Keeps rows where at least one of the columns contains the trimmed search text, ignoring case.
// instr is used rather than LIKE, so % and _ in the search are ordinary characters. The column
// list must not be empty, since that would produce "()", which is not valid SQL.
void Filter::like(const Json& body, const std::vector<std::string>& columns)
{
    const std::optional<std::string> search = optionalText(body, "search");
    if (!search || trimmed(*search).empty())
        return;
    std::string any;
    SqlParams values;
    for (const std::string& column : columns) {
        // COALESCE turns a NULL column into empty text, which simply doesn't contain the search
        // word. The same word is bound again for each column, because each has its own ? mark.
        any += (any.empty() ? "" : " OR ") + ("instr(lower(COALESCE(" + column + ", '')), ?) > 0");
        values.emplace_back(lowerCased(trimmed(*search)));
    }
    // The parentheses are essential. AND binds tighter than OR, so without them "business_id = ?
    // AND a OR b" would accept a row of another business as soon as b matched.
    add("(" + any + ")", std::move(values));
}

// Keeps rows from start_date to end_date, both days included; either end may be left out. Dates
// are compared as text, which gives calendar order for year-month-day with leading zeros.
void Filter::dates(const Json& body, const std::string& column)
{
    // Cutting to ten characters drops a time of day. Uncut, "2026-12-05 14:00:00" would sort after
    // "2026-12-05" and fall outside a range ending that day. A NULL date becomes empty text, which
    // fails a start_date but passes when just an end_date is given.
    if (const std::optional<std::string> from = optionalText(body, "start_date"))
        add("substr(COALESCE(" + column + ", ''), 1, 10) >= ?", {*from});
    if (const std::optional<std::string> to = optionalText(body, "end_date"))
        add("substr(COALESCE(" + column + ", ''), 1, 10) <= ?", {*to});
}

// Runs the same filter twice, once to count and once to read the slice, so the page total always
// fits the condition used for the rows. table and order are placed in the SQL as text and must
// come from the code. The order should be unique, as id is, or a row could appear on two pages.
Page pageOf(Call& call, const std::string& table, const Filter& filter, const std::string& order)
{
    const std::int64_t page = requestedPage(call.body);
    const std::int64_t count = call.backend.db.queryInt("SELECT COUNT(*) FROM " + table + " WHERE 1 = 1" + filter.sql, filter.params);
    // LIMIT and OFFSET come last in the query, so their values are appended after the filter's.
    // Pages count from 1: with 10 rows a page, page 3 skips (3 - 1) * 10 = 20 rows.
    SqlParams params = filter.params;
    params.emplace_back(kPageSize);
    params.emplace_back((page - 1) * kPageSize);
    Page out;
    out.rows = call.backend.db.query("SELECT * FROM " + table + " WHERE 1 = 1" + filter.sql + " ORDER BY " + order + " LIMIT ? OFFSET ?", params);
    // Rounds up: 12 rows give (12 + 9) / 10 = 2 pages. No rows would give 0, which is raised to 1,
    // so an empty list still reports one page.
    out.totalPages = std::max<std::int64_t>(1, (count + kPageSize - 1) / kPageSize);
    return out;
}

namespace {

// The starting point for the filters in this file. Further conditions are joined with AND, so they
// can narrow the business's rows but not reach beyond them.
Filter ofBusiness(std::int64_t business)
{
    Filter f;
    f.add("business_id = ?", {business});
    return f;
}

// ---- job cards and reminders ----

bool hasTable(Database& db, const char* name)
{
    // Lets callers skip a table that has not been created yet, since a SELECT from a missing table
    // fails in SQLite.
    return db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(name)}).has_value();
}

// The employees of the card: the later of its own assignment and its last save.
Json assignedEmployees(Database& db, std::int64_t business, std::int64_t jobsheet, const std::optional<Json>& saved)
{
    // Picks one source of ids, the assignment or the saved card, and never merges the two. With
    // neither, the id text stays empty.
    Json out = Json::array();
    const std::optional<Json> assignment =
        hasTable(db, "jobcard_assignments")
            ? db.queryOne("SELECT employee_ids, updated_at FROM jobcard_assignments WHERE business_id = ? AND jobsheet_id = ?", {business, jobsheet})
            : std::nullopt;
    std::string ids = assignment ? rowText(*assignment, "employee_ids").value_or("") : "";
    // The times are compared as text, and a missing one counts as the earliest. On equal times the
    // assignment wins, because the saved card has to be strictly later; without an assignment the
    // saved card is used directly.
    if (saved && (!assignment || rowText(*saved, "updated_at").value_or("") > rowText(*assignment, "updated_at").value_or(""))) {
        // The last argument makes the parser return a discarded value instead of throwing, so
        // broken text fails the is_object test and the ids found so far stay. The same happens
        // when a later save has no employee_id.
        const Json fields = Json::parse(rowText(*saved, "fields").value_or("{}"), nullptr, false);
        // A string is taken without its JSON quotes, while a number is written out as text, so 7
        // becomes "7".
        if (fields.is_object() && fields.contains("employee_id"))
            ids = fields["employee_id"].is_string() ? fields["employee_id"].get<std::string>() : fields["employee_id"].dump();
    }
    // integerList reads a key of an object, so the text is wrapped in a small one. An id without a
    // user in this business is still listed, with a null name.
    for (const std::int64_t id : integerList(Json{{"ids", ids}}, "ids")) {
        const std::optional<Json> user = db.queryOne("SELECT username FROM users WHERE id = ? AND business_id = ?", {id, business});
        out.push_back(Json{{"employee_id", id}, {"employee_name", user ? rowValue(*user, "username") : Json(nullptr)}});
    }
    return out;
}

// Works out what a saved card still owes: final total less payments and discounts. A total of 1000
// with 600 paid and 50 discounted leaves 350. It returns 0 when there is no jobcards table, no
// such card in the business, or nothing left to pay.
double dueOf(Database& db, std::int64_t business, std::int64_t jobsheet)
{
    if (!hasTable(db, "jobcards"))
        return 0;
    // Has to run before the query below, which reads jobcard_payments even for a card without
    // payments.
    ensureJobcardPaymentTable(db);
    // Summing no rows gives NULL in SQL, and a total minus NULL is NULL as well. The outer
    // coalesce makes that 0, so an unpaid card owes its full total. The inner ones do the same for
    // single missing amounts.
    const std::optional<Json> row = db.queryOne(
        "SELECT coalesce(j.final_total_amount, 0) - coalesce((SELECT sum(coalesce(p.payment_amount, 0)) + sum(coalesce(p.discount_amount, 0)) "
        "FROM jobcard_payments p WHERE p.business_id = j.business_id AND p.jobsheet_id = j.id), 0) AS due "
        "FROM jobcards j WHERE j.id = ? AND j.business_id = ?",
        {jobsheet, business});
    const Json due = row ? rowValue(*row, "due") : Json(0);
    const double value = due.is_number() ? due.get<double>() : 0.0;
    // Money in whole paise, so that sums of decimals compare exactly.
    return value > 0.005 ? std::round(value * 100) / 100 : 0.0;
}

} // namespace

// Turns one home_jobcards row into the object the lists send. The row must carry id and
// business_id, as a SELECT * does, because the employees, the card lines and the amounts are
// looked up with them. Those lookups run again for each row of a page.
Json jobCardRow(Database& db, const Json& row)
{
    const std::int64_t id = rowInt(row, "id").value_or(0);
    const std::int64_t business = rowInt(row, "business_id").value_or(0);
    Json out{{"id", id},
             {"job_card_number", rowValue(row, "job_card_number")},
             {"jobcard_date", rowValue(row, "jobcard_date")},
             {"status", rowValue(row, "status")},
             {"reminder_status", rowValue(row, "reminder_status")},
             {"customer_id", rowValue(row, "customer_id")},
             {"created_at", rowValue(row, "created_at")},
             // What the lists show under "Created On", as the lead rows send it.
             {"time_ago", rowValue(row, "created_at")}};
    out["shopcustomer"] = Json{{"username", rowValue(row, "customer_name")}};
    // The server sends the vehicle as a one-object list.
    out["vehicle_info"] = Json::array({Json{{"vehicle_number", rowValue(row, "vehicle_number")}, {"vehicle_name", rowValue(row, "vehicle_name")}}});
    // A saved card has the same id in jobcards as its row in home_jobcards; that shared id is the
    // only link between them. Without a saved card the row is sent without the amounts set below.
    const std::optional<Json> saved =
        hasTable(db, "jobcards") ? db.queryOne("SELECT final_total_amount, fields, updated_at FROM jobcards WHERE id = ? AND business_id = ?", {id, business})
                                 : std::nullopt;
    out["assigneemployee"] = assignedEmployees(db, business, id, saved);
    // The first employee doubles as the card's single employee id. The key is left out when nobody
    // is assigned, as there is no element 0 to read.
    if (!out["assigneemployee"].empty())
        out["garage_employee_id"] = out["assigneemployee"][0]["employee_id"];
    // Runs before the amounts, so a saved card's total and due are written last and stand.
    addJobCardLines(db, business, id, out);
    // A saved card bills its final total, and owes it less what was paid and discounted.
    if (saved && rowValue(*saved, "final_total_amount").is_number()) {
        out["bill_amount"] = rowValue(*saved, "final_total_amount");
        out["due_amount"] = dueOf(db, business, id);
    }
    return out;
}

// Shapes home_leads rows for the reply. The page total is called totalPage here, total_pages for
// orders and total_page in the other lists, so the names can't be unified without breaking whoever
// reads them.
Reply leadPage(const Page& page)
{
    Json rows = Json::array();
    for (const Json& row : page.rows)
        rows.push_back(Json{{"id", rowValue(row, "id")}, {"name", rowValue(row, "name")}, {"countryCode", rowValue(row, "countryCode")},
                            {"phoneno", rowValue(row, "phoneno")}, {"inquiry", rowValue(row, "inquiry")},
                            {"status", rowValue(row, "status")}, {"time_ago", rowValue(row, "created_at")}});
    Reply reply = Reply::success("Lead list");
    reply.body["leads"] = std::move(rows);
    reply.body["totalPage"] = page.totalPages;
    return reply;
}

// Shapes home_orders rows for the reply. It applies no filter itself: the page passed in must
// already be limited to what the caller may see.
Reply orderPage(const Page& page)
{
    Json rows = Json::array();
    for (const Json& row : page.rows)
        rows.push_back(Json{{"id", rowValue(row, "id")}, {"status", rowValue(row, "status")}, {"name", rowValue(row, "name")},
                            {"username", rowValue(row, "username")}, {"mrp", rowValue(row, "mrp")},
                            {"created_at", rowValue(row, "created_at")}});
    Reply reply = Reply::success("Order list");
    reply.body["orders"] = std::move(rows);
    reply.body["total_pages"] = page.totalPages;
    return reply;
}

namespace {

// Serves both job cards and reminders, which share a table and differ in kind. statusKey names the
// request field and statusColumn the column it filters, so the reminder list can filter on
// reminder_status while job cards use status.
Reply jobCards(Call& call, const char* kind, const char* statusKey, const char* statusColumn)
{
    const std::int64_t business = businessOf(call);
    Filter f = ofBusiness(business);
    f.add("kind = ?", {std::string(kind)});
    f.like(call.body, {"job_card_number", "customer_name", "vehicle_number"});
    f.dates(call.body, "jobcard_date");
    if (const std::optional<std::int64_t> branch = optionalInteger(call.body, "branch_id"))
        f.add("branch_id = ?", {*branch});
    f.oneOf(call.body, statusKey, statusColumn);
    const Page page = pageOf(call, "home_jobcards", f, "id DESC");
    Json data = Json::array();
    for (const Json& row : page.rows) {
        data.push_back(jobCardRow(call.backend.db, row));
        // data.back() is the row just added. The details are written into it in place, before the
        // next push_back can move the array's elements.
        addSavedCardDetails(call, business, rowInt(row, "id").value_or(0), data.back());
    }
    Reply reply = Reply::success("Job card list");
    reply.body["data"] = std::move(data);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

// ---- the other lists ----

Reply appointments(Call& call)
{
    // Here start_date and end_date apply to the day of the appointment, not to the day it was
    // booked.
    Filter f = ofBusiness(businessOf(call));
    f.like(call.body, {"customer_name", "vehicle_number"});
    f.dates(call.body, "appointment_date");
    f.oneOf(call.body, "status", "status");
    const Page page = pageOf(call, "home_appointments", f, "id DESC");
    Json rows = Json::array();
    // time_ago carries the appointment date, unlike the other lists, which put created_at there.
    // Both draft ids are the appointment's own row id, not an id from home_jobcards.
    for (const Json& row : page.rows)
        rows.push_back(Json{{"id", rowValue(row, "id")},
                            {"customer_id", rowValue(row, "customer_id")},
                            {"status", rowValue(row, "status")},
                            {"time_ago", rowValue(row, "appointment_date")},
                            {"customer_info", Json{{"id", rowValue(row, "customer_id")}, {"username", rowValue(row, "customer_name")},
                                                   {"phoneno", rowValue(row, "phoneno")}, {"phone", rowValue(row, "phoneno")}}},
                            // The booking's draft job card carries the vehicle.
                            {"draft_jobsheet_id", rowValue(row, "id")},
                            {"draft_Job_Sheet", Json{{"id", rowValue(row, "id")}, {"vehicle_number", rowValue(row, "vehicle_number")}}}});
    Reply reply = Reply::success("Appointment list");
    reply.body["appointment_lists"] = std::move(rows);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

Reply salesmenAccess(Call& call)
{
    // The date range applies to the day the request was created.
    Filter f = ofBusiness(businessOf(call));
    f.like(call.body, {"username", "phoneno"});
    f.dates(call.body, "created_at");
    f.oneOf(call.body, "status", "status");
    const Page page = pageOf(call, "home_salesmen_access", f, "id DESC");
    Json rows = Json::array();
    // Name and phone are repeated at the top level and inside the nested objects, all from the
    // same columns. The business_detail texts are constants, the same for every row.
    for (const Json& row : page.rows)
        rows.push_back(Json{{"id", rowValue(row, "id")}, {"salesman_id", rowValue(row, "salesman_id")}, {"username", rowValue(row, "username")},
                            {"countryCode", rowValue(row, "countryCode")}, {"phoneno", rowValue(row, "phoneno")},
                            {"status", rowValue(row, "status")}, {"created_at", rowValue(row, "created_at")},
                            {"time_ago", rowValue(row, "created_at")},
                            {"salesmen_detail", Json{{"employee_name", rowValue(row, "username")}, {"employee_phone", rowValue(row, "phoneno")},
                                                     {"employee_country_code", rowValue(row, "countryCode")}}},
                            {"business_detail", Json{{"business_name", "Deshmukh Auto Parts"}, {"category_name", "Automobile"},
                                                     {"sub_category_name", "Spare Parts Dealer"}}},
                            {"user_detail", Json{{"countryCode", rowValue(row, "countryCode")}, {"phoneno", rowValue(row, "phoneno")}}}});
    Reply reply = Reply::success("Salesmen access list");
    reply.body["salesmen"] = std::move(rows);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

Reply leads(Call& call)
{
    // Customer calls have to branch off before businessOf, which refuses an account that has no
    // business.
    if (isCustomerCall(call))
        return customerLeads(call);
    Filter f = ofBusiness(businessOf(call));
    f.like(call.body, {"name", "phoneno", "inquiry"});
    f.dates(call.body, "created_at");
    f.oneOf(call.body, "status", "status");
    const Page page = pageOf(call, "home_leads", f, "id DESC");
    return leadPage(page);
}

Reply orders(Call& call)
{
    // As in leads, customers are handed over before the business lookup can refuse them.
    if (isCustomerCall(call))
        return customerOrders(call);
    Filter f = ofBusiness(businessOf(call));
    // Without order_type the list shows "order". Case and outer spaces don't matter, so " My_Order
    // " is read as "my_order", and an unknown type is refused rather than answered with an empty
    // list.
    const std::string type = lowerCased(trimmed(optionalText(call.body, "order_type").value_or("order")));
    if (type != "order" && type != "my_order")
        throw Refusal("Unknown order type.");
    f.add("order_type = ?", {type});
    f.like(call.body, {"name", "username"});
    f.oneOf(call.body, "status", "status");
    const Page page = pageOf(call, "home_orders", f, "id DESC");
    return orderPage(page);
}

// ---- the dashboard ----

Json countsBy(Database& db, const std::string& sql, const SqlParams& params)
{
    // Expects a query with the columns status and n, and returns them as an object such as
    // {"Pending": 2, "Accept": 1}. It starts as an empty object so that no rows gives {} and not
    // null. A group without a status text is skipped, as it has no key to go under.
    Json counts = Json::object();
    for (const Json& row : db.query(sql, params)) {
        if (const std::optional<std::string> status = rowText(row, "status"))
            counts[*status] = rowValue(row, "n");
    }
    return counts;
}

Reply overview(Call& call)
{
    // The date range covers the job cards, the two registers and the amounts due. Leads,
    // reminders, access requests, appointments and orders are counted over all time.
    const std::int64_t business = businessOf(call);
    Filter cards = ofBusiness(business);
    cards.add("kind = 'jobcard'", {});
    cards.dates(call.body, "jobcard_date");
    Database& db = call.backend.db;
    // Column and table become part of the SQL text, so they are passed as constants; the filter's
    // values stay bound parameters.
    const auto grouped = [&](const std::string& column, const std::string& table, const Filter& f) {
        return countsBy(db, "SELECT " + column + " AS status, COUNT(*) AS n FROM " + table + " WHERE 1 = 1" + f.sql + " GROUP BY " + column, f.params);
    };
    // Reminders get a filter of their own because cards is already fixed to kind 'jobcard' and to
    // the date range.
    Filter reminders = ofBusiness(business);
    reminders.add("kind = 'reminder'", {});
    Reply reply = Reply::success("Dashboard overview");
    reply.body["jobsheet_status_counts"] = grouped("status", "home_jobcards", cards);
    reply.body["lead_status_counts"] = grouped("status", "home_leads", ofBusiness(business));
    reply.body["remaining_jobsheet_status_counts"] = grouped("reminder_status", "home_jobcards", reminders);
    // The request records also count "All".
    const auto withAll = [](Json counts) {
        // Works on its own copy of the counts. The sum is taken before "All" is added, so the
        // total doesn't count itself.
        std::int64_t all = 0;
        for (const auto& [status, n] : counts.items())
            all += n.is_number_integer() ? n.get<std::int64_t>() : 0;
        counts["All"] = all;
        return counts;
    };
    reply.body["salesman_access_counts"] = withAll(grouped("status", "home_salesmen_access", ofBusiness(business)));
    reply.body["book_appointment_counts"] = withAll(grouped("status", "home_appointments", ofBusiness(business)));
    // Both order types are counted together. The three orders that seed adds for business 1 give
    // Pending 2, Accept 1 and All 3, while order_list without a type shows two of them.
    reply.body["order_counts"] = withAll(grouped("status", "home_orders", ofBusiness(business)));
    const auto count = [&](const std::string& what, const Filter& f) {
        const std::optional<Json> row = db.queryOne("SELECT " + what + " AS n FROM home_jobcards WHERE 1 = 1" + f.sql, f.params);
        return row ? rowValue(*row, "n") : Json(0);
    };
    // Uses the same filter as jobsheet_status_counts, so cancelled cards are part of this total,
    // though they are left out of the amounts due below.
    reply.body["total_jobsheet"] = count("COUNT(*)", cards);
    // The registers count what they hold, not what the cards name.
    const auto registered = [&](const std::string& table) {
        // Here the range applies to created_at: with dates given, these are the customers and
        // vehicles registered in that period, not the full registers.
        Filter f = ofBusiness(business);
        f.dates(call.body, "created_at");
        return db.queryInt("SELECT COUNT(*) FROM " + table + " WHERE 1 = 1" + f.sql, f.params);
    };
    reply.body["total_customer"] = registered("customers");
    reply.body["total_vehicle"] = registered("vehicles");
    // What the saved cards of the range still owe, cancelled and draft cards left out.
    double due = 0;
    std::int64_t owing = 0;
    // A copy, so the extra conditions don't change the filter the counts above use.
    Filter saved = cards;
    // Both spellings are excluded. COALESCE keeps cards with a NULL status in, since NULL NOT IN
    // (...) is not true and would drop them.
    saved.add("lower(COALESCE(status, '')) NOT IN ('canceled', 'cancelled')", {});
    // Matches on the id shared with jobcards, so home_jobcards rows without a saved card, such as
    // a demo row that was never saved, also drop out.
    saved.add("id IN (SELECT id FROM jobcards WHERE is_draft = 0)", {});
    for (const Json& row : db.query("SELECT id FROM home_jobcards WHERE 1 = 1" + saved.sql, saved.params)) {
        const double d = dueOf(db, business, rowInt(row, "id").value_or(0));
        // dueOf returns exactly 0 for a settled card, so a stray fraction of a paisa doesn't count
        // as an owing card.
        if (d > 0) {
            due += d;
            ++owing;
        }
    }
    // Each due is rounded already, but adding doubles can drift again: 0.1 + 0.2 gives
    // 0.30000000000000004, which becomes 0.3 here.
    reply.body["total_due"] = std::round(due * 100) / 100;
    reply.body["total_due_payment_jobsheet_count"] = owing;
    return reply;
}

// ---- status changes ----

// Sets `column` of the business's row named by `idKey`; refuses an unknown row or a blank status.
Reply setStatus(Call& call, const std::string& table, const std::string& idKey, const std::string& statusKey, const std::string& column,
                const std::string& extra, const std::string& done, const std::string& noun)
{
    // Comes first because it also creates the tables the UPDATE writes to.
    const std::int64_t business = businessOf(call);
    const std::int64_t id = requiredInteger(call.body, idKey);
    const std::string status = trimmed(requiredText(call.body, statusKey));
    if (status.empty())
        throw Refusal("The " + statusKey + " field is required.");
    // extra is added to the end of the WHERE clause, so it must be empty or start with " AND", and
    // must hold no ? mark, because the four values are fixed. The status is stored as sent, apart
    // from outer spaces; a caller that takes only certain words checks them first, as
    // accessDecision does.
    const int changed = call.backend.db.execute(
        "UPDATE " + table + " SET " + column + " = ?, updated_at = ? WHERE id = ? AND business_id = ?" + extra,
        {status, call.backend.timestamp(), id, business});
    // SQLite counts the rows an UPDATE matches, even if the value stays the same, so sending the
    // same status twice succeeds both times. An id that belongs to another business gets the same
    // answer as one that doesn't exist.
    if (changed == 0)
        throw Refusal(noun + " not found.");
    return Reply::success(done);
}

Reply reminderStatus(Call& call)
{
    // Throws if the reminder is unknown or belongs to another business, so the lines below run
    // only after a successful change.
    Reply reply = setStatus(call, "home_jobcards", "jobsheet_id", "reminder_status", "reminder_status", " AND kind = 'reminder'",
                            "Reminder status updated successfully", "Reminder");
    // Reads the row back so the reply shows the stored values, including the new updated_at. The
    // id alone is enough here because setStatus has just matched it against the business.
    const std::optional<Json> row = call.backend.db.queryOne("SELECT * FROM home_jobcards WHERE id = ?", {requiredInteger(call.body, "jobsheet_id")});
    if (row)
        reply.body["garage_jobsheet"] = Json{{"id", rowValue(*row, "id")}, {"status", rowValue(*row, "status")},
                                             {"reminder_status", rowValue(*row, "reminder_status")}, {"updated_at", rowValue(*row, "updated_at")}};
    return reply;
}

Reply accessDecision(Call& call)
{
    // Accepts several spellings but stores one of three words, so the dashboard groups don't split
    // into "Accept" and "accepted".
    const std::string status = lowerCased(trimmed(requiredText(call.body, "status")));
    if (status != "accept" && status != "accepted" && status != "reject" && status != "rejected" && status != "pending")
        throw Refusal("Unknown access status.");
    // The chosen word is written back into the body because setStatus reads it from there. rfind
    // with position 0 tests the start of the text, so "accept" and "accepted" both become
    // "Accept"; of the words let through above, what remains is a form of "reject".
    call.body["status"] = status == "pending" ? "Pending" : status.rfind("accept", 0) == 0 ? "Accept" : "Reject";
    return setStatus(call, "home_salesmen_access", "access_id", "status", "status", "", "Salesmen access updated successfully", "Access request");
}

Reply orderStatus(Call& call)
{
    // There is no condition on order_type, so this changes orders of both types.
    return setStatus(call, "home_orders", "order_id", "status", "status", "", "Order status updated successfully", "Order");
}

} // namespace

} // namespace home

// Connects the request names to the handlers. Every one is registered for signed-in calls, which
// is what lets the handlers look up the business by the caller's user id. Assigning to a name
// already in the table replaces its handler.
void addHomeEndpoints(EndpointTable& endpoints)
{
    using namespace home;
    endpoints["garage_shop_dashboard_overview"] = {Access::SignedIn, overview};
    // A jobsheet_id in the request switches from the list to that single card, and the search,
    // page and status fields are then not read here.
    endpoints["garage_shop_jobcard_list"] = {Access::SignedIn, [](Call& call) {
        if (optionalText(call.body, "jobsheet_id"))
            return jobCardById(call);
        return jobCards(call, "jobcard", "status", "status");
    }};
    endpoints["garage_shop_jobcard_reminder_list"] = {
        Access::SignedIn, [](Call& call) { return jobCards(call, "reminder", "reminder_status", "reminder_status"); }};
    endpoints["garage_shop_book_appointment_list"] = {Access::SignedIn, appointments};
    endpoints["salesmen_access_list"] = {Access::SignedIn, salesmenAccess};
    endpoints["lead_list"] = {Access::SignedIn, leads};
    endpoints["order_list"] = {Access::SignedIn, orders};
    // The kind condition matters because cards and reminders share one table: with it, a
    // reminder's id is answered with "Job card not found." instead of having its status changed.
    endpoints["garage_shop_jobcard_status_update"] = {Access::SignedIn, [](Call& call) {
        return setStatus(call, "home_jobcards", "jobsheet_id", "status", "status", " AND kind = 'jobcard'", "Status updated successfully", "Job card");
    }};
    endpoints["lead_status_update"] = {Access::SignedIn, [](Call& call) {
        return setStatus(call, "home_leads", "lead_id", "status", "status", "", "Inquiry status updated successfully", "Inquiry");
    }};
    // Needs a handler of its own rather than plain setStatus because its reply also carries the
    // changed row.
    endpoints["garage_shop_jobcard_reminder_status_update"] = {Access::SignedIn, reminderStatus};
    endpoints["garage_shop_book_appointment_status_update"] = {Access::SignedIn, [](Call& call) {
        return setStatus(call, "home_appointments", "appointment_id", "status", "status", "", "Appointment status updated successfully",
                         "Appointment");
    }};
    endpoints["garage_request_accepted_rejected"] = {Access::SignedIn, accessDecision};
    endpoints["order_status_update"] = {Access::SignedIn, orderStatus};
}

} // namespace standin
