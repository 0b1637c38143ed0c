#pragma once
// Typed reads of request keys. The client drops null and empty values before sending, and
// form and multipart fields arrive as text, so a missing key and "" mean "not given", and
// numbers may come as digit text. A value of the wrong kind throws BadRequest; a missing
// required value throws Refusal with words the client can show.

#include "tools/standin-server/backend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// A text, or a number in its text form; an object, list or flag is refused.
std::optional<std::string> optionalText(const Json& body, const std::string& key);
std::string requiredText(const Json& body, const std::string& key);

// A whole number: a JSON integer, a whole-valued decimal (12.0) or a text of digits.
std::optional<std::int64_t> optionalInteger(const Json& body, const std::string& key);
std::int64_t requiredInteger(const Json& body, const std::string& key);

// A list's "page": 1 when absent or below 1, and capped so that a huge one keeps the offset in
// range (a page past any real list is an empty one).
std::int64_t requestedPage(const Json& body);

// The largest amount stored: beyond it a double no longer holds the cents, and the reading
// back as a whole number would overflow.
inline constexpr double kLargestDecimal = 1e15;

// A number: JSON number or a decimal text ("1499.75"); one that is not finite or beyond
// kLargestDecimal is refused.
std::optional<double> optionalDecimal(const Json& body, const std::string& key);

// Ids given as "7,3" or as a JSON list of ids.
std::vector<std::int64_t> integerList(const Json& body, const std::string& key);

std::string trimmed(const std::string& text);
std::string lowerCased(std::string text);

} // namespace standin
