// The master lists the forms pick from, with fixed demo rows, and the business's settings.
//
// measurement_unit_list   -> status, message, measurement_units: [{id, name, short_name, sequence, status}]
// vehicle_categorylist    -> status, vehicle_category: [{id, name}]
// vehicle_typelist        vehicle_categorie_id (optional) -> status, vehicle_type: [{id, name}]
// fuel_typelist, gear_typelist, vehicle_colorlist, number_plate_color_list -> status, <list>: [{id, name}]
// gst_tax_list            -> status, message, data: [{id, gst_percentage}]
// hsn_code_search         search, type (optional) -> status, message, data: [{id, hsn_code, type, gst, description}]
// hsn_code_add_update     hsn_code_id (optional), hsn_code, type, description, gst -> status 1, message, data: {id, ...}
//                         (a known id is changed, else a new code is added; the search then answers it)
// product_category_list, shop_product_type_list -> status, product_type: [{id, name, sequence, status}]
// job_card_type_list, work_type_list, reminder_month_list, reminder_km_list, customer_grade_list
// profile_setting_list    -> status, message, data: {profile_setting: {is_*_import ...}}
// Every one needs a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

Json idNames(std::initializer_list<const char*> names)
{
    Json rows = Json::array();
    std::int64_t id = 1;
    for (const char* name : names)
        rows.push_back(Json{{"id", id++}, {"name", name}});
    return rows;
}

Handler listUnder(std::string key, Json rows)
{
    return [key = std::move(key), rows = std::move(rows)](Call&) {
        Reply reply = Reply::success("Data found");
        reply.body[key] = rows;
        return reply;
    };
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

Json measurementUnits()
{
    Json rows = Json::array();
    const struct {
        const char* name;
        const char* shortName;
        int sequence;
    } units[] = {{"Pieces", "pcs", 1}, {"Kilogram", "kg", 2}, {"Litre", "ltr", 3}, {"Metre", "m", 4}, {"Set", "set", 5}, {"Hour", "hr", 6}};
    std::int64_t id = 1;
    for (const auto& u : units)
        rows.push_back(Json{{"id", id++}, {"name", u.name}, {"short_name", u.shortName}, {"sequence", u.sequence}, {"status", "Active"}});
    return rows;
}

Json hsnCodes()
{
    Json rows = Json::array();
    const struct {
        const char* code;
        const char* type;
        const char* gst;
        const char* description;
    } codes[] = {{"8708", "Goods", "28", "Parts and accessories of motor vehicles"},
                 {"4011", "Goods", "28", "New pneumatic tyres, of rubber"},
                 {"2710", "Goods", "18", "Lubricating oils"},
                 {"9987", "Service", "18", "Maintenance and repair services"},
                 {"998714", "Service", "18", "Maintenance and repair of motor vehicles"}};
    std::int64_t id = 1;
    for (const auto& c : codes)
        rows.push_back(Json{{"id", id++}, {"hsn_code", c.code}, {"type", c.type}, {"gst", c.gst}, {"description", c.description}});
    return rows;
}

void ensureHsnTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS hsn_code_changes (id INTEGER PRIMARY KEY, hsn_code TEXT NOT NULL, type TEXT, gst TEXT, description TEXT)");
}

// The fixed codes with the changes the catalogue sent: a changed code in its place, new ones after.
Json currentHsnCodes(Database& db)
{
    ensureHsnTable(db);
    Json rows = hsnCodes();
    for (const Json& changed : db.query("SELECT id, hsn_code, type, gst, description FROM hsn_code_changes ORDER BY id")) {
        Json row{{"id", changed["id"]},
                 {"hsn_code", rowText(changed, "hsn_code").value_or("")},
                 {"type", rowText(changed, "type").value_or("")},
                 {"gst", rowText(changed, "gst").value_or("")},
                 {"description", rowText(changed, "description").value_or("")}};
        const auto same = std::find_if(rows.begin(), rows.end(), [&row](const Json& r) { return r["id"] == row["id"]; });
        if (same != rows.end())
            *same = std::move(row);
        else
            rows.push_back(std::move(row));
    }
    return rows;
}

Reply hsnCodeAddUpdate(Call& call)
{
    Database& db = call.backend.db;
    ensureHsnTable(db);
    const std::string code = trimmed(requiredText(call.body, "hsn_code"));
    if (code.empty())
        throw Refusal("Please enter HSN/SAC Code");
    const std::optional<std::int64_t> id = optionalInteger(call.body, "hsn_code_id");
    const SqlParams values{code, optionalText(call.body, "type").value_or("Goods"), optionalText(call.body, "gst").value_or(""),
                           optionalText(call.body, "description").value_or("")};
    std::int64_t stored = 0;
    if (id && *id > 0) {
        SqlParams withId{*id};
        withId.insert(withId.end(), values.begin(), values.end());
        db.execute("INSERT OR REPLACE INTO hsn_code_changes (id, hsn_code, type, gst, description) VALUES (?, ?, ?, ?, ?)", withId);
        stored = *id;
    } else {
        // New codes number after the fixed ones.
        const std::int64_t next = std::max<std::int64_t>(100, db.queryInt("SELECT coalesce(max(id), 0) + 1 FROM hsn_code_changes", {}));
        SqlParams withId{next};
        withId.insert(withId.end(), values.begin(), values.end());
        db.execute("INSERT INTO hsn_code_changes (id, hsn_code, type, gst, description) VALUES (?, ?, ?, ?, ?)", withId);
        stored = next;
    }
    Reply reply = Reply::success("HSN code saved successfully");
    for (const Json& row : currentHsnCodes(db)) {
        if (row["id"] == stored)
            reply.body["data"] = row;
    }
    return reply;
}

Reply hsnCodeSearch(Call& call)
{
    const std::string search = lower(optionalText(call.body, "search").value_or(""));
    const std::string type = lower(optionalText(call.body, "type").value_or(""));
    Json rows = Json::array();
    for (const Json& row : currentHsnCodes(call.backend.db)) {
        const std::string code = row["hsn_code"].get<std::string>();
        const std::string description = lower(row["description"].get<std::string>());
        if (!type.empty() && lower(row["type"].get<std::string>()) != type)
            continue;
        if (!search.empty() && code.find(search) == std::string::npos && description.find(search) == std::string::npos)
            continue;
        rows.push_back(row);
    }
    Reply reply = Reply::success("Data found");
    reply.body["data"] = std::move(rows);
    return reply;
}

Reply vehicleTypes(Call& call)
{
    // Two-wheelers for category 1, cars and the rest otherwise.
    const std::optional<std::string> category = optionalText(call.body, "vehicle_categorie_id");
    Reply reply = Reply::success("Data found");
    reply.body["vehicle_type"] =
        category && *category == "1" ? idNames({"Scooter", "Motorcycle"}) : idNames({"Hatchback", "Sedan", "SUV", "Scooter", "Motorcycle"});
    return reply;
}

Reply profileSettings(Call&)
{
    Reply reply = Reply::success("Profile settings");
    reply.body["data"] = Json{{"profile_setting",
                               {{"is_customer_import", 1},
                                {"is_vehicle_import", 1},
                                {"is_complaint_import", 0},
                                {"is_service_import", 1},
                                {"is_product_import", 1}}}};
    return reply;
}

Json productTypes(std::initializer_list<const char*> names)
{
    Json rows = idNames(names);
    int sequence = 1;
    for (Json& row : rows) {
        row["sequence"] = std::to_string(sequence++);
        row["status"] = "Active";
    }
    return rows;
}

// The account groups of the ledger: id, name, the group above it and the main group.
struct AccountGroup {
    std::int64_t id;
    const char* name;
    const char* superGroup;
    const char* mainGroup;
};

const std::vector<AccountGroup>& accountGroups()
{
    static const std::vector<AccountGroup> groups{
        {1, "Customer", "Sundry Debtors", "Current Assets"},
        {2, "Sundry Debtors", "Current Assets", "Assets"},
        {3, "Sundry Creditors", "Current Liabilities", "Liabilities"},
        {4, "Expenses (Indirect)", "Expenses (Indirect)", "Expenses"},
        {5, "Expenses (Direct)", "Expenses (Direct)", "Expenses"},
        {6, "DUTIES & TAXES", "Current Liabilities", "Liabilities"},
        {7, "Sales Account", "Income (Trading)", "Income"},
        {8, "Purchase Account", "Expenses (Direct)", "Expenses"},
        {9, "Capital Account", "Capital Account", "Liabilities"},
        {10, "Cash-in-Hand", "Current Assets", "Assets"},
        {11, "Current Liabilities", "Current Liabilities", "Liabilities"},
        {12, "Loans (Liability)", "Loans (Liability)", "Liabilities"},
        {13, "Bank Accounts", "Current Assets", "Assets"},
    };
    return groups;
}

// group_name_list: the groups whose name holds `search` (any letter case), all without one.
Reply groupNames(Call& call)
{
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    Json rows = Json::array();
    for (const AccountGroup& group : accountGroups()) {
        if (!search.empty() && lowerCased(group.name).find(search) == std::string::npos)
            continue;
        rows.push_back(Json{{"id", group.id},
                            {"name", group.name},
                            {"group_display_name", group.name},
                            {"super_group_name", group.superGroup},
                            {"main_group_name", group.mainGroup}});
    }
    Reply reply = Reply::success("Group list");
    reply.body["data"] = std::move(rows);
    return reply;
}

} // namespace

std::optional<std::string> accountGroupName(std::int64_t id)
{
    for (const AccountGroup& group : accountGroups())
        if (group.id == id)
            return std::string(group.name);
    return std::nullopt;
}

const std::vector<std::string>& fuelTypeNames()
{
    static const std::vector<std::string> names{"Petrol", "Diesel", "CNG", "Electric"};
    return names;
}

std::optional<std::int64_t> fuelTypeId(const std::string& name)
{
    const std::vector<std::string>& names = fuelTypeNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (lowerCased(names[i]) == lowerCased(trimmed(name)))
            return std::int64_t(i + 1);
    return std::nullopt;
}

void addLookupEndpoints(EndpointTable& endpoints)
{
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    add("measurement_unit_list", listUnder("measurement_units", measurementUnits()));
    add("vehicle_categorylist", listUnder("vehicle_category", idNames({"Two Wheeler", "Four Wheeler", "Commercial"})));
    add("vehicle_typelist", vehicleTypes);
    Json fuels = Json::array();
    for (std::size_t i = 0; i < fuelTypeNames().size(); ++i)
        fuels.push_back(Json{{"id", std::int64_t(i + 1)}, {"name", fuelTypeNames()[i]}});
    add("fuel_typelist", listUnder("fuel_type", std::move(fuels)));
    add("gear_typelist", listUnder("gear_type", idNames({"Manual", "Automatic"})));
    add("vehicle_colorlist", listUnder("vehicle_color", idNames({"White", "Black", "Silver", "Red", "Blue"})));
    add("number_plate_color_list", listUnder("number_plate_color", idNames({"White", "Yellow", "Green", "Black"})));
    add("gst_tax_list", listUnder("data", Json::array({Json{{"id", 1}, {"gst_percentage", "0"}}, Json{{"id", 2}, {"gst_percentage", "5"}},
                                                      Json{{"id", 3}, {"gst_percentage", "12"}}, Json{{"id", 4}, {"gst_percentage", "18"}},
                                                      Json{{"id", 5}, {"gst_percentage", "28"}}})));
    add("hsn_code_search", hsnCodeSearch);
    add("hsn_code_add_update", hsnCodeAddUpdate);
    add("product_category_list", listUnder("product_type", productTypes({"Engine", "Brakes", "Electricals", "Body", "Tyres"})));
    add("shop_product_type_list", listUnder("product_type", productTypes({"Spare Part", "Accessory", "Lubricant", "Service"})));
    add("job_card_type_list", listUnder("data", idNames({"General Service", "Repair", "Accident", "Warranty"})));
    add("work_type_list", listUnder("data", idNames({"Mechanical", "Electrical", "Body Work", "Painting"})));
    add("reminder_month_list", listUnder("reminder_month", idNames({"1 Month", "3 Months", "6 Months", "12 Months", "30 Days", "90 Days"})));
    add("reminder_km_list", listUnder("reminder_km", idNames({"1000 KM", "3000 KM", "5000 KM", "10000 KM", "1,000 KM", "5,000 KM"})));
    add("customer_grade_list", listUnder("data", idNames({"Gold", "Silver", "Bronze"})));
    add("profile_setting_list", profileSettings);
    add("group_name_list", groupNames);
    add("registration_type_list",
        listUnder("data", Json::array({Json{{"id", 2}, {"name", "UNREGISTERED-CONSUMER"}}, Json{{"id", 3}, {"name", "REGISTERED-REGULAR"}},
                                       Json{{"id", 4}, {"name", "REGISTERED-COMPOSITION"}}})));
}

} // namespace standin
