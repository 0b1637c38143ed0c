#include "app/core/round2.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace bx {

double round2(double value)
{
    if (!std::isfinite(value))
        return value;
    // A double is m * 2^e, so its exact value sits exactly halfway between two hundredths only
    // when it is an odd number of eighths (0.125, 0.375, ...). Below 2^50 eight times the value
    // is exact; above it no double has a fraction of an eighth.
    char text[400];
    char* end = text;
    const double eighths = value * 8;
    if (std::fabs(value) < 1125899906842624.0 && eighths == std::trunc(eighths)
        && std::fmod(eighths, 2.0) != 0) {
        // value = j/8 with j odd, i.e. 12.5 * j hundredths: away from zero is (25j + sign) / 2.
        const std::int64_t j = std::int64_t(eighths);
        const std::int64_t hundredths = (25 * j + (j > 0 ? 1 : -1)) / 2;
        const std::uint64_t magnitude = std::uint64_t(hundredths < 0 ? -hundredths : hundredths);
        if (hundredths < 0)
            *end++ = '-';
        end = std::to_chars(end, text + sizeof text, magnitude / 100).ptr;
        *end++ = '.';
        *end++ = char('0' + magnitude % 100 / 10);
        *end++ = char('0' + magnitude % 10);
    } else {
        // No exact half: the correctly rounded two-decimal text of the exact value.
        end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    }
    double result = 0;
    std::from_chars(text, end, result);
    // "-0.00" reads back as -0.0; a rounded amount has no sign of its own.
    return result == 0 ? 0.0 : result;
}

} // namespace bx

namespace bx {

double roundWhole(double value)
{
    if (!std::isfinite(value))
        return value;
    // std::round works on the exact binary value and takes halves away from zero.
    const double result = std::round(value);
    return result == 0 ? 0.0 : result;
}

} // namespace bx
