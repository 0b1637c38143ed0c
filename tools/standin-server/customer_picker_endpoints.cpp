// What the customer picker reads: the customer lookup with every key of a customer record
// and the customer grades.
//
// customer_list        search, page, customer_id -> status, message, data (customer records), total_page
//                      search matches the name, e-mail, company and all three phone numbers;
//                      a ledger type ("cash_bank", "bank_list", "account_customer", ...) answers
//                      the ledger's parties instead (party_endpoints.cpp)
//                      a record also carries add_update_check, group_name_id, group_name,
//                      registration_type_id, ac_entry_type, opening_balance, credit_limit,
//                      credit_days, TDS, tax_type, inquery, customer_status and follow_up
// customer_grade_list  -> status, message, data (id, name, color)
//
// The picker's own keys (who added the customer, grade, tags, dates, extra phones, PAN,
// Aadhaar, the laundry address parts) live in customer_picker_details beside the customer; the
// first call of a business seeds them for its first two customers: the first in a group with
// two tags, a second phone and a birthday, the second registered in the application by
// himself and a lead with an inquiry and a follow-up. customer_add_update keeps them.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <string>

namespace standin {
namespace {

// Used both to turn the row total into a page count and as the LIMIT and OFFSET step of the list
// query, so the two cannot drift apart.
constexpr int kPageSize = 10;

// One optional row per customer, with the customer's id as its key. The value columns are all
// nullable TEXT, numbers and dates included, so a key never supplied stays NULL and the list
// answers it as an empty string. A column added here must also go into the list in
// ensureDetailsTable, because CREATE TABLE IF NOT EXISTS leaves an existing table as it is.
const char* const kDetailsTable = R"(CREATE TABLE IF NOT EXISTS customer_picker_details (
  customer_id INTEGER PRIMARY KEY REFERENCES customers(id) ON DELETE CASCADE,
  add_by TEXT, location TEXT, birthday_date TEXT, anniversary_date TEXT,
  business_countrycode2 TEXT, business_phoneno2 TEXT, business_countrycode3 TEXT, business_phoneno3 TEXT,
  flat_house_number TEXT, building_society_name TEXT, wing TEXT, area TEXT,
  customer_grade_id TEXT, customer_grade_name TEXT, tag_id TEXT, tags_name TEXT,
  pan_number TEXT, aadhar_number TEXT,
  latitude TEXT, longitude TEXT, group_name_id TEXT, registration_type_id TEXT, ac_entry_type TEXT,
  opening_balance TEXT, credit_limit TEXT, credit_days TEXT, tds TEXT, tax_type TEXT,
  inquery TEXT, customer_status TEXT, follow_up TEXT, add_update_check TEXT
))";

// Body keys kept beside the customer, each in the column of its name but for the renamed few.
const std::vector<std::pair<const char*, const char*>>& detailKeys()
{
    // The first of each pair is the request key, the second the column. They differ for "TDS",
    // stored in tds, and "inquiry", stored in inquery. The column names are pasted into SQL text
    // by storeCustomerDetails, so they must stay fixed identifiers and never come from a request.
    // add_by is not listed, so a save leaves it alone.
    static const std::vector<std::pair<const char*, const char*>> keys{
        {"location", "location"},
        {"birthday_date", "birthday_date"},
        {"anniversary_date", "anniversary_date"},
        {"business_countrycode2", "business_countrycode2"},
        {"business_phoneno2", "business_phoneno2"},
        {"business_countrycode3", "business_countrycode3"},
        {"business_phoneno3", "business_phoneno3"},
        {"flat_house_number", "flat_house_number"},
        {"building_society_name", "building_society_name"},
        {"wing", "wing"},
        {"area", "area"},
        {"customer_grade_id", "customer_grade_id"},
        {"tag_id", "tag_id"},
        {"tags_name", "tags_name"},
        {"pan_number", "pan_number"},
        {"aadhar_number", "aadhar_number"},
        {"latitude", "latitude"},
        {"longitude", "longitude"},
        {"group_name_id", "group_name_id"},
        {"registration_type_id", "registration_type_id"},
        {"ac_entry_type", "ac_entry_type"},
        {"opening_balance", "opening_balance"},
        {"credit_limit", "credit_limit"},
        {"credit_days", "credit_days"},
        {"TDS", "tds"},
        {"tax_type", "tax_type"},
        {"inquiry", "inquery"},
        {"customer_status", "customer_status"},
        {"follow_up", "follow_up"},
    };
    return keys;
}

// The table, and on a database made before them the columns added since.
void ensureDetailsTable(Database& db)
{
    // Creation comes first, so the column check below always has a table to inspect. On a new
    // database every column is already present and the loop adds nothing.
    db.exec(kDetailsTable);
    std::vector<std::string> have;
    for (const Json& column : db.query("PRAGMA table_info(customer_picker_details)", {}))
        if (column.contains("name") && column["name"].is_string())
            have.push_back(column["name"].get<std::string>());
    // SQLite's ADD COLUMN has no "if not exists" form and fails on a duplicate name, hence the
    // comparison with the columns read above. Rows that existed before an added column hold NULL
    // in it.
    for (const char* column : {"latitude", "longitude", "group_name_id", "registration_type_id", "ac_entry_type", "opening_balance",
                               "credit_limit", "credit_days", "tds", "tax_type", "inquery", "customer_status", "follow_up",
                               "add_update_check"}) {
        if (std::find(have.begin(), have.end(), column) == have.end())
            db.exec(std::string("ALTER TABLE customer_picker_details ADD COLUMN ") + column + " TEXT");
    }
}

// The body's value as text; none when the key is absent or null.
std::optional<std::string> bodyText(const Json& body, const char* key)
{
    // Telling an absent key from an empty one matters to storeCustomerDetails: absent or null
    // leaves the stored value alone, while "" is a value and overwrites it.
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return std::nullopt;
    // Values that are not strings are kept as their JSON text, so 30 becomes "30" and true becomes
    // "true". A string is taken directly, because dump would wrap it in quotes.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// Finds the business that scopes the customer queries here. A missing user row and a user without
// a business_id end in the same refusal, so callers always get a usable id.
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
    // The table must exist before the count and the inserts below touch it.
    ensureDetailsTable(db);
    seedLaundryCustomerDetails(db);
    // Any detail row of the business ends the seeding, including one made by storeCustomerDetails,
    // so saved details are not overwritten by demo values. A business without customers gets no
    // row and is tried again on the next list call.
    if (db.queryInt("SELECT COUNT(*) FROM customer_picker_details d JOIN customers c ON c.id = d.customer_id WHERE c.business_id = ?",
                    {business}) > 0)
        return;
    const std::vector<Json> firstTwo = db.query("SELECT id FROM customers WHERE business_id = ? ORDER BY id LIMIT 2", {business});
    if (!firstTwo.empty()) {
        // The grade '1' with the name 'A' matches the first entry that customerGrades answers, so
        // the two should be changed together.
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
    // This UPDATE relies on the row inserted above; without that row it would match nothing and
    // the ledger values would be lost without an error.
    if (!firstTwo.empty())
        db.execute("UPDATE customer_picker_details SET group_name_id = '1', registration_type_id = '2', ac_entry_type = 'Dr', "
                   "opening_balance = '2500.00', credit_limit = '10000', credit_days = '30', add_update_check = 'true' "
                   "WHERE customer_id = ?",
                   {*rowInt(firstTwo[0], "id")});
    if (firstTwo.size() > 1) {
        // The second is also a lead: an inquiry, its status and the follow-up call.
        db.execute("UPDATE customer_picker_details SET inquery = 'AC SERVICE, WHEEL ALIGNMENT', customer_status = 'Hot', "
                   "follow_up = '2025-07-09T09:05:00.000', add_update_check = 'true' WHERE customer_id = ?",
                   {*rowInt(firstTwo[1], "id")});
    }
}

// Turns a missing or NULL column into "", so a customer without a detail row still carries every
// key. Other values pass through with their JSON type unchanged.
Json text(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found == row.end() || found->is_null() ? Json("") : *found;
}

// Builds one WHERE clause and one parameter list side by side, then uses both for the count and
// for the page. The placeholders are positional, so each condition must push its values in the
// order its question marks appear.
Reply customerList(Call& call)
{
    const std::int64_t business = businessOfUser(call);
    // The ledger's types list its parties (party_endpoints.cpp).
    if (std::optional<Reply> parties = partyList(call, business, optionalText(call.body, "type").value_or("")))
        return *parties;
    // Runs before the query because the LEFT JOIN below needs the details table and all its
    // columns.
    seedDetails(call, business);
    Database& db = call.backend.db;
    std::string where = " WHERE c.business_id = ?";
    SqlParams params{business};
    if (const std::optional<std::int64_t> id = optionalInteger(call.body, "customer_id")) {
        where += " AND c.id = ?";
        params.push_back(*id);
    }
    std::string search = optionalText(call.body, "search").value_or("");
    // For a search of only spaces find_first_not_of gives npos, so everything is erased. The next
    // line then adds 1 to npos, which wraps to 0, and erases nothing from the empty string. The
    // search condition is then skipped.
    search.erase(0, search.find_first_not_of(' '));
    search.erase(search.find_last_not_of(' ') + 1);
    if (!search.empty()) {
        // The OR terms are gathered separately and added in brackets; without them the OR would
        // loosen the business condition and match other businesses' customers. The pattern is
        // pushed once per column, six times in all.
        std::string terms;
        for (const char* column : {"c.username", "c.phoneno", "c.email", "c.company_name", "d.business_phoneno2", "d.business_phoneno3"}) {
            terms += std::string(terms.empty() ? "" : " OR ") + column + " LIKE ? ESCAPE '\\'";
            params.push_back(containsPattern(search));
        }
        where += " AND (" + terms + ")";
    }
    // The customer master's filters: place, creation dates and leads (an inquiry on record).
    for (const char* column : {"city", "state", "country"}) {
        if (const std::string value = trimmed(optionalText(call.body, column).value_or("")); !value.empty()) {
            where += std::string(" AND c.") + column + " LIKE ? ESCAPE '\\'";
            params.push_back(containsPattern(value));
        }
    }
    // Both date bounds are inclusive and compared as text with the first ten characters of
    // created_at, so they must be written in that same form.
    if (const std::optional<std::string> start = optionalText(call.body, "start_date"); start && !start->empty()) {
        where += " AND substr(c.created_at, 1, 10) >= ?";
        params.push_back(*start);
    }
    if (const std::optional<std::string> end = optionalText(call.body, "end_date"); end && !end->empty()) {
        where += " AND substr(c.created_at, 1, 10) <= ?";
        params.push_back(*end);
    }
    // This type gets here only when partyList has given no answer for it. COALESCE makes a
    // customer without a detail row count as having no inquiry.
    if (lowerCased(trimmed(optionalText(call.body, "type").value_or(""))) == "customer_lead")
        where += " AND COALESCE(d.inquery, '') <> ''";
    const std::string from = " FROM customers c LEFT JOIN customer_picker_details d ON d.customer_id = c.id";
    const std::int64_t total = db.queryInt("SELECT COUNT(*)" + from + where, params);
    // Rounds up: 25 customers give (25 + 9) / 10 = 3 pages, and 0 customers still give 1.
    const std::int64_t pages = std::max<std::int64_t>(1, (total + kPageSize - 1) / kPageSize);
    // One page past the end is allowed and comes back empty. With 3 pages, a request for page 9
    // becomes page 4, whose offset of 30 finds no rows, rather than repeating page 3. Zero and
    // negative pages become 1.
    const std::int64_t page = std::clamp<std::int64_t>(optionalInteger(call.body, "page").value_or(1), 1, pages + 1);
    // A copy, since the count query takes no LIMIT or OFFSET values; these two must come last, in
    // that order.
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
        // The first business phone is the customer's main number under a second name; only the
        // second and third have columns of their own.
        out["business_countrycode"] = text(row, "countryCode");
        out["business_phoneno"] = text(row, "phoneno");
        for (const char* key : {"add_by", "location", "birthday_date", "anniversary_date", "business_countrycode2", "business_phoneno2",
                                "business_countrycode3", "business_phoneno3", "flat_house_number", "building_society_name", "wing", "area",
                                "customer_grade_id", "customer_grade_name", "tag_id", "tags_name", "pan_number", "aadhar_number",
                                "latitude", "longitude", "group_name_id", "registration_type_id", "ac_entry_type", "opening_balance",
                                "credit_limit", "credit_days", "tax_type", "inquery", "customer_status", "follow_up", "add_update_check"})
            out[key] = text(row, key);
        out["TDS"] = text(row, "tds");
        // Defaults for customers without stored values are filled in on the way out and are not
        // written back to the table.
        if (out["add_by"] == "")
            out["add_by"] = "business";
        if (out["ac_entry_type"] == "")
            out["ac_entry_type"] = "Dr";
        out["group_name"] = "";
        const std::string group = out["group_name_id"].is_string() ? out["group_name_id"].get<std::string>() : std::string();
        // Only digits, at most 11 of them, reach std::stoll, so it can neither throw on text nor
        // overflow. An id such as "1" is looked up; anything else leaves group_name empty.
        if (!group.empty() && group.size() < 12 && std::all_of(group.begin(), group.end(), [](char c) { return c >= '0' && c <= '9'; }))
            out["group_name"] = accountGroupName(std::stoll(group)).value_or("");
        out["product_list"] = customerProducts(db, rowInt(row, "id").value_or(0));
        rows.push_back(std::move(out));
    }
    // A party's detail is asked for by id alone.
    if (rows.empty()) {
        // Tried only when the customer query gave no rows. total_page keeps the value computed
        // from the customers, which is at least 1.
        if (const std::optional<std::int64_t> id = optionalInteger(call.body, "customer_id"))
            if (std::optional<Json> party = ledgerPartyRecord(call, business, *id))
                rows.push_back(std::move(*party));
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

// Makes sure the customer has a detail row, then updates only the columns whose keys the body
// carries. For {"TDS": 5, "wing": null} the statement sets tds to "5" and leaves wing as it was.
void storeCustomerDetails(Database& db, std::int64_t customerId, const Json& body)
{
    ensureDetailsTable(db);
    // Ignored when the row exists, so earlier values survive. The UPDATE below needs a row to hit.
    db.execute("INSERT OR IGNORE INTO customer_picker_details (customer_id) VALUES (?)", {customerId});
    std::string sets;
    SqlParams params;
    for (const auto& [key, column] : detailKeys()) {
        const std::optional<std::string> value = bodyText(body, key);
        if (!value)
            continue;
        sets += std::string(sets.empty() ? "" : ", ") + column + " = ?";
        params.push_back(*value);
    }
    // An UPDATE with an empty SET list is a syntax error, so a body without any of these keys
    // stops here, with the row already created.
    if (sets.empty())
        return;
    // The id goes in last because its placeholder follows all those of the SET list.
    params.push_back(customerId);
    db.execute("UPDATE customer_picker_details SET " + sets + " WHERE customer_id = ?", params);
}

// Must run before addCustomerScreenEndpoints, which looks up "customer_list" with at() and wraps
// the handler it finds. Running it afterwards would replace the wrapped handler and drop the
// vehicle lists.
void addCustomerPickerEndpoints(EndpointTable& endpoints)
{
    endpoints["customer_list"] = {Access::SignedIn, customerList};
    endpoints["customer_grade_list"] = {Access::SignedIn, customerGrades};
    addPartyEndpoints(endpoints);
}

} // namespace standin
