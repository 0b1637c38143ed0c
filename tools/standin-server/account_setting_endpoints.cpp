// The business's accounting switches, kept per business (registered after the picker sheet's,
// which kept the GST sub-switch alone).
//
// account_setting_list      -> status, message, account_setting: {id, profile_id, is_gst ("on" or
//                              "off"), is_sub_gst, check_dd_number}
// account_setting_update    any of is_gst, is_sub_gst, check_dd_number (each 0 or 1; "on" and
//                              "off" taken for is_gst) -> status, message; none, or another
//                              value, is refused and nothing is stored
//
// A business starts with GST on (both switches 1) and the cheque fields off.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <string>

namespace standin {
namespace {

struct Switches {
    std::int64_t isGst = 1;
    std::int64_t isSubGst = 1;
    std::int64_t checkDdNumber = 0;
};

void ensureTable(Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS accounting_switches (business_id INTEGER PRIMARY KEY, is_gst INTEGER NOT NULL, "
            "is_sub_gst INTEGER NOT NULL, check_dd_number INTEGER NOT NULL)");
}

Switches stored(Database& db, std::int64_t business)
{
    ensureTable(db);
    Switches s;
    if (const std::optional<Json> row = db.queryOne("SELECT is_gst, is_sub_gst, check_dd_number FROM accounting_switches WHERE business_id = ?",
                                                    {business})) {
        s.isGst = rowInt(*row, "is_gst").value_or(1);
        s.isSubGst = rowInt(*row, "is_sub_gst").value_or(1);
        s.checkDdNumber = rowInt(*row, "check_dd_number").value_or(0);
    }
    return s;
}

Reply settingsList(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    const Switches s = stored(call.backend.db, business);
    Reply reply = Reply::success("Data found");
    reply.body["account_setting"] = Json{{"id", business},
                                         {"profile_id", business},
                                         {"is_gst", s.isGst == 1 ? "on" : "off"},
                                         {"is_sub_gst", s.isSubGst},
                                         {"check_dd_number", s.checkDdNumber}};
    return reply;
}

// A switch's new value, when the body names it: 0 or 1 (and "on" or "off" for is_gst).
std::optional<std::int64_t> switchValue(const Json& body, const char* key, bool onOff)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return std::nullopt;
    if (onOff && found->is_string()) {
        const std::string text = lowerCased(trimmed(found->get<std::string>()));
        if (text == "on")
            return 1;
        if (text == "off")
            return 0;
    }
    const std::optional<std::int64_t> value = optionalInteger(body, key);
    if (!value || (*value != 0 && *value != 1))
        throw Refusal(std::string(key) + " must be 0 or 1.");
    return value;
}

Reply settingsUpdate(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    const std::optional<std::int64_t> gst = switchValue(call.body, "is_gst", true);
    const std::optional<std::int64_t> subGst = switchValue(call.body, "is_sub_gst", false);
    const std::optional<std::int64_t> cheque = switchValue(call.body, "check_dd_number", false);
    if (!gst && !subGst && !cheque)
        throw Refusal("Nothing to update.");
    Database& db = call.backend.db;
    Switches s = stored(db, business);
    s.isGst = gst.value_or(s.isGst);
    s.isSubGst = subGst.value_or(s.isSubGst);
    s.checkDdNumber = cheque.value_or(s.checkDdNumber);
    db.execute("INSERT INTO accounting_switches (business_id, is_gst, is_sub_gst, check_dd_number) VALUES (?, ?, ?, ?) "
               "ON CONFLICT(business_id) DO UPDATE SET is_gst = excluded.is_gst, is_sub_gst = excluded.is_sub_gst, "
               "check_dd_number = excluded.check_dd_number",
               {business, s.isGst, s.isSubGst, s.checkDdNumber});
    return Reply::success("Account settings updated successfully");
}

} // namespace

void addAccountSettingEndpoints(EndpointTable& endpoints)
{
    endpoints["account_setting_list"] = {Access::SignedIn, settingsList};
    endpoints["account_setting_update"] = {Access::SignedIn, settingsUpdate};
}

} // namespace standin
