#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace standin {

namespace {

// The value of `key` when given: absent, null and "" count as not given.
const Json* given(const Json& body, const std::string& key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return nullptr;
    if (it->is_string() && it->get_ref<const std::string&>().empty())
        return nullptr;
    return &*it;
}

[[noreturn]] void wrongKind(const std::string& key, const char* kind)
{
    throw BadRequest("The " + key + " field must be " + kind + ".");
}

[[noreturn]] void missing(const std::string& key)
{
    throw Refusal("The " + key + " field is required.");
}

std::optional<std::int64_t> parseWhole(const std::string& text)
{
    const std::string t = trimmed(text);
    std::int64_t value = 0;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    if (t.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> wholeOf(const Json& value)
{
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() > std::uint64_t(INT64_MAX) ? std::nullopt
                                                                      : std::optional(std::int64_t(value.get<std::uint64_t>()));
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return std::int64_t(d);
        return std::nullopt;
    }
    if (value.is_string())
        return parseWhole(value.get<std::string>());
    return std::nullopt;
}

} // namespace

std::string trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string lowerCased(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> optionalText(const Json& body, const std::string& key)
{
    const Json* value = given(body, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_number())
        return value->dump();
    wrongKind(key, "text");
}

std::string requiredText(const Json& body, const std::string& key)
{
    std::optional<std::string> text = optionalText(body, key);
    if (!text || trimmed(*text).empty())
        missing(key);
    return *text;
}

std::optional<std::int64_t> optionalInteger(const Json& body, const std::string& key)
{
    const Json* value = given(body, key);
    if (!value)
        return std::nullopt;
    const std::optional<std::int64_t> whole = wholeOf(*value);
    if (!whole)
        wrongKind(key, "a whole number");
    return whole;
}

std::int64_t requiredInteger(const Json& body, const std::string& key)
{
    const std::optional<std::int64_t> value = optionalInteger(body, key);
    if (!value)
        missing(key);
    return *value;
}

std::int64_t requestedPage(const Json& body)
{
    return std::clamp<std::int64_t>(optionalInteger(body, "page").value_or(1), 1, 1000000);
}

std::optional<double> optionalDecimal(const Json& body, const std::string& key)
{
    const Json* value = given(body, key);
    if (!value)
        return std::nullopt;
    std::optional<double> number;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        const std::string t = trimmed(value->get<std::string>());
        double d = 0;
        const char* end = t.data() + t.size();
        const auto [ptr, ec] = std::from_chars(t.data(), end, d);
        if (!t.empty() && ec == std::errc() && ptr == end)
            number = d;
    }
    if (!number || std::isnan(*number))
        wrongKind(key, "a number");
    if (!std::isfinite(*number) || std::fabs(*number) > kLargestDecimal)
        throw BadRequest("The " + key + " field is out of range.");
    return number;
}

std::vector<std::int64_t> integerList(const Json& body, const std::string& key)
{
    const Json* value = given(body, key);
    std::vector<std::int64_t> out;
    if (!value)
        return out;
    if (value->is_array()) {
        for (const Json& item : *value) {
            const std::optional<std::int64_t> id = wholeOf(item);
            if (!id)
                wrongKind(key, "a list of whole numbers");
            out.push_back(*id);
        }
        return out;
    }
    if (!value->is_string() && !value->is_number())
        wrongKind(key, "a list of whole numbers");
    const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = trimmed(text.substr(start, comma - start));
        if (!item.empty()) {
            const std::optional<std::int64_t> id = parseWhole(item);
            if (!id)
                wrongKind(key, "a list of whole numbers");
            out.push_back(*id);
        }
        start = comma + 1;
    }
    return out;
}

} // namespace standin
