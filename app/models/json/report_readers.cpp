/*
 * Builds each rule on a shared reader: two settle one kind of value before delegating, the third
 * fills in an empty result afterwards.
 */
#include "app/models/json/report_readers.h"

#include <nlohmann/json.hpp>

namespace bx::json {

void Base10IntegerOrFlagBitsReader::operator()(Value v, Target& out) const
{
    if (!v.missing() && v.type() == ElementType::BOOL) {
        out = v.element().get_bool().value_unsafe() ? 1 : 0;
        return;
    }
    base10IntegerNotReal(v, out);
}

void NumberOrNumberTextOrZeroReader::operator()(Value v, Target& out) const
{
    numberOrNumberText(v, out);
    if (out.isEmpty())
        out = AnyValue(nlohmann::ordered_json(0));
}

void TextOrNumberTextReader::operator()(Value v, Target& out) const
{
    // Returns without touching out, so the field is empty afterwards only if it was empty before.
    if (v.missing())
        return;
    if (v.isNumber()) {
        out = textForm(v.element());
        return;
    }
    strictText(v, out);
}

} // namespace bx::json
