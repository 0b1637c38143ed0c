/*
 * Turns a record's JSON into one-line text and its optional lists into arrays: an unset optional
 * gives null, a set but empty list gives [].
 */
#include "app/models/json/record_schema.h"

namespace bx::json {

QString compactText(const Json& json)
{
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace detail {

Json toJsonValue(const std::optional<QStringList>& v)
{
    if (!v)
        return Json();
    Json array = Json::array();
    for (const QString& item : *v)
        array.push_back(item.toStdString());
    return array;
}

Json toJsonValue(const std::optional<QList<AnyValue>>& v)
{
    if (!v)
        return Json();
    Json array = Json::array();
    for (const AnyValue& item : *v)
        array.push_back(item.json());
    return array;
}

} // namespace detail
} // namespace bx::json
