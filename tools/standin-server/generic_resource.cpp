/*
 * Turns the description of a table into signed-in endpoints that list, save and delete its rows.
 * addResource hands the description to a ResourceHandlers, which checks it once and is then
 * shared, unchanged, by the endpoint closures. List, save and delete first find the caller's
 * business and limit their work to its rows. A save lets prepareSave complete a copy of the body,
 * checks and writes the fields, then runs afterSave, all within one transaction. The demo set
 * describes customers and vehicles this way, and a vehicle can find or create the customer who
 * owns it.
 */
#include "tools/standin-server/generic_resource.h"

#include "tools/standin-server/endpoints.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

// Names that go into SQL text come from our own tables; this only catches a typo that would
// make them anything but identifiers.
void checkIdentifier(const std::string& name)
{
    // The empty test comes first because name[0] is read next. "user_id" passes, while "2nd" and
    // "user id" do not.
    const bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') &&
                    std::all_of(name.begin(), name.end(), [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                    });
    // A logic_error and not a Refusal, since a bad name is a mistake in the resource description
    // and nothing the caller sent.
    if (!ok)
        throw std::logic_error("not an identifier: '" + name + "'");
}

// The separator goes in only once there is something before it, so "id" and "city" joined by ", "
// give "id, city" with none at either end. It serves both column lists and OR terms.
std::string joined(const std::vector<std::string>& names, const std::string& separator)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : separator) + name;
    return out;
}


// Throws when there is no business, so no handler goes on to build a query without one to limit
// it.
std::int64_t businessOf(Call& call)
{
    const std::optional<Json> row =
        call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Null stands for a field that was not given. Text comes back trimmed and may be empty, and
// write() treats that the same as null.
SqlValue fieldValue(const Json& body, const ResourceField& field)
{
    switch (field.kind) {
    case FieldKind::Integer:
        if (const std::optional<std::int64_t> v = optionalInteger(body, field.requestKey))
            return *v;
        return nullptr;
    case FieldKind::Decimal:
        if (const std::optional<double> v = optionalDecimal(body, field.requestKey))
            return *v;
        return nullptr;
    case FieldKind::Text:
        break;
    }
    if (const std::optional<std::string> v = optionalText(body, field.requestKey))
        return trimmed(*v);
    return nullptr;
}

class ResourceHandlers {
public:
    // Table and column names cannot be bound as parameters and are joined into the SQL text, so
    // all of them are checked here, once, when the endpoints are registered and not at each
    // request.
    explicit ResourceHandlers(Resource resource) : r(std::move(resource))
    {
        checkIdentifier(r.table);
        for (const std::string& c : r.listColumns)
            checkIdentifier(c);
        for (const std::string& c : r.searchColumns)
            checkIdentifier(c);
        for (const auto& [key, column] : r.filters)
            checkIdentifier(column);
        for (const ResourceField& f : r.fields) {
            checkIdentifier(f.column);
            if (!f.references.empty()) {
                checkIdentifier(f.references);
                // write() reads a reference with std::get for a 64-bit integer, which would throw
                // for a value of any other kind.
                if (f.kind != FieldKind::Integer)
                    throw std::logic_error(r.table + "." + f.column + ": a reference must be an integer field");
            }
        }
        // The empty test guards front(). Having id among the columns lets the rows of a list, and
        // the row handed to savedShape, be told apart by it.
        if (r.listColumns.empty() || r.listColumns.front() != "id")
            throw std::logic_error(r.table + ": the listed columns must start with id");
        // The page size is the divisor in the page count, so zero must never reach list().
        if (r.pageSize < 1)
            throw std::logic_error(r.table + ": page size below 1");
    }

    Reply list(Call& call) const
    {
        const std::int64_t business = businessOf(call);
        // The condition and its parameters grow side by side: each added "?" is matched by a push
        // in the same order. The count and the page query share them, so total_page always
        // describes the rows being listed.
        std::string where = " WHERE business_id = ?";
        SqlParams params{business};
        // Sending the id key narrows the list to one record, which lets the same endpoint serve as
        // a lookup.
        if (const std::optional<std::int64_t> id = optionalInteger(call.body, r.idKey)) {
            where += " AND id = ?";
            params.push_back(*id);
        }
        for (const auto& [key, column] : r.filters)
            if (const std::optional<std::string> value = optionalText(call.body, key)) {
                where += " AND " + column + " = ?";
                params.push_back(*value);
            }
        const std::string search = trimmed(optionalText(call.body, "search").value_or(""));
        // A blank search adds no condition. Its pattern would be "%%", which LIKE does not match
        // against NULL, so rows without those values would drop out.
        if (!search.empty() && !r.searchColumns.empty()) {
            std::vector<std::string> terms;
            // The pattern is pushed once for each column because every term has its own "?". The
            // customers' four search columns thus add four equal parameters.
            for (const std::string& column : r.searchColumns) {
                terms.push_back(column + " LIKE ? ESCAPE '\\'");
                params.push_back(containsPattern(search));
            }
            where += " AND (" + joined(terms, " OR ") + ")";
        }

        Database& db = call.backend.db;
        const std::int64_t total = db.queryInt("SELECT COUNT(*) FROM " + r.table + where, params);
        // Rounds up: with a page size of 20, 41 rows give (41 + 19) / 20 = 3 pages. An empty table
        // would give 0, so max lifts it to 1.
        const std::int64_t pages = std::max<std::int64_t>(1, (total + r.pageSize - 1) / r.pageSize);
        // Any page past the last is as empty as the next one, and keeps the offset in range.
        const std::int64_t page = std::clamp<std::int64_t>(optionalInteger(call.body, "page").value_or(1), 1, pages + 1);
        // A copy, as the limit and offset belong only to this query. They must follow in that
        // order: page 3 at 20 rows binds 20 and then 40.
        SqlParams pageParams = params;
        pageParams.push_back(std::int64_t(r.pageSize));
        pageParams.push_back((page - 1) * r.pageSize);
        Json rows = Json::array();
        // Sorting by the unique id puts the newest rows first and gives the pages a fixed order,
        // which LIMIT and OFFSET need to neither repeat nor skip rows.
        for (Json& row : db.query("SELECT " + joined(r.listColumns, ", ") + " FROM " + r.table + where +
                                      " ORDER BY id DESC LIMIT ? OFFSET ?",
                                  pageParams))
            rows.push_back(std::move(row));

        Reply reply = Reply::success(r.noun + " list");
        reply.body["data"] = std::move(rows);
        reply.body["total_page"] = pages;
        return reply;
    }

    Reply save(Call& call, bool mayCreate, bool mayUpdate) const
    {
        const std::int64_t business = businessOf(call);
        // The id is read only where updating is allowed, so an endpoint that only creates ignores
        // one that was sent and inserts a new row.
        const std::optional<std::int64_t> id = mayUpdate ? optionalInteger(call.body, r.idKey) : std::nullopt;
        if (!id && !mayCreate)
            throw Refusal("The " + r.idKey + " field is required.");
        std::int64_t rowId = 0;
        // prepareSave, the write and afterSave share one transaction because they belong together:
        // an owner inserted for a new vehicle should not remain if the vehicle is then refused.
        call.backend.db.transaction([&] {
            rowId = write(call, business, id);
            // afterSave receives the request's own body, not the copy that prepareSave filled in,
            // so a customer_id added there is not visible here.
            if (r.afterSave)
                r.afterSave(call, rowId, call.body);
        });
        // Read back from the table so that the reply also holds the columns an update did not
        // touch. The row was written just above, hence the direct dereference.
        const Json row =
            *call.backend.db.queryOne("SELECT " + joined(r.listColumns, ", ") + " FROM " + r.table + " WHERE id = ?", {rowId});
        Reply reply = Reply::success(r.noun + " saved successfully");
        reply.body[r.savedKey] = r.savedShape ? r.savedShape(row) : row;
        return reply;
    }

    // The row's insert or update; its id.
    std::int64_t write(Call& call, std::int64_t business, std::optional<std::int64_t> id) const
    {
        // prepareSave may change the body, so it works on a copy. It has to run before the loop
        // over the fields, which picks up what it added.
        Json body = call.body;
        if (r.prepareSave)
            r.prepareSave(call, business, body);
        // The pointers refer to elements of r.fields, which stays unchanged for as long as the
        // handlers exist.
        std::vector<std::pair<const ResourceField*, SqlValue>> values;
        for (const ResourceField& field : r.fields) {
            SqlValue value = fieldValue(body, field);
            const bool absent = std::holds_alternative<std::nullptr_t>(value) ||
                                (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
            if (absent) {
                // Required fields are enforced only on insert; an update may send just the fields
                // it changes.
                if (!id && field.required)
                    throw Refusal("The " + field.requestKey + " field is required.");
                // An absent or blank field is left out of the statement altogether: an update
                // keeps the stored value and an insert leaves the column to its default.
                continue;
            }
            if (!field.references.empty()) {
                // The constructor has made sure that a field with a reference is an integer, and
                // null was dealt with above, so this get cannot fail.
                const std::int64_t ref = std::get<std::int64_t>(value);
                // The referenced row must belong to the same business; an id from another one is
                // refused just like an id that does not exist.
                if (!call.backend.db.queryOne("SELECT id FROM " + field.references + " WHERE id = ? AND business_id = ?",
                                              {ref, business}))
                    throw Refusal("No such " + field.requestKey + ": " + std::to_string(ref) + ".");
            }
            values.emplace_back(&field, std::move(value));
        }

        Database& db = call.backend.db;
        const std::string now = call.backend.timestamp();
        std::int64_t rowId = 0;
        if (id) {
            // This check covers both existence and ownership, which is why the UPDATE below can go
            // by id alone.
            if (!db.queryOne("SELECT id FROM " + r.table + " WHERE id = ? AND business_id = ?", {*id, business}))
                throw Refusal(r.noun + " not found.");
            std::string sets;
            SqlParams params;
            for (const auto& [field, value] : values) {
                // Each part ends in a comma and updated_at closes the list, giving for example
                // "city = ?, updated_at = ?". The statement stays valid even when no field was
                // sent.
                sets += field->column + " = ?, ";
                params.push_back(value);
            }
            sets += "updated_at = ?";
            params.push_back(now);
            // Pushed last because the WHERE mark is the last one in the statement.
            params.push_back(*id);
            db.execute("UPDATE " + r.table + " SET " + sets + " WHERE id = ?", params);
            rowId = *id;
        } else {
            // Columns and parameters are filled in the same order, business first and the two
            // timestamps last. Anything added to one needs its partner at the same place in the
            // other.
            std::vector<std::string> columns{"business_id"};
            SqlParams params{business};
            for (const auto& [field, value] : values) {
                columns.push_back(field->column);
                params.push_back(value);
            }
            columns.insert(columns.end(), {"created_at", "updated_at"});
            params.insert(params.end(), {now, now});
            std::string marks;
            for (size_t i = 0; i < columns.size(); ++i)
                marks += i ? ", ?" : "?";
            db.execute("INSERT INTO " + r.table + " (" + joined(columns, ", ") + ") VALUES (" + marks + ")", params);
            // Read straight after the insert, since afterSave may insert rows of its own and
            // change what the database reports as last.
            rowId = db.lastInsertId();
        }
        return rowId;
    }

    Reply remove(Call& call) const
    {
        const std::int64_t business = businessOf(call);
        const std::int64_t id = requiredInteger(call.body, r.idKey);
        // The number of deleted rows tells the outcome: 0 means that the id is unknown or belongs
        // to another business, and both get the same message.
        if (call.backend.db.execute("DELETE FROM " + r.table + " WHERE id = ? AND business_id = ?", {id, business}) == 0)
            throw Refusal(r.noun + " not found.");
        return Reply::success(r.noun + " deleted successfully");
    }

private:
    Resource r;
};

} // namespace

void addResource(EndpointTable& endpoints, Resource resource)
{
    // Each closure holds a share of the handlers, so they live as long as any endpoint uses them.
    // The resource is copied in, as its paths are still read below.
    const auto handlers = std::make_shared<const ResourceHandlers>(resource);
    const auto add = [&](const std::string& path, Handler handler) {
        // An empty path means that the resource does not offer that action.
        if (path.empty())
            return;
        // emplace leaves an existing entry alone and reports it, so a path claimed twice stops the
        // registration and does not silently replace a handler.
        if (!endpoints.emplace(path, Endpoint{Access::SignedIn, std::move(handler)}).second)
            throw std::logic_error("endpoint added twice: " + path);
    };
    add(resource.listEndpoint, [handlers](Call& call) { return handlers->list(call); });
    // One shared path must be added once, as a second add would throw. The id in the body then
    // decides: with it the row is updated, without it one is created.
    if (resource.createEndpoint == resource.updateEndpoint) {
        add(resource.createEndpoint, [handlers](Call& call) { return handlers->save(call, true, true); });
    } else {
        add(resource.createEndpoint, [handlers](Call& call) { return handlers->save(call, true, false); });
        add(resource.updateEndpoint, [handlers](Call& call) { return handlers->save(call, false, true); });
    }
    add(resource.deleteEndpoint, [handlers](Call& call) { return handlers->remove(call); });
}

void addDemoResources(EndpointTable& endpoints)
{
    Resource customers;
    customers.table = "customers";
    customers.noun = "Customer";
    customers.idKey = "customer_id";
    // Each entry gives the request key, the column, the kind, whether an insert requires it, and
    // the table it refers to. Key and column may differ: mobile_number is stored as phoneno.
    customers.fields = {
        {"name", "username", FieldKind::Text, true, ""},
        {"mobile_number", "phoneno", FieldKind::Text, false, ""},
        {"countryCode", "countryCode", FieldKind::Text, false, ""},
        {"email", "email", FieldKind::Text, false, ""},
        {"company_name", "company_name", FieldKind::Text, false, ""},
        {"address", "address", FieldKind::Text, false, ""},
        {"city", "city", FieldKind::Text, false, ""},
        {"state", "state", FieldKind::Text, false, ""},
        {"country", "country", FieldKind::Text, false, ""},
        {"pin_code", "pin_code", FieldKind::Text, false, ""},
        {"gst_number", "gst_number", FieldKind::Text, false, ""},
    };
    customers.listColumns = {"id",   "username", "phoneno", "countryCode", "email",      "company_name", "address",
                             "city", "state",    "country", "pin_code",    "gst_number", "created_at"};
    customers.searchColumns = {"username", "phoneno", "email", "company_name"};
    customers.listEndpoint = "customer_list";
    customers.createEndpoint = "customer_add_update";
    customers.updateEndpoint = "customer_add_update";
    customers.deleteEndpoint = "customer_delete";
    customers.savedKey = "customer";
    // The rest of the body: phones, dates, grade, tags, identity, group, amounts, the lead.
    customers.afterSave = [](Call& call, std::int64_t rowId, const Json& body) { storeCustomerDetails(call.backend.db, rowId, body); };
    // The reply to a save gives the new or updated id as user_id and the phone under its request
    // name, unlike the rows of customer_list, which use the column names.
    customers.savedShape = [](const Json& row) {
        return Json{{"user_id", row["id"]},
                    {"countryCode", row["countryCode"]},
                    {"mobile_number", row["phoneno"]},
                    {"email", row["email"]}};
    };
    addResource(endpoints, std::move(customers));

    Resource vehicles;
    vehicles.table = "vehicles";
    vehicles.noun = "Vehicle";
    vehicles.idKey = "vehicle_id";
    // The owner arrives as customer_id and is stored in user_id. Naming customers as the reference
    // makes write() check that the owner belongs to the same business.
    vehicles.fields = {
        {"customer_id", "user_id", FieldKind::Integer, false, "customers"},
        {"vehicle_number", "vehicle_number", FieldKind::Text, true, ""},
        {"vehicle_name", "vehicle_name", FieldKind::Text, false, ""},
        {"company_brand", "company_brand", FieldKind::Text, false, ""},
        {"vehicle_variant", "vehicle_variant", FieldKind::Text, false, ""},
        {"fuel_type", "fuel_type", FieldKind::Text, false, ""},
        {"model_year", "model_year", FieldKind::Text, false, ""},
    };
    vehicles.listColumns = {"id",           "user_id",         "vehicle_number", "vehicle_name",
                            "company_brand", "vehicle_variant", "fuel_type",      "model_year", "created_at"};
    vehicles.searchColumns = {"vehicle_number", "vehicle_name", "company_brand"};
    // Lets the list show one owner's vehicles: customer_id 5 adds the condition user_id = 5.
    vehicles.filters = {{"customer_id", "user_id"}};
    vehicles.listEndpoint = "garage_shop_vehicle_list";
    vehicles.createEndpoint = "vehicle_registration";
    vehicles.updateEndpoint = "vehicle_reg_update";
    vehicles.deleteEndpoint = "garage_vehicle_delete";
    vehicles.savedKey = "vehicle";
    // A vehicle added with its owner's phone and name and no customer id: the business's
    // customer with that phone owns it, or a new customer made from the owner's fields.
    vehicles.prepareSave = [](Call& call, std::int64_t business, Json& body) {
        // An id that was sent takes precedence over any phone and is checked later, with the other
        // references, in write().
        if (optionalInteger(body, "customer_id"))
            return;
        // business_phoneno is preferred, and mobile_number is read only when the first is absent.
        const std::string phone = trimmed(optionalText(body, "business_phoneno").value_or(optionalText(body, "mobile_number").value_or("")));
        // Without a phone the vehicle is saved with no owner set, which is allowed because
        // customer_id is not a required field.
        if (phone.empty())
            return;
        Database& db = call.backend.db;
        if (const std::optional<Json> known = db.queryOne("SELECT id FROM customers WHERE business_id = ? AND phoneno = ?", {business, phone})) {
            body["customer_id"] = rowValue(*known, "id");
            return;
        }
        const std::string name = trimmed(optionalText(body, "name").value_or(""));
        if (name.empty())
            throw Refusal("Please enter owner name.");
        // Turns a missing or blank field into NULL, so the customer's row does not store empty
        // texts.
        const auto text = [&body](const char* key) {
            const std::string value = trimmed(optionalText(body, key).value_or(""));
            return value.empty() ? SqlValue(nullptr) : SqlValue(value);
        };
        const std::string now = call.backend.timestamp();
        db.execute("INSERT INTO customers (business_id, username, phoneno, countryCode, email, address, city, state, country, pin_code, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {business, name, phone, text("countryCode"), text("email"), text("address"), text("city"), text("state"), text("country"),
                    text("pin_code"), now, now});
        // Handing the new id on through the body lets write() store it like one that was sent. It
        // passes the reference check because the customer was inserted under the same business.
        body["customer_id"] = db.lastInsertId();
    };
    // The rest of the form: dates, masters, reminders, the owner's extras, the used-car values.
    vehicles.afterSave = [](Call& call, std::int64_t rowId, const Json& body) { storeVehicleDetails(call.backend.db, rowId, body); };
    addResource(endpoints, std::move(vehicles));
}

// Makes a LIKE pattern that finds the text anywhere and takes it literally: 50%_a becomes
// %50\%\_a%. It works only in a query that names the backslash with ESCAPE, as list() does.
std::string containsPattern(const std::string& text)
{
    std::string out = "%";
    for (char c : text) {
        // The backslash itself needs escaping too, or one in the text would act on the character
        // after it.
        if (c == '%' || c == '_' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "%";
}

} // namespace standin
