// The account groups. The standard groups (ids 1 to 15, business 0) are system groups; each
// business gets two groups of its own on first use, one under "Current Assets".
//
// group_name_list        search (name, any case) -> data: flat list of groups with is_editable,
//                        under_group_id/_name, super_group_name, main_group_name, sequence
// under_group_name_list  {} -> data: [{main_group, group: [...]}], in main-group order
// group_name_add_update  name, group_display_name, under_group_id, sequence, group_id (update)
//                        -> status 1, or status 0 with a message (blank name, a group under
//                        itself, an unknown under group, a system group)
// group_name_delete      group_id -> status 1, or status 0 for a system or unknown group
// GET /api/group_name_list_export?format=pdf|excel -> a one-page PDF or a CSV spreadsheet

#include "tools/standin-server/account_group_endpoints.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <vector>

namespace standin {

namespace {

// One row of the fixed list that fills a new account_groups table.
struct StandardGroup {
    std::int64_t id;
    const char* name;
    std::int64_t under; // 0: none
    const char* mainGroup;
};

// The customer and party lists' standard groups first, in their order and with their ids.
const std::vector<StandardGroup>& standardGroups()
{
    // The ids are fixed, because "under" refers to them and groupsOf puts its own two groups under
    // 14 and 15. A row may name a parent further down: Customer (1) is under Sundry Debtors (2),
    // which is under Current Assets (14). Each mainGroup must equal its parent's, as nothing here
    // checks it.
    static const std::vector<StandardGroup> groups{
        {1, "Customer", 2, "ASSETS"},
        {2, "Sundry Debtors", 14, "ASSETS"},
        {3, "Sundry Creditors", 11, "LIABILITIES"},
        {4, "Expenses (Indirect)", 0, "EXPENSES"},
        {5, "Expenses (Direct)", 0, "EXPENSES"},
        {6, "DUTIES & TAXES", 11, "LIABILITIES"},
        {7, "Sales Account", 15, "INCOME"},
        {8, "Purchase Account", 5, "EXPENSES"},
        {9, "Capital Account", 0, "LIABILITIES"},
        {10, "Cash-in-Hand", 14, "ASSETS"},
        {11, "Current Liabilities", 0, "LIABILITIES"},
        {12, "Loans (Liability)", 0, "LIABILITIES"},
        {13, "Bank Accounts", 14, "ASSETS"},
        {14, "Current Assets", 0, "ASSETS"},
        {15, "Income (Trading)", 0, "INCOME"},
    };
    return groups;
}

void ensureGroupTables(Database& db)
{
    // The existing table is the sign that the standard groups are in place. A change to
    // standardGroups therefore reaches a new database but not one that already has the table.
    if (db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'account_groups'"))
        return;
    // account_group_seeds remembers which businesses have had their starting groups. Without it, a
    // business that deleted them would get them back on the next listing.
    db.exec(R"(
CREATE TABLE IF NOT EXISTS account_groups (
  id INTEGER PRIMARY KEY,
  business_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  group_display_name TEXT,
  under_group_id INTEGER,
  sequence INTEGER,
  is_editable INTEGER NOT NULL,
  main_group TEXT
);
CREATE TABLE IF NOT EXISTS account_group_seeds (business_id INTEGER PRIMARY KEY);)");
    for (const StandardGroup& g : standardGroups()) {
        // Business 0 makes the row visible to every business, and is_editable 0 makes addOrUpdate
        // and remove refuse it. A parent of 0 is stored as NULL, so a top group joins to no
        // parent. The id doubles as the sequence.
        db.execute("INSERT INTO account_groups (id, business_id, name, group_display_name, under_group_id, sequence, is_editable, main_group) "
                   "VALUES (?, 0, ?, ?, ?, ?, 0, ?)",
                   {g.id, std::string(g.name), std::string(g.name), g.under ? SqlValue(g.under) : SqlValue(), g.id, std::string(g.mainGroup)});
    }
}

// Own groups get ids of their own range, above the standard ones.
std::int64_t nextOwnId(Database& db) { return std::max<std::int64_t>(1001, db.queryInt("SELECT COALESCE(MAX(id), 0) + 1 FROM account_groups")); }

std::int64_t businessOfCall(Call& call)
{
    // A missing user row and a user without a business end in the same Refusal, so a handler that
    // gets past this has a real business id.
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// The groups a business sees, system ones first, each once.
std::vector<Json> groupsOf(Database& db, std::int64_t business)
{
    // Must come first, as both tables are read below.
    ensureGroupTables(db);
    // Runs once for each business. The mark is written apart from the groups, so the two starting
    // groups can later be renamed or deleted for good.
    if (!db.queryOne("SELECT business_id FROM account_group_seeds WHERE business_id = ?", {business})) {
        db.execute("INSERT INTO account_group_seeds (business_id) VALUES (?)", {business});
        // nextOwnId is asked again for each insert, since it reads the highest id in the table:
        // with just the standard groups there, the first gets 1001 and the second 1002. The
        // highest id is taken over all businesses, so no two of them share one.
        db.execute("INSERT INTO account_groups (id, business_id, name, group_display_name, under_group_id, sequence, is_editable, main_group) "
                   "VALUES (?, ?, 'PETTY CASH', 'PETTY CASH', 14, 20, 1, 'ASSETS')",
                   {nextOwnId(db), business});
        db.execute("INSERT INTO account_groups (id, business_id, name, group_display_name, under_group_id, sequence, is_editable, main_group) "
                   "VALUES (?, ?, 'SERVICE INCOME', 'SERVICE INCOME', 15, 21, 1, 'INCOME')",
                   {nextOwnId(db), business});
    }
    // The table is joined to itself to get the parent's name. The left join keeps top groups,
    // which have no parent, and joining on the primary key gives no row twice. Sorting by business
    // first puts the shared rows of business 0 ahead of the business's own.
    return db.query("SELECT g.*, u.name AS under_name FROM account_groups g LEFT JOIN account_groups u ON u.id = g.under_group_id "
                    "WHERE g.business_id IN (0, ?) ORDER BY g.business_id, g.id",
                    {business});
}

Json groupJson(const Json& row)
{
    // These four keys are present in each group, with 0 or an empty text for a null column. The
    // ones below are left out when they have no value, so a reader must test for them.
    Json out{{"id", rowInt(row, "id").value_or(0)},
             {"name", rowText(row, "name").value_or("")},
             {"group_display_name", rowText(row, "group_display_name").value_or("")},
             {"is_editable", rowInt(row, "is_editable").value_or(0)}};
    // Expects a row from groupsOf, because under_name comes from its join and is not a column. The
    // super group is the direct parent, so both names are the same: Customer gives "Sundry
    // Debtors" for each, not "Current Assets".
    if (const auto under = rowInt(row, "under_group_id")) {
        out["under_group_id"] = *under;
        out["under_group_name"] = rowText(row, "under_name").value_or("");
        out["super_group_name"] = rowText(row, "under_name").value_or("");
    }
    if (const auto sequence = rowInt(row, "sequence"))
        out["sequence"] = *sequence;
    if (const auto main = rowText(row, "main_group"); main && !main->empty())
        out["main_group_name"] = *main;
    return out;
}

Reply groupList(Call& call)
{
    // Both sides are lower-cased and the match may be anywhere in the name, so "cash" finds
    // "Cash-in-Hand" and "PETTY CASH". A blank search keeps every group. The display name is not
    // searched.
    const std::string search = lowerCased(trimmed(optionalText(call.body, "search").value_or("")));
    Json rows = Json::array();
    for (const Json& row : groupsOf(call.backend.db, businessOfCall(call))) {
        if (!search.empty() && lowerCased(rowText(row, "name").value_or("")).find(search) == std::string::npos)
            continue;
        rows.push_back(groupJson(row));
    }
    Reply reply = Reply::success("Group list");
    reply.body["data"] = std::move(rows);
    return reply;
}

Reply underGroupList(Call& call)
{
    // The map would sort the main groups by name, so their order of first appearance is kept
    // apart. The standard groups give ASSETS, LIABILITIES, EXPENSES, INCOME; the map alone would
    // put LIABILITIES last.
    std::vector<std::string> order;
    std::map<std::string, Json> byMain;
    for (const Json& row : groupsOf(call.backend.db, businessOfCall(call))) {
        // Groups with no main group gather under the empty text, which is sent as null below.
        const std::string main = rowText(row, "main_group").value_or("");
        if (!byMain.contains(main)) {
            order.push_back(main);
            byMain[main] = Json::array();
        }
        byMain[main].push_back(groupJson(row));
    }
    Json data = Json::array();
    for (const std::string& main : order) {
        Json element{{"main_group", main.empty() ? Json() : Json(main)}, {"group", byMain[main]}};
        data.push_back(std::move(element));
    }
    Reply reply = Reply::success("Under group list");
    reply.body["data"] = std::move(data);
    return reply;
}

// Finds a system group or one of the business's own. Another business's id gives nothing, so
// callers answer as if it did not exist. The row has no under_name, so it does not suit groupJson.
std::optional<Json> visibleGroup(Database& db, std::int64_t business, std::int64_t id)
{
    return db.queryOne("SELECT * FROM account_groups WHERE id = ? AND business_id IN (0, ?)", {id, business});
}

// One handler for both actions: with a group_id it updates that group, without one it adds a new
// one. All checks come before the first write to the group, so a refused call leaves it as it was.
Reply addOrUpdate(Call& call)
{
    Database& db = call.backend.db;
    const std::int64_t business = businessOfCall(call);
    // Makes the tables but not the business's starting groups; those wait for the first listing or
    // export.
    ensureGroupTables(db);
    const std::string name = trimmed(optionalText(call.body, "name").value_or(""));
    if (name.empty())
        throw Refusal("Please enter group name");
    const std::optional<std::int64_t> groupId = optionalInteger(call.body, "group_id");
    const std::optional<std::int64_t> under = optionalInteger(call.body, "under_group_id");
    const std::optional<std::int64_t> sequence = optionalInteger(call.body, "sequence");
    const std::string header = trimmed(optionalText(call.body, "group_display_name").value_or(""));
    // Stays empty for a group with no parent, which is then stored without a main group.
    std::optional<std::string> main;
    if (under) {
        if (groupId && *under == *groupId)
            throw Refusal("A group cannot be under itself");
        const std::optional<Json> parent = visibleGroup(db, business, *under);
        if (!parent)
            throw Refusal("Under group not found");
        // The main group is taken from the parent and cannot be sent by the caller, so a group put
        // under 14 becomes ASSETS.
        main = rowText(*parent, "main_group");
        // Nor under one of its own groups.
        int steps = 0;
        // Climbs from the new parent towards the top, looking for the group being edited. If 1002
        // is under 1001, moving 1001 under 1002 finds 1001 on the first step and is refused. A new
        // group has no id yet, so nothing can be under it and the loop is skipped. The limit of 64
        // steps ends the walk even if stored parents form a ring.
        for (std::optional<std::int64_t> up = rowInt(*parent, "under_group_id"); up && groupId && steps < 64; ++steps) {
            if (*up == *groupId)
                throw Refusal("A group cannot be under itself");
            const std::optional<Json> next = visibleGroup(db, business, *up);
            // A parent that cannot be found ends the climb as a top group does.
            up = next ? rowInt(*next, "under_group_id") : std::nullopt;
        }
    }
    // An empty SqlValue is stored as NULL, which groupJson later turns into a left-out key.
    const SqlValue underValue = under ? SqlValue(*under) : SqlValue();
    const SqlValue sequenceValue = sequence ? SqlValue(*sequence) : SqlValue();
    const SqlValue mainValue = main ? SqlValue(*main) : SqlValue();
    if (groupId) {
        const std::optional<Json> existing = visibleGroup(db, business, *groupId);
        if (!existing)
            throw Refusal("Group not found");
        // Comes after the lookup because visibleGroup also returns system groups: they may be used
        // as parents but not changed.
        if (rowInt(*existing, "is_editable").value_or(0) != 1)
            throw Refusal("System group cannot be edited");
        // All five columns are written, so a field the caller leaves out is cleared, not kept; an
        // edit has to send the whole group. The id alone is enough here because the checks above
        // have settled whose group it is.
        db.execute("UPDATE account_groups SET name = ?, group_display_name = ?, under_group_id = ?, sequence = ?, main_group = ? WHERE id = ?",
                   {name, header, underValue, sequenceValue, mainValue, *groupId});
        return Reply::success("Group updated successfully");
    }
    // Read just before the insert, so it counts the starting groups if they have been made.
    const std::int64_t id = nextOwnId(db);
    db.execute("INSERT INTO account_groups (id, business_id, name, group_display_name, under_group_id, sequence, is_editable, main_group) "
               "VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
               {id, business, name, header, underValue, sequenceValue, mainValue});
    Reply reply = Reply::success("Group added successfully");
    // The new id is returned so that the caller can refer to the group without listing again.
    reply.body["data"] = Json{{"id", id}};
    return reply;
}

Reply remove(Call& call)
{
    Database& db = call.backend.db;
    const std::int64_t business = businessOfCall(call);
    ensureGroupTables(db);
    const std::int64_t id = requiredInteger(call.body, "group_id");
    // The lookup and the is_editable test go together, as in addOrUpdate: the first hides other
    // businesses' groups, the second guards the system ones.
    const std::optional<Json> existing = visibleGroup(db, business, id);
    if (!existing)
        throw Refusal("Group not found");
    if (rowInt(*existing, "is_editable").value_or(0) != 1)
        throw Refusal("System group cannot be deleted");
    // Groups are deleted from the bottom up, so no row is left pointing at a missing parent. This
    // matters because nextOwnId can give out a freed id again when it was the highest, and
    // leftover children would then turn up under an unrelated group.
    if (db.queryOne("SELECT id FROM account_groups WHERE under_group_id = ?", {id}))
        throw Refusal("This group has groups under it");
    db.execute("DELETE FROM account_groups WHERE id = ?", {id});
    return Reply::success("Group deleted successfully");
}

std::string csvCell(const std::string& text)
{
    // The cell is quoted whatever it holds, so commas and line breaks stay inside it, and a quote
    // in the text is doubled: 5" pipe becomes "5"" pipe".
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

void addAccountGroupEndpoints(EndpointTable& endpoints)
{
    // All four need a signed-in user, since each handler starts from the caller's business. The
    // export is not in this table: it answers with a file instead of a JSON reply and has its own
    // function below.
    endpoints["group_name_list"] = {Access::SignedIn, groupList};
    endpoints["under_group_name_list"] = {Access::SignedIn, underGroupList};
    endpoints["group_name_add_update"] = {Access::SignedIn, addOrUpdate};
    endpoints["group_name_delete"] = {Access::SignedIn, remove};
}

std::optional<PlainReply> accountGroupExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                                const std::map<std::string, std::string>& query, const std::string& authorization)
{
    // No value means the path is not this one, which leaves the caller free to try something else;
    // any other outcome is a finished reply.
    if (path != "/api/group_name_list_export")
        return std::nullopt;
    // The session is looked up here because this path does not pass through the endpoint table and
    // its access setting.
    const auto session = sessions.find(authorization);
    if (!session)
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    const std::optional<Json> user = db.queryOne("SELECT business_id FROM users WHERE id = ?", {session->userId});
    const std::int64_t business = user ? rowInt(*user, "business_id").value_or(0) : 0;
    const std::vector<Json> rows = groupsOf(db, business);
    const auto format = query.find("format");
    // Just the exact text "excel" gives the spreadsheet. A missing format, "pdf" or any other word
    // falls through to the PDF.
    if (format != query.end() && format->second == "excel") {
        std::string csv = "Group Name,Super Group,Main Group,Sequence\r\n";
        // The sequence is written as a bare number, or as nothing when null, so each row still has
        // its four columns.
        for (const Json& r : rows)
            csv += csvCell(rowText(r, "name").value_or("")) + "," + csvCell(rowText(r, "under_name").value_or("")) + "," +
                   csvCell(rowText(r, "main_group").value_or("")) + "," +
                   (rowInt(r, "sequence") ? std::to_string(*rowInt(r, "sequence")) : std::string()) + "\r\n";
        return PlainReply{200, "text/csv", csv};
    }
    std::vector<std::string> lines{"Account Group Report"};
    // One line for each group, such as "Cash-in-Hand  Current Assets  [ASSETS]". A group with no
    // parent shows "--", and one with no main group shows "Other".
    for (const Json& r : rows)
        lines.push_back(rowText(r, "name").value_or("") + "  " + rowText(r, "under_name").value_or("--") + "  [" +
                        rowText(r, "main_group").value_or("Other") + "]");
    return PlainReply{200, "application/pdf", onePagePdf(lines)};
}

} // namespace standin
