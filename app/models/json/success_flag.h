#pragma once
// The one reading of a reply's success flag (`status`, `success`). Servers answer success in
// more than one form, and each call takes the forms its own answer uses:
//
//   if (bx::json::isSuccess(member(map, "status"), bx::json::SuccessRule::NumberOrTextOne)) ...
//   .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne)        // a list query's reply
//   if (bx::json::statusHolds(root, bx::json::SuccessRule::NumberOne)) // a decoded reply object

#include <nlohmann/json_fwd.hpp>

namespace simdjson::dom {
class element;
}

namespace bx::json {

enum class SuccessRule {
    NumberOne,              // the number 1 (1 or 1.0); the text "1" is a failure
    IntegerOne,             // the whole number 1 as the server writes it; 1.0 and "1" are failures
    NumberOrTextOne,        // the number 1 or the text "1"
    NumberOrTrimmedTextOne, // the number 1 or a text that is "1" once blanks around it go
    OneOrTrue,              // the number 1, the flag true or the text "true"
};

bool isSuccess(const nlohmann::ordered_json& flag, SuccessRule rule);

// The `status` of a decoded reply object; an absent key, or a root that is no object, fails.
bool statusHolds(const simdjson::dom::element& reply, SuccessRule rule);

// `status` or `success` of a reply object, for replies that carry either.
bool statusOrSuccessHolds(const nlohmann::ordered_json& reply, SuccessRule rule);

} // namespace bx::json
