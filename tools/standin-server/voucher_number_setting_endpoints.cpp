// The voucher numbering rules as a business changes them: the rules the entry form's stand-in
// lists, with each business's saved changes over them (registered after it).
//
// voucher_number_setting_list    -> the rules, each with what was saved for it
// voucher_number_setting_update  voucher_number_setting_id, prefix (up to 6 of A-Z, 0-9, "-", "/";
//                                 absent: none), start_number (1 or more), show_prefix, show_year,
//                                 show_voucher_number, show_document_number_date, cheque_number,
//                                 cheque_date ("on", "off" or "disable") -> status, message; an
//                                 unknown rule, a bad value or a change of a part the server
//                                 locks ("disable") is refused and nothing is stored
//
// The journal's document row is locked, so the page shows a switch it cannot change.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <array>
#include <string>

namespace standin {
namespace {

// Serves each business its voucher numbering rules with its own saved changes laid over them, and
// checks and stores new changes. The list handler registered elsewhere is wrapped: its rules are
// first normalised, then overwritten from the voucher_number_rules table. The update handler runs
// that same wrapped list to find the rule as it currently stands, so its lock check works on the
// values the page was shown. The order of the parts below is shared state of a kind: the update
// binds its values by position, so a reordering or an addition must be matched in the INSERT.
constexpr std::array<const char*, 6> kParts{"show_prefix", "show_year", "show_voucher_number", "show_document_number_date", "cheque_number",
                                            "cheque_date"};

// Runs before every read or write of the table here, so neither handler depends on the other
// having run first. An existing table is left as it is, so a column added here would not reach a
// database that already has it.
void ensureTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS voucher_number_rules (business_id INTEGER NOT NULL, setting_id INTEGER NOT NULL, "
            "prefix TEXT NOT NULL, start_number INTEGER NOT NULL, show_prefix TEXT NOT NULL, show_year TEXT NOT NULL, "
            "show_voucher_number TEXT NOT NULL, show_document_number_date TEXT NOT NULL, cheque_number TEXT NOT NULL, "
            "cheque_date TEXT NOT NULL, PRIMARY KEY (business_id, setting_id))");
}

// A part the rule leaves empty is off.
void normalise(Json& rule)
{
    // Missing, non-string and blank values all become "off", so later code can read every part as
    // a string. Other text is kept exactly as it came, spaces and case included.
    for (const char* part : kParts) {
        if (!rule.contains(part) || !rule[part].is_string() || trimmed(rule[part].get<std::string>()).empty())
            rule[part] = "off";
    }
    // Comes after the loop so that it wins over whatever the rule itself held for this part.
    if (rule.value("voucher_type", std::string()) == "journal_voucher")
        rule["show_document_number_date"] = "disable";
}

// Expects a normalised rule. With no integer id or no saved row, the rule keeps its defaults;
// otherwise the saved row replaces the prefix, the start number and all the parts, a lock
// included. A lock survives this because the update stores "disable" for a part only when it was
// already "disable".
void applySaved(Database& db, std::int64_t business, Json& rule)
{
    if (!rule.contains("id") || !rule["id"].is_number_integer())
        return;
    const std::optional<Json> saved =
        db.queryOne("SELECT * FROM voucher_number_rules WHERE business_id = ? AND setting_id = ?", {business, rule["id"].get<std::int64_t>()});
    if (!saved)
        return;
    rule["prefix"] = rowText(*saved, "prefix").value_or("");
    rule["start_number"] = rowInt(*saved, "start_number").value_or(1);
    for (const char* part : kParts)
        rule[part] = rowText(*saved, part).value_or("off");
}

// Takes the original handler by value and keeps it in the closure, so replacing the table entry
// with the result does not make it call itself.
Handler listWithSaved(Handler inner)
{
    return [inner = std::move(inner)](Call& call) {
        Reply reply = inner(call);
        // A reply without the rules array goes back untouched.
        if (!reply.body.contains("voucher_number_settings") || !reply.body["voucher_number_settings"].is_array())
            return reply;
        const std::int64_t business = seedCatalogue(call);
        Database& db = call.backend.db;
        ensureTable(db);
        // Iterates by reference because both steps edit the reply in place. Normalising must come
        // first: run second, it would force the journal lock over the saved value.
        for (Json& rule : reply.body["voucher_number_settings"]) {
            normalise(rule);
            applySaved(db, business, rule);
        }
        return reply;
    };
}

// An empty prefix passes. Lower case is refused, not converted: "JV-1" is valid, "jv-1" is not.
bool validPrefix(const std::string& prefix)
{
    if (prefix.size() > 6)
        return false;
    for (const char c : prefix)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/'))
            return false;
    return true;
}

Handler update(Handler list)
{
    return [list = std::move(list)](Call& call) {
        const std::int64_t id = requiredInteger(call.body, "voucher_number_setting_id");
        // The rule as the business sees it now.
        Reply current = list(call);
        // Points into current.body, so current has to stay alive and unchanged until the checks
        // below are done.
        const Json* rule = nullptr;
        if (current.body.contains("voucher_number_settings") && current.body["voucher_number_settings"].is_array())
            for (const Json& r : current.body["voucher_number_settings"])
                if (r.value("id", std::int64_t(0)) == id)
                    rule = &r;
        if (!rule)
            throw Refusal("Voucher number setting not found.");
        const std::string prefix = trimmed(optionalText(call.body, "prefix").value_or(""));
        if (!validPrefix(prefix))
            throw Refusal("Prefix may hold up to 6 capital letters, digits, \"-\" and \"/\".");
        const std::int64_t start = optionalInteger(call.body, "start_number").value_or(1);
        if (start < 1)
            throw Refusal("Start number must be 1 or more.");
        std::array<std::string, kParts.size()> values;
        // An omitted part counts as "off", so a request replaces the whole rule and does not merge
        // with it.
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            const std::string stored = rule->value(kParts[i], std::string("off"));
            const std::string sent = lowerCased(trimmed(optionalText(call.body, kParts[i]).value_or("off")));
            if (sent != "on" && sent != "off" && sent != "disable")
                throw Refusal(std::string(kParts[i]) + " must be on, off or disable.");
            // Refuses a mismatch in either direction. Stored "disable" with "on", "off" or nothing
            // sent fails, and so does stored "on" with "disable" sent; "on" to "off" passes.
            if ((stored == "disable") != (sent == "disable"))
                throw Refusal(std::string(kParts[i]) + " is locked.");
            values[i] = sent;
        }
        const std::int64_t business = seedCatalogue(call);
        Database& db = call.backend.db;
        ensureTable(db);
        // Reached only after every check has passed, so a refusal stores nothing. The first save
        // inserts a row, and later ones overwrite it through the primary key.
        db.execute("INSERT INTO voucher_number_rules (business_id, setting_id, prefix, start_number, show_prefix, show_year, "
                   "show_voucher_number, show_document_number_date, cheque_number, cheque_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                   "ON CONFLICT(business_id, setting_id) DO UPDATE SET prefix = excluded.prefix, start_number = excluded.start_number, "
                   "show_prefix = excluded.show_prefix, show_year = excluded.show_year, show_voucher_number = excluded.show_voucher_number, "
                   "show_document_number_date = excluded.show_document_number_date, cheque_number = excluded.cheque_number, "
                   "cheque_date = excluded.cheque_date",
                   {business, id, prefix, start, values[0], values[1], values[2], values[3], values[4], values[5]});
        return Reply::success("Voucher number setting updated successfully.");
    };
}

} // namespace

void addVoucherNumberSettingEndpoints(EndpointTable& endpoints)
{
    // The list endpoint must already be registered; without it, neither the wrapper nor the update
    // endpoint is added.
    const auto found = endpoints.find("voucher_number_setting_list");
    if (found == endpoints.end())
        return;
    // Must precede the next line, which copies the wrapped handler; with the bare one, updates
    // would be checked against rules lacking the defaults, the journal lock and saved changes.
    found->second.handler = listWithSaved(found->second.handler);
    endpoints["voucher_number_setting_update"] = {Access::SignedIn, update(found->second.handler)};
}

} // namespace standin
