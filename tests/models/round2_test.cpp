// round2 rounds the double's exact value: halves away from zero, binary values below a half down.

#include "app/core/round2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Round2, RoundsTheExactBinaryValueWithHalvesAwayFromZero)
{
    struct Row {
        double value;
        double expected;
    };
    const Row rows[] = {
        {0.125, 0.13},     // an exact half (1/8): away from zero, where printf gives 0.12
        {-0.125, -0.13},
        {0.375, 0.38},     // exact halves that printf rounds up anyway stay up
        {2.625, 2.63},
        {-2.375, -2.38},
        {1234567.875, 1234567.88},
        {2.675, 2.67},     // binary value 2.67499999...
        {1.005, 1.0},      // binary value 1.00499999...
        {1.015, 1.01},     // binary value 1.01499999...
        {0.285, 0.28},     // binary value 0.28499999...
        {2.345, 2.35},     // binary value 2.34500000000000019...
        {1499.75, 1499.75},
        {10, 10},
        {0.1 + 0.2, 0.3},
        {0.004, 0},
        {-0.004, 0},       // no "-0.00"
        {1e15 + 0.5, 1e15 + 0.5},
        {1e300, 1e300},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bx::round2(row.value), row.expected) << std::hexfloat << row.value;
    EXPECT_FALSE(std::signbit(bx::round2(-0.001)));
    EXPECT_TRUE(std::isnan(bx::round2(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
