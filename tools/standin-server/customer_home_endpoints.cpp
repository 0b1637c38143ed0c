// What the customer home lists and changes: the businesses near the customer, and the job
// cards, reminders, appointments, inquiries, orders and vehicles the businesses keep for the
// customer, who is known to each business as a customer with the same mobile number. Lists
// page by 10.
//
// user_garage_list                       page, latitude, longitude, search, category_id, sub_category_id,
//                                        service_id ("5,6") -> garage (nearest first with coordinates), total_page
// customer_jobsheet_dashboard_list       page, search, start_date, end_date -> data, total_page
// customer_reminder_jobsheet_list        page, search, start_date, end_date -> data, total_page
// customer_garage_book_appointment_list  -> appointment_lists
// customer_vehicle_list                  page, search -> vehicle, total_page
// customer_book_appointment_status_update  appointment_id, status -> status, message
// lead_list, order_list (signed in as a customer) -> leads, totalPage / orders, total_pages

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/home_tables.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace home {

namespace {

// The number and its country code identify a customer across businesses, so the two are compared
// together wherever this is used.
struct Mobile {
    std::string phoneno;
    std::string countryCode;
};

// Gives the caller's number for the filters below and makes sure the home tables exist before they
// are queried. A call without a user id looks up id 0, and an account that is not found ends in a
// refusal.
Mobile customerOf(Call& call)
{
    ensureTables(call.backend.db, call.backend.timestamp());
    const std::optional<Json> user = call.backend.db.queryOne("SELECT phoneno, countryCode FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (!user)
        throw Refusal("Account not found.");
    return {rowText(*user, "phoneno").value_or(""), rowText(*user, "countryCode").value_or("")};
}

// `alias`.customer_id names one of the businesses' customers with the caller's number.
Filter ofCustomer(const Mobile& mobile, const std::string& alias)
{
    // The customer must match in number and country code and must belong to the same business as
    // the row. The alias is written into the SQL text, so it has to be a fixed table name from the
    // code, while the number and code are bound in that order.
    Filter f;
    f.add("EXISTS (SELECT 1 FROM customers c WHERE c.id = " + alias + ".customer_id AND c.business_id = " + alias +
              ".business_id AND c.phoneno = ? AND c.countryCode = ?)",
          {mobile.phoneno, mobile.countryCode});
    return f;
}

// The short description of a business that goes out as garage_info. It is null when the row's
// business has no profile, so the job card or appointment is still listed.
Json businessInfo(Database& db, const Json& row)
{
    const std::optional<Json> business =
        db.queryOne("SELECT id, business_name, business_city FROM business_profiles WHERE id = ?", {rowInt(row, "business_id").value_or(0)});
    if (!business)
        return nullptr;
    return Json{{"id", rowValue(*business, "id")}, {"business_name", rowValue(*business, "business_name")},
                {"city", rowValue(*business, "business_city")}};
}

// Job cards and reminders share one table and one reply shape; the kind alone tells them apart.
Reply customerJobCards(Call& call, const char* kind)
{
    const Mobile mobile = customerOf(call);
    // Every condition has to be in the filter before pageOf runs, because the rows and the page
    // count both come from it.
    Filter f = ofCustomer(mobile, "home_jobcards");
    f.add("kind = ?", {std::string(kind)});
    f.like(call.body, {"job_card_number", "vehicle_number", "vehicle_name"});
    f.dates(call.body, "jobcard_date");
    // The newest date comes first, and the id orders cards of the same day so that pages do not
    // overlap.
    const Page page = pageOf(call, "home_jobcards", f, "jobcard_date DESC, id DESC");
    Json data = Json::array();
    for (const Json& row : page.rows) {
        Json out = jobCardRow(call.backend.db, row);
        out["garage_info"] = businessInfo(call.backend.db, row);
        data.push_back(std::move(out));
    }
    Reply reply = Reply::success("Job card list");
    reply.body["data"] = std::move(data);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

Reply customerAppointments(Call& call)
{
    const Mobile mobile = customerOf(call);
    const Filter f = ofCustomer(mobile, "home_appointments");
    Json rows = Json::array();
    // The filter's SQL starts with AND, so it needs a condition in front of it; 1 = 1 supplies one
    // that changes nothing. This list is not paged.
    for (const Json& row : call.backend.db.query("SELECT * FROM home_appointments WHERE 1 = 1" + f.sql + " ORDER BY id DESC", f.params)) {
        Json business = businessInfo(call.backend.db, row);
        // time_ago carries the stored appointment date as it is; no elapsed time is worked out
        // here. garage_id is the id of the business that keeps the appointment.
        rows.push_back(Json{{"id", rowValue(row, "id")},
                            {"customer_id", rowValue(row, "customer_id")},
                            {"garage_id", rowValue(row, "business_id")},
                            {"status", rowValue(row, "status")},
                            {"time_ago", rowValue(row, "appointment_date")},
                            {"garage_info", std::move(business)}});
    }
    Reply reply = Reply::success("Appointment list");
    reply.body["appointment_lists"] = std::move(rows);
    return reply;
}

// Changes the status of one of the caller's own appointments. Ownership is tested inside the
// UPDATE itself and not by a separate query beforehand.
Reply appointmentStatus(Call& call)
{
    const Mobile mobile = customerOf(call);
    const std::int64_t id = requiredInteger(call.body, "appointment_id");
    const std::string status = trimmed(requiredText(call.body, "status"));
    // The text is trimmed first, so a status made up only of spaces is refused like an empty one.
    if (status.empty())
        throw Refusal("The status field is required.");
    Filter f = ofCustomer(mobile, "home_appointments");
    // The values follow the placeholders of the UPDATE: status, time and id, and after them the
    // number and country code from the filter.
    SqlParams params{status, call.backend.timestamp(), id};
    params.insert(params.end(), f.params.begin(), f.params.end());
    // No changed row means that the id does not exist or that the appointment belongs to another
    // customer. Both get the same answer.
    if (call.backend.db.execute("UPDATE home_appointments SET status = ?, updated_at = ? WHERE id = ?" + f.sql, params) == 0)
        throw Refusal("Appointment not found.");
    return Reply::success("Appointment status updated successfully");
}

Reply customerVehicles(Call& call)
{
    const Mobile mobile = customerOf(call);
    // Vehicles refer to their customer through user_id where the other tables use customer_id, so
    // ofCustomer does not fit and its condition is written out here.
    Filter f;
    f.add("EXISTS (SELECT 1 FROM customers c WHERE c.id = vehicles.user_id AND c.business_id = vehicles.business_id AND c.phoneno = ? "
          "AND c.countryCode = ?)",
          {mobile.phoneno, mobile.countryCode});
    f.like(call.body, {"vehicle_number", "vehicle_name", "company_brand"});
    const Page page = pageOf(call, "vehicles", f, "id");
    Json rows = Json::array();
    for (const Json& row : page.rows) {
        Json out{{"id", rowValue(row, "id")}, {"user_id", rowValue(row, "user_id")}, {"vehicle_number", rowValue(row, "vehicle_number")},
                 {"vehicle_name", rowValue(row, "vehicle_name")}, {"company_brand", rowValue(row, "company_brand")},
                 {"vehicle_variant", rowValue(row, "vehicle_variant")}, {"model_year", rowValue(row, "model_year")}};
        // Adds further fields to the entry in place, so it must run before the entry is moved into
        // the list.
        addVehicleDetails(call.backend.db, rowInt(row, "id").value_or(0), out);
        rows.push_back(std::move(out));
    }
    Reply reply = Reply::success("Vehicle list");
    reply.body["vehicle"] = std::move(rows);
    reply.body["total_page"] = page.totalPages;
    return reply;
}

// ---- the businesses near the customer ----

double kilometresBetween(double lat1, double lng1, double lat2, double lng2)
{
    constexpr double kEarthKm = 6371.0;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push the root slightly above 1 for points on opposite sides of the globe, where
    // asin would return NaN; the cap prevents that.
    return 2 * kEarthKm * std::asin(std::min(1.0, std::sqrt(a)));
}

// Lists the services a business offers. The id is that of the link between business and service
// and goes out as stored, while service_id points to the registered service and is sent as text. A
// link whose service is no longer registered is left out by the join.
Json businessServices(Database& db, std::int64_t business)
{
    Json out = Json::array();
    for (const Json& row : db.query("SELECT s.id, s.service_id, r.name FROM business_services s JOIN register_services r ON r.id = s.service_id "
                                    "WHERE s.business_id = ? ORDER BY s.id",
                                    {business}))
        out.push_back(Json{{"id", rowValue(row, "id")}, {"service_id", std::to_string(rowInt(row, "service_id").value_or(0))},
                           {"service_name", rowValue(row, "name")}});
    return out;
}

// Filters in SQL but sorts and pages in memory, because the distance is worked out here and not in
// the database. All matching businesses are therefore loaded on every call, whichever page is
// asked for.
Reply nearbyBusinesses(Call& call)
{
    ensureTables(call.backend.db, call.backend.timestamp());
    Database& db = call.backend.db;
    Filter f;
    // Leaves out profiles with a null or empty name. The condition has no placeholder, hence the
    // empty value list.
    f.add("COALESCE(b.business_name, '') <> ''", {});
    f.like(call.body, {"b.business_name", "b.business_city", "b.business_area"});
    if (const std::optional<std::int64_t> category = optionalInteger(call.body, "category_id"))
        f.add("b.category_id = ?", {*category});
    if (const std::optional<std::int64_t> sub = optionalInteger(call.body, "sub_category_id"))
        f.add("b.sub_category_id = ?", {*sub});
    const std::vector<std::int64_t> services = integerList(call.body, "service_id");
    // An empty list must add no condition at all, since an IN over nothing would match no
    // business.
    if (!services.empty()) {
        std::string marks;
        SqlParams values;
        // Builds one placeholder per id: "5,6" gives the marks "?, ?" and the values 5 and 6. A
        // business qualifies when it offers at least one of the services.
        for (const std::int64_t id : services) {
            marks += marks.empty() ? "?" : ", ?";
            values.emplace_back(id);
        }
        f.add("EXISTS (SELECT 1 FROM business_services s WHERE s.business_id = b.id AND s.service_id IN (" + marks + "))", std::move(values));
    }
    // The left joins keep businesses without a category or sub-category; their names are then
    // null. Ordering by id gives the base order that the stable sort below relies on.
    std::vector<Json> rows = db.query("SELECT b.*, c.name AS category_name, sc.name AS sub_category_name FROM business_profiles b "
                                      "LEFT JOIN categories c ON c.id = b.category_id LEFT JOIN sub_categories sc ON sc.id = b.sub_category_id "
                                      "WHERE 1 = 1" + f.sql + " ORDER BY b.id",
                                      f.params);
    const std::optional<double> lat = optionalDecimal(call.body, "latitude");
    const std::optional<double> lng = optionalDecimal(call.body, "longitude");
    std::vector<std::pair<double, Json>> found;
    for (Json& row : rows) {
        // Minus 1 marks an unknown distance. It stays when any of the four coordinates is missing,
        // and no real distance is negative.
        double km = -1;
        const std::optional<double> blat = optionalDecimal(row, "business_latitude");
        const std::optional<double> blng = optionalDecimal(row, "business_longitude");
        if (lat && lng && blat && blng)
            km = kilometresBetween(*lat, *lng, *blat, *blng);
        // The row is moved out, so from here on only found holds usable data.
        found.emplace_back(km, std::move(row));
    }
    // Without the customer's position there is nothing to compare, and the order by id remains.
    if (lat && lng)
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            // Unknown distances count as 1e18 km and so go last; compared as they are, the -1
            // would put them ahead of the nearest garage. Equal distances keep their order by id.
            return (a.first < 0 ? 1e18 : a.first) < (b.first < 0 ? 1e18 : b.first);
        });
    const std::int64_t page = requestedPage(call.body);
    // Converted to a signed 64-bit value because std::min below needs both arguments to be of one
    // type.
    const std::int64_t total = std::int64_t(found.size());
    Json out = Json::array();
    // With 23 businesses, page 2 covers indexes 10 to 19 and page 3 covers 20 to 22. Page 4 starts
    // at 30, beyond the end, and gives an empty list. Services, images and reviews are fetched
    // inside the loop, so only for the businesses on the page.
    for (std::int64_t i = (page - 1) * kPageSize; i < std::min(total, page * kPageSize); ++i) {
        const auto& [km, row] = found[std::size_t(i)];
        Json garage{{"id", rowValue(row, "id")},
                    {"category_id", rowValue(row, "category_id")},
                    {"sub_category_id", rowValue(row, "sub_category_id")},
                    {"business_name", rowValue(row, "business_name")},
                    {"business_address", rowValue(row, "business_address")},
                    {"business_location", rowValue(row, "business_location")},
                    {"business_city", rowValue(row, "business_city")},
                    {"business_state", rowValue(row, "business_state")},
                    {"business_country", rowValue(row, "business_country")},
                    {"business_latitude", rowValue(row, "business_latitude")},
                    {"business_longitude", rowValue(row, "business_longitude")},
                    {"business_countrycode", rowValue(row, "business_countrycode")},
                    {"business_phoneno", rowValue(row, "business_phoneno")},
                    {"category_name", rowValue(row, "category_name")},
                    {"sub_category_name", rowValue(row, "sub_category_name")},
                    {"business_service", businessServices(db, rowInt(row, "id").value_or(0))},
                    {"business_image", garageImages(call, rowInt(row, "id").value_or(0))},
                    {"garage_reviews", garageReviews(db, rowInt(row, "id").value_or(0))}};
        // Both distance fields are absent, not zero or null, when the distance is unknown.
        if (km >= 0) {
            // Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
            garage["distance"] = std::round(km * 100) / 100;
            // The text form has exactly one decimal: 12.3456 km gives 123 tenths, written as "12"
            // and "3" around the point. std::to_string on the double itself would print six
            // decimals.
            garage["distance_km"] = std::to_string(std::llround(km * 10) / 10) + "." + std::to_string(std::llround(km * 10) % 10);
        }
        out.push_back(std::move(garage));
    }
    Reply reply = Reply::success("Garage list");
    reply.body["garage"] = std::move(out);
    // Rounds up, so 23 businesses make 3 pages, and reports one page even when nothing was found.
    reply.body["total_page"] = std::max<std::int64_t>(1, (total + kPageSize - 1) / kPageSize);
    return reply;
}

} // namespace

// Tells whether the caller's account is a customer's, ignoring case and surrounding spaces in the
// login type. A call without a user or with an unknown id counts as not a customer and is not
// refused. It stands outside the unnamed namespace, like the two handlers below, so code elsewhere
// can call it.
bool isCustomerCall(Call& call)
{
    const std::optional<Json> user = call.backend.db.queryOne("SELECT login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    return user && lowerCased(trimmed(rowText(*user, "login_type").value_or(""))) == "customer";
}

// Leads carry the phone number themselves, so they are matched directly and not through the
// customers table. The list spans all businesses the caller has written to.
Reply customerLeads(Call& call)
{
    const Mobile mobile = customerOf(call);
    Filter f;
    f.add("phoneno = ? AND countryCode = ?", {mobile.phoneno, mobile.countryCode});
    f.like(call.body, {"inquiry"});
    f.dates(call.body, "created_at");
    return leadPage(pageOf(call, "home_leads", f, "id DESC"));
}

Reply customerOrders(Call& call)
{
    // The returned number is not needed here. The call is made for its other effects: it creates
    // the home tables and refuses a caller without an account.
    customerOf(call);
    // Orders name their buyer only: the customer's own are those placed under the account's name.
    const std::optional<Json> user = call.backend.db.queryOne("SELECT username FROM users WHERE id = ?", {call.userId.value_or(0)});
    Filter f;
    // Only rows of the type 'order' are listed; other types in the same table are left out.
    f.add("order_type = 'order' AND username = ?", {user ? rowText(*user, "username").value_or("") : std::string()});
    return orderPage(pageOf(call, "home_orders", f, "id DESC"));
}

} // namespace home

// Connects the endpoint names to their handlers, all for signed-in callers.
void addCustomerHomeEndpoints(EndpointTable& endpoints)
{
    using namespace home;
    endpoints["user_garage_list"] = {Access::SignedIn, nearbyBusinesses};
    // The lambdas fix the kind, since an endpoint's handler takes only the call. This is how the
    // two lists share customerJobCards.
    endpoints["customer_jobsheet_dashboard_list"] = {Access::SignedIn, [](Call& call) { return customerJobCards(call, "jobcard"); }};
    endpoints["customer_reminder_jobsheet_list"] = {Access::SignedIn, [](Call& call) { return customerJobCards(call, "reminder"); }};
    endpoints["customer_garage_book_appointment_list"] = {Access::SignedIn, customerAppointments};
    endpoints["customer_vehicle_list"] = {Access::SignedIn, customerVehicles};
    endpoints["customer_book_appointment_status_update"] = {Access::SignedIn, appointmentStatus};
}

} // namespace standin
