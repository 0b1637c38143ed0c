#pragma once
// The one reading of a reply's success flag (`status`, `success`). Servers answer success in
// more than one form, and each call takes the forms its own answer uses:
//
//   if (bx::json::isSuccess(member(map, "status"), bx::json::SuccessRule::NumberOrTextOne)) ...

#include <nlohmann/json_fwd.hpp>

namespace bx::json {

enum class SuccessRule {
    NumberOne,       // the number 1 (1 or 1.0); the text "1" is a failure
    NumberOrTextOne, // the number 1 or the text "1"
    OneOrTrue,       // the number 1, the flag true or the text "true"
};

bool isSuccess(const nlohmann::ordered_json& flag, SuccessRule rule);

} // namespace bx::json
