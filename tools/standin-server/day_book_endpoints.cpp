// The day book beyond its list (account_report_endpoints.cpp): the report gains the totals per
// kind of voucher and the cash and bank balances, in its summary and at its top level; the PDF
// comes as a download too; and the spreadsheet of the same filters:
//
// day_book_report          as before, plus total_sales, total_purchases, total_receipts,
//                          total_payments, total_expenses, total_credit_notes,
//                          total_debit_notes, total_journals, opening_cash_balance,
//                          opening_bank_balance, closing_cash_in_hand, closing_bank_balance
// day_book_pdf_download    the day book's filters, Accept application/pdf -> the PDF
// GET /api/day_book_export?start_date=&end_date=&search=&voucher_type=  with the session
//                          header -> a CSV of the vouchers

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/session_store.h"

#include <cmath>
#include <map>
#include <string>

namespace standin {

namespace day_book_endpoints {

// The demo's cash and bank at the start of any period.
constexpr double kOpeningCash = 15000;
constexpr double kOpeningBank = 10000;

double cents2(double value)
{
    // Scales to hundredths, rounds halves away from zero and scales back: 10.126 becomes 1012.6,
    // then 1013, then 10.13. It also clears the drift of adding doubles, as in 0.1 + 0.2.
    return std::round(value * 100) / 100;
}

// A key that is missing, null or held as text counts as 0, so such a line adds nothing to a sum.
double number(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found != row.end() && found->is_number() ? found->get<double>() : 0.0;
}

std::string textOf(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Running sums, kept unrounded; withTotals rounds them when it writes them out.
struct Totals {
    double sales = 0, purchases = 0, receipts = 0, payments = 0, expenses = 0, creditNotes = 0, debitNotes = 0, journals = 0;
    double cashIn = 0, cashOut = 0, bankIn = 0, bankOut = 0;

    // The voucher type decides first and the sub type is looked at only when no type name matched,
    // so a line lands in at most one total. Receipts and payments also move a balance: a "Cash"
    // line with sub type "Receipt" and amount 500 adds 500 to receipts and to cashIn, while a type
    // other than "Cash" reaching those branches moves the bank figures. Sales, purchases and
    // expenses leave both balances alone.
    void add(const Json& line)
    {
        const std::string type = textOf(line, "voucher_type");
        const std::string sub = textOf(line, "sub_type");
        const double amount = number(line, "amount");
        if (type == "Sales")
            sales += amount;
        else if (type == "Purchase")
            purchases += amount;
        else if (type == "Expense")
            expenses += amount;
        else if (type == "Credit Note")
            creditNotes += amount;
        else if (type == "Debit Note")
            debitNotes += amount;
        else if (type == "Journal")
            journals += amount;
        else if (sub == "Receipt")
            receipts += amount, (type == "Cash" ? cashIn : bankIn) += amount;
        else if (sub == "Payment")
            payments += amount, (type == "Cash" ? cashOut : bankOut) += amount;
    }
};

// Every line of the report's filters, page after page of the list's own handler.
Totals totalsOf(const Handler& report, Call& call, std::int64_t pages)
{
    Totals totals;
    for (std::int64_t page = 1; page <= pages; ++page) {
        // The handler gets a fresh Call for each page, with the body copied, so the page number
        // can be replaced without touching the caller's request. Header, user and token hash are
        // carried over so the handler sees the same session.
        Call one(call.backend);
        one.body = call.body;
        one.body["page"] = page;
        one.header = call.header;
        one.userId = call.userId;
        one.tokenHash = call.tokenHash;
        const Reply reply = report(one);
        const auto data = reply.body.find("data");
        // A page without a data array ends the walk, and the totals then hold just the pages read
        // so far.
        if (data == reply.body.end() || !data->is_array())
            break;
        for (const Json& line : *data)
            totals.add(line);
    }
    return totals;
}

// Runs the report for the page asked for, then again for each page from 1 to total_page to sum the
// lines, so a report of 4 pages costs 5 runs.
Reply withTotals(const Handler& report, Call& call)
{
    Reply reply = report(call);
    if (reply.httpStatus != 200 || !reply.body.is_object() || reply.body.value("status", 0) != 1)
        return reply;
    const std::int64_t pages = reply.body.value("total_page", std::int64_t(1));
    const Totals t = totalsOf(report, call, pages);
    // With cash receipts of 500 and cash payments of 200.50, this is 15000 + 500 - 200.50 =
    // 15299.50.
    const double closingCash = cents2(kOpeningCash + t.cashIn - t.cashOut);
    const double closingBank = cents2(kOpeningBank + t.bankIn - t.bankOut);
    // Summed from the two rounded figures, so the parts shown add up to the whole.
    const double closing = cents2(closingCash + closingBank);
    // Built apart and put back: a key added to the reply moves the summary inside it.
    Json summary = reply.body.contains("summary") && reply.body["summary"].is_object() ? reply.body["summary"] : Json::object();
    const std::pair<const char*, double> shared[] = {{"opening_balance", kOpeningCash + kOpeningBank},
                                                     {"opening_cash_balance", kOpeningCash},
                                                     {"opening_bank_balance", kOpeningBank},
                                                     {"closing_cash_in_hand", closingCash},
                                                     {"closing_bank_balance", closingBank},
                                                     {"closing_balance", closing}};
    for (const auto& [key, value] : shared) {
        summary[key] = value;
        reply.body[key] = value;
    }
    summary["total_sales"] = cents2(t.sales);
    summary["total_purchases"] = cents2(t.purchases);
    summary["total_receipts"] = cents2(t.receipts);
    summary["total_payments"] = cents2(t.payments);
    summary["total_expenses"] = cents2(t.expenses);
    summary["total_credit_notes"] = cents2(t.creditNotes);
    summary["total_debit_notes"] = cents2(t.debitNotes);
    summary["total_journals"] = cents2(t.journals);
    reply.body["summary"] = std::move(summary);
    // The top level names its totals differently from the summary: total_sales there is
    // total_sales_amount here.
    reply.body["total_sales_amount"] = cents2(t.sales);
    reply.body["total_purchase_amount"] = cents2(t.purchases);
    reply.body["total_receipt_amount"] = cents2(t.receipts);
    reply.body["total_payment_amount"] = cents2(t.payments);
    reply.body["total_expenses_amount"] = cents2(t.expenses);
    return reply;
}

std::string cell(const std::string& text)
{
    // Plain text goes out as it is; a comma, quote or line break forces quotes around the field,
    // with inner quotes doubled: 5" pipe, new becomes "5"" pipe, new".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace day_book_endpoints

std::optional<PlainReply> dayBookExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization)
{
    if (path != "/api/day_book_export")
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    // The schema in demo_data.cpp doesn't create report_vouchers, so its presence is checked
    // first; querying an absent table would throw DbError. Without the table the export is just
    // the heading row.
    const bool seeded = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'report_vouchers'").has_value();
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    // A user row that is gone or has no business gives 0, and the export then filters on business
    // 0.
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    const auto param = [&query](const char* key) {
        const auto found = query.find(key);
        return found == query.end() ? std::string() : found->second;
    };
    // Bound parameters only: the filters never become SQL.
    std::string sql = "SELECT voucher_date, voucher_no, voucher_type, sub_type, amount, remark FROM report_vouchers WHERE business_id = ?";
    SqlParams params{business};
    // Each filter adds its clause and its values together, because placeholders are filled by
    // position and a count that differs makes Statement::bind throw. Both date bounds are
    // inclusive.
    if (const std::string start = param("start_date"); !start.empty())
        sql += " AND voucher_date >= ?", params.push_back(start);
    if (const std::string end = param("end_date"); !end.empty())
        sql += " AND voucher_date <= ?", params.push_back(end);
    // One value is bound twice, since the filter may name either a type such as Sales or a sub
    // type such as Receipt.
    if (const std::string type = param("voucher_type"); !type.empty())
        sql += " AND (voucher_type = ? OR sub_type = ?)", params.push_back(type), params.push_back(type);
    if (const std::string search = param("search"); !search.empty())
        sql += " AND (voucher_no LIKE ? OR remark LIKE ?)", params.push_back("%" + search + "%"), params.push_back("%" + search + "%");
    sql += " ORDER BY voucher_date ASC, id ASC";
    std::string csv = "Date,Voucher No,Type,Sub Type,Amount,Particulars\r\n";
    for (const Json& row : seeded ? db.query(sql, params) : std::vector<Json>()) {
        const Json amount = rowValue(row, "amount");
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", amount.is_number() ? amount.get<double>() : 0.0);
        csv += day_book_endpoints::cell(rowText(row, "voucher_date").value_or("")) + "," + day_book_endpoints::cell(rowText(row, "voucher_no").value_or("")) + "," +
               day_book_endpoints::cell(rowText(row, "voucher_type").value_or("")) + "," + day_book_endpoints::cell(rowText(row, "sub_type").value_or("")) + "," + figure + "," +
               day_book_endpoints::cell(rowText(row, "remark").value_or("")) + "\r\n";
    }
    return PlainReply{200, "text/csv", csv};
}

// Must run after day_book_report and day_book_pdf are registered, because it looks up their
// handlers and skips what it doesn't find.
void addDayBookEndpoints(EndpointTable& endpoints)
{
    // Taken as a copy before the entry is replaced; the wrapper holds this copy, so it calls the
    // earlier handler and not itself.
    const Handler report = endpoints["day_book_report"].handler;
    const Handler pdf = endpoints["day_book_pdf"].handler;
    if (report)
        endpoints["day_book_report"] = {Access::SignedIn, [report](Call& call) { return day_book_endpoints::withTotals(report, call); }};
    if (pdf)
        endpoints["day_book_pdf_download"] = {Access::SignedIn, pdf};
}

} // namespace standin
