#include "app/models/json/any_value.h"

#include "app/models/json/number_text.h"

#include <nlohmann/json.hpp>

#include <new>

namespace bx::json {

using Json = nlohmann::ordered_json;
static_assert(sizeof(Json) <= 16 && alignof(Json) <= 8, "AnyValue's storage must hold an ordered_json");

Json& AnyValue::value() noexcept { return *std::launder(reinterpret_cast<Json*>(storage_)); }

const Json& AnyValue::json() const noexcept
{
    return *std::launder(reinterpret_cast<const Json*>(storage_));
}

AnyValue::AnyValue() noexcept { new (storage_) Json(); }
AnyValue::AnyValue(const Json& value) { new (storage_) Json(value); }
AnyValue::AnyValue(Json&& value) noexcept { new (storage_) Json(std::move(value)); }
AnyValue::AnyValue(const AnyValue& other) { new (storage_) Json(other.json()); }
AnyValue::AnyValue(AnyValue&& other) noexcept { new (storage_) Json(std::move(other.value())); }
AnyValue::~AnyValue() { value().~Json(); }

AnyValue& AnyValue::operator=(const AnyValue& other)
{
    if (this != &other)
        value() = other.json();
    return *this;
}

AnyValue& AnyValue::operator=(AnyValue&& other) noexcept
{
    value() = std::move(other.value());
    return *this;
}

bool AnyValue::isEmpty() const noexcept { return json().is_null(); }
bool AnyValue::isNumber() const noexcept { return json().is_number(); }

double AnyValue::number() const noexcept
{
    const Json& j = json();
    switch (j.type()) {
    case Json::value_t::number_integer: return double(j.get<Json::number_integer_t>());
    case Json::value_t::number_unsigned: return double(j.get<Json::number_unsigned_t>());
    case Json::value_t::number_float: return j.get<Json::number_float_t>();
    default: return 0;
    }
}

QString AnyValue::text() const
{
    const Json& j = json();
    switch (j.type()) {
    case Json::value_t::null: return QString();
    case Json::value_t::string: return QString::fromStdString(j.get_ref<const Json::string_t&>());
    case Json::value_t::boolean: return j.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer: return QString::number(j.get<Json::number_integer_t>());
    case Json::value_t::number_unsigned: return QString::number(j.get<Json::number_unsigned_t>());
    case Json::value_t::number_float: return doubleText(j.get<Json::number_float_t>());
    default: return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

bool operator==(const AnyValue& a, const AnyValue& b) noexcept { return a.json() == b.json(); }

} // namespace bx::json
