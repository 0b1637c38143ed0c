// The accounting reports of a business, all computed from one table of its vouchers (cash and
// bank receipts and payments, journals, sales, purchases, expenses and the four kinds of
// credit and debit notes):
//
// cash_report, bank_report   page, search, start_date, end_date -> data (pages of 10),
//                            total_page, total_amount, total_receipted, total_payment
// day_book_report            page, search, start_date, end_date, voucher_type -> data, summary,
//                            balances, pdf_url, pdf_download_url, excel_url
// journal_report             page, search, dates -> data with items, total_debit, total_credit
// gst_report                 page, dates, search, type (all, sales, purchase, expense,
//                            sales_return, purchase_return) -> data (every other row's kind in
//                            its GST form), the GST totals, summary; no total_page when searched
// account_ledger_report      page (text), search, group_id, dates, city, state, country
//                            -> one row per party, total_pages, the four totals
// personal_ledger_report     account_id (text), search, dates -> account, lines with the
//                            running balance, totals, a relative pdf_url
// the six *_register_report  page, search, dates -> bills (pages of 10), the five totals
// balance_sheet_report,      dates, search, group_id -> the two sides of groups with their
// trading_report,            accounts, the totals and the result; the balance sheet does not
// profit_loss_report         balance (difference_found) while the demo's capital is short;
//                            odd groups send their amount as text with thousands commas
// day_book_pdf               the day book's filters, Accept application/pdf -> a one-page PDF
// account_entry_delete       entry_id, type -> the voucher gone from every report; a locked
//                            voucher is refused with a message (other ids: the vouchers' own)
// GET /api/personal_ledger_pdf?account_id=  with the session header -> the statement PDF
// GET /report_vouchers/<id>.pdf             with the session header -> a voucher's invoice PDF
//
// Totals are over the whole filtered set; the demo garage (business 1) gets its vouchers on
// first use, dated back from that day: 15 cash and 12 bank vouchers over four parties (one
// customer keyed twice, as " ACME" and "ACME"), cheques with and without their dates, 8
// journals (one a paisa short, one over four accounts), 12 bills in each register (one without
// a party, one to a party without a GSTIN) and 6 expenses; every book but the journal has two
// pages.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace standin {

// Its own namespace: the stand-in compiles in unity batches, where file-local names meet.
namespace account_reports {

namespace {

// Rows per page of the report lists. The register reports have their own constant below, so either
// can change alone.
constexpr int kReportPage = 10;
constexpr int kRegisterPage = 10;
// Account id of the first entry of kParties; the others follow in table order, so index 12 has id
// 9113. partyOf turns an id back into an index, and the vouchers store these ids, so a party
// inserted in the middle of the table would shift the accounts of vouchers already stored.
constexpr std::int64_t kFirstParty = 9101;

// One demo customer or supplier. The table is constant and its position gives the account id, so
// vouchers can point straight into it without owning anything.
struct Party {
    const char* name;
    const char* company;
    const char* phone;
    const char* city;
    const char* state;
    const char* group;
    // The id of the account group named in `group`. The balance sheet uses the same 25 and 26 for
    // its creditor and debtor groups, so one group_id filter works in both reports.
    std::int64_t groupId;
    // Empty for a party without a registration; the reports then send an empty text.
    const char* gstin;
};

// Parties in Maharashtra pay CGST and SGST; the others IGST.
constexpr Party kParties[] = {
    {"Anil Sharma", "Sharma Motors", "9811100001", "Pune", "Maharashtra", "Sundry Debtors", 26, "27AAECS1234F1Z5"},
    {"Bhavna Patel", "Patel Traders", "9811100002", "Ahmedabad", "Gujarat", "Sundry Debtors", 26, "24AAFCP5678K1Z2"},
    {"Chetan Rao", "Rao Auto Parts", "9811100003", "Mumbai", "Maharashtra", "Sundry Creditors", 25, "27AAGCR9012L1Z8"},
    {"Deepa Nair", "", "9811100004", "Kochi", "Kerala", "Sundry Debtors", 26, ""},
    {"Esha Gupta", "Gupta Lubricants", "9811100005", "Nagpur", "Maharashtra", "Sundry Creditors", 25, "27AAHCG3456M1Z1"},
    {"Farhan Khan", "", "9811100006", "Hyderabad", "Telangana", "Sundry Debtors", 26, ""},
    {"Gita Iyer", "Iyer Tyres", "9811100007", "Chennai", "Tamil Nadu", "Sundry Creditors", 25, "33AAICI7890N1Z4"},
    {"Harish Mehta", "Mehta Fleet", "9811100008", "Nashik", "Maharashtra", "Sundry Debtors", 26, "27AAJCM2345P1Z7"},
    {"Isha Verma", "", "9811100009", "Indore", "Madhya Pradesh", "Sundry Debtors", 26, ""},
    {"Jatin Shah", "Shah Batteries", "9811100010", "Surat", "Gujarat", "Sundry Creditors", 25, "24AAKCS6789Q1Z3"},
    {"Kavita Joshi", "Joshi Logistics", "9811100011", "Thane", "Maharashtra", "Sundry Debtors", 26, "27AALCJ1122R1Z6"},
    {"Lokesh Reddy", "Reddy Spares", "9811100012", "Bengaluru", "Karnataka", "Sundry Creditors", 25, "29AAMCR3344S1Z9"},
    // One customer keyed in twice, once with a stray blank before the name.
    {" ACME", "ACME Auto Care", "9811100013", "Pune", "Maharashtra", "Sundry Debtors", 26, "27AAPCA4455T1Z2"},
    {"ACME", "ACME Auto Care", "9811100014", "Pune", "Maharashtra", "Sundry Debtors", 26, "27AAPCA4455T1Z2"},
};
// Counted from the table, and used both to bound partyOf and to wrap the party picks, so a new row
// at the end is taken up without another edit.
constexpr int kPartyCount = int(sizeof kParties / sizeof kParties[0]);

// One run of generated vouchers. The kinds take their ids one after another from a single counter,
// so changing a count or the order of the table moves the ids of every later kind, and with them
// their amounts, parties and locks.
struct Kind {
    const char* type;    // the day book's voucher type
    const char* subType; // Receipt / Payment, with_stock / without_stock, or ""
    const char* prefix;
    // Vouchers to make, numbered from 001 within the prefix: 8 for CR gives CR-001 to CR-008.
    int count;
    // Whether tax is added on top of the taxable amount. Without it the voucher's amount equals
    // its taxable figure.
    bool gst;
};

// 15 cash and 12 bank vouchers, 8 journals and 12 bills in each of the six registers.
constexpr Kind kKinds[] = {
    {"Cash", "Receipt", "CR", 8, false},        {"Cash", "Payment", "CP", 7, false},
    {"Bank", "Receipt", "BR", 6, false},        {"Bank", "Payment", "BP", 6, false},
    {"Journal", "", "JV", 8, false},            {"Sales", "", "SI", 12, true},
    {"Purchase", "", "PI", 12, true},           {"Expense", "", "EX", 6, true},
    {"Credit Note", "with_stock", "CNS", 12, true}, {"Credit Note", "without_stock", "CNW", 12, true},
    {"Debit Note", "with_stock", "DNS", 12, true},  {"Debit Note", "without_stock", "DNW", 12, true},
};

// The cash and bank books deal with four parties, the twice-keyed customer among them.
constexpr int kBookParties[] = {12, 13, 2, 3};
// Bills go to parties with a GSTIN, but for one bill of each register sold over the counter
// (no party) and one to a party without a GSTIN.
constexpr int kGstinParties[] = {0, 1, 2, 4, 6, 7, 9, 10, 11, 12, 13};
// Counted from 0 within the kind, like the two constants around it that name a voucher: 1 is the
// bill ending in -002, 2 the one ending in -003.
constexpr int kCounterBill = 1;
constexpr int kNoGstinBill = 2;
// An index into kParties, not an account id. Index 3 is in Kerala, so its bills carry IGST.
constexpr int kNoGstinParty = 3;
// The bank voucher of each kind moved by transfer, without a cheque.
constexpr int kTransfer = 4;
// One journal was posted a paisa short on its credit side; one spreads over four accounts.
constexpr const char* kShortJournal = "JV-004";
// Compared with the stored voucher number, so these two constants must stay in step with the JV
// prefix and the three-digit numbering of the table fill.
constexpr const char* kSplitJournal = "JV-006";

// Expenses carry tax but have no register, so they are left out here and draw their party from the
// whole table, with neither a counter bill nor a bill without GSTIN.
bool isRegisterKind(const Kind& kind)
{
    return kind.gst && std::string(kind.type) != "Expense";
}

// "2024-05-01" of `daysAgo` days before the day of `now` ("2024-05-01 10:00:00").
std::string dayBefore(const std::string& now, int daysAgo)
{
    // The defaults stand for whatever part of the text sscanf cannot read.
    int y = 2025, m = 1, d = 1;
    std::sscanf(now.c_str(), "%d-%d-%d", &y, &m, &d);
    // Going through a day count lets the calendar handle month ends and leap years: one day before
    // 2024-03-01 comes out as 2024-02-29.
    const std::chrono::sys_days day = std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d))) -
                                      std::chrono::days(daysAgo);
    const std::chrono::year_month_day ymd(day);
    char text[16];
    // The zero padding matters: the vouchers are sorted and filtered by comparing dates as text,
    // which matches calendar order only with fixed widths.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

// Rounds to two decimals, halves away from zero, so -0.125 becomes -0.13. Sums of doubles pass
// through here before they are sent, which drops the tiny errors that adding leaves behind.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

// Creates and fills the voucher table the first time a report needs it. The table's existence is
// the mark that this was done, so a voucher deleted later is not brought back and the dates do not
// move on with the calendar. `now` only has to begin with a date.
void ensureReportVouchers(Database& db, const std::string& now)
{
    // Must stay the first step: past this point the fill would run again and insert the same
    // primary keys a second time.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'report_vouchers'"))
        return;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS report_vouchers (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  voucher_type TEXT NOT NULL,
  sub_type TEXT NOT NULL,
  voucher_no TEXT NOT NULL,
  voucher_date TEXT NOT NULL,
  party_id INTEGER NOT NULL,
  amount REAL NOT NULL,
  taxable REAL NOT NULL,
  cgst REAL NOT NULL,
  sgst REAL NOT NULL,
  igst REAL NOT NULL,
  remark TEXT,
  cheque_no TEXT,
  cheque_date TEXT
);)");
    // A database without the demo business (a bare one) keeps the table empty.
    if (!db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'business_profiles'") ||
        !db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    // One counter for every kind, so ids are unique over the whole table. The twelve kinds add up
    // to 113 vouchers, 30001 to 30113.
    std::int64_t id = 30001;
    for (const Kind& kind : kKinds) {
        // Cash and bank vouchers take their party from the short list of four; the check is by
        // type, so receipts and payments are both covered.
        const bool book = std::string(kind.type) == "Cash" || std::string(kind.type) == "Bank";
        // `id` advances with `k` in the loop header, so both move once per voucher; the formulas
        // below mix the two to vary the data while staying the same on every run.
        for (int k = 0; k < kind.count; ++k, ++id) {
            // About a third of each kind falls today, the rest over the last five weeks.
            const int daysAgo = k % 3 == 0 ? 0 : (k * 5) % 36;
            // The pick for journals and expenses; the branches below replace it for the other
            // kinds. For JV-002, id 30029 and k 1 give 210204 % 14 = 8, the ninth party. An empty
            // value means no party and is stored as party id 0.
            std::optional<int> party = int((id * 7 + k) % kPartyCount);
            if (book)
                party = kBookParties[std::size_t(id) % std::size(kBookParties)];
            else if (isRegisterKind(kind) && k == kCounterBill)
                party.reset();
            else if (isRegisterKind(kind) && k == kNoGstinBill)
                party = kNoGstinParty;
            else if (isRegisterKind(kind))
                party = kGstinParties[std::size_t(id * 7 + k) % std::size(kGstinParties)];
            // Between 400 and 4999.50, with a half rupee on every second voucher. CR-001, id
            // 30001, gives 400 + 2337 = 2737.00.
            const double taxable = cents(400 + double((id * 137) % 4600) + (k % 2 ? 0.5 : 0));
            double cgst = 0, sgst = 0, igst = 0;
            // 9% and 9% within the state or 18% across states. SI-001 has a taxable 2932 and a
            // party in Maharashtra, so CGST and SGST are 263.88 each and the bill comes to
            // 3459.76.
            if (kind.gst) {
                // A counter sale is made in the shop's own state.
                if (!party || std::string(kParties[*party].state) == "Maharashtra")
                    cgst = sgst = cents(taxable * 0.09);
                else
                    igst = cents(taxable * 0.18);
            }
            // Room for the short prefix, a dash and the counter, as in "CNS-012".
            char number[32];
            std::snprintf(number, sizeof number, "%s-%03d", kind.prefix, k + 1);
            // The same date text goes to the voucher and, where one is kept, to its cheque.
            const std::string date = dayBefore(now, daysAgo);
            // Bank vouchers go by cheque, every other one without its date; one by transfer.
            std::string chequeNo, chequeDate;
            // Both texts stay empty for cash and for the transfer, and the cash and bank report
            // takes an empty cheque number as the sign to leave the cheque fields out.
            if (std::string(kind.type) == "Bank" && k != kTransfer) {
                // Derived from the id so that each cheque has its own number: BR-001, id 30016,
                // gets 480116.
                chequeNo = std::to_string(480100 + id % 1000);
                chequeDate = k % 2 ? "" : date;
            }
            // business_id is fixed to 1, the demo business. Every other business therefore finds
            // no rows here and its reports come back with empty lists.
            db.execute("INSERT INTO report_vouchers (id, business_id, voucher_type, sub_type, voucher_no, voucher_date, party_id, amount, "
                       "taxable, cgst, sgst, igst, remark, cheque_no, cheque_date) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, std::string(kind.type), std::string(kind.subType), std::string(number), date,
                        party ? kFirstParty + *party : std::int64_t(0), cents(taxable + cgst + sgst + igst), taxable, cgst, sgst, igst,
                        std::string(kind.type) + " entry " + number, chequeNo, chequeDate});
        }
    }
}

// The business of the signed-in user. It also makes sure the voucher table exists, so a handler
// has to come through here, directly or by way of vouchers(), before it queries report_vouchers.
std::int64_t businessOf(Call& call)
{
    ensureReportVouchers(call.backend.db, call.backend.timestamp());
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    // A missing user row and a row without a business end the same way, in the refusal below.
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// The party behind an account id, or null. Party id 0, stored for a counter bill, falls below the
// first id and gives null, so callers must check before reading a name.
const Party* partyOf(std::int64_t id)
{
    const std::int64_t index = id - kFirstParty;
    return index >= 0 && index < kPartyCount ? &kParties[index] : nullptr;
}

// Reads an optional text field. Absent and null both give an empty text, which the filters take as
// "not set"; a whole number is accepted and turned into its digits, so group_id 26 and "26" mean
// the same. Anything else, such as a list, a fraction or true, is a bad request.
std::string text(const Json& body, const char* key)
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

// `page` as a number or a digit text; 1 when absent.
std::int64_t pageOf(const Json& body)
{
    const auto found = body.find("page");
    if (found == body.end() || found->is_null())
        return 1;
    // Stays 0 only until one of the two accepted forms sets it; a text that is empty or holds a
    // sign, a blank or a letter falls through to the error.
    std::int64_t page = 0;
    const std::string digits = found->is_string() ? found->get<std::string>() : std::string();
    if (found->is_number_integer())
        page = found->get<std::int64_t>();
    else if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        page = std::stoll(digits.substr(0, 9));
    else
        throw BadRequest("The page must be a whole number.");
    // Page numbers start at 1. pageSlice relies on this, since a smaller page would give it a
    // negative start index.
    if (page < 1)
        throw BadRequest("The page must be 1 or more.");
    // Far past any last page: an empty page, without overflowing the offset.
    return std::min<std::int64_t>(page, 1'000'000);
}

// A table row in memory, with its party already looked up. The reports work on copies of it, which
// is fine because `party` points into the constant table and stays valid for the whole run.
struct Voucher {
    std::int64_t id = 0;
    std::string type, subType, number, date, remark, chequeNo, chequeDate;
    // 0 for a bill without a party; `party` is then null.
    std::int64_t partyId = 0;
    // `amount` is the full sum including tax, `taxable` the part before it; for kinds without tax
    // the two are equal.
    double amount = 0, taxable = 0, cgst = 0, sgst = 0, igst = 0;
    const Party* party = nullptr;
};

// Case-blind substring test. An empty needle is found in everything, so an unset filter lets all
// rows pass.
bool contains(const std::string& haystack, const std::string& needle)
{
    if (needle.empty())
        return true;
    // The unsigned char parameter is needed: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can have where char is signed.
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

// The business's vouchers of `types` ("" for all) within the body's dates and search, oldest first.
std::vector<Voucher> vouchers(Call& call, const std::vector<std::string>& types, const std::string& subType = {})
{
    // First, because it creates the table that the query below reads.
    const std::int64_t business = businessOf(call);
    const std::string start = text(call.body, "start_date");
    const std::string end = text(call.body, "end_date");
    std::string search = text(call.body, "search");
    // Only blanks at the two ends go. The search "ACME " thus finds both spellings of the
    // twice-keyed customer, because the test is for a part of the name.
    while (!search.empty() && search.front() == ' ')
        search.erase(search.begin());
    while (!search.empty() && search.back() == ' ')
        search.pop_back();
    std::vector<Voucher> out;
    // The whole table of the business is read and filtered here in code. The id settles the order
    // within a day, which keeps paging and running balances stable from one call to the next.
    for (const Json& row : call.backend.db.query("SELECT * FROM report_vouchers WHERE business_id = ? ORDER BY voucher_date ASC, id ASC", {business})) {
        Voucher v;
        v.id = rowInt(row, "id").value_or(0);
        v.type = rowText(row, "voucher_type").value_or("");
        v.subType = rowText(row, "sub_type").value_or("");
        v.number = rowText(row, "voucher_no").value_or("");
        v.date = rowText(row, "voucher_date").value_or("");
        v.remark = rowText(row, "remark").value_or("");
        v.chequeNo = rowText(row, "cheque_no").value_or("");
        v.chequeDate = rowText(row, "cheque_date").value_or("");
        v.partyId = rowInt(row, "party_id").value_or(0);
        // Pairs each column with the member it fills. A column that does not hold a number counts
        // as 0 and does not fail the report.
        for (auto [column, field] : {std::pair{"amount", &Voucher::amount}, std::pair{"taxable", &Voucher::taxable}, std::pair{"cgst", &Voucher::cgst},
                                     std::pair{"sgst", &Voucher::sgst}, std::pair{"igst", &Voucher::igst}}) {
            const Json value = rowValue(row, column);
            v.*field = value.is_number() ? value.get<double>() : 0.0;
        }
        v.party = partyOf(v.partyId);
        // An empty list means every kind, so a caller that wants no rows has to pass a type that
        // no voucher has.
        if (!types.empty() && std::find(types.begin(), types.end(), v.type) == types.end())
            continue;
        if (!subType.empty() && v.subType != subType)
            continue;
        // Dates compare as text, which works for the year-first form the table stores. Both ends
        // are included: start and end on the same day give that day's vouchers.
        if (!start.empty() && v.date < start)
            continue;
        if (!end.empty() && v.date > end)
            continue;
        const std::string name = v.party ? v.party->name : "";
        const std::string company = v.party ? v.party->company : "";
        // One hit among party name, company, number and type is enough. A bill without a party can
        // still be found by its number or type.
        if (!search.empty() && !contains(name, search) && !contains(company, search) && !contains(v.number, search) && !contains(v.type, search))
            continue;
        out.push_back(std::move(v));
    }
    return out;
}

// Copies one page out of the full list and reports the page count through `totalPages`. The count
// is rounded up and is at least 1: 12 bills at 10 a page give (12 + 9) / 10 = 2, and an empty list
// still has one page. Page 3 of those 12 starts at index 20 and comes back empty.
template <class T>
std::vector<T> pageSlice(const std::vector<T>& all, std::int64_t page, int size, std::int64_t& totalPages)
{
    totalPages = std::max<std::int64_t>(1, (std::int64_t(all.size()) + size - 1) / size);
    std::vector<T> out;
    const std::int64_t first = (page - 1) * size;
    for (std::int64_t i = first; i < std::int64_t(all.size()) && i < first + size; ++i)
        out.push_back(all[std::size_t(i)]);
    return out;
}

// "15-01-2025" of "2025-01-15".
std::string dayFirst(const std::string& iso)
{
    return iso.size() == 10 ? iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4) : iso;
}

// Null when the voucher has no party, so a reader must expect null in place of the object.
Json partyDetail(const Voucher& v)
{
    if (!v.party)
        return nullptr;
    return Json{{"id", v.partyId}, {"name", v.party->name}, {"countryCode", "+91"}, {"mobile", v.party->phone}, {"city", v.party->city},
                {"state", v.party->state}, {"group_name", v.party->group}};
}

// The voucher's own invoice PDF, for the kinds that print one.
std::string invoiceUrl(Call& call, const Voucher& v)
{
    // The link is built from the host the client itself called. Without a header reader or a Host
    // header there is nothing to build on and the link stays empty.
    const std::string host = call.header ? call.header("Host") : std::string();
    // For cash and bank only the receipt side prints. Journals, expenses, payments and purchases
    // get an empty link here.
    const bool prints = v.type == "Sales" || v.type == "Credit Note" || v.type == "Debit Note" || v.subType == "Receipt";
    if (host.empty() || !prints)
        return {};
    return "http://" + host + "/report_vouchers/" + std::to_string(v.id) + ".pdf";
}

// Purchases carry only the supplier's copy to download.
std::string invoiceDownloadUrl(Call& call, const Voucher& v)
{
    const std::string host = call.header ? call.header("Host") : std::string();
    // Sales have both links, to the same address; a purchase has this one alone. accountReportGet
    // serves the address and asks for a session there.
    if (host.empty() || (v.type != "Sales" && v.type != "Purchase"))
        return {};
    return "http://" + host + "/report_vouchers/" + std::to_string(v.id) + ".pdf";
}

// Every sixth voucher is locked (its period closed): the server refuses to delete it.
bool isLocked(const Voucher& v)
{
    return v.id % 6 == 0;
}

// The delete type of a voucher kind, as the program's entry screens send it.
std::string deleteTypeOf(const Voucher& v)
{
    if (v.type == "Cash" || v.type == "Bank")
        return "cash_bank";
    if (v.type == "Sales")
        return "sale";
    if (v.type == "Purchase")
        return "purchase";
    if (v.type == "Journal")
        return "journal";
    if (v.type == "Expense")
        return "expense";
    if (v.type == "Credit Note")
        return "credit_note";
    if (v.type == "Debit Note")
        return "debit_note";
    return {};
}

// Decides the side of a voucher for the day book and both ledgers, so that their figures agree.
// Receipts, sales and debit notes count as debit; payments, purchases, expenses, credit notes and
// journals fall to credit.
bool isReceiptSide(const Voucher& v)
{
    return v.subType == "Receipt" || v.type == "Sales" || v.type == "Debit Note";
}

// The business's own cash or bank account the vouchers of a book post to.
Json cashBankAccount(const char* type)
{
    // These ids lie below the first party id, so partyOf gives null for them and they cannot be
    // taken for a party's account.
    return std::string(type) == "Cash" ? Json{{"id", 9001}, {"name", "Cash in Hand"}} : Json{{"id", 9002}, {"name", "HDFC Current A/c"}};
}

// Serves both books, which differ only in the voucher type. The totals are taken over the full
// list before it is cut into pages, so they are the same on each page.
Reply cashBankReport(Call& call, const char* type)
{
    const std::vector<Voucher> all = vouchers(call, {type});
    double total = 0, received = 0, paid = 0;
    for (const Voucher& v : all) {
        total += v.amount;
        (v.subType == "Receipt" ? received : paid) += v.amount;
    }
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const Voucher& v : pageSlice(all, pageOf(call.body), kReportPage, pages)) {
        data.push_back(Json{{"id", v.id},
                            {"voucher_number", v.number},
                            {"voucher_date", dayFirst(v.date)},
                            {"payment_receipt_type", v.subType},
                            {"amount", v.amount},
                            {"remark", v.remark},
                            {"opposite_account_detail", partyDetail(v)},
                            {"cash_bank_account_detail", cashBankAccount(type)},
                            {"invoice_url", invoiceUrl(call, v)}});
        // The cheque fields are present only for a voucher with a cheque number. BR-002 has a
        // number but no date and sends an empty date; BR-005 went by transfer and sends neither
        // field.
        if (!v.chequeNo.empty()) {
            data.back()["check_dd_number"] = v.chequeNo;
            data.back()["check_dd_date"] = v.chequeDate.empty() ? Json("") : Json(dayFirst(v.chequeDate));
        }
    }
    Reply reply = Reply::success(std::string(type) + " report");
    reply.body["total_page"] = pages;
    reply.body["total_amount"] = cents(total);
    reply.body["total_receipted"] = cents(received);
    reply.body["total_payment"] = cents(paid);
    reply.body["data"] = std::move(data);
    return reply;
}

// The day book's vouchers of the body's filters.
std::vector<Voucher> dayBookVouchers(Call& call)
{
    std::vector<Voucher> all = vouchers(call, {});
    const std::string type = text(call.body, "voucher_type");
    if (!type.empty()) {
        // The filter may name a type or a sub type: "Bank" keeps bank receipts and payments,
        // "Receipt" keeps the receipts of both books. The match is exact, including case.
        std::erase_if(all, [&](const Voucher& v) { return v.type != type && v.subType != type; });
    }
    return all;
}

// One row per voucher with its amount on one side and null, not 0, on the other. The sums run over
// every filtered voucher, and the same figures are sent twice, at the top level and inside
// `summary`.
Reply dayBookReport(Call& call)
{
    std::vector<Voucher> all = dayBookVouchers(call);
    double debit = 0, credit = 0;
    for (const Voucher& v : all)
        (isReceiptSide(v) ? debit : credit) += v.amount;
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const Voucher& v : pageSlice(all, pageOf(call.body), kReportPage, pages)) {
        // The same test as in the sums above, so the listed columns add up to the totals.
        const bool debitSide = isReceiptSide(v);
        data.push_back(Json{{"id", v.id},
                            {"voucher_id", v.id},
                            {"date", dayFirst(v.date)},
                            {"voucher_no", v.number},
                            {"voucher_type", v.type},
                            {"sub_type", v.subType},
                            {"party_name", v.party ? v.party->name : ""},
                            {"party_phone", v.party ? v.party->phone : ""},
                            {"particulars", v.remark},
                            {"debit_amount", debitSide ? Json(v.amount) : Json(nullptr)},
                            {"credit_amount", debitSide ? Json(nullptr) : Json(v.amount)},
                            {"amount", v.amount},
                            {"invoice_url", invoiceUrl(call, v)},
                            {"invoice_download_url", invoiceDownloadUrl(call, v)},
                            {"is_deletable", !isLocked(v)}});
    }
    // A fixed opening, whatever the start date. With debits of 3000 and credits of 1000 the
    // closing balance is 27000. The balance sheet starts its cash account from the same 25000.
    constexpr double kOpening = 25000;
    Reply reply = Reply::success("Day book");
    reply.body["total_page"] = pages;
    reply.body["total_count"] = all.size();
    reply.body["opening_balance"] = kOpening;
    reply.body["total_debit"] = cents(debit);
    reply.body["total_credit"] = cents(credit);
    reply.body["closing_balance"] = cents(kOpening + debit - credit);
    reply.body["summary"] = Json{{"opening_balance", kOpening}, {"total_debit", cents(debit)}, {"total_credit", cents(credit)},
                                 {"closing_balance", cents(kOpening + debit - credit)}, {"total_vouchers", all.size()}};
    // Relative: the program puts its API root in front and posts the filters.
    reply.body["pdf_url"] = "day_book_pdf";
    reply.body["pdf_download_url"] = "";
    reply.body["excel_url"] = "";
    reply.body["data"] = std::move(data);
    return reply;
}

// A journal's credit side: the short journal's a paisa below its debit.
double journalCredit(const Voucher& v)
{
    return v.number == kShortJournal ? cents(v.amount - 0.01) : v.amount;
}

// The journal's lines: a debit to its party and a credit to another, the split journal's
// each over two accounts.
Json journalLines(const Voucher& v)
{
    // Steps on from the voucher's party and wraps at the end of the table, so it needs a voucher
    // with a party, which journals are given. For JV-006 the party is index 12, and steps 3, 5 and
    // 7 land on 1, 3 and 5: four different accounts.
    const auto nameAt = [&v](std::int64_t step) {
        const Party* p = partyOf(kFirstParty + (v.partyId - kFirstParty + step) % kPartyCount);
        return std::string(p ? p->name : "");
    };
    const auto line = [](const char* side, double debit, double credit, const std::string& name) {
        return Json{{"entry_type", side}, {"debit_amount", debit}, {"credit_amount", credit}, {"account_name", name}};
    };
    const double credit = journalCredit(v);
    const std::string own = v.party ? v.party->name : "";
    Json items = Json::array();
    if (v.number == kSplitJournal) {
        const double firstDebit = cents(v.amount * 0.6);
        const double firstCredit = cents(credit * 0.5);
        items.push_back(line("Dr", firstDebit, 0, own));
        items.push_back(line("Dr", cents(v.amount - firstDebit), 0, nameAt(3)));
        items.push_back(line("Cr", 0, firstCredit, nameAt(5)));
        items.push_back(line("Cr", 0, cents(credit - firstCredit), nameAt(7)));
    } else {
        items.push_back(line("Dr", v.amount, 0, own));
        items.push_back(line("Cr", 0, credit, nameAt(5)));
    }
    return items;
}

// Debit and credit are summed apart because one journal does not balance; a single sum sent for
// both would hide that.
Reply journalReport(Call& call)
{
    const std::vector<Voucher> all = vouchers(call, {"Journal"});
    double total = 0, creditTotal = 0;
    for (const Voucher& v : all) {
        total += v.amount;
        creditTotal += journalCredit(v);
    }
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const Voucher& v : pageSlice(all, pageOf(call.body), kReportPage, pages)) {
        data.push_back(Json{{"id", v.id},
                            {"voucher_number", v.number},
                            {"voucher_date", dayFirst(v.date)},
                            {"doc_number", "DOC-" + v.number.substr(3)},
                            {"doc_date", dayFirst(v.date)},
                            {"remark", v.remark},
                            {"total_debit", v.amount},
                            {"total_credit", journalCredit(v)},
                            {"items", journalLines(v)}});
    }
    Reply reply = Reply::success("Journal report");
    reply.body["total_page"] = pages;
    reply.body["total_debit"] = cents(total);
    reply.body["total_credit"] = cents(creditTotal);
    reply.body["data"] = std::move(data);
    return reply;
}

Reply gstReport(Call& call)
{
    // Filter words and the voucher types they stand for. The two return kinds cover notes with and
    // without stock alike, since no sub type is passed on.
    static const std::map<std::string, std::string> kTypes{{"sales", "Sales"}, {"purchase", "Purchase"}, {"expense", "Expense"},
                                                          {"sales_return", "Credit Note"}, {"purchase_return", "Debit Note"}};
    const std::string type = text(call.body, "type");
    std::vector<std::string> types;
    if (type.empty() || type == "all") {
        types = {"Sales", "Purchase", "Expense", "Credit Note", "Debit Note"};
    } else if (const auto found = kTypes.find(type); found != kTypes.end()) {
        // One type only. The placeholder in the branch below is needed because an empty list would
        // select every kind.
        types = {found->second};
    } else {
        types = {"-"}; // a kind the report does not hold: no rows
    }
    const std::vector<Voucher> all = vouchers(call, types);
    double taxable = 0, cgst = 0, sgst = 0, igst = 0;
    // Tax per kind. Reading a missing kind with [] adds it as 0, so the lines below work even when
    // the filter left a kind out.
    std::map<std::string, double> byKind;
    for (const Voucher& v : all) {
        taxable += v.taxable;
        cgst += v.cgst;
        sgst += v.sgst;
        igst += v.igst;
        byKind[v.type] += v.cgst + v.sgst + v.igst;
    }
    // Tax collected on sales less that on goods returned by customers; the input side below
    // mirrors it with purchases and expenses less returns to suppliers. Their difference is
    // net_gst_payable, which is negative when more tax was paid than collected.
    const double output = byKind["Sales"] - byKind["Credit Note"];
    const double input = byKind["Purchase"] + byKind["Expense"] - byKind["Debit Note"];
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const Voucher& v : pageSlice(all, pageOf(call.body), kReportPage, pages)) {
        // Every other row names its kind as the GST forms do.
        static const std::map<std::string, std::string> kGstForms{
            {"Sales", "sales"}, {"Purchase", "purchase"}, {"Expense", "expense"}, {"Credit Note", "sales_return"}, {"Debit Note", "purchase_return"}};
        // The lookup runs for each row, but the form's name is used only for even ids: SI-001, id
        // 30036, says "sales" and SI-002 says "Sales". A reader has to accept both.
        const auto form = kGstForms.find(v.type);
        data.push_back(Json{{"id", v.id},
                            {"entry_type", v.id % 2 == 0 && form != kGstForms.end() ? form->second : v.type},
                            {"invoice_number", v.number},
                            {"invoice_date", dayFirst(v.date)},
                            {"account_name", v.party ? v.party->name : ""},
                            {"gst_number", v.party ? v.party->gstin : ""},
                            {"taxable_amount", v.taxable},
                            {"cgst_amount", v.cgst},
                            {"sgst_amount", v.sgst},
                            {"igst_amount", v.igst},
                            {"total_gst", cents(v.cgst + v.sgst + v.igst)},
                            {"total_amount", v.amount}});
    }
    Reply reply = Reply::success("GST report");
    // A searched report leaves the page count out: a short page ends it.
    if (text(call.body, "search").empty())
        reply.body["total_page"] = pages;
    reply.body["total_taxable"] = cents(taxable);
    reply.body["total_cgst"] = cents(cgst);
    reply.body["total_sgst"] = cents(sgst);
    reply.body["total_igst"] = cents(igst);
    reply.body["total_gst"] = cents(cgst + sgst + igst);
    reply.body["net_gst_payable"] = cents(output - input);
    reply.body["summary"] = Json{{"sales_gst", cents(byKind["Sales"])}, {"purchase_gst", cents(byKind["Purchase"])},
                                 {"expense_gst", cents(byKind["Expense"])}, {"sales_return_gst", cents(byKind["Credit Note"])},
                                 {"purchase_return_gst", cents(byKind["Debit Note"])}};
    reply.body["data"] = std::move(data);
    return reply;
}

// Starts at zero on both sides, so a party first met on one side has a proper 0 on the other.
struct LedgerTotals {
    double debit = 0, credit = 0;
};

// Debit and credit of each party over `all`.
std::map<std::int64_t, LedgerTotals> ledgerTotals(const std::vector<Voucher>& all)
{
    std::map<std::int64_t, LedgerTotals> out;
    for (const Voucher& v : all)
        (isReceiptSide(v) ? out[v.partyId].debit : out[v.partyId].credit) += v.amount;
    return out;
}

// A made-up but repeatable opening between 0 and 4999: id 9101 gives 2830411 % 5000 = 411. It does
// not depend on the period, and both ledger reports use it, so they open a party with the same
// figure.
double openingOf(std::int64_t partyId)
{
    return double((partyId * 311) % 5000);
}

// Lists every matching party, including those without vouchers in the period. The filters choose
// parties, while the dates choose which vouchers count towards them.
Reply accountLedgerReport(Call& call)
{
    const std::string groupId = text(call.body, "group_id");
    const std::string city = text(call.body, "city");
    const std::string state = text(call.body, "state");
    const std::string country = text(call.body, "country");
    std::string search = text(call.body, "search");
    Json dates = Json::object();
    for (const char* key : {"start_date", "end_date"}) {
        if (call.body.contains(key))
            dates[key] = call.body[key];
    }
    // A copy that keeps only the dates. With the search left in, vouchers() would apply it to
    // voucher numbers and types too, and a party found by name could lose part of its sums.
    Call periodOnly = call;
    periodOnly.body = dates;
    const std::map<std::int64_t, LedgerTotals> totals = ledgerTotals(vouchers(periodOnly, {}));
    std::vector<Json> rows;
    double opening = 0, debit = 0, credit = 0, closing = 0;
    for (int i = 0; i < kPartyCount; ++i) {
        const Party& p = kParties[i];
        const std::int64_t id = kFirstParty + i;
        if (!groupId.empty() && groupId != std::to_string(p.groupId))
            continue;
        // Place filters match any part of the word in any case. No country is stored; all parties
        // count as being in India, so "ind" keeps them and "Nepal" empties the list.
        if ((!city.empty() && !contains(p.city, city)) || (!state.empty() && !contains(p.state, state)) ||
            (!country.empty() && !contains("India", country)))
            continue;
        if (!search.empty() && !contains(p.name, search) && !contains(p.company, search))
            continue;
        // A party without vouchers is missing from the map and gets zeros, so its closing equals
        // its opening.
        const LedgerTotals t = totals.count(id) ? totals.at(id) : LedgerTotals{};
        const double open = openingOf(id);
        const double close = open + t.debit - t.credit;
        opening += open;
        debit += t.debit;
        credit += t.credit;
        // Added with its sign, while the row shows the size and a Dr or Cr mark. The total
        // therefore equals opening plus debit less credit, and not the plain sum of the closings
        // shown.
        closing += close;
        rows.push_back(Json{{"id", id},
                            {"account_name", p.name},
                            {"company_name", p.company},
                            {"city", p.city},
                            {"group", p.group},
                            {"opening", cents(open)},
                            {"opening_type", "Dr"},
                            {"debit", cents(t.debit)},
                            {"credit", cents(t.credit)},
                            {"closing", cents(std::fabs(close))},
                            {"closing_type", close < 0 ? "Cr" : "Dr"}});
    }
    std::int64_t pages = 1;
    Json data = Json::array();
    // pageSlice returns copies, so moving a row out of the page leaves `rows` untouched.
    for (Json& row : pageSlice(rows, pageOf(call.body), kReportPage, pages))
        data.push_back(std::move(row));
    Reply reply = Reply::success("Account ledger");
    reply.body["total_pages"] = pages;
    reply.body["total_opening"] = cents(opening);
    reply.body["total_debit"] = cents(debit);
    reply.body["total_credit"] = cents(credit);
    reply.body["total_closing"] = cents(closing);
    reply.body["pdf_url"] = "";
    reply.body["pdf_download_url"] = "";
    reply.body["excel_url"] = "";
    reply.body["data"] = std::move(data);
    return reply;
}

// Digits only, so a negative number is refused as well. The limit of 12 digits keeps stoll far
// from overflowing.
std::int64_t accountIdOf(const Json& body)
{
    const std::string id = text(body, "account_id");
    if (id.empty() || id.size() > 12 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw BadRequest("The account_id must be a whole number.");
    return std::stoll(id);
}

// The party's vouchers of the body's period and search, with the running balance.
Json personalLines(Call& call, std::int64_t accountId, double& debit, double& credit, double& balance)
{
    std::vector<Voucher> all = vouchers(call, {});
    // Done after the period and search filters, so the running balance covers the listed lines
    // only.
    std::erase_if(all, [&](const Voucher& v) { return v.partyId != accountId; });
    balance = openingOf(accountId);
    Json lines = Json::array();
    for (const Voucher& v : all) {
        const bool debitSide = isReceiptSide(v);
        (debitSide ? debit : credit) += v.amount;
        // Kept unrounded from line to line and rounded only for output. An opening of 411 followed
        // by a receipt of 1000 and a payment of 300 shows 1411 and then 1111.
        balance += debitSide ? v.amount : -v.amount;
        lines.push_back(Json{{"id", v.id},
                             {"voucher_id", v.id},
                             {"date", dayFirst(v.date)},
                             {"name", v.party ? v.party->name : ""},
                             {"company_name", v.party ? v.party->company : ""},
                             {"voucher_type", v.type},
                             {"voucher_no", v.number},
                             {"debit", debitSide ? cents(v.amount) : 0.0},
                             {"credit", debitSide ? 0.0 : cents(v.amount)},
                             {"balance", cents(balance)}});
    }
    return lines;
}

Reply personalLedgerReport(Call& call)
{
    const std::int64_t accountId = accountIdOf(call.body);
    // Called for its checks: a user without a business is refused before the account is looked at.
    // The result is not needed here.
    businessOf(call);
    const Party* party = partyOf(accountId);
    if (!party)
        throw Refusal("No such account.");
    double debit = 0, credit = 0, balance = 0;
    Json lines = personalLines(call, accountId, debit, credit, balance);
    Reply reply = Reply::success("Personal ledger");
    reply.body["account"] = Json{{"name", party->name}, {"company_name", party->company}, {"city", party->city}};
    reply.body["total_opening"] = openingOf(accountId);
    reply.body["total_debit"] = cents(debit);
    reply.body["total_credit"] = cents(credit);
    reply.body["closing_balance"] = cents(balance);
    // Relative: the program puts its API root in front.
    reply.body["pdf_url"] = "personal_ledger_pdf?account_id=" + std::to_string(accountId);
    reply.body["pdf_download_url"] = "";
    reply.body["excel_url"] = "";
    reply.body["data"] = std::move(lines);
    return reply;
}

// Ties an endpoint to the vouchers it lists. An empty sub type means no filter on it, as
// vouchers() reads it.
struct RegisterKind {
    const char* endpoint;
    const char* type;
    const char* subType;
};

// Needs static storage: the handlers keep references to these entries for as long as the endpoint
// table is in use.
constexpr RegisterKind kRegisters[] = {
    {"sales_register_report", "Sales", ""},
    {"purchase_register_report", "Purchase", ""},
    {"credit_note_with_stock_register_report", "Credit Note", "with_stock"},
    {"credit_note_without_stock_register_report", "Credit Note", "without_stock"},
    {"debit_note_with_stock_register_report", "Debit Note", "with_stock"},
    {"debit_note_without_stock_register_report", "Debit Note", "without_stock"},
};

// One handler body for all six registers. No page count is sent, and the five totals cover all
// pages. For the full set of 12 bills, page 1 holds ten, page 2 two and page 3 none.
Reply registerReport(Call& call, const RegisterKind& kind)
{
    const std::vector<Voucher> all = vouchers(call, {kind.type}, kind.subType);
    double taxable = 0, state = 0, central = 0, integrated = 0, bill = 0;
    for (const Voucher& v : all) {
        taxable += v.taxable;
        state += v.sgst;
        central += v.cgst;
        integrated += v.igst;
        bill += v.amount;
    }
    // Pages past the last one come back empty: the register ends its paging there.
    std::int64_t pages = 1;
    Json data = Json::array();
    for (const Voucher& v : pageSlice(all, pageOf(call.body), kRegisterPage, pages)) {
        data.push_back(Json{{"id", v.id},
                            {"bill_date", dayFirst(v.date)},
                            {"bill_no", v.number},
                            {"party_name", v.party ? v.party->name : ""},
                            {"city_name", v.party ? v.party->city : ""},
                            {"party_gstin_no", v.party ? v.party->gstin : ""},
                            {"gst_assessable_amount", v.taxable},
                            {"state_tax_amount", v.sgst},
                            {"central_tax_amount", v.cgst},
                            {"integrated_tax_amount", v.igst},
                            {"bill_amount", v.amount}});
    }
    Reply reply = Reply::success("Register report");
    reply.body["data"] = std::move(data);
    reply.body["total_taxable_amount"] = cents(taxable);
    reply.body["total_state_tax_amount"] = cents(state);
    reply.body["total_central_tax_amount"] = cents(central);
    reply.body["total_integrated_tax_amount"] = cents(integrated);
    reply.body["total_bill_amount"] = cents(bill);
    return reply;
}


// ---- final accounts ----

struct FinalAccount {
    std::string name;
    double amount = 0;
};

// One heading of a statement with its accounts. Reductions, such as returns or input tax, are held
// as negative amounts within the group.
struct FinalGroup {
    std::int64_t id;
    std::string name;
    std::vector<FinalAccount> accounts;
    // Computed on each call and not stored, so a group whose accounts were narrowed by a search
    // shows the sum of those left.
    double amount() const
    {
        double sum = 0;
        for (const FinalAccount& a : accounts)
            sum += a.amount;
        return cents(sum);
    }
};

// The period's vouchers, without the search: the search picks groups and accounts by name.
std::vector<Voucher> periodVouchers(Call& call)
{
    Call period = call;
    period.body = Json::object();
    for (const char* key : {"start_date", "end_date"}) {
        if (call.body.contains(key))
            period.body[key] = call.body[key];
    }
    return vouchers(period, {});
}

// The period's vouchers added up by purpose. All three final statements derive from this one
// summary, so they agree on sales, purchases and results.
struct Books {
    double sales = 0, purchases = 0, creditNotes = 0, debitNotes = 0, expenses = 0, gstOut = 0, gstIn = 0;
    double cashIn = 0, cashOut = 0, bankIn = 0, bankOut = 0;
    // Keyed by name as stored, so " ACME" and "ACME" stay two accounts.
    std::map<std::string, double> debtors, creditors, expensesBy;
};

constexpr double kReturnShare = 0.1;

// Turnover is taken before tax, while debtors and creditors carry the full bill with tax; the tax
// itself goes to gstOut or gstIn. Journals match no branch and change nothing.
Books booksOf(const std::vector<Voucher>& all)
{
    Books b;
    for (const Voucher& v : all) {
        // Counter bills have no party and gather under "Cash" among the debtors or creditors.
        const std::string party = v.party ? v.party->name : "Cash";
        const double tax = v.cgst + v.sgst + v.igst;
        if (v.type == "Sales") {
            b.sales += v.taxable;
            b.gstOut += tax;
            b.debtors[party] += v.amount;
        } else if (v.type == "Purchase") {
            b.purchases += v.taxable;
            b.gstIn += tax;
            b.creditors[party] += v.amount;
        } else if (v.type == "Credit Note") {
            // The demo's notes return a tenth of what they name: the books stay those of a
            // trading garage.
            b.creditNotes += v.taxable * kReturnShare;
            b.gstOut -= tax * kReturnShare;
            b.debtors[party] -= v.amount * kReturnShare;
        } else if (v.type == "Debit Note") {
            b.debitNotes += v.taxable * kReturnShare;
            b.gstIn -= tax * kReturnShare;
            b.creditors[party] -= v.amount * kReturnShare;
        } else if (v.type == "Expense") {
            b.expenses += v.taxable;
            b.gstIn += tax;
            static const char* const kHeads[] = {"Rent", "Electricity", "Staff Welfare", "Office Expenses"};
            // The head follows from the id: EX-001, id 30060, goes to Rent and EX-002 to
            // Electricity. The fifth comes round to Rent again.
            b.expensesBy[kHeads[v.id % 4]] += v.taxable;
        } else if (v.type == "Cash") {
            (v.subType == "Receipt" ? b.cashIn : b.cashOut) += v.amount;
        } else if (v.type == "Bank") {
            (v.subType == "Receipt" ? b.bankIn : b.bankOut) += v.amount;
        }
    }
    return b;
}

constexpr double kOpeningStock = 20000;
constexpr double kClosingStock = 26500;
constexpr double kCapital = 150000;
constexpr double kFixedAssets = 135000;
// The profit and loss report splits this into two accounts, the second as the remainder, so
// changing it here keeps the statement consistent.
constexpr double kIndirectIncome = 1800;

// Also used for the expense heads. Amounts below half a paisa would print as 0.00 and are dropped.
// The map's order is kept, so accounts come out sorted by name, with " ACME" first among the
// parties because of its blank.
std::vector<FinalAccount> partyAccounts(const std::map<std::string, double>& amounts)
{
    std::vector<FinalAccount> out;
    for (const auto& [name, amount] : amounts) {
        if (std::fabs(amount) >= 0.005)
            out.push_back({name, cents(amount)});
    }
    return out;
}

// Net sales plus closing stock, less opening stock and net purchases. A period without vouchers
// still gives 26500 - 20000 = 6500 from the stock alone. Negative means a gross loss.
double grossResult(const Books& b)
{
    return cents(b.sales - b.creditNotes + kClosingStock - kOpeningStock - (b.purchases - b.debitNotes));
}

// Builds on the rounded gross figure, so the profit and loss report adds up with the number it
// shows. Without vouchers it is 6500 + 1800 = 8300.
double netResult(const Books& b)
{
    return cents(grossResult(b) + kIndirectIncome - b.expenses);
}

// Groups (and their accounts) whose names hold the search, and the group asked for.
std::vector<FinalGroup> filtered(std::vector<FinalGroup> groups, const std::string& search, const std::string& groupId)
{
    std::vector<FinalGroup> out;
    for (FinalGroup& g : groups) {
        if (!groupId.empty() && groupId != std::to_string(g.id))
            continue;
        if (!search.empty() && !contains(g.name, search)) {
            std::erase_if(g.accounts, [&](const FinalAccount& a) { return !contains(a.name, search); });
            if (g.accounts.empty())
                continue;
        }
        out.push_back(std::move(g));
    }
    return out;
}

// "1,25,000.50" style without the Indian grouping: "125,000.50".
std::string withThousands(double value)
{
    char buffer[64];
    // Formats the size without its sign, so that no comma can end up right behind a minus; the
    // sign is put back at the end.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
    std::string digits(buffer);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    // Works from the right so that earlier positions stay valid: "1234567" becomes "1234,567" and
    // then "1,234,567". Three digits or fewer get no comma.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(std::size_t(i), ",");
    return (value < 0 ? "-" : "") + whole + digits.substr(point);
}

// Expects groups that are already filtered: accounts are numbered and amounts summed over what is
// passed in.
Json groupsJson(const std::vector<FinalGroup>& groups)
{
    Json out = Json::array();
    for (const FinalGroup& g : groups) {
        Json accounts = Json::array();
        std::int64_t n = 1;
        for (const FinalAccount& a : g.accounts) {
            // A party's account is its ledger's: its line opens that party's personal ledger.
            std::int64_t id = g.id * 100 + n++;
            // The name must match exactly, blank included, so " ACME" opens 9113 and "ACME" 9114.
            // Other accounts keep group id times 100 plus their position, such as 701 for the
            // closing stock on the balance sheet.
            for (std::int64_t i = 0; i < kPartyCount; ++i) {
                if (a.name == kParties[i].name)
                    id = kFirstParty + i;
            }
            accounts.push_back(Json{{"account_id", id}, {"account_name", a.name}, {"amount", cents(a.amount)}});
        }
        // Odd groups send their amount as text with thousands commas, as some books do.
        Json amount = g.amount();
        // Sundry Creditors, 25, thus sends a text and Sundry Debtors, 26, a number.
        if (g.id % 2 == 1)
            amount = withThousands(g.amount());
        out.push_back(Json{{"group_id", g.id}, {"group_name", g.name}, {"amount", std::move(amount)}, {"accounts", std::move(accounts)}});
    }
    return out;
}

// Adds the rounded group amounts, so the total matches the figures listed when nothing is filtered
// out.
double sum(const std::vector<FinalGroup>& groups)
{
    double total = 0;
    for (const FinalGroup& g : groups)
        total += g.amount();
    return cents(total);
}

// Trims as vouchers() does, so a search behaves alike in the final accounts and in the other
// lists. A search of blanks only counts as none.
std::string trimmedSearch(const Json& body)
{
    std::string search = text(body, "search");
    while (!search.empty() && search.front() == ' ')
        search.erase(search.begin());
    while (!search.empty() && search.back() == ' ')
        search.pop_back();
    return search;
}

Reply balanceSheetReport(Call& call)
{
    const Books b = booksOf(periodVouchers(call));
    const double net = netResult(b);
    // The net result keeps its sign here, so a loss lowers the capital group. Input GST is entered
    // as a negative in the same way, leaving the tax still owed as that group's amount.
    std::vector<FinalGroup> liabilities = {
        {1, "Capital Account", {{"Owner's Capital", kCapital}, {net >= 0 ? "Net Profit" : "Net Loss", net}}},
        {25, "Sundry Creditors", partyAccounts(b.creditors)},
        {3, "Duties & Taxes", {{"Output GST", cents(b.gstOut)}, {"Input GST", -cents(b.gstIn)}}},
    };
    std::vector<FinalGroup> assets = {
        {4, "Fixed Assets", {{"Workshop Equipment", 95000}, {"Service Vehicle", kFixedAssets - 95000}}},
        {26, "Sundry Debtors", partyAccounts(b.debtors)},
        {5, "Cash-in-Hand", {{"Cash", cents(25000 + b.cashIn - b.cashOut)}}},
        {6, "Bank Accounts", {{"HDFC Current Account", cents(40000 + b.bankIn - b.bankOut)}}},
        {7, "Stock-in-Hand", {{"Closing Stock", kClosingStock}}},
    };
    const std::string search = trimmedSearch(call.body);
    const std::string groupId = text(call.body, "group_id");
    // The totals are the whole statement's; the search only picks what is listed.
    const double totalLiabilities = sum(liabilities);
    // Both totals are taken before filtered() is applied. Without vouchers the sides are 158300
    // and 226500, so the difference is 68200.
    const double totalAssets = sum(assets);
    const double difference = cents(std::fabs(totalLiabilities - totalAssets));
    Reply reply = Reply::success("Balance sheet");
    reply.body["total_liabilities"] = totalLiabilities;
    reply.body["total_assets"] = totalAssets;
    reply.body["difference"] = difference;
    // The difference is already rounded, so it is either 0 or at least one paisa.
    reply.body["difference_found"] = difference >= 0.01;
    reply.body["liabilities"] = groupsJson(filtered(liabilities, search, groupId));
    reply.body["assets"] = groupsJson(filtered(assets, search, groupId));
    return reply;
}

// Opening stock and purchases stand against sales and closing stock, and the gross result is
// entered on the smaller side, which brings both to one total. Without vouchers that is 20000 +
// 6500 against 26500.
Reply tradingReport(Call& call)
{
    const Books b = booksOf(periodVouchers(call));
    const double gross = grossResult(b);
    std::vector<FinalGroup> debit = {
        {8, "Opening Stock", {{"Opening Stock", kOpeningStock}}},
        {9, "Purchase Accounts", {{"Purchase Account", cents(b.purchases)}, {"Purchase Returns", -cents(b.debitNotes)}}},
        // Two groups of 0: one empty, one whose accounts cancel out.
        {19, "Suspense Account", {}},
        {20, "Direct Expenses", {{"Freight Inward", 350}, {"Freight Rebate", -350}}},
    };
    std::vector<FinalGroup> credit = {
        {11, "Sales Accounts", {{"Sales Account", cents(b.sales)}, {"Sales Returns", -cents(b.creditNotes)}}},
        {12, "Closing Stock", {{"Closing Stock", kClosingStock}}},
    };
    // Added before the totals are taken, since they need it to agree. A loss is entered as a
    // positive amount on the credit side. Ids 15 and 16 are the same in the profit and loss
    // report.
    if (gross >= 0)
        debit.push_back({15, "Gross Profit c/o", {{"Gross Profit", gross}}});
    else
        credit.push_back({16, "Gross Loss c/o", {{"Gross Loss", -gross}}});
    const std::string search = trimmedSearch(call.body);
    const std::string groupId = text(call.body, "group_id");
    Reply reply = Reply::success("Trading report");
    reply.body["total_debit"] = sum(debit);
    reply.body["total_credit"] = sum(credit);
    reply.body["gross_profit"] = gross >= 0 ? gross : 0.0;
    reply.body["gross_loss"] = gross < 0 ? -gross : 0.0;
    reply.body["debit"] = groupsJson(filtered(debit, search, groupId));
    reply.body["credit"] = groupsJson(filtered(credit, search, groupId));
    return reply;
}

// Takes up the gross result where the trading report leaves it: a profit opens the credit side, a
// loss the debit side. The net result then closes the smaller side. Without vouchers both sides
// come to 8300.
Reply profitLossReport(Call& call)
{
    const Books b = booksOf(periodVouchers(call));
    const double gross = grossResult(b);
    const double net = netResult(b);
    std::vector<FinalGroup> debit = {{13, "Indirect Expenses", partyAccounts(b.expensesBy)}};
    std::vector<FinalGroup> credit = {{14, "Indirect Incomes", {{"Discount Received", 1200}, {"Scrap Sales", kIndirectIncome - 1200}}}};
    if (gross >= 0)
        credit.insert(credit.begin(), {15, "Gross Profit b/f", {{"Gross Profit", gross}}});
    else
        debit.insert(debit.begin(), {16, "Gross Loss b/f", {{"Gross Loss", -gross}}});
    // The name is sent with its blanks and capitals. A search for "net profit" still finds it,
    // since the match ignores case and looks for a part of the name.
    if (net >= 0)
        debit.push_back({17, " NET PROFIT ", {{"Net Profit", net}}});
    else
        credit.push_back({18, "Net Loss", {{"Net Loss", -net}}});
    const std::string search = trimmedSearch(call.body);
    const std::string groupId = text(call.body, "group_id");
    Reply reply = Reply::success("Profit and loss report");
    reply.body["total_debit"] = sum(debit);
    reply.body["total_credit"] = sum(credit);
    reply.body["net_profit"] = net >= 0 ? net : 0.0;
    reply.body["net_loss"] = net < 0 ? -net : 0.0;
    reply.body["debit"] = groupsJson(filtered(debit, search, groupId));
    reply.body["credit"] = groupsJson(filtered(credit, search, groupId));
    return reply;
}

// ---- the day book PDF and deletes ----

Reply dayBookPdf(Call& call)
{
    const std::string accept = call.header ? call.header("Accept") : std::string();
    // Checked before any voucher is read. A plain text search is enough, so the type may stand
    // anywhere in a longer Accept list.
    if (accept.find("application/pdf") == std::string::npos)
        return Reply::refusal("The day book PDF is sent to clients that accept application/pdf.");
    const std::vector<Voucher> all = dayBookVouchers(call);
    const std::string start = text(call.body, "start_date");
    const std::string end = text(call.body, "end_date");
    std::vector<std::string> lines{"Day Book Report", "Period: " + (start.empty() ? std::string("all") : dayFirst(start)) + " to " +
                                                          (end.empty() ? std::string("today") : dayFirst(end))};
    double total = 0;
    for (const Voucher& v : all) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", v.amount);
        total += v.amount;
        // The two heading lines count towards the 40, so at most 38 vouchers are listed. The
        // closing line is added regardless, and its count and total cover every filtered voucher.
        if (lines.size() < 40)
            lines.push_back(dayFirst(v.date) + "  " + v.number + "  " + v.type + "  " + (v.party ? v.party->name : "") + "  " + figure);
    }
    char figure[48];
    std::snprintf(figure, sizeof figure, "%zu vouchers, total %.2f", all.size(), total);
    lines.push_back(figure);
    // The file goes out through the content type and bytes of the reply, in place of a JSON body.
    Reply reply;
    reply.fileContentType = "application/pdf";
    reply.fileBytes = onePagePdf(lines);
    return reply;
}

// A voucher of the report table, deleted when the type names its kind; none when the id is
// not one of them.
std::optional<Reply> reportVoucherDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const auto found = call.body.find("entry_id");
    std::int64_t id = 0;
    if (found != call.body.end() && found->is_number_integer())
        id = found->get<std::int64_t>();
    else if (found != call.body.end() && found->is_string()) {
        const std::string digits = found->get<std::string>();
        // An id in another form is not an error here but simply none of these vouchers. The length
        // limit also keeps stoll in range.
        if (digits.empty() || digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        id = std::stoll(digits);
    } else {
        return std::nullopt;
    }
    Database& db = call.backend.db;
    // Limited to the caller's business, so the id of another business's voucher counts as not
    // found here.
    const std::optional<Json> row = db.queryOne("SELECT voucher_type, sub_type FROM report_vouchers WHERE id = ? AND business_id = ?", {id, business});
    if (!row)
        return std::nullopt;
    // Only the fields that deleteTypeOf and isLocked read are filled.
    Voucher v;
    v.id = id;
    v.type = rowText(*row, "voucher_type").value_or("");
    v.subType = rowText(*row, "sub_type").value_or("");
    // Compared before the lock, so a wrong type gets the same answer for locked and open vouchers.
    if (text(call.body, "type") != deleteTypeOf(v))
        return Reply::refusal("Entry not found");
    if (isLocked(v))
        return Reply::refusal("This voucher's period is closed; it cannot be deleted.");
    db.execute("DELETE FROM report_vouchers WHERE id = ? AND business_id = ?", {id, business});
    return Reply::success("Entry deleted successfully");
}

} // namespace

} // namespace account_reports

// Answers the two PDF paths and returns an empty result for any other, so the caller can go on
// looking. These requests do not create the voucher table; until a report has been asked for there
// may be none, which is why both branches test for it first.
std::optional<PlainReply> accountReportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization)
{
    using namespace account_reports;
    // Built once and reused. The limit of 12 digits keeps the number within stoll's range.
    static const std::regex invoice(R"(^/report_vouchers/([0-9]{1,12})\.pdf$)");
    std::smatch m;
    if (std::regex_match(path, m, invoice)) {
        // The session is checked before any lookup, so without one the answer is the same whether
        // or not the voucher exists.
        const auto session = sessions.find(authorization);
        if (!session)
            return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
        const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
        const bool seeded = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'report_vouchers'").has_value();
        // A missing table, an unknown user, an unknown id and a voucher of another business all
        // end in the same 404.
        const std::optional<Json> row = seeded && user ? db.queryOne("SELECT * FROM report_vouchers WHERE id = ? AND business_id = ?",
                                                                     {std::stoll(m[1].str()), rowInt(*user, "business_id").value_or(0)})
                                                       : std::nullopt;
        if (!row)
            return PlainReply{404, "application/json", R"({"status":0,"message":"Invoice not found"})"};
        // Null for a counter bill, whose PDF then has an empty party line.
        const Party* party = partyOf(rowInt(*row, "party_id").value_or(0));
        const Json amount = rowValue(*row, "amount");
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", amount.is_number() ? amount.get<double>() : 0.0);
        return PlainReply{200, "application/pdf",
                          onePagePdf({rowText(*row, "voucher_type").value_or("") + " " + rowText(*row, "voucher_no").value_or(""),
                                      "Date: " + dayFirst(rowText(*row, "voucher_date").value_or("")), std::string("Party: ") + (party ? party->name : ""),
                                      std::string("Amount: ") + figure})};
    }
    if (path != "/api/personal_ledger_pdf")
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    const auto id = query.find("account_id");
    if (id == query.end() || id->second.empty() || id->second.size() > 12 ||
        !std::all_of(id->second.begin(), id->second.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return PlainReply{400, "application/json", R"({"status":0,"message":"The account_id must be a whole number."})"};
    const Party* party = partyOf(std::stoll(id->second));
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    // The parties belong to the demo business, so users of any other business are told that the
    // account does not exist.
    if (!party || !user || rowInt(*user, "business_id").value_or(0) != 1)
        return PlainReply{404, "application/json", R"({"status":0,"message":"No such account."})"};
    // Three heading lines, then one line per voucher, oldest first. No period is read from the
    // query, so the party's whole history is listed.
    std::vector<std::string> lines{std::string(party->name) + " Ledger", std::string(party->company), std::string(party->city)};
    // Without the table the statement is still sent, with its headings alone.
    const bool seeded = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'report_vouchers'").has_value();
    for (const Json& row : seeded ? db.query("SELECT voucher_date, voucher_no, voucher_type, amount FROM report_vouchers WHERE business_id = 1 AND "
                                             "party_id = ? ORDER BY voucher_date ASC, id ASC",
                                             {std::stoll(id->second)})
                                  : std::vector<Json>()) {
        const Json amount = rowValue(row, "amount");
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", amount.is_number() ? amount.get<double>() : 0.0);
        lines.push_back(dayFirst(rowText(row, "voucher_date").value_or("")) + "  " + rowText(row, "voucher_no").value_or("") + "  " +
                        rowText(row, "voucher_type").value_or("") + "  " + figure);
    }
    return PlainReply{200, "application/pdf", onePagePdf(lines)};
}

// Has to run after the endpoints that register the vouchers' own account_entry_delete, because it
// wraps whatever handler it finds there at that moment.
void addAccountReportEndpoints(EndpointTable& endpoints)
{
    using namespace account_reports;
    endpoints["cash_report"] = {Access::SignedIn, [](Call& call) { return cashBankReport(call, "Cash"); }};
    endpoints["bank_report"] = {Access::SignedIn, [](Call& call) { return cashBankReport(call, "Bank"); }};
    endpoints["day_book_report"] = {Access::SignedIn, dayBookReport};
    endpoints["journal_report"] = {Access::SignedIn, journalReport};
    endpoints["gst_report"] = {Access::SignedIn, gstReport};
    endpoints["account_ledger_report"] = {Access::SignedIn, accountLedgerReport};
    endpoints["personal_ledger_report"] = {Access::SignedIn, personalLedgerReport};
    // The captured reference names an entry of the constant kRegisters table, not the loop
    // variable, so it stays valid after the loop ends.
    for (const RegisterKind& kind : kRegisters)
        endpoints[kind.endpoint] = {Access::SignedIn, [&kind](Call& call) { return registerReport(call, kind); }};
    endpoints["balance_sheet_report"] = {Access::SignedIn, balanceSheetReport};
    endpoints["trading_report"] = {Access::SignedIn, tradingReport};
    endpoints["profit_loss_report"] = {Access::SignedIn, profitLossReport};
    endpoints["day_book_pdf"] = {Access::SignedIn, dayBookPdf};
    // The report vouchers are deleted here; any other id goes to the vouchers' own delete.
    const auto found = endpoints.find("account_entry_delete");
    // Copied out before the slot is overwritten below. It stays empty when nothing was registered,
    // and the new handler then answers with a refusal.
    const Handler vouchersOwn = found != endpoints.end() ? found->second.handler : Handler();
    endpoints["account_entry_delete"] = {Access::SignedIn, [vouchersOwn](Call& call) {
                                             if (std::optional<Reply> reply = reportVoucherDelete(call))
                                                 return *reply;
                                             return vouchersOwn ? vouchersOwn(call) : Reply::refusal("Entry not found");
                                         }};
}

} // namespace standin
