// What a job card form looks up while it is filled in: the shop's products and brands, the
// laundry's lists and garment master, and the picture delete. The item picker's catalogues are
// in catalogue_endpoints.cpp, the AMC plans in amc_endpoints.cpp.
//
// product_brand_suggestion     search -> status, message, brand: [{brand_manufacturer}]
// product_sku_suggestion       search -> status, message, product_sku: [{product_sku}] (the codes the catalogue
//                              form saved as sku_item_code_barcode, and a few fixed ones)
// delivery_type_list, service_type_list, fabric_type_list -> status, data: [{id, name}]
// color_list                   -> status, data: [{id, name}]
// garment_list                 -> status, message, garments: [{id, name, profile_id, price, quantity, image_url,
//                                 fabric_type_id, fabric_type_name}]
// garment_create               name, price, quantity, fabric_type_id or fabric_type, image -> status, message, garment
// garment_update               garment_id, and any of name, price, quantity, fabric_type_id or fabric_type, image
//                              -> status, message, garment; a missing or unknown garment_id is refused
// garage_shop_employee_list    page, search, list_type ("jobcard_list": active employees only) -> status, message, data: [{id, username, email, phoneno, countryCode, employee_status}], total_page
// garage_shop_jobcard_image_delete image_id -> status 0 "Image not found." (no job card holds pictures here yet)
// Every one needs a session; a page past the first is empty.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace standin {

namespace jobsheet {

namespace {

bool matches(const Json& row, const std::optional<std::string>& search)
{
    if (!search || trimmed(*search).empty())
        return true;
    return lowerCased(row.value("name", std::string())).find(lowerCased(trimmed(*search))) != std::string::npos;
}

// The rows of `all` that match `search` on page 1; none on a later page.
Json page(const Json& all, Call& call)
{
    Json rows = Json::array();
    if (optionalInteger(call.body, "page").value_or(1) > 1)
        return rows;
    const std::optional<std::string> search = optionalText(call.body, "search");
    for (const Json& row : all) {
        if (matches(row, search))
            rows.push_back(row);
    }
    return rows;
}

// Rows {id, name}, ids counting from 1 in the order given.
Json numbered(const std::vector<std::string>& names)
{
    Json rows = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        rows.push_back(Json{{"id", std::int64_t(i + 1)}, {"name", names[i]}});
    return rows;
}

Handler listUnder(std::string key, Json rows, bool paged)
{
    return [key = std::move(key), rows = std::move(rows), paged](Call& call) {
        Reply reply = Reply::success("Data found");
        reply.body[key] = paged ? page(rows, call) : rows;
        return reply;
    };
}

Reply brandSuggestion(Call& call)
{
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    Json brands = Json::array();
    for (const char* brand : {"Amaron", "Bosch", "Castrol", "Exide", "Minda"}) {
        if (search.empty() || lowerCased(brand).find(search) != std::string::npos)
            brands.push_back(Json{{"brand_manufacturer", brand}});
    }
    Reply reply = Reply::success("Data found");
    reply.body["brand"] = brands;
    return reply;
}

Reply skuSuggestion(Call& call)
{
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    std::vector<std::string> codes{"BP-1001", "OIL-5W30", "FLT-AIR-22", "BAT-35AH"};
    const std::int64_t business = seedCatalogue(call);
    for (const Json& row : call.backend.db.query("SELECT d.form FROM catalogue_details d JOIN catalogue_parts p ON d.kind = 'part' AND "
                                                 "p.id = d.item_id WHERE p.business_id = ? ORDER BY d.item_id",
                                                 {business})) {
        const Json form = Json::parse(rowText(row, "form").value_or("{}"), nullptr, false);
        const std::string sku = form.is_object() && form.contains("sku_item_code_barcode") && form["sku_item_code_barcode"].is_string()
                                    ? trimmed(form["sku_item_code_barcode"].get<std::string>())
                                    : std::string();
        if (!sku.empty() && std::find(codes.begin(), codes.end(), sku) == codes.end())
            codes.push_back(sku);
    }
    Json rows = Json::array();
    for (const std::string& code : codes) {
        if (search.empty() || lowerCased(code).find(search) != std::string::npos)
            rows.push_back(Json{{"product_sku", code}});
    }
    Reply reply = Reply::success("Data found");
    reply.body["product_sku"] = std::move(rows);
    return reply;
}

// ---- garment master ----

// The fabric types of fabric_type_list, by id.
const std::vector<std::string> kFabricTypes = {"Cotton", "Silk", "Wool", "Synthetic"};

std::optional<std::int64_t> fabricIdOf(const std::string& name)
{
    for (std::size_t i = 0; i < kFabricTypes.size(); ++i) {
        if (lowerCased(kFabricTypes[i]) == lowerCased(trimmed(name)))
            return std::int64_t(i + 1);
    }
    return std::nullopt;
}

std::int64_t businessOf(Call& call)
{
    Database& db = call.backend.db;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS garment_catalogue (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  price TEXT,
  quantity TEXT,
  image_url TEXT,
  fabric_type_id INTEGER,
  fabric_type_name TEXT,
  created_at TEXT,
  updated_at TEXT
);)");
    const std::optional<Json> row = db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> found = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!found)
        throw Refusal("Your account has no business profile yet.");
    const std::int64_t business = *found;
    if (db.queryInt("SELECT COUNT(*) FROM garment_catalogue WHERE business_id = ?", {business}) == 0) {
        const std::string now = call.backend.timestamp();
        struct Seed {
            const char* name;
            const char* price; // nullptr: no price
            const char* fabric;
            bool photo;
        };
        for (const Seed& seed : {Seed{"Shirt", "40", "Cotton", true}, Seed{"Trousers", "50", "", true}, Seed{"Saree", "120", "Silk", true},
                                 Seed{"Blanket", nullptr, "", true}, Seed{"Bedsheet", "60", "", false}}) {
            const std::string name = seed.name;
            const std::optional<std::int64_t> fabric = fabricIdOf(seed.fabric);
            db.execute("INSERT INTO garment_catalogue (business_id, name, price, quantity, image_url, fabric_type_id, fabric_type_name, "
                       "created_at, updated_at) VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?)",
                       {business, name, seed.price ? SqlValue(std::string(seed.price)) : SqlValue(nullptr),
                        seed.photo ? SqlValue("uploads/garments/" + lowerCased(name) + ".png") : SqlValue(nullptr),
                        fabric ? SqlValue(*fabric) : SqlValue(nullptr), fabric ? SqlValue(std::string(seed.fabric)) : SqlValue(nullptr), now, now});
        }
    }
    return business;
}

const char* kGarmentColumns = "SELECT id, name, business_id AS profile_id, price, quantity, image_url, fabric_type_id, fabric_type_name "
                              "FROM garment_catalogue";

Reply garmentList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Reply reply = Reply::success("Data found");
    reply.body["garments"] = call.backend.db.query(std::string(kGarmentColumns) + " WHERE business_id = ? ORDER BY id", {business});
    return reply;
}

// The uploaded "image", kept under the business's folder with a name reduced to safe
// characters.
std::optional<std::string> uploadedImage(Call& call, std::int64_t business, std::int64_t garment)
{
    for (const UploadedFile& file : call.files) {
        if (file.field != "image")
            continue;
        std::string name;
        const std::size_t slash = file.filename.find_last_of("/\\");
        for (const char c : slash == std::string::npos ? file.filename : file.filename.substr(slash + 1)) {
            if ((std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') && !(c == '.' && name.empty()))
                name += c;
        }
        if (name.empty())
            name = "photo";
        return "uploads/garments/" + std::to_string(business) + "/" + std::to_string(garment) + "-" + name.substr(0, 80);
    }
    return std::nullopt;
}

// The fabric a request names: "fabric_type_id" (a known id) first, else "fabric_type" by name.
// Gives the id and name to store, or none when the request names no fabric.
std::optional<std::pair<SqlValue, SqlValue>> requestedFabric(Call& call)
{
    if (const auto id = optionalInteger(call.body, "fabric_type_id")) {
        if (*id < 1 || std::size_t(*id) > kFabricTypes.size())
            throw Refusal("Fabric type not found.");
        return std::pair<SqlValue, SqlValue>(SqlValue(*id), SqlValue(kFabricTypes[std::size_t(*id - 1)]));
    }
    if (const auto name = optionalText(call.body, "fabric_type")) {
        const std::optional<std::int64_t> id = fabricIdOf(*name);
        return std::pair<SqlValue, SqlValue>(id ? SqlValue(*id) : SqlValue(nullptr), SqlValue(trimmed(*name)));
    }
    return std::nullopt;
}

Reply garmentSave(Call& call, bool create)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::string now = call.backend.timestamp();
    std::int64_t id = 0;
    const std::optional<std::pair<SqlValue, SqlValue>> fabric = requestedFabric(call);
    if (create) {
        const std::string name = trimmed(optionalText(call.body, "name").value_or(""));
        if (name.empty())
            throw Refusal("Please enter the garment name.");
        const std::optional<std::string> price = optionalText(call.body, "price");
        db.execute("INSERT INTO garment_catalogue (business_id, name, price, quantity, fabric_type_id, fabric_type_name, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {business, name, price ? SqlValue(*price) : SqlValue(nullptr), optionalText(call.body, "quantity").value_or("1"),
                    fabric ? fabric->first : SqlValue(nullptr), fabric ? fabric->second : SqlValue(nullptr), now, now});
        id = db.lastInsertId();
    } else {
        const std::optional<std::int64_t> given = optionalInteger(call.body, "garment_id");
        if (!given || !db.queryOne("SELECT id FROM garment_catalogue WHERE id = ? AND business_id = ?", {*given, business}))
            throw Refusal("Garment not found.");
        id = *given;
        for (const char* column : {"name", "price", "quantity"}) {
            if (const auto value = optionalText(call.body, column))
                db.execute(std::string("UPDATE garment_catalogue SET ") + column + " = ?, updated_at = ? WHERE id = ?", {*value, now, id});
        }
        if (fabric)
            db.execute("UPDATE garment_catalogue SET fabric_type_id = ?, fabric_type_name = ?, updated_at = ? WHERE id = ?",
                       {fabric->first, fabric->second, now, id});
    }
    if (const std::optional<std::string> image = uploadedImage(call, business, id))
        db.execute("UPDATE garment_catalogue SET image_url = ?, updated_at = ? WHERE id = ?", {*image, now, id});
    Reply reply = Reply::success(create ? "Garment created successfully" : "Garment updated successfully");
    reply.body["garment"] = *db.queryOne(std::string(kGarmentColumns) + " WHERE id = ?", {id});
    return reply;
}

// The business's employees (users whose login type ends in "employee"), ten a page.
Reply employeeList(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t pageNumber = requestedPage(call.body);
    const std::string search = "%" + lowerCased(trimmed(optionalText(call.body, "search").value_or(""))) + "%";
    // A job card takes only the employees at work: "jobcard_list" leaves out the inactive ones.
    const bool forJobCard = optionalText(call.body, "list_type").value_or("") == "jobcard_list";
    const std::string where = std::string(" FROM users WHERE business_id = ? AND login_type LIKE '%employee' AND (lower(coalesce(username, '')) LIKE ? "
                                          "OR coalesce(phoneno, '') LIKE ?)") +
                              (forJobCard ? " AND lower(coalesce(employee_status, 'active')) = 'active'" : "");
    const std::int64_t count = call.backend.db.queryInt(std::string("SELECT COUNT(*)") + where, {business, search, search});
    const std::int64_t pages = (count + 9) / 10;
    Reply reply = Reply::success("Data found");
    // A page past the last is empty (and its offset is never computed).
    reply.body["data"] = pageNumber > pages ? Json::array()
                                            : Json(call.backend.db.query(std::string("SELECT id, username, email, phoneno, countryCode, employee_status") +
                                                                             where + " ORDER BY id LIMIT 10 OFFSET ?",
                                                                         {business, search, search, (pageNumber - 1) * 10}));
    reply.body["total_page"] = pages;
    return reply;
}

Reply imageDelete(Call& call)
{
    requiredText(call.body, "image_id");
    throw Refusal("Image not found.");
}

} // namespace

} // namespace jobsheet

void addJobSheetEndpoints(EndpointTable& endpoints)
{
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    add("product_brand_suggestion", jobsheet::brandSuggestion);
    add("product_sku_suggestion", jobsheet::skuSuggestion);
    add("delivery_type_list", jobsheet::listUnder("data", jobsheet::numbered({"Pickup", "Home Delivery"}), false));
    add("service_type_list", jobsheet::listUnder("data", jobsheet::numbered({"Wash & Fold", "Dry Clean", "Steam Iron"}), false));
    add("fabric_type_list", jobsheet::listUnder("data", jobsheet::numbered(jobsheet::kFabricTypes), false));
    add("color_list", jobsheet::listUnder("data", jobsheet::numbered({"White", "Black", "Blue", "Red", "Green"}), false));
    add("garment_list", jobsheet::garmentList);
    add("garment_create", [](Call& call) { return jobsheet::garmentSave(call, true); });
    add("garment_update", [](Call& call) { return jobsheet::garmentSave(call, false); });
    add("garage_shop_employee_list", jobsheet::employeeList);
    add("garage_shop_jobcard_image_delete", jobsheet::imageDelete);
}

} // namespace standin
