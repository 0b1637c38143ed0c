// What the accounting entry form asks besides the vouchers themselves.
//
// voucher_number_setting_list   -> status, message, voucher_number_settings: one rule per voucher
//                                  key (sales_invoice, purchase_voucher, cash_voucher, ...) with
//                                  prefix, start_number, last_number (the vouchers of that kind
//                                  the business holds), show_prefix, show_year,
//                                  show_voucher_number ("on"; the cash rule hides the number),
//                                  show_voucher_number_lable, show_voucher_number_editable,
//                                  show_document_number_date, cheque_number, cheque_date
//
// The demo garage (business 1) also has the party 9010 "Ravi Traders" (phone 9812300057):
// customer_list of type account_customer or party lists it, customer_list with its
// customer_id gives its record, and garage_shop_vehicle_list gives its two register vehicles
// by customer_id and a third, registered to another owner with the same phone, by the phone.
// These wrap the lists the other files answer.
//
// GET /api/<kind>_single_export?<id key>=N&format=pdf|excel   one saved voucher: a one-page PDF
//                                  of its number, date, party, lines and total, or a one-row
//                                  spreadsheet; the session from the Authorization header only.
//   sale_single_export, estimate_sale_single_export (sale_id), purchase_single_export,
//   estimate_purchase_single_export (purchase_id), credit_note_single_export (credit_note_id),
//   debit_note_single_export (debit_note_id), gst_expense_single_export (gst_expense_id),
//   cash_single_export, bank_single_export (cash_bank_voucher_id), journal_single_export
//   (journal_id). An unknown id answers 404.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <cctype>
#include <string>

namespace standin {
namespace entry_form_standin {

constexpr std::int64_t kRaviId = 9010;
constexpr const char* kRaviPhone = "9812300057";

// Gives 0 when the call has no user, the user has no row, or the row holds no integer business id.
// Callers therefore need no failure path: they test for business 1 or bind the value in a query.
std::int64_t businessOf(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (!row || !row->contains("business_id") || !(*row)["business_id"].is_number_integer())
        return 0;
    return (*row)["business_id"].get<std::int64_t>();
}

// An absent key and a null both give an empty text. A number is written out as JSON, so a
// customer_id sent as 9010 or as "9010" yields the same text and compares equal to
// std::to_string(kRaviId).
std::string textOf(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    // A string must not go through dump(), which would keep its quotes and break the comparisons
    // made with the result.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Its id is the one both wrappers compare with, and vehicle 9101 in the nested list is also the
// first row that withRaviVehicles gives, so a change to either has to be made in both places.
Json ravi()
{
    return Json{{"id", kRaviId},
                {"username", "Ravi Shinde"},
                {"company_name", "Ravi Traders"},
                {"phoneno", kRaviPhone},
                {"countryCode", "+91"},
                {"email", "ravi.traders@example.com"},
                {"state", "Maharashtra"},
                {"group_name", "Sundry Debtors"},
                {"vehicle_list", Json::array({Json{{"vehicle_id", 9101}, {"vehicle_number", "MH12AB1234"}, {"vehicle_name", "Swift"},
                                                   {"company_brand", "Maruti"}, {"vehicle_variant", "VXI"}}})}};
}

// Every row made here carries the party's phone whatever the owner, which is what ties the vehicle
// of owner 9999 to him. The brand and variant vary, while vehicle_name stays blank.
Json registerVehicle(std::int64_t id, std::int64_t owner, const char* number, const char* brand, const char* variant)
{
    return Json{{"id", id},           {"user_id", owner},         {"phoneno", kRaviPhone}, {"vehicle_number", number},
                {"vehicle_name", ""}, {"company_brand", brand}, {"vehicle_variant", variant}};
}

std::int64_t vouchersOf(Database& db, std::int64_t business, const char* kind)
{
    // A database without a vouchers table counts as holding none; running the COUNT on a missing
    // table would be an SQL error instead.
    if (!db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'vouchers'"))
        return 0;
    return db.queryInt("SELECT COUNT(*) FROM vouchers WHERE business_id = ? AND kind = ?", {business, std::string(kind)});
}

// Builds the list anew on each call from the fixed rules below and counts the vouchers for each
// rule, so last_number follows the table. A user without a business still gets all the rules,
// under profile_id 0.
Reply voucherNumberSettings(Call& call)
{
    const std::int64_t business = businessOf(call);
    // The type is the key the client sees and the kind is the value stored in the vouchers table.
    // They differ, as in purchase_order, which counts estimate_purchase, so each rule needs both.
    struct Rule {
        const char* type;
        const char* prefix;
        const char* kind; // the vouchers it numbers
        bool numberShown;
    };
    // Two rules may share a kind. With three credit notes stored, both credit note rules report
    // last_number 3.
    const Rule rules[] = {{"sales_invoice", "SAL", "sale", true},
                          {"sales_order_performa_eastimate", "EST", "estimate_sale", true},
                          {"purchase_voucher", "PUR", "purchase", true},
                          {"purchase_order", "PO", "estimate_purchase", true},
                          {"credit_note_with_stock", "CN", "credit_note", true},
                          {"credit_note_without_stock", "CNW", "credit_note", true},
                          {"debit_note_with_stock", "DN", "debit_note", true},
                          {"debit_note_without_stock", "DNW", "debit_note", true},
                          {"expense_voucher", "EXP", "expense", true},
                          {"gst_expense_voucher", "GEX", "gst_expense", true},
                          {"journal_voucher", "JV", "journal", true},
                          {"cash_voucher", "CV", "cash", false},
                          {"bank_voucher", "BV", "bank", true}};
    Json list = Json::array();
    // The id is the rule's position, from 1 for sales_invoice to 13 for bank_voucher. A rule put
    // in the middle shifts the ids of those after it, so new ones are best added at the end.
    std::int64_t id = 1;
    for (const Rule& r : rules) {
        list.push_back(Json{{"id", id++},
                            {"profile_id", business},
                            {"voucher_type", r.type},
                            {"prefix", r.prefix},
                            {"start_number", 1},
                            {"last_number", vouchersOf(call.backend.db, business, r.kind)},
                            {"show_prefix", "on"},
                            {"show_year", "on"},
                            {"show_voucher_number", r.numberShown ? "on" : "off"},
                            {"show_voucher_number_lable", ""},
                            {"show_voucher_number_editable", true},
                            {"show_document_number_date", "off"},
                            {"cheque_number", ""},
                            {"cheque_date", ""}});
    }
    Reply reply = Reply::success("Data found");
    reply.body["voucher_number_settings"] = list;
    return reply;
}

// The party joins the demo garage's party lists and answers for its own id.
Handler withRaviParty(Handler inner)
{
    // The inner handler is captured by value because the returned closure stays in the endpoint
    // table long after this function has returned.
    return [inner](Call& call) {
        const std::string customerId = textOf(call.body, "customer_id");
        // A request for the party's own id is answered here without asking the inner list,
        // whatever type or page it names. For another business the same id goes on to the inner
        // list like any other.
        if (businessOf(call) == 1 && customerId == std::to_string(kRaviId)) {
            Reply reply = Reply::success("Data found");
            reply.body["data"] = Json::array({ravi()});
            reply.body["total_page"] = 1;
            return reply;
        }
        // The inner list answers first and the party is then added to its reply, so the other rows
        // and total_page stay as the inner handler set them.
        Reply reply = inner(call);
        const std::string type = textOf(call.body, "type");
        const std::string search = lower(textOf(call.body, "search"));
        // A missing page counts as the first. Adding the party on that page alone keeps it from
        // turning up again on each further page the client loads.
        const bool first = textOf(call.body, "page").empty() || textOf(call.body, "page") == "1";
        // A reply whose status is not 1 passes through unchanged, and so does one filtered by
        // another customer_id. A search must be part of the company name in either case: "TRAD"
        // becomes "trad" and is found in "ravi traders", while "swift" is not.
        if (businessOf(call) == 1 && (type == "account_customer" || type == "party") && first && customerId.empty() && reply.body.is_object() &&
            reply.body.value("status", 0) == 1 && (search.empty() || lower("Ravi Traders").find(search) != std::string::npos)) {
            // Indexing creates the key as null when the reply has no data, and the next check
            // turns that null into an empty array before anything is inserted.
            Json& data = reply.body["data"];
            if (!data.is_array())
                data = Json::array();
            // Keeps the party from being listed twice should the inner reply already hold a row
            // with its id.
            const bool listed = std::any_of(data.begin(), data.end(), [](const Json& p) { return p.value("id", std::int64_t(0)) == kRaviId; });
            if (!listed)
                data.insert(data.begin(), ravi());
        }
        return reply;
    };
}

// Its register vehicles: two by its id, one more of another owner by its phone.
Handler withRaviVehicles(Handler inner)
{
    return [inner](Call& call) {
        // Other businesses leave here before any field is read, so their replies are exactly those
        // of the inner handler.
        if (businessOf(call) != 1)
            return inner(call);
        const std::string customerId = textOf(call.body, "customer_id");
        const std::string search = textOf(call.body, "search");
        const bool first = textOf(call.body, "page").empty() || textOf(call.body, "page") == "1";
        Json vehicles = Json::array();
        if (customerId == std::to_string(kRaviId)) {
            // A later page gets an empty list with success and total_page 1, not the inner
            // handler's rows, so paging on for this customer ends cleanly.
            if (first)
                vehicles = Json::array({registerVehicle(9101, kRaviId, "mh12ab1234 ", "Maruti", "VXI"),
                                        registerVehicle(9102, kRaviId, "MH14CD5678", "Hyundai", "Creta SX")});
        } else if (customerId.empty() && search == kRaviPhone) {
            // The phone must match whole and no customer_id may be sent. The owner here is 9999,
            // so the row never appears among the party's own vehicles, only in the search by
            // phone.
            if (first)
                vehicles = Json::array({registerVehicle(9103, 9999, "MH12EF9012", "Honda", "City ZX")});
        } else {
            return inner(call);
        }
        Reply reply = Reply::success("Data found");
        // The same rows go under both keys, so a client reading either vehicle or data finds them.
        reply.body["vehicle"] = vehicles;
        reply.body["data"] = vehicles;
        reply.body["total_page"] = 1;
        return reply;
    };
}

// Ties a path after "/api/" to the voucher kind it serves and to the query key that carries the
// id. Some paths share a key, such as sale_id, and only the kind tells their vouchers apart.
struct SingleExport {
    const char* path;
    const char* kind;
    const char* param;
};

constexpr SingleExport kSingleExports[] = {
    {"sale_single_export", "sale", "sale_id"},
    {"estimate_sale_single_export", "estimate_sale", "sale_id"},
    {"purchase_single_export", "purchase", "purchase_id"},
    {"estimate_purchase_single_export", "estimate_purchase", "purchase_id"},
    {"credit_note_single_export", "credit_note", "credit_note_id"},
    {"debit_note_single_export", "debit_note", "debit_note_id"},
    {"gst_expense_single_export", "gst_expense", "gst_expense_id"},
    {"cash_single_export", "cash", "cash_bank_voucher_id"},
    {"bank_single_export", "bank", "cash_bank_voucher_id"},
    {"journal_single_export", "journal", "journal_id"},
};

// Rounds to two decimals, so 1234.5 becomes "1234.50". The size passed to snprintf keeps a very
// large value from running past the buffer.
std::string amount(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Quotes a CSV cell so that commas and line breaks stay inside it. A quote within the text is
// doubled: 5" pipe comes out as "5"" pipe".
std::string cell(const std::string& value)
{
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace entry_form_standin

// The checks run in a fixed order: path, session, voucher, format. An empty result means the path
// is not one of these exports and the caller may try elsewhere; once the path matches, there is
// always a reply, be it 401, 404 or the document.
std::optional<PlainReply> entryFormExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                             const std::map<std::string, std::string>& query, const std::string& authorization)
{
    using namespace entry_form_standin;
    const std::string root = "/api/";
    if (!path.starts_with(root))
        return std::nullopt;
    const SingleExport* found = nullptr;
    for (const SingleExport& e : kSingleExports) {
        // Compares the whole rest of the path, so sale_single_export does not also match
        // estimate_sale_single_export.
        if (path.substr(root.size()) == e.path)
            found = &e;
    }
    if (!found)
        return std::nullopt;
    // Looked up only after the path has matched; otherwise a path that belongs to another handler
    // would be answered with 401 here.
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    const auto id = query.find(found->param);
    std::int64_t voucherId = 0;
    if (id != query.end()) {
        // std::stoll throws on text that is not a number and on one too large. Both end as 0, the
        // same as a missing id, and 0 leads to the 404 below.
        try {
            voucherId = std::stoll(id->second);
        } catch (const std::exception&) {
            voucherId = 0;
        }
    }
    // The business comes from the session's user and not from the query, so the request cannot
    // choose whose vouchers it reads.
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    const bool table = db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'vouchers'").has_value();
    // The voucher must match in id, business and kind. One that belongs to another business, or a
    // sale id asked for through the purchase path, gives the same 404 as an id that does not
    // exist.
    const std::optional<Json> row =
        table && voucherId > 0 ? db.queryOne("SELECT * FROM vouchers WHERE id = ? AND business_id = ? AND kind = ?", {voucherId, business, std::string(found->kind)})
                               : std::nullopt;
    if (!row)
        return PlainReply{404, "application/json", R"({"status":0,"message":"Entry not found"})"};
    const std::string number = rowText(*row, "inv_number").value_or("");
    const std::string date = rowText(*row, "inv_date").value_or("");
    const std::string party = rowText(*row, "party_name").value_or("");
    const double total = rowValue(*row, "total").is_number() ? rowValue(*row, "total").get<double>() : 0.0;
    const auto format = query.find("format");
    // Only the exact value "excel" gives the spreadsheet; a missing or different format falls
    // through to the PDF.
    if (format != query.end() && format->second == "excel") {
        return PlainReply{200, "text/csv",
                          "Number,Date,Party,Total\r\n" + cell(number) + "," + cell(date) + "," + cell(party) + "," + amount(total) + "\r\n"};
    }
    std::vector<std::string> lines{std::string("Voucher ") + number, "Date: " + date, "Party: " + party};
    // With exceptions turned off, unreadable JSON gives a discarded value that is not an object.
    // The PDF then still shows number, date, party and total, just without item lines.
    const Json body = Json::parse(rowText(*row, "body").value_or("{}"), nullptr, false);
    if (body.is_object() && body.contains("items") && body["items"].is_array()) {
        for (const Json& item : body["items"]) {
            // Json::value throws on anything but an object, so other entries have to be skipped
            // before their fields are read.
            if (!item.is_object())
                continue;
            // Defaults to null, so an item without a numeric rate is listed by name with no figure
            // after it.
            const Json rate = item.value("rate", Json());
            lines.push_back(item.value("item_name", std::string()) + "  " + (rate.is_number() ? amount(rate.get<double>()) : std::string()));
        }
    }
    lines.push_back("Total: " + amount(total));
    return PlainReply{200, "application/pdf", onePagePdf(lines)};
}

// Has to run after the lists it wraps are in the table. A list that is absent is passed over, not
// created, since a wrapper needs an inner handler to call.
void addEntryFormEndpoints(EndpointTable& endpoints)
{
    endpoints["voucher_number_setting_list"] = {Access::SignedIn, entry_form_standin::voucherNumberSettings};
    for (const char* path : {"customer_list"}) {
        if (const auto found = endpoints.find(path); found != endpoints.end())
            found->second.handler = entry_form_standin::withRaviParty(found->second.handler);
    }
    // Each path wraps its own former handler, and only the handler is replaced, so the access rule
    // set at registration stays in force.
    for (const char* path : {"garage_shop_vehicle_list", "customer_vehicle_list"}) {
        if (const auto found = endpoints.find(path); found != endpoints.end())
            found->second.handler = entry_form_standin::withRaviVehicles(found->second.handler);
    }
}

} // namespace standin
