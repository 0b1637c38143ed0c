// Switching a signed-in account between its business role and the customer role.
//
// switch_to_customer  login_type (signed in) -> status, message, login_type, previous_type,
//                                               switch_to_customer_btn_display
//
// "customer" from a business role keeps that role as the way back; "customer" asked again
// from the customer role, or the recorded role by name, goes back to it. No other role can be
// taken: an account never switches into a role it did not have.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/standin_server.h"
#include "tools/standin-server/user_records.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace mode_switch {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

Reply switchToCustomer(Call& call)
{
    const std::optional<Json> user = loadUser(call.backend.db, *call.userId);
    if (!user)
        throw Refusal("Account not found.");
    const std::string asked = lowered(requiredText(call.body, "login_type"));
    const std::string current = lowered(rowText(*user, "login_type").value_or(""));
    const std::string previous = lowered(rowText(*user, "previous_type").value_or(""));

    std::string next;
    std::string wayBack;
    if (asked == "customer" && current != "customer") {
        next = "customer";
        wayBack = current;
    } else if (current == "customer" && !previous.empty() && previous != "customer" && (asked == "customer" || asked == previous)) {
        next = previous;
        wayBack = "customer";
    } else {
        throw Refusal("This account cannot switch to that role.");
    }
    call.backend.db.execute("UPDATE users SET login_type = ?, previous_type = ? WHERE id = ?", {next, wayBack, *call.userId});

    Reply reply = Reply::success("Switched successfully");
    reply.body["login_type"] = next;
    reply.body["previous_type"] = wayBack;
    reply.body["switch_to_customer_btn_display"] = "true";
    return reply;
}

} // namespace mode_switch

void addModeSwitchEndpoints(EndpointTable& endpoints) { endpoints["switch_to_customer"] = {Access::SignedIn, mode_switch::switchToCustomer}; }

} // namespace standin
