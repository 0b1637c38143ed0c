#include "app/models/json/extra_readers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace bx::json {

using Json = nlohmann::ordered_json;

namespace {

std::string_view stringOf(const Element& element) { return element.get_string().value_unsafe(); }

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

void TrueTextFlagReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        out = false;
    else if (v.type() == ElementType::BOOL)
        out = v.element().get_bool().value_unsafe();
    else
        out = v.type() == ElementType::STRING && stringOf(v.element()) == "true";
}

void DigitsReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    const Element& e = v.element();
    switch (e.type()) {
    case ElementType::INT64:
        out = e.get_int64().value_unsafe();
        return;
    case ElementType::UINT64:
        if (e.get_uint64().value_unsafe() <= std::uint64_t(std::numeric_limits<qint64>::max()))
            out = qint64(e.get_uint64().value_unsafe());
        return;
    case ElementType::STRING:
        out = parseWholeNumber(trimmed(stringOf(e)));
        return;
    case ElementType::DOUBLE: {
        const double d = e.get_double().value_unsafe();
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            out = qint64(d);
        return;
    }
    default:
        return;
    }
}

void TextsOrOneTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::STRING) {
        if (!stringOf(v.element()).empty())
            out = QStringList{textForm(v.element())};
        return;
    }
    if (v.type() != ElementType::ARRAY)
        return;
    QStringList list;
    for (const Element item : v.element().get_array().value_unsafe()) {
        if (item.type() == ElementType::NULL_VALUE)
            continue;
        QString s = textForm(item);
        if (!s.isEmpty())
            list.append(std::move(s));
    }
    out = std::move(list);
}

void AnyOrListFromTextReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() == ElementType::STRING) {
        const std::string_view s = stringOf(v.element());
        if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
            Json parsed = Json::parse(s, nullptr, false);
            if (!parsed.is_discarded()) {
                out = AnyValue(std::move(parsed));
                return;
            }
        }
    }
    out = copyValue(v.element());
}

} // namespace bx::json
