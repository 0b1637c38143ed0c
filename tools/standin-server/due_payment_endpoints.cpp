// The due-payment list of a business: its job cards that still carry an unpaid amount, the
// amount following the payments that garage_shop_jobcard_payment_add, _update and _delete
// keep, and the list's export.
//
// garage_shop_jobcard_due_payment_list  search (customer, phone, card, vehicle number),
//                                       start_date, end_date, page -> status, message, data
//                                       (job cards, due_amount above 0, vehicle_info a one-object
//                                       list), total_page (pages of 10)
// GET /api/garage_shop_due_payment_excel_export?format=pdf|excel&search=&start_date=&end_date=
//                                       with the session header -> a small PDF or spreadsheet
//
// The demo garage (business 1) gets twelve due job cards (ids 7001 to 7012) on first use, with
// advances, receipts, a discount and one card "Overdue".

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <cmath>
#include <map>
#include <string>

namespace standin {

namespace {

// Seeded ids count up from this number, and the pay calls further down name the same cards by
// literal id. Changing it alone would leave those payments pointing at cards that no longer exist.
constexpr std::int64_t kFirstDueCard = 7001;

// Creates and seeds the due cards the first time either the list or the export needs them. Both
// callers run it before their first query on due_jobcards.
void ensureDueTables(Database& db)
{
    // Runs before the early return because kDueRows reads jobcard_payments on later calls too, and
    // the seeding below inserts into it.
    ensureJobcardPaymentTable(db);
    // The table's existence doubles as the mark that seeding was done, so cards deleted later do
    // not come back.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'due_jobcards'"))
        return;
    // bill_amount is the full bill. The unpaid part is not stored but worked out by kDueRows on
    // each read, so payments never have to update this table. payment_due_days is fixed text and
    // does not move with the calendar.
    db.exec(R"(
CREATE TABLE IF NOT EXISTS due_jobcards (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  job_card_number TEXT,
  invoice_number TEXT,
  status TEXT,
  customer_id INTEGER,
  customer_name TEXT,
  phoneno TEXT,
  countryCode TEXT,
  email TEXT,
  vehicle_id INTEGER,
  vehicle_number TEXT,
  vehicle_name TEXT,
  company_brand TEXT,
  vehicle_variant TEXT,
  bill_amount REAL,
  jobcard_date TEXT,
  payment_due_days TEXT
);)");
    // A database without business 1 keeps the empty table, and since the table now exists, no
    // later call seeds it either.
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    struct Seed {
        const char* customer;
        const char* phone;
        const char* email;
        const char* vehicle;
        const char* name;
        const char* brand;
        const char* variant;
        double bill;
        const char* status;
        const char* date;
        const char* days;
    };
    // Order matters: the first row becomes card 7001, the second 7002 and so on, and the payments
    // below rely on it. A row inserted in the middle would shift the later cards away from their
    // payments. An empty email is stored as empty text, which dueRow answers as null.
    const Seed seeds[] = {
        {"Rahul Sharma", "9812345670", "rahul@example.com", "MH12AB1234", "Swift", "Maruti", "VXI", 4500, "Pending", "2025-03-01", "5 days"},
        {"Priya Desai", "9822001100", "", "MH14CD5678", "City", "Honda", "ZX", 8200, "Overdue", "2025-02-10", "24 days"},
        {"Amit Kulkarni", "9890012345", "amit.k@example.com", "MH12EF9012", "Nexon", "Tata", "XZ+", 3100, "Pending", "2025-03-02", "4 days"},
        {"Sneha Joshi", "9765432100", "", "MH12GH3456", "i20", "Hyundai", "Asta", 2750, "Pending", "2025-03-03", "3 days"},
        {"Vikram Patil", "9823456789", "", "MH14IJ7890", "Innova", "Toyota", "GX", 12600, "Pending", "2025-02-25", "9 days"},
        {"Neha Kapoor", "9811122233", "neha@example.com", "MH12KL2345", "Creta", "Hyundai", "SX", 6400, "Pending", "2025-02-28", "6 days"},
        {"Rohan Mehta", "9899988877", "", "MH12MN6789", "XUV700", "Mahindra", "AX7", 9800, "Pending", "2025-02-20", "14 days"},
        {"Kavita Rao", "9844455566", "", "MH14OP1122", "Baleno", "Maruti", "Zeta", 1900, "Pending", "2025-03-04", "2 days"},
        {"Sanjay Gupta", "9877766655", "sanjay@example.com", "MH12QR3344", "Venue", "Hyundai", "S", 3600, "Pending", "2025-02-18", "16 days"},
        {"Anita Singh", "9866655544", "", "MH12ST5566", "Seltos", "Kia", "HTX", 7200, "Pending", "2025-02-15", "19 days"},
        {"Deepak Nair", "9855544433", "", "MH14UV7788", "Polo", "Volkswagen", "Highline", 2300, "Pending", "2025-03-05", "1 day"},
        {"Meera Iyer", "9833322211", "", "MH12WX9900", "Altroz", "Tata", "XZ", 4100, "Pending", "2025-02-12", "22 days"},
    };
    std::int64_t id = kFirstDueCard;
    for (const Seed& s : seeds) {
        // The same number serves as card, customer and vehicle id and inside both document
        // numbers, so the first row gets 7001, JC-7001 and INV-7001.
        db.execute("INSERT INTO due_jobcards (id, business_id, job_card_number, invoice_number, status, customer_id, customer_name, phoneno, "
                   "countryCode, email, vehicle_id, vehicle_number, vehicle_name, company_brand, vehicle_variant, bill_amount, jobcard_date, "
                   "payment_due_days) VALUES (?, 1, ?, ?, ?, ?, ?, ?, '+91', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {id, "JC-" + std::to_string(id), "INV-" + std::to_string(id), std::string(s.status), id, std::string(s.customer),
                    std::string(s.phone), std::string(s.email), id, std::string(s.vehicle), std::string(s.name), std::string(s.brand),
                    std::string(s.variant), s.bill, std::string(s.date), std::string(s.days)});
        ++id;
    }
    // Advances on most cards, receipts and one discount on a few.
    const auto pay = [&db](std::int64_t card, double amount, const char* by, const char* type, double discount) {
        // A zero amount or discount is stored as NULL, which kDueRows adds as nothing and
        // paymentLines skips. The payment date is day first with a time, unlike the year-first
        // jobcard_date.
        db.execute("INSERT INTO jobcard_payments (business_id, jobsheet_id, payment_amount, payment_by, payment_date, payment_type, "
                   "discount_amount, payment_note, created_at, updated_at) VALUES (1, ?, ?, ?, '01-03-2025 10:30 AM', ?, ?, '', '', '')",
                   {card, amount > 0 ? SqlValue(amount) : SqlValue(nullptr), std::string(by), std::string(type),
                    discount > 0 ? SqlValue(discount) : SqlValue(nullptr)});
    };
    // With the receipt on the next line, card 7001 comes to 4500 - 1000 - 500 = 3000 due.
    pay(7001, 1000, "Cash", "Advance Payment", 0);
    pay(7001, 500, "Cash", "Received Payment", 0);
    pay(7002, 2000, "Bank", "Advance Payment", 0);
    pay(7003, 1000, "Cash", "Advance Payment", 0);
    // A row that is only a discount, with no amount. Card 7003 comes to 3100 - 1000 - 100 = 2000
    // due.
    pay(7003, 0, "", "Discount Payment", 100);
    pay(7005, 5000, "Bank", "Advance Payment", 0);
    pay(7005, 2500, "Cash", "Received Payment", 0);
    pay(7006, 1500, "Cash", "Advance Payment", 0);
    pay(7009, 600, "Cash", "Advance Payment", 0);
    // Cards 7004, 7007, 7008, 7011 and 7012 get no payment row at all, so their whole bill is due.
    pay(7010, 2000, "Bank", "Advance Payment", 0);
}

// A subquery to select from, so that filters can treat the computed due as an ordinary column. SUM
// over no rows is NULL, and a bill minus NULL is NULL, so without the outer COALESCE a card with
// no payments would drop out of the list. The inner ones do the same for a column that is NULL in
// all of a card's payments.
const char* kDueRows =
    "(SELECT d.*, d.bill_amount - COALESCE((SELECT SUM(COALESCE(p.payment_amount, 0)) + SUM(COALESCE(p.discount_amount, 0)) "
    "FROM jobcard_payments p WHERE p.business_id = d.business_id AND p.jobsheet_id = d.id), 0) AS due FROM due_jobcards d) AS dues";

// Finds the business of the signed-in user and prepares the tables on the way, so handlers call it
// first. A missing user row and a user without a business are refused alike.
std::int64_t businessOfCall(Call& call)
{
    ensureDueTables(call.backend.db);
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Shared by the list and the export, so both choose the same cards for the same search and dates.
home::Filter dueFilter(std::int64_t business, const Json& body)
{
    home::Filter f;
    f.add("business_id = ?", {business});
    // Amounts are floating point, so a paid card may keep a tiny remainder. Below half a hundredth
    // counts as paid, while 0.01 is still listed. The limit also keeps dueRow from showing a
    // listed card with a due_amount of 0 after rounding, and overpaid cards fall out as negative.
    f.add("due > 0.005", {});
    f.like(body, {"customer_name", "phoneno", "job_card_number", "vehicle_number"});
    f.dates(body, "jobcard_date");
    return f;
}

// Turns 2025-03-01 into 01-03-2025 by position and drops whatever follows the date. Text shorter
// than ten characters comes back unchanged, which also keeps substr within range.
std::string ddmmyyyy(const std::string& iso)
{
    return iso.size() >= 10 ? iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4) : iso;
}

// Sorts one card's payments into the three arrays the caller passes in, oldest id first. The
// arrays are appended to, not cleared.
void paymentLines(Database& db, std::int64_t business, std::int64_t card, Json& advances, Json& received, Json& discounts)
{
    for (const Json& p : db.query("SELECT * FROM jobcard_payments WHERE business_id = ? AND jobsheet_id = ? ORDER BY id", {business, card})) {
        const std::string type = rowText(p, "payment_type").value_or("");
        const Json amount = rowValue(p, "payment_amount");
        const Json discount = rowValue(p, "discount_amount");
        // The fields common to both kinds of line. One payment row can produce two lines with the
        // same id: an amount of 500 with a discount of 50 gives a money line and a discount line.
        Json line{{"id", rowValue(p, "id")},
                  {"payment_type", type},
                  {"payment_by", rowValue(p, "payment_by")},
                  {"payment_note", rowValue(p, "payment_note")},
                  {"payment_date", rowValue(p, "payment_date")}};
        // The number check must come first, since the column can be NULL and reading a null as a
        // double would throw.
        if (amount.is_number() && amount.get<double>() > 0) {
            Json money = line;
            money["account_id"] = nullptr;
            // Only the exact type "Advance Payment" goes to the advances. Any other type with an
            // amount counts as received.
            money["payment_amount"] = amount;
            (type == "Advance Payment" ? advances : received).push_back(money);
        }
        if (discount.is_number() && discount.get<double>() > 0) {
            Json off = line;
            // The discount line overrides the row's own type and carries the discount under
            // payment_amount, so the three lists have the same shape for the reader.
            off["payment_type"] = "Discount Payment";
            off["payment_amount"] = discount;
            discounts.push_back(off);
        }
    }
}

// Expects a row selected from kDueRows, because it reads the computed due column as well as the
// stored ones.
Json dueRow(Database& db, const Json& row)
{
    const std::int64_t id = rowInt(row, "id").value_or(0);
    const std::int64_t business = rowInt(row, "business_id").value_or(0);
    const double due = rowValue(row, "due").is_number() ? rowValue(row, "due").get<double>() : 0.0;
    Json out{{"id", id},
             {"status", rowValue(row, "status")},
             {"vehicle_id", rowValue(row, "vehicle_id")},
             {"customer_id", rowValue(row, "customer_id")},
             {"invoice_number", rowValue(row, "invoice_number")},
             {"estimate_number", nullptr},
             {"job_card_number", rowValue(row, "job_card_number")},
             {"service_name", nullptr},
             {"time_ago", "Billed " + ddmmyyyy(rowText(row, "jobcard_date").value_or(""))},
             {"created_date", ddmmyyyy(rowText(row, "jobcard_date").value_or(""))},
             {"invoice_url", "/api/jobcard_pdf/" + std::to_string(id) + "/invoice.pdf"},
             {"invoice_download_url", nullptr},
             {"qr_url", nullptr},
             {"bill_amount", rowValue(row, "bill_amount")},
             {"due_amount", std::round(due * 100) / 100},
             {"payment_due_days", rowValue(row, "payment_due_days")}};
    out["shopcustomer"] = Json{{"username", rowValue(row, "customer_name")},
                               {"countryCode", rowValue(row, "countryCode")},
                               {"phoneno", rowValue(row, "phoneno")},
                               {"email", rowText(row, "email").value_or("").empty() ? Json(nullptr) : rowValue(row, "email")}};
    // The server sends the vehicle as a one-object list.
    out["vehicle_info"] = Json::array({Json{{"vehicle_number", rowValue(row, "vehicle_number")},
                                            {"vehicle_name", rowValue(row, "vehicle_name")},
                                            {"company_brand", rowValue(row, "company_brand")},
                                            {"vehicle_variant", rowValue(row, "vehicle_variant")}}});
    // Starting from empty arrays means a card without payments answers [] and not null.
    Json advances = Json::array(), received = Json::array(), discounts = Json::array();
    paymentLines(db, business, id, advances, received, discounts);
    out["jobsheet_advance_payments"] = std::move(advances);
    out["jobsheet_received_payments"] = std::move(received);
    out["jobsheet_discount_payments"] = std::move(discounts);
    return out;
}

Reply dueList(Call& call)
{
    const std::int64_t business = businessOfCall(call);
    // The fixed order by id keeps cards from jumping between pages from one request to the next.
    const home::Page page = home::pageOf(call, kDueRows, dueFilter(business, call.body), "id ASC");
    Json data = Json::array();
    for (const Json& row : page.rows)
        data.push_back(dueRow(call.backend.db, row));
    Reply reply = Reply::success("Due payment list");
    reply.body["data"] = std::move(data);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

// Quotes a cell and doubles the quotes inside it, so 6" pipe becomes "6"" pipe". Commas and line
// breaks in the text then stay within the cell.
std::string csvCell(std::string text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

// Looks for the table first, because it does not create it and a select on a missing table is an
// SQL error. The short-circuit of && skips the second query in that case.
bool ownsDueCard(Database& db, std::int64_t business, std::int64_t id)
{
    return db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'due_jobcards'") &&
           db.queryOne("SELECT id FROM due_jobcards WHERE id = ? AND business_id = ?", {id, business});
}

// An empty result means the path is not this export's, so the caller can try something else. For
// its own path it answers a refusal or a document.
std::optional<PlainReply> duePaymentExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                              const std::map<std::string, std::string>& query, const std::string& authorization)
{
    if (path != "/api/garage_shop_due_payment_excel_export")
        return std::nullopt;
    // The session is checked before the tables are touched, so a refused request creates and seeds
    // nothing.
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    ensureDueTables(db);
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    // A user without a business falls back to 0 here, where businessOfCall would refuse. The
    // seeded cards belong to business 1, so none of them match.
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    // The URL parameters are copied into a JSON body so that dueFilter can read them as it reads
    // the list's request. Empty values are left out and count as not given.
    Json body = Json::object();
    for (const char* key : {"search", "start_date", "end_date"}) {
        if (const auto found = query.find(key); found != query.end() && !found->second.empty())
            body[key] = found->second;
    }
    const home::Filter f = dueFilter(business, body);
    // The filter's text is appended after 1 = 1, which gives it a condition to follow. There is no
    // paging: the export takes all matching cards.
    const std::vector<Json> rows = db.query(std::string("SELECT * FROM ") + kDueRows + " WHERE 1 = 1" + f.sql + " ORDER BY id ASC", f.params);
    const auto format = query.find("format");
    // Only the exact word excel gives the spreadsheet. A missing or different format gives the
    // PDF.
    if (format != query.end() && format->second == "excel") {
        std::string csv = "Job Card,Customer,Phone,Vehicle,Bill Amount,Due Amount,Status\r\n";
        for (const Json& r : rows) {
            const double due = rowValue(r, "due").is_number() ? rowValue(r, "due").get<double>() : 0.0;
            // The due amount is rounded to a whole number, halves away from zero, so 1999.50 is
            // written as 2000 while the list would show 1999.5. The bill keeps its decimals.
            csv += csvCell(rowText(r, "job_card_number").value_or("")) + "," + csvCell(rowText(r, "customer_name").value_or("")) + "," +
                   csvCell(rowText(r, "phoneno").value_or("")) + "," + csvCell(rowText(r, "vehicle_number").value_or("")) + "," +
                   rowValue(r, "bill_amount").dump() + "," + std::to_string(std::llround(due)) + "," + csvCell(rowText(r, "status").value_or("")) + "\r\n";
        }
        return PlainReply{200, "text/csv", csv};
    }
    std::vector<std::string> lines{"Due Payment Report"};
    for (const Json& r : rows) {
        const double due = rowValue(r, "due").is_number() ? rowValue(r, "due").get<double>() : 0.0;
        lines.push_back(rowText(r, "job_card_number").value_or("") + "  " + rowText(r, "customer_name").value_or("") + "  due " +
                        std::to_string(std::llround(due)));
    }
    return PlainReply{200, "application/pdf", onePagePdf(lines)};
}

void addDuePaymentEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_jobcard_due_payment_list"] = {Access::SignedIn, dueList};
}

} // namespace standin
