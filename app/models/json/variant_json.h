#pragma once
// JSON values as the variants that route arguments carry, and back: an object is a
// QVariantMap, a list a QVariantList, a whole number a qlonglong, any other number a double,
// null a null pointer variant.

#include <QVariant>
#include <nlohmann/json.hpp>

namespace bx::json {

QVariant toVariant(const nlohmann::ordered_json& value);
// An invalid variant and a null pointer are null; a double without a fraction is written as a
// whole number, as route arguments have always come back.
nlohmann::ordered_json fromVariant(const QVariant& value);

} // namespace bx::json
