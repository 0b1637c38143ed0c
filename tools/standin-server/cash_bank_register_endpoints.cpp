// The demo garage's books of its own (business 1; every other business keeps the reports of
// account_report_endpoints.cpp): a small set of vouchers, dated back from the day they are
// asked for, that shows each case of the books once.
//
// cash_report, bank_report   page, search, start_date, end_date -> 15 cash and 12 bank vouchers
//                            over four parties (" ACME" and "ACME" stored apart), pages of 10,
//                            total_page and the three totals; bank cheques with a date, without
//                            one, or none; receipts carry an invoice_url served as a PDF
// journal_report             the same filters -> 8 journals, pages of 10; JV-004 is posted a
//                            paisa short on its credit side, JV-006 has four lines
// the six *_register_report  the same filters -> 12 bills each, pages of 10 (a page past the end
//                            is empty), the five totals; one bill without a party, one without
//                            a GSTIN
// GET /book_vouchers/<id>.pdf  with the session header -> the voucher's one-page PDF

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace standin {

namespace book_seed {
namespace {

// Used both for cutting the pages and for total_page, so the two cannot drift apart.
constexpr int kPage = 10;

// Vouchers point at these entries instead of copying them. The table is constant and lives as long
// as the program, so the pointers stay valid when vouchers are copied between lists.
struct BookParty {
    std::int64_t id;
    const char* name; // as stored: two of them differ only by a leading blank
    const char* phone;
    const char* city;
    const char* gstin;
};

// The position matters as much as the id: seed picks parties by i % 4 and journal by (id + 1) % 4,
// so a fifth entry would not be used until those are changed as well. The first two share a GSTIN
// and differ in id, phone and the leading blank.
constexpr BookParty kBookParties[] = {
    {9601, " ACME", "9822200001", "Pune", "27AAACA1111A1Z1"},
    {9602, "ACME", "9822200002", "Pune", "27AAACA1111A1Z1"},
    {9603, "Ravi Traders", "9822200003", "Mumbai", "27AAFCR2222B1Z2"},
    {9604, "Sneha Auto Works", "9822200004", "Nagpur", "27AAGCS3333C1Z3"},
};

// One shape for all the books. The receipt flag has a meaning only for cash and bank vouchers, and
// the cheque fields only for bank ones.
struct BookVoucher {
    std::int64_t id = 0;
    // What select filters on, by exact text.
    std::string kind; // "Cash", "Bank", "Journal" or a register's endpoint
    std::string number;
    // In this form the order of the texts is the order of the dates, which the filter and the sort
    // in select rely on.
    std::string date; // yyyy-MM-dd
    bool receipt = false;
    // Null for the one bill in each register that has no party, so code that handles bills has to
    // test it.
    const BookParty* party = nullptr;
    double amount = 0;
    // chequeDate is already day first, unlike date, and goes into the reply as it is.
    std::string cheque, chequeDate;
    // Decides whether a PDF exists: pdfUrl leaves the address empty without it, and
    // bookVoucherPdfGet answers 404.
    bool invoice = false;
};

// Rounds to two decimals and stays in whole units: 2267.7966 becomes 2267.8. The totals go through
// it as well, since adding doubles can leave tiny remainders.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

// Reads only the date at the front of `now`, so a time after it does no harm. A text that does not
// parse at all falls back to 2025-01-01.
std::string daysBefore(const std::string& now, int days)
{
    int y = 2025, m = 1, d = 1;
    std::sscanf(now.c_str(), "%d-%d-%d", &y, &m, &d);
    // sys_days counts plain days, so months and leap years take care of themselves: three days
    // before 2025-03-01 is 2025-02-26.
    const std::chrono::year_month_day ymd(std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d))) -
                                          std::chrono::days(days));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

std::string dayFirst(const std::string& iso)
{
    // Turns 2025-02-26 into 26-02-2025. A text of any other length comes back unchanged.
    return iso.size() == 10 ? iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4) : iso;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Removes blanks only, not tabs or line ends. The search text and the party's name in the PDF go
// through it, while the reports send the name with its leading blank.
std::string trim(std::string s)
{
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Missing and null both become the empty text, which the callers take as "not given". Whole
// numbers are accepted as well as texts, so a page may be sent as 2 or "2"; anything else, such as
// true or 1.5, is a bad request.
std::string field(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    throw BadRequest(std::string("The ") + key + " must be a text.");
}

std::int64_t pageOf(const Json& body)
{
    const std::string text = field(body, "page");
    if (text.empty())
        return 1;
    // The order of the tests matters: stoll runs only on one to nine digits, so it can neither
    // throw nor overflow. "0" is refused and "007" is page 7.
    if (text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) || std::stoll(text) < 1)
        throw BadRequest("The page must be a whole number from 1.");
    return std::stoll(text);
}

bool isDemo(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    return row && rowInt(*row, "business_id").value_or(0) == 1;
}

// The names serve as endpoint names and as the kind of their vouchers. Their order is fixed too:
// it pairs each one with its prefix in the next array and sets its range of ids.
const char* const kRegisterEndpoints[] = {"sales_register_report", "purchase_register_report", "credit_note_with_stock_register_report",
                                          "credit_note_without_stock_register_report", "debit_note_with_stock_register_report",
                                          "debit_note_without_stock_register_report"};
const char* const kRegisterPrefixes[] = {"SI", "PI", "CNS", "CNW", "DNS", "DNW"};

// Every voucher of the seed, dated from `now`'s day.
std::vector<BookVoucher> seed(const std::string& now)
{
    // Everything follows from the loop index, so a voucher keeps its id, number and amount on any
    // day and only its dates move. The id ranges must not overlap, because the PDF is looked up by
    // id alone: cash from 9701, bank from 9801, journals from 9901, registers from 10001 in steps
    // of 100.
    std::vector<BookVoucher> out;
    char number[32];
    for (int i = 0; i < 15; ++i) {
        // Receipts and payments alternate but share one count, so the numbers run CR-001, CP-002,
        // CR-003.
        BookVoucher v{.id = 9701 + i, .kind = "Cash", .receipt = i % 2 == 0, .party = &kBookParties[i % 4]};
        std::snprintf(number, sizeof number, "%s-%03d", v.receipt ? "CR" : "CP", i + 1);
        v.number = number;
        // Every fourth voucher is dated today, so a report of the current day is not empty. The
        // others spread over the last 24 days: i = 9 gives 27 % 25 = 2 days back.
        v.date = daysBefore(now, i % 4 == 0 ? 0 : (i * 3) % 25);
        // Every third amount ends in 50 paise: i = 3 gives 500 + 2199 + 0.5 = 2699.50.
        v.amount = cents(500 + (i * 733) % 4000 + (i % 3 == 0 ? 0.5 : 0));
        v.invoice = v.receipt;
        out.push_back(v);
    }
    for (int i = 0; i < 12; ++i) {
        // Here the odd indexes are the receipts and the parties are shifted by one, so the bank
        // book does not mirror the cash book.
        BookVoucher v{.id = 9801 + i, .kind = "Bank", .receipt = i % 2 == 1, .party = &kBookParties[(i + 1) % 4]};
        std::snprintf(number, sizeof number, "%s-%03d", v.receipt ? "BR" : "BP", i + 1);
        v.number = number;
        v.date = daysBefore(now, i % 4 == 1 ? 0 : (i * 5) % 28);
        v.amount = cents(1200 + (i * 977) % 9000);
        // A third with the cheque's date, a third with its number alone, a third without one.
        if (i % 3 != 2)
            v.cheque = std::to_string(400100 + i);
        // i = 0 has cheque 400100 with a date, i = 1 has 400101 without one, and i = 2 has no
        // cheque. The date is the voucher's own.
        if (i % 3 == 0)
            v.chequeDate = dayFirst(v.date);
        v.invoice = v.receipt;
        out.push_back(v);
    }
    for (int i = 0; i < 8; ++i) {
        // invoice stays false, so journals have no PDF. Each one has a party, which journal relies
        // on when it reads the name without a test.
        BookVoucher v{.id = 9901 + i, .kind = "Journal", .party = &kBookParties[i % 4]};
        std::snprintf(number, sizeof number, "JV-%03d", i + 1);
        v.number = number;
        v.date = daysBefore(now, i % 3 == 0 ? 0 : i * 4);
        v.amount = cents(750 + (i * 1311) % 6000 + (i % 2 ? 0.25 : 0));
        out.push_back(v);
    }
    for (int r = 0; r < 6; ++r) {
        for (int i = 0; i < 12; ++i) {
            // r picks the register and i the bill: r = 1, i = 0 is PI-001 with id 10101.
            // registerReport uses the last two digits of the id, which are i + 1, to choose its
            // special cases. The sixth bill is the one without a party.
            BookVoucher v{.id = 10001 + r * 100 + i, .kind = kRegisterEndpoints[r], .party = i == 5 ? nullptr : &kBookParties[i % 4]};
            std::snprintf(number, sizeof number, "%s-%03d", kRegisterPrefixes[r], i + 1);
            v.number = number;
            // Adding r shifts the dates from one register to the next; the furthest is 29 days
            // back, for r = 2 and i = 9.
            v.date = daysBefore(now, i % 4 == 0 ? 0 : (i * 3 + r) % 30);
            v.amount = cents(1000 + ((i + 1) * (r + 3) * 419) % 12000);
            out.push_back(v);
        }
    }
    return out;
}

// The kind's vouchers of the body's dates and search, oldest first.
std::vector<BookVoucher> select(Call& call, const std::string& kind)
{
    // Both bounds are inclusive and compared as texts, so they have to arrive as yyyy-MM-dd. An
    // empty bound leaves that side open.
    const std::string start = field(call.body, "start_date");
    const std::string end = field(call.body, "end_date");
    const std::string search = lower(trim(field(call.body, "search")));
    std::vector<BookVoucher> out;
    for (const BookVoucher& v : seed(call.backend.timestamp())) {
        if (v.kind != kind || (!start.empty() && v.date < start) || (!end.empty() && v.date > end))
            continue;
        // The stored name is lowered but not trimmed, and the search looks inside it, so "acme"
        // finds both ACME parties. A bill without a party can still be found by its number.
        const std::string party = v.party ? lower(v.party->name) : std::string();
        if (!search.empty() && party.find(search) == std::string::npos && lower(v.number).find(search) == std::string::npos)
            continue;
        out.push_back(v);
    }
    // Stable, so vouchers of one day keep the order of the seed and a row does not move between
    // pages from one call to the next.
    std::stable_sort(out.begin(), out.end(), [](const BookVoucher& a, const BookVoucher& b) { return a.date < b.date; });
    return out;
}

std::vector<BookVoucher> pageOfRows(const std::vector<BookVoucher>& all, std::int64_t page, std::int64_t& pages)
{
    // Rounds up, with at least one page even for an empty list: 15 vouchers give (15 + 9) / 10 =
    // 2.
    pages = std::max<std::int64_t>(1, (std::int64_t(all.size()) + kPage - 1) / kPage);
    std::vector<BookVoucher> out;
    // Page 2 of 15 vouchers copies the indexes 10 to 14. A page past the end starts beyond the
    // list and gives no rows. The cap keeps the product small however large the page asked for.
    for (std::int64_t i = (std::min<std::int64_t>(page, 1'000'000) - 1) * kPage; i < std::int64_t(all.size()) && out.size() < std::size_t(kPage); ++i)
        out.push_back(all[std::size_t(i)]);
    return out;
}

std::string pdfUrl(Call& call, const BookVoucher& v)
{
    const std::string host = call.header ? call.header("Host") : std::string();
    // Empty for a voucher without a PDF and for a call without a Host header. The path has to
    // match the pattern in bookVoucherPdfGet.
    return host.empty() || !v.invoice ? std::string() : "http://" + host + "/book_vouchers/" + std::to_string(v.id) + ".pdf";
}

Json partyJson(const BookParty* p)
{
    if (!p)
        return nullptr;
    return Json{{"id", p->id}, {"name", p->name}, {"countryCode", "+91"}, {"mobile", p->phone}, {"city", p->city}, {"state", "Maharashtra"},
                {"group_name", "Sundry Debtors"}};
}

// Serves both books: the kind selects the vouchers, the account shown and the wording of remarks
// and message.
Reply cashBank(Call& call, const std::string& kind)
{
    const std::vector<BookVoucher> all = select(call, kind);
    double received = 0, paid = 0;
    // The totals cover every voucher that passed the filters, not just the page shown, so they are
    // the same on each page.
    for (const BookVoucher& v : all)
        (v.receipt ? received : paid) += v.amount;
    std::int64_t pages = 1;
    Json data = Json::array();
    const Json account = kind == "Cash" ? Json{{"id", 9001}, {"name", "Cash in Hand"}} : Json{{"id", 9002}, {"name", "HDFC Current A/c"}};
    for (const BookVoucher& v : pageOfRows(all, pageOf(call.body), pages)) {
        data.push_back(Json{{"id", v.id},
                            {"voucher_number", v.number},
                            {"voucher_date", dayFirst(v.date)},
                            {"payment_receipt_type", v.receipt ? "Receipt" : "Payment"},
                            {"amount", v.amount},
                            {"remark", kind + (v.receipt ? " receipt " : " payment ") + v.number},
                            {"opposite_account_detail", partyJson(v.party)},
                            {"cash_bank_account_detail", account},
                            {"invoice_url", pdfUrl(call, v)}});
        // Without a cheque the two keys are missing from the row altogether; a cheque without a
        // date has the date key with an empty text.
        if (!v.cheque.empty()) {
            data.back()["check_dd_number"] = v.cheque;
            data.back()["check_dd_date"] = v.chequeDate;
        }
    }
    Reply reply = Reply::success(kind + " report");
    reply.body["total_page"] = pages;
    // The sum of money in and money out, not the balance between them.
    reply.body["total_amount"] = cents(received + paid);
    reply.body["total_receipted"] = cents(received);
    reply.body["total_payment"] = cents(paid);
    reply.body["data"] = std::move(data);
    return reply;
}

Reply journal(Call& call)
{
    const std::vector<BookVoucher> all = select(call, "Journal");
    // One voucher was posted a paisa short on its credit side.
    const auto creditOf = [](const BookVoucher& v) { return v.number == "JV-004" ? cents(v.amount - 0.01) : v.amount; };
    // Summed over the whole selection with the same creditOf as the rows, so the two totals differ
    // by 0.01 exactly when JV-004 is among the vouchers.
    double debit = 0, credit = 0;
    for (const BookVoucher& v : all) {
        debit += v.amount;
        credit += creditOf(v);
    }
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const BookVoucher& v : pageOfRows(all, pageOf(call.body), pages)) {
        // The ids start at 9901, so this lands two places after the voucher's own party and never
        // on it: JV-002 has the second party on the debit side and the fourth on the credit side.
        const BookParty& other = kBookParties[(v.id + 1) % 4];
        Json items = Json::array();
        // The second line of each side takes what the first leaves, so rounding loses nothing:
        // 1305.25 splits into 652.63 and 652.62.
        if (v.number == "JV-006") {
            // Split over four accounts.
            const double half = cents(v.amount / 2);
            items.push_back(Json{{"entry_type", "Dr"}, {"debit_amount", half}, {"credit_amount", 0}, {"account_name", "Office Rent"}});
            items.push_back(Json{{"entry_type", "Dr"}, {"debit_amount", cents(v.amount - half)}, {"credit_amount", 0}, {"account_name", "Electricity"}});
            items.push_back(Json{{"entry_type", "Cr"}, {"debit_amount", 0}, {"credit_amount", half}, {"account_name", "Ravi Traders"}});
            items.push_back(Json{{"entry_type", "Cr"}, {"debit_amount", 0}, {"credit_amount", cents(v.amount - half)}, {"account_name", "Cash in Hand"}});
        } else {
            items.push_back(Json{{"entry_type", "Dr"}, {"debit_amount", v.amount}, {"credit_amount", 0}, {"account_name", v.party->name}});
            items.push_back(Json{{"entry_type", "Cr"}, {"debit_amount", 0}, {"credit_amount", creditOf(v)}, {"account_name", other.name}});
        }
        // substr(3) drops the "JV-" prefix, so JV-004 has the document number DOC-004.
        data.push_back(Json{{"id", v.id},
                            {"voucher_number", v.number},
                            {"voucher_date", dayFirst(v.date)},
                            {"doc_number", "DOC-" + v.number.substr(3)},
                            {"doc_date", dayFirst(v.date)},
                            {"remark", "Journal " + v.number},
                            {"total_debit", v.amount},
                            {"total_credit", creditOf(v)},
                            {"items", std::move(items)}});
    }
    Reply reply = Reply::success("Journal report");
    reply.body["total_page"] = pages;
    reply.body["total_debit"] = cents(debit);
    reply.body["total_credit"] = cents(credit);
    reply.body["data"] = std::move(data);
    return reply;
}

// The bill amount includes the tax, and the parts are worked back from it at 18 percent. Totals
// and rows both use taxesOf, so they come from the same rounded figures.
Reply registerReport(Call& call, const std::string& endpoint)
{
    const std::vector<BookVoucher> all = select(call, endpoint);
    double taxable = 0, state = 0, central = 0, integrated = 0, bill = 0;
    struct Taxes {
        double taxable, cgst, sgst, igst;
    };
    const auto taxesOf = [](const BookVoucher& v) {
        // PI-001 over 2676 has a base of 2267.80 and 204.10 for each half. SI-003 over 4771 is an
        // IGST bill: 4043.22 and 727.78. The last part is always what remains, so the parts add up
        // to the bill even when the tax has an odd paisa.
        const double base = cents(v.amount / 1.18);
        // Every fourth bill crosses a state border: IGST in place of CGST and SGST.
        if ((v.id % 100) % 4 == 3)
            return Taxes{base, 0, 0, cents(v.amount - base)};
        const double half = cents((v.amount - base) / 2);
        return Taxes{base, half, cents(v.amount - base - half), 0};
    };
    for (const BookVoucher& v : all) {
        const Taxes t = taxesOf(v);
        taxable += t.taxable;
        central += t.cgst;
        state += t.sgst;
        integrated += t.igst;
        bill += v.amount;
    }
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const BookVoucher& v : pageOfRows(all, pageOf(call.body), pages)) {
        const Taxes t = taxesOf(v);
        // The ninth bill's party has no GSTIN on it.
        const bool gstin = v.party && (v.id % 100) != 8;
        // An id ending in 08, such as that of SI-008, keeps its party and city and only the GSTIN
        // is blank. The bill without a party has all three blank.
        data.push_back(Json{{"id", v.id},
                            {"bill_date", dayFirst(v.date)},
                            {"bill_no", v.number},
                            {"party_name", v.party ? v.party->name : ""},
                            {"city_name", v.party ? v.party->city : ""},
                            {"party_gstin_no", gstin ? v.party->gstin : ""},
                            {"gst_assessable_amount", t.taxable},
                            {"state_tax_amount", t.sgst},
                            {"central_tax_amount", t.cgst},
                            {"integrated_tax_amount", t.igst},
                            {"bill_amount", v.amount}});
    }
    Reply reply = Reply::success("Register report");
    reply.body["total_page"] = pages;
    reply.body["data"] = std::move(data);
    reply.body["total_taxable_amount"] = cents(taxable);
    reply.body["total_state_tax_amount"] = cents(state);
    reply.body["total_central_tax_amount"] = cents(central);
    reply.body["total_integrated_tax_amount"] = cents(integrated);
    reply.body["total_bill_amount"] = cents(bill);
    return reply;
}

// The demo's own books; any other business keeps the report it had.
void overlay(EndpointTable& endpoints, const std::string& name, std::function<Reply(Call&)> own)
{
    // The earlier handler is copied before the entry is replaced, so it has to be registered
    // before this runs. If there is none, the seeded report answers for every business.
    const auto found = endpoints.find(name);
    const Handler before = found != endpoints.end() ? found->second.handler : Handler();
    endpoints[name] = {Access::SignedIn, [before, own = std::move(own)](Call& call) {
                           if (isDemo(call) || !before)
                               return own(call);
                           return before(call);
                       }};
}

} // namespace
} // namespace book_seed

// Has to be called after the account reports are registered, since overlay can only fall back on
// handlers it finds in the table.
void addCashBankRegisterEndpoints(EndpointTable& endpoints)
{
    using namespace book_seed;
    overlay(endpoints, "cash_report", [](Call& call) { return cashBank(call, "Cash"); });
    overlay(endpoints, "bank_report", [](Call& call) { return cashBank(call, "Bank"); });
    overlay(endpoints, "journal_report", journal);
    // The endpoint's name is passed on as the kind, which is why seed uses the same array for its
    // bills.
    for (const char* endpoint : kRegisterEndpoints)
        overlay(endpoints, endpoint, [name = std::string(endpoint)](Call& call) { return registerReport(call, name); });
}

// Finds the voucher by building the seed again, as nothing of it is stored. Returns nothing when
// the path has another form, so the caller can go on; once the path fits, the answer is a 401, a
// 404 or the PDF.
std::optional<PlainReply> bookVoucherPdfGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    using namespace book_seed;
    static const std::regex pdf(R"(^/book_vouchers/([0-9]{1,9})\.pdf$)");
    std::smatch m;
    if (!std::regex_match(path, m, pdf))
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    // Only business 1 has these vouchers. A user of another business gets the same 404 as for an
    // unknown number.
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    if (!user || rowInt(*user, "business_id").value_or(0) != 1)
        return PlainReply{404, "application/json", R"({"status":0,"message":"Invoice not found"})"};
    // At most nine digits by the pattern, so stoll stays in range.
    const std::int64_t id = std::stoll(m[1].str());
    // The day comes from the system clock and is a UTC one. It affects only the date line, because
    // id, number, party and amount do not depend on it.
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day today(now);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02u-%02u 00:00:00", int(today.year()), unsigned(today.month()), unsigned(today.day()));
    for (const BookVoucher& v : seed(day)) {
        // Payments, journals and register bills are in the seed too, but without the invoice flag,
        // so their ids end in the 404 below.
        if (v.id != id || !v.invoice)
            continue;
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", v.amount);
        // The name is trimmed for print, so both ACME parties read the same here, unlike in the
        // report.
        return PlainReply{200, "application/pdf",
                          onePagePdf({v.kind + (v.receipt ? " Receipt " : " Payment ") + v.number, "Date: " + dayFirst(v.date),
                                      std::string("Party: ") + (v.party ? trim(v.party->name) : std::string()), std::string("Amount: ") + figure})};
    }
    return PlainReply{404, "application/json", R"({"status":0,"message":"Invoice not found"})"};
}

} // namespace standin
