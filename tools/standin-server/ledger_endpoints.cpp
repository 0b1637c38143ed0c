// The ledgers on top of the account reports (account_report_endpoints.cpp):
//
// account_ledger_report      32 accounts in four groups (Sundry Debtors, Sundry Creditors,
//                            Cash-in-Hand, Bank Accounts) and three cities: the report's fourteen
//                            parties with their vouchers, the cash and bank accounts with the
//                            cash and bank books' vouchers, and accounts that hold only an
//                            opening balance (one creditor owed 90000); the filters, pages of
//                            10 with total_pages and the four totals; the parties' rows carry
//                            the address of their statement (pdf_url, pdf_download_url)
// personal_ledger_report     as there for the parties; the cash and bank accounts' lines are
//                            their books' vouchers, the others' none
// account_ledger_pdf         the ledger's filters, Accept application/pdf -> a one-page PDF of
//                            the accounts
// GET /api/account_ledger_export?...           with the session -> the accounts of the last
//                                              ledger shown, as a spreadsheet (CSV)
// GET /api/personal_ledger_export/<id>?...     with the session -> that account's lines of the
//                                              last personal ledger shown, as a spreadsheet
//
// The exports list what the ledgers last answered: the stand-in keeps no other copy.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace standin {

namespace ledger_docs {
namespace {

// The rows of the last account ledger and personal ledgers answered (the server's one lock
// guards them as it guards every handler).
std::vector<Json>& lastAccounts()
{
    // One list for the whole process, built on the first call. The reference lets the ledger
    // handler replace the rows and the export read them.
    static std::vector<Json> rows;
    return rows;
}

std::map<std::int64_t, std::vector<Json>>& lastLines()
{
    // Keyed by account id, so asking for one account's ledger leaves the lines kept for another in
    // place.
    static std::map<std::int64_t, std::vector<Json>> lines;
    return lines;
}

// Turns a field into text for the CSV and the PDF. Missing and null become empty, numbers get two
// decimals (920.5 gives 920.50, a whole 15000 gives 15000.00), and other types such as booleans
// are written as JSON.
std::string textOf(const Json& row, const char* key)
{
    if (!row.contains(key) || row[key].is_null())
        return {};
    if (row[key].is_string())
        return row[key].get<std::string>();
    if (row[key].is_number()) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", row[key].get<double>());
        return figure;
    }
    return row[key].dump();
}

// Quotes each cell, needed or not, so that commas and line breaks inside a name stay in their
// cell. A quote inside the text is doubled, as CSV requires.
std::string csvCell(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The keys serve both as the heading line and as the lookup in each row, so their order is the
// column order. With no rows the result is the heading alone.
std::string csvOf(const std::vector<const char*>& keys, const std::vector<Json>& rows)
{
    std::string csv;
    for (std::size_t i = 0; i < keys.size(); ++i)
        csv += (i ? "," : "") + csvCell(keys[i]);
    csv += "\r\n";
    for (const Json& row : rows) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            csv += (i ? "," : "") + csvCell(textOf(row, keys[i]));
        csv += "\r\n";
    }
    return csv;
}

// The statement address of an account on the host the caller reached.
std::string statementUrl(const Call& call, const Json& id)
{
    // The header lookup is a callable that may be unset, so it is tested before the call. Without
    // a host the address becomes a relative one.
    const std::string host = call.header ? call.header("Host") : std::string();
    const std::string root = host.empty() ? std::string("personal_ledger_pdf") : "http://" + host + "/api/personal_ledger_pdf";
    return root + "?account_id=" + id.dump();
}



// The accounts beside the report's parties. Opening: above 0 a debit, below a credit balance.
struct OwnAccount {
    // Must differ from the ids of the report's parties, because ownAccount() tells the two kinds
    // apart by id alone.
    std::int64_t id;
    const char* name;
    const char* company;
    // Compared letter for letter with the name groupAsked() returns, so the spelling has to agree
    // with it.
    const char* group;
    const char* city;
    double opening;
    const char* book; // "cash_report", "bank_report" or "" (no vouchers)
};

// The ledger lists these after the parties, in this order. Only 9001 and 9002 name a book; the
// others keep their opening balance as the closing one. An opening of -90000 is shown as 90000 Cr.
constexpr OwnAccount kOwnAccounts[] = {
    {9001, "Cash in Hand", "", "Cash-in-Hand", "Pune", 15000, "cash_report"},
    {9004, "Petty Cash", "", "Cash-in-Hand", "Pune", 2500, ""},
    {9002, "HDFC Current A/c", "HDFC Bank", "Bank Accounts", "Pune", 10000, "bank_report"},
    {9003, "SBI Savings A/c", "State Bank of India", "Bank Accounts", "Mumbai", 42000, ""},
    {9201, "Shree Auto Distributors", "Shree Auto Distributors", "Sundry Creditors", "Mumbai", -90000, ""},
    {9202, "Om Sai Motors", "Om Sai Motors", "Sundry Debtors", "Pune", 6400, ""},
    {9203, "Nikhil Deshmukh", "", "Sundry Debtors", "Nagpur", 1850, ""},
    {9204, "Pooja Kulkarni", "", "Sundry Debtors", "Pune", 920.5, ""},
    {9205, "Metro Cabs", "Metro Cabs Pvt Ltd", "Sundry Debtors", "Mumbai", 12750, ""},
    {9206, "Rahul Pawar", "", "Sundry Debtors", "Nagpur", 3300, ""},
    {9207, "Swift Couriers", "Swift Couriers", "Sundry Debtors", "Mumbai", 4825.75, ""},
    {9208, "Anjali Bhosale", "", "Sundry Debtors", "Pune", 610, ""},
    {9209, "Green Leaf Travels", "Green Leaf Travels", "Sundry Debtors", "Nagpur", 7200, ""},
    {9210, "Castrol Depot", "Castrol Depot", "Sundry Creditors", "Mumbai", -15400, ""},
    {9211, "Bosch Service Parts", "Bosch Service Parts", "Sundry Creditors", "Pune", -8200.4, ""},
    {9212, "Apex Paints", "Apex Paints", "Sundry Creditors", "Nagpur", -3150, ""},
    {9213, "National Tyre House", "National Tyre House", "Sundry Creditors", "Mumbai", -21600, ""},
    {9214, "Kiran Electricals", "Kiran Electricals", "Sundry Creditors", "Nagpur", -1275, ""},
};

// The three cities of the ledger; a party's city is one of them by its id.
const char* cityOf(std::int64_t id)
{
    static const char* const cities[] = {"Pune", "Mumbai", "Nagpur"};
    // Id 7 gives 7 % 3 = 1, Mumbai. The id must not be negative, as the remainder is used as an
    // index. Own accounts take their city from the table instead: 9202 would give Mumbai here but
    // is listed under Pune.
    return cities[std::size_t(id % 3)];
}

// A null result means that the id is not one of the own accounts and is left to the report. The
// pointer leads into the constant table, so it stays valid.
const OwnAccount* ownAccount(std::int64_t id)
{
    for (const OwnAccount& a : kOwnAccounts)
        if (a.id == id)
            return &a;
    return nullptr;
}

// Amounts may arrive as numbers or as text. Text is read up to the first character that cannot
// belong to the number; text that does not start with a number counts as 0, as does a missing
// field.
double numberOf(const Json& row, const char* key)
{
    const auto found = row.find(key);
    if (found == row.end())
        return 0;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string()) {
        try {
            return std::stod(found->get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// Rounds to two decimals, halves away from zero, so that sums of doubles do not show stray digits.
double cents2(double value)
{
    return std::round(value * 100) / 100;
}

// The test behind the city, state, country and search filters: part of the text is enough and case
// does not matter. The needle is taken by value because its outer spaces are cut off here.
bool holds(const std::string& haystack, std::string needle)
{
    while (!needle.empty() && needle.front() == ' ')
        needle.erase(needle.begin());
    while (!needle.empty() && needle.back() == ' ')
        needle.pop_back();
    // A blank filter matches everything, which is how a filter left out of the request lets all
    // accounts pass.
    if (needle.empty())
        return true;
    const auto lower = [](std::string t) {
        // The unsigned char matters: tolower is undefined for the negative values a plain char can
        // have in UTF-8 text.
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return t;
    };
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

// The body's dates (and search, when asked), for the calls the ledger makes of other reports.
Json periodOf(const Json& body, bool withSearch)
{
    // Starts from an empty object so that the caller's page, group and city do not reach the other
    // report, which would then answer with fewer rows than the ledger needs.
    Json out = Json::object();
    for (const char* key : {"start_date", "end_date"})
        if (body.contains(key))
            out[key] = body[key];
    if (withSearch && body.contains("search"))
        out["search"] = body["search"];
    return out;
}

// The cash or bank book's vouchers of the body's period, every page.
std::vector<Json> bookRows(const EndpointTable* endpoints, Call& call, const char* book, bool withSearch)
{
    std::vector<Json> rows;
    // The book is looked up when a request comes in, not when the endpoints are added. A book that
    // is not in the table simply gives no vouchers.
    const auto found = endpoints->find(book);
    if (found == endpoints->end())
        return rows;
    // Works on a copy, because the body is replaced and its page changed while the caller still
    // needs its own.
    Call pages = call;
    pages.body = periodOf(call.body, withSearch);
    // The limit of 50 ends the loop even if the book keeps announcing further pages.
    for (int page = 1; page <= 50; ++page) {
        pages.body["page"] = page;
        Reply one = found->second.handler(pages);
        for (const Json& row : one.body.value("data", Json::array()))
            rows.push_back(row);
        // A reply without total_page counts as a single page. The books use this key, while the
        // ledger reports use total_pages.
        if (page >= one.body.value("total_page", 1))
            break;
    }
    return rows;
}

// A text field of the body: absent or null is "", a whole number its digits; anything else is
// refused as a bad request.
std::string bodyText(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    // An account_id sent as the number 9001 is thus treated like the text "9001". Fractions and
    // booleans fall through to the refusal.
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    throw BadRequest(std::string("The ") + key + " must be a text.");
}

// The ledger's group asked by a group id of the shared list, or by the report's old numbers.
std::string groupAsked(const Json& body)
{
    const std::string id = bodyText(body, "group_id");
    // An empty result means no group filter. The text "\x01" equals no group's name, so an
    // unusable id gives an empty ledger instead of an unfiltered one. The limit of 12 digits keeps
    // stoll within range.
    if (id.empty() || id.size() > 12 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return id.empty() ? std::string() : std::string("\x01");
    // These two numbers are settled before the shared list is asked, so they win over whatever it
    // holds under them.
    if (id == "26")
        return "Sundry Debtors";
    if (id == "25")
        return "Sundry Creditors";
    return accountGroupName(std::stoll(id)).value_or("\x01");
}

Json accountRow(std::int64_t id, const std::string& name, const std::string& company, const std::string& group, const std::string& city, double opening,
                double debit, double credit)
{
    // Balances are signed here, debit above zero. With an opening of -8200.4 and a credit of 100
    // the closing is -8300.4, shown as 8300.4 with type Cr; a balance of exactly zero is shown as
    // Dr.
    const double closing = opening + debit - credit;
    // The two signed fields are there for the totals only: accountLedger() adds them up and then
    // removes them from the row.
    return Json{{"id", id},
                {"account_name", name},
                {"company_name", company},
                {"city", city},
                {"group", group},
                {"opening", cents2(std::fabs(opening))},
                {"opening_type", opening < 0 ? "Cr" : "Dr"},
                {"debit", cents2(debit)},
                {"credit", cents2(credit)},
                {"closing", cents2(std::fabs(closing))},
                {"closing_type", closing < 0 ? "Cr" : "Dr"},
                {"signed_opening", opening},
                {"signed_closing", closing}};
}

// Every account of the ledger for the body's period, before its filters.
std::vector<Json> allAccounts(const EndpointTable* endpoints, const Handler& report, Call& call)
{
    std::vector<Json> rows;
    Call pages = call;
    // Only the dates are passed on. The search is left out because accountLedger() applies it
    // itself, to parties and own accounts alike.
    pages.body = periodOf(call.body, false);
    for (int page = 1; page <= 20; ++page) {
        // The report is given its page as text, whereas bookRows() sends the books a number.
        pages.body["page"] = std::to_string(page);
        Reply one = report(pages);
        for (const Json& row : one.body.value("data", Json::array())) {
            const std::int64_t id = row.value("id", std::int64_t(0));
            // The report gives the opening without a sign and its side apart, so 500 Cr has to
            // become -500 before accountRow() can calculate with it.
            const double sign = row.value("opening_type", std::string("Dr")) == "Cr" ? -1 : 1;
            rows.push_back(accountRow(id, row.value("account_name", std::string()), row.value("company_name", std::string()),
                                      row.value("group", std::string()), cityOf(id), sign * numberOf(row, "opening"), numberOf(row, "debit"),
                                      numberOf(row, "credit")));
        }
        if (page >= one.body.value("total_pages", 1))
            break;
    }
    for (const OwnAccount& a : kOwnAccounts) {
        double debit = 0, credit = 0;
        // Tests the first character, which is the terminator when the account has no book.
        if (*a.book) {
            // Money received raises a cash or bank balance and so counts as debit; any other
            // voucher type counts as credit.
            for (const Json& v : bookRows(endpoints, call, a.book, false))
                (v.value("payment_receipt_type", std::string()) == "Receipt" ? debit : credit) += numberOf(v, "amount");
        }
        rows.push_back(accountRow(a.id, a.name, a.company, a.group, a.city, a.opening, debit, credit));
    }
    return rows;
}

Reply accountLedger(const EndpointTable* endpoints, const Handler& report, Call& call)
{
    // Reads the filters first, so a field of the wrong type is refused before the reports are run.
    // The accounts are then collected, filtered, totalled and only at the end cut into pages.
    const std::string group = groupAsked(call.body);
    const std::string city = bodyText(call.body, "city");
    const std::string state = bodyText(call.body, "state");
    const std::string country = bodyText(call.body, "country");
    const std::string search = bodyText(call.body, "search");
    // The page may be text of up to six digits or a whole number, which is held between 1 and
    // 100000. Text "0" becomes 1, and anything unreadable leaves the first page.
    std::int64_t page = 1;
    if (const std::string text = call.body.contains("page") && call.body["page"].is_string() ? call.body["page"].get<std::string>() : std::string();
        !text.empty() && text.size() < 7 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        page = std::max<std::int64_t>(1, std::stoll(text));
    else if (call.body.contains("page") && call.body["page"].is_number_integer())
        page = std::max<std::int64_t>(1, std::min<std::int64_t>(call.body["page"].get<std::int64_t>(), 100000));
    std::vector<Json> rows;
    double opening = 0, debit = 0, credit = 0, closing = 0;
    // The loop owns the list it runs over, so rows may be changed and moved out of it.
    for (Json& row : allAccounts(endpoints, report, call)) {
        // The group has to match exactly, unlike the other filters, which accept a part of the
        // text.
        if (!group.empty() && row["group"].get<std::string>() != group)
            continue;
        // All accounts count as lying in Maharashtra, India, so a state or country that is not
        // part of those names empties the ledger.
        if (!holds(row["city"].get<std::string>(), city) || !holds("Maharashtra", state) || !holds("India", country))
            continue;
        if (!holds(row["account_name"].get<std::string>(), search) && !holds(row["company_name"].get<std::string>(), search))
            continue;
        // Added up before paging, so the totals cover all accounts that pass the filters and not
        // just the page shown. Openings of 10000 and -15400 give -5400: these totals keep their
        // sign, while the rows show Dr or Cr.
        opening += row["signed_opening"].get<double>();
        closing += row["signed_closing"].get<double>();
        debit += row["debit"].get<double>();
        credit += row["credit"].get<double>();
        row.erase("signed_opening");
        row.erase("signed_closing");
        const std::int64_t id = row["id"].get<std::int64_t>();
        // Only the report's parties get a statement address; own accounts are listed without one.
        if (!ownAccount(id)) {
            row["pdf_url"] = statementUrl(call, row["id"]);
            row["pdf_download_url"] = row["pdf_url"];
        }
        rows.push_back(std::move(row));
    }
    // Rounds up: 32 accounts give (32 + 9) / 10 = 4 pages. An empty ledger still reports one page.
    const std::int64_t pages = std::max<std::int64_t>(1, (std::int64_t(rows.size()) + 9) / 10);
    Json data = Json::array();
    // Page 4 of 32 accounts takes the indexes 30 and 31. A page past the end leaves the data
    // empty, while the totals stay as they are.
    for (std::int64_t i = (page - 1) * 10; i < std::int64_t(rows.size()) && i < page * 10; ++i)
        data.push_back(rows[std::size_t(i)]);
    Reply reply = Reply::success("Account ledger");
    reply.body["total_pages"] = pages;
    reply.body["total_opening"] = cents2(opening);
    reply.body["total_debit"] = cents2(debit);
    reply.body["total_credit"] = cents2(credit);
    reply.body["total_closing"] = cents2(closing);
    reply.body["pdf_url"] = "";
    reply.body["pdf_download_url"] = "";
    reply.body["excel_url"] = "";
    reply.body["data"] = std::move(data);
    return reply;
}

// An own account's ledger: its book's vouchers with the running balance, or none.
Reply ownLedger(const EndpointTable* endpoints, Call& call, const OwnAccount& a)
{
    // The running balance starts from the signed opening, so an account without a book closes at
    // its opening balance.
    double debit = 0, credit = 0, balance = a.opening;
    Json lines = Json::array();
    if (*a.book) {
        const bool bank = std::string(a.book) == "bank_report";
        // The search goes along to the book here, unlike in allAccounts(). The totals and the
        // balance are built from the vouchers the book answers with.
        for (const Json& v : bookRows(endpoints, call, a.book, true)) {
            const bool receipt = v.value("payment_receipt_type", std::string()) == "Receipt";
            const double amount = numberOf(v, "amount");
            (receipt ? debit : credit) += amount;
            // From an opening of 15000, a receipt of 500 gives 15500 and a payment of 200 after it
            // 15300. The order of the book's vouchers therefore decides the balance on each line.
            balance += receipt ? amount : -amount;
            // The detail can be null, and value() throws on anything but an object, hence the test
            // before the name is read.
            const Json party = v.value("opposite_account_detail", Json());
            lines.push_back(Json{{"id", v.value("id", std::int64_t(0))},
                                 {"voucher_id", v.value("id", std::int64_t(0))},
                                 {"date", v.value("voucher_date", std::string())},
                                 {"name", party.is_object() ? party.value("name", std::string()) : std::string()},
                                 {"company_name", ""},
                                 {"voucher_type", std::string(bank ? "Bank " : "Cash ") + (receipt ? "Receipt" : "Payment")},
                                 {"voucher_no", v.value("voucher_number", std::string())},
                                 {"debit", receipt ? cents2(amount) : 0.0},
                                 {"credit", receipt ? 0.0 : cents2(amount)},
                                 {"balance", cents2(balance)}});
        }
    }
    Reply reply = Reply::success("Personal ledger");
    reply.body["account"] = Json{{"name", a.name}, {"company_name", a.company}, {"city", a.city}};
    // Signed and without a Dr or Cr field, unlike the rows of the account ledger.
    reply.body["total_opening"] = a.opening;
    reply.body["total_debit"] = cents2(debit);
    reply.body["total_credit"] = cents2(credit);
    reply.body["closing_balance"] = cents2(balance);
    reply.body["pdf_url"] = "";
    reply.body["pdf_download_url"] = "";
    reply.body["excel_url"] = "";
    reply.body["data"] = std::move(lines);
    return reply;
}

} // namespace
} // namespace ledger_docs

// Has to run after the account reports are added: it takes their two handlers out of the table and
// puts its own in their place, which call the originals.
void addLedgerEndpoints(EndpointTable& endpoints)
{
    using namespace ledger_docs;
    const auto found = endpoints.find("account_ledger_report");
    // A copy of the handler, since the entry is overwritten below. Looking it up in the table
    // later would find the new handler, which would call itself.
    const Handler report = found != endpoints.end() ? found->second.handler : Handler();
    const auto personal = endpoints.find("personal_ledger_report");
    const Handler personalReport = personal != endpoints.end() ? personal->second.handler : Handler();
    // Both reports are needed. If one is missing the table stays untouched and the PDF endpoint is
    // not added either.
    if (!report || !personalReport)
        return;
    // The handlers keep this pointer to find the books, so the table must outlive them and stay at
    // its address.
    const EndpointTable* table = &endpoints;
    endpoints["account_ledger_report"] = {Access::SignedIn, [report, table](Call& call) {
                                              Reply reply = accountLedger(table, report, call);
                                              // Keeps the page just answered, so the export holds
                                              // at most the ten accounts of that page. If the
                                              // ledger throws, the earlier rows remain.
                                              lastAccounts() = reply.body["data"].get<std::vector<Json>>();
                                              return reply;
                                          }};
    endpoints["personal_ledger_report"] = {Access::SignedIn, [personalReport, table](Call& call) {
                                               const std::string id = bodyText(call.body, "account_id");
                                               // Only an id of one to eleven digits is looked up
                                               // among the own accounts, which keeps stoll within
                                               // range. Any other id goes to the report, which
                                               // decides how to answer it.
                                               const OwnAccount* own =
                                                   !id.empty() && id.size() < 12 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })
                                                       ? ownAccount(std::stoll(id))
                                                       : nullptr;
                                               Reply reply = own ? ownLedger(table, call, *own) : personalReport(call);
                                               if (!own && reply.body.contains("account") && reply.body["account"].is_object())
                                                   reply.body["account"]["city"] = cityOf(std::stoll(id));
                                               // A reply without a data list, such as a refusal,
                                               // leaves the lines kept earlier for this account in
                                               // place.
                                               if (reply.body.contains("data") && reply.body["data"].is_array() && !id.empty() && id.size() < 12)
                                                   lastLines()[std::stoll(id)] = reply.body["data"].get<std::vector<Json>>();
                                               return reply;
                                           }};
    endpoints["account_ledger_pdf"] = {Access::SignedIn, [report, table](Call& call) {
                                           const std::string accept = call.header ? call.header("Accept") : std::string();
                                           if (accept.find("application/pdf") == std::string::npos)
                                               return Reply::refusal("The account ledger PDF is sent to clients that accept application/pdf.");
                                           std::vector<std::string> lines{"Account Ledger Statement"};
                                           // The copy keeps the caller's filters while the page is
                                           // overwritten, so the PDF starts at page 1 whatever
                                           // page was asked for.
                                           Call pages = call;
                                           for (int page = 1; page <= 20; ++page) {
                                               pages.body["page"] = std::to_string(page);
                                               // Calls the function and not the endpoint, so making
                                               // a PDF does not change the rows kept for the
                                               // export. The limit of 20 pages allows for 200
                                               // accounts.
                                               Reply one = accountLedger(table, report, pages);
                                               for (const Json& row : one.body.value("data", Json::array()))
                                                   lines.push_back(textOf(row, "account_name") + "  " + textOf(row, "group") + "  " + textOf(row, "closing") +
                                                                   " " + textOf(row, "closing_type"));
                                               if (page >= one.body.value("total_pages", 1))
                                                   break;
                                           }
                                           Reply reply;
                                           reply.fileContentType = "application/pdf";
                                           reply.fileBytes = onePagePdf(lines);
                                           return reply;
                                       }};
}

// An empty result means that the path is neither of the two exports and is left to the caller.
std::optional<PlainReply> ledgerExportGet(SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    using namespace ledger_docs;
    // At most 12 digits, so that the stoll below cannot overflow. The whole path has to match,
    // which means that it must be passed without its query string.
    static const std::regex personalPath(R"(/api/personal_ledger_export/(\d{1,12}))");
    std::smatch m;
    const bool accounts = path == "/api/account_ledger_export";
    if (!accounts && !std::regex_match(path, m, personalPath))
        return std::nullopt;
    // Checked after the path, so that a request for some other address is not answered with 401
    // from here.
    if (!sessions.find(authorization))
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    if (accounts)
        return PlainReply{200, "text/csv", csvOf({"account_name", "city", "group", "opening", "debit", "credit", "closing", "closing_type"}, lastAccounts())};
    // An account whose ledger has not been shown since the start gives a file with the heading
    // line only, not an error.
    const auto lines = lastLines().find(std::stoll(m[1].str()));
    return PlainReply{200, "text/csv",
                      csvOf({"date", "name", "voucher_type", "voucher_no", "debit", "credit", "balance"},
                            lines == lastLines().end() ? std::vector<Json>() : lines->second)};
}

} // namespace standin
