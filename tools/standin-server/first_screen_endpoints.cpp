// What the garage first screens ask besides their homes' lists (registered after the branch
// list and the product list, which they wrap or share).
//
// change_branch                        branch_id (signed in) -> status, message
//                                      (one of the user's own branches becomes the active one;
//                                      branch_list then marks it alone with is_active "1")
// garage_customer_shop_product_list    as product_list: the marketplace's products

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>

namespace standin {

namespace {

// The primary key on user_id allows one active branch per user. Both handlers call this before
// they touch the table, so neither depends on the other having run first.
void ensureTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS active_branches (user_id INTEGER PRIMARY KEY, branch_id INTEGER NOT NULL)");
}

// Accepts an id as a number or as text, so 12 and "12" both give 12. Text that does not parse
// falls through the empty catch and ends as no id.
std::optional<std::int64_t> idOf(const Json& row)
{
    const auto it = row.find("id");
    if (it == row.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

} // namespace

void addFirstScreenEndpoints(EndpointTable& endpoints)
{
    const auto list = endpoints.find("branch_list");
    if (list == endpoints.end())
        return;
    // Copied before the entry is replaced below. Both closures use this original handler, so
    // change_branch reads the plain list and not the marked one.
    const Handler branchList = list->second.handler;
    endpoints["branch_list"].handler = [branchList](Call& call) {
        Reply reply = branchList(call);
        ensureTable(call.backend.db);
        const std::optional<Json> active =
            call.backend.db.queryOne("SELECT branch_id FROM active_branches WHERE user_id = ?", {call.userId.value_or(0)});
        // A user who has never switched has no row here, and the list then keeps whatever
        // is_active values it came with.
        const std::optional<std::int64_t> activeId = active ? rowInt(*active, "branch_id") : std::nullopt;
        auto rows = reply.body.find("branchs");
        if (activeId && rows != reply.body.end() && rows->is_array()) {
            for (Json& row : *rows)
                row["is_active"] = idOf(row) == activeId ? "1" : "0";
        }
        return reply;
    };
    endpoints["change_branch"] = {Access::SignedIn, [branchList](Call& call) {
                                      const std::int64_t branchId = requiredInteger(call.body, "branch_id");
                                      // Only a branch the user's own list holds.
                                      Call listing(call.backend);
                                      // The fresh call carries only the user and a page, so
                                      // nothing else in the request can filter the list being
                                      // searched.
                                      listing.userId = call.userId;
                                      listing.body = Json{{"page", 1}};
                                      const Reply branches = branchList(listing);
                                      bool known = false;
                                      if (const auto rows = branches.body.find("branchs"); rows != branches.body.end() && rows->is_array()) {
                                          for (const Json& row : *rows)
                                              known = known || idOf(row) == branchId;
                                      }
                                      // Refusing before the write leaves the earlier choice in
                                      // place.
                                      if (!known)
                                          throw Refusal("Branch not found.");
                                      ensureTable(call.backend.db);
                                      // A second switch hits the same primary key and replaces the
                                      // row. Reading userId unchecked relies on the SignedIn
                                      // access above.
                                      call.backend.db.execute("INSERT OR REPLACE INTO active_branches (user_id, branch_id) VALUES (?, ?)",
                                                              {*call.userId, branchId});
                                      return Reply::success("Branch changed successfully");
                                  }};
    // Copies the endpoint as it stands now, access and handler together; wrapping product_list
    // later would not change this copy.
    if (const auto products = endpoints.find("product_list"); products != endpoints.end())
        endpoints["garage_customer_shop_product_list"] = products->second;
}

} // namespace standin
