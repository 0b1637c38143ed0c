#pragma once
// "Rounded to 2 decimals": the double formatted with exactly two decimals and read back, where
// formatting takes the double's exact binary value and rounds an exact half away from zero
// (0.125 gives 0.13; 2.675 gives 2.67 and 1.005 gives 1.0, whose binary values lie below the
// half). printf rounds exact halves to even, so every such rounding goes through here.

namespace bx {

double round2(double value);

} // namespace bx
