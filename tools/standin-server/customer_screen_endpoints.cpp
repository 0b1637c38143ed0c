// What the customer master screen needs beyond the picker's customer_list and the generic
// customer saves: enough demo customers of the demo garage for the list to page, and the
// employee's rights enforced on the server.
//
// customer_list        the first list call of the demo garage (type "customer", no customer_id)
//                      adds 23 more customers to its two, so page 2 exists; then as before,
//                      each customer row carrying its vehicle_list (vehicle_id, vehicle_number,
//                      vehicle_name, company_brand, vehicle_variant)
// customer_add_update  an employee needs "EDIT CUSTOMER" for a customer_id, "ADD CUSTOMER" without
// customer_delete      an employee needs "DELETE CUSTOMER"
// A refusal is status 0 with a message.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>
#include <utility>

namespace standin {

namespace customer_screen {

constexpr std::int64_t kDemoGarage = 1;

struct Caller {
    std::int64_t business = 0;
    std::string loginType;
};

Caller callerOf(Call& call)
{
    const std::optional<Json> row =
        call.backend.db.queryOne("SELECT business_id, login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (!row)
        throw Refusal("Unknown user.");
    return {rowInt(*row, "business_id").value_or(0), row->value("login_type", std::string())};
}

// Once per database: the demo garage's further customers, in three cities, one a company.
void seedMoreCustomers(Call& call)
{
    Database& db = call.backend.db;
    db.exec("CREATE TABLE IF NOT EXISTS customer_screen_seed (business_id INTEGER PRIMARY KEY)");
    if (db.queryOne("SELECT business_id FROM customer_screen_seed WHERE business_id = ?", {kDemoGarage}))
        return;
    db.execute("INSERT INTO customer_screen_seed (business_id) VALUES (?)", {kDemoGarage});
    static const char* const names[] = {"Rahul Deshmukh", "Sneha Kulkarni", "Amit Joshi",    "Pooja Shinde",   "Vikram Jadhav", "Kiran More",
                                        "Sunil Pawar",    "Deepa Gokhale",  "Manoj Bhosale", "Swati Apte",     "Rajesh Naik",   "Anjali Kale",
                                        "Suresh Patil",   "Meera Chavan",   "Nitin Gaikwad", "Rekha Salunkhe", "Ajay Thakur",   "Kavya Menon",
                                        "Harish Rane",    "Lata Sawant",    "Prakash Mane",  "Shweta Rao",     "Ganesh Kadam"};
    static const char* const cities[][2] = {{"Pune", "Maharashtra"}, {"Mumbai", "Maharashtra"}, {"Nashik", "Maharashtra"}};
    const std::string now = call.backend.timestamp();
    int i = 0;
    for (const char* name : names) {
        const auto& city = cities[i % 3];
        const std::string phone = "90110" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "100";
        const std::string company = i == 4 ? "Jadhav Logistics" : "";
        db.execute("INSERT INTO customers (business_id, username, phoneno, countryCode, email, company_name, address, city, state, country, "
                   "pin_code, created_at, updated_at) VALUES (?, ?, ?, '+91', '', ?, '', ?, ?, 'India', '', ?, ?)",
                   {kDemoGarage, std::string(name), phone, company, std::string(city[0]), std::string(city[1]), now, now});
        ++i;
    }
}

// Each customer row's own vehicles, newest first, as the list's Vehicle column reads them.
void addVehicles(Call& call, Reply& reply)
{
    if (!reply.body.is_object())
        return;
    const auto rows = reply.body.find("data");
    if (rows == reply.body.end() || !rows->is_array())
        return;
    for (Json& row : *rows) {
        if (!row.is_object() || row.contains("vehicle_list"))
            continue;
        const std::optional<std::int64_t> id = rowInt(row, "id");
        if (!id)
            continue;
        Json vehicles = Json::array();
        for (const Json& v : call.backend.db.query("SELECT id, vehicle_number, vehicle_name, company_brand, vehicle_variant FROM vehicles "
                                                   "WHERE user_id = ? ORDER BY id DESC",
                                                   {*id})) {
            vehicles.push_back({{"vehicle_id", v.value("id", Json())},
                                {"vehicle_number", v.value("vehicle_number", Json())},
                                {"vehicle_name", v.value("vehicle_name", Json())},
                                {"company_brand", v.value("company_brand", Json())},
                                {"vehicle_variant", v.value("vehicle_variant", Json())}});
        }
        row["vehicle_list"] = std::move(vehicles);
    }
}

bool isEmployee(const Caller& caller)
{
    return caller.loginType == "garage_employee" || caller.loginType == "shop_employee";
}

void requireRight(const Caller& caller, const char* right, const char* words)
{
    if (isEmployee(caller) && !employeeHolds(right))
        throw Refusal(std::string("You do not have permission to ") + words + ".");
}

// `next` is the handler registered before this file's.
Handler listing(Handler next)
{
    return [next = std::move(next)](Call& call) {
        const Caller caller = callerOf(call);
        const bool listView = lowerCased(optionalText(call.body, "type").value_or("")) == "customer" && !optionalInteger(call.body, "customer_id");
        if (caller.business == kDemoGarage && listView)
            seedMoreCustomers(call);
        Reply reply = next(call);
        // The ledger's types answer parties, which own no vehicles.
        const std::string type = lowerCased(optionalText(call.body, "type").value_or(""));
        if (type.empty() || type == "customer")
            addVehicles(call, reply);
        return reply;
    };
}

Handler saving(Handler next)
{
    return [next = std::move(next)](Call& call) {
        const Caller caller = callerOf(call);
        if (optionalInteger(call.body, "customer_id"))
            requireRight(caller, "EDIT CUSTOMER", "edit customers");
        else
            requireRight(caller, "ADD CUSTOMER", "add customers");
        return next(call);
    };
}

Handler deleting(Handler next)
{
    return [next = std::move(next)](Call& call) {
        requireRight(callerOf(call), "DELETE CUSTOMER", "delete customers");
        return next(call);
    };
}

} // namespace customer_screen

void addCustomerScreenEndpoints(EndpointTable& endpoints)
{
    const auto wrap = [&endpoints](const char* path, Handler (*wrapper)(Handler)) {
        Endpoint& endpoint = endpoints.at(path);
        endpoint.handler = wrapper(std::move(endpoint.handler));
    };
    wrap("customer_list", customer_screen::listing);
    wrap("customer_add_update", customer_screen::saving);
    wrap("customer_delete", customer_screen::deleting);
}

} // namespace standin
