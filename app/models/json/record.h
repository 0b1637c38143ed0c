#pragma once
// What a record header needs: the field types and forward declarations of the JSON types that
// fromJson and toJson name. The readers and the field tables live in record_schema.h, which only
// record sources include.
//
// A record is a plain struct, one optional member per key (empty = absent or null):
//   std::optional<qint64>   integer          std::optional<QList<Nested>>  list of records
//   std::optional<double>   decimal          std::optional<QStringList>    list of texts
//   std::optional<QString>  text             bx::json::AnyValue            any value
//   std::optional<bool>     flag             std::optional<QList<bx::json::AnyValue>>
//   std::optional<Nested>   nested record
// plus `static T fromJson(const simdjson::dom::element&)`, `nlohmann::ordered_json toJson() const`
// and `QString toString() const`, defined in its source by BX_RECORD (record_schema.h).

#include "app/models/json/any_value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace simdjson::dom {
class element;
}
