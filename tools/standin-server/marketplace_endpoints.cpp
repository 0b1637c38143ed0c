// The marketplace: every other shop's items beside the business's own, the cart and orders.
// Registered after the other tables, so it takes the marketplace list over and adds the other
// shops' items on sale to product_list's "All".
//
// garage_customer_shop_product_list  page, search, owner_tag ("All" or "Own"), listing_type,
//                     min_budget, max_budget, item_condition -> status, message, items: [{id,
//                     profile_id, owner_tag, name, selling_price, mrp, stock_quantity,
//                     unit_of_measure, product_category_name, product_type_name,
//                     brand_manufacturer, sku_item_code_barcode, gst_tax, is_sell_product,
//                     listing_type, item_condition, is_cart, cart_quantity, shop_details:
//                     {id, business_name}}], total_page. "Own" lists the business's own parts.
// product_list        as the catalogue's, each row the business's own (owner_tag "Own", every part
//                     of the business for "Own"); with owner_tag "All", the other shops' items on
//                     sale follow the last page of own items.
// cart_add_remove     product_id, quantity -> status 1, message; the item leaves the cart when
//                     it is in it, else joins it when its stock holds the quantity
//                     (refused: "Product is out of stock")
// order_create        shop_id, total_amount, order_items: [{product_id, quantity, price,
//                     total_price}] -> status 1, message, order_id
// Every one needs a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace standin {

namespace marketplace {

constexpr std::int64_t kOtherShop = 950;
constexpr std::int64_t kPageSize = 10;

struct Seed {
    const char* name;
    double price;
    double mrp;
    const char* stock;
    const char* category;
    const char* type;
    const char* brand;
    const char* sku;
    const char* sell;
    const char* condition;
};

// The second shop's items: six on sale and one kept off the marketplace.
const Seed kSeeds[] = {
    {"Brake Pad Set", 1450, 1800, "25", "Brakes", "Spare", "Bosch", "BP-2201", "Yes", "New"},
    {"Engine Oil 5W-30 (4 L)", 2350, 2600, "40", "Lubricants", "Consumable", "Castrol", "EO-530", "Yes", "New"},
    {"Air Filter", 480, 550, "18", "Filters", "Spare", "Purolator", "AF-118", "Yes", "New"},
    {"Spark Plug Iridium", 620, 700, "60", "Ignition", "Spare", "NGK", "SP-IX6", "Yes", "New"},
    {"Wiper Blade 24 in", 390, 450, "0", "Body", "Accessory", "Bosch", "WB-24", "Yes", "New"},
    {"Car Battery 65 Ah", 6200, 7100, "6", "Electrical", "Spare", "Exide", "BT-65", "Yes", "Refurbished"},
    {"Workshop Jack (in use)", 9000, 9000, "1", "Tools", "Equipment", "Stanley", "WJ-01", "No", "Used"},
};

void ensureTables(Database& db)
{
    db.exec(R"(
CREATE TABLE IF NOT EXISTS market_items (
  id INTEGER PRIMARY KEY, shop_id INTEGER NOT NULL, shop_name TEXT NOT NULL, name TEXT NOT NULL, selling_price REAL,
  mrp REAL, stock_quantity TEXT, unit_of_measure TEXT, product_category_name TEXT, product_type_name TEXT,
  brand_manufacturer TEXT, sku_item_code_barcode TEXT, gst_tax TEXT, is_sell_product TEXT, listing_type TEXT,
  item_condition TEXT);
CREATE TABLE IF NOT EXISTS market_carts (
  user_id INTEGER NOT NULL, item_id INTEGER NOT NULL, quantity INTEGER NOT NULL, PRIMARY KEY (user_id, item_id));
CREATE TABLE IF NOT EXISTS market_orders (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, shop_id TEXT NOT NULL, total_amount TEXT, order_items TEXT NOT NULL);)");
    if (db.queryInt("SELECT COUNT(*) FROM market_items") > 0)
        return;
    std::int64_t id = 95001;
    db.transaction([&] {
        for (const Seed& s : kSeeds) {
            db.execute("INSERT INTO market_items (id, shop_id, shop_name, name, selling_price, mrp, stock_quantity, unit_of_measure, "
                       "product_category_name, product_type_name, brand_manufacturer, sku_item_code_barcode, gst_tax, is_sell_product, "
                       "listing_type, item_condition) VALUES (?, ?, 'Metro Auto Spares', ?, ?, ?, ?, 'Pcs', ?, ?, ?, ?, '18', ?, 'Sell', ?)",
                       {id++, kOtherShop, std::string(s.name), s.price, s.mrp, std::string(s.stock), std::string(s.category),
                        std::string(s.type), std::string(s.brand), std::string(s.sku), std::string(s.sell), std::string(s.condition)});
        }
    });
}

std::string number(const Json& value)
{
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number()) {
        const double v = value.get<double>();
        if (v == double(std::int64_t(v)))
            return std::to_string(std::int64_t(v));
        return std::to_string(v);
    }
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A market row as the marketplace reply carries it, with the caller's cart.
Json marketRow(Database& db, const Json& row, std::int64_t user)
{
    const std::int64_t id = rowInt(row, "id").value_or(0);
    const std::optional<Json> cart = db.queryOne("SELECT quantity FROM market_carts WHERE user_id = ? AND item_id = ?", {user, id});
    Json out = Json::object();
    out["id"] = id;
    out["profile_id"] = rowInt(row, "shop_id").value_or(0);
    out["owner_tag"] = "All";
    for (const char* key : {"name", "stock_quantity", "unit_of_measure", "product_category_name", "product_type_name", "brand_manufacturer",
                            "sku_item_code_barcode", "gst_tax", "is_sell_product", "listing_type", "item_condition"})
        out[key] = rowText(row, key).value_or("");
    out["selling_price"] = number(row.value("selling_price", Json()));
    out["mrp"] = number(row.value("mrp", Json()));
    out["product_image"] = Json::array();
    out["is_cart"] = cart.has_value();
    out["cart_quantity"] = cart ? rowInt(*cart, "quantity").value_or(0) : 0;
    out["is_wishlist"] = false;
    out["shop_details"] = {{"id", rowInt(row, "shop_id").value_or(0)}, {"business_name", rowText(row, "shop_name").value_or("")}};
    return out;
}

// The other shops' items the filters keep; `onSaleOnly` leaves out those marked "No".
std::vector<Json> marketRows(Call& call, bool onSaleOnly)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    const std::string listing = lowerCased(trimmed(optionalText(call.body, "listing_type").value_or("")));
    const std::string condition = lowerCased(trimmed(optionalText(call.body, "item_condition").value_or("")));
    const std::optional<std::string> min = optionalText(call.body, "min_budget");
    const std::optional<std::string> max = optionalText(call.body, "max_budget");
    std::string where = " FROM market_items WHERE instr(lower(name), ?) > 0";
    SqlParams params{search};
    if (!listing.empty()) {
        where += " AND lower(listing_type) = ?";
        params.push_back(listing);
    }
    if (!condition.empty()) {
        where += " AND lower(item_condition) = ?";
        params.push_back(condition);
    }
    if (min && !trimmed(*min).empty()) {
        where += " AND selling_price >= CAST(? AS REAL)";
        params.push_back(trimmed(*min));
    }
    if (max && !trimmed(*max).empty()) {
        where += " AND selling_price <= CAST(? AS REAL)";
        params.push_back(trimmed(*max));
    }
    if (onSaleOnly)
        where += " AND lower(coalesce(is_sell_product, '')) != 'no'";
    std::vector<Json> rows = db.query("SELECT *" + where + " ORDER BY id", params);
    std::vector<Json> out;
    for (const Json& row : rows)
        out.push_back(marketRow(db, row, call.userId.value_or(0)));
    return out;
}

Reply page(Call& call, std::vector<Json> rows)
{
    const std::int64_t page = requestedPage(call.body);
    const std::int64_t pages = (std::int64_t(rows.size()) + kPageSize - 1) / kPageSize;
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * kPageSize; i >= 0 && i < std::int64_t(rows.size()) && items.size() < std::size_t(kPageSize); ++i)
        items.push_back(rows[std::size_t(i)]);
    Reply reply = Reply::success(items.empty() ? "No data found" : "Data found");
    reply.body["items"] = std::move(items);
    reply.body["total_page"] = pages;
    return reply;
}

bool asksOwn(const Call& call) { return lowerCased(trimmed(optionalText(call.body, "owner_tag").value_or(""))) == "own"; }

// Own rows carry "Own"; the shop's own items are for sale unless the form said otherwise.
void tagOwn(Json& rows)
{
    if (!rows.is_array())
        return;
    for (Json& row : rows) {
        row["owner_tag"] = "Own";
        if (!row.contains("is_sell_product") || row["is_sell_product"].is_null())
            row["is_sell_product"] = "Yes";
    }
}

Reply cartAddRemove(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::int64_t user = call.userId.value_or(0);
    const std::int64_t id = requiredInteger(call.body, "product_id");
    const std::int64_t quantity = std::max<std::int64_t>(1, optionalInteger(call.body, "quantity").value_or(1));
    const std::optional<Json> item = db.queryOne("SELECT stock_quantity FROM market_items WHERE id = ?", {id});
    if (!item)
        throw Refusal("Product not found.");
    if (db.queryOne("SELECT item_id FROM market_carts WHERE user_id = ? AND item_id = ?", {user, id})) {
        db.execute("DELETE FROM market_carts WHERE user_id = ? AND item_id = ?", {user, id});
        return Reply::success("Removed from cart");
    }
    const std::string stock = rowText(*item, "stock_quantity").value_or("0");
    const double held = std::atof(stock.c_str());
    if (held < 1)
        throw Refusal("Product is out of stock");
    if (held < double(quantity))
        throw Refusal("Cannot add more than available stock");
    db.execute("INSERT INTO market_carts (user_id, item_id, quantity) VALUES (?, ?, ?)", {user, id, quantity});
    return Reply::success("Added to cart");
}

Reply orderCreate(Call& call)
{
    Database& db = call.backend.db;
    ensureTables(db);
    const std::string shop = trimmed(optionalText(call.body, "shop_id").value_or(""));
    if (shop.empty())
        throw Refusal("Please choose a shop.");
    const Json lines = call.body.value("order_items", Json());
    Json parsed = lines.is_string() ? Json::parse(lines.get<std::string>(), nullptr, false) : lines;
    if (!parsed.is_array() || parsed.empty())
        throw Refusal("Please add an item to the order.");
    db.execute("INSERT INTO market_orders (user_id, shop_id, total_amount, order_items) VALUES (?, ?, ?, ?)",
               {call.userId.value_or(0), shop, optionalText(call.body, "total_amount").value_or(""), parsed.dump()});
    Reply reply = Reply::success("Order placed successfully");
    reply.body["order_id"] = db.lastInsertId();
    return reply;
}

} // namespace marketplace

void addMarketplaceEndpoints(EndpointTable& endpoints)
{
    const auto own = endpoints.find("product_list");
    if (own == endpoints.end())
        return;
    const Handler ownParts = own->second.handler;
    // The business's own parts, each tagged "Own". Every part of its catalogue is its own:
    // "Own" keeps them all, beside the picker's "your" marks.
    const Handler ownItems = [ownParts](Call& call) {
        Reply reply = [&] {
            if (lowerCased(trimmed(optionalText(call.body, "owner_tag").value_or(""))) != "own")
                return ownParts(call);
            Json body = call.body;
            call.body.erase("owner_tag");
            Reply inner = ownParts(call);
            call.body = std::move(body);
            return inner;
        }();
        if (reply.body.is_object())
            for (const char* key : {"items", "vehicle_parts"})
                if (reply.body.contains(key))
                    marketplace::tagOwn(reply.body[key]);
        return reply;
    };
    endpoints["garage_customer_shop_product_list"] = {Access::SignedIn, [ownItems](Call& call) {
        if (marketplace::asksOwn(call))
            return ownItems(call);
        return marketplace::page(call, marketplace::marketRows(call, false));
    }};
    endpoints["product_list"].handler = [ownItems](Call& call) {
        Reply reply = ownItems(call);
        if (!reply.body.is_object())
            return reply;
        const bool all = trimmed(optionalText(call.body, "owner_tag").value_or("")) == "All" && !call.body.contains("product_id");
        if (!all)
            return reply;
        // The other shops' items on sale come after the last page of the business's own.
        const std::int64_t pages = reply.body.value("totalPage", std::int64_t(0));
        const std::int64_t page = requestedPage(call.body);
        if (page != std::max<std::int64_t>(1, pages))
            return reply;
        Json& rows = reply.body["vehicle_parts"];
        if (!rows.is_array())
            rows = Json::array();
        for (Json& row : marketplace::marketRows(call, true))
            rows.push_back(std::move(row));
        reply.body["items"] = rows;
        return reply;
    };
    endpoints["cart_add_remove"] = {Access::SignedIn, marketplace::cartAddRemove};
    endpoints["order_create"] = {Access::SignedIn, marketplace::orderCreate};
}

} // namespace standin
