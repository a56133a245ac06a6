/*
 * Checks that a point-form marker's X and Y floats sit at byte offsets 12 and 16 of MarkerStyle,
 * by reading them back from a raw byte copy of the struct.
 */
#include "quorvi/MarkerStyle.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MarkerStyleContract, PointFormSharesTheLastTwoWords)
{
    MarkerStyle mark{};
    mark.Kind = MARKER_CROSS | MARKER_AT_POINT;
    mark.X = 1.5f;
    mark.Y = -2.0f;
    unsigned char bytes[sizeof(MarkerStyle)];
    std::memcpy(bytes, &mark, sizeof(bytes));
    float x = 0;
    float y = 0;
    std::memcpy(&x, bytes + 12, sizeof(x));
    std::memcpy(&y, bytes + 16, sizeof(y));
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2.0f);
}

}  // namespace
