// The business's accounting vouchers of every type, their delete and the exports of the
// voucher lists.
//
// <kind>_list             page, search (number, party; the cash and bank books: search_query),
//                         start_date, end_date, the notes' entry_type and stock_status, the
//                         journal's entry_type (its voucher type); or id (the journal:
//                         journal_id) -> status, message, data (pages of 10, newest first, each
//                         with party_detail, items, and what its type carries: a journal's lines
//                         with account_detail, a cash or bank voucher's cash_bank_account_detail
//                         and opposite_account_detail), total_page and the totals of the
//                         filtered list as texts (the journal: total_credit_amount and
//                         total_debit_amount)
// <kind>_add, _update     the save body -> status, message; a number already used by another
//                         entry of the list answers status 0 "... is duplicate"; an update names
//                         its id key (sale_id, purchase_id, journal_id, credit_note_id,
//                         debit_note_id, expense_voucher_id, gst_expense_id, cash_bank_voucher_id)
//   kinds: sale, estimate_sale, purchase, estimate_purchase, journal, credit_note, debit_note,
//   expense, gst_expense, cash, bank
// account_entry_delete    entry_id, type (a kind, "cash_bank" for either book) -> status, message
// GET /api/<list>_export?...&format=pdf|excel   the eleven voucher exports: a one-page PDF or
//                         a small spreadsheet, filtered like their lists
//
// The demo garage (business 1) gets, on first use, twelve sales invoices of March 2025 (some
// with GST) and eight of the last four weeks (catalogue parts with their HSN codes and GST) and
// three sales orders, three purchases and two purchase orders, three journals, two credit notes
// with stock and one without, a debit note, two expenses and two GST expenses, thirteen cash
// vouchers on its cash-in-hand account (one from a party saved without a name) and two bank
// vouchers by cheque on its bank account.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace standin {

namespace {

// Amounts leave the server as text with two decimals: 1234.5 becomes "1234.50". Rounding to
// hundredths comes first, with halves going away from zero, so the formatting has nothing left to
// decide.
std::string money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    return text;
}

// Accepts an amount or id as a JSON number or as text, since the forms and the table columns may
// hold either. Missing, null, empty or unreadable values count as 0, which callers use as "not
// given".
double number(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        try {
            // stod reads the leading number and ignores what follows, so "12 kg" gives 12. It
            // throws on text without a number and on values out of range; both end in the 0 below.
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

// A missing or null key gives an empty text, so callers test one condition for "not given". A
// string comes back without quotes, and another value as its JSON text, so a number 5 reads "5".
std::string text(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// Stores a demo voucher of business 1 whose tax is split evenly into SGST and CGST, with IGST 0.
// The columns serve the filters, the duplicate check and the totals, while `body` is what the
// lists answer, so the two must be given matching values.
void insertSeed(Database& db, const std::string& kind, const std::string& entryNumber, const std::string& date, const std::string& name, double taxable,
                double tax, double total, const Json& body)
{
    db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
               "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
               {kind, entryNumber, date, name, taxable, tax / 2, tax / 2, tax, total, body.dump()});
}

// The demo garage's customers as its sales invoices name them.
struct SaleParty {
    std::int64_t id;
    const char* name;
    // Empty for a private person; the voucher's party_name column then takes the person's name
    // instead.
    const char* company;
    const char* phone;
    // Compared with "Maharashtra" by seedRecentVouchers to choose between CGST with SGST and IGST.
    const char* state;
    const char* city;
};

// The order matters: the seeds pick parties by index, as n % 4 or as Sale::party. partyDetail
// finds them by id.
constexpr SaleParty kSaleParties[] = {{9101, "Rahul Sharma", "", "9812345670", "Maharashtra", "Pune"},
                                      {9102, "Priya Desai", "Desai Motors", "9822001100", "Maharashtra", "Mumbai"},
                                      {9103, "Amit Kulkarni", "", "9890012345", "Gujarat", "Ahmedabad"},
                                      {9104, "Sneha Joshi", "Joshi Transport", "9765432100", "Maharashtra", "Nashik"}};

// Used both for the seeded bodies and by partyDetail, so a sale saved later shows these customers
// with the same keys as the seeded ones.
Json saleParty(const SaleParty& p)
{
    return Json{{"id", p.id},         {"username", p.name}, {"company_name", p.company}, {"phoneno", p.phone},
                {"countryCode", "+91"}, {"state", p.state}, {"city", p.city},         {"group_name", "Sundry Debtors"}};
}

// "2025-04-01" of `daysAgo` days before the day of `now` ("2025-04-01 10:00:00").
std::string seedDay(const std::string& now, int daysAgo)
{
    // These values stay in place for any part that sscanf cannot read from `now`.
    int y = 2025, m = 1, d = 1;
    std::sscanf(now.c_str(), "%d-%d-%d", &y, &m, &d);
    // Subtracting on sys_days counts real calendar days across month ends: three days before
    // 2025-04-01 is 2025-03-29.
    const std::chrono::sys_days day = std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d))) -
                                      std::chrono::days(daysAgo);
    const std::chrono::year_month_day ymd(day);
    char text[16];
    // Zero padding keeps the dates at one width, so that comparing them as text gives calendar
    // order.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

// The demo garage's ledger parties as the seeded vouchers name them.
Json ledgerParty(std::int64_t id, const char* name, const char* company)
{
    return Json{{"id", id}, {"username", name}, {"company_name", company}};
}

// The vouchers of the types beyond sales, seeded once.
void seedOtherVouchers(Database& db)
{
    // One row per seed set that has been written. seedRecentVouchers reads this table without
    // creating it, so this function has to run first.
    db.exec("CREATE TABLE IF NOT EXISTS voucher_seeds (name TEXT PRIMARY KEY)");
    // Without business 1 nothing is recorded, so a later call can still seed once that business
    // exists.
    if (db.queryOne("SELECT name FROM voucher_seeds WHERE name = 'other_types'") || !db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    db.execute("INSERT INTO voucher_seeds (name) VALUES ('other_types')", {});
    const Json cash = ledgerParty(9001, "Cash", "Cash");
    const Json bank = ledgerParty(9002, "Bank", "Bank");
    const Json rent = ledgerParty(9004, "Shop Rent", "Shop Rent");
    const Json patil = ledgerParty(9005, "Suresh Patil", "Patil Traders");
    const Json sai = ledgerParty(9006, "Sai Spares Suppliers", "Sai Spares Suppliers");
    const auto day = [](int n) { return "2025-04-" + std::string(n < 10 ? "0" : "") + std::to_string(n); };
    // A bill of one spare part, with 18 % GST when `gst`.
    const auto bill = [&](const std::string& kind, const std::string& number, int n, const Json& party, bool gst, const Json& extra) {
        // The number n drives the rate, the item and the date, so each bill differs but stays the
        // same on every run. For n = 1 the rate is 950, the tax 171 and the total 1121.
        const double rate = 800.0 + 150.0 * n;
        // Rounding rate * 18 and then dividing by 100 gives 18 % rounded to hundredths.
        const double tax = gst ? std::round(rate * 18) / 100 : 0;
        Json line{{"item_name", n % 2 ? "BRAKE PAD" : "ENGINE OIL 5W30"}, {"quantity", 1},      {"rate", rate},
                  {"taxable_amount", rate},                           {"total_amount", rate + tax}, {"item_type", "goods"}};
        if (gst) {
            line["hsn_code"] = "8708";
            line["gst_tax"] = "18";
            line["sgst_amount"] = tax / 2;
            line["cgst_amount"] = tax / 2;
        }
        // The voucher's own amounts are texts made by money(), while the amounts in the item lines
        // stay numbers.
        Json body{{"payment_type", "Debit"},       {"party_user_id", std::to_string(party["id"].get<std::int64_t>())},
                  {"invoice_type", gst ? "GST" : "Without GST"}, {"inv_date", day(n)}, {"remark", ""},
                  {"taxable_amount", money(rate)}, {"total_amount", money(rate + tax)}, {"is_check_round_off", "0"},
                  {"round_off_amount", "0.00"},    {"items", Json::array({line})},     {"party_detail", party}};
        if (gst) {
            body["sgst_amount"] = money(tax / 2);
            body["cgst_amount"] = money(tax / 2);
            body["igst_amount"] = "0.00";
            body["total_tax"] = money(tax);
        }
        // Applied after the defaults, so `extra` can replace a key such as inv_date as well as add
        // the number and date keys of its kind.
        for (const auto& [key, value] : extra.items())
            body[key] = value;
        // The date column follows the body's inv_date, including one that came in through `extra`,
        // and falls back to the day of n.
        insertSeed(db, kind, number, text(body, "inv_date").empty() ? day(n) : text(body, "inv_date"), party["company_name"].get<std::string>(), rate, tax,
                   rate + tax, body);
    };
    // PUR-001 and PUR-003 come from Patil Traders with GST, PUR-002 from Sai Spares Suppliers
    // without it.
    for (int n = 1; n <= 3; ++n)
        bill("purchase", "PUR-00" + std::to_string(n), n, n % 2 ? patil : sai, n != 2, Json{{"inv_number", "PUR-00" + std::to_string(n)}});
    // n + 3 gives the orders other dates and rates than the purchases: 4 April at 1400 and 5 April
    // at 1550.
    for (int n = 1; n <= 2; ++n)
        bill("estimate_purchase", "PO-00" + std::to_string(n), n + 3, sai, false, Json{{"inv_number", "PO-00" + std::to_string(n)}});
    // The first two notes are "With Stock" and the third "Without Stock", so the list's
    // stock_status filter has something to tell apart. Only the first carries GST.
    for (int n = 1; n <= 3; ++n) {
        const std::string number = "CN-00" + std::to_string(n);
        // The number is passed twice: as an argument for the inv_number column and as cn_number in
        // the body, the key the save of a credit note reads it from.
        bill("credit_note", number, n + 5, n % 2 ? patil : sai, n == 1,
             Json{{"entry_type", "Credit Note"}, {"stock_status", n <= 2 ? "With Stock" : "Without Stock"}, {"effect_on", "Sales"},
                  {"cn_number", number}, {"cn_date", day(n + 5)}, {"inv_date", day(n + 5)}});
    }
    bill("debit_note", "DN-001", 9, sai, true,
         Json{{"entry_type", "Debit Note"}, {"stock_status", "With Stock"}, {"effect_on", "Purchase"}, {"dn_number", "DN-001"}, {"dn_date", day(9)}});
    for (int n = 1; n <= 2; ++n) {
        const std::string number = "GEX-00" + std::to_string(n);
        bill("gst_expense", number, n + 10, rent, true, Json{{"inv_number", number}, {"expense_account_id", "9004"}, {"expense_account_detail", rent}});
    }
    // Written without the bill helper, because a plain expense has no item lines and no tax, just
    // a total of 1500 and 3000.
    for (int n = 1; n <= 2; ++n) {
        const std::string number = "EXP-00" + std::to_string(n);
        const double total = 1500.0 * n;
        const Json body{{"party_user_id", "9005"},  {"expense_account_id", "9004"}, {"entry_type", "Debit"},
                        {"inv_number", number},     {"inv_date", day(n + 12)},     {"total_amount", money(total)},
                        {"party_detail", patil},    {"expense_account_detail", rent}};
        insertSeed(db, "expense", number, day(n + 12), "Patil Traders", 0, 0, total, body);
    }
    // Writes a two-line journal with the same amount on the debit and the credit side. The total
    // column takes that amount once, which is also what totalOf computes for a saved journal, and
    // the debited account gives the party name.
    const auto journal = [&](int n, const Json& debit, const Json& credit, double amount) {
        const std::string number = "JV-00" + std::to_string(n);
        const auto line = [amount](const Json& account, bool dr) {
            return Json{{"party_user_id", account["id"]}, {"entry_type", dr ? "debit" : "credit"}, {"debit_amount", dr ? amount : 0.0},
                        {"credit_amount", dr ? 0.0 : amount}, {"account_detail", account}};
        };
        const Json body{{"voucher_type", "Journal Entry"}, {"voucher_date", day(n + 14)}, {"voucher_number", number},
                        {"remark", n == 1 ? "Rent for April" : ""}, {"items", Json::array({line(debit, true), line(credit, false)})}};
        insertSeed(db, "journal", number, day(n + 14), debit["company_name"].get<std::string>(), 0, 0, amount, body);
    };
    journal(1, rent, cash, 12000);
    journal(2, patil, bank, 4500);
    journal(3, bank, cash, 20000);
    // `account` is the book's own cash or bank account and `opposite` the other side, whose
    // company name becomes the party the list can be searched by. The sum is saved as `amount`,
    // the key totalOf reads for these two kinds.
    const auto voucher = [&](const std::string& kind, const std::string& number, int n, const Json& account, const Json& opposite, double amount,
                             const char* type) {
        Json body{{"cash_bank_account_id", std::to_string(account["id"].get<std::int64_t>())},
                        {"payment_receipt_type", type},
                        {"opposite_account_id", std::to_string(opposite["id"].get<std::int64_t>())},
                        {"voucher_number_manual", number},
                        {"entry_date", day(n)},
                        {"amount", money(amount)},
                        {"check_dd_date", day(n)},
                        {"remark", ""},
                        {"cash_bank_account_detail", account},
                        {"opposite_account_detail", opposite}};
        // The bank's went by cheque.
        if (kind == "bank")
            body["check_dd_number"] = "CHQ-" + number.substr(3);
        insertSeed(db, kind, number, day(n), opposite["company_name"].get<std::string>(), 0, 0, amount, body);
    };
    // Twelve vouchers give the cash book a second page at ten rows a page. Every third one is
    // against the rent account, and odd numbers are payments.
    for (int n = 1; n <= 12; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "CV-%03d", n);
        voucher("cash", number, n, cash, n % 3 ? patil : rent, 250.0 * n, n % 2 ? "Payment" : "Receipt");
    }
    voucher("bank", "BV-001", 3, bank, sai, 7800, "Payment");
    voucher("bank", "BV-002", 6, bank, patil, 3200, "Receipt");
}

// The last weeks' sales of spare parts from the catalogue, each line with its part's id, HSN
// code and GST rate (what a return books back into stock), and a cash receipt from a party
// saved without a name; seeded once, dated back from the day of `now`.
void seedRecentVouchers(Database& db, const std::string& now)
{
    // The marker 'recent' is separate from 'other_types', so each set is added on its own to a
    // database that lacks it.
    if (db.queryOne("SELECT name FROM voucher_seeds WHERE name = 'recent'") || !db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    db.execute("INSERT INTO voucher_seeds (name) VALUES ('recent')", {});
    // Has to come before the loop, which looks the parts up by name in this business's catalogue.
    seedCatalogueOf(db, 1);
    struct Line {
        // Must equal a name in catalogue_parts, otherwise the line is left out of the sale.
        const char* part;
        int quantity;
    };
    struct Sale {
        int daysAgo;
        // An index into kSaleParties, not a party id.
        int party;
        std::vector<Line> lines;
    };
    // Ordered from the oldest to the newest, so the ids rise with the dates and the list's order
    // by falling id shows the latest sale first.
    const Sale sales[] = {{26, 0, {{"Engine Oil 1L", 4}, {"Oil Filter", 1}}}, {22, 1, {{"Brake Pad Set", 1}}},
                          {18, 2, {{"Air Filter", 2}}},                        {14, 3, {{"Spark Plug", 4}, {"Wiper Blade", 2}}},
                          {10, 0, {{"Coolant 1L", 2}}},                        {6, 1, {{"Headlight Bulb", 2}, {"Engine Oil 1L", 3}}},
                          {3, 2, {{"Brake Pad Set", 1}, {"Brake Fluid 500ml", 1}}}, {1, 3, {{"Oil Filter", 1}, {"Engine Oil 1L", 4}}}};
    // Continues after SAL-012, the last number ensureVoucherTable gives out; these eight sales
    // become SAL-013 to SAL-020.
    int next = 13;
    for (const Sale& sale : sales) {
        const SaleParty& p = kSaleParties[sale.party];
        // Within the state CGST and SGST, across states IGST.
        const bool local = std::string(p.state) == "Maharashtra";
        const std::string date = seedDay(now, sale.daysAgo);
        Json items = Json::array();
        double taxable = 0, tax = 0;
        for (const Line& l : sale.lines) {
            const std::optional<Json> part =
                db.queryOne("SELECT id, price, hsn_code, gst_tax FROM catalogue_parts WHERE business_id = 1 AND name = ?", {std::string(l.part)});
            // A part that is not in the catalogue drops its line; the sale is still written with
            // the remaining lines and their totals.
            if (!part)
                continue;
            const double rate = number(rowValue(*part, "price"));
            const std::string gst = rowText(*part, "gst_tax").value_or("18");
            const double lineTaxable = std::round(rate * l.quantity * 100) / 100;
            // The percentage is applied to the rounded line amount and the result rounded to
            // hundredths again. A taxable amount of 1400 at 18 % gives 252.
            const double lineTax = std::round(lineTaxable * std::stod(gst)) / 100;
            Json line{{"item_name", l.part},           {"type_id", rowInt(*part, "id").value_or(0)}, {"item_type", "goods"},
                      {"quantity", l.quantity},        {"rate", rate},                               {"hsn_code", rowText(*part, "hsn_code").value_or("")},
                      {"gst_tax", gst},                {"taxable_amount", lineTaxable},              {"total_amount", lineTaxable + lineTax}};
            // The same tax is presented in two ways: at 18 % a local line shows 9 and 9 with half
            // the amount each, a line to another state shows the whole 18 as IGST.
            if (local) {
                line["sgst_percentage"] = std::stod(gst) / 2;
                line["cgst_percentage"] = std::stod(gst) / 2;
                line["sgst_amount"] = lineTax / 2;
                line["cgst_amount"] = lineTax / 2;
            } else {
                line["igst_percentage"] = std::stod(gst);
                line["igst_amount"] = lineTax;
            }
            items.push_back(line);
            taxable += lineTaxable;
            tax += lineTax;
        }
        char invNumber[16];
        std::snprintf(invNumber, sizeof invNumber, "SAL-%03d", next++);
        // Cash or Debit follows from the age of the sale: the ones from three days and one day ago
        // are cash. The totals are the sums of the rounded lines, so they agree with the items.
        const Json body{{"payment_type", sale.daysAgo % 2 ? "Cash" : "Debit"},
                        {"party_user_id", std::to_string(p.id)},
                        {"invoice_type", "GST"},
                        {"inv_number", invNumber},
                        {"inv_date", date},
                        {"voucher_date", date},
                        {"remark", ""},
                        {"taxable_amount", money(taxable)},
                        {"sgst_amount", money(local ? tax / 2 : 0)},
                        {"cgst_amount", money(local ? tax / 2 : 0)},
                        {"igst_amount", money(local ? 0 : tax)},
                        {"total_tax", money(tax)},
                        {"total_amount", money(taxable + tax)},
                        {"is_check_round_off", "0"},
                        {"round_off_amount", "0.00"},
                        {"items", items},
                        {"party_detail", saleParty(p)}};
        // insertSeed cannot be used here because it writes 0 for IGST, and a sale to another state
        // needs the whole tax in that column.
        db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
                   "VALUES (1, 'sale', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {std::string(invNumber), date, std::string(*p.company ? p.company : p.name), taxable, local ? tax / 2 : 0.0, local ? tax / 2 : 0.0,
                    local ? 0.0 : tax, tax, taxable + tax, body.dump()});
    }
    // A walk-in customer's receipt whose party was saved without a name: the list names the
    // cash account instead.
    const std::string date = seedDay(now, 2);
    const Json cash = ledgerParty(9001, "Cash", "Cash");
    const Json nameless{{"id", 9099}, {"username", ""}, {"company_name", ""}};
    const Json body{{"cash_bank_account_id", "9001"},
                    {"payment_receipt_type", "Receipt"},
                    {"opposite_account_id", "9099"},
                    {"voucher_number_manual", "CV-013"},
                    {"entry_date", date},
                    {"amount", money(750)},
                    {"check_dd_date", date},
                    {"remark", "Walk-in counter sale"},
                    {"cash_bank_account_detail", cash},
                    {"opposite_account_detail", nameless}};
    // The empty party name goes into the column as well, in step with the nameless opposite
    // account in the body.
    insertSeed(db, "cash", "CV-013", date, "", 0, 0, 750, body);
}

// Called ahead of the voucher queries by businessOf and by voucherExportGet, so the table exists
// whichever request comes first. The first sales and sales orders are tied to the creation of the
// table, while the two later sets carry their own markers.
void ensureVoucherTable(Database& db, const std::string& now)
{
    // A database that already has the table may still lack the later seed sets, so both are
    // offered again; their markers turn repeated calls into a quick check.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'vouchers'")) {
        seedOtherVouchers(db);
        seedRecentVouchers(db, now);
        return;
    }
    // The columns beside `body` copy what the lists filter, sum and check for duplicates.
    // AUTOINCREMENT does not hand out the id of a deleted row again, so ordering by id stays the
    // order of entry.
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
    // The table is in place from here on for any business; the seeds below belong to business 1
    // and are left out without it.
    if (!db.queryOne("SELECT id FROM business_profiles WHERE id = 1"))
        return;
    const SaleParty* parties = kSaleParties;
    const char* services[] = {"OIL CHANGE", "WHEEL ALIGNMENT", "GENERAL SERVICE", "AC REPAIR"};
    // Everything but the number and the GST choice follows from n. For n = 3 the party is Joshi
    // Transport, the service AC REPAIR, the rate 1250 and the date 2025-03-04; with GST the tax is
    // 225 and the total 1475.
    const auto seed = [&](const char* kind, int n, const std::string& invNumber, bool gst) {
        const SaleParty& p = parties[n % 4];
        const double rate = 500.0 + 250.0 * (n % 5);
        const double tax = gst ? std::round(rate * 18) / 100 : 0;
        // The day is n + 1, padded to two digits: n = 8 gives 2025-03-09 and n = 9 gives
        // 2025-03-10.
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
        body["party_detail"] = saleParty(p);
        // A party without a company is entered under its person's name, the same choice partyName
        // makes for saved vouchers.
        db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
                   "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                   {std::string(kind), invNumber, date, std::string(*p.company ? p.company : p.name), rate, tax / 2, tax / 2, tax, rate + tax, body.dump()});
    };
    // Numbers run from SAL-001 to SAL-012, with GST on SAL-001, 004, 007 and 010.
    for (int n = 0; n < 12; ++n) {
        char invNumber[16];
        std::snprintf(invNumber, sizeof invNumber, "SAL-%03d", n + 1);
        seed("sale", n, invNumber, n % 3 == 0);
    }
    for (int n = 0; n < 3; ++n)
        seed("estimate_sale", n, "EST-00" + std::to_string(n + 1), n == 0);
    // The order counts: this call creates the voucher_seeds table that the next one queries.
    seedOtherVouchers(db);
    seedRecentVouchers(db, now);
}

// What one kind of voucher is known by.
struct Kind {
    // Also the `type` of account_entry_delete, except for the two books, which are deleted as
    // "cash_bank".
    std::string name;      // the table's kind, the endpoints' prefix
    std::string idKey;     // the key of an update's id
    std::string numberKey; // the key of the entry's number; duplicates are refused
    // The body key whose text a save copies into the inv_date column, which the date filter works
    // on.
    std::string dateKey;
    // Where this is false, an entry may be saved without a number, and the duplicate check is then
    // skipped.
    bool numberRequired = false;
    std::string filterKey{}; // a body key the list filters by: the notes' stock_status
    std::string noun;        // "Sale", "Purchase", ... in the reply's message
};

// The single table behind the list, save, delete and export code; an export also needs an entry in
// the map of voucherExportGet. Several kinds share an id key, such as sale_id for sales and sales
// orders, so queries by id must name the kind too.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all{
        {"sale", "sale_id", "inv_number", "inv_date", true, "", "Sale"},
        {"estimate_sale", "sale_id", "inv_number", "inv_date", true, "", "Sales order"},
        {"purchase", "purchase_id", "inv_number", "inv_date", true, "", "Purchase"},
        {"estimate_purchase", "purchase_id", "inv_number", "inv_date", true, "", "Purchase order"},
        {"journal", "journal_id", "voucher_number", "voucher_date", false, "", "Journal"},
        {"credit_note", "credit_note_id", "cn_number", "cn_date", false, "stock_status", "Credit note"},
        {"debit_note", "debit_note_id", "dn_number", "dn_date", false, "stock_status", "Debit note"},
        {"expense", "expense_voucher_id", "inv_number", "inv_date", false, "", "Expense"},
        {"gst_expense", "gst_expense_id", "inv_number", "inv_date", false, "", "GST expense"},
        {"cash", "cash_bank_voucher_id", "voucher_number_manual", "entry_date", false, "", "Cash voucher"},
        {"bank", "cash_bank_voucher_id", "voucher_number_manual", "entry_date", false, "", "Bank voucher"}};
    return all;
}

// The two books differ from the other kinds in their search key, party key and amount key, and in
// being deleted under one common type.
bool isCashBank(const Kind& kind) { return kind.name == "cash" || kind.name == "bank"; }

// The list, save and delete handlers start here, because it both prepares the voucher table and
// yields the business each query must be limited to. A user without a business is turned away with
// a Refusal, so callers need no check of their own.
std::int64_t businessOf(Call& call)
{
    ensureVoucherTable(call.backend.db, call.backend.timestamp());
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Used by the lists and by the exports, so a file holds the same selection as the list it was
// asked from. The conditions and their parameters are collected in matching order in `f`.
home::Filter voucherFilter(std::int64_t business, const Kind& kind, const Json& body)
{
    home::Filter f;
    f.add("business_id = ?", {business});
    f.add("kind = ?", {kind.name});
    // A copy, so that moving the search text to another key does not change the caller's body.
    Json searched = body;
    // The cash and bank books search under search_query.
    if (isCashBank(kind))
        searched["search"] = body.contains("search_query") ? body["search_query"] : Json("");
    f.like(searched, {"inv_number", "party_name"});
    f.dates(body, "inv_date");
    // The key in the JSON path comes from the kinds table; the value from the request is bound as
    // a parameter.
    if (!kind.filterKey.empty() && !text(body, kind.filterKey.c_str()).empty())
        f.add("json_extract(body, '$." + kind.filterKey + "') = ?", {text(body, kind.filterKey.c_str())});
    // The request calls it entry_type, but a journal's body keeps it as voucher_type; entry_type
    // inside a journal's items means debit or credit.
    if (kind.name == "journal" && !text(body, "entry_type").empty())
        f.add("json_extract(body, '$.voucher_type') = ?", {text(body, "entry_type")});
    return f;
}

// Takes the saved body as the reply and lays the row's own values over it. The id must come from
// the row, since a save removes its id key from the body. A body that cannot be parsed still gives
// a row with id, number and date.
Json voucherRow(const Json& row)
{
    Json out = Json::parse(rowText(row, "body").value_or("{}"), nullptr, false);
    if (!out.is_object())
        out = Json::object();
    out["id"] = rowValue(row, "id");
    out["entry_number"] = rowValue(row, "inv_number");
    // Every listed voucher carries its number as the lists read it, the cash, bank and note
    // vouchers too, whose saved bodies name it otherwise.
    if (!out.contains("inv_number") || !out["inv_number"].is_string() || out["inv_number"].get<std::string>().empty())
        out["inv_number"] = rowValue(row, "inv_number");
    out["inv_date_show"] = rowValue(row, "inv_date");
    return out;
}

// A ledger party or a customer as the lists show it; a bare id when neither is known.
Json partyDetail(Database& db, std::int64_t business, std::int64_t id)
{
    // The ledger table is not created by this code, and selecting from a table that does not exist
    // would be an SQL error, so its presence is checked first.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'ledger_parties'")) {
        if (const auto row = db.queryOne("SELECT record FROM ledger_parties WHERE business_id = ? AND id = ?", {business, id})) {
            Json record = Json::parse(rowText(*row, "record").value_or("{}"), nullptr, false);
            if (record.is_object()) {
                // The id asked for wins over one inside the stored record, so the detail matches
                // the voucher's party id.
                record["id"] = id;
                return record;
            }
        }
    }
    // The demo garage's customers its sales name.
    for (const SaleParty& p : kSaleParties)
        if (p.id == id && business == 1)
            return saleParty(p);
    // Sources are tried in the order ledger party, demo customer, user account. An id found in
    // none of them is answered as this object alone.
    Json party{{"id", id}};
    // SELECT * brings every column of the account, but just the named ones are copied, and only
    // where the table has them.
    if (const auto customer = db.queryOne("SELECT * FROM users WHERE id = ?", {id})) {
        for (const char* key : {"username", "company_name", "phoneno", "countryCode", "email", "state", "city"}) {
            if (customer->contains(key))
                party[key] = rowValue(*customer, key);
        }
    }
    return party;
}

// Prefers the company: Priya Desai is listed as "Desai Motors", Rahul Sharma, who has none, by his
// own name. The type checks are needed because get<std::string> throws on null. Without either
// name the result is empty.
std::string partyName(const Json& party)
{
    const std::string company = party.contains("company_name") && party["company_name"].is_string() ? party["company_name"].get<std::string>() : "";
    if (!company.empty())
        return company;
    return party.contains("username") && party["username"].is_string() ? party["username"].get<std::string>() : "";
}

// Answers either one voucher by id or a filtered page with totals. The id branch returns before
// the filter and carries neither totals nor a page count.
Reply voucherList(Call& call, const Kind& kind)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    Reply reply = Reply::success("Entry list");
    const std::string byId = kind.name == "journal" ? "journal_id" : "id";
    if (call.body.contains(byId)) {
        Json data = Json::array();
        // Business and kind are part of the lookup, so an id from another business or another list
        // gives an empty data array, still with status success.
        if (const auto row = db.queryOne("SELECT * FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?",
                                         {std::int64_t(number(call.body[byId])), business, kind.name}))
            data.push_back(voucherRow(*row));
        reply.body["data"] = std::move(data);
        return reply;
    }
    const home::Filter f = voucherFilter(business, kind, call.body);
    const home::Page page = home::pageOf(call, "vouchers", f, "id DESC");
    Json data = Json::array();
    for (const Json& row : page.rows)
        data.push_back(voucherRow(row));
    // Sums over the whole filtered list, not over the page just read, by reusing the same
    // conditions. "1 = 1" gives the filter's SQL a condition to follow.
    const std::optional<Json> sums = db.queryOne("SELECT SUM(taxable) AS taxable, SUM(sgst) AS sgst, SUM(cgst) AS cgst, SUM(igst) AS igst, SUM(tax) AS tax, "
                                                 "SUM(total) AS total FROM vouchers WHERE 1 = 1" + f.sql,
                                                 f.params);
    // SUM over no rows is NULL, which number() reads as 0, so an empty list answers "0.00".
    const auto sum = [&sums](const char* key) { return money(sums ? number(rowValue(*sums, key)) : 0.0); };
    if (kind.name == "journal") {
        // Every journal balances: its debits are its credits.
        reply.body["total_credit_amount"] = sum("total");
        // Both sides come from the one total column, which totalOf fills from the debit lines.
        reply.body["total_debit_amount"] = sum("total");
    } else {
        reply.body["total_taxable_amount"] = sum("taxable");
        reply.body["total_sgst_amount"] = sum("sgst");
        reply.body["total_cgst_amount"] = sum("cgst");
        reply.body["total_igst_amount"] = sum("igst");
        reply.body["total_tax"] = sum("tax");
        reply.body["total_amount"] = sum("total");
    }
    reply.body["data"] = std::move(data);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

// The amount the list totals: a journal's debits, a cash or bank voucher's amount, else the
// entry's total.
double totalOf(const Kind& kind, const Json& body)
{
    // Only the debit side is added up: lines of 12000 debit and 12000 credit give 12000, not
    // 24000. Lines that are not objects count as 0.
    if (kind.name == "journal") {
        double debit = 0;
        if (body.contains("items") && body["items"].is_array()) {
            for (const Json& line : body["items"])
                debit += line.is_object() ? number(line.value("debit_amount", Json())) : 0.0;
        }
        return debit;
    }
    if (isCashBank(kind))
        return number(body.value("amount", Json()));
    return number(body.value("total_amount", Json()));
}

// Adds or updates a voucher: checks the number, then the entry to be changed, then duplicates,
// puts the current party details into a copy of the request and writes columns and body together.
// An update replaces the whole saved body, so a key the request leaves out is gone afterwards.
Reply voucherSave(Call& call, const Kind& kind, bool update)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    Json body = call.body;
    const std::string entryNumber = text(body, kind.numberKey.c_str());
    if (kind.numberRequired && entryNumber.empty())
        return Reply::refusal("Invoice No. is required");
    // Stays 0 for a new entry. The duplicate check excludes this id, and as the table's ids start
    // at 1, an add is compared with every existing entry.
    std::int64_t id = 0;
    if (update) {
        id = std::int64_t(number(body.value(kind.idKey, Json())));
        // Confirms that the entry belongs to this business and kind, which is why the UPDATE below
        // can name the id alone.
        if (!db.queryOne("SELECT id FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?", {id, business, kind.name}))
            return Reply::refusal("Entry not found");
    }
    // Numbers are unique within one business and kind, so a sale and a sales order may share one.
    // An update leaves out its own row, otherwise saving with an unchanged number would be
    // refused.
    if (!entryNumber.empty() &&
        db.queryOne("SELECT id FROM vouchers WHERE business_id = ? AND kind = ? AND inv_number = ? AND id != ?", {business, kind.name, entryNumber, id}))
        return Reply::refusal(kind.numberKey == "inv_number" ? "Invoice No. is duplicate" : "Voucher number is duplicate");
    // The parties as the list shows them.
    const std::int64_t partyId = std::int64_t(number(body.value(isCashBank(kind) ? "opposite_account_id" : "party_user_id", Json())));
    std::string name;
    // With no usable party id, the body keeps whatever party detail the request sent and the party
    // name column stays empty, unless a journal line provides one.
    if (partyId > 0) {
        const Json party = partyDetail(db, business, partyId);
        body[isCashBank(kind) ? "opposite_account_detail" : "party_detail"] = party;
        name = partyName(party);
    }
    if (isCashBank(kind) && number(body.value("cash_bank_account_id", Json())) > 0)
        body["cash_bank_account_detail"] = partyDetail(db, business, std::int64_t(number(body["cash_bank_account_id"])));
    // Each line with an account gets its detail, and the first name found among the lines becomes
    // the journal's party name, the one its list is searched by.
    if (kind.name == "journal" && body.contains("items") && body["items"].is_array()) {
        for (Json& line : body["items"]) {
            if (line.is_object() && number(line.value("party_user_id", Json())) > 0) {
                line["account_detail"] = partyDetail(db, business, std::int64_t(number(line["party_user_id"])));
                if (name.empty())
                    name = partyName(line["account_detail"]);
            }
        }
    }
    // Removed after the id has been read above and before the body is dumped; the row's id column
    // is the one place that holds it.
    body.erase(kind.idKey);
    const std::string date = text(body, kind.dateKey.c_str());
    // The order must match the column order of both statements below, as the values are bound by
    // position. The body is dumped last, with the details added above.
    const SqlParams values{entryNumber,
                           date,
                           name,
                           number(body.value("taxable_amount", Json())),
                           number(body.value("sgst_amount", Json())),
                           number(body.value("cgst_amount", Json())),
                           number(body.value("igst_amount", Json())),
                           number(body.value("total_tax", Json())),
                           totalOf(kind, body),
                           body.dump()};
    if (update) {
        SqlParams params = values;
        // The id goes last because WHERE comes after the SET list.
        params.emplace_back(id);
        db.execute("UPDATE vouchers SET inv_number = ?, inv_date = ?, party_name = ?, taxable = ?, sgst = ?, cgst = ?, igst = ?, tax = ?, total = ?, "
                   "body = ? WHERE id = ?",
                   params);
        return Reply::success(kind.noun + " updated successfully");
    }
    // Business and kind come first in the INSERT, ahead of the values shared with the update.
    SqlParams params{business, kind.name};
    params.insert(params.end(), values.begin(), values.end());
    db.execute("INSERT INTO vouchers (business_id, kind, inv_number, inv_date, party_name, taxable, sgst, cgst, igst, tax, total, body) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               params);
    return Reply::success(kind.noun + " added successfully");
}

// Deletes one entry of the caller's business, after checking that it belongs to the named type. An
// unknown type and an id that does not match get the same refusal.
Reply voucherDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::string type = text(call.body, "type");
    const std::int64_t id = std::int64_t(number(call.body.value("entry_id", Json())));
    // "cash_bank" stands for both books; "cash" or "bank" by itself is not accepted, because the
    // loop leaves those two kinds out.
    bool known = type == "cash_bank";
    for (const Kind& kind : kinds())
        known = known || (kind.name == type && !isCashBank(kind));
    if (!known)
        return Reply::refusal("Entry not found");
    Database& db = call.backend.db;
    // The text and the parameters must change together: the cash and bank form has no third
    // placeholder, so the type is appended just for the other form.
    const std::string kindSql = type == "cash_bank" ? "kind IN ('cash', 'bank')" : "kind = ?";
    SqlParams params{id, business};
    if (type != "cash_bank")
        params.emplace_back(type);
    if (!db.queryOne("SELECT id FROM vouchers WHERE id = ? AND business_id = ? AND " + kindSql, params))
        return Reply::refusal("Entry not found");
    db.execute("DELETE FROM vouchers WHERE id = ?", {id});
    return Reply::success("Entry deleted successfully");
}

// Puts the value in quotes and doubles the quotes inside it, so a party name with a comma or a
// quote stays in one cell: 5" hose becomes "5"" hose".
std::string csvCell(const std::string& value)
{
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

// Answers a GET outside the endpoint table, so it checks the session itself. An empty optional
// means the path is not one of the voucher exports; a known path without a session gives a 401
// reply.
std::optional<PlainReply> voucherExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization)
{
    static const std::map<std::string, std::string> exports{
        {"sale_export", "sale"}, {"estimate_sale_export", "estimate_sale"}, {"purchase_export", "purchase"},
        {"estimate_purchase_export", "estimate_purchase"}, {"cash_export", "cash"}, {"bank_export", "bank"}, {"journal_export", "journal"},
        {"gst_expense_export", "gst_expense"}, {"expense_export", "expense"}, {"credit_note_export", "credit_note"},
        {"debit_note_export", "debit_note"}};
    const std::string root = "/api/";
    if (!path.starts_with(root))
        return std::nullopt;
    // The rest of the path must equal a key in full, so "sale_export/1" is not taken for
    // sale_export.
    const auto found = exports.find(path.substr(root.size()));
    if (found == exports.end())
        return std::nullopt;
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    // There is no Call here whose backend could supply the time, so the text for the seeds is made
    // from the system clock.
    ensureVoucherTable(db, timestampText(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    // Unlike businessOf, a user without a business is not refused here; the filter simply runs
    // with business 0.
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    // The query parameters are put into a body like that of a list request, so that voucherFilter
    // can be used unchanged. Empty parameters are dropped.
    Json body = Json::object();
    for (const char* key : {"search", "start_date", "end_date", "stock_status"}) {
        if (const auto given = query.find(key); given != query.end() && !given->second.empty())
            body[key] = given->second;
    }
    std::vector<Json> rows;
    for (const Kind& kind : kinds()) {
        if (kind.name != found->second)
            continue;
        // voucherFilter reads the search of the two books from search_query, while the export's
        // address carries it as search.
        if (isCashBank(kind))
            body["search_query"] = body.value("search", Json(""));
        const home::Filter f = voucherFilter(business, kind, body);
        // Reads the full selection without paging, newest first like the lists.
        rows = db.query("SELECT * FROM vouchers WHERE 1 = 1" + f.sql + " ORDER BY id DESC", f.params);
    }
    const auto format = query.find("format");
    // Any other format, or none, ends in the PDF below.
    if (format != query.end() && format->second == "excel") {
        // The text cells go through csvCell; the amounts are written bare, since money() yields
        // just digits, a point and perhaps a sign.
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

// Registers a list, an add and an update endpoint for each kind under its name, plus the one
// delete they share. A new entry in kinds() gets its three endpoints from this loop.
void addVoucherEndpoints(EndpointTable& endpoints)
{
    for (const Kind& kind : kinds()) {
        // The kind is captured by value, so each handler owns its copy and does not depend on the
        // loop variable after registration.
        endpoints[kind.name + "_list"] = {Access::SignedIn, [kind](Call& call) { return voucherList(call, kind); }};
        endpoints[kind.name + "_add"] = {Access::SignedIn, [kind](Call& call) { return voucherSave(call, kind, false); }};
        endpoints[kind.name + "_update"] = {Access::SignedIn, [kind](Call& call) { return voucherSave(call, kind, true); }};
    }
    endpoints["account_entry_delete"] = {Access::SignedIn, voucherDelete};
}

} // namespace standin
