#include "app/models/json/extra_readers.h"

#include <nlohmann/json.hpp>

namespace bx::json {

using Json = nlohmann::ordered_json;

namespace {

std::string_view stringOf(const Element& element) { return element.get_string().value_unsafe(); }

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
