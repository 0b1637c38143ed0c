#pragma once
// "Rounded to 2 decimals": the double formatted with exactly two decimals and read back, where
// formatting takes the double's exact binary value and rounds an exact half away from zero
// (0.125 gives 0.13; 2.675 gives 2.67 and 1.005 gives 1.0, whose binary values lie below the
// half). printf rounds exact halves to even, so every such rounding goes through here.

namespace bx {

double round2(double value);

} // namespace bx

namespace bx {

// The whole number nearest the double's exact value, an exact half away from zero (2.5 gives 3,
// -1500.5 gives -1501); a rounded amount has no sign of its own (-0.4 gives 0).
double roundWhole(double value);

} // namespace bx
