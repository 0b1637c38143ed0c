/*
 * Decides whether a reply's flag means success under the rule the caller picks, with both reply
 * helpers leaving the verdict on each flag to isSuccess.
 */
#include "app/models/json/success_flag.h"

#include "app/models/json/readers.h"

#include <QString>
#include <nlohmann/json.hpp>

namespace bx::json {

bool isSuccess(const nlohmann::ordered_json& flag, SuccessRule rule)
{
    // Has to precede the general number test, which would let 1.0 through.
    if (rule == SuccessRule::IntegerOne)
        return flag.is_number_integer() && (flag.is_number_unsigned() ? flag.get<std::uint64_t>() == 1 : flag.get<std::int64_t>() == 1);
    // Settles numbers for the other four rules: 1 and 1.0 pass, 2 fails.
    if (flag.is_number())
        return flag.get<double>() == 1.0;
    switch (rule) {
    case SuccessRule::NumberOne:
    case SuccessRule::IntegerOne:
        return false;
    case SuccessRule::NumberOrTextOne:
        return flag.is_string() && flag.get_ref<const std::string&>() == "1";
    case SuccessRule::NumberOrTrimmedTextOne:
        // " 1 " passes here but fails under NumberOrTextOne, which compares the text untouched.
        return flag.is_string() && QString::fromStdString(flag.get_ref<const std::string&>()).trimmed() == QLatin1String("1");
    case SuccessRule::OneOrTrue:
        return (flag.is_boolean() && flag.get<bool>()) || (flag.is_string() && flag.get_ref<const std::string&>() == "true");
    }
    return false;
}

bool statusHolds(const simdjson::dom::element& reply, SuccessRule rule)
{
    return isSuccess(copyValue(valueAt(reply, "status").element()).json(), rule);
}

bool statusOrSuccessHolds(const nlohmann::ordered_json& reply, SuccessRule rule)
{
    if (!reply.is_object())
        return false;
    // A failing status does not end the search: {"status":0,"success":1} still passes under
    // NumberOne.
    const auto status = reply.find("status");
    if (status != reply.end() && isSuccess(*status, rule))
        return true;
    const auto success = reply.find("success");
    return success != reply.end() && isSuccess(*success, rule);
}

} // namespace bx::json
