// The shared changes of a business: job-card payments, an employee's
// status, image deletes, and the remark threads of job cards, leads and a salesman's garages.
// Their tables are made (and seeded for the demo business) on first use.
//
// garage_shop_jobcard_payment_add     jobsheet_id, payment_amount, payment_by, payment_date,
//                                     payment_type, discount_amount, payment_note -> status, message, payment_id
// garage_shop_jobcard_payment_update  jobsheet_id, payment_id, ... -> status, message
// garage_shop_jobcard_payment_delete  jobsheet_id, payment_id -> status, message
// employee_status_update              employee_id, status -> status, message, employee
// business_image_delete               image_id -> success, message
// user_image_delete                   image_id -> success, message
// *_remark_list                       owner key -> status, message, data
// *_remark_add_update                 owner key, remark, status, remark_id, follow_up -> status, message
// *_remark_delete                     owner key, remark_id -> status, message

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>

namespace standin {

void ensureJobcardPaymentTable(Database& db)
{
    db.exec(R"(
CREATE TABLE IF NOT EXISTS jobcard_payments (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  jobsheet_id INTEGER NOT NULL,
  payment_amount REAL,
  payment_by TEXT,
  payment_date TEXT,
  payment_type TEXT,
  discount_amount REAL,
  payment_note TEXT,
  created_at TEXT,
  updated_at TEXT
);)");
}

bool ownsJobCard(Database& db, std::int64_t business, std::int64_t id)
{
    const auto has = [&db](const char* table) {
        return db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}).has_value();
    };
    return (has("jobcards") && db.queryOne("SELECT id FROM jobcards WHERE id = ? AND business_id = ?", {id, business})) ||
           (has("home_jobcards") && db.queryOne("SELECT id FROM home_jobcards WHERE id = ? AND business_id = ? AND kind = 'jobcard'", {id, business})) ||
           ownsDueCard(db, business, id);
}

namespace changes {

namespace {

void ensureTables(Database& db, const std::string& now)
{
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'remarks'"))
        return;
    ensureJobcardPaymentTable(db);
    db.exec(R"(
CREATE TABLE IF NOT EXISTS remarks (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  family TEXT NOT NULL,
  owner_id TEXT NOT NULL,
  remark TEXT NOT NULL,
  status TEXT,
  follow_up TEXT,
  profile_id INTEGER,
  login_type TEXT,
  customer_id INTEGER,
  created_at TEXT,
  updated_at TEXT
);
)");
    // The demo garage's first job card has a short thread: one line from the customer, one
    // from the garage.
    if (db.queryOne("SELECT id FROM business_profiles WHERE id = 1")) {
        db.execute("INSERT INTO remarks (business_id, family, owner_id, remark, status, profile_id, login_type, customer_id, "
                   "created_at, updated_at) VALUES "
                   "(1, 'jobsheet', '1', 'Please check the brake noise too.', 'Pending', NULL, 'customer', 1, ?, ?), "
                   "(1, 'jobsheet', '1', 'Brake pads ordered, ready by Friday.', 'In Progress', 1, 'garage', 1, ?, ?)",
                   {now, now, now, now});
    }
}

std::int64_t businessOf(Call& call)
{
    ensureTables(call.backend.db, call.backend.timestamp());
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

SqlValue orNull(const std::optional<std::string>& text) { return text ? SqlValue(*text) : SqlValue(nullptr); }
SqlValue orNull(const std::optional<double>& number) { return number ? SqlValue(*number) : SqlValue(nullptr); }

// ---- payments ----

Reply paymentAdd(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t jobsheet = requiredInteger(call.body, "jobsheet_id");
    if (!ownsJobCard(call.backend.db, business, jobsheet))
        throw Refusal("Job card not found.");
    const std::optional<double> amount = optionalDecimal(call.body, "payment_amount");
    const std::optional<double> discount = optionalDecimal(call.body, "discount_amount");
    if (!amount && !discount)
        throw Refusal("Please enter the payment amount.");
    const std::string now = call.backend.timestamp();
    call.backend.db.execute("INSERT INTO jobcard_payments (business_id, jobsheet_id, payment_amount, payment_by, payment_date, "
                            "payment_type, discount_amount, payment_note, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {business, jobsheet, orNull(amount), orNull(optionalText(call.body, "payment_by")), orNull(optionalText(call.body, "payment_date")),
         orNull(optionalText(call.body, "payment_type")), orNull(discount), orNull(optionalText(call.body, "payment_note")), now, now});
    Reply reply = Reply::success("Payment added successfully");
    reply.body["payment_id"] = call.backend.db.lastInsertId();
    return reply;
}

std::int64_t ownPayment(Call& call, std::int64_t business)
{
    const std::int64_t payment = requiredInteger(call.body, "payment_id");
    const std::int64_t jobsheet = requiredInteger(call.body, "jobsheet_id");
    if (!call.backend.db.queryOne("SELECT id FROM jobcard_payments WHERE id = ? AND business_id = ? AND jobsheet_id = ?",
            {payment, business, jobsheet}))
        throw Refusal("Payment not found.");
    return payment;
}

Reply paymentUpdate(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t payment = ownPayment(call, business);
    // A value the client left out (it drops empty ones) keeps what the payment had.
    call.backend.db.execute("UPDATE jobcard_payments SET payment_amount = COALESCE(?, payment_amount), "
                            "payment_by = COALESCE(?, payment_by), payment_date = COALESCE(?, payment_date), "
                            "payment_type = COALESCE(?, payment_type), discount_amount = COALESCE(?, discount_amount), "
                            "updated_at = ? WHERE id = ?",
        {orNull(optionalDecimal(call.body, "payment_amount")), orNull(optionalText(call.body, "payment_by")),
         orNull(optionalText(call.body, "payment_date")), orNull(optionalText(call.body, "payment_type")),
         orNull(optionalDecimal(call.body, "discount_amount")), call.backend.timestamp(), payment});
    return Reply::success("Payment updated successfully");
}

Reply paymentDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t payment = ownPayment(call, business);
    call.backend.db.execute("DELETE FROM jobcard_payments WHERE id = ?", {payment});
    return Reply::success("Payment deleted successfully");
}

// ---- employees ----

std::optional<Json> employeeOf(Call& call, std::int64_t business, std::int64_t employee)
{
    return call.backend.db.queryOne("SELECT * FROM users WHERE id = ? AND business_id = ? AND login_type LIKE '%employee'",
        {employee, business});
}

Reply employeeStatusUpdate(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t employee = requiredInteger(call.body, "employee_id");
    const std::string status = lowerCased(trimmed(requiredText(call.body, "status")));
    if (status != "active" && status != "inactive")
        throw Refusal("Unknown employee status.");
    if (!employeeOf(call, business, employee))
        throw Refusal("Employee not found.");
    call.backend.db.execute("UPDATE users SET employee_status = ?, updated_at = ? WHERE id = ?", {status, call.backend.timestamp(), employee});
    const Json row = *employeeOf(call, business, employee);
    Reply reply = Reply::success("Employee status updated successfully");
    reply.body["employee"] = Json{{"id", rowValue(row, "id")}, {"garage_user_id", rowValue(row, "garage_user_id")},
        {"username", rowValue(row, "username")}, {"email", rowValue(row, "email")}, {"phoneno", rowValue(row, "phoneno")},
        {"countryCode", rowValue(row, "countryCode")}, {"register_status", rowValue(row, "register_status")},
        {"is_block", rowValue(row, "is_block")}, {"employee_status", rowValue(row, "employee_status")},
        {"created_at", rowValue(row, "created_at")}, {"updated_at", rowValue(row, "updated_at")}};
    return reply;
}

// ---- images ----

Reply imageReply(bool deleted, const std::string& message)
{
    Reply reply;
    reply.body["success"] = deleted ? 1 : 0;
    reply.body["message"] = message;
    return reply;
}

Reply businessImageDelete(Call& call)
{
    const std::int64_t business = businessOf(call);
    const std::int64_t image = requiredInteger(call.body, "image_id");
    const int removed = call.backend.db.execute("DELETE FROM business_images WHERE id = ? AND business_id = ?", {image, business});
    return removed > 0 ? imageReply(true, "Image deleted successfully") : imageReply(false, "Image not found.");
}

Reply userImageDelete(Call& call)
{
    // The demo keeps no photos of users: there is nothing of theirs to delete.
    requiredInteger(call.body, "image_id");
    return imageReply(false, "Image not found.");
}

// ---- remarks ----

struct RemarkFamily {
    const char* family;
    const char* ownerKey;
};

constexpr RemarkFamily kJobsheet{"jobsheet", "jobsheet_id"};
constexpr RemarkFamily kLead{"lead", "lead_id"};
constexpr RemarkFamily kSalesman{"salesman", "profile_id"};

Json remarkRow(const Json& row, const RemarkFamily& family, const std::string& businessName)
{
    Json out{{"id", rowValue(row, "id")}, {"customer_id", rowValue(row, "customer_id")}, {"remark", rowValue(row, "remark")},
        {"status", rowValue(row, "status")}, {"profile_id", rowValue(row, "profile_id")}, {"login_type", rowValue(row, "login_type")}};
    if (std::string(family.family) == "jobsheet") {
        // The owner id as the number it names; an id that is no number stays as it was sent.
        const std::string owner = rowText(row, "owner_id").value_or("");
        const bool digits = !owner.empty() && owner.size() < 19 && owner.find_first_not_of("0123456789") == std::string::npos;
        out["jobsheet_id"] = digits ? Json(std::stoll(owner)) : Json(owner);
    }
    out["time_ago"] = rowValue(row, "created_at");
    out["created_date"] = rowValue(row, "created_at");
    out["follow_up"] = rowValue(row, "follow_up");
    out["customer_name"] = rowValue(row, "customer_name");
    out["business_name"] = businessName;
    return out;
}

Reply remarkList(Call& call, const RemarkFamily& family)
{
    const std::int64_t business = businessOf(call);
    const std::string owner = requiredText(call.body, family.ownerKey);
    const std::optional<Json> profile = call.backend.db.queryOne("SELECT business_name FROM business_profiles WHERE id = ?", {business});
    const std::string businessName = profile ? rowText(*profile, "business_name").value_or("") : "";
    Json data = Json::array();
    for (const Json& row : call.backend.db.query(
             "SELECT r.*, c.username AS customer_name FROM remarks r LEFT JOIN customers c ON c.id = r.customer_id "
             "WHERE r.business_id = ? AND r.family = ? AND r.owner_id = ? ORDER BY r.id DESC",
             {business, std::string(family.family), owner}))
        data.push_back(remarkRow(row, family, businessName));
    Reply reply = Reply::success("Remark list");
    reply.body["data"] = std::move(data);
    return reply;
}

Reply remarkAddUpdate(Call& call, const RemarkFamily& family)
{
    const std::int64_t business = businessOf(call);
    const std::string owner = requiredText(call.body, family.ownerKey);
    // A remark may be a status alone: the client drops an empty text from the request.
    const std::string remark = trimmed(optionalText(call.body, "remark").value_or(""));
    const std::optional<std::string> status = optionalText(call.body, "status");
    if (remark.empty() && trimmed(status.value_or("")).empty())
        throw Refusal("Please enter a remark.");
    const std::optional<std::string> followUp = optionalText(call.body, "follow_up");
    const std::string now = call.backend.timestamp();
    if (const std::optional<std::int64_t> id = optionalInteger(call.body, "remark_id")) {
        const int changed = call.backend.db.execute(
            "UPDATE remarks SET remark = ?, status = ?, follow_up = ?, updated_at = ? WHERE id = ? AND business_id = ? AND family = ?",
            {remark, orNull(status), orNull(followUp), now, *id, business, std::string(family.family)});
        if (changed == 0)
            throw Refusal("Remark not found.");
        return Reply::success("Remark updated successfully");
    }
    const std::optional<Json> user = call.backend.db.queryOne("SELECT login_type FROM users WHERE id = ?", {call.userId.value_or(0)});
    call.backend.db.execute("INSERT INTO remarks (business_id, family, owner_id, remark, status, follow_up, profile_id, login_type, "
                            "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {business, std::string(family.family), owner, remark, orNull(status), orNull(followUp), business,
         orNull(user ? rowText(*user, "login_type") : std::nullopt), now, now});
    return Reply::success("Remark added successfully");
}

Reply remarkDelete(Call& call, const RemarkFamily& family)
{
    const std::int64_t business = businessOf(call);
    const std::string owner = requiredText(call.body, family.ownerKey);
    const std::int64_t id = requiredInteger(call.body, "remark_id");
    const int removed = call.backend.db.execute("DELETE FROM remarks WHERE id = ? AND business_id = ? AND family = ? AND owner_id = ?",
        {id, business, std::string(family.family), owner});
    if (removed == 0)
        throw Refusal("Remark not found.");
    return Reply::success("Remark deleted successfully");
}

void addRemarkFamily(EndpointTable& endpoints, const std::string& prefix, const RemarkFamily& family)
{
    endpoints[prefix + "_remark_list"] = {Access::SignedIn, [family](Call& call) { return remarkList(call, family); }};
    endpoints[prefix + "_remark_add_update"] = {Access::SignedIn, [family](Call& call) { return remarkAddUpdate(call, family); }};
    endpoints[prefix + "_remark_delete"] = {Access::SignedIn, [family](Call& call) { return remarkDelete(call, family); }};
}

} // namespace

} // namespace changes

void addChangeEndpoints(EndpointTable& endpoints)
{
    using namespace changes;
    endpoints["garage_shop_jobcard_payment_add"] = {Access::SignedIn, paymentAdd};
    endpoints["garage_shop_jobcard_payment_update"] = {Access::SignedIn, paymentUpdate};
    endpoints["garage_shop_jobcard_payment_delete"] = {Access::SignedIn, paymentDelete};
    endpoints["employee_status_update"] = {Access::SignedIn, employeeStatusUpdate};
    endpoints["business_image_delete"] = {Access::SignedIn, businessImageDelete};
    endpoints["user_image_delete"] = {Access::SignedIn, userImageDelete};
    addRemarkFamily(endpoints, "garage_shop_customer_jobsheet", kJobsheet);
    addRemarkFamily(endpoints, "garage_shop_customer_lead", kLead);
    addRemarkFamily(endpoints, "salesman_garage_shop", kSalesman);
}

} // namespace standin
