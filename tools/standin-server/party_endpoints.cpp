// The ledger parties of the accounting screens: cash, bank and expense accounts and account
// customers, kept apart from the business's customers.
//
// customer_list with type     "cash_bank" (cash and bank groups), "cash", "bank" or
//                             "bank_list" (bank groups), "expenses_account" (expense groups),
//                             "account_customer" or "party" (every party); search, page
//                             -> status, message, data (party records), total_page
// account_party_add_update    customer_id (update; none: create), name, company_name,
//                             mobile_number, group_name_id, ... bank_name, ifsc_code,
//                             branch_name, bank_account_number, upi_id, use_for_bank
//                             -> status, message, data (the party)
// account_party_delete        party_id -> status, message
// bank_suggestion             search -> status, bank (list of name)
//
// The first call of a business seeds its parties: 9001 "Cash" (Cash-in-Hand), 9002 "Bank" and
// 9003 "SBI Current A/c" (Bank Accounts; 9002 the account used for bank with two UPI ids kept
// as JSON text, 9003's kept in the old loose bracketed text), 9004 "Shop Rent" (Expenses
// (Indirect)), 9005 "Patil Traders" and 9006 "Sai Spares Suppliers" (account customers, 9006
// with a plain UPI id), 9007 "discount" (Cash-in-Hand; the account receipts book their discount
// to). Party ids start at 9001, above the customers', so a detail asked for
// by id alone finds one or the other.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <string>

namespace standin {
namespace {

// Keeps each business's ledger parties as JSON text, one row per party, and answers requests to
// save, delete and list them. Saving and deleting take the business from the session's user, while
// partyList and ledgerPartyRecord are handed it by their caller. All four run seedLedgerParties
// before touching a row, since that call also creates the table. Saved, listed and single records
// leave through answeredParty, so they share one shape. A party's group name is not stored: it is
// worked out from group_name_id at each read, and the list types filter on it.
constexpr int kPartyPageSize = 10;

// The key is the pair of business and id, because each business is seeded with the same ids from
// 9001. A query by id alone could hit another business's party, so the business belongs in each
// WHERE clause.
const char* const kLedgerPartiesTable = R"(CREATE TABLE IF NOT EXISTS ledger_parties (
  business_id INTEGER NOT NULL, id INTEGER NOT NULL, record TEXT NOT NULL,
  PRIMARY KEY (business_id, id)
))";

// A missing user row and a row that gives no business id end in the same refusal, so callers can
// put the result straight into their queries.
std::int64_t partyBusinessOf(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// `upi` goes in as one plain string even when it holds a JSON list, so the record carries JSON
// text inside JSON. Readers get that text back unparsed, whichever of the seeded forms it has.
Json seedBankDetail(const char* bank, const char* ifsc, const char* account, const char* branch, const char* upi, int useForBank)
{
    return Json{{"bank_name", bank}, {"ifsc_code", ifsc}, {"bank_account_number", account}, {"branch_name", branch},
                {"upi_id", upi},     {"bank_holder_name", ""}, {"use_for_bank", useForBank}};
}

void seedLedgerParties(Database& db, std::int64_t business)
{
    db.exec(kLedgerPartiesTable);
    // An empty ledger is the only sign that seeding is due. A seeded party that was deleted stays
    // away while the business has another row; once its last row is gone, the next call seeds the
    // full set again.
    if (db.queryInt("SELECT COUNT(*) FROM ledger_parties WHERE business_id = ?", {business}) > 0)
        return;
    const std::vector<std::pair<std::int64_t, Json>> parties{
        {9001, Json{{"username", "Cash"}, {"company_name", "Cash"}, {"group_name_id", "10"}, {"registration_type_id", "2"}}},
        {9002, Json{{"username", "Bank"},
                   {"company_name", "Bank"},
                   {"group_name_id", "13"},
                   {"registration_type_id", "2"},
                   {"user_bank_detail", seedBankDetail("HDFC Bank", "HDFC0001234", "50100012345678", "Kothrud",
                                                   R"([{"upi_id":"garage@hdfcbank","is_primary":true},{"upi_id":"garage.pay@okhdfc","is_primary":false}])", 1)}}},
        {9003, Json{{"username", "SBI Current A/c"},
                   {"company_name", "SBI Current A/c"},
                   {"group_name_id", "13"},
                   {"registration_type_id", "2"},
                   {"user_bank_detail", seedBankDetail("State Bank of India", "SBIN0005678", "000000123456789012", "Shivaji Nagar",
                                                   "[upi_id: garage@sbi, is_primary: false]", 0)}}},
        {9004, Json{{"username", "Shop Rent"}, {"company_name", "Shop Rent"}, {"group_name_id", "4"}, {"registration_type_id", "2"}}},
        {9005, Json{{"username", "Suresh Patil"},
                   {"company_name", "Patil Traders"},
                   {"phoneno", "9822011223"},
                   {"countryCode", "+91"},
                   {"city", "Pune"},
                   {"state", "Maharashtra"},
                   {"country", "India"},
                   {"pin_code", "411038"},
                   {"group_name_id", "2"},
                   {"registration_type_id", "2"},
                   {"opening_balance", "1,250.50"}}},
        {9006, Json{{"username", "Sai Spares Suppliers"},
                   {"company_name", "Sai Spares Suppliers"},
                   {"phoneno", "9822044556"},
                   {"countryCode", "+91"},
                   {"group_name_id", "3"},
                   {"registration_type_id", "2"},
                   {"ac_entry_type", "Cr"},
                   {"user_bank_detail", seedBankDetail("Axis Bank", "UTIB0000123", "917010012345678", "Hadapsar", "saispares@okaxis", 0)}}},
        // The account a receipt's discount is booked to: found by its user name in the cash and
        // bank list, never offered as a payment account.
        {9007, Json{{"username", "discount"}, {"company_name", "Discount"}, {"group_name_id", "10"}, {"registration_type_id", "2"}}},
    };
    for (const auto& [id, record] : parties)
        db.execute("INSERT INTO ledger_parties (business_id, id, record) VALUES (?, ?, ?)", {business, id, record.dump()});
}

// Gives any stored value as text: a string as it is, a number through dump(), and a missing or
// null key as "". A group_name_id kept as 10 or as "10" therefore reads the same.
std::string partyText(const Json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || found->is_null())
        return "";
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string partyGroupName(const Json& record)
{
    const std::string id = partyText(record, "group_name_id");
    // Guards std::stoll, which throws on text without digits and on overflow. Only digits pass, so
    // "-1" and "1.5" give no group, and 11 digits at most stay far inside the 64-bit range of
    // about 19.
    if (id.empty() || id.size() > 11 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "";
    return accountGroupName(std::stoll(id)).value_or("");
}

// The record as customer_list answers it: every key a party record carries.
Json answeredParty(std::int64_t id, const Json& record)
{
    Json out{{"id", id}};
    // Each of these keys is put in the reply even when the record lacks it, then as "", so a
    // client need not test for their presence. Numbers come out as text too.
    for (const char* key : {"username", "company_name", "phoneno", "countryCode", "email", "address", "location", "city", "state", "country",
                            "pin_code", "latitude", "longitude", "birthday_date", "anniversary_date", "customer_grade_id", "tag_id", "tags_name",
                            "business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3", "group_name_id",
                            "registration_type_id", "opening_balance", "credit_limit", "credit_days", "TDS", "tax_type", "pan_number",
                            "aadhar_number", "gst_number"})
        out[key] = partyText(record, key);
    // A record without an entry type is answered as "Dr"; the default is not written back to the
    // stored record.
    out["ac_entry_type"] = partyText(record, "ac_entry_type").empty() ? "Dr" : partyText(record, "ac_entry_type");
    out["group_name"] = partyGroupName(record);
    // Bank data goes out twice: nested as stored, and four of its fields again at the top level.
    // upi_id and use_for_bank are found only in the nested object. A party without a bank object
    // gets none of these keys.
    if (const auto bank = record.find("user_bank_detail"); bank != record.end() && bank->is_object()) {
        out["user_bank_detail"] = *bank;
        for (const char* key : {"bank_name", "ifsc_code", "branch_name", "bank_account_number"})
            out[key] = partyText(*bank, key);
    }
    return out;
}

// Sorts by words in the group's name rather than by group id, so a renamed group can change lists.
// For example "Bank Accounts" fits "bank", "bank_list" and "cash_bank" but not "cash". A party
// whose group is unknown has an empty name and appears only under the types that take the whole
// ledger.
bool partyBelongs(const std::string& type, const std::string& group)
{
    const std::string lower = lowerCased(group);
    const bool cash = lower.find("cash") != std::string::npos;
    const bool bank = lower.find("bank") != std::string::npos;
    if (type == "cash_bank")
        return cash || bank;
    if (type == "cash")
        return cash;
    if (type == "bank" || type == "bank_list")
        return bank;
    if (type == "expenses_account")
        return lower.find("expense") != std::string::npos;
    return true; // account_customer, party: the whole ledger
}

// Compares exactly, so the caller must trim and lower-case first. A type added here also needs its
// branch in partyBelongs, or it falls through there and lists every party.
bool isLedgerType(const std::string& type)
{
    for (const char* known : {"cash_bank", "cash", "bank", "bank_list", "expenses_account", "account_customer", "party"})
        if (type == known)
            return true;
    return false;
}

std::optional<Json> storedLedgerParty(Database& db, std::int64_t business, std::int64_t id)
{
    const std::optional<Json> row = db.queryOne("SELECT record FROM ledger_parties WHERE business_id = ? AND id = ?", {business, id});
    if (!row || !(*row)["record"].is_string())
        return std::nullopt;
    // With exceptions turned off, broken text yields a discarded value instead of a throw. A
    // result can thus be present and still be no object, which is why callers check is_object() as
    // well.
    return Json::parse((*row)["record"].get<std::string>(), nullptr, false);
}

// Body keys kept under the record's own names.
const std::vector<std::pair<const char*, const char*>>& ledgerPartyKeys()
{
    // Built once and returned by reference for the life of the process. Most names are the same on
    // both sides; name, mobile_number and country_code are the ones that change. Bank fields are
    // absent because saveLedgerParty puts them in the nested object itself.
    static const std::vector<std::pair<const char*, const char*>> keys{
        {"name", "username"},
        {"company_name", "company_name"},
        {"mobile_number", "phoneno"},
        {"country_code", "countryCode"},
        {"email", "email"},
        {"address", "address"},
        {"location", "location"},
        {"city", "city"},
        {"state", "state"},
        {"country", "country"},
        {"pin_code", "pin_code"},
        {"latitude", "latitude"},
        {"longitude", "longitude"},
        {"birthday_date", "birthday_date"},
        {"anniversary_date", "anniversary_date"},
        {"customer_grade_id", "customer_grade_id"},
        {"tag_id", "tag_id"},
        {"tags_name", "tags_name"},
        {"business_countrycode2", "business_countrycode2"},
        {"business_phoneno2", "business_phoneno2"},
        {"business_countrycode3", "business_countrycode3"},
        {"business_phoneno3", "business_phoneno3"},
        {"group_name_id", "group_name_id"},
        {"registration_type_id", "registration_type_id"},
        {"opening_balance", "opening_balance"},
        {"credit_limit", "credit_limit"},
        {"credit_days", "credit_days"},
        {"ac_entry_type", "ac_entry_type"},
        {"TDS", "TDS"},
        {"tax_type", "tax_type"},
        {"pan_number", "pan_number"},
        {"aadhar_number", "aadhar_number"},
        {"gst_number", "gst_number"},
    };
    return keys;
}

// Merges the request into the stored record and writes the whole record back. Every refusal comes
// before the write, so a rejected request leaves the party as it was.
Reply saveLedgerParty(Call& call)
{
    const std::int64_t business = partyBusinessOf(call);
    Database& db = call.backend.db;
    seedLedgerParties(db, business);
    const std::optional<std::int64_t> id = optionalInteger(call.body, "customer_id");
    Json record = Json::object();
    if (id) {
        const std::optional<Json> stored = storedLedgerParty(db, business, *id);
        if (!stored || !stored->is_object())
            throw Refusal("Party not found.");
        record = *stored;
    }
    // Only keys the request yields a value for are overwritten. An update sending just city keeps
    // the phone number, the group and the rest.
    for (const auto& [key, field] : ledgerPartyKeys()) {
        if (const std::optional<std::string> value = optionalText(call.body, key))
            record[field] = *value;
    }
    // Checked on create only, and either name is enough. Names made of blanks count as empty.
    if (!id && trimmed(partyText(record, "username")).empty() && trimmed(partyText(record, "company_name")).empty())
        throw Refusal("Please enter the party name.");
    // Starts from the stored bank object, so an update with only ifsc_code keeps the account
    // number and branch.
    Json bank = record.contains("user_bank_detail") && record["user_bank_detail"].is_object() ? record["user_bank_detail"] : Json::object();
    bool hasBank = !bank.empty();
    for (const char* key : {"bank_name", "ifsc_code", "branch_name", "bank_account_number", "upi_id"}) {
        if (const std::optional<std::string> value = optionalText(call.body, key)) {
            bank[key] = *value;
            hasBank = true;
        }
    }
    if (const std::optional<std::int64_t> use = optionalInteger(call.body, "use_for_bank")) {
        if (*use != 0 && *use != 1)
            throw Refusal("use_for_bank must be 0 or 1.");
        bank["use_for_bank"] = *use;
        hasBank = true;
    }
    // Without stored or sent bank data no user_bank_detail is written, and answeredParty then
    // leaves the bank keys out. use_for_bank falls back to 0 only when it has never been set, so
    // an earlier 1 survives an update that does not mention it.
    if (hasBank) {
        if (!bank.contains("use_for_bank"))
            bank["use_for_bank"] = 0;
        record["user_bank_detail"] = bank;
    }
    std::int64_t saved = id.value_or(0);
    if (id) {
        db.execute("UPDATE ledger_parties SET record = ? WHERE business_id = ? AND id = ?", {record.dump(), business, *id});
    } else {
        // One above the business's highest id, but at least 9007. With all seven seeds present the
        // next id is 9008; if 9002 were the highest left, 9003 would be raised to 9007.
        saved = std::max<std::int64_t>(9007, db.queryInt("SELECT COALESCE(MAX(id), 0) + 1 FROM ledger_parties WHERE business_id = ?", {business}));
        db.execute("INSERT INTO ledger_parties (business_id, id, record) VALUES (?, ?, ?)", {business, saved, record.dump()});
    }
    Reply reply = Reply::success(id ? "Party updated successfully" : "Party added successfully");
    reply.body["data"] = answeredParty(saved, record);
    return reply;
}

Reply deleteLedgerParty(Call& call)
{
    const std::int64_t business = partyBusinessOf(call);
    const std::int64_t id = requiredInteger(call.body, "party_id");
    Database& db = call.backend.db;
    seedLedgerParties(db, business);
    // The number of rows removed tells whether the id was a ledger party. Only when it is 0 is the
    // customers table tried, and both deletes are bound to the business, so another business's id
    // ends in "Party not found."
    if (db.execute("DELETE FROM ledger_parties WHERE business_id = ? AND id = ?", {business, id}) > 0)
        return Reply::success("Party deleted successfully");
    // A customer used as a party.
    if (db.execute("DELETE FROM customers WHERE id = ? AND business_id = ?", {id, business}) == 0)
        throw Refusal("Party not found.");
    return Reply::success("Party deleted successfully");
}

Reply ledgerBankSuggestions(Call& call)
{
    static const char* const kBanks[] = {"State Bank of India", "HDFC Bank",        "ICICI Bank",           "Axis Bank",
                                         "Bank of Baroda",      "Kotak Mahindra Bank", "Punjab National Bank", "Bank of Maharashtra"};
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    Json banks = Json::array();
    for (const char* name : kBanks) {
        // Matches anywhere in the name, ignoring case: "maha" finds only Bank of Maharashtra,
        // while an empty search returns the whole list.
        if (search.empty() || lowerCased(name).find(search) != std::string::npos)
            banks.push_back(Json{{"name", name}});
    }
    Reply reply = Reply::success("Bank list");
    reply.body["bank"] = std::move(banks);
    return reply;
}

} // namespace

std::optional<Reply> partyList(Call& call, std::int64_t business, const std::string& type)
{
    const std::string kind = lowerCased(trimmed(type));
    // An empty result means the type is not a ledger one, which leaves the answer to the caller.
    // It is returned before anything is seeded or read.
    if (!isLedgerType(kind))
        return std::nullopt;
    Database& db = call.backend.db;
    seedLedgerParties(db, business);
    const std::optional<std::int64_t> only = optionalInteger(call.body, "customer_id");
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    Json matching = Json::array();
    // Filtering happens here rather than in SQL because the names and the group id sit inside the
    // JSON text. Paging comes after it, so total_page counts matching parties only.
    for (const Json& row : db.query("SELECT id, record FROM ledger_parties WHERE business_id = ? ORDER BY id", {business})) {
        const std::int64_t id = rowInt(row, "id").value_or(0);
        const Json record = Json::parse(row["record"].is_string() ? row["record"].get<std::string>() : std::string("{}"), nullptr, false);
        // Drops records that do not parse to an object. A customer_id narrows the list to one
        // party, which must still fit the requested type.
        if (!record.is_object() || (only && *only != id) || !partyBelongs(kind, partyGroupName(record)))
            continue;
        if (!search.empty()) {
            bool hit = false;
            for (const char* key : {"username", "company_name", "phoneno"})
                hit = hit || lowerCased(partyText(record, key)).find(search) != std::string::npos;
            if (!hit)
                continue;
        }
        matching.push_back(answeredParty(id, record));
    }
    const std::int64_t total = std::int64_t(matching.size());
    // Rounds up, with at least one page: 7 parties give (7 + 9) / 10 = 1, 11 give 2, and none
    // still gives 1.
    const std::int64_t pages = std::max<std::int64_t>(1, (total + kPartyPageSize - 1) / kPartyPageSize);
    // Pages below 1 become 1, and pages past the end become the one just after the last, which is
    // empty. With 11 parties page 9 turns into 3, whose first index, 20, is beyond the total, so a
    // client that keeps paging gets no repeated rows.
    const std::int64_t page = std::clamp<std::int64_t>(optionalInteger(call.body, "page").value_or(1), 1, pages + 1);
    Json rows = Json::array();
    for (std::int64_t i = (page - 1) * kPartyPageSize; i < std::min(total, page * kPartyPageSize); ++i)
        rows.push_back(matching[std::size_t(i)]);
    Reply reply = Reply::success("Customer list");
    reply.body["data"] = std::move(rows);
    reply.body["total_page"] = pages;
    return reply;
}

// Seeds first, so a seeded party is found even when this is the business's first call. An unknown
// id and an unreadable record both come back as nothing.
std::optional<Json> ledgerPartyRecord(Call& call, std::int64_t business, std::int64_t id)
{
    seedLedgerParties(call.backend.db, business);
    const std::optional<Json> stored = storedLedgerParty(call.backend.db, business, id);
    if (!stored || !stored->is_object())
        return std::nullopt;
    return answeredParty(id, *stored);
}

// Assigning by name replaces a handler already registered under it. Signed-in access matters here
// because saving and deleting find the business through the session's user.
void addPartyEndpoints(EndpointTable& endpoints)
{
    endpoints["account_party_add_update"] = {Access::SignedIn, saveLedgerParty};
    endpoints["account_party_delete"] = {Access::SignedIn, deleteLedgerParty};
    endpoints["bank_suggestion"] = {Access::SignedIn, ledgerBankSuggestions};
}

} // namespace standin
