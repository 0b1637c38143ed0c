// What a job card form looks up while it is filled in: the shop's products and brands, the
// laundry's lists and garment master, and the picture delete. The item picker's catalogues are
// in catalogue_endpoints.cpp, the AMC plans in amc_endpoints.cpp.
//
// product_brand_suggestion     search -> status, message, brand: [{brand_manufacturer}]
// delivery_type_list, service_type_list, fabric_type_list -> status, data: [{id, name}]
// garment_list                 -> status, message, garments: [{id, name, price, quantity, fabric_type}]
// garment_create               name, price, quantity, fabric_type -> status, message, garment
// garment_update               garment_id, and any of name, price, quantity, fabric_type -> status, message, garment
// garage_shop_employee_list    page, search -> status, message, data: [{id, username, email, phoneno, countryCode, employee_status}], total_page
// garage_shop_jobcard_image_delete image_id -> status 0 "Image not found." (no job card holds pictures here yet)
// Every one needs a session; a page past the first is empty.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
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

// ---- garment master ----

std::int64_t businessOf(Call& call)
{
    Database& db = call.backend.db;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS garments (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  price TEXT,
  quantity TEXT,
  fabric_type TEXT,
  created_at TEXT,
  updated_at TEXT
);)");
    const std::optional<Json> row = db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> found = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!found)
        throw Refusal("Your account has no business profile yet.");
    const std::int64_t business = *found;
    if (db.queryInt("SELECT COUNT(*) FROM garments WHERE business_id = ?", {business}) == 0) {
        const std::string now = call.backend.timestamp();
        for (const char* seed : {"Shirt", "Trousers", "Saree", "Bedsheet"})
            db.execute("INSERT INTO garments (business_id, name, price, quantity, fabric_type, created_at, updated_at) VALUES (?, ?, '40', '1', '', ?, ?)",
                       {business, std::string(seed), now, now});
    }
    return business;
}

const char* kGarmentColumns = "SELECT id, name, price, quantity, fabric_type FROM garments";

Reply garmentList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Reply reply = Reply::success("Data found");
    reply.body["garments"] = call.backend.db.query(std::string(kGarmentColumns) + " WHERE business_id = ? ORDER BY id", {business});
    return reply;
}

Reply garmentSave(Call& call, bool create)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::string now = call.backend.timestamp();
    std::int64_t id = 0;
    if (create) {
        const std::string name = trimmed(requiredText(call.body, "name"));
        if (name.empty())
            throw Refusal("Please enter the garment name.");
        db.execute("INSERT INTO garments (business_id, name, price, quantity, fabric_type, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {business, name, optionalText(call.body, "price").value_or("0"), optionalText(call.body, "quantity").value_or("1"),
                    optionalText(call.body, "fabric_type").value_or(""), now, now});
        id = db.lastInsertId();
    } else {
        id = requiredInteger(call.body, "garment_id");
        if (!db.queryOne("SELECT id FROM garments WHERE id = ? AND business_id = ?", {id, business}))
            throw Refusal("Garment not found.");
        for (const char* column : {"name", "price", "quantity", "fabric_type"}) {
            if (const auto value = optionalText(call.body, column))
                db.execute(std::string("UPDATE garments SET ") + column + " = ?, updated_at = ? WHERE id = ?", {*value, now, id});
        }
    }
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
    const char* where = " FROM users WHERE business_id = ? AND login_type LIKE '%employee' AND (lower(coalesce(username, '')) LIKE ? "
                        "OR coalesce(phoneno, '') LIKE ?)";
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
    add("delivery_type_list", jobsheet::listUnder("data", jobsheet::numbered({"Pickup", "Home Delivery"}), false));
    add("service_type_list", jobsheet::listUnder("data", jobsheet::numbered({"Wash & Fold", "Dry Clean", "Steam Iron"}), false));
    add("fabric_type_list", jobsheet::listUnder("data", jobsheet::numbered({"Cotton", "Silk", "Wool", "Synthetic"}), false));
    add("garment_list", jobsheet::garmentList);
    add("garment_create", [](Call& call) { return jobsheet::garmentSave(call, true); });
    add("garment_update", [](Call& call) { return jobsheet::garmentSave(call, false); });
    add("garage_shop_employee_list", jobsheet::employeeList);
    add("garage_shop_jobcard_image_delete", jobsheet::imageDelete);
}

} // namespace standin
