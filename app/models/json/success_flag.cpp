#include "app/models/json/success_flag.h"

#include <nlohmann/json.hpp>

namespace bx::json {

bool isSuccess(const nlohmann::ordered_json& flag, SuccessRule rule)
{
    if (flag.is_number())
        return flag.get<double>() == 1.0;
    switch (rule) {
    case SuccessRule::NumberOne:
        return false;
    case SuccessRule::NumberOrTextOne:
        return flag.is_string() && flag.get_ref<const std::string&>() == "1";
    case SuccessRule::OneOrTrue:
        return (flag.is_boolean() && flag.get<bool>()) || (flag.is_string() && flag.get_ref<const std::string&>() == "true");
    }
    return false;
}

} // namespace bx::json
