#pragma once
// Numbers in texts, as the readers (and fields that take typed numbers) read them. Light enough
// for any header: no JSON library.

#include <QtGlobal>

#include <optional>
#include <string_view>

namespace bx::json {

// A whole decimal number with an optional sign and nothing else ("7", "-7", "+7"; not "7.0",
// " 7", "7a"); empty when it does not fit 64 bits.
std::optional<qint64> parseWholeNumber(std::string_view text);
// A finite decimal number ("2", "-2.5", ".5", "1e3"; not "abc", "inf", "1,5", " 2").
std::optional<double> parseDecimalNumber(std::string_view text);
// A whole number as a person or a loose server writes it: blanks around it ignored, an optional
// sign, then decimal digits or hexadecimal digits after 0x (" 0x1A " gives 26, "-7" gives -7;
// "7.0", "1,200" and "" give empty); empty when it does not fit 64 bits.
std::optional<qint64> parseIntegerText(std::string_view text);

} // namespace bx::json
