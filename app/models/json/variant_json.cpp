/*
 * Converts JSON trees to QVariant trees and back, each direction recursing through containers and
 * building new ones. A round trip can change a value's form: QVariantMap sorts its keys, so an
 * object loses its original order, and a real such as 2.0 comes back as the integer 2.
 */
#include "app/models/json/variant_json.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace bx::json {

QVariant toVariant(const nlohmann::ordered_json& value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
        QVariantMap map;
        for (const auto& [key, item] : value.items())
            map.insert(QString::fromStdString(key), toVariant(item));
        return map;
    }
    case nlohmann::ordered_json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const auto& item : value)
            list.append(toVariant(item));
        return list;
    }
    case nlohmann::ordered_json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string&>());
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer:
        return qlonglong(value.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto n = value.get<std::uint64_t>();
        // The largest signed value, 9223372036854775807, stays an integer; one more would not fit
        // qlonglong, so it goes to double, which may round large values.
        if (n <= std::uint64_t(std::numeric_limits<qlonglong>::max()))
            return qlonglong(n);
        return double(n);
    }
    case nlohmann::ordered_json::value_t::number_float:
        return value.get<double>();
    default:
        return QVariant::fromValue(nullptr);
    }
}

nlohmann::ordered_json fromVariant(const QVariant& value)
{
    // Catches typed nulls as well as invalid variants, so a null int becomes null and not 0.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out[it.key().toStdString()] = fromVariant(it.value());
        return out;
    }
    // QHash iterates in no fixed order, so the key order of this object can differ between runs.
    case QMetaType::QVariantHash: {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            out[it.key().toStdString()] = fromVariant(it.value());
        return out;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const QVariant& item : value.toList())
            out.push_back(fromVariant(item));
        return out;
    }
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        return std::int64_t(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        // Kept unsigned, since values above the signed 64-bit maximum would turn negative as
        // int64_t.
        return std::uint64_t(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // JSON has no form for NaN or infinity.
        if (!std::isfinite(d))
            return nullptr;
        // Whole values below 2^53 in size become integers, so 3.0 is written as 3; 2.5 and 1e20
        // stay doubles. The bound also keeps the cast within int64_t, where an out-of-range
        // conversion would be undefined.
        if (std::trunc(d) == d && std::abs(d) < 9007199254740992.0)
            return std::int64_t(d);
        return d;
    }
    case QMetaType::QString:
        return value.toString().toStdString();
    default:
        // Types without a case of their own, such as QDate, are written as their QString
        // conversion, or as null when they have none.
        if (value.canConvert<QString>())
            return value.toString().toStdString();
        return nullptr;
    }
}

} // namespace bx::json
