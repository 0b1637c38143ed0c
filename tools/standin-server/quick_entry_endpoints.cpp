// Quick entries: cash and bank receipts and payments against a ledger party, one row each.
//
// quick_entry_list    page (text), start_date, end_date (year-month-day), cash_bank_account_id,
//                     search (party, voucher number or remark) -> data (pages of 10, newest
//                     first), total_page, current_page, total_count, total_amount. Rows booked
//                     here carry their line in items_list; the older seeded rows are flat. Both
//                     carry the account's and the party's records.
// quick_entry_add     entries: [{cash_bank_account_id, payment_receipt_type, party_user_id,
//                     voucher_date, voucher_day, amount, remark}] -> one entry each, numbered
//                     QE-0001 on
// quick_entry_update  the same with quick_entry_id
// quick_entry_delete  quick_entry_id
//
// Each refuses an entry without a cash or bank account, a type, a party or an amount above 0.
// The demo business gets 18 entries (two pages) over the last 30 days on first use.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace quick_entry {

namespace {

// The page size also decides which seeded entries are flat in bookOf, so changing it moves that
// split as well as the paging in list.
constexpr int kPage = 10;
constexpr int kSeeded = 18;
// Fixed ledger ids used only for seeding. They aren't looked up there, so rowOf leaves out the
// detail of any id for which ledgerPartyRecord finds nothing.
constexpr std::int64_t kAccounts[] = {9001, 9002, 9003};
constexpr std::int64_t kParties[] = {9005, 9006};

// One voucher as kept in memory. entryFrom fills in everything except id and number, which add
// draws from the book and update carries over from the stored entry.
struct Entry {
    std::int64_t id = 0;
    std::int64_t account = 0;
    std::string type;
    std::int64_t party = 0;
    std::string number;
    std::string date;
    std::string day;
    // Kept as text with two decimals, such as 12.50, and parsed back to a number only when list
    // adds up the total.
    std::string amount;
    std::string remark;
    std::string createdAt;
    // Chooses the row layout in rowOf. Since the default is true, a flat seeded entry takes the
    // items_list layout once update has replaced it.
    bool withLine = true;
};

// The entries of one business with its counters. The counters only go up, so the id and number of
// a deleted entry are not given out again.
struct Book {
    std::vector<Entry> entries;
    std::int64_t nextId = 1;
    int nextNumber = 1;
};

// The books live in a function-local static, so entries last as long as the process and are shared
// by all users of the same business. Map references survive later insertions, which lets handlers
// hold a Book& throughout a call.
std::map<std::int64_t, Book>& books()
{
    static std::map<std::int64_t, Book> all;
    return all;
}

// Entries belong to the business, not the user. A missing user row and a row without a business id
// both end in the same refusal, before any book is created.
std::int64_t businessOf(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    const std::optional<std::int64_t> business = row ? rowInt(*row, "business_id") : std::nullopt;
    if (!business)
        throw Refusal("Your account has no business profile yet.");
    return *business;
}

// Parts that can't be read keep their defaults, so empty text gives 1 January 2025. Ranges aren't
// checked here, which is why entryFrom runs isDate first.
std::chrono::sys_days dayOf(const std::string& text)
{
    int y = 2025, m = 1, d = 1;
    std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d);
    return std::chrono::sys_days(std::chrono::year(y) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d)));
}

std::string dateText(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

std::string weekday(std::chrono::sys_days day)
{
    static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // c_encoding counts from Sunday as 0, so the names must stay in this order: 1 January 2025, a
    // Wednesday, gives index 3.
    return names[std::chrono::weekday(day).c_encoding()];
}

bool isDate(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    char rest = 0;
    // The extra %c catches trailing text: "2025-02-10" fills three fields and goes on, while
    // "2025-02-10x" fills four and is rejected.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3)
        return false;
    // Checks the calendar as well as the shape, so 2025-02-30 parses but is still refused.
    return std::chrono::year_month_day(std::chrono::year(y), std::chrono::month(unsigned(m)), std::chrono::day(unsigned(d))).ok();
}

// Each call uses up a number, so call it only for an entry that will be stored. Four digits is a
// minimum width: 9999 is followed by QE-10000.
std::string voucherNumber(Book& book)
{
    char text[16];
    std::snprintf(text, sizeof text, "QE-%04d", book.nextNumber++);
    return text;
}

// Finds the book of a business, or creates and seeds it. Every handler comes through here, so even
// a first call that adds an entry seeds first, and that entry gets id 19 and number QE-0019.
Book& bookOf(Call& call, std::int64_t business)
{
    auto& all = books();
    if (const auto found = all.find(business); found != all.end())
        return found->second;
    Book& book = all[business];
    const std::chrono::sys_days today = dayOf(call.backend.timestamp().substr(0, 10));
    static const char* const kRemarks[] = {"Rent", "Spare parts", "Advance", "Service bill", "", "Transport", "Tea and snacks"};
    for (int i = 0; i < kSeeded; ++i) {
        // From 29 days ago to today, oldest first.
        const std::chrono::sys_days day = today - std::chrono::days(29 - i * 29 / (kSeeded - 1));
        Entry e;
        e.id = book.nextId++;
        e.account = kAccounts[i % 3];
        // This uses the same remainder as the account, so every seeded payment falls on the second
        // account and the receipts on the other two.
        e.type = i % 3 == 1 ? "Payment" : "Receipt";
        e.party = kParties[i % 2];
        e.number = voucherNumber(book);
        e.date = dateText(day);
        e.day = weekday(day);
        // Spreads the amounts without randomness, so each start gives the same figures: i = 3
        // gives 250 + 1119 + 0.5 = 1369.50, and i = 13 wraps to 250 + 49 = 299.00.
        const double amount = 250 + (i * 373) % 4800 + (i % 4 == 3 ? 0.5 : 0);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", amount);
        e.amount = text;
        e.remark = kRemarks[i % 7];
        e.createdAt = e.date + " 10:00:00";
        // The oldest eight come flat, as the server sent them before lines: the second page.
        e.withLine = i >= kSeeded - kPage;
        book.entries.push_back(e);
    }
    return book;
}

// Reads a field as text so that callers may send 9001 or "9001" alike. Missing and null both
// become empty, leaving the caller to decide whether that matters; booleans, arrays and objects
// are refused.
std::string textAt(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return "";
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<std::int64_t>());
    if (found->is_number())
        return found->dump();
    throw BadRequest(std::string("Invalid value for ") + key + ".");
}

std::optional<std::int64_t> idOf(const std::string& text)
{
    // Fifteen digits always fit in 64 bits, so stoll can't throw on what passes. Signs, spaces and
    // decimals give no id.
    if (text.empty() || text.size() > 15 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

bool isCashOrBank(const Json& account)
{
    const std::string group = lowerCased(account.value("group_name", std::string()));
    const std::string name = lowerCased(account.value("username", std::string()));
    // Either word anywhere in the group name is enough, in any letter case. An account named
    // discount is excluded even when its group matches.
    return (group.find("cash") != std::string::npos || group.find("bank") != std::string::npos) && name != "discount";
}

// The entry the body asks for, checked; a refusal names what is missing.
Entry entryFrom(Call& call, std::int64_t business, const Json& line)
{
    // The checks run in order and stop at the first failure, so a line lacking both account and
    // party is refused for the account. Nothing here touches the book.
    if (!line.is_object())
        throw BadRequest("Each entry must be an object.");
    Entry e;
    const std::optional<std::int64_t> account = idOf(textAt(line, "cash_bank_account_id"));
    const std::optional<Json> accountRecord = account ? ledgerPartyRecord(call, business, *account) : std::nullopt;
    if (!accountRecord || !isCashOrBank(*accountRecord))
        throw Refusal("Please select a cash or bank account.");
    e.account = *account;
    e.type = textAt(line, "payment_receipt_type");
    if (e.type != "Payment" && e.type != "Receipt")
        throw Refusal("Please select Payment or Receipt.");
    const std::optional<std::int64_t> party = idOf(textAt(line, "party_user_id"));
    if (!party || !ledgerPartyRecord(call, business, *party))
        throw Refusal("Please select a party.");
    e.party = *party;
    const std::string amount = textAt(line, "amount");
    char* end = nullptr;
    const double value = amount.empty() ? 0 : std::strtod(amount.c_str(), &end);
    // The end pointer must reach the end of the text, so "12abc" is refused rather than read as
    // 12. The isfinite test is needed because strtod also accepts "nan" and "inf".
    if (amount.empty() || (end && *end != '\0') || !std::isfinite(value) || value <= 0 || value > 9999999999999.99)
        throw Refusal("Please enter an amount above 0.");
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    e.amount = text;
    e.date = textAt(line, "voucher_date");
    if (e.date.empty())
        e.date = call.backend.timestamp().substr(0, 10);
    if (!isDate(e.date))
        throw Refusal("Please enter a valid date.");
    // The weekday is worked out from the date; a voucher_day in the body is not read.
    e.day = weekday(dayOf(e.date));
    e.remark = textAt(line, "remark");
    e.createdAt = call.backend.timestamp();
    return e;
}

// Looks up the account and party on each call, so a row shows their present records. When a record
// isn't found its detail is left out but the id stays.
Json rowOf(Call& call, std::int64_t business, const Entry& e)
{
    const std::optional<Json> account = ledgerPartyRecord(call, business, e.account);
    const std::optional<Json> party = ledgerPartyRecord(call, business, e.party);
    Json row{{"quick_entry_id", e.id},
             {"cash_bank_account_id", e.account},
             {"payment_receipt_type", e.type},
             {"created_at", e.createdAt},
             {"time_ago", ""},
             {"invoice_url", ""},
             {"invoice_download_url", ""}};
    if (account) {
        Json detail = *account;
        detail["name"] = account->value("username", std::string());
        row["cash_bank_account_detail"] = detail;
    }
    Json line{{"party_user_id", e.party},
              {"voucher_number", e.number},
              {"voucher_date", e.date},
              {"voucher_day", e.day},
              {"amount", e.amount},
              {"remark", e.remark}};
    if (party)
        line["party_user_detail"] = *party;
    // The same fields go either into a one-element items_list with a total_amount beside it, or
    // straight into the row, which then has no total_amount.
    if (e.withLine) {
        row["items_list"] = Json::array({line});
        row["total_amount"] = e.amount;
    } else {
        for (auto it = line.begin(); it != line.end(); ++it)
            row[it.key()] = it.value();
    }
    return row;
}

// All given filters must hold, and an empty one lets everything through. Both date bounds are
// inclusive.
bool matches(Call& call, std::int64_t business, const Entry& e, const Json& body)
{
    const std::string start = textAt(body, "start_date");
    const std::string end = textAt(body, "end_date");
    if (!start.empty() && e.date < start)
        return false;
    if (!end.empty() && e.date > end)
        return false;
    // Compared as text, so an unknown account id simply matches nothing instead of being refused.
    if (const std::string account = textAt(body, "cash_bank_account_id"); !account.empty() && std::to_string(e.account) != account)
        return false;
    const std::string search = lowerCased(textAt(body, "search"));
    if (search.empty())
        return true;
    // The fields are joined by spaces, so a search may run across two of them: "qe-0001 rent"
    // finds the first seeded entry. The type, company name and phone number are searched too.
    std::string haystack = e.number + " " + e.remark + " " + e.type;
    if (const std::optional<Json> party = ledgerPartyRecord(call, business, e.party))
        haystack += " " + party->value("username", std::string()) + " " + party->value("company_name", std::string()) + " " + party->value("phoneno", std::string());
    return lowerCased(haystack).find(search) != std::string::npos;
}

Reply list(Call& call)
{
    const std::int64_t business = businessOf(call);
    Book& book = bookOf(call, business);
    std::vector<const Entry*> shown;
    for (const Entry& e : book.entries)
        if (matches(call, business, e, call.body))
            shown.push_back(&e);
    // Entries of the same day are ordered by id, highest first, so paging stays the same between
    // calls.
    std::stable_sort(shown.begin(), shown.end(), [](const Entry* a, const Entry* b) { return a->date != b->date ? a->date > b->date : a->id > b->id; });
    // A page far past the last is an empty one; bounded so that the arithmetic stays small.
    const int page = int(std::clamp<std::int64_t>(idOf(textAt(call.body, "page")).value_or(1), 1, 1000000));
    // Rounds up: 18 entries give 27 / 10 = 2 pages. No matches still count as one page.
    const int totalPages = std::max(1, int((shown.size() + kPage - 1) / kPage));
    // Sums every matching entry, not just those on the requested page.
    double total = 0;
    for (const Entry* e : shown)
        total += std::strtod(e->amount.c_str(), nullptr);
    Json data = Json::array();
    for (std::size_t i = std::size_t(page - 1) * kPage; i < shown.size() && i < std::size_t(page) * kPage; ++i)
        data.push_back(rowOf(call, business, *shown[i]));
    char totalText[32];
    std::snprintf(totalText, sizeof totalText, "%.2f", total);
    Reply reply = Reply::success("Quick entry list");
    reply.body["total_page"] = totalPages;
    reply.body["current_page"] = page;
    reply.body["total_count"] = shown.size();
    reply.body["total_amount"] = totalText;
    reply.body["data"] = data;
    return reply;
}

const Json& linesOf(const Json& body)
{
    const auto found = body.find("entries");
    if (found == body.end() || !found->is_array() || found->empty())
        throw Refusal("Please add an entry.");
    return *found;
}

Reply add(Call& call)
{
    const std::int64_t business = businessOf(call);
    Book& book = bookOf(call, business);
    // All lines are checked before the first is stored, so one refused line leaves the book and
    // its counters unchanged.
    std::vector<Entry> fresh;
    for (const Json& line : linesOf(call.body))
        fresh.push_back(entryFrom(call, business, line));
    Json saved = Json::array();
    for (Entry& e : fresh) {
        e.id = book.nextId++;
        e.number = voucherNumber(book);
        book.entries.push_back(e);
        saved.push_back(rowOf(call, business, e));
    }
    Reply reply = Reply::success("Quick entry added successfully");
    reply.body["data"] = saved;
    return reply;
}

// The pointer leads into the book's vector and holds only until entries are added or removed. An
// unusable id is refused just like an unknown one.
Entry* storedEntry(Book& book, const Json& body)
{
    const std::optional<std::int64_t> id = idOf(textAt(body, "quick_entry_id"));
    for (Entry& e : book.entries)
        if (id && e.id == *id)
            return &e;
    throw Refusal("Quick entry not found.");
}

Reply update(Call& call)
{
    const std::int64_t business = businessOf(call);
    Book& book = bookOf(call, business);
    Entry* stored = storedEntry(book, call.body);
    // Only the first line is used. A refusal here throws before the assignment below, so the
    // stored entry keeps its old values.
    Entry changed = entryFrom(call, business, linesOf(call.body).at(0));
    changed.id = stored->id;
    changed.number = stored->number;
    changed.createdAt = stored->createdAt;
    *stored = changed;
    Reply reply = Reply::success("Quick entry updated successfully");
    reply.body["data"] = rowOf(call, business, *stored);
    return reply;
}

Reply remove(Call& call)
{
    const std::int64_t business = businessOf(call);
    Book& book = bookOf(call, business);
    const Entry* stored = storedEntry(book, call.body);
    // The id is copied first because erase_if moves entries within the vector, so what the pointer
    // leads to can change during the removal.
    const std::int64_t id = stored->id;
    std::erase_if(book.entries, [id](const Entry& e) { return e.id == id; });
    return Reply::success("Quick entry deleted successfully");
}

} // namespace

} // namespace quick_entry

void addQuickEntryEndpoints(EndpointTable& endpoints)
{
    using namespace quick_entry;
    endpoints["quick_entry_list"] = {Access::SignedIn, list};
    endpoints["quick_entry_add"] = {Access::SignedIn, add};
    endpoints["quick_entry_update"] = {Access::SignedIn, update};
    endpoints["quick_entry_delete"] = {Access::SignedIn, remove};
}

} // namespace standin
