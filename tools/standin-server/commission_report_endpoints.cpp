// The employee commission report: delivered job cards with the commission their employees
// earned on each service and product line.
//
// garage_shop_employee_commission_report  page, start_date/end_date (the job card's date),
//     employee_id (a comma list; a card counts when one of them is assigned), search (customer,
//     vehicle number, job card number) -> status, message, total_amount, total_commission,
//     total_jobsheet, total_page (pages of 10), employeeWiseCount (per asked employee over
//     every page) and data (job cards: lines with employee_commission, assigneemployee,
//     vehicle_info as a one-object list, invoice_url)
// GET /commission_invoices/<id>.pdf with the session header -> the job card's invoice
//
// The demo garage (business 1) gets twelve delivered job cards (ids 8101 to 8112) over the
// last three weeks on first use, commissioned for two employees (the business's first two, or its
// one employee and a named stand-in), one of them with a product.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace standin {

namespace commission_reports {

constexpr std::int64_t kFirstCard = 8101;
constexpr std::int64_t kPageSize = 10;

std::string daysAgo(int days)
{
    const auto at = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

constexpr std::int64_t kStandInEmployee = 9001;
const char* const kStandInEmployeeName = "Suresh Jadhav";

// The business's first two employees; with only one, a named stand-in takes the second place
// (the report reads no account of its own, so none is made for it).
std::vector<std::pair<std::int64_t, std::string>> commissionedEmployees(Database& db, std::int64_t business)
{
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const Json& u : db.query("SELECT id, username FROM users WHERE business_id = ? AND login_type LIKE '%employee' ORDER BY id LIMIT 2", {business}))
        found.emplace_back(rowInt(u, "id").value_or(0), rowText(u, "username").value_or(""));
    if (found.size() == 1)
        found.emplace_back(kStandInEmployee, kStandInEmployeeName);
    return found;
}

void ensureTables(Database& db)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'commission_jobcards'"))
        return;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS commission_jobcards (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  job_card_number TEXT,
  invoice_number TEXT,
  customer_id INTEGER,
  customer_name TEXT,
  phoneno TEXT,
  email TEXT,
  vehicle_id INTEGER,
  vehicle_number TEXT,
  vehicle_name TEXT,
  company_brand TEXT,
  vehicle_variant TEXT,
  jobcard_date TEXT,
  lines TEXT
);)");
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    const auto employees = commissionedEmployees(db, 1);
    if (employees.empty())
        return;
    const std::int64_t first = employees[0].first;
    const std::int64_t second = employees.size() > 1 ? employees[1].first : first;
    struct Line {
        const char* name;
        double price;
        double firstCommission;  // 0: not commissioned for the first employee
        double secondCommission; // 0: not for the second
        bool product;
    };
    struct Seed {
        const char* customer;
        const char* phone;
        const char* vehicle;
        const char* model;
        const char* brand;
        const char* variant;
        int daysAgo;
        std::vector<Line> lines;
    };
    const std::vector<Seed> seeds = {
        {"Anil Sharma", "9812345670", "MH12AB1234", "Swift", "Maruti Suzuki", "VXi", 1, {{"General Service", 2500, 250, 0, false}, {"Wheel Alignment", 800, 80, 0, false}}},
        {"Priya Nair", "9823456781", "MH14CD5678", "City", "Honda", "ZX", 2, {{"Oil Change", 1200, 0, 120, false}}},
        {"Rohit Verma", "9890011122", "MH12EF9012", "Nexon", "Tata", "XZ+", 3, {{"AC Service", 1800, 150, 150, false}}},
        {"Sneha Joshi", "9765432100", "MH12GH3456", "i20", "Hyundai", "Asta", 4, {{"Brake Pad Replacement", 3200, 300, 0, false}, {"Brake Pads (set)", 1450, 99.5, 0, true}}},
        {"Vikram Patil", "9823456789", "MH14IJ7890", "Innova", "Toyota", "GX", 5, {{"Full Body Wash", 600, 0, 60, false}}},
        {"Neha Kapoor", "9811122233", "MH12KL2345", "Creta", "Hyundai", "SX", 6, {{"General Service", 2500, 0, 250, false}}},
        {"Rohan Mehta", "9899988877", "MH12MN6789", "XUV700", "Mahindra", "AX7", 8, {{"Clutch Overhaul", 6500, 500, 0, false}}},
        {"Kavita Rao", "9844455566", "MH14OP1122", "Baleno", "Maruti Suzuki", "Zeta", 10, {{"Battery Check", 300, 30, 0, false}}},
        {"Sanjay Gupta", "9877766655", "MH12QR3344", "Venue", "Hyundai", "S", 12, {{"Suspension Repair", 4200, 0, 400, false}}},
        {"Anita Singh", "9866655544", "MH12ST5566", "Seltos", "Kia", "HTX", 14, {{"Denting and Painting", 5400, 300, 300, false}}},
        {"Deepak Nair", "9855544433", "MH14UV7788", "Polo", "Volkswagen", "Highline", 17, {{"Engine Tune-up", 2800, 280, 0, false}}},
        {"Meera Iyer", "9833322211", "MH12WX9900", "Altroz", "Tata", "XZ", 20, {{"Headlight Restoration", 900, 0, 90, false}}},
    };
    std::int64_t id = kFirstCard;
    for (const Seed& s : seeds) {
        Json lines = Json::array();
        for (const Line& l : s.lines) {
            Json commissions = Json::array();
            if (l.firstCommission > 0)
                commissions.push_back({{"employee_id", first}, {"commission", l.firstCommission}});
            if (l.secondCommission > 0)
                commissions.push_back({{"employee_id", second}, {"commission", l.secondCommission}});
            lines.push_back({{"name", l.name}, {"price", l.price}, {"product", l.product}, {"employee_commission", commissions}});
        }
        db.execute("INSERT INTO commission_jobcards (id, business_id, job_card_number, invoice_number, customer_id, customer_name, phoneno, email, "
                   "vehicle_id, vehicle_number, vehicle_name, company_brand, vehicle_variant, jobcard_date, lines) "
                   "VALUES (?, 1, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?)",
                   {id, "JC-" + std::to_string(id), "INV-" + std::to_string(id), id, std::string(s.customer), std::string(s.phone), id,
                    std::string(s.vehicle), std::string(s.model), std::string(s.brand), std::string(s.variant), daysAgo(s.daysAgo), lines.dump()});
        ++id;
    }
}

std::int64_t businessOfCall(Call& call)
{
    ensureTables(call.backend.db);
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

std::set<std::int64_t> employeesOf(const Json& lines)
{
    std::set<std::int64_t> ids;
    for (const Json& l : lines)
        for (const Json& c : l.value("employee_commission", Json::array()))
            if (c.contains("employee_id") && c["employee_id"].is_number_integer())
                ids.insert(c["employee_id"].get<std::int64_t>());
    return ids;
}

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmedText(const std::string& text)
{
    const auto from = text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return {};
    return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

double round2(double v) { return std::round(v * 100) / 100; }

Reply commissionReport(Call& call)
{
    const std::int64_t business = businessOfCall(call);
    Database& db = call.backend.db;
    // The asked employees; none asked is every employee of the business.
    std::set<std::int64_t> asked;
    if (const auto list = optionalText(call.body, "employee_id")) {
        std::stringstream in(*list);
        std::string part;
        while (std::getline(in, part, ','))
            if (const std::string t = trimmedText(part); !t.empty() && t.find_first_not_of("0123456789") == std::string::npos)
                asked.insert(std::stoll(t));
    } else if (const auto one = optionalInteger(call.body, "employee_id")) {
        asked.insert(*one);
    }
    const std::string search = lowered(trimmedText(optionalText(call.body, "search").value_or("")));
    const std::string from = trimmedText(optionalText(call.body, "start_date").value_or(""));
    const std::string to = trimmedText(optionalText(call.body, "end_date").value_or(""));
    // An employee sees only their own commission, whatever was asked.
    const std::optional<Json> caller = db.queryOne("SELECT login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (caller && rowText(*caller, "login_type").value_or("").find("employee") != std::string::npos)
        asked = {call.userId.value_or(0)};

    std::vector<Json> matched;
    for (const Json& row : db.query("SELECT * FROM commission_jobcards WHERE business_id = ? ORDER BY jobcard_date DESC, id DESC", {business})) {
        const std::string date = rowText(row, "jobcard_date").value_or("");
        if ((!from.empty() && date < from) || (!to.empty() && date > to))
            continue;
        if (!search.empty()) {
            const std::string hay = lowered(rowText(row, "customer_name").value_or("") + "\n" + rowText(row, "vehicle_number").value_or("") + "\n" +
                                            rowText(row, "job_card_number").value_or(""));
            if (hay.find(search) == std::string::npos)
                continue;
        }
        const Json lines = Json::parse(rowText(row, "lines").value_or("[]"));
        const std::set<std::int64_t> assigned = employeesOf(lines);
        bool counts = asked.empty();
        for (std::int64_t e : asked)
            counts = counts || assigned.contains(e);
        if (counts)
            matched.push_back(row);
    }

    std::map<std::int64_t, std::string> names;
    names[kStandInEmployee] = kStandInEmployeeName;
    for (const Json& u : db.query("SELECT id, username FROM users WHERE business_id = ?", {business}))
        names[rowInt(u, "id").value_or(0)] = rowText(u, "username").value_or("");
    const auto countsFor = [&asked](std::int64_t e) { return asked.empty() || asked.contains(e); };

    struct Totals {
        std::int64_t cards = 0;
        double bill = 0;
        double commission = 0;
    };
    std::map<std::int64_t, Totals> perEmployee;
    double totalAmount = 0;
    double totalCommission = 0;
    std::vector<Json> rows;
    const std::string host = call.header ? call.header("Host") : std::string();
    for (const Json& row : matched) {
        const std::int64_t id = rowInt(row, "id").value_or(0);
        const Json lines = Json::parse(rowText(row, "lines").value_or("[]"));
        double bill = 0;
        double commission = 0;
        std::map<std::int64_t, double> earned;
        Json services = Json::array(), products = Json::array();
        std::string productName;
        for (const Json& l : lines) {
            bill += l.value("price", 0.0);
            for (const Json& c : l["employee_commission"]) {
                const std::int64_t e = c.value("employee_id", std::int64_t(0));
                earned[e] += c.value("commission", 0.0);
                if (countsFor(e))
                    commission += c.value("commission", 0.0);
            }
            Json commissions = Json::array();
            for (const Json& c : l["employee_commission"])
                commissions.push_back({{"employee_id", c["employee_id"]}, {"employee_name", names[c.value("employee_id", std::int64_t(0))]},
                                       {"commission", c["commission"]}});
            if (l.value("product", false)) {
                productName = l.value("name", "");
                products.push_back({{"product_id", id * 10 + std::int64_t(products.size())}, {"name", l["name"]}, {"price", l["price"]}, {"quantity", 1},
                                    {"employee_commission", commissions}});
            } else {
                services.push_back({{"service_id", id * 10 + std::int64_t(services.size())}, {"service_name", l["name"]}, {"price", l["price"]},
                                    {"employee_commission", commissions}});
            }
        }
        Json assignees = Json::array();
        for (const auto& [e, amount] : earned) {
            assignees.push_back({{"employee_id", e}, {"employee_name", names[e]}, {"commission", round2(amount)}, {"bill_amount", bill}});
            if (countsFor(e)) {
                Totals& t = perEmployee[e];
                ++t.cards;
                t.bill += bill;
                t.commission += amount;
            }
        }
        totalAmount += bill;
        totalCommission += commission;
        Json out{{"id", id},
                 {"customer_id", rowValue(row, "customer_id")},
                 {"status", "Delivered"},
                 {"vehicle_id", rowValue(row, "vehicle_id")},
                 // A garage's card is named by its vehicle, not by a service.
                 {"service_name", nullptr},
                 {"invoice_number", rowValue(row, "invoice_number")},
                 {"estimate_number", nullptr},
                 {"job_card_number", rowValue(row, "job_card_number")},
                 {"invoice_url", host.empty() ? std::string() : "http://" + host + "/commission_invoices/" + std::to_string(id) + ".pdf"},
                 {"invoice_download_url", nullptr},
                 {"qr_url", nullptr},
                 {"created_date", rowValue(row, "jobcard_date")},
                 {"total_amount", bill},
                 {"bill_amount", bill},
                 {"total_commission", round2(commission)},
                 {"assigneemployee", assignees},
                 {"jobsheet_service", services},
                 {"jobsheet_product", products}};
        out["shopcustomer"] = Json{{"username", rowValue(row, "customer_name")}, {"countryCode", "+91"}, {"phoneno", rowValue(row, "phoneno")}, {"email", nullptr}};
        out["shopproduct"] = productName.empty() ? Json(nullptr) : Json{{"name", productName}, {"brand_manufacturer", "Bosch"}};
        out["vehicle_info"] = Json::array({Json{{"vehicle_number", rowValue(row, "vehicle_number")},
                                                {"vehicle_name", rowValue(row, "vehicle_name")},
                                                {"company_brand", rowValue(row, "company_brand")},
                                                {"vehicle_variant", rowValue(row, "vehicle_variant")}}});
        rows.push_back(std::move(out));
    }
    const std::int64_t pages = std::max<std::int64_t>(1, (std::int64_t(rows.size()) + kPageSize - 1) / kPageSize);
    const std::int64_t page = requestedPage(call.body);
    Json data = Json::array();
    for (std::int64_t i = (page - 1) * kPageSize; i >= 0 && i < std::int64_t(rows.size()) && i < page * kPageSize; ++i)
        data.push_back(rows[std::size_t(i)]);
    Json wise = Json::array();
    for (const auto& [e, t] : perEmployee)
        wise.push_back({{"employee_id", e}, {"profile_id", business}, {"employee_name", names[e]}, {"jobsheet_count", t.cards},
                        {"bill_amount", round2(t.bill)}, {"total_commission", round2(t.commission)}});
    Reply reply = Reply::success(rows.empty() ? "No data found" : "Commission report");
    reply.body["total_amount"] = round2(totalAmount);
    reply.body["total_commission"] = round2(totalCommission);
    reply.body["total_jobsheet"] = std::int64_t(rows.size());
    reply.body["total_page"] = pages;
    reply.body["employeeWiseCount"] = std::move(wise);
    reply.body["data"] = std::move(data);
    return reply;
}

} // namespace commission_reports

std::optional<PlainReply> commissionInvoiceGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    static const std::regex pdf(R"(^/commission_invoices/([0-9]{1,12})\.pdf$)");
    std::smatch m;
    if (!std::regex_match(path, m, pdf))
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    commission_reports::ensureTables(db);
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    const std::optional<Json> card = db.queryOne("SELECT * FROM commission_jobcards WHERE id = ? AND business_id = ?", {std::stoll(m[1].str()), business});
    if (!card)
        return PlainReply{404, "application/json", R"({"status":0,"message":"Invoice not found"})"};
    return PlainReply{200, "application/pdf",
                      onePagePdf({"Invoice " + rowText(*card, "invoice_number").value_or(""), "Job Card " + rowText(*card, "job_card_number").value_or(""),
                                  "Customer: " + rowText(*card, "customer_name").value_or(""), "Vehicle: " + rowText(*card, "vehicle_number").value_or(""),
                                  "Date: " + rowText(*card, "jobcard_date").value_or(""), "Status: Delivered"})};
}

void addCommissionReportEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_employee_commission_report"] = {Access::SignedIn, commission_reports::commissionReport};
}

} // namespace standin
