// What the customer picker reads: the customer lookup with every key of a customer record
// and the customer grades.
//
// customer_list        search, page, customer_id -> status, message, data (customer records), total_page
//                      search matches the name, e-mail, company and all three phone numbers;
//                      type "cash_bank" answers the "Cash" and "Bank" accounts instead
// customer_grade_list  -> status, message, data (id, name, color)
//
// The picker's own keys (who added the customer, grade, tags, dates, extra phones, PAN,
// Aadhaar, the laundry address parts) live in customer_picker_details beside the customer; the
// first call of a business seeds them for its first two customers; the second registered in the
// application by himself.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <string>

namespace standin {
namespace {

constexpr int kPageSize = 10;

const char* const kDetailsTable = R"(CREATE TABLE IF NOT EXISTS customer_picker_details (
  customer_id INTEGER PRIMARY KEY REFERENCES customers(id) ON DELETE CASCADE,
  add_by TEXT, location TEXT, birthday_date TEXT, anniversary_date TEXT,
  business_countrycode2 TEXT, business_phoneno2 TEXT, business_countrycode3 TEXT, business_phoneno3 TEXT,
  flat_house_number TEXT, building_society_name TEXT, wing TEXT, area TEXT,
  customer_grade_id TEXT, customer_grade_name TEXT, tag_id TEXT, tags_name TEXT,
  pan_number TEXT, aadhar_number TEXT
))";

std::int64_t businessOfUser(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Seeds the details of the business's customers once.
void seedDetails(Call& call, std::int64_t business)
{
    Database& db = call.backend.db;
    db.exec(kDetailsTable);
    seedLaundryCustomerDetails(db);
    if (db.queryInt("SELECT COUNT(*) FROM customer_picker_details d JOIN customers c ON c.id = d.customer_id WHERE c.business_id = ?",
                    {business}) > 0)
        return;
    const std::vector<Json> firstTwo = db.query("SELECT id FROM customers WHERE business_id = ? ORDER BY id LIMIT 2", {business});
    if (!firstTwo.empty()) {
        db.execute("INSERT OR IGNORE INTO customer_picker_details (customer_id, add_by, location, birthday_date, anniversary_date, "
                   "business_countrycode2, business_phoneno2, customer_grade_id, customer_grade_name, tag_id, tags_name, pan_number) "
                   "VALUES (?, 'business', 'Shivaji Nagar, Pune', '05-03-1990', '2015-11-20', '+91', '9812345600', '1', 'A', '1,2', "
                   "'Fleet, Regular', 'ABCDE1234F')",
                   {*rowInt(firstTwo[0], "id")});
    }
    if (firstTwo.size() > 1) {
        // The second registered in the application by himself.
        db.execute("INSERT OR IGNORE INTO customer_picker_details (customer_id, add_by, location) VALUES (?, 'user', '')",
                   {*rowInt(firstTwo[1], "id")});
    }
}

Json text(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found == row.end() || found->is_null() ? Json("") : *found;
}

// The business's cash and bank accounts, as the payment pickers ask for them.
Reply cashBankAccounts()
{
    Reply reply = Reply::success("Customer list");
    reply.body["data"] = Json::array({Json{{"id", 901}, {"username", "Cash"}, {"company_name", "Cash"}, {"group_name", "Cash-in-Hand"}},
                                      Json{{"id", 902}, {"username", "Bank"}, {"company_name", "Bank"}, {"group_name", "Bank Accounts"}}});
    reply.body["total_page"] = 1;
    return reply;
}

Reply customerList(Call& call)
{
    const std::int64_t business = businessOfUser(call);
    if (lowerCased(trimmed(optionalText(call.body, "type").value_or(""))) == "cash_bank")
        return cashBankAccounts();
    seedDetails(call, business);
    Database& db = call.backend.db;
    std::string where = " WHERE c.business_id = ?";
    SqlParams params{business};
    if (const std::optional<std::int64_t> id = optionalInteger(call.body, "customer_id")) {
        where += " AND c.id = ?";
        params.push_back(*id);
    }
    std::string search = optionalText(call.body, "search").value_or("");
    search.erase(0, search.find_first_not_of(' '));
    search.erase(search.find_last_not_of(' ') + 1);
    if (!search.empty()) {
        std::string terms;
        for (const char* column : {"c.username", "c.phoneno", "c.email", "c.company_name", "d.business_phoneno2", "d.business_phoneno3"}) {
            terms += std::string(terms.empty() ? "" : " OR ") + column + " LIKE ? ESCAPE '\\'";
            params.push_back(containsPattern(search));
        }
        where += " AND (" + terms + ")";
    }
    const std::string from = " FROM customers c LEFT JOIN customer_picker_details d ON d.customer_id = c.id";
    const std::int64_t total = db.queryInt("SELECT COUNT(*)" + from + where, params);
    const std::int64_t pages = std::max<std::int64_t>(1, (total + kPageSize - 1) / kPageSize);
    const std::int64_t page = std::clamp<std::int64_t>(optionalInteger(call.body, "page").value_or(1), 1, pages + 1);
    SqlParams pageParams = params;
    pageParams.push_back(std::int64_t(kPageSize));
    pageParams.push_back((page - 1) * kPageSize);
    Json rows = Json::array();
    for (const Json& row :
         db.query("SELECT c.id, c.username, c.phoneno, c.countryCode, c.email, c.company_name, c.address, c.city, c.state, c.country, "
                  "c.pin_code, c.gst_number, c.created_at, d.*" +
                      from + where + " ORDER BY c.id DESC LIMIT ? OFFSET ?",
                  pageParams)) {
        Json out{{"id", row["id"]}};
        for (const char* key : {"username", "phoneno", "countryCode", "email", "company_name", "address", "city", "state", "country", "pin_code",
                                "gst_number"})
            out[key] = text(row, key);
        out["business_countrycode"] = text(row, "countryCode");
        out["business_phoneno"] = text(row, "phoneno");
        for (const char* key : {"add_by", "location", "birthday_date", "anniversary_date", "business_countrycode2", "business_phoneno2",
                                "business_countrycode3", "business_phoneno3", "flat_house_number", "building_society_name", "wing", "area",
                                "customer_grade_id", "customer_grade_name", "tag_id", "tags_name", "pan_number", "aadhar_number"})
            out[key] = text(row, key);
        if (out["add_by"] == "")
            out["add_by"] = "business";
        out["product_list"] = customerProducts(db, rowInt(row, "id").value_or(0));
        rows.push_back(std::move(out));
    }
    Reply reply = Reply::success("Customer list");
    reply.body["data"] = std::move(rows);
    reply.body["total_page"] = pages;
    return reply;
}

Reply customerGrades(Call&)
{
    Reply reply = Reply::success("Customer grade list");
    reply.body["data"] = Json::array({Json{{"id", 1}, {"name", "A"}, {"color", "#3B6D11"}}, Json{{"id", 2}, {"name", "B"}, {"color", "#185FA5"}},
                                      Json{{"id", 3}, {"name", "Gold"}, {"color", "#FFC107"}},
                                      Json{{"id", 4}, {"name", "Silver"}, {"color", "#FF5722"}}});
    return reply;
}

} // namespace

void addCustomerPickerEndpoints(EndpointTable& endpoints)
{
    endpoints["customer_list"] = {Access::SignedIn, customerList};
    endpoints["customer_grade_list"] = {Access::SignedIn, customerGrades};
}

} // namespace standin
