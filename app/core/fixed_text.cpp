#include "app/core/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace bx {

QString fixedText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    decimals = std::clamp(decimals, 0, 20);
    // The exact value lies exactly halfway between two steps of 10^-decimals only when it is
    // an odd multiple of 2^-(decimals + 1): then its exact decimal text ends in a 5 at
    // position decimals + 1. Below 2^53 the scaling by a power of two is exact.
    const double scaled = std::ldexp(value, decimals + 1);
    const bool half = std::fabs(value) < 9007199254740992.0 && std::isfinite(scaled) && scaled == std::trunc(scaled)
                      && std::fmod(scaled, 2.0) != 0;
    char buffer[400];
    std::string text;
    if (half) {
        // The exact text with one more digit, whose last digit is that 5: drop it and carry
        // one into the magnitude.
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals + 1).ptr;
        text.assign(buffer, std::size_t(end - 1 - buffer));
        if (text.back() == '.')
            text.pop_back();
        int i = int(text.size()) - 1;
        for (; i >= 0; --i) {
            char& c = text[std::size_t(i)];
            if (c < '0' || c > '9')
                continue;
            if (c != '9') {
                ++c;
                break;
            }
            c = '0';
        }
        if (i < 0)
            text.insert(text.front() == '-' ? 1 : 0, 1, '1');
    } else {
        // No exact half: the correctly rounded text of the exact value.
        char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
        text.assign(buffer, std::size_t(end - buffer));
    }
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace bx
