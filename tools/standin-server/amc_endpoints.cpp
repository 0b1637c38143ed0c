// AMC plans and their sale: the business's plans with their services, the subscriptions a
// customer or vehicle holds with what is used and left, and the purchase that makes one.
//
// amc_plan_list          customer_id, profile_id -> status, message, plans: [{id, name, price_inr,
//                        offer_price_inr, effective_price, status, is_active, customer_active_plan,
//                        services: [{service_id, service_name, quantity, price}]}]
// amc_subscription_list  customer_id, vehicle_id (the vehicle's owner when no customer) -> status, message,
//                        amc_list: [{id, plan_name, invoice_number, start_date, end_date, shop_name,
//                        payment_status, services: [{service_id, service_name, total_quantity,
//                        used_quantity, remaining_quantity}]}]; none asked for gives an empty list
// purchase_amc           amc_plan_id, customer_id, payment_method, paid_amount -> status, message,
//                        amc_subscription_id, invoice_number
// Every one needs a session and sees the own business only. Each business starts with two
// plans; its first customer holds the first one with one of its services used up.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>
#include <vector>

namespace standin {

namespace amc {

namespace {

// One service a seeded plan includes. The name is matched against the business's
// catalogue_services rows when the plan is seeded, so a spelling that differs from the catalogue
// drops the line without an error.
struct PlanLine {
    const char* service;
    std::int64_t quantity;
    const char* price;
};

// Prices are text because the amc_plans columns are TEXT, so "4999.50" keeps its last zero on the
// way to the client. The effective price is given here and stored as it stands; nothing works it
// out from the other two.
struct PlanSeed {
    const char* name;
    const char* price;
    const char* offer;
    const char* effective;
    std::vector<PlanLine> lines;
};

// Built once, on the first call, and shared by later ones. The order matters: businessOf gives the
// first customer the plan that is inserted first, so putting another plan on top changes the
// sample subscription.
const std::vector<PlanSeed>& planSeeds()
{
    static const std::vector<PlanSeed> seeds = {
        {"Silver Care", "2999", "2499", "2499", {{"General Service", 2, "1200"}, {"Car Wash", 4, "300"}}},
        {"Gold Care",
         "5999",
         "4999.50",
         "4999.50",
         {{"General Service", 4, "1200"}, {"Oil Change", 2, "450"}, {"Wheel Alignment", 2, "600"}, {"Car Wash", 6, "300"}}},
    };
    return seeds;
}

// Copies the plan's services into a new subscription.
void copyAllowances(Database& db, std::int64_t sale, std::int64_t plan)
{
    // The lines are copied, not referred to, so a subscription keeps the quantities it was sold
    // with even if the plan's rows change later. Reading by rowid keeps the plan's order, and the
    // seeding in businessOf counts on that order when it picks the first and last line of the
    // sale.
    for (const Json& line : db.query("SELECT service_id, service_name, quantity FROM amc_plan_services WHERE plan_id = ? ORDER BY rowid", {plan}))
        db.execute("INSERT INTO amc_sale_services (sale_id, service_id, service_name, total_quantity, used_quantity) VALUES (?, ?, ?, ?, 0)",
                   {sale, rowInt(line, "service_id").value_or(0), rowText(line, "service_name").value_or(""), rowInt(line, "quantity").value_or(0)});
}

// Used both by the seeding and by purchase, so sample and bought subscriptions have the same
// shape. It checks nothing itself: the caller must have made sure that the plan and the customer
// belong to the business. Returns the id of the new sale.
std::int64_t recordSale(Call& call, std::int64_t business, std::int64_t customer, std::int64_t plan, const std::string& method, double paid)
{
    Database& db = call.backend.db;
    db.execute("INSERT INTO amc_sales (business_id, customer_id, amc_plan_id, payment_method, paid_amount, created_at) VALUES (?, ?, ?, ?, ?, ?)",
               {business, customer, plan, method, paid, call.backend.timestamp()});
    // Must be read before copyAllowances inserts its own rows, which would move the last insert id
    // on.
    const std::int64_t id = db.lastInsertId();
    // The number is built from the row's id, so it can only be set once the row exists: sale 1
    // becomes AMC-1001, sale 25 becomes AMC-1025.
    db.execute("UPDATE amc_sales SET invoice_number = ? WHERE id = ?", {"AMC-" + std::to_string(1000 + id), id});
    copyAllowances(db, id, plan);
    return id;
}

// The business of the signed-in user, its plans seeded on first use.
std::int64_t businessOf(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    Database& db = call.backend.db;
    db.exec(R"(
CREATE TABLE IF NOT EXISTS amc_plans (
  id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, name TEXT NOT NULL, price_inr TEXT, offer_price_inr TEXT, effective_price TEXT);
CREATE TABLE IF NOT EXISTS amc_plan_services (
  plan_id INTEGER NOT NULL, service_id INTEGER NOT NULL, service_name TEXT, quantity INTEGER NOT NULL, price TEXT);
CREATE TABLE IF NOT EXISTS amc_sales (
  id INTEGER PRIMARY KEY, business_id INTEGER NOT NULL, customer_id INTEGER NOT NULL, amc_plan_id INTEGER NOT NULL,
  payment_method TEXT, paid_amount REAL, invoice_number TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS amc_sale_services (
  sale_id INTEGER NOT NULL, service_id INTEGER NOT NULL, service_name TEXT, total_quantity INTEGER NOT NULL, used_quantity INTEGER NOT NULL);)");
    // The plan rows themselves mark a business as seeded: a single one is enough to skip
    // everything below, including the sample sale.
    if (db.queryInt("SELECT COUNT(*) FROM amc_plans WHERE business_id = ?", {business}) > 0)
        return business;
    std::int64_t firstPlan = 0;
    for (const PlanSeed& seed : planSeeds()) {
        db.execute("INSERT INTO amc_plans (business_id, name, price_inr, offer_price_inr, effective_price) VALUES (?, ?, ?, ?, ?)",
                   {business, std::string(seed.name), std::string(seed.price), std::string(seed.offer), std::string(seed.effective)});
        const std::int64_t plan = db.lastInsertId();
        // Takes the id on the first pass only, while it is still 0.
        if (!firstPlan)
            firstPlan = plan;
        for (const PlanLine& line : seed.lines) {
            const std::optional<Json> service =
                db.queryOne("SELECT id FROM catalogue_services WHERE business_id = ? AND name = ?", {business, std::string(line.service)});
            // A service missing from the catalogue leaves the plan shorter rather than stopping
            // the seeding, since a line without a service id could not be stored.
            if (!service)
                continue;
            db.execute("INSERT INTO amc_plan_services (plan_id, service_id, service_name, quantity, price) VALUES (?, ?, ?, ?, ?)",
                       {plan, rowInt(*service, "id").value_or(0), std::string(line.service), line.quantity, std::string(line.price)});
        }
    }
    // The first customer holds the first plan and has used up its first service.
    if (const std::optional<Json> customer = db.queryOne("SELECT id FROM customers WHERE business_id = ? ORDER BY id LIMIT 1", {business})) {
        // Goes through recordSale, so the sample gets an invoice number and copied services like a
        // real purchase. 2499 is the offer price of the first seeded plan.
        const std::int64_t sale = recordSale(call, business, rowInt(*customer, "id").value_or(0), firstPlan, "Cash", 2499);
        // The lowest rowid is the first copied service. With General Service at 2 in the plan, it
        // ends as 2 used and 0 remaining.
        db.execute("UPDATE amc_sale_services SET used_quantity = total_quantity WHERE sale_id = ? AND rowid = "
                   "(SELECT min(rowid) FROM amc_sale_services WHERE sale_id = ?)",
                   {sale, sale});
        // The last service gets a single use, so Car Wash shows 1 used and 3 of 4 remaining. The
        // test for 0 matters when the sale has just one line: first and last are then the same
        // row, and it must stay used up.
        db.execute("UPDATE amc_sale_services SET used_quantity = 1 WHERE sale_id = ? AND used_quantity = 0 AND rowid = "
                   "(SELECT max(rowid) FROM amc_sale_services WHERE sale_id = ?)",
                   {sale, sale});
    }
    return business;
}

// Treats 0 and negative ids like an absent key, so callers have one case to handle instead of
// three.
std::optional<std::int64_t> positive(const Json& body, const char* key)
{
    const std::optional<std::int64_t> value = optionalInteger(body, key);
    return value && *value > 0 ? value : std::nullopt;
}

// Lists the plans in the order they were created. The customer is optional and changes
// customer_active_plan alone, never which plans are returned.
Reply planList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::optional<std::int64_t> customer = positive(call.body, "customer_id");
    Json plans = Json::array();
    // The loop takes each row by value because it adds fields to it and then moves it into the
    // list.
    for (Json plan : db.query("SELECT id, name, price_inr, offer_price_inr, effective_price FROM amc_plans WHERE business_id = ? ORDER BY id", {business})) {
        const std::int64_t id = rowInt(plan, "id").value_or(0);
        plan["status"] = "active";
        plan["is_active"] = 0;
        // One sale of this plan to this customer is enough, whatever its date. Without a customer
        // id the query is skipped and the plan counts as not held.
        const bool held =
            customer && db.queryInt("SELECT COUNT(*) FROM amc_sales WHERE business_id = ? AND customer_id = ? AND amc_plan_id = ?", {business, *customer, id}) > 0;
        plan["customer_active_plan"] = held ? "active" : "";
        plan["services"] = Json::array();
        for (const Json& line : db.query("SELECT service_id, service_name, quantity, price FROM amc_plan_services WHERE plan_id = ? ORDER BY rowid", {id}))
            plan["services"].push_back(line);
        plans.push_back(std::move(plan));
    }
    Reply reply = Reply::success("Data found");
    reply.body["plans"] = std::move(plans);
    return reply;
}

// Finds the customer first, either directly or through a vehicle, then builds one entry per sale,
// newest first. When no customer can be found the reply is still a success, with an empty list.
Reply subscriptionList(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    std::optional<std::int64_t> customer = positive(call.body, "customer_id");
    if (!customer) {
        // Looked at only when no usable customer_id came, so a customer id wins if both are sent.
        // The business is part of the lookup, so a vehicle of another business finds no owner and
        // the list stays empty.
        if (const std::optional<std::int64_t> vehicle = positive(call.body, "vehicle_id")) {
            const std::optional<Json> row = db.queryOne("SELECT user_id FROM vehicles WHERE id = ? AND business_id = ?", {*vehicle, business});
            customer = row ? rowInt(*row, "user_id") : std::nullopt;
        }
    }
    const std::optional<Json> profile = db.queryOne("SELECT business_name FROM business_profiles WHERE id = ?", {business});
    const std::string shop = profile ? rowText(*profile, "business_name").value_or("") : "";
    Json list = Json::array();
    if (customer) {
        // The end date is not stored but counted as 365 days from the sale, not as a calendar
        // year: a sale on 2024-01-10 ends on 2025-01-09, because that span holds a leap day. The
        // join leaves out a sale whose plan row is gone.
        for (const Json& sale : db.query("SELECT s.id, p.name AS plan_name, s.invoice_number, s.created_at AS start_date, "
                                         "datetime(s.created_at, '+365 days') AS end_date FROM amc_sales s JOIN amc_plans p ON p.id = s.amc_plan_id "
                                         "WHERE s.business_id = ? AND s.customer_id = ? ORDER BY s.id DESC",
                                         {business, *customer})) {
            Json entry = sale;
            entry["shop_name"] = shop;
            entry["payment_status"] = "paid";
            entry["services"] = Json::array();
            // What remains is worked out here from the two stored quantities, so code that records
            // a use has only used_quantity to change.
            for (const Json& line : db.query("SELECT service_id, service_name, total_quantity, used_quantity, total_quantity - used_quantity "
                                             "AS remaining_quantity FROM amc_sale_services WHERE sale_id = ? ORDER BY rowid",
                                             {rowInt(sale, "id").value_or(0)}))
                entry["services"].push_back(line);
            list.push_back(std::move(entry));
        }
    }
    Reply reply = Reply::success(list.empty() ? "No subscriptions" : "Data found");
    reply.body["amc_list"] = std::move(list);
    return reply;
}

// Checks everything before recordSale writes, so a refused purchase leaves no sale behind.
Reply purchase(Call& call)
{
    const std::int64_t business = businessOf(call);
    Database& db = call.backend.db;
    const std::int64_t plan = requiredInteger(call.body, "amc_plan_id");
    const std::int64_t customer = requiredInteger(call.body, "customer_id");
    // A missing amount counts as 0 and is accepted; only a negative one is refused below.
    const double paid = optionalDecimal(call.body, "paid_amount").value_or(0.0);
    // The business is part of this lookup and the next, so an id from another business gets the
    // same answer as one that does not exist.
    if (!db.queryOne("SELECT id FROM amc_plans WHERE id = ? AND business_id = ?", {plan, business}))
        throw Refusal("AMC plan not found.");
    if (!db.queryOne("SELECT id FROM customers WHERE id = ? AND business_id = ?", {customer, business}))
        throw Refusal("Customer not found.");
    if (paid < 0)
        throw Refusal("Please enter a valid amount.");
    const std::int64_t id = recordSale(call, business, customer, plan, optionalText(call.body, "payment_method").value_or("Cash"), paid);
    Reply reply = Reply::success("Subscription purchased successfully");
    reply.body["amc_subscription_id"] = id;
    // Repeats the formula in recordSale instead of reading the row back, so the two must be
    // changed together.
    reply.body["invoice_number"] = "AMC-" + std::to_string(1000 + id);
    return reply;
}

} // namespace

} // namespace amc

void addAmcEndpoints(EndpointTable& endpoints)
{
    // Gives the three paths the same access rule. The table is captured by reference because the
    // entries must land in the caller's table, not in a copy.
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    add("amc_plan_list", amc::planList);
    add("amc_subscription_list", amc::subscriptionList);
    add("purchase_amc", amc::purchase);
}

} // namespace standin
