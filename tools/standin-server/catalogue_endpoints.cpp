// The item picker's catalogue: services, spare parts and complaints ten a page, the price,
// GST and HSN write-backs, and the accounting settings the picker reads.
//
// service_list        page, search (name or HSN code), status ("all" or "your"), owner_tag ("All" or "Own"),
//                     service_id, employee_id ("4,9"), core_service_id, start_date, end_date (created on)
//                     -> status, message, services: [{id, name, price, selling_price, purchase_price, hsn_code,
//                     gst_tax, is_gst, is_favourite, description, owner_tag, employee_commission, qty, image,
//                     and every key the catalogue form saved}], totalPages, total_page
// product_list        page, search, status, owner_tag, product_id, employee_id, core_service_id, start_date,
//                     end_date -> status, message, vehicle_parts: [{id, name, price, selling_price, purchase_price,
//                     hsn_code, gst_tax, is_gst, is_favourite, quantity, stock_quantity, product_image, and every
//                     key the catalogue form saved}], totalPage
// complaint_list      page, search -> status, message, complaints: [{id, name, is_favourite}], total_page
// service_price_add_update  service_id, and any of selling_price, purchase_price, is_gst, hsn_code, gst_tax
// part_price_add_update     product_id, and any of selling_price, purchase_price, quantity, is_gst, hsn_code,
//                           gst_tax -> status 1, message
// account_setting_list      -> status, message, account_setting: {id, profile_id, is_gst, is_sub_gst, check_dd_number}
// service_add_remove_favourite   service_id   -> status 1, message (the star flips)
// part_add_remove_favourite      product_id   -> status 1, message
// complaint_add_remove_favourite complaint_id -> status 1, message
// service_create     name, and any of service_type, selling_price, hsn_code, gst_tax, and the rest of the
//                    catalogue form (kept as sent), JSON or multipart with "image[]" files
//                    -> status 1, message, service_id, service: {id, name}
// product_create     name, and the same -> status 1, message, part: {id}
// service_update     service_id and the create keys; product_update product_id and the same
// product_delete     product_id; service_delete service_id -> status 1, message
// complaint_add      name -> status 1, message, complaint_id, complaint: {id, name}
// Every one needs a session. employee_commission lists only the employees asked for. Names are
// unique per business, case and blanks ignored.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace standin {

// Answers the item picker's requests from database tables that are created and seeded the first
// time a business is met. Each handler starts at businessOf, which turns the signed-in user into a
// business id and seeds its catalogue, so the queries after it can rely on the tables. Services
// and parts share one path for listing, saving, deleting and pricing, and a kind or table name
// tells them apart. An item lives in two places: fixed columns in its own table, and the form,
// images and creation time in catalogue_details, which listing merges back into one row.
// addCatalogueEndpoints ties the paths to the handlers.
void ensureCatalogueTables(Database& db)
{
    // Ids of services and parts come from separate tables and can be equal, so commissions and
    // details are keyed by kind ('service' or 'part') together with item_id. No foreign key links
    // them to the item, so whoever deletes an item must clear them too. IF NOT EXISTS lets this
    // run before each seeding check.
    db.exec(R"(
CREATE TABLE IF NOT EXISTS catalogue_services (
  id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, name TEXT NOT NULL, price REAL, purchase_price TEXT,
  hsn_code TEXT, gst_tax TEXT, is_gst INTEGER, is_favourite TEXT, description TEXT, owner_tag TEXT, core_service_id INTEGER);
CREATE TABLE IF NOT EXISTS catalogue_parts (
  id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, name TEXT NOT NULL, price REAL, purchase_price REAL,
  hsn_code TEXT, gst_tax TEXT, is_gst INTEGER, is_favourite TEXT, quantity TEXT, owner_tag TEXT, core_service_id INTEGER);
CREATE TABLE IF NOT EXISTS catalogue_commissions (
  id INTEGER PRIMARY KEY, kind TEXT NOT NULL, item_id INTEGER NOT NULL, employee_id INTEGER NOT NULL, commission TEXT);
CREATE TABLE IF NOT EXISTS catalogue_complaints (
  id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, name TEXT NOT NULL, is_favourite TEXT);
CREATE TABLE IF NOT EXISTS catalogue_details (
  kind TEXT NOT NULL, item_id INTEGER NOT NULL, form TEXT NOT NULL DEFAULT '{}', images TEXT NOT NULL DEFAULT '[]',
  created_at TEXT NOT NULL DEFAULT '2026-01-15 10:00:00', PRIMARY KEY (kind, item_id));)");
}

namespace catalogue {

namespace {

// Used for the page counts, the offsets and the complaint loop. The query in listRows spells out
// LIMIT 10, so the two numbers have to change together.
constexpr std::int64_t kPageSize = 10;

// One seeded service. Purchase price, HSN code and tax rate are text because their columns are
// TEXT.
struct ServiceSeed {
    const char* name;
    double price;
    const char* purchase;
    const char* hsn;
    const char* gst;
    int isGst;
    bool favourite;
    // Becomes owner_tag "your" when true and "all" when false, which is what the own filter of
    // listRows compares.
    bool own;
    const char* commission; // of the demo employee; nullptr for none
};

// Rows are inserted in this order, and lists sort by id, so this is also the picker's order. The
// 25 services fill three pages, the last with five.
constexpr ServiceSeed kServices[] = {
    {"General Service", 1200, "900", "998714", "18", 1, true, false, "150"},
    {"Oil Change", 450, "300", "998714", "18", 0, true, false, "50"},
    {"Wheel Alignment", 600, "400", "998714", "18", 0, false, false, "7.5"},
    {"Wheel Balancing", 400, "250", "998714", "18", 0, false, false, nullptr},
    {"Car Wash", 300, "150", "998719", "18", 1, true, true, "20"},
    {"AC Service", 1500.5, "1000", "998714", "18", 0, false, false, "100"},
    {"AC Gas Refill", 1800, "1200", "998714", "18", 1, false, false, nullptr},
    {"Brake Inspection", 350, "200", "998714", "18", 0, false, false, "25"},
    {"Brake Pad Fitting", 500, "300", "998714", "18", 0, false, false, nullptr},
    {"Clutch Overhaul", 3500, "2500", "998714", "28", 0, false, false, "300"},
    {"Engine Tuning", 2200, "1500", "998714", "18", 1, false, false, nullptr},
    {"Battery Check", 150, "50", "998714", "18", 1, false, true, nullptr},
    {"Headlight Alignment", 250, "120", "998714", "18", 0, false, false, nullptr},
    {"Interior Cleaning", 800, "400", "998719", "18", 1, true, true, "60"},
    {"Teflon Coating", 4500, "3000", "998719", "28", 0, false, false, "400"},
    {"Ceramic Coating", 12000, "8000", "998719", "28", 0, false, false, nullptr},
    {"Suspension Check", 500, "300", "998714", "18", 0, false, false, nullptr},
    {"Radiator Flush", 900, "600", "998714", "18", 0, false, false, nullptr},
    {"Spark Plug Replacement", 350, "200", "998714", "18", 0, false, false, nullptr},
    {"Timing Belt Replacement", 2800, "2000", "998714", "28", 0, false, false, "200"},
    {"Underbody Coating", 2500, "1600", "998719", "28", 1, false, false, nullptr},
    {"Puncture Repair", 100, "40", "998714", "18", 1, false, true, "10"},
    {"Tyre Rotation", 300, "150", "998714", "18", 0, false, false, nullptr},
    {"Diagnostics Scan", 700, "400", "998713", "18", 0, false, false, nullptr},
    {"Windshield Polish", 600, "350", "998719", "18", 0, false, false, nullptr},
};

// One seeded part. Unlike a service it has a stock and no owner flag: the insert writes owner_tag
// 'all' for each part.
struct PartSeed {
    const char* name;
    double price;
    double purchase;
    const char* hsn;
    const char* gst;
    int isGst;
    bool favourite;
    // Text, so "5.9" stays as written. With nullptr the column is NULL and the list row carries no
    // quantity key at all, while "0" is listed as a stock of zero.
    const char* stock; // nullptr: none kept
    const char* commission;
};

// Sixteen parts, so the list has a full first page and six on the second. The names "Battery 35Ah"
// and those starting with "Tyre" are matched in seedBusiness, so renaming them drops their extra
// form keys.
constexpr PartSeed kParts[] = {
    {"Brake Pad Set", 1850, 1400, "8708", "28", 1, true, "12", "50"},
    {"Engine Oil 1L", 520.75, 400, "2710", "18", 1, true, "5.9", nullptr},
    {"Air Filter", 380, 250, "8421", "18", 0, false, "0", "7.5"},
    {"Oil Filter", 260, 180, "8421", "18", 0, false, "24", nullptr},
    {"Battery 35Ah", 4200, 3500, "8507", "28", 1, false, "3", "100"},
    {"Wiper Blade", 260, 150, "4016", "18", 0, false, nullptr, nullptr},
    {"Spark Plug", 180, 110, "8511", "18", 0, false, "40", nullptr},
    {"Headlight Bulb", 350, 220, "8539", "18", 0, false, "8", nullptr},
    {"Clutch Plate", 2400, 1800, "8708", "28", 0, false, "2", "80"},
    {"Coolant 1L", 420, 300, "3820", "18", 1, false, "10", nullptr},
    {"Brake Fluid 500ml", 280, 190, "3819", "18", 0, false, "6", nullptr},
    {"Timing Belt", 1600, 1200, "4010", "18", 0, false, "0", nullptr},
    {"Fuel Filter", 540, 380, "8421", "18", 0, false, nullptr, nullptr},
    {"Cabin Filter", 450, 300, "8421", "18", 0, true, "7", nullptr},
    {"Tyre 185/65 R15", 4800, 4000, "4011", "28", 1, false, "4", "120"},
    // Long enough to wrap in a picker row.
    {"Front Suspension Lower Control Arm Assembly With Ball Joint And Bushes", 3650, 2900, "8708", "28", 0, false, "1", nullptr},
};

// Twelve complaints make two pages, and the first two are seeded as favourites.
constexpr const char* kComplaints[] = {
    "Engine noise",    "Brake squeal",          "AC not cooling",   "Battery drains",
    "Pulls to one side", "Steering vibration",  "Oil leak",         "Starting trouble",
    "Low mileage",     "Clutch slipping",       "Headlight not working", "Gear shift hard",
};

} // namespace

// The business's complaints, services and parts, seeded once.
void seedBusiness(Database& db, std::int64_t business)
{
    // Has to come first, since the counts below would fail on tables that do not exist yet.
    ensureCatalogueTables(db);
    // Complaints have a count of their own, separate from the one that guards services and parts.
    if (db.queryInt("SELECT COUNT(*) FROM catalogue_complaints WHERE business_id = ?", {business}) == 0) {
        // Counts up before the comparison, so positions 1 and 2 get the star "1" and the rest "0".
        int position = 0;
        for (const char* name : kComplaints)
            db.execute("INSERT INTO catalogue_complaints (business_id, name, is_favourite) VALUES (?, ?, ?)",
                       {business, std::string(name), std::string(++position <= 2 ? "1" : "0")});
    }
    // This one count covers both the services and the parts that follow.
    if (db.queryInt("SELECT COUNT(*) FROM catalogue_services WHERE business_id = ?", {business}) > 0)
        return;
    // The business's first employee earns the seeded commissions.
    const std::optional<Json> employee =
        db.queryOne("SELECT id FROM users WHERE business_id = ? AND login_type LIKE '%employee' ORDER BY id LIMIT 1", {business});
    // Empty when the business has no employee yet. The commission inserts are then skipped, and
    // the service count above keeps a later call from adding them.
    const std::optional<std::int64_t> employeeId = employee ? rowInt(*employee, "id") : std::nullopt;
    for (const ServiceSeed& s : kServices) {
        db.execute("INSERT INTO catalogue_services (business_id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, "
                   "description, owner_tag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {business, std::string(s.name), s.price, std::string(s.purchase), std::string(s.hsn), std::string(s.gst),
                    std::int64_t(s.isGst), std::string(s.favourite ? "1" : "0"), std::string(s.name) + " by our workshop",
                    std::string(s.own ? "your" : "all")});
        // db.lastInsertId() must still mean the service just inserted, so no other insert may come
        // between the two statements.
        if (s.commission && employeeId)
            db.execute("INSERT INTO catalogue_commissions (kind, item_id, employee_id, commission) VALUES ('service', ?, ?, ?)",
                       {db.lastInsertId(), *employeeId, std::string(s.commission)});
    }
    for (const PartSeed& p : kParts) {
        db.execute("INSERT INTO catalogue_parts (business_id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, "
                   "quantity, owner_tag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'all')",
                   {business, std::string(p.name), p.price, p.purchase, std::string(p.hsn), std::string(p.gst), std::int64_t(p.isGst),
                    std::string(p.favourite ? "1" : "0"), p.stock ? SqlValue(std::string(p.stock)) : SqlValue(nullptr)});
        // Kept in a variable because the commission insert below changes the last insert id, and
        // the details row still needs the part's own.
        const std::int64_t part = db.lastInsertId();
        if (p.commission && employeeId)
            db.execute("INSERT INTO catalogue_commissions (kind, item_id, employee_id, commission) VALUES ('part', ?, ?, ?)",
                       {part, *employeeId, std::string(p.commission)});
        // The catalogue form's own keys of two parts: one tracks serial numbers, one has a photo.
        Json form = Json{{"unit_of_measure", "Pcs"}, {"mrp", "0"}, {"stock_maintain", "yes"}};
        // Stays an empty array for parts without a photo, so the stored text is "[]".
        Json images = Json::array();
        if (std::string(p.name) == "Battery 35Ah") {
            form.update(Json{{"serial_no", "yes"}, {"product_serial_no", "BAT-001,BAT-002,BAT-003"}, {"brand_manufacturer", "Amaron"},
                             {"mrp", "4500"}, {"warranty", "24 months"}});
        } else if (std::string(p.name).starts_with("Tyre")) {
            // update overwrites the "mrp" of "0" set above and leaves the unit and stock keys as
            // they are.
            form.update(Json{{"brand_manufacturer", "Bosch"}, {"mrp", "5200.50"}});
            images.push_back(Json{{"id", 1}, {"image_url", "uploads/catalogue/" + std::to_string(business) + "/tyre-185-65-r15.png"}});
        }
        // Each seeded part gets a details row, but seeded services get none. Readers of
        // catalogue_details therefore need a fallback, as in addFormKeys and listRows.
        db.execute("INSERT INTO catalogue_details (kind, item_id, form, images) VALUES ('part', ?, ?, ?)", {part, form.dump(), images.dump()});
    }
}

namespace {

// The business of the signed-in user, its catalogue seeded on first use.
std::int64_t businessOf(Call& call)
{
    Database& db = call.backend.db;
    // Without a user id the lookup uses 0. No row, or a row without a business, ends in the
    // refusal below.
    const std::optional<Json> row = db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> found = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!found)
        throw Refusal("Your account has no business profile yet.");
    // Runs on each request, but after the first it costs little more than the table check and two
    // counts.
    seedBusiness(db, *found);
    return *found;
}

// A price as the catalogue form sent it: 450 as "450", 520.75 as "520.75".
std::string priceText(const Json& value)
{
    if (value.is_number()) {
        const double number = value.get<double>();
        // A whole number is returned without decimals here, so the trimming below only sees
        // numbers with a fraction.
        if (number == double(std::int64_t(number)))
            return std::to_string(std::int64_t(number));
        // std::to_string writes six decimals: 520.75 becomes "520.750000", and cutting the
        // trailing zeros leaves "520.75".
        std::string text = std::to_string(number);
        text.erase(text.find_last_not_of('0') + 1);
        return text;
    }
    // Text passes through unchanged; null and other types give an empty string.
    return value.is_string() ? value.get<std::string>() : std::string();
}

// What the catalogue form saved of an item, on its list row: every key it sent, its images
// and its creation time.
void addFormKeys(Database& db, const char* kind, Json& row)
{
    const std::int64_t id = rowInt(row, "id").value_or(0);
    const std::optional<Json> details =
        db.queryOne("SELECT form, images, created_at FROM catalogue_details WHERE kind = ? AND item_id = ?", {std::string(kind), id});
    // The last argument, false, makes the parser return a discarded value instead of throwing on
    // unreadable text. The is_object and is_array checks below then treat it as nothing saved.
    const Json form = details ? Json::parse(rowText(*details, "form").value_or("{}"), nullptr, false) : Json::object();
    const Json images = details ? Json::parse(rowText(*details, "images").value_or("[]"), nullptr, false) : Json::array();
    const bool service = std::string(kind) == "service";
    // Set before the form's keys are merged, so an item without a saved selling_price still shows
    // one, taken from its column.
    if (row.contains("price"))
        row["selling_price"] = priceText(row["price"]);
    // Parts offer their stock under both names. If listRows has already removed a null quantity,
    // neither key appears.
    if (!service && row.contains("quantity"))
        row["stock_quantity"] = row["quantity"];
    if (form.is_object()) {
        for (auto it = form.begin(); it != form.end(); ++it) {
            // The name in the row stays the one from the item's column, the two id keys are not
            // copied, and specifications takes a different shape for each kind below.
            if (it.key() != "name" && it.key() != "product_id" && it.key() != "service_id" && it.key() != "specifications")
                row[it.key()] = it.value();
        }
        // Only text is taken over; a specifications value of another type is left out of the row.
        if (const auto spec = form.find("specifications"); spec != form.end() && spec->is_string()) {
            if (service) {
                row["specifications"] = *spec;
            } else {
                // A part's specifications are text that holds a JSON array. It is unpacked here so
                // the picker gets a real array, and text that does not parse to an array gives an
                // empty one.
                const Json parsed = Json::parse(spec->get<std::string>(), nullptr, false);
                row["product_specification"] = parsed.is_array() ? parsed : Json::array();
            }
        }
    }
    // Written after the form's keys, so a form key of the same name cannot replace the stored
    // images.
    row[service ? "image" : "product_image"] = images.is_array() ? images : Json::array();
    // An item without a details row, such as a seeded service, gets the table's default time.
    // listRows falls back to the same day in its date filter, so both must change together.
    row["created_at"] = details ? rowText(*details, "created_at").value_or("") : std::string("2026-01-15 10:00:00");
}

// Rows of one kind, filtered and paged, each with the commissions of the employees asked for.
Json listRows(Call& call, const char* table, const char* kind, const char* columns, std::int64_t& pages)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    // Lower case here matches lower() in the query. An empty search lets every row through,
    // because SQLite's instr finds an empty string at position 1.
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    // Either key is enough to narrow the list to the business's own items; with both absent the
    // list is not narrowed.
    const bool own = lowerCased(optionalText(call.body, "status").value_or("all")) == "your" ||
                     lowerCased(optionalText(call.body, "owner_tag").value_or("all")) == "own";
    // Counts as a filter only above zero, so a 0 sent by the picker means no core service chosen.
    const std::optional<std::int64_t> core = optionalInteger(call.body, "core_service_id");
    const std::optional<std::int64_t> only = optionalInteger(call.body, std::string(kind) == "service" ? "service_id" : "product_id");
    const std::optional<std::string> from = optionalText(call.body, "start_date");
    const std::optional<std::string> to = optionalText(call.body, "end_date");
    // Table, kind and column names are literals passed in by the two list handlers; values from
    // the request go in through placeholders.
    std::string where = std::string(" FROM ") + table +
                        " t WHERE business_id = ? AND (instr(lower(name), ?) > 0 OR instr(lower(coalesce(hsn_code, '')), ?) > 0)" +
                        (own ? " AND owner_tag = 'your'" : "") + (core && *core > 0 ? " AND core_service_id = ?" : "") +
                        (only ? " AND t.id = ?" : "");
    // Parameters must be pushed in the order their question marks appear: business, the search
    // twice, core service, item id, start date, end date, and last the offset. The conditions here
    // have to mirror those that built the text above.
    SqlParams params{business, search, search};
    if (core && *core > 0)
        params.push_back(*core);
    if (only)
        params.push_back(*only);
    // The dates filter on the day an item was created.
    const std::string created = std::string(" (SELECT substr(created_at, 1, 10) FROM catalogue_details d WHERE d.kind = '") + kind +
                                "' AND d.item_id = t.id)";
    // Both bounds are inclusive and compared as text against the first ten characters of
    // created_at, so they only order correctly when written year-month-day with leading zeros.
    if (from && !from->empty()) {
        where += " AND coalesce(" + created + ", '2026-01-15') >= ?";
        params.push_back(*from);
    }
    if (to && !to->empty()) {
        where += " AND coalesce(" + created + ", '2026-01-15') <= ?";
        params.push_back(*to);
    }
    // Rounds up: 25 matches give (25 + 9) / 10 = 3 pages, and no match gives 0. The same
    // conditions feed the count and the page query, so the two agree.
    pages = (db.queryInt("SELECT COUNT(*)" + where, params) + kPageSize - 1) / kPageSize;
    const std::int64_t page = requestedPage(call.body);
    // pages is already set, so the caller still reports the true count with the empty list. With
    // no matches even page 1 ends here.
    if (page > pages)
        return Json::array();
    SqlParams paged = params;
    // Page 1 starts at offset 0 and page 3 at 20. The offset is the last placeholder, so it is
    // added after all the filters.
    paged.push_back((page - 1) * kPageSize);
    // Sorting by id keeps the order fixed between requests, so an item does not move from one page
    // to another while nothing is added or deleted.
    std::vector<Json> rows = db.query(std::string("SELECT ") + columns + where + " ORDER BY t.id LIMIT 10 OFFSET ?", paged);
    const std::vector<std::int64_t> employees = integerList(call.body, "employee_id");
    Json result = Json::array();
    for (Json& row : rows) {
        // The key appears only when employees were asked for. An item on which none of them earns
        // anything then carries an empty array.
        if (!employees.empty()) {
            Json commissions = Json::array();
            for (std::int64_t employee : employees) {
                // The left join keeps a commission whose employee has no user row, and gives it an
                // empty name. One query per employee keeps the order of the request.
                const std::vector<Json> found = db.query(
                    "SELECT c.id, c.employee_id, coalesce(u.username, '') AS employee_name, c.commission FROM catalogue_commissions c "
                    "LEFT JOIN users u ON u.id = c.employee_id WHERE c.kind = ? AND c.item_id = ? AND c.employee_id = ?",
                    {std::string(kind), rowInt(row, "id").value_or(0), employee});
                for (const Json& c : found)
                    commissions.push_back(c);
            }
            row["employee_commission"] = commissions;
        }
        // Must run before addFormKeys, which would otherwise copy the null into stock_quantity.
        if (row.contains("quantity") && row["quantity"].is_null())
            row.erase("quantity");
        addFormKeys(db, kind, row);
        result.push_back(row);
    }
    return result;
}

// Passes the service columns to listRows, which fills pages by reference, so the rows have to be
// fetched before the reply is built.
Reply serviceList(Call& call)
{
    std::int64_t pages = 0;
    Json rows = listRows(call, "catalogue_services", "service",
                         "id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, description, owner_tag", pages);
    Reply reply = Reply::success("Data found");
    reply.body["services"] = std::move(rows);
    reply.body["totalPages"] = pages;
    // Never below 1, unlike totalPages: a search without matches answers totalPages 0 and
    // total_page 1.
    reply.body["total_page"] = std::max<std::int64_t>(pages, 1);
    return reply;
}

// The same path as services, with quantity in place of description and owner_tag. The page count
// goes out under one key only and is 0 when nothing matches.
Reply productList(Call& call)
{
    std::int64_t pages = 0;
    Json rows =
        listRows(call, "catalogue_parts", "part", "id, name, price, purchase_price, hsn_code, gst_tax, is_gst, is_favourite, quantity", pages);
    Reply reply = Reply::success("Data found");
    reply.body["vehicle_parts"] = std::move(rows);
    reply.body["totalPage"] = pages;
    return reply;
}

// Complaints have no form, owner or commissions, so they skip listRows: all of the business's rows
// are read, then filtered and paged in memory.
Reply complaintList(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    const std::vector<Json> all =
        call.backend.db.query("SELECT id, name, is_favourite FROM catalogue_complaints WHERE business_id = ? ORDER BY id", {business});
    Json matching = Json::array();
    for (const Json& row : all) {
        // Matches anywhere in the name, whatever the case: "BRAKE" finds "Brake squeal".
        if (search.empty() || lowerCased(rowText(row, "name").value_or("")).find(search) != std::string::npos)
            matching.push_back(row);
    }
    const std::int64_t page = requestedPage(call.body);
    Json rows = Json::array();
    // A page past the last is empty (and its offset is never computed).
    const std::size_t pages = (matching.size() + kPageSize - 1) / kPageSize;
    // With 12 matches, page 2 starts at index 10 and yields two rows. For page 3 the index starts
    // at 12, the size, so the loop body never runs.
    for (std::size_t i = page > std::int64_t(pages) ? matching.size() : std::size_t(page - 1) * kPageSize;
         i < matching.size() && rows.size() < std::size_t(kPageSize); ++i)
        rows.push_back(matching[i]);
    Reply reply = Reply::success("Data found");
    reply.body["complaints"] = std::move(rows);
    reply.body["total_page"] = std::int64_t(pages);
    return reply;
}

// The star of one item of the business flips.
Reply favourite(Call& call, const char* table, const char* idKey, const char* missing)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::int64_t id = requiredInteger(call.body, idKey);
    // The business is part of the lookup, so an item of another business gets the same refusal as
    // an id that does not exist.
    const std::optional<Json> row = db.queryOne(std::string("SELECT is_favourite FROM ") + table + " WHERE id = ? AND business_id = ?", {id, business});
    if (!row)
        throw Refusal(missing);
    // Only the text "1" counts as starred; null or another value counts as not starred, so the
    // flip sets "1".
    const bool starred = rowText(*row, "is_favourite").value_or("0") == "1";
    // The id alone is enough here because the lookup above has tied it to the business. The reply
    // is worded from the state before the flip.
    db.execute(std::string("UPDATE ") + table + " SET is_favourite = ? WHERE id = ?", {std::string(starred ? "0" : "1"), id});
    return Reply::success(starred ? "Removed from favourites" : "Added to favourites");
}

// A name that no other item of the business carries (case and blanks ignored).
std::string freshName(Call& call, const char* table, std::int64_t business, std::optional<std::int64_t> except = std::nullopt)
{
    // Trimmed before the empty check, so a name of blanks is refused as well. The trimmed form is
    // what callers store, with its case kept.
    const std::string name = trimmed(requiredText(call.body, "name"));
    if (name.empty())
        throw Refusal("Please enter a name.");
    // An update passes its own id as except, so an item can keep its name. A create passes nothing
    // and the id compared is 0, which no automatically numbered row has. With "Oil Change" stored,
    // " oil change " is refused.
    const std::optional<Json> same = call.backend.db.queryOne(
        std::string("SELECT id FROM ") + table + " WHERE business_id = ? AND lower(trim(name)) = ? AND id != ?",
        {business, lowerCased(name), except.value_or(0)});
    if (same)
        throw Refusal("An item with this name already exists.");
    return name;
}

// Keeps every key the form sent (an update keeps what it did not send) and the addresses of
// the "image[]" files, in the order they came.
void storeForm(Call& call, const char* kind, std::int64_t business, std::int64_t id, bool create)
{
    Database& db = call.backend.db;
    const std::optional<Json> old = db.queryOne("SELECT form, images FROM catalogue_details WHERE kind = ? AND item_id = ?", {std::string(kind), id});
    // Starting from the saved form is what lets an update keep keys it did not send; the loop
    // below overwrites only the keys that came.
    Json form = old ? Json::parse(rowText(*old, "form").value_or("{}"), nullptr, false) : Json::object();
    Json images = old ? Json::parse(rowText(*old, "images").value_or("[]"), nullptr, false) : Json::array();
    // Saved text that does not parse to an object or an array is replaced by an empty one, so that
    // the writes below have something to add to.
    if (!form.is_object())
        form = Json::object();
    if (!images.is_array())
        images = Json::array();
    for (auto it = call.body.begin(); it != call.body.end(); ++it) {
        // addFormKeys sends the saved keys back in list rows, so the session token must not be
        // among them.
        if (it.key() != "userToken")
            form[it.key()] = it.value();
    }
    for (const UploadedFile& file : call.files) {
        if (file.field != "image[]")
            continue;
        std::string name = file.filename;
        // Slashes become underscores so the file name stays a single part of the address:
        // "a/b.png" turns into "a_b.png".
        std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
        // Numbering goes on from the images already saved. With two stored, the next file of
        // service 7 gets id 3 and an address ending in "service-7-3-" and its name, cut to 80
        // characters.
        const std::int64_t number = std::int64_t(images.size()) + 1;
        images.push_back(Json{{"id", number},
                              {"image_url", "uploads/catalogue/" + std::to_string(business) + "/" + kind + "-" + std::to_string(id) + "-" +
                                                std::to_string(number) + "-" + name.substr(0, 80)}});
    }
    // The UPDATE leaves created_at alone, so an edit does not move the item in the date filters. A
    // create, or an item without a details row, takes the insert with the current timestamp.
    if (!create && old) {
        db.execute("UPDATE catalogue_details SET form = ?, images = ? WHERE kind = ? AND item_id = ?", {form.dump(), images.dump(), std::string(kind), id});
    } else {
        db.execute("INSERT OR REPLACE INTO catalogue_details (kind, item_id, form, images, created_at) VALUES (?, ?, ?, ?, ?)",
                   {std::string(kind), id, form.dump(), images.dump(), call.backend.timestamp()});
    }
    // The picker reads the stock and the switch from the item's own columns.
    if (std::string(kind) == "part") {
        // Only when the form sent a stock; otherwise the column keeps its value.
        if (const auto stock = optionalText(call.body, "stock_quantity"))
            db.execute("UPDATE catalogue_parts SET quantity = ? WHERE id = ?", {*stock, id});
    }
    // Only "1", blanks ignored, turns the switch on; other text turns it off. Without the key, a
    // new item keeps the 1 its insert gave it.
    if (const auto gst = optionalText(call.body, "is_gst"))
        db.execute(std::string("UPDATE ") + (std::string(kind) == "part" ? "catalogue_parts" : "catalogue_services") + " SET is_gst = ? WHERE id = ?",
                   {std::int64_t(trimmed(*gst) == "1" ? 1 : 0), id});
}

// Deletes an item of the business with its details.
Reply deleteItem(Call& call, bool service)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const char* table = service ? "catalogue_services" : "catalogue_parts";
    const std::int64_t id = requiredInteger(call.body, service ? "service_id" : "product_id");
    // The ownership check has to come before the deletes, which go by id alone.
    if (!db.queryOne(std::string("SELECT id FROM ") + table + " WHERE id = ? AND business_id = ?", {id, business}))
        throw Refusal(service ? "Service not found." : "Part not found.");
    db.execute(std::string("DELETE FROM ") + table + " WHERE id = ?", {id});
    // Details and commissions must go with the item. SQLite can give a freed id to a later row of
    // the same table, and a new item would then pick up the old form, images and commissions.
    db.execute("DELETE FROM catalogue_details WHERE kind = ? AND item_id = ?", {std::string(service ? "service" : "part"), id});
    db.execute("DELETE FROM catalogue_commissions WHERE kind = ? AND item_id = ?", {std::string(service ? "service" : "part"), id});
    return Reply::success(service ? "Service Deleted successfully" : "Product Deleted successfully");
}

// Creates or updates a service or a part from the form's keys.
Reply saveItem(Call& call, bool service, bool create)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const char* table = service ? "catalogue_services" : "catalogue_parts";
    const char* idKey = service ? "service_id" : "product_id";
    // Stays empty on a create until the insert, so freshName then compares against all of the
    // business's items.
    std::optional<std::int64_t> id;
    if (!create) {
        id = requiredInteger(call.body, idKey);
        if (!db.queryOne(std::string("SELECT id FROM ") + table + " WHERE id = ? AND business_id = ?", {*id, business}))
            throw Refusal(service ? "Service not found." : "Part not found.");
    }
    // Refuses an empty or taken name before anything is written.
    const std::string name = freshName(call, table, business, id);
    const double price = optionalDecimal(call.body, "selling_price").value_or(0.0);
    const std::string hsn = trimmed(optionalText(call.body, "hsn_code").value_or(""));
    const std::string gst = trimmed(optionalText(call.body, "gst_tax").value_or(""));
    if (create) {
        // Items made here are tagged 'your', so the own filter finds them. They start with GST on
        // and no star; storeForm may then change the GST switch.
        db.execute(std::string("INSERT INTO ") + table +
                       " (business_id, name, price, hsn_code, gst_tax, is_gst, is_favourite, owner_tag) VALUES (?, ?, ?, ?, ?, 1, '0', 'your')",
                   {business, name, price, hsn, gst});
        // Read at once, because storeForm makes inserts of its own.
        id = db.lastInsertId();
    } else {
        db.execute(std::string("UPDATE ") + table + " SET name = ?, price = ?, hsn_code = ?, gst_tax = ? WHERE id = ?", {name, price, hsn, gst, *id});
    }
    // Comes after the item's row exists, since storeForm also updates the stock and GST columns of
    // that row.
    storeForm(call, service ? "service" : "part", business, *id, create);
    const std::string noun = service ? "Service" : "Product";
    Reply reply = Reply::success(noun + (create ? " Created" : " Updated"));
    // The reply's shape depends on the kind: a service returns its id twice and its name, a part
    // only its id inside part. Creates and updates answer alike.
    if (service) {
        reply.body["service_id"] = *id;
        reply.body["service"] = Json{{"id", *id}, {"name", name}};
    } else {
        reply.body["part"] = Json{{"id", *id}};
    }
    return reply;
}

// Uses the same name check as services and parts, but against the complaints table, so a complaint
// may share its name with a service. No details row is written.
Reply complaintAdd(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::string name = freshName(call, "catalogue_complaints", business);
    call.backend.db.execute("INSERT INTO catalogue_complaints (business_id, name, is_favourite) VALUES (?, ?, '0')", {business, name});
    const std::int64_t id = call.backend.db.lastInsertId();
    Reply reply = Reply::success("Complaint added");
    reply.body["complaint_id"] = id;
    reply.body["complaint"] = Json{{"id", id}, {"name", name}};
    return reply;
}

// Writes the keys given onto the item; a price may come as the sale or the purchase price.
Reply priceUpdate(Call& call, const char* table, const char* idKey, const char* missing)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::int64_t id = requiredInteger(call.body, idKey);
    // Checks the owner once; the updates below then go by id alone.
    if (!db.queryOne(std::string("SELECT id FROM ") + table + " WHERE id = ? AND business_id = ?", {id, business}))
        throw Refusal(missing);
    // Each key has its own UPDATE, so a key that was not sent leaves its column as it was.
    if (const auto price = optionalDecimal(call.body, "selling_price"))
        db.execute(std::string("UPDATE ") + table + " SET price = ? WHERE id = ?", {*price, id});
    if (const auto price = optionalDecimal(call.body, "purchase_price"))
        db.execute(std::string("UPDATE ") + table + " SET purchase_price = ? WHERE id = ?", {*price, id});
    if (const auto gst = optionalText(call.body, "is_gst"))
        db.execute(std::string("UPDATE ") + table + " SET is_gst = ? WHERE id = ?", {std::int64_t(trimmed(*gst) == "1" ? 1 : 0), id});
    // The column names joined into the SQL come from this fixed list, not from the request; only
    // the values do, and they are bound. An empty value sent on purpose clears the column.
    for (const char* column : {"hsn_code", "gst_tax"}) {
        if (const auto value = optionalText(call.body, column))
            db.execute(std::string("UPDATE ") + table + " SET " + column + " = ? WHERE id = ?", {trimmed(*value), id});
    }
    optionalDecimal(call.body, "quantity"); // the job card's quantity: checked, not stored
    return Reply::success("Price updated successfully");
}

// Only the two ids depend on the business; the switches are constants and no table holds them. An
// account without a business is refused by businessOf.
Reply accountSettings(Call& call)
{
    const std::int64_t business = businessOf(call);
    Reply reply = Reply::success("Data found");
    reply.body["account_setting"] =
        Json{{"id", business}, {"profile_id", business}, {"is_gst", "on"}, {"is_sub_gst", 1}, {"check_dd_number", 0}};
    return reply;
}

} // namespace

} // namespace catalogue

void addCatalogueEndpoints(EndpointTable& endpoints)
{
    // Registers each path with signed-in access, the state businessOf needs to find a user id.
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    add("service_list", catalogue::serviceList);
    add("product_list", catalogue::productList);
    add("complaint_list", catalogue::complaintList);
    // Handlers shared by several paths are wrapped in a lambda that fixes the table, the id key
    // and the refusal text.
    add("service_price_add_update",
        [](Call& call) { return catalogue::priceUpdate(call, "catalogue_services", "service_id", "Service not found."); });
    add("part_price_add_update", [](Call& call) { return catalogue::priceUpdate(call, "catalogue_parts", "product_id", "Part not found."); });
    add("account_setting_list", catalogue::accountSettings);
    add("service_add_remove_favourite",
        [](Call& call) { return catalogue::favourite(call, "catalogue_services", "service_id", "Service not found."); });
    add("part_add_remove_favourite", [](Call& call) { return catalogue::favourite(call, "catalogue_parts", "product_id", "Part not found."); });
    add("complaint_add_remove_favourite",
        [](Call& call) { return catalogue::favourite(call, "catalogue_complaints", "complaint_id", "Complaint not found."); });
    // The two flags are service and create, in that order: true, true creates a service, and
    // false, false updates a part.
    add("service_create", [](Call& call) { return catalogue::saveItem(call, true, true); });
    add("product_create", [](Call& call) { return catalogue::saveItem(call, false, true); });
    add("service_update", [](Call& call) { return catalogue::saveItem(call, true, false); });
    add("product_update", [](Call& call) { return catalogue::saveItem(call, false, false); });
    add("complaint_add", catalogue::complaintAdd);
    // Here the single flag means service, so false deletes a part.
    add("product_delete", [](Call& call) { return catalogue::deleteItem(call, false); });
    add("service_delete", [](Call& call) { return catalogue::deleteItem(call, true); });
}

// Gives code outside this namespace the signed-in user's business id with its catalogue ready, and
// throws the same Refusal when the account has no business.
std::int64_t seedCatalogue(Call& call) { return catalogue::businessOf(call); }

// For callers that already hold a business id and have no request. The id is used as given,
// without a lookup, and calling again adds nothing while the business still has services and
// complaints.
void seedCatalogueOf(Database& db, std::int64_t business) { catalogue::seedBusiness(db, business); }

} // namespace standin
