#pragma once
// Fixed-decimal texts of doubles, as every amount on screen is written.

#include <QString>

namespace bx {

// The double written with `decimals` fixed decimals (0 to 20), taken at its exact binary value
// with an exact half rounded away from zero: 12500.5 at 0 gives "12501", 0.125 at 2 "0.13",
// 2.675 at 2 "2.67" (its binary value lies below the half). A result of zero has no sign.
// QString::number(x, 'f', n) rounds exact halves to even, so money texts go through here.
QString fixedText(double value, int decimals);

} // namespace bx
