/*
 * Checks that the id following the largest 64-bit value starts again at 1, without overflowing.
 */
#include "VxNextRequestId_p.h"

#include <gtest/gtest.h>

#include <limits>

TEST(VxNextRequestIdTest, IdsStayPositive)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(VxNextRequestId(1), 2);
    EXPECT_EQ(VxNextRequestId(kLargest - 1), kLargest);
    EXPECT_EQ(VxNextRequestId(kLargest), 1);
}
