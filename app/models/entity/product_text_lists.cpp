#include "app/models/entity/product_text_lists.h"

#include <nlohmann/json.hpp>

namespace bx::json {

namespace {

void appendUnlessEmpty(QStringList& list, const QString& text)
{
    if (!text.isEmpty())
        list.append(text);
}

} // namespace

void TextPiecesReader::operator()(Value v, Target& out) const
{
    QStringList list;
    if (v.missing()) {
        out = std::move(list);
        return;
    }
    if (v.type() == ElementType::ARRAY) {
        const simdjson::dom::array items = bx::json::detail::arrayOf(v);
        for (const Element item : items) {
            if (item.type() == ElementType::OBJECT) {
                for (std::string_view key : objectKeys) {
                    if (key.empty())
                        break;
                    if (const Value found = valueAt(item, key); !found.missing()) {
                        appendUnlessEmpty(list, textForm(found.element()));
                        break;
                    }
                }
            } else if (item.type() != ElementType::NULL_VALUE) {
                // A null element names no code; its text form would be the word null.
                appendUnlessEmpty(list, textForm(item));
            }
        }
    } else {
        for (const QString& piece : textForm(v.element()).split(QLatin1Char(',')))
            appendUnlessEmpty(list, piece.trimmed());
    }
    out = std::move(list);
}

void SerialNumbersReader::operator()(Value v, Target& out) const
{
    if (v.missing())
        return;
    if (v.type() != ElementType::ARRAY) {
        out = textForm(v.element());
        return;
    }
    QStringList serials;
    const simdjson::dom::array items = bx::json::detail::arrayOf(v);
    for (const Element item : items) {
        if (item.type() == ElementType::OBJECT) {
            if (const Value serial = valueAt(item, "serial_no"); !serial.missing())
                appendUnlessEmpty(serials, textForm(serial.element()));
        } else if (item.type() != ElementType::NULL_VALUE) {
            appendUnlessEmpty(serials, textForm(item));
        }
    }
    out = serials.join(QLatin1Char(','));
}

void SpecificationTextReader::operator()(Value v, const Element& parent, Target& out) const
{
    if (!v.missing()) {
        out = textForm(v.element());
        return;
    }
    // textForm gives a list its compact JSON text.
    for (std::string_view key : {"service_specification", "product_specification"}) {
        if (const Value other = valueAt(parent, key); !other.missing()) {
            out = textForm(other.element());
            return;
        }
    }
}

nlohmann::ordered_json joinedWithCommas(const std::optional<QStringList>& texts)
{
    if (!texts)
        return nullptr;
    return texts->join(QLatin1Char(',')).toStdString();
}

} // namespace bx::json
