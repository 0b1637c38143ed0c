#pragma once
// Two more rules of the report records, kept out of readers.h so that adding a rule does not
// rebuild every record source. They belong to the same library and follow its conventions:
// "missing" is an absent key or JSON null, and a reader fills the field, leaves it empty or
// refuses the value.
//
//   whole number by kind, flags 1 and 0   base10IntegerOrFlagBits
//   number or number text, else 0         numberOrNumberTextOrZero
//   text, a number as its text            textOrNumberText

#include "app/models/json/readers.h"

namespace bx::json {

// A JSON integer stays; a text is read as a base-10 whole number with blanks around it
// (" 12 " reads 12); true reads 1 and false 0. Any JSON real (1.0 too), "1.0" and a container
// give empty. Never refuses.
struct Base10IntegerOrFlagBitsReader {
    using Target = std::optional<qint64>;
    void operator()(Value v, Target& out) const;
};
inline constexpr Base10IntegerOrFlagBitsReader base10IntegerOrFlagBits{};

// As numberOrNumberText (a number kept as it came, a text read as an integer, else as a
// decimal), and the integer 0 when that leaves the value empty: missing, "", "1,500", a flag.
// Never refuses.
struct NumberOrNumberTextOrZeroReader {
    using Target = AnyValue;
    void operator()(Value v, Target& out) const;
};
inline constexpr NumberOrNumberTextOrZeroReader numberOrNumberTextOrZero{};

// A JSON text stays; a JSON number gives its text form (12 reads "12", 2.5 reads "2.5"); a
// flag, an object or an array is refused. For texts a server sometimes writes as numbers.
struct TextOrNumberTextReader {
    using Target = std::optional<QString>;
    void operator()(Value v, Target& out) const;
};
inline constexpr TextOrNumberTextReader textOrNumberText{};

} // namespace bx::json
