// The employee report and the party balance reports, built on what other endpoints hold:
//
// employee_report     page, start_date/end_date, search (name, mobile, email), employee_id,
//                     type (attendance, work, payment, commission, delivery: employees with
//                     any of it) -> summary and data, pages of 10 and no page count: one row
//                     per employee of the business with the days present (check-ins of
//                     attendance_employee_list's table), absent (Sundays off) and half
//                     (under four hours), the delivered job cards of the work report with
//                     their bills and commissions. An employee's call reads only their own row.
// payable_report      page, search (name, company), start_date/end_date -> the parties of
// receivable_report   the account ledger that owe (debit balance) or are owed (credit
//                     balance), and the debtors or creditors whose balance runs the other way
//                     with a negative amount, with their opening balance, debit and credit,
//                     total_payable or total_receivable, total_page (pages of 10). The ids
//                     are the ledger's, so each opens its own ledger.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace employee_reports {
namespace {

constexpr std::int64_t kPageSize = 10;

double cents(double value)
{
    return std::round(value * 100) / 100;
}

std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool has(const std::string& text, const std::string& part)
{
    return lowerText(text).find(lowerText(part)) != std::string::npos;
}

// Minutes after midnight of the attendance table's "09:05 AM" (a 24-hour "17:30" reads too).
int minutesOf(const std::string& time)
{
    int h = 0, m = 0;
    char half[3] = {};
    const int read = std::sscanf(time.c_str(), "%d:%d %2s", &h, &m, half);
    if (read < 2)
        return 0;
    if (read == 3) {
        const bool pm = half[0] == 'P' || half[0] == 'p';
        h = h % 12 + (pm ? 12 : 0);
    }
    return h * 60 + m;
}

std::optional<std::chrono::sys_days> dayOf(const std::string& text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days(ymd);
}

std::string keyOf(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

struct Attendance {
    std::int64_t present = 0, absent = 0, half = 0;
    std::string last;
};

Attendance attendanceOf(Database& db, std::int64_t user, const std::string& from, const std::string& to, std::chrono::sys_days today)
{
    Attendance a;
    std::map<std::string, int> worked;
    for (const Json& p : db.query("SELECT day, check_in, check_out FROM attendance_pairs WHERE user_id = ? ORDER BY day", {user})) {
        const std::string day = rowText(p, "day").value_or("");
        if ((!from.empty() && day < from) || (!to.empty() && day > to))
            continue;
        const std::optional<std::string> out = rowText(p, "check_out");
        const int in = minutesOf(rowText(p, "check_in").value_or(""));
        worked[day] += out ? std::max(0, minutesOf(*out) - in) : 8 * 60;
    }
    for (const auto& [day, minutes] : worked) {
        if (minutes < 4 * 60)
            ++a.half;
        else
            ++a.present;
        a.last = std::max(a.last, day);
    }
    // Working days of the period (of the last week without one) without a check-in.
    const std::chrono::sys_days last = dayOf(to).value_or(today) > today ? today : dayOf(to).value_or(today);
    const std::chrono::sys_days first = dayOf(from).value_or(last - std::chrono::days(6));
    for (std::chrono::sys_days d = first; d <= last && (last - first).count() <= 366; d += std::chrono::days(1)) {
        if (std::chrono::weekday(d) == std::chrono::Sunday)
            continue;
        if (!worked.count(keyOf(d)))
            ++a.absent;
    }
    return a;
}

struct Work {
    std::int64_t delivered = 0;
    double collection = 0, commission = 0;
    std::string last;
};

Work workOf(Call& call, const Handler& deliveries, std::int64_t employee)
{
    Work w;
    if (!deliveries)
        return w;
    Call ask = call;
    ask.body = Json::object();
    for (const char* key : {"start_date", "end_date"})
        if (call.body.contains(key))
            ask.body[key] = call.body[key];
    ask.body["employee_id"] = std::to_string(employee);
    for (std::int64_t page = 1; page <= 20; ++page) {
        ask.body["page"] = page;
        const Reply reply = deliveries(ask);
        for (const Json& card : reply.body.value("data", Json::array())) {
            ++w.delivered;
            for (const Json& a : card.value("assigneemployee", Json::array())) {
                if (a.value("employee_id", std::int64_t(0)) != employee)
                    continue;
                w.collection += a.value("bill_amount", 0.0);
                w.commission += a.value("commission", 0.0);
            }
            w.last = std::max(w.last, card.value("delivery_date", std::string()));
        }
        if (page >= reply.body.value("total_page", std::int64_t(1)))
            break;
    }
    return w;
}

Reply employeeReport(Call& call, const Handler& employeeList, const Handler& deliveries)
{
    Database& db = call.backend.db;
    const std::optional<Json> caller = db.queryOne("SELECT login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    const bool employee = caller && rowText(*caller, "login_type").value_or("").find("employee") != std::string::npos;
    const std::string from = trimmed(optionalText(call.body, "start_date").value_or(""));
    const std::string to = trimmed(optionalText(call.body, "end_date").value_or(""));
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    const std::string type = lowerText(trimmed(optionalText(call.body, "type").value_or("")));
    // The id as text ("7") or as a number.
    std::string only;
    if (call.body.is_object() && call.body.contains("employee_id") && !call.body["employee_id"].is_string()) {
        if (const auto id = optionalInteger(call.body, "employee_id"))
            only = std::to_string(*id);
    } else {
        only = trimmed(optionalText(call.body, "employee_id").value_or(""));
    }
    // The server is the authority: an employee reads only their own row, whatever is asked.
    if (employee)
        only = std::to_string(call.userId.value_or(0));
    const std::chrono::sys_days today = dayOf(call.backend.timestamp()).value_or(std::chrono::sys_days{});

    const Reply staff = employeeList(call);
    std::vector<Json> rows;
    Json summary{{"total_employee", 0}, {"present", 0}, {"absent", 0}, {"total_job", 0}, {"completed_job", 0},
                 {"pending_job", 0}, {"total_collection", 0.0}, {"total_commission", 0.0}};
    double collection = 0, commission = 0;
    for (const Json& e : staff.body.value("data", Json::array())) {
        const std::int64_t id = e.value("user_id", std::int64_t(0));
        if (!only.empty() && only != std::to_string(id))
            continue;
        const std::optional<Json> user = db.queryOne("SELECT username, phoneno, email FROM users WHERE id = ?", {id});
        const std::string name = user ? rowText(*user, "username").value_or("") : e.value("name", std::string());
        const std::string mobile = user ? rowText(*user, "phoneno").value_or("") : std::string();
        const std::string email = user ? rowText(*user, "email").value_or("") : std::string();
        if (!search.empty() && !has(name, search) && !has(mobile, search) && !has(email, search))
            continue;
        const Attendance a = attendanceOf(db, id, from, to, today);
        const Work w = workOf(call, deliveries, id);
        const bool shown = type.empty() || (type == "attendance" && a.present + a.half > 0) || (type == "work" && w.delivered > 0) ||
                           (type == "payment" && w.collection > 0) || (type == "commission" && w.commission > 0) ||
                           (type == "delivery" && w.delivered > 0);
        if (!shown)
            continue;
        const std::string last = std::max(a.last, w.last);
        Json row{{"employee_id", id},
                 {"employee_name", name},
                 {"mobile", mobile.empty() ? Json(nullptr) : Json(mobile)},
                 {"email", email.empty() ? Json(nullptr) : Json(email)},
                 {"job_title", e.value("role", std::string("Employee"))},
                 {"present_days", a.present},
                 {"absent_days", a.absent},
                 {"half_days", a.half},
                 {"last_activity_date", last.empty() ? Json(nullptr) : Json(last)},
                 {"total_jobs", w.delivered},
                 {"completed_jobs", w.delivered},
                 {"pending_jobs", 0},
                 {"total_collection", cents(w.collection)},
                 {"commission_amount", cents(w.commission)},
                 {"delivery_count", w.delivered}};
        summary["total_employee"] = summary["total_employee"].get<std::int64_t>() + 1;
        summary["present"] = summary["present"].get<std::int64_t>() + (a.present + a.half > 0 ? 1 : 0);
        summary["absent"] = summary["absent"].get<std::int64_t>() + (a.present + a.half > 0 ? 0 : 1);
        summary["total_job"] = summary["total_job"].get<std::int64_t>() + w.delivered;
        summary["completed_job"] = summary["completed_job"].get<std::int64_t>() + w.delivered;
        collection += w.collection;
        commission += w.commission;
        rows.push_back(std::move(row));
    }
    summary["total_collection"] = cents(collection);
    summary["total_commission"] = cents(commission);
    const std::int64_t page = requestedPage(call.body);
    Json data = Json::array();
    for (std::int64_t i = (page - 1) * kPageSize; i < std::int64_t(rows.size()) && i < page * kPageSize; ++i)
        data.push_back(rows[std::size_t(i)]);
    Reply reply = Reply::success(rows.empty() ? "No data found" : "Employee report");
    reply.body["summary"] = summary;
    reply.body["data"] = std::move(data);
    return reply;
}

// The demo parties' phones follow their ledger ids (9101 has 9811100001).
Json phoneOf(std::int64_t id)
{
    if (id <= 9100 || id > 9199)
        return nullptr;
    char text[16];
    std::snprintf(text, sizeof text, "98111%05lld", static_cast<long long>(id - 9100));
    return text;
}

// The account ledger's parties with the balance owed: a payable report counts a credit balance
// as owed, a receivable one a debit.
Reply partyReport(Call& call, const Handler& ledger, bool payable)
{
    Call ask = call;
    ask.body = Json::object();
    for (const char* key : {"start_date", "end_date", "search"})
        if (call.body.contains(key))
            ask.body[key] = call.body[key];

    std::vector<Json> rows;
    double total = 0;
    for (int page = 1; page <= 50; ++page) {
        ask.body["page"] = std::to_string(page);
        const Reply reply = ledger(ask);
        for (const Json& a : reply.body.value("data", Json::array())) {
            const double closing = a.value("closing", 0.0);
            const bool debit = a.value("closing_type", std::string("Dr")) == "Dr";
            // A party owes what its debit balance says; the business owes a credit balance. A
            // debtor that paid in advance stays in the receivable report with a negative amount,
            // a creditor paid in advance in the payable one.
            const std::string group = a.value("group", std::string());
            const bool ownGroup = group == (payable ? "Sundry Creditors" : "Sundry Debtors");
            if (!ownGroup && debit == payable)
                continue;
            const double owed = cents(payable ? (debit ? -closing : closing) : (debit ? closing : -closing));
            total += owed;
            const std::int64_t id = a.value("id", std::int64_t(0));
            Json row{{"id", id},
                     {"name", a.value("account_name", std::string())},
                     {"mobile", phoneOf(id)},
                     {"company_name", a.value("company_name", std::string())},
                     {"city", a.value("city", std::string())},
                     {"group_name", a.value("group", std::string())},
                     {"opening_balance", a.value("opening", 0.0)},
                     {"debit_amount", a.value("debit", 0.0)},
                     {"credit_amount", a.value("credit", 0.0)},
                     {payable ? "payable_amount" : "receivable_amount", owed},
                     {"last_transaction_date", nullptr}};
            rows.push_back(std::move(row));
        }
        if (page >= reply.body.value("total_pages", 1))
            break;
    }
    const std::int64_t page = requestedPage(call.body);
    const std::int64_t pages = std::max<std::int64_t>(1, (std::int64_t(rows.size()) + kPageSize - 1) / kPageSize);
    Json data = Json::array();
    for (std::int64_t i = (page - 1) * kPageSize; i < std::int64_t(rows.size()) && i < page * kPageSize; ++i)
        data.push_back(rows[std::size_t(i)]);
    Reply reply = Reply::success(rows.empty() ? "No data found" : payable ? "Payable report" : "Receivable report");
    reply.body["total_page"] = pages;
    reply.body[payable ? "total_payable" : "total_receivable"] = cents(total);
    reply.body["data"] = std::move(data);
    return reply;
}

Handler handlerOf(EndpointTable& endpoints, const char* name)
{
    const auto found = endpoints.find(name);
    return found != endpoints.end() ? found->second.handler : Handler();
}

} // namespace
} // namespace employee_reports

void addEmployeeReportEndpoints(EndpointTable& endpoints)
{
    using namespace employee_reports;
    const Handler staff = handlerOf(endpoints, "attendance_employee_list");
    const Handler deliveries = handlerOf(endpoints, "garage_shop_employee_delivery_report");
    const Handler ledger = handlerOf(endpoints, "account_ledger_report");
    if (staff)
        endpoints["employee_report"] = {Access::SignedIn, [staff, deliveries](Call& call) { return employeeReport(call, staff, deliveries); }};
    if (ledger) {
        endpoints["payable_report"] = {Access::SignedIn, [ledger](Call& call) { return partyReport(call, ledger, true); }};
        endpoints["receivable_report"] = {Access::SignedIn, [ledger](Call& call) { return partyReport(call, ledger, false); }};
    }
}

} // namespace standin
