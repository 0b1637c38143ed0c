// The business's sales invoices and sales orders, their delete and the exports of the voucher
// lists.
//
// sale_list, estimate_sale_list     page, search (number, party), start_date, end_date, or id
//                                   -> status, message, data (pages of 10, newest first, each
//                                   with party_detail and items), total_page and the six
//                                   totals of the filtered list as texts
// sale_add, estimate_sale_add       the save body -> status, message; a number already used
// sale_update, estimate_sale_update   by another entry of the list answers status 0
//                                   "Invoice No. is duplicate"; an update names sale_id
// account_entry_delete              entry_id, type ("sale", "estimate_sale") -> status, message
// GET /api/<list>_export?...&format=pdf|excel   the eleven voucher exports: a one-page PDF or
//                                   a small spreadsheet, filtered like their lists
//
// The demo garage (business 1) gets twelve sales invoices (some with GST) and three sales
// orders on first use.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace standin {

namespace {

std::string money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    return text;
}

double number(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        try {
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

std::string text(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

void ensureVoucherTable(Database& db)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'vouchers'"))
        return;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS vouchers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  business_id INTEGER NOT NULL,
  kind TEXT NOT NULL,
  inv_number TEXT,
  inv_date TEXT,
  party_name TEXT,
  taxable REAL, sgst REAL, cgst REAL, igst REAL, tax REAL, total REAL,
  body TEXT NOT NULL
);)");
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    struct Party {
        std::int64_t id;
        const char* name;
        const char* company;
        const char* phone;
        const char* state;
    };
    const Party parties[] = {{9101, "Rahul Sharma", "", "9812345670", "Maharashtra"},
                             {9102, "Priya Desai", "Desai Motors", "9822001100", "Maharashtra"},
                             {9103, "Amit Kulkarni", "", "9890012345", "Gujarat"},
                             {9104, "Sneha Joshi", "Joshi Transport", "9765432100", "Maharashtra"}};
    const char* services[] = {"OIL CHANGE", "WHEEL ALIGNMENT", "GENERAL SERVICE", "AC REPAIR"};
    const auto seed = [&](const char* kind, int n, const std::string& invNumber, bool gst) {
        const Party& p = parties[n % 4];
        const double rate = 500.0 + 250.0 * (n % 5);
        const double tax = gst ? std::round(rate * 18) / 100 : 0;
        const std::string date = "2025-03-" + std::string(n + 1 < 10 ? "0" : "") + std::to_string(n + 1);
        Json line{{"item_name", services[n % 4]}, {"quantity", 1}, {"rate", rate}, {"taxable_amount", rate}, {"total_amount", rate + tax}, {"item_type", "service"}};
        if (gst) {
            line["hsn_code"] = "998714";
            line["gst_tax"] = "18";
            line["sgst_percentage"] = 9;
            line["cgst_percentage"] = 9;
            line["sgst_amount"] = tax / 2;
            line["cgst_amount"] = tax / 2;
        }
        Json body{{"payment_type", "Debit"},
                  {"party_user_id", std::to_string(p.id)},
                  {"invoice_type", gst ? "GST" : "Without GST"},
                  {"inv_number", invNumber},
                  {"inv_date", date},
                  {"voucher_date", date},
                  {"remark", ""},
                  {"taxable_amount", money(rate)},
                  {"total_amount", money(rate + tax)},
                  {"is_check_round_off", "0"},
                  {"round_off_amount", "0.00"},
                  {"items", Json::array({line})}};
        if (gst) {
            body["sgst_amount"] = money(tax / 2);
            body["cgst_amount"] = money(tax / 2);
            body["igst_amount"] = "0.00";
            body["total_tax"] = money(tax);
        }
        body["party_detail"] = Json{{"id", p.id}, {"username", p.name}, {"company_name", p.company}, {"phoneno", p.phone},
                                    {"countryCode", "+91"}, {"state", p.state}};
        db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
                   "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                   {std::string(kind), invNumber, date, std::string(*p.company ? p.company : p.name), rate, tax / 2, tax / 2, tax, rate + tax, body.dump()});
    };
    for (int n = 0; n < 12; ++n) {
        char invNumber[16];
        std::snprintf(invNumber, sizeof invNumber, "SAL-%03d", n + 1);
        seed("sale", n, invNumber, n % 3 == 0);
    }
    for (int n = 0; n < 3; ++n)
        seed("estimate_sale", n, "EST-00" + std::to_string(n + 1), n == 0);
}

std::int64_t businessOf(Call& call)
{
    ensureVoucherTable(call.backend.db);
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

home::Filter voucherFilter(std::int64_t business, const std::string& kind, const Json& body)
{
    home::Filter f;
    f.add("business_id = ?", {business});
    f.add("kind = ?", {kind});
    f.like(body, {"inv_number", "party_name"});
    f.dates(body, "inv_date");
    return f;
}

Json voucherRow(const Json& row)
{
    Json out = Json::parse(rowText(row, "body").value_or("{}"), nullptr, false);
    if (!out.is_object())
        out = Json::object();
    out["id"] = rowValue(row, "id");
    out["entry_number"] = rowValue(row, "inv_number");
    out["inv_date_show"] = out.value("inv_date", "");
    return out;
}

Reply voucherList(Call& call, const std::string& kind)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    Reply reply = Reply::success("Entry list");
    if (call.body.contains("id")) {
        Json data = Json::array();
        if (const auto row = db.queryOne("SELECT * FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?",
                                         {std::int64_t(number(call.body["id"])), business, kind}))
            data.push_back(voucherRow(*row));
        reply.body["data"] = std::move(data);
        return reply;
    }
    const home::Filter f = voucherFilter(business, kind, call.body);
    const home::Page page = home::pageOf(call, "vouchers", f, "id DESC");
    Json data = Json::array();
    for (const Json& row : page.rows)
        data.push_back(voucherRow(row));
    const std::optional<Json> sums = db.queryOne("SELECT SUM(taxable) AS taxable, SUM(sgst) AS sgst, SUM(cgst) AS cgst, SUM(igst) AS igst, SUM(tax) AS tax, "
                                                 "SUM(total) AS total FROM vouchers WHERE 1 = 1" + f.sql,
                                                 f.params);
    const auto sum = [&sums](const char* key) { return money(sums ? number(rowValue(*sums, key)) : 0.0); };
    reply.body["total_taxable_amount"] = sum("taxable");
    reply.body["total_sgst_amount"] = sum("sgst");
    reply.body["total_cgst_amount"] = sum("cgst");
    reply.body["total_igst_amount"] = sum("igst");
    reply.body["total_tax"] = sum("tax");
    reply.body["total_amount"] = sum("total");
    reply.body["data"] = std::move(data);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

Reply voucherSave(Call& call, const std::string& kind, bool update)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    Json body = call.body;
    const std::string invNumber = text(body, "inv_number");
    if (invNumber.empty())
        return Reply::refusal("Invoice No. is required");
    std::int64_t id = 0;
    if (update) {
        id = std::int64_t(number(body.value("sale_id", Json())));
        if (!db.queryOne("SELECT id FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?", {id, business, kind}))
            return Reply::refusal("Entry not found");
    }
    if (db.queryOne("SELECT id FROM vouchers WHERE business_id = ? AND kind = ? AND inv_number = ? AND id != ?", {business, kind, invNumber, id}))
        return Reply::refusal("Invoice No. is duplicate");
    // The party as the list shows it: the customer's own record when there is one.
    const std::int64_t partyId = std::int64_t(number(body.value("party_user_id", Json())));
    Json party{{"id", partyId}};
    std::string partyName;
    if (const auto customer = db.queryOne("SELECT * FROM users WHERE id = ?", {partyId})) {
        for (const char* key : {"username", "company_name", "phoneno", "countryCode", "email", "state", "city"}) {
            if (customer->contains(key))
                party[key] = rowValue(*customer, key);
        }
        partyName = rowText(*customer, "company_name").value_or("");
        if (partyName.empty())
            partyName = rowText(*customer, "username").value_or("");
    }
    body["party_detail"] = party;
    body.erase("sale_id");
    const std::string date = text(body, "inv_date");
    const SqlParams values{invNumber,
                           date,
                           partyName,
                           number(body.value("taxable_amount", Json())),
                           number(body.value("sgst_amount", Json())),
                           number(body.value("cgst_amount", Json())),
                           number(body.value("igst_amount", Json())),
                           number(body.value("total_tax", Json())),
                           number(body.value("total_amount", Json())),
                           body.dump()};
    if (update) {
        SqlParams params = values;
        params.emplace_back(id);
        db.execute("UPDATE vouchers SET inv_number = ?, inv_date = ?, party_name = ?, taxable = ?, sgst = ?, cgst = ?, igst = ?, tax = ?, total = ?, "
                   "body = ? WHERE id = ?",
                   params);
        return Reply::success(kind == "sale" ? "Sale updated successfully" : "Sales order updated successfully");
    }
    SqlParams params{business, kind};
    params.insert(params.end(), values.begin(), values.end());
    db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               params);
    return Reply::success(kind == "sale" ? "Sale added successfully" : "Sales order added successfully");
}

Reply voucherDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::string type = text(call.body, "type");
    const std::int64_t id = std::int64_t(number(call.body.value("entry_id", Json())));
    if (type != "sale" && type != "estimate_sale")
        return Reply::refusal("Entry not found");
    Database& db = call.backend.db;
    if (!db.queryOne("SELECT id FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?", {id, business, type}))
        return Reply::refusal("Entry not found");
    db.execute("DELETE FROM vouchers WHERE id = ?", {id});
    return Reply::success("Entry deleted successfully");
}

std::string csvCell(const std::string& value)
{
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

std::optional<PlainReply> voucherExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization)
{
    static const std::map<std::string, std::string> exports{
        {"sale_export", "sale"}, {"estimate_sale_export", "estimate_sale"}, {"purchase_export", ""}, {"estimate_purchase_export", ""},
        {"cash_export", ""}, {"bank_export", ""}, {"journal_export", ""}, {"gst_expense_export", ""}, {"expense_export", ""},
        {"credit_note_export", ""}, {"debit_note_export", ""}};
    const std::string root = "/api/";
    if (!path.starts_with(root))
        return std::nullopt;
    const auto found = exports.find(path.substr(root.size()));
    if (found == exports.end())
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    ensureVoucherTable(db);
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    Json body = Json::object();
    for (const char* key : {"search", "start_date", "end_date"}) {
        if (const auto given = query.find(key); given != query.end() && !given->second.empty())
            body[key] = given->second;
    }
    std::vector<Json> rows;
    if (!found->second.empty()) {
        const home::Filter f = voucherFilter(business, found->second, body);
        rows = db.query("SELECT * FROM vouchers WHERE 1 = 1" + f.sql + " ORDER BY id DESC", f.params);
    }
    const auto format = query.find("format");
    if (format != query.end() && format->second == "excel") {
        std::string csv = "Number,Date,Party,Taxable,Tax,Total\r\n";
        for (const Json& r : rows)
            csv += csvCell(rowText(r, "inv_number").value_or("")) + "," + csvCell(rowText(r, "inv_date").value_or("")) + "," +
                   csvCell(rowText(r, "party_name").value_or("")) + "," + money(number(rowValue(r, "taxable"))) + "," + money(number(rowValue(r, "tax"))) +
                   "," + money(number(rowValue(r, "total"))) + "\r\n";
        return PlainReply{200, "text/csv", csv};
    }
    std::vector<std::string> lines{found->first == "sale_export" ? "Sales Report" : "Voucher Report"};
    for (const Json& r : rows)
        lines.push_back(rowText(r, "inv_number").value_or("") + "  " + rowText(r, "party_name").value_or("") + "  " + money(number(rowValue(r, "total"))));
    return PlainReply{200, "application/pdf", onePagePdf(lines)};
}

void addVoucherEndpoints(EndpointTable& endpoints)
{
    endpoints["sale_list"] = {Access::SignedIn, [](Call& call) { return voucherList(call, "sale"); }};
    endpoints["estimate_sale_list"] = {Access::SignedIn, [](Call& call) { return voucherList(call, "estimate_sale"); }};
    endpoints["sale_add"] = {Access::SignedIn, [](Call& call) { return voucherSave(call, "sale", false); }};
    endpoints["sale_update"] = {Access::SignedIn, [](Call& call) { return voucherSave(call, "sale", true); }};
    endpoints["estimate_sale_add"] = {Access::SignedIn, [](Call& call) { return voucherSave(call, "estimate_sale", false); }};
    endpoints["estimate_sale_update"] = {Access::SignedIn, [](Call& call) { return voucherSave(call, "estimate_sale", true); }};
    endpoints["account_entry_delete"] = {Access::SignedIn, voucherDelete};
}

} // namespace standin
