#pragma once
// The field kind for keys whose type the client does not rely on (audit keys, ids the server
// sends as number or text, objects held undecoded): empty for an absent key or JSON null, else
// an exact copy of what the reply carried, written back unchanged.

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace bx::json {

class AnyValue {
public:
    AnyValue() noexcept;
    // JSON null gives the empty value.
    explicit AnyValue(const nlohmann::ordered_json& value);
    explicit AnyValue(nlohmann::ordered_json&& value) noexcept;
    AnyValue(const AnyValue& other);
    AnyValue(AnyValue&& other) noexcept;
    AnyValue& operator=(const AnyValue& other);
    AnyValue& operator=(AnyValue&& other) noexcept;
    ~AnyValue();

    bool isEmpty() const noexcept;
    // The value; JSON null when empty.
    const nlohmann::ordered_json& json() const noexcept;

    // The text form the text reader gives: a text unchanged, 3 as "3", 2.0 as "2.0", a flag as
    // "true"/"false", objects and arrays as compact JSON; a null QString when empty.
    QString text() const;
    bool isNumber() const noexcept;
    // The number's value; 0 for anything that is not a number.
    double number() const noexcept;

    friend bool operator==(const AnyValue& a, const AnyValue& b) noexcept;

private:
    nlohmann::ordered_json& value() noexcept;

    // The ordered_json lives here, so a copied scalar costs no allocation of its own and this
    // header does not need the JSON library's full definition.
    alignas(8) unsigned char storage_[16];
};

} // namespace bx::json
