// The vehicle register's details beyond the vehicles table, and the suggestions of the vehicle
// form.
//
// vehicle_registration, vehicle_reg_update   the whole form body: what the vehicles table does
//                            not hold is kept per vehicle and answered by the vehicle lists
// garage_shop_vehicle_list, customer_vehicle_list   each row also carries the owner's place,
//                            identity and group from the customer, the dates, reminders,
//                            colours, the used-car values, garage_vehicle_add_check "1", and
//                            vehicle_photos and document_images as JSON texts
// vehicle_name_suggestion    search -> status 1, v_name: [{id, v_name, v_company {id, name},
//                            v_variant, v_category, v_type, fuel_type, gear_type}]
// vehicle_company_suggestion search -> status 1, company: [{name}]
// vehicle_variant_suggestion vehicle_type_id, search -> status 1, v_variant: [{name, v_name_id}]
// Every one needs a session; the suggestions match the text anywhere, in any letter case.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace standin {
namespace {

// Both the storing and the listing function call this before they touch the table, so either can
// be the first to run on a fresh database. IF NOT EXISTS makes the repeated calls harmless.
void ensureVehicleDetails(Database& db)
{
    // The primary key keeps one row per vehicle, and the ON CONFLICT clause in storeVehicleDetails
    // depends on it.
    db.exec("CREATE TABLE IF NOT EXISTS vehicle_details (vehicle_id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
}

// The form's keys that the vehicle lists answer again; the owner's contact and the vehicle's
// own columns live in their tables.
const char* const kVehicleKeys[] = {
    "vehicle_category", "vehicle_type", "gear_type", "vehicle_color", "number_plate_color_id", "chassis_no", "engine_no", "purchase_date",
    "policy_no", "insurance_expiry_date", "puc_expiry_date", "reminder_km", "reminder_month_id", "km_driven", "ownership", "rc_status",
    "noc_required", "insurance_type", "exterior_condition", "interior_condition", "engine_condition", "battery_condition", "ac_condition",
    "tyre_condition", "accident_history", "service_required", "remark", "vehicle_photos", "document_images",
};
// These describe the owner but are kept in the vehicle's own body, so two vehicles of one customer
// can hold different values.
const char* const kOwnerKeys[] = {
    "location", "latitude", "longitude", "birthday_date", "anniversary_date", "pan_number", "aadhar_number", "business_countrycode2",
    "business_phoneno2", "business_countrycode3", "business_phoneno3", "customer_grade_id", "group_name_id", "registration_type_id", "tax_type",
};
// Ids the form sends as digit texts and the lists answer as numbers.
const char* const kNumberKeys[] = {"vehicle_category", "vehicle_type", "gear_type", "vehicle_color", "number_plate_color_id",
                                   "reminder_km", "reminder_month_id", "customer_grade_id", "group_name_id", "registration_type_id"};

// The key list affects only how a value is answered: storeVehicleDetails keeps what the form sent,
// and the conversion happens when the row is listed.
bool isVehicleNumberKey(const std::string& key)
{
    return std::any_of(std::begin(kNumberKeys), std::end(kNumberKeys), [&key](const char* k) { return key == k; });
}

// Turns a digit text under one of the number keys into a JSON number, so "2" for vehicle_type
// becomes 2. An empty text, "-1" or "2.5" comes back as it was, and so does a value that is not a
// string or whose key is not in the list, such as km_driven "48000".
Json vehicleValueAsListed(const std::string& key, const Json& value)
{
    if (!value.is_string() || !isVehicleNumberKey(key))
        return value;
    const std::string text = value.get<std::string>();
    // all_of is true for an empty text, so the separate empty check is what keeps "" away from
    // stoll, which throws when it finds no digits.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return value;
    return Json(std::stoll(text));
}

std::string vehicleLower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for the bytes of non-ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return text;
}

// Lower-cases both sides and looks for the search anywhere in the name, so "WIF" finds "Swift". An
// empty search matches every name, which gives the form the full list before anything is typed.
bool vehicleTextMatches(const std::string& name, const std::string& search)
{
    return search.empty() || vehicleLower(name).find(vehicleLower(search)) != std::string::npos;
}

struct VehicleModelSeed {
    std::int64_t id;
    const char* name;
    // Models of one company repeat its id and name: City and Activa both carry 2 and "Honda".
    // companySuggestions relies on the equal name to list the company once.
    std::int64_t companyId;
    const char* company;
    std::int64_t variantId;
    const char* variant;
    std::int64_t categoryId; // vehicle_categorylist
    std::int64_t typeId;     // vehicle_typelist of that category
    std::int64_t fuelId;     // fuel_typelist
    std::int64_t gearId;     // gear_typelist
};

// Category 2 (cars) answers the types Hatchback 1, Sedan 2, SUV 3; category 1 (two-wheelers)
// Scooter 1, Motorcycle 2.
const VehicleModelSeed kModels[] = {
    {1, "Swift", 1, "Maruti Suzuki", 1, "VXI", 2, 1, 1, 1},
    {2, "City", 2, "Honda", 2, "ZX CVT", 2, 2, 1, 2},
    {3, "Creta", 3, "Hyundai", 3, "SX Diesel", 2, 3, 2, 1},
    {4, "Activa", 2, "Honda", 4, "6G", 1, 1, 1, 2},
};

// One row per variant a model is offered in. modelId refers to VehicleModelSeed::id and is
// answered as v_name_id; typeId repeats the model's type so that variantSuggestions can filter
// without looking the model up.
struct VehicleVariantSeed {
    const char* name;
    std::int64_t modelId;
    std::int64_t typeId;
};

const VehicleVariantSeed kVariants[] = {
    {"LXI", 1, 1}, {"VXI", 1, 1}, {"ZXI", 1, 1}, {"V MT", 2, 2}, {"ZX CVT", 2, 2}, {"S Petrol", 3, 3}, {"SX Diesel", 3, 3},
};

// Builds the {id, name} pair the form expects. The seeds hold just ids for type, fuel and gear, so
// nameSuggestions passes an empty name for those.
Json vehicleIdName(std::int64_t id, const char* name) { return Json{{"id", id}, {"name", name}}; }

// Matches the search against the model's name alone, not its company, and answers the hits in the
// order of kModels, each with the ids the form needs to fill its other fields.
Reply nameSuggestions(Call& call)
{
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    // Starting from an explicit array makes a search without hits answer [] instead of null; the
    // status is still success then.
    Json rows = Json::array();
    for (const VehicleModelSeed& m : kModels)
        if (vehicleTextMatches(m.name, search))
            rows.push_back(Json{{"id", m.id},
                                {"v_name", m.name},
                                {"v_company", vehicleIdName(m.companyId, m.company)},
                                {"v_variant", vehicleIdName(m.variantId, m.variant)},
                                {"v_category", vehicleIdName(m.categoryId, m.categoryId == 1 ? "Two Wheeler" : "Car")},
                                {"v_type", vehicleIdName(m.typeId, "")},
                                {"fuel_type", vehicleIdName(m.fuelId, "")},
                                {"gear_type", vehicleIdName(m.gearId, "")}});
    Reply reply = Reply::success("Data found");
    reply.body["v_name"] = std::move(rows);
    return reply;
}

// Matches the company's name and answers each company once. "hon" hits both City and Activa, but
// the second Honda is already in `seen`, so one row comes back.
Reply companySuggestions(Call& call)
{
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    Json rows = Json::array();
    // Holds strings, not pointers, so that std::find compares the text of the names and not the
    // addresses of the literals.
    std::vector<std::string> seen;
    for (const VehicleModelSeed& m : kModels)
        if (vehicleTextMatches(m.company, search) && std::find(seen.begin(), seen.end(), m.company) == seen.end()) {
            seen.emplace_back(m.company);
            rows.push_back(Json{{"name", m.company}});
        }
    Reply reply = Reply::success("Data found");
    reply.body["company"] = std::move(rows);
    return reply;
}

// Combines the optional type with the text search. Type 1 with "xi" gives LXI, VXI and ZXI; "v"
// without a type gives VXI, V MT and ZX CVT.
Reply variantSuggestions(Call& call)
{
    const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
    // An absent type switches the filter off, so variants of every type are considered.
    const std::optional<std::int64_t> type = optionalInteger(call.body, "vehicle_type_id");
    Json rows = Json::array();
    for (const VehicleVariantSeed& v : kVariants)
        if ((!type || v.typeId == *type) && vehicleTextMatches(v.name, search))
            rows.push_back(Json{{"name", v.name}, {"v_name_id", v.modelId}});
    Reply reply = Reply::success("Data found");
    reply.body["v_variant"] = std::move(rows);
    return reply;
}

} // namespace

// Merges the form body into what is already kept for the vehicle. A key that is missing or null
// leaves the old value, while an empty text replaces it. With {km_driven "48000", remark "x"}
// stored, an update carrying just km_driven "50000" keeps the remark. Body keys outside the two
// key lists are not stored.
void storeVehicleDetails(Database& db, std::int64_t vehicleId, const Json& body)
{
    ensureVehicleDetails(db);
    Json kept = Json::object();
    if (const std::optional<Json> old = db.queryOne("SELECT body FROM vehicle_details WHERE vehicle_id = ?", {vehicleId}))
        kept = Json::parse(rowText(*old, "body").value_or("{}"), nullptr, false);
    // With exceptions turned off, parse returns a discarded value for text that is not JSON. That
    // is no object either, so such a row starts again from an empty one instead of failing the
    // save.
    if (!kept.is_object())
        kept = Json::object();
    const auto keep = [&](const char* key) {
        if (body.contains(key) && !body[key].is_null())
            kept[key] = body[key];
    };
    std::for_each(std::begin(kVehicleKeys), std::end(kVehicleKeys), keep);
    std::for_each(std::begin(kOwnerKeys), std::end(kOwnerKeys), keep);
    // Writes the merged object back whole, as a new row or over the existing one, so the old body
    // must have been read before this point.
    db.execute("INSERT INTO vehicle_details (vehicle_id, body) VALUES (?, ?) ON CONFLICT(vehicle_id) DO UPDATE SET body = excluded.body",
               {vehicleId, kept.dump()});
}

// Completes one list row in place, in two layers with different precedence: the customer's contact
// data fills gaps in `out`, then the stored details overwrite whatever `out` holds under their
// keys. Swapping the layers would let a blank stored value be filled from the customer.
void addVehicleDetails(Database& db, std::int64_t vehicleId, Json& out)
{
    ensureVehicleDetails(db);
    out["garage_vehicle_add_check"] = "1";
    // The vehicle's user_id is an id in the customers table, not in users. The customer is looked
    // up together with the vehicle's business, so a customer of another business is not picked up.
    const std::optional<Json> vehicle = db.queryOne("SELECT user_id, business_id FROM vehicles WHERE id = ?", {vehicleId});
    if (const std::optional<std::int64_t> owner = vehicle ? rowInt(*vehicle, "user_id") : std::nullopt)
        if (const std::optional<Json> c = db.queryOne("SELECT username, phoneno, countryCode, email, company_name, address, city, state, country, "
                                                      "pin_code, gst_number FROM customers WHERE id = ? AND business_id = ?",
                                                      {*owner, rowInt(*vehicle, "business_id").value_or(0)}))
            for (const char* key : {"username", "phoneno", "countryCode", "email", "company_name", "address", "city", "state", "country", "pin_code",
                                    "gst_number"})
                if (!out.contains(key) || out[key].is_null() || out[key] == "")
                    out[key] = rowValue(*c, key).is_null() ? Json("") : rowValue(*c, key);
    const std::optional<Json> stored = db.queryOne("SELECT body FROM vehicle_details WHERE vehicle_id = ?", {vehicleId});
    // A vehicle without stored details gets an empty object and the loop below adds nothing. A
    // body that does not parse ends the function early, with the contact data already filled in.
    const Json details = stored ? Json::parse(rowText(*stored, "body").value_or("{}"), nullptr, false) : Json::object();
    if (!details.is_object())
        return;
    for (const auto& [key, value] : details.items())
        out[key] = vehicleValueAsListed(key, value);
}

// Builds a complete demo dealer: account, profile, service, picture, customer, vehicle and vehicle
// details. Nothing here checks for an earlier run and the ids are fixed, so the caller has to see
// to it that it runs once per database.
void seedUsedVehicleDealer(Database& db, const std::string& now)
{
    db.execute("INSERT INTO users (id, username, email, phoneno, countryCode, verify_sms, verify_email, verify_email_at, "
               "register_status, signup_date, category_id, sub_category_id, login_type, currency, business_id, "
               "created_at, updated_at) VALUES (970, 'Farhan Shaikh', 'farhan@autotrust.example', '9876500970', '+91', 1, 1, ?, "
               "4, ?, 7, 7, 'used_vehicle_dealer', '₹', NULL, ?, ?)",
               {now, now, now, now});
    db.execute("INSERT INTO business_profiles (id, owner_user_id, category_id, sub_category_id, business_name, slug, "
               "business_address, business_location, business_area, business_city, business_state, business_country, "
               "business_latitude, business_longitude, business_countrycode, business_phoneno, business_email, "
               "about_business, created_at, updated_at) VALUES (970, 970, 7, 7, 'Auto Trust Cars', 'auto-trust-cars', "
               "'3 Nagar Road', 'Near Viman Nagar Chowk', 'Viman Nagar', 'Pune', 'Maharashtra', 'India', '18.5679', '73.9143', "
               "'+91', '9876500970', 'contact@autotrust.example', 'Certified used cars', ?, ?)",
               {now, now});
    // The account and the profile name each other. The account therefore goes in first with a NULL
    // business_id, and the link is closed here once the profile exists.
    db.execute("UPDATE users SET business_id = 970 WHERE id = 970");
    // A business the customers find near them, as the others: a service and a picture.
    db.execute("INSERT INTO business_services (business_id, service_id) VALUES (970, 16)");
    db.execute("INSERT INTO business_images (business_id, image_url, status) VALUES (970, '/garage-images/970-1.bmp', '1')");
    db.execute("INSERT INTO customers (id, business_id, username, phoneno, countryCode, email, address, city, state, "
               "country, pin_code, created_at, updated_at) VALUES (970, 970, 'Neha Gupta', '9845678903', '+91', "
               "'neha.gupta@example.com', '15 Airport Road', 'Pune', 'Maharashtra', 'India', '411014', ?, ?)",
               {now, now});
    // The three 970s are the vehicle, its business and its owner. The owner is the customer
    // inserted just above, whose contact data addVehicleDetails then finds.
    db.execute("INSERT INTO vehicles (id, business_id, user_id, vehicle_number, vehicle_name, company_brand, "
               "vehicle_variant, fuel_type, model_year, created_at, updated_at) VALUES "
               "(970, 970, 970, 'MH12GH3456', 'City', 'Honda', 'ZX CVT', 'Petrol', '2018', ?, ?)",
               {now, now});
    // Goes through the same function as a submitted form, so the ids are given as digit texts and
    // turn into numbers when listed. The pictures and documents are JSON texts inside strings, the
    // form in which addressPictures expects to find and parse them.
    storeVehicleDetails(db, 970,
                        Json{{"vehicle_category", "2"},
                             {"vehicle_type", "2"},
                             {"gear_type", "2"},
                             {"purchase_date", "2018-06-12T00:00:00.000"},
                             {"insurance_expiry_date", "2026-03-31T00:00:00.000"},
                             {"km_driven", "48000"},
                             {"ownership", "2nd Owner"},
                             {"rc_status", "Available"},
                             {"noc_required", "No"},
                             {"insurance_type", "Comprehensive"},
                             {"exterior_condition", "Good Condition"},
                             {"interior_condition", "Excellent"},
                             {"engine_condition", "Good Condition"},
                             {"battery_condition", "Average"},
                             {"ac_condition", "Excellent"},
                             {"tyre_condition", "Average"},
                             {"accident_history", "No Accident"},
                             {"service_required", "No"},
                             {"remark", "Single-city car, full service history"},
                             {"vehicle_photos", R"(["/garage-images/970-2.bmp","/garage-images/970-3.bmp"])"},
                             {"document_images", R"([{"name":"RC Book","image":"/garage-images/970-4.bmp"}])"}});
}

// Assigning by name replaces a handler already registered under it, so the order of registration
// decides which one answers.
void addVehicleEndpoints(EndpointTable& endpoints)
{
    endpoints["vehicle_name_suggestion"] = {Access::SignedIn, nameSuggestions};
    endpoints["vehicle_company_suggestion"] = {Access::SignedIn, companySuggestions};
    endpoints["vehicle_variant_suggestion"] = {Access::SignedIn, variantSuggestions};
}

} // namespace standin
