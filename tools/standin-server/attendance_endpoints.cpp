// Staff attendance and leaves of a business, with a week of check-ins of the demo garage's
// employees and three leave requests.
//
// attendance_employee_list  -> status, data: [{user_id, name, role, status, date, is_check_in, check_in_history,
//                              total_work_time, total_break_time}] (today)
// attendance_report         start_date, end_date (yyyy-MM-dd, today when absent), employee_id
//                           -> status, data: [{user_id, name, role, attendance: {"dd-MM-yyyy": {status, is_check_in,
//                              check_in_history: [{check_in_time, check_out_time, total_work_hours}], total_work_time,
//                              total_break_time}}}]
// check_in_check_out        the owner: user_id of an employee of the business; an employee: latitude and longitude
//                           -> opens or closes today's pair: status, message
// leave_list                -> status, message, data: [{id, user_id, start_date, end_date, status, reason, user_info: {username}}]
// leave_add                 start_date, end_date, reason; the owner adds user_id -> status, message
// leave_status_update       the owner: leave_id, status ("Approved" or "Rejected") -> status, message
// leave_delete              leave_id of a pending request (the employee's own, or any of the owner's business)
// GET attendance_report_export, attendance_report_single_export: a one-page PDF, or a small
// spreadsheet for format=excel, to a caller with a session.
// All need a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace standin {

namespace attendance {

using Days = std::chrono::sys_days;

// Who is asking, as callerOf finds it. The employee flag decides whether a handler acts on the
// caller's own records or on those of an employee the owner names.
struct Caller {
    std::int64_t id;
    std::int64_t business;
    bool employee;
};

// employeesOf repeats these two names in its SQL, so a new employee type has to be added in both
// places. Otherwise its users would be treated as owners here or be missing from the lists.
bool isEmployeeType(const std::string& type) { return type == "garage_employee" || type == "shop_employee"; }

void ensureTables(Database& db)
{
    // A row is one check-in with its check-out; a NULL check_out means the pair is still open. The
    // day is kept as keyOf writes it and the times as clockText writes them, so rows written in
    // another format would not be found or read properly.
    db.exec("CREATE TABLE IF NOT EXISTS attendance_pairs (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, day TEXT NOT NULL, "
            "check_in TEXT NOT NULL, check_out TEXT, latitude REAL, longitude REAL)");
    db.exec("CREATE TABLE IF NOT EXISTS attendance_leaves (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, business_id INTEGER NOT NULL, "
            "start_date TEXT NOT NULL, end_date TEXT NOT NULL, reason TEXT NOT NULL, status TEXT NOT NULL, created_at TEXT NOT NULL)");
    // A business listed here has had its sample data. The marker is separate from the attendance
    // rows, so removing those does not bring the samples back.
    db.exec("CREATE TABLE IF NOT EXISTS attendance_seeded (business_id INTEGER PRIMARY KEY)");
}

// Takes the date from fixed positions, so the stamp must begin with yyyy-MM-dd: "2024-03-09
// 14:05:00" gives 9 March 2024. Text that is too short or not numeric throws.
Days dayOfStamp(const std::string& stamp)
{
    using namespace std::chrono;
    const int y = std::stoi(stamp.substr(0, 4));
    const unsigned m = unsigned(std::stoi(stamp.substr(5, 2))), d = unsigned(std::stoi(stamp.substr(8, 2)));
    return sys_days(year_month_day(year(y), month(m), day(d)));
}

// yyyy-MM-dd of a day.
std::string isoOf(Days day)
{
    const std::chrono::year_month_day ymd(day);
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return out;
}

// The day as dd-MM-yyyy, so 9 March 2024 is "09-03-2024". It is both the stored day of a pair and
// the key in the report. Text in this form does not sort by date, which is why ranges are walked
// day by day and matched by equality.
std::string keyOf(Days day)
{
    const std::chrono::year_month_day ymd(day);
    char out[16];
    std::snprintf(out, sizeof out, "%02u-%02u-%04d", unsigned(ymd.day()), unsigned(ymd.month()), int(ymd.year()));
    return out;
}

// Gives no value for absent text, another format or a day that does not exist. The callers differ
// in what they make of that: report falls back to a default day, leaveAdd refuses.
std::optional<Days> readDay(const std::optional<std::string>& text)
{
    static const std::regex iso(R"(^(\d{4})-(\d{2})-(\d{2})$)");
    std::smatch m;
    if (!text || !std::regex_match(*text, m, iso))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd(year(std::stoi(m[1])), month(unsigned(std::stoi(m[2]))), day(unsigned(std::stoi(m[3]))));
    // The pattern checks digits only, so 2023-02-30 gets this far and is turned away here.
    if (!ymd.ok())
        return std::nullopt;
    return sys_days(ymd);
}

// "09:05 AM" of minutes after midnight.
std::string clockText(int minutes)
{
    const int h = minutes / 60, m = minutes % 60;
    char out[16];
    // Hours 0 and 12 are both written as 12. Minute 5 gives "12:05 AM" and minute 825 gives "01:45
    // PM".
    std::snprintf(out, sizeof out, "%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, m, h < 12 ? "AM" : "PM");
    return out;
}

// Undoes clockText, and relies on its two-digit hours and minutes. Empty text throws, so it must
// not be called for a missing check-out.
int minutesOf(const std::string& text)
{
    const int h = std::stoi(text.substr(0, 2)), m = std::stoi(text.substr(3, 2));
    const bool pm = text.find("PM") != std::string::npos;
    // The remainder turns 12 into 0 before the afternoon is added: "12:05 AM" gives 5, "12:05 PM"
    // gives 725 and "01:45 PM" gives 825.
    return (h % 12 + (pm ? 12 : 0)) * 60 + m;
}

// Hours are not wrapped at a day or shown as AM or PM, as this is a length of time: 441 minutes
// give "07 Hr 21 Min".
std::string durationText(int minutes)
{
    char out[32];
    std::snprintf(out, sizeof out, "%02d Hr %02d Min", minutes / 60, minutes % 60);
    return out;
}

// Minutes since midnight by the server's timestamp, read from fixed positions: "2024-03-09
// 14:05:00" gives 845. The seconds are dropped.
int nowMinutes(Call& call)
{
    const std::string now = call.backend.timestamp();
    return std::stoi(now.substr(11, 2)) * 60 + std::stoi(now.substr(14, 2));
}

// Also serves as the membership test when an owner names an employee. The order by id is fixed
// because seed works out its sample times from an employee's place in the list.
std::vector<Json> employeesOf(Database& db, std::int64_t business)
{
    return db.query("SELECT id, username, login_type FROM users WHERE business_id = ? AND login_type IN ('garage_employee', 'shop_employee') "
                    "ORDER BY id",
                    {business});
}

// A week of check-ins for every employee of the demo garage (none on Sundays, one absent day
// each), and three leave requests of its first employee. Once per business.
void seed(Call& call, std::int64_t business)
{
    Database& db = call.backend.db;
    if (business != 1 || db.queryOne("SELECT business_id FROM attendance_seeded WHERE business_id = ?", {business}))
        return;
    // Written even if the business has no employees yet, so staff added later start without sample
    // attendance.
    db.execute("INSERT INTO attendance_seeded (business_id) VALUES (?)", {business});
    const std::string now = call.backend.timestamp();
    const Days today = dayOfStamp(now);
    const std::vector<Json> staff = employeesOf(db, business);
    for (std::size_t i = 0; i < staff.size(); ++i) {
        const std::int64_t user = rowInt(staff[i], "id").value_or(0);
        // Runs from a week ago up to yesterday. Today is left empty, so what it shows comes from
        // real check-ins.
        for (int back = 7; back >= 1; --back) {
            // Which days are skipped depends on the employee's place in the list: the first misses
            // only the day 5 days back, the fourth (i = 3) misses those 7 and 2 days back.
            if (int(back + i) % 5 == 0)
                continue; // a day off
            const std::string day = keyOf(today - std::chrono::days(back));
            // Spreads the start over the 25 minutes from 09:00. For the first employee a week
            // back, 49 % 25 is 24, which gives 09:24 AM.
            const int start = 9 * 60 + int((back * 7 + i * 11) % 25);
            // The day is written as two pairs with a gap from 13:00 to 13:45, which dayObject then
            // reports as a break of 45 minutes.
            db.execute("INSERT INTO attendance_pairs (user_id, day, check_in, check_out) VALUES (?, ?, ?, ?)",
                       {user, day, clockText(start), clockText(13 * 60)});
            // The leaving time moves by 10 minutes per employee, from 05:30 PM for the first to
            // 05:50 PM for the third.
            db.execute("INSERT INTO attendance_pairs (user_id, day, check_in, check_out) VALUES (?, ?, ?, ?)",
                       {user, day, clockText(13 * 60 + 45), clockText(17 * 60 + 30 + int(i) * 10)});
        }
    }
    if (!staff.empty()) {
        const std::int64_t first = rowInt(staff[0], "id").value_or(0);
        // The two numbers are days counted from today, negative for the past, so the samples keep
        // their distance from the day of seeding. There is one request for each status.
        const struct {
            int from, to;
            const char* reason;
            const char* status;
        } leaves[] = {{3, 4, "Family function in Satara", "Pending"}, {-20, -19, "Fever", "Approved"}, {10, 12, "Personal travel", "Rejected"}};
        for (const auto& l : leaves)
            db.execute("INSERT INTO attendance_leaves (user_id, business_id, start_date, end_date, reason, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {first, business, isoOf(today + std::chrono::days(l.from)), isoOf(today + std::chrono::days(l.to)), std::string(l.reason),
                        std::string(l.status), now});
    }
}

// Called first by the handlers, as it makes the tables, adds the sample data and settles which
// business they may touch. A user without a business is refused here, so the handlers can rely on
// having one.
Caller callerOf(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::optional<Json> row = db.queryOne("SELECT business_id, login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    seed(call, *business);
    return {call.userId.value_or(0), *business, isEmployeeType(rowText(*row, "login_type").value_or(""))};
}

// One employee's day as the report's day object.
Json dayObject(Database& db, std::int64_t user, Days day, bool today, int nowMin)
{
    // Ordered by id, which is the order of the check-ins; the break sum below compares each pair
    // with the one before it. The business is not checked here, so callers pass ids they took from
    // employeesOf.
    const std::vector<Json> pairs =
        db.query("SELECT check_in, check_out FROM attendance_pairs WHERE user_id = ? AND day = ? ORDER BY id", {user, keyOf(day)});
    Json history = Json::array();
    // lastOut starts at -1 for "no pair yet", because 0 is a real time, midnight.
    int worked = 0, breaks = 0, lastOut = -1;
    bool open = false;
    for (const Json& p : pairs) {
        const std::string in = rowText(p, "check_in").value_or("");
        const std::optional<std::string> out = rowText(p, "check_out");
        const int inMin = minutesOf(in);
        // A pair still open today counts up to the current minute. On another day there is no
        // known end, so it ends where it began and adds no work time.
        const int outMin = out ? minutesOf(*out) : (today ? nowMin : inMin);
        // Only a gap after an earlier pair is a break; the time before the first check-in is not.
        if (lastOut >= 0 && inMin > lastOut)
            breaks += inMin - lastOut;
        lastOut = outMin;
        worked += std::max(0, outMin - inMin);
        // Each pass overwrites this, so the last pair decides whether the employee is checked in
        // now.
        open = !out;
        history.push_back(Json{{"check_in_time", in}, {"check_out_time", out ? *out : "-"}, {"total_work_hours", durationText(std::max(0, outMin - inMin))}});
    }
    // A single check-in makes the day "Present", however short it was. A day without pairs still
    // gets a full object, with zero times and an empty history.
    return Json{{"status", pairs.empty() ? "Absent" : "Present"},
                {"is_check_in", open ? 1 : 0},
                {"check_in_history", history},
                {"total_work_time", durationText(worked)},
                {"total_break_time", durationText(breaks)}};
}

// Gives each employee's day object for today with the identity fields added to the same object,
// whereas report nests the day objects by date.
Reply employeeList(Call& call)
{
    const Caller c = callerOf(call);
    Database& db = call.backend.db;
    const Days today = dayOfStamp(call.backend.timestamp());
    Json data = Json::array();
    for (const Json& e : employeesOf(db, c.business)) {
        const std::int64_t id = rowInt(e, "id").value_or(0);
        Json row = dayObject(db, id, today, true, nowMinutes(call));
        row["user_id"] = id;
        row["name"] = rowValue(e, "username");
        row["role"] = "Employee";
        row["date"] = keyOf(today);
        data.push_back(row);
    }
    Reply r = Reply::success("Employee list");
    r.body["data"] = data;
    return r;
}

// Builds a day object for each employee and each day of the range, so the client finds a key for
// days without check-ins too.
Reply report(Call& call)
{
    const Caller c = callerOf(call);
    if (c.employee)
        throw Refusal("Only the business owner can see the staff report.");
    Database& db = call.backend.db;
    const Days today = dayOfStamp(call.backend.timestamp());
    // The end falls back to today and the start to the end. With neither the report covers today,
    // with only a start it runs from there to today, and with only an end it covers that one day.
    // A date readDay cannot read counts as not given.
    const Days last = readDay(optionalText(call.body, "end_date")).value_or(today);
    const Days first = readDay(optionalText(call.body, "start_date")).value_or(last);
    // The limit bounds the work, since each day costs one query for each employee shown.
    if (first > last || (last - first).count() > 366)
        throw Refusal("Choose a range of at most a year.");
    const std::optional<std::int64_t> only = optionalInteger(call.body, "employee_id");
    Json data = Json::array();
    for (const Json& e : employeesOf(db, c.business)) {
        const std::int64_t id = rowInt(e, "id").value_or(0);
        // The filter runs over the business's own employees, so an unknown id or one from another
        // business gives an empty list rather than a refusal.
        if (only && *only != id)
            continue;
        Json days = Json::object();
        // Both ends are included, so a report with the same start and end has one day. Passing d
        // == today lets an open pair count up to now on that day only.
        for (Days d = first; d <= last; d += std::chrono::days(1))
            days[keyOf(d)] = dayObject(db, id, d, d == today, nowMinutes(call));
        data.push_back(Json{{"user_id", id}, {"name", rowValue(e, "username")}, {"role", "Employee"}, {"attendance", days}});
    }
    Reply r = Reply::success("Attendance report");
    r.body["data"] = data;
    return r;
}

// One call serves both directions: it closes today's open pair if there is one and otherwise opens
// a new pair. Calling it twice therefore checks in and out again, and a day can hold several
// pairs.
Reply mark(Call& call)
{
    const Caller c = callerOf(call);
    Database& db = call.backend.db;
    std::int64_t user = c.id;
    std::optional<double> lat, lng;
    // Stay empty when the owner marks for someone else, and are then stored as NULL.
    if (c.employee) {
        lat = optionalDecimal(call.body, "latitude");
        lng = optionalDecimal(call.body, "longitude");
        // Both coordinates must be present and within the range of latitude and longitude. They
        // are asked for at check-out as well, though only a check-in stores them.
        if (!lat || !lng || *lat < -90 || *lat > 90 || *lng < -180 || *lng > 180)
            throw Refusal("Your location is needed to mark attendance.");
    } else {
        user = requiredInteger(call.body, "user_id");
        bool ours = false;
        // Looks the id up among the business's employees, so the owner can mark neither someone
        // from another business nor an account that is not an employee's.
        for (const Json& e : employeesOf(db, c.business))
            ours = ours || rowInt(e, "id") == user;
        if (!ours)
            throw Refusal("Employee not found");
    }
    const std::string day = keyOf(dayOfStamp(call.backend.timestamp()));
    const std::string at = clockText(nowMinutes(call));
    // Searches today only. A pair left open on an earlier day stays as it is, and the next call
    // opens a new pair for today.
    const std::optional<Json> open = db.queryOne("SELECT id FROM attendance_pairs WHERE user_id = ? AND day = ? AND check_out IS NULL", {user, day});
    if (open) {
        db.execute("UPDATE attendance_pairs SET check_out = ? WHERE id = ?", {at, rowInt(*open, "id").value_or(0)});
        return Reply::success("Checked out at " + at);
    }
    // check_out is left out and so is NULL, which is what the query above looks for on the next
    // call.
    db.execute("INSERT INTO attendance_pairs (user_id, day, check_in, latitude, longitude) VALUES (?, ?, ?, ?, ?)",
               {user, day, at, lat ? SqlValue(*lat) : SqlValue(nullptr), lng ? SqlValue(*lng) : SqlValue(nullptr)});
    return Reply::success("Checked in at " + at);
}

Reply leaveList(Call& call)
{
    const Caller c = callerOf(call);
    Database& db = call.backend.db;
    // An employee sees only their own requests, an owner those of the whole business. Both queries
    // return the newest first and join users for the name, so a request whose user is gone is not
    // listed.
    const std::vector<Json> rows =
        c.employee ? db.query("SELECT l.*, u.username FROM attendance_leaves l JOIN users u ON u.id = l.user_id WHERE l.user_id = ? ORDER BY l.id DESC", {c.id})
                   : db.query("SELECT l.*, u.username FROM attendance_leaves l JOIN users u ON u.id = l.user_id WHERE l.business_id = ? ORDER BY l.id DESC",
                              {c.business});
    Json data = Json::array();
    for (const Json& l : rows)
        data.push_back(Json{{"id", rowValue(l, "id")},
                            {"user_id", rowValue(l, "user_id")},
                            {"start_date", rowValue(l, "start_date")},
                            {"end_date", rowValue(l, "end_date")},
                            {"status", rowValue(l, "status")},
                            {"reason", rowValue(l, "reason")},
                            {"profile_id", c.business},
                            {"created_at", rowValue(l, "created_at")},
                            {"user_info", Json{{"username", rowValue(l, "username")}}}});
    Reply r = Reply::success("Leave list");
    r.body["data"] = data;
    return r;
}

// An employee asks for their own leave, and a user_id they send is not read. An owner must name an
// employee of the business.
Reply leaveAdd(Call& call)
{
    const Caller c = callerOf(call);
    Database& db = call.backend.db;
    std::int64_t user = c.id;
    if (!c.employee) {
        user = requiredInteger(call.body, "user_id");
        bool ours = false;
        for (const Json& e : employeesOf(db, c.business))
            ours = ours || rowInt(e, "id") == user;
        if (!ours)
            throw Refusal("Employee not found");
    }
    // A missing date is a matter for requiredText; one that is present but unreadable comes back
    // empty and is refused below.
    const std::optional<Days> from = readDay(requiredText(call.body, "start_date"));
    const std::optional<Days> to = readDay(requiredText(call.body, "end_date"));
    if (!from || !to)
        throw Refusal("Dates must be given as yyyy-MM-dd.");
    // Equal dates are accepted and make a leave of one day.
    if (*to < *from)
        throw Refusal("The end date cannot be before the start date.");
    const std::string reason = requiredText(call.body, "reason");
    // The request starts as Pending even when the owner enters it, so it still has to be decided
    // through leaveStatus.
    db.execute("INSERT INTO attendance_leaves (user_id, business_id, start_date, end_date, reason, status, created_at) VALUES (?, ?, ?, ?, ?, 'Pending', ?)",
               {user, c.business, isoOf(*from), isoOf(*to), reason, call.backend.timestamp()});
    return Reply::success("Leave request submitted");
}

// Searching by business as well as id makes another business's request look like a missing one. It
// does not compare the user, so leaveDelete does that itself for employees.
std::optional<Json> leaveOf(Database& db, const Caller& c, std::int64_t id)
{
    return db.queryOne("SELECT * FROM attendance_leaves WHERE id = ? AND business_id = ?", {id, c.business});
}

Reply leaveStatus(Call& call)
{
    const Caller c = callerOf(call);
    if (c.employee)
        throw Refusal("Only the business owner can decide leave requests.");
    const std::int64_t id = requiredInteger(call.body, "leave_id");
    const std::string status = requiredText(call.body, "status");
    // The spelling must match exactly, so "approved" is refused. This keeps the stored values
    // uniform, whereas leaveDelete compares without regard to case.
    if (status != "Approved" && status != "Rejected")
        throw Refusal("Status must be Approved or Rejected.");
    if (!leaveOf(call.backend.db, c, id))
        throw Refusal("Leave request not found");
    // The current status is not looked at, so an owner can change an earlier decision, but cannot
    // set a request back to Pending.
    call.backend.db.execute("UPDATE attendance_leaves SET status = ? WHERE id = ?", {status, id});
    return Reply::success("Leave " + lowerCased(status));
}

Reply leaveDelete(Call& call)
{
    const Caller c = callerOf(call);
    const std::int64_t id = requiredInteger(call.body, "leave_id");
    const std::optional<Json> leave = leaveOf(call.backend.db, c, id);
    // For an employee, a colleague's request gets the same answer as one that does not exist. The
    // test for a missing leave must come first, because the second part reads from it.
    if (!leave || (c.employee && rowInt(*leave, "user_id") != c.id))
        throw Refusal("Leave request not found");
    // Holds for the owner too: once decided, a request stays on record.
    if (lowerCased(rowText(*leave, "status").value_or("")) != "pending")
        throw Refusal("Only a pending request can be deleted.");
    call.backend.db.execute("DELETE FROM attendance_leaves WHERE id = ?", {id});
    return Reply::success("Leave request deleted");
}

} // namespace attendance

// Answers the two export downloads, which are GET requests and do not go through the endpoint
// table, so it checks the session itself. No value means the path is not one of these and the
// caller should look elsewhere.
std::optional<PlainReply> attendanceExportGet(SessionStore& sessions, const std::string& path, const std::string& format, const std::string& authorization)
{
    if (path != "/api/attendance_report_export" && path != "/api/attendance_report_single_export")
        return std::nullopt;
    // Comes after the path test, so that a request for some other path is passed on instead of
    // being answered with 401.
    if (!sessions.find(authorization))
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    const bool single = path.ends_with("single_export");
    // Only the exact text "excel" gives the spreadsheet; anything else, including no format, gives
    // the PDF. The three commas leave the other columns of the single row empty, so it matches the
    // four headings.
    if (format == "excel")
        return PlainReply{200, "text/csv", std::string("Employee,Date,Status,Work Time\r\n") + (single ? "One employee" : "All employees") + ",,,\r\n"};
    return PlainReply{200, "application/pdf", onePagePdf({single ? "Attendance Report - one employee" : "Staff Attendance Report", "Brontivex stand-in"})};
}

// The access rule asks only for a session. What is reserved for the owner is decided inside the
// handlers, through the flag from callerOf.
void addAttendanceEndpoints(EndpointTable& endpoints)
{
    using namespace attendance;
    endpoints["attendance_employee_list"] = {Access::SignedIn, employeeList};
    endpoints["attendance_report"] = {Access::SignedIn, report};
    endpoints["check_in_check_out"] = {Access::SignedIn, mark};
    endpoints["leave_list"] = {Access::SignedIn, leaveList};
    endpoints["leave_add"] = {Access::SignedIn, leaveAdd};
    endpoints["leave_status_update"] = {Access::SignedIn, leaveStatus};
    endpoints["leave_delete"] = {Access::SignedIn, leaveDelete};
}

} // namespace standin
