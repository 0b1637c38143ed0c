// What the job card's selection cards and the customer's booking pickers read.
//
// garage_shop_vehicle_list   page, search, customer_id -> status 1, message, data, total_page
//                            search matches the number, name and brand and the owner's phone and
//                            name; every row carries the owner's username, phoneno, countryCode,
//                            and the fuel as fuel_type (its fuel_typelist id) and fuel_type_name;
//                            no match is status 1 with an empty list
// customer_job_draft_list    -> status, message, jobsheet_list (the caller's drafts: id,
//                            vehicle_number, vehicle_name, service_name, complaints,
//                            garage_shop_id, garage_shop_name)
//
// customerProducts: the products a business's customer had serviced, for customer_list.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <string>

namespace standin {
namespace {

constexpr std::int64_t kPageSize = 10;

const char* const kTables = R"(
CREATE TABLE IF NOT EXISTS customer_products (
  id INTEGER PRIMARY KEY, customer_id INTEGER NOT NULL, product_id INTEGER NOT NULL, name TEXT, brand_manufacturer TEXT, prod_des TEXT);
CREATE TABLE IF NOT EXISTS booking_drafts (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, vehicle_number TEXT, vehicle_name TEXT, service_name TEXT,
  complaints TEXT, garage_shop_id INTEGER, garage_shop_name TEXT);)";

void ensureTables(Database& db)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'booking_drafts'"))
        return;
    db.transaction([&] {
        db.exec(kTables);
        // The demo customer (9812345670) has two drafts, one of them for the first garage.
        if (db.queryOne("SELECT id FROM users WHERE id = 3 AND phoneno = '9812345670'")) {
            db.execute("INSERT INTO booking_drafts (id, user_id, vehicle_number, vehicle_name, service_name, complaints, garage_shop_id, "
                       "garage_shop_name) VALUES (901, 3, 'MH12AB1234', 'Swift', 'General Service', '[]', 1, 'Kumar Auto Garage'), "
                       "(902, 3, '', '', '', '[{\"id\":1,\"name\":\"Brake noise\"},{\"id\":2,\"name\":\"AC not cooling\"}]', NULL, NULL)");
        }
        // The garage's first customer had a phone serviced.
        if (db.queryOne("SELECT id FROM customers WHERE id = 1"))
            db.execute("INSERT INTO customer_products (id, customer_id, product_id, name, brand_manufacturer, prod_des) VALUES "
                       "(901, 1, 901, 'Galaxy S21', 'Samsung', 'Screen replaced')");
        // The mobile repair shop's customer brought in one of its catalogue phones.
        if (db.queryOne("SELECT id FROM customers WHERE id = 901 AND business_id = 901"))
            db.execute("INSERT INTO customer_products (id, customer_id, product_id, name, brand_manufacturer, prod_des) VALUES "
                       "(902, 901, 901, 'Galaxy A54', 'Samsung', 'Cracked screen')");
    });
}

std::int64_t businessOfCaller(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

Json textOf(const Json& row, const char* key)
{
    const Json value = rowValue(row, key);
    return value.is_null() ? Json("") : value;
}

Reply vehicleSearch(Call& call)
{
    const std::int64_t business = businessOfCaller(call);
    Database& db = call.backend.db;
    std::string where = " WHERE v.business_id = ?";
    SqlParams params{business};
    if (const std::optional<std::int64_t> customer = optionalInteger(call.body, "customer_id")) {
        where += " AND v.user_id = ?";
        params.push_back(*customer);
    }
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    if (!search.empty()) {
        std::string terms;
        for (const char* column : {"v.vehicle_number", "v.vehicle_name", "v.company_brand", "c.phoneno", "c.username"}) {
            terms += std::string(terms.empty() ? "" : " OR ") + column + " LIKE ? ESCAPE '\\'";
            params.push_back(containsPattern(search));
        }
        where += " AND (" + terms + ")";
    }
    const std::string from = " FROM vehicles v LEFT JOIN customers c ON c.id = v.user_id AND c.business_id = v.business_id";
    const std::int64_t total = db.queryInt("SELECT COUNT(*)" + from + where, params);
    const std::int64_t pages = std::max<std::int64_t>(1, (total + kPageSize - 1) / kPageSize);
    const std::int64_t page = std::clamp<std::int64_t>(optionalInteger(call.body, "page").value_or(1), 1, pages + 1);
    params.push_back(kPageSize);
    params.push_back((page - 1) * kPageSize);
    Json rows = Json::array();
    for (const Json& row : db.query("SELECT v.id, v.user_id, v.vehicle_number, v.vehicle_name, v.company_brand, v.vehicle_variant, v.fuel_type, "
                                    "v.model_year, v.created_at, c.username, c.phoneno, c.countryCode, c.email" +
                                        from + where + " ORDER BY v.id DESC LIMIT ? OFFSET ?",
                                    params)) {
        Json out = Json::object();
        for (const char* key : {"id", "user_id", "vehicle_number", "vehicle_name", "company_brand", "vehicle_variant", "model_year", "created_at"})
            out[key] = rowValue(row, key);
        // The fuel goes as its master id, its name beside it.
        const std::optional<std::string> fuel = rowText(row, "fuel_type");
        const std::optional<std::int64_t> fuelId = fuel ? fuelTypeId(*fuel) : std::nullopt;
        out["fuel_type"] = fuelId ? Json(*fuelId) : Json(nullptr);
        out["fuel_type_name"] = fuel ? Json(*fuel) : Json(nullptr);
        for (const char* key : {"username", "phoneno", "countryCode", "email"})
            out[key] = textOf(row, key);
        addVehicleDetails(db, rowInt(row, "id").value_or(0), out);
        rows.push_back(std::move(out));
    }
    Reply reply = Reply::success("Vehicle list");
    reply.body["data"] = std::move(rows);
    reply.body["total_page"] = pages;
    return reply;
}

Reply draftList(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    Json rows = Json::array();
    for (const Json& row : db.query("SELECT * FROM booking_drafts WHERE user_id = ? ORDER BY id DESC", {call.userId.value_or(0)})) {
        Json complaints = Json::parse(rowText(row, "complaints").value_or("[]"), nullptr, false);
        rows.push_back(Json{{"id", rowValue(row, "id")},
                            {"vehicle_number", textOf(row, "vehicle_number")},
                            {"vehicle_name", textOf(row, "vehicle_name")},
                            {"service_name", textOf(row, "service_name")},
                            {"complaints", complaints.is_array() ? complaints : Json::array()},
                            {"garage_shop_id", rowValue(row, "garage_shop_id")},
                            {"garage_shop_name", rowValue(row, "garage_shop_name")}});
    }
    Reply reply = Reply::success("Draft job card list");
    reply.body["jobsheet_list"] = std::move(rows);
    return reply;
}

} // namespace

void ensureBookingDrafts(Database& db) { ensureTables(db); }

Json customerProducts(Database& db, std::int64_t customerId)
{
    ensureTables(db);
    Json out = Json::array();
    for (const Json& row : db.query("SELECT product_id, name, brand_manufacturer, prod_des FROM customer_products WHERE customer_id = ? ORDER BY id",
                                    {customerId}))
        out.push_back(Json{{"product_id", rowValue(row, "product_id")},
                           {"name", textOf(row, "name")},
                           {"brand_manufacturer", textOf(row, "brand_manufacturer")},
                           {"prod_des", textOf(row, "prod_des")}});
    return out;
}

void addSelectionCardEndpoints(EndpointTable& endpoints)
{
    endpoints["garage_shop_vehicle_list"] = {Access::SignedIn, vehicleSearch};
    endpoints["customer_job_draft_list"] = {Access::SignedIn, draftList};
}

} // namespace standin
