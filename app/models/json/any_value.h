#pragma once
// The field kind for keys whose type the client does not rely on (audit keys, ids the server
// sends as number or text, objects held undecoded): empty for an absent key or JSON null, else
// an exact copy of what the reply carried, written back unchanged.

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace bx::json {

class AnyValue {
public:
    AnyValue() noexcept = default;
    // JSON null gives the empty value.
    explicit AnyValue(const nlohmann::ordered_json& value);
    explicit AnyValue(nlohmann::ordered_json&& value) noexcept;
    AnyValue(const AnyValue& other) : AnyValue() { if (other.set_) copyFrom(other); }
    AnyValue(AnyValue&& other) noexcept : AnyValue() { if (other.set_) moveFrom(other); }
    AnyValue& operator=(const AnyValue& other);
    AnyValue& operator=(AnyValue&& other) noexcept;
    ~AnyValue() { if (set_) clear(); }

    bool isEmpty() const noexcept { return !set_; }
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
    void copyFrom(const AnyValue& other);
    void moveFrom(AnyValue& other) noexcept;
    void clear() noexcept;

    // An ordered_json lives here only while set_, so an empty value (most of them) costs
    // nothing to make or drop, a set scalar costs no allocation of its own, and this header
    // does not need the JSON library's full definition.
    alignas(8) unsigned char storage_[16];
    bool set_ = false;
};

} // namespace bx::json
