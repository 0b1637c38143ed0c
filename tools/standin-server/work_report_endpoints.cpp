// The work and payment report: the demo garage's delivered job cards with their bills and
// commissions, and the payments received on them by channel.
//
// garage_shop_employee_delivery_report  page, start_date/end_date (the delivery date),
//     employee_id (a comma list; a card counts when one of them is assigned), search (customer,
//     vehicle number, job card number, service) -> status, message, total_earning,
//     total_commission, total_delever_count, total_page (pages of 10) and data (job cards
//     with shopcustomer, vehicle_info as a one-object list, assigneemployee, bill_amount,
//     total_commission, invoice_url)
// receive_payment_report  the same filters -> total_amount, total_cash_amount,
//     total_upi_amount, total_bank_amount (texts) and data (job cards with their payments)
// GET /work_report_invoices/<id>.pdf with the session header -> the card's invoice
//
// The demo garage (business 1) has 25 delivered cards over the last five weeks, assigned to
// three employees (its own and two named stand-ins), paid in cash, UPI and by bank transfer.
// An employee's call always reads their own cards, whatever it asks.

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
#include <vector>

namespace standin {

namespace work_reports {

constexpr std::int64_t kFirstCard = 8501;
constexpr std::int64_t kPageSize = 10;
constexpr int kCards = 25;

struct Employee {
    std::int64_t id;
    std::string name;
};

struct Card {
    std::int64_t id;
    std::string customer, phone, vehicle, model, brand, variant, service, date;
    double bill;
    std::vector<std::size_t> employees; // positions in the employee list
    std::vector<std::pair<std::string, double>> payments; // type, amount
};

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

std::vector<Employee> employeesOf(Database& db, std::int64_t business)
{
    std::vector<Employee> found;
    for (const Json& u : db.query("SELECT id, username FROM users WHERE business_id = ? AND login_type LIKE '%employee' ORDER BY id LIMIT 3", {business}))
        found.push_back({rowInt(u, "id").value_or(0), rowText(u, "username").value_or("")});
    const std::vector<Employee> standIns{{9011, "Arjun Desai"}, {9012, "Kiran More"}, {9013, "Farhan Shaikh"}};
    for (std::size_t i = 0; found.size() < 3 && i < standIns.size(); ++i)
        found.push_back(standIns[i]);
    return found;
}

std::vector<Card> cards()
{
    struct Seed {
        const char* customer;
        const char* phone;
        const char* vehicle;
        const char* model;
        const char* brand;
        const char* variant;
        const char* service;
        double bill;
    };
    static const Seed seeds[] = {
        {"Anil Sharma", "9812345670", "MH12AB1234", "Swift", "Maruti Suzuki", "VXi", "General Service", 1250.75},
        {"Priya Nair", "9823456781", "MH14CD5678", "City", "Honda", "ZX", "Oil Change", 1200},
        {"Rohit Verma", "9890011122", "MH12EF9012", "Nexon", "Tata", "XZ+", "AC Service", 1850.5},
        {"Sneha Joshi", "9765432100", "MH12GH3456", "i20", "Hyundai", "Asta", "Brake Pad Replacement", 3200},
        {"Vikram Patil", "9823456789", "MH14IJ7890", "Innova", "Toyota", "GX", "Full Body Wash", 600},
        {"Neha Kapoor", "9811122233", "MH12KL2345", "Creta", "Hyundai", "SX", "General Service", 2500},
        {"Rohan Mehta", "9899988877", "MH12MN6789", "XUV700", "Mahindra", "AX7", "Clutch Overhaul", 6500},
        {"Kavita Rao", "9844455566", "MH14OP1122", "Baleno", "Maruti Suzuki", "Zeta", "Battery Check", 300},
        {"Sanjay Gupta", "9877766655", "MH12QR3344", "Venue", "Hyundai", "S", "Suspension Repair", 4200.25},
        {"Anita Singh", "9866655544", "MH12ST5566", "Seltos", "Kia", "HTX", "Denting and Painting", 5400},
        {"Deepak Nair", "9855544433", "MH14UV7788", "Polo", "Volkswagen", "Highline", "Engine Tune-up", 2800},
        {"Meera Iyer", "9833322211", "MH12WX9900", "Altroz", "Tata", "XZ", "Headlight Restoration", 900},
        {"Arvind Rao", "9822211100", "MH12YZ1010", "Ertiga", "Maruti Suzuki", "ZXi", "Wheel Alignment", 800},
        {"Pooja Desai", "9811100099", "MH14AA2020", "Verna", "Hyundai", "SX(O)", "Tyre Replacement", 7600},
        {"Manoj Pillai", "9800099988", "MH12BB3030", "Harrier", "Tata", "XZA", "Coolant Flush", 1450.5},
        {"Sunita Kale", "9799988877", "MH14CC4040", "Brezza", "Maruti Suzuki", "LXi", "General Service", 2350},
        {"Imran Khan", "9788877766", "MH12DD5050", "Scorpio", "Mahindra", "S11", "Gearbox Repair", 9800},
        {"Lata Menon", "9777766655", "MH14EE6060", "Jazz", "Honda", "VX", "Wiper Replacement", 450},
        {"Ganesh Bhat", "9766655544", "MH12FF7070", "Fortuner", "Toyota", "4x2", "Full Service", 8900.75},
        {"Rekha Shetty", "9755544433", "MH14GG8080", "Kwid", "Renault", "RXT", "Battery Replacement", 5200},
        {"Nitin Jain", "9744433322", "MH12HH9090", "Thar", "Mahindra", "LX", "Interior Cleaning", 1100},
        {"Asha Kulkarni", "9733322211", "MH14II1212", "Amaze", "Honda", "VX", "Oil Change", 1300},
        {"Harish Gowda", "9722211100", "MH12JJ2323", "Dzire", "Maruti Suzuki", "ZXi", "AC Gas Refill", 2100},
        {"Farida Shaikh", "9711100099", "MH14KK3434", "Tiago", "Tata", "XZ", "Clutch Plate", 3900},
        {"Sameer Joshi", "9700099988", "MH12LL4545", "Carens", "Kia", "Prestige", "General Service", 2650.25},
    };
    std::vector<Card> out;
    const char* const types[] = {"Cash", "UPI", "Bank"};
    for (int i = 0; i < kCards; ++i) {
        const Seed& s = seeds[i];
        Card c{kFirstCard + i, s.customer, s.phone, s.vehicle, s.model, s.brand, s.variant, s.service, daysAgo(1 + i * 35 / kCards), s.bill, {}, {}};
        c.employees.push_back(std::size_t(i % 3));
        if (i % 4 == 0)
            c.employees.push_back(std::size_t((i + 1) % 3));
        // Most cards are paid in one go; some in two parts over two channels.
        if (i % 5 == 2) {
            const double first = std::round(s.bill * 50) / 100;
            c.payments.push_back({types[i % 3], first});
            c.payments.push_back({types[(i + 1) % 3], std::round((s.bill - first) * 100) / 100});
        } else {
            c.payments.push_back({types[i % 3], s.bill});
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::string lowered(std::string text)
{
    for (char& ch : text)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto from = text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return {};
    return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

double round2(double v) { return std::round(v * 100) / 100; }

std::string amountText(double v)
{
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << round2(v);
    return out.str();
}

struct Scope {
    std::int64_t business = 0;
    std::vector<Employee> employees;
    std::vector<Card> matched;
};

Scope matching(Call& call)
{
    Database& db = call.backend.db;
    const std::optional<Json> user = db.queryOne("SELECT business_id, login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = user ? rowInt(*user, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    Scope scope{*business, employeesOf(db, *business), {}};
    if (*business != 1)
        return scope;
    std::set<std::int64_t> asked;
    if (const auto list = optionalText(call.body, "employee_id")) {
        std::stringstream in(*list);
        std::string part;
        while (std::getline(in, part, ','))
            if (const std::string t = trimmed(part); !t.empty() && t.size() < 12 && t.find_first_not_of("0123456789") == std::string::npos)
                asked.insert(std::stoll(t));
        // Ids that name nobody match nothing.
        if (asked.empty())
            asked.insert(-1);
    } else if (const auto one = optionalInteger(call.body, "employee_id")) {
        asked.insert(*one);
    }
    // The server is the authority: an employee reads only their own cards.
    if (rowText(*user, "login_type").value_or("").find("employee") != std::string::npos)
        asked = {call.userId.value_or(0)};
    const std::string search = lowered(trimmed(optionalText(call.body, "search").value_or("")));
    const std::string from = trimmed(optionalText(call.body, "start_date").value_or(""));
    const std::string to = trimmed(optionalText(call.body, "end_date").value_or(""));
    for (Card& c : cards()) {
        if ((!from.empty() && c.date < from) || (!to.empty() && c.date > to))
            continue;
        if (!search.empty() && lowered(c.customer + "\n" + c.vehicle + "\n" + c.service + "\nJC-" + std::to_string(c.id)).find(search) == std::string::npos)
            continue;
        bool counts = asked.empty();
        for (std::size_t e : c.employees)
            counts = counts || asked.contains(scope.employees[e].id);
        if (counts)
            scope.matched.push_back(std::move(c));
    }
    return scope;
}

std::string invoiceUrl(Call& call, std::int64_t id)
{
    const std::string host = call.header ? call.header("Host") : std::string();
    return host.empty() ? std::string() : "http://" + host + "/work_report_invoices/" + std::to_string(id) + ".pdf";
}

template <class Make>
Json page(Call& call, const std::vector<Card>& all, Make make, std::int64_t* pages)
{
    *pages = std::max<std::int64_t>(1, (std::int64_t(all.size()) + kPageSize - 1) / kPageSize);
    const std::int64_t asked = requestedPage(call.body);
    Json data = Json::array();
    for (std::int64_t i = (asked - 1) * kPageSize; i >= 0 && i < std::int64_t(all.size()) && i < asked * kPageSize; ++i)
        data.push_back(make(all[std::size_t(i)]));
    return data;
}

Reply deliveryReport(Call& call)
{
    const Scope scope = matching(call);
    double earning = 0;
    double commission = 0;
    for (const Card& c : scope.matched) {
        earning += c.bill;
        commission += round2(c.bill * 0.1);
    }
    std::int64_t pages = 1;
    Json data = page(
        call, scope.matched,
        [&](const Card& c) {
            Json assignees = Json::array();
            for (std::size_t e : c.employees)
                assignees.push_back({{"employee_id", scope.employees[e].id}, {"employee_name", scope.employees[e].name},
                                     {"commission", round2(c.bill * 0.1 / double(c.employees.size()))}, {"bill_amount", c.bill}});
            return Json{{"id", c.id},
                        {"customer_id", c.id},
                        {"status", "Delivered"},
                        {"vehicle_id", c.id},
                        {"service_name", nullptr},
                        {"job_card_number", "JC-" + std::to_string(c.id)},
                        {"invoice_number", "INV-" + std::to_string(c.id)},
                        {"estimate_number", nullptr},
                        {"invoice_url", invoiceUrl(call, c.id)},
                        {"invoice_download_url", invoiceUrl(call, c.id)},
                        {"created_date", c.date},
                        {"delivery_date", c.date},
                        {"time_ago", "delivered"},
                        {"bill_amount", c.bill},
                        {"total_amount", c.bill},
                        {"total_commission", round2(c.bill * 0.1)},
                        {"assigneemployee", assignees},
                        {"jobsheet_service", Json::array({Json{{"service_id", c.id * 10}, {"service_name", c.service}, {"price", c.bill}}})},
                        {"shopcustomer", {{"username", c.customer}, {"countryCode", "+91"}, {"phoneno", c.phone}, {"email", nullptr}}},
                        {"vehicle_info", Json::array({Json{{"vehicle_number", c.vehicle}, {"vehicle_name", c.model}, {"company_brand", c.brand},
                                                           {"vehicle_variant", c.variant}}})}};
        },
        &pages);
    Reply reply = Reply::success(scope.matched.empty() ? "No data found" : "Delivery report");
    reply.body["total_earning"] = round2(earning);
    reply.body["total_commission"] = round2(commission);
    reply.body["total_delever_count"] = std::int64_t(scope.matched.size());
    reply.body["total_page"] = pages;
    reply.body["data"] = std::move(data);
    return reply;
}

Reply paymentReport(Call& call)
{
    const Scope scope = matching(call);
    double cash = 0, upi = 0, bank = 0;
    for (const Card& c : scope.matched)
        for (const auto& [type, amount] : c.payments)
            (type == "Cash" ? cash : type == "UPI" ? upi : bank) += amount;
    std::int64_t pages = 1;
    Json data = page(
        call, scope.matched,
        [&](const Card& c) {
            Json payments = Json::array();
            double received = 0;
            std::int64_t n = 0;
            for (const auto& [type, amount] : c.payments) {
                received += amount;
                payments.push_back({{"id", c.id * 10 + n++}, {"payment_by", scope.employees[c.employees.front()].name}, {"payment_type", type},
                                    {"payment_amount", amount}, {"payment_date", c.date + " 1" + std::to_string(n) + ":30:00"}});
            }
            return Json{{"vehicle_number", c.vehicle},
                        {"vehicle_name", c.model},
                        {"invoice_number", "INV-" + std::to_string(c.id)},
                        {"user_name", c.customer},
                        {"country_code", "+91"},
                        {"phone_no", c.phone},
                        {"total_receved_amount", round2(received)},
                        {"invoice_url", invoiceUrl(call, c.id)},
                        {"invoice_download_url", invoiceUrl(call, c.id)},
                        {"jobsheet_print_url", invoiceUrl(call, c.id)},
                        {"jobsheet_print_download_url", invoiceUrl(call, c.id)},
                        {"payments", payments}};
        },
        &pages);
    Reply reply = Reply::success(scope.matched.empty() ? "No data found" : "Payment report");
    reply.body["total_amount"] = round2(cash + upi + bank);
    reply.body["total_cash_amount"] = amountText(cash);
    reply.body["total_upi_amount"] = amountText(upi);
    reply.body["total_bank_amount"] = amountText(bank);
    reply.body["total_page"] = pages;
    reply.body["current_page"] = requestedPage(call.body);
    reply.body["data"] = std::move(data);
    return reply;
}

} // namespace work_reports

std::optional<PlainReply> workReportInvoiceGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    static const std::regex pdf(R"(^/work_report_invoices/([0-9]{1,9})\.pdf$)");
    std::smatch m;
    if (!std::regex_match(path, m, pdf))
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    const std::int64_t id = std::stoll(m[1].str());
    if (!user || rowInt(*user, "business_id").value_or(0) != 1 || id < work_reports::kFirstCard || id >= work_reports::kFirstCard + work_reports::kCards)
        return PlainReply{404, "application/json", R"({"status":0,"message":"Invoice not found"})"};
    const work_reports::Card card = work_reports::cards()[std::size_t(id - work_reports::kFirstCard)];
    return PlainReply{200, "application/pdf",
                      onePagePdf({"Invoice INV-" + std::to_string(id), "Job Card JC-" + std::to_string(id), "Customer: " + card.customer,
                                  "Vehicle: " + card.vehicle, "Service: " + card.service, "Amount: " + work_reports::amountText(card.bill),
                                  "Date: " + card.date, "Status: Delivered"})};
}

void addWorkReportEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_employee_delivery_report"] = {Access::SignedIn, work_reports::deliveryReport};
    endpoints["receive_payment_report"] = {Access::SignedIn, work_reports::paymentReport};
}

} // namespace standin
