#pragma once
// More readers of the one field-reader library (readers.h), for the customer, vehicle and sales
// records: each rule once, named after what it does. Only record sources include this header.

#include "app/models/json/readers.h"

#include <array>
#include <string_view>

namespace bx::json {

// Never empty: true for JSON true and for a value whose text form is exactly "true"; false for
// everything else (1, "1", "TRUE", "yes") and when missing.
struct TrueTextFlagReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TrueTextFlagReader trueTextFlag{};

// An object is read as the nested record; a non-empty array gives its first element, which must
// be an object (else refused); an empty array or any other value leaves the field empty.
struct ObjectOrFirstInListReader {
    template <class T>
    void operator()(Value v, std::optional<T>& out) const
    {
        if (v.missing())
            return;
        if (v.type() == ElementType::OBJECT) {
            out.emplace(detail::FromJson<T>{v.element()});
            return;
        }
        if (v.type() != ElementType::ARRAY)
            return;
        const simdjson::dom::array array = v.element().get_array().value_unsafe();
        if (array.size() == 0)
            return;
        const Element first = array.at(0).value_unsafe();
        if (first.type() != ElementType::OBJECT) {
            try {
                refuse("an object", first);
            } catch (DecodeError& error) {
                error.prependIndex(0);
                throw;
            }
        }
        out.emplace(detail::FromJson<T>{first});
    }
};
inline constexpr ObjectOrFirstInListReader objectOrFirstInList{};

// A whole number or a text of decimal digits ("5000"); anything else (5000.5, "5,000", "")
// and a missing value give 0. Never refuses.
inline constexpr auto integerTextOrZero = defaultIfEmpty(textTolerantInteger, qint64(0));

// Tries the keys in order and reads, with `reader`, the first whose value is present, not null
// and of a non-empty text form; a key holding null or "" is passed over, but once a key is taken
// the later ones are not tried, whatever the reader makes of it.
template <class Reader, std::size_t N>
struct FirstNonEmptyTextOfReader {
    Reader reader;
    std::array<std::string_view, N> keys;
    template <class T>
    void operator()(Value, const Element& parent, std::optional<T>& out) const
    {
        for (std::string_view key : keys) {
            const Value candidate = valueAt(parent, key);
            if (candidate.missing())
                continue;
            if (candidate.type() == ElementType::STRING && candidate.element().get_string().value_unsafe().empty())
                continue;
            reader(candidate, out);
            return;
        }
    }
};
template <class Reader, class... Keys>
constexpr auto firstNonEmptyTextOf(Reader reader, Keys... keys)
{
    return FirstNonEmptyTextOfReader<Reader, sizeof...(Keys)>{reader, {std::string_view(keys)...}};
}

// A list of texts from an array (each element's text form; nulls and empty texts dropped, so an
// empty array gives a list of length 0), or a list of one from a non-empty text; anything else
// (an empty text, a number, an object) leaves the field empty. Never refuses.
struct TextsOrOneTextReader {
    using Target = std::optional<QStringList>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TextsOrOneTextReader textsOrOneText{};

// The value as sent, except that a text starting with "[" and ending with "]" that parses as JSON
// is replaced by the array it spells (a text that does not parse stays text).
struct AnyOrListFromTextReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr AnyOrListFromTextReader anyOrListFromText{};

} // namespace bx::json
