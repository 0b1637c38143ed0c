// What happened to a job card: its deletes, the past job cards of a vehicle or a customer,
// the activity log of a job card, lead, order or access request, and a salesman's visits to
// a garage or shop. The tables are made (and seeded for the demo garage) on first use.
//
// garage_shop_jobcard_delete   jobsheet_id -> status, message
// customer_job_draft_delete    job_draft_id -> status, message
// repair_history_list          vehicle_id or customer_id, page -> repair_history (5 a page), total_page
// garage_shop_activity_list    action_modal, jobsheet_id | lead_id | order_id | salesmen_access_id, page
//                              -> data (day groups: date_label, activities), total_page, current_page
// salesman_user_activity       profile_id, page -> salesman_activities (visits), total_page
// salesman_user_history        profile_id, page -> salesman_activities (visits), total_page

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"

#include <string>
#include <vector>

namespace standin {

namespace history {

namespace {

// Rows per page, used both as the LIMIT and to work out `total_page` for the repair history. One
// value must serve both: a different size in either place would make the page count disagree with
// what the pages hold.
constexpr std::int64_t kHistoryPageSize = 5;
constexpr std::int64_t kActivityPageSize = 10;
// History rows made from job cards: their card id plus this, apart from the recorded invoices.
constexpr std::int64_t kCardHistoryIds = 1000000;

// Plain inserts with no check for rows already there, so a second run would double the demo data.
// ensureTables calls it inside the transaction that creates the tables. The rows point at fixed
// ids: business 1, customer 1 and vehicle 1.
void seed(Database& db)
{
    // Seven past job cards of the demo vehicle MH12AB1234 (customer Anil Sharma), newest first.
    struct Past {
        const char* number;
        const char* date;
        // Kept as text, like the `meter_reading` column, and sent to the client as text.
        const char* reading;
        double amount;
        const char* status;
        // Free text rather than a number: the samples hold a count of days, "N/A", an empty string
        // and the word "null", and repairHistoryList passes each through unchanged.
        const char* dueDays;
        std::int64_t nextKm;
    };
    const Past past[] = {
        {"INV-0807", "2026-11-20 10:15:00", "48200", 3450, "Completed", "120", 53200},
        {"INV-0806", "2026-08-02 09:40:00", "43150", 2150.5, "Delivered", "N/A", 0},
        {"INV-0805", "2026-05-11 17:05:00", "38900", 5800, "Completed", "", 43900},
        {"INV-0804", "2026-02-18 11:30:00", "34020", 1250, "Pending", "null", 0},
        {"INV-0803", "2025-11-03 12:00:00", "29870", 4100, "Overdue", "15", 34870},
        {"INV-0802", "2025-07-22 15:45:00", "25010", 980, "Delivered", "", 0},
        {"INV-0801", "2025-03-09 10:00:00", "20040", 2600, "Completed", "", 25040},
    };
    for (const Past& p : past)
        db.execute("INSERT INTO repair_history (business_id, customer_id, vehicle_id, invoice_number, jobcard_date, meter_reading, "
                   "total_amount, status, days_until_reminder, next_reminder_km) VALUES (1, 1, 1, ?, ?, ?, ?, ?, ?, ?)",
                   {std::string(p.number), std::string(p.date), std::string(p.reading), p.amount, std::string(p.status),
                    std::string(p.dueDays), p.nextKm});

    // One line of a subject's log. `modal` and `subject` together say what the line is about, and
    // activityList selects by this pair, so job card 1 and lead 1 keep separate logs although both
    // have the subject "1".
    struct Entry {
        const char* modal;
        const char* subject;
        // Text, because `subject_id` is a TEXT column and both activityList and jobcardDelete bind
        // the id as a string.
        const char* action;
        const char* description;
        const char* loginType;
        const char* user;
        // Date, one space, then time. activityList cuts at that space to group by day, so another
        // layout would change the grouping.
        const char* at;
    };
    const Entry entries[] = {
        {"job_sheet", "1", "Job Created", "Job card JC-1001 created", "garage", "Ravi Kumar", "2026-12-01 09:05:00"},
        {"job_sheet", "1", "Employee Assigned", "Meena Patil assigned", "garage", "Ravi Kumar", "2026-12-01 09:20:00"},
        {"job_sheet", "1", "Remark Added", "Please check the brake noise too.", "customer", "Anil Sharma", "2026-12-02 18:40:00"},
        {"job_sheet", "1", "Status Changed", "Status changed to Pending", "garage_employee", "Meena Patil", "2026-12-03 11:10:00"},
        {"job_sheet", "2", "Job Created", "Job card JC-1002 created", "garage", "Ravi Kumar", "2026-12-02 10:00:00"},
        {"job_sheet", "2", "Payment Added", "Advance of 500 received", "garage", "Ravi Kumar", "2026-12-02 10:30:00"},
        {"lead", "1", "Lead Created", "Quote for a full service", "garage", "Ravi Kumar", "2026-12-05 12:00:00"},
        {"order", "1", "Order Placed", "Engine Oil 5W-30 (4 L)", "customer", "Anil Sharma", "2026-12-06 16:25:00"},
        {"salesmen_access", "1", "Access Requested", "Rahul Deshmukh asked for access", "salesman", "Rahul Deshmukh", "2026-12-07 09:00:00"},
    };
    for (const Entry& e : entries)
        db.execute("INSERT INTO activity_log (business_id, action_modal, subject_id, action, description, login_type, username, created_at) "
                   "VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
                   {std::string(e.modal), std::string(e.subject), std::string(e.action), std::string(e.description),
                    std::string(e.loginType), std::string(e.user), std::string(e.at)});

    // A visit belongs to a `profile_id` and carries no business, which is why salesmanVisits needs
    // no businessOf call.
    struct Visit {
        std::int64_t profile;
        const char* salesman;
        const char* callStatus;
        const char* remark;
        // Empty for a call that led to no visit; salesmanVisits then replies with a null
        // `visited_date`.
        const char* visited;
        const char* nextFollowUp;
    };
    const Visit visits[] = {
        {1, "Rahul Deshmukh", "Interested", "Wants a demo next week", "2026-12-08 11:00:00", "2026-12-15"},
        {1, "Rahul Deshmukh", "Callback", "Owner busy, call back", "2026-12-08 16:30:00", "2026-12-09"},
        {1, "Rahul Deshmukh", "Not Connected", "", "", ""},
        {2, "Rahul Deshmukh", "Interested", "Asked for the price list", "2026-12-10 10:15:00", "2026-12-12"},
    };
    for (const Visit& v : visits)
        db.execute("INSERT INTO salesman_visits (profile_id, sales_man_name, callstatus, remark, visited_date, next_follow_up_date) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {v.profile, std::string(v.salesman), std::string(v.callStatus), std::string(v.remark), std::string(v.visited),
                    std::string(v.nextFollowUp)});
}

// Creates this module's four tables once, with the demo rows. Handlers reach it directly or
// through businessOf, and it must run before their first query on these tables, since SQLite
// reports an error for a table that doesn't exist.
void ensureTables(Database& db)
{
    // `salesman_visits` is the last table the script creates, and script and seed share one
    // transaction, so finding it means the other three exist too. A table added to the script
    // later would not appear in a database that already has this one.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'salesman_visits'"))
        return;
    // All or nothing: if a statement or the seed throws, no table should remain, so the check
    // above fails again on the next call and the whole setup is retried.
    db.transaction([&] {
        db.exec(R"(
CREATE TABLE IF NOT EXISTS repair_history (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  customer_id INTEGER,
  vehicle_id INTEGER,
  invoice_number TEXT,
  jobcard_date TEXT,
  meter_reading TEXT,
  total_amount REAL,
  status TEXT,
  days_until_reminder TEXT,
  next_reminder_km INTEGER
);
CREATE TABLE IF NOT EXISTS activity_log (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  action_modal TEXT NOT NULL,
  subject_id TEXT NOT NULL,
  action TEXT,
  description TEXT,
  login_type TEXT,
  username TEXT,
  created_at TEXT
);
CREATE TABLE IF NOT EXISTS customer_job_drafts (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL,
  vehicle_number TEXT,
  created_at TEXT
);
CREATE TABLE IF NOT EXISTS salesman_visits (
  id INTEGER PRIMARY KEY,
  profile_id INTEGER NOT NULL,
  sales_man_name TEXT,
  callstatus TEXT,
  remark TEXT,
  visited_date TEXT,
  next_follow_up_date TEXT
);
)");
        // The demo rows name business 1, so they are added only where that business already
        // exists. The tables exist afterwards either way, so a business 1 created later gets no
        // demo history.
        if (db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
            seed(db);
    });
}

// Gives the business whose rows the caller may see. It also makes the tables, so a handler that
// starts with this call can query `repair_history` and `activity_log` without a check of its own.
std::int64_t businessOf(Call& call)
{
    ensureTables(call.backend.db);
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    // An unknown user and a user without a business end the same way: no value here, and the
    // refusal below.
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Reads the page number, counted from 1. A request without one gets page 1, and zero or a negative
// number is refused because it would give a negative offset.
std::int64_t pageOf(const Json& body)
{
    const std::int64_t page = optionalInteger(body, "page").value_or(1);
    if (page < 1)
        throw Refusal("Invalid page.");
    // A page past any real list is an empty one; the cap keeps the offset from overflowing.
    return std::min<std::int64_t>(page, 1000000);
}

// Rounds up, so a part-filled last page counts: 7 rows at 5 a page give (7 + 4) / 5 = 2, and 10
// rows give 14 / 5 = 2. No rows means 0 pages, not 1.
std::int64_t pagesFor(std::int64_t rows, std::int64_t size) { return rows == 0 ? 0 : (rows + size - 1) / size; }

// Lets jobcardDelete skip tables that ensureTables doesn't create and that may not exist yet; a
// DELETE on a missing table would throw and roll back the rest.
bool tableExists(Database& db, const char* table)
{
    return db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}).has_value();
}

// ---- deletes ----

Reply jobcardDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t id = requiredInteger(call.body, "jobsheet_id");
    Database& db = call.backend.db;
    // Counts the places the card was found in. It may have a list row, a saved card or both, and
    // one of them is enough for success.
    int removed = 0;
    // The saved card goes with its list row, so that no endpoint finds it again.
    db.transaction([&] {
        // `home_jobcards` holds rows of other kinds as well, so the `kind` condition keeps an id
        // of another kind from being deleted here.
        if (tableExists(db, "home_jobcards"))
            removed += db.execute("DELETE FROM home_jobcards WHERE id = ? AND business_id = ? AND kind = 'jobcard'", {id, business});
        // The business is part of the condition, so a card of another business is left alone and
        // reported as not found.
        if (tableExists(db, "jobcards") && db.execute("DELETE FROM jobcards WHERE id = ? AND business_id = ?", {id, business}) > 0) {
            ++removed;
            // The line work is deleted by card id alone, with no business in the condition. That
            // is right only inside this branch, where the delete above has just shown that the
            // card belongs to the caller's business. Moving it out would let an id from another
            // business lose its lines.
            if (tableExists(db, "jobcard_line_work"))
                db.execute("DELETE FROM jobcard_line_work WHERE jobsheet_id = ?", {id});
            if (tableExists(db, "jobcard_payments"))
                db.execute("DELETE FROM jobcard_payments WHERE jobsheet_id = ? AND business_id = ?", {id, business});
        }
    });
    // Checked after the transaction, which in this case has deleted nothing, so there is nothing
    // to undo.
    if (removed == 0)
        throw Refusal("Job card not found.");
    // Remarks are keyed by a family and an owner id, so both are needed: the same number in
    // another family is a different subject. The id is bound as text.
    if (tableExists(db, "remarks"))
        db.execute("DELETE FROM remarks WHERE business_id = ? AND family = 'jobsheet' AND owner_id = ?", {business, std::to_string(id)});
    // Needs no tableExists check, because businessOf has already created `activity_log`.
    db.execute("DELETE FROM activity_log WHERE business_id = ? AND action_modal = 'job_sheet' AND subject_id = ?", {business, std::to_string(id)});
    return Reply::success("Job card deleted successfully");
}

// Drafts belong to a user, not a business, so this works for an account that has no business
// profile. It calls ensureTables itself because it doesn't go through businessOf.
Reply draftDelete(Call& call)
{
    ensureTables(call.backend.db);
    const std::int64_t id = requiredInteger(call.body, "job_draft_id");
    // With the user in the condition, someone else's draft gets the same "not found" reply as an
    // id that doesn't exist.
    const int removed = call.backend.db.execute("DELETE FROM customer_job_drafts WHERE id = ? AND user_id = ?", {id, call.userId.value_or(0)});
    if (removed == 0)
        throw Refusal("Draft job card not found.");
    return Reply::success("Draft job card deleted successfully");
}

// ---- past job cards ----

Reply repairHistoryList(Call& call)
{
    // The list is one SQL text built from two halves, recorded invoices and the business's own job
    // cards. It is run twice, once to count and once for the page, so both runs see the same
    // filter.
    const std::int64_t business = businessOf(call);
    const std::optional<std::string> vehicle = optionalText(call.body, "vehicle_id");
    const std::optional<std::string> customer = optionalText(call.body, "customer_id");
    const std::int64_t page = pageOf(call.body);
    // If both ids are given the vehicle wins and the customer is ignored, as each `vehicle ?`
    // choice below shows.
    if (!vehicle && !customer)
        throw Refusal("Please give a vehicle or a customer.");
    Database& db = call.backend.db;
    // The second half of the query reads `home_jobcards` without checking that it exists, so this
    // call must come before it.
    home::ensureTables(db, call.backend.timestamp());
    // The invoices recorded before, then the business's own job cards of the vehicle or the
    // customer: a customer with cards has a history. Card rows take ids past the invoices'.
    const bool saved = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'jobcards'").has_value();
    std::string sql = "SELECT id, customer_id, vehicle_id, invoice_number, jobcard_date, meter_reading, total_amount, status, "
                      "days_until_reminder, next_reminder_km FROM repair_history WHERE business_id = ? AND ";
    // Placeholders are filled by position, so values must be pushed in the order their question
    // marks appear in `sql`. For vehicle 1 of business 1 the list ends as 1, "1", 1000000, 1, "1".
    SqlParams params{business};
    // The request's id is text, so the column is cast to text as well. The match is exact: "1"
    // finds vehicle 1, while "01" or "abc" finds nothing and raises no error.
    sql += vehicle ? "CAST(vehicle_id AS TEXT) = ?" : "CAST(customer_id AS TEXT) = ?";
    params.push_back(vehicle ? *vehicle : *customer);
    // UNION ALL pairs columns by position and takes their names from the first half, so both lists
    // must keep the same order. That is how `job_card_number` comes out as `invoice_number`. Card
    // 7 gets the id 1000007.
    sql += " UNION ALL SELECT ? + h.id, h.customer_id, v.id, h.job_card_number, h.jobcard_date, NULL, ";
    // The amount is in the saved card. It is 0 when the `jobcards` table doesn't exist yet, or
    // when the list row has no saved card to join.
    sql += saved ? "coalesce(j.final_total_amount, 0)" : "0";
    // Cards name their vehicle by number, so the vehicle's id comes from a join within the same
    // business. The LEFT JOIN keeps a card whose number matches no vehicle: it appears in the
    // customer's history with a null `vehicle_id`, but not in a vehicle's, where the filter
    // compares that null.
    sql += ", h.status, NULL, 0 FROM home_jobcards h LEFT JOIN vehicles v ON v.business_id = h.business_id AND v.vehicle_number = h.vehicle_number ";
    if (saved)
        sql += "LEFT JOIN jobcards j ON j.id = h.id AND j.business_id = h.business_id ";
    sql += "WHERE h.business_id = ? AND h.kind = 'jobcard' AND ";
    sql += vehicle ? "CAST(v.id AS TEXT) = ?" : "CAST(h.customer_id AS TEXT) = ?";
    params.push_back(kCardHistoryIds);
    params.push_back(business);
    params.push_back(vehicle ? *vehicle : *customer);
    const std::int64_t total = db.queryInt("SELECT COUNT(*) FROM (" + sql + ")", params);
    // The count takes no LIMIT or OFFSET, so the two extra values go into a copy.
    SqlParams pageParams = params;
    pageParams.push_back(kHistoryPageSize);
    // Page 1 skips nothing and page 2 skips 5 rows. The seven demo invoices alone fill page 1 and
    // leave two for page 2.
    pageParams.push_back((page - 1) * kHistoryPageSize);
    // The invoices are addressed on the host the client reached.
    const std::string host = call.header ? call.header("Host") : std::string();
    Json rows = Json::array();
    // The outer SELECT makes the sort and the limit apply to both halves together. Dates are text,
    // and year-first dates with fixed widths sort in time order.
    for (const Json& row : db.query("SELECT * FROM (" + sql + ") ORDER BY jobcard_date DESC LIMIT ? OFFSET ?", pageParams)) {
        const std::string number = rowText(row, "invoice_number").value_or("");
        // Ids from kCardHistoryIds up are job cards. They get an empty `invoice_url`, because
        // invoicePdf looks numbers up in `repair_history` alone and would find no document for
        // them. The address is also empty when the host isn't known.
        const bool invoice = rowInt(row, "id").value_or(0) < kCardHistoryIds;
        Json out{{"id", rowValue(row, "id")},
                 {"invoice_number", number},
                 {"customer_id", rowValue(row, "customer_id")},
                 {"vehicle_id", rowValue(row, "vehicle_id")},
                 {"status", rowValue(row, "status")},
                 {"meter_reading", rowValue(row, "meter_reading")},
                 {"date", rowValue(row, "jobcard_date")},
                 {"total_amount", rowValue(row, "total_amount")},
                 {"invoice_url", host.empty() || !invoice ? std::string() : "http://" + host + "/invoices/" + number + ".pdf"},
                 {"next_reminder_km", rowValue(row, "next_reminder_km")},
                 {"days_until_reminder", rowValue(row, "days_until_reminder")},
                 {"qr_url", nullptr}};
        const std::optional<std::int64_t> owner = rowInt(row, "customer_id");
        const std::optional<Json> customerRow =
            owner ? db.queryOne("SELECT username, countryCode, phoneno, email FROM customers WHERE id = ? AND business_id = ?", {*owner, business})
                  : std::nullopt;
        // Without a matching customer in this business, the `shopcustomer` key is left out rather
        // than sent as null.
        if (customerRow)
            out["shopcustomer"] = Json{{"username", rowValue(*customerRow, "username")}, {"countryCode", rowValue(*customerRow, "countryCode")},
                                       {"phoneno", rowValue(*customerRow, "phoneno")}, {"email", rowValue(*customerRow, "email")}};
        rows.push_back(std::move(out));
    }
    Reply reply = Reply::success("Repair history");
    reply.body["repair_history"] = std::move(rows);
    reply.body["total_page"] = pagesFor(total, kHistoryPageSize);
    return reply;
}

// ---- activity ----

Reply activityList(Call& call)
{
    // Finds the subject, widens it to the log names that belong with it, then reads one page of
    // entries and groups them by day.
    const std::int64_t business = businessOf(call);
    const std::int64_t page = pageOf(call.body);
    // The subject is the first id given; an access request must name its request.
    struct Subject {
        const char* key;
        const char* modal;
    };
    // The order is the priority: a request with both `jobsheet_id` and `lead_id` gets the job
    // card's log.
    const Subject subjects[] = {{"jobsheet_id", "job_sheet"}, {"lead_id", "lead"}, {"order_id", "order"}, {"salesmen_access_id", "salesmen_access"}};
    const std::optional<std::string> modal = optionalText(call.body, "action_modal");
    std::optional<std::string> subjectId;
    std::string subjectModal;
    for (const Subject& s : subjects) {
        if (const std::optional<std::string> id = optionalText(call.body, s.key)) {
            subjectId = id;
            subjectModal = s.modal;
            break;
        }
    }
    if (!subjectId)
        throw Refusal("Please give a job card, lead, order or access request.");
    // `action_modal` serves only this check; the log shown follows from which id was sent. So
    // `salesmen_access` with a `jobsheet_id` is refused, while a `salesmen_access_id` with no
    // `action_modal` is accepted.
    if (modal == std::string("salesmen_access") && subjectModal != "salesmen_access")
        throw Refusal("Please give the access request (salesmen_access_id).");
    // A reminder's log is its job card's; a customer's lead is a lead.
    std::vector<std::string> modals{subjectModal};
    if (subjectModal == "job_sheet")
        modals.push_back("reminder_job_sheet");
    if (subjectModal == "lead")
        modals.push_back("customer_lead");
    // One placeholder for each name in `modals`, pushed in the same order. Lead 1 gives "?, ?" and
    // the values business, "1", "lead", "customer_lead". An order has a single name and keeps the
    // one "?".
    std::string in = "?";
    SqlParams params{business, *subjectId};
    params.push_back(modals.front());
    for (std::size_t i = 1; i < modals.size(); ++i) {
        in += ", ?";
        params.push_back(modals[i]);
    }
    Database& db = call.backend.db;
    const std::string where = "business_id = ? AND subject_id = ? AND action_modal IN (" + in + ")";
    // Counts entries, not days, and must run before the limit and offset are added to `params`.
    const std::int64_t total = db.queryInt("SELECT COUNT(*) FROM activity_log WHERE " + where, params);
    params.push_back(kActivityPageSize);
    params.push_back((page - 1) * kActivityPageSize);
    Json days = Json::array();
    // Grouping relies on this order, which puts entries of one day next to each other. The id
    // decides between entries with the same time, so paging stays steady.
    for (const Json& row : db.query("SELECT * FROM activity_log WHERE " + where + " ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?", params)) {
        const std::string at = rowText(row, "created_at").value_or("");
        // "2026-12-02 18:40:00" gives "2026-12-02". With no space, `find` returns npos and the
        // whole text is the day.
        const std::string day = at.substr(0, at.find(' '));
        // Comparing with the last group is enough because the rows are sorted. Demo job card 1
        // gives three groups: 3 December, 2 December, and 1 December with two entries. A day cut
        // by a page end starts a new group on the next page, so a client that joins pages must
        // merge equal labels.
        if (days.empty() || days.back()["date_label"] != day)
            days.push_back(Json{{"date_label", day}, {"activities", Json::array()}});
        // `created_at` is the full text, while `created_date` carries what follows the space, here
        // "18:40:00". The length test keeps `substr` from starting past the end when there is no
        // space; the whole value is sent then.
        days.back()["activities"].push_back(Json{{"id", rowValue(row, "id")},
                                                 {"login_type", rowValue(row, "login_type")},
                                                 {"action", rowValue(row, "action")},
                                                 {"action_modal", rowValue(row, "action_modal")},
                                                 {"description", rowValue(row, "description")},
                                                 {"created_at", at},
                                                 {"created_date", at.size() > day.size() ? at.substr(day.size() + 1) : at},
                                                 {"user_info", Json{{"username", rowValue(row, "username")}}}});
    }
    Reply reply = Reply::success("Activity list");
    reply.body["data"] = std::move(days);
    reply.body["total_page"] = pagesFor(total, kActivityPageSize);
    // The page as pageOf returned it, so a request beyond the cap sees the capped number.
    reply.body["current_page"] = page;
    return reply;
}

// Serves both salesman endpoints, so a change to the reply reaches both.
Reply salesmanVisits(Call& call)
{
    ensureTables(call.backend.db);
    const std::int64_t profile = requiredInteger(call.body, "profile_id");
    const std::int64_t page = pageOf(call.body);
    Database& db = call.backend.db;
    const std::int64_t total = db.queryInt("SELECT COUNT(*) FROM salesman_visits WHERE profile_id = ?", {profile});
    Json visits = Json::array();
    // Sorted by id, so visits come in the order they were numbered, unlike the newest-first lists
    // above. Visit dates can be empty and would not give a usable order.
    for (const Json& row : db.query("SELECT * FROM salesman_visits WHERE profile_id = ? ORDER BY id LIMIT ? OFFSET ?",
                                    {profile, kActivityPageSize, (page - 1) * kActivityPageSize})) {
        const std::string visited = rowText(row, "visited_date").value_or("");
        // `time_ago` and `visited_date` carry the same stored text. They differ when there was no
        // visit: the first is then an empty string, the second null.
        visits.push_back(Json{{"id", rowValue(row, "id")},
                              {"remark", rowValue(row, "remark")},
                              {"sales_man_name", rowValue(row, "sales_man_name")},
                              {"next_follow_up_date", rowValue(row, "next_follow_up_date")},
                              {"callstatus", rowValue(row, "callstatus")},
                              {"time_ago", visited},
                              {"visited_date", visited.empty() ? Json(nullptr) : Json(visited)}});
    }
    Reply reply = Reply::success("Salesman activity");
    reply.body["salesman_activities"] = std::move(visits);
    reply.body["total_page"] = pagesFor(total, kActivityPageSize);
    return reply;
}

} // namespace

} // namespace history

// Turns a path such as "/invoices/INV-0801.pdf" into a one-page document. It returns nothing both
// for a path of another shape and for a number that isn't recorded, so the caller can't tell the
// two apart.
std::optional<std::string> invoicePdf(Database& db, const std::string& path)
{
    static const std::string prefix = "/invoices/";
    static const std::string suffix = ".pdf";
    // The length test refuses "/invoices/.pdf", which has the right start and end but no number
    // between them.
    if (!path.starts_with(prefix) || !path.ends_with(suffix) || path.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    // For "/invoices/INV-0801.pdf" that is 22 - 10 - 4 = 8 characters, "INV-0801".
    const std::string number = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    // An invoice may be asked for before a history endpoint has run, so the tables may not exist
    // yet.
    history::ensureTables(db);
    const std::optional<Json> row =
        db.queryOne("SELECT invoice_number, jobcard_date, total_amount FROM repair_history WHERE invoice_number = ?", {number});
    if (!row)
        return std::nullopt;
    // A number is written with `dump`, so 2150.5 prints as 2150.5. A string is taken as it is,
    // because `dump` would put quotes around it.
    const Json amount = rowValue(*row, "total_amount");
    return onePagePdf({"Invoice " + rowText(*row, "invoice_number").value_or(""), "Date: " + rowText(*row, "jobcard_date").value_or(""),
                       "Amount: " + (amount.is_string() ? amount.get<std::string>() : amount.dump())});
}

// Every entry asks for a signed-in user, and businessOf and draftDelete depend on that: they find
// the caller's rows through `userId`.
void addHistoryEndpoints(EndpointTable& endpoints)
{
    using namespace history;
    endpoints["garage_shop_jobcard_delete"] = {Access::SignedIn, jobcardDelete};
    endpoints["customer_job_draft_delete"] = {Access::SignedIn, draftDelete};
    endpoints["repair_history_list"] = {Access::SignedIn, repairHistoryList};
    endpoints["garage_shop_activity_list"] = {Access::SignedIn, activityList};
    endpoints["salesman_user_activity"] = {Access::SignedIn, salesmanVisits};
    endpoints["salesman_user_history"] = {Access::SignedIn, salesmanVisits};
}

} // namespace standin
