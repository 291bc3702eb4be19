/*
 * Pins equality of SVxColor as a tolerance per component: a difference of 0.0005 in red, green or
 * alpha still counts as equal, 0.002 in red, blue or alpha does not, and a NaN component makes a
 * colour unequal even to itself.
 */
#include "SVxColor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SVxColor, EqualWithinAThousandthInEveryComponent)
{
    const SVxColor base { 0.2f, 0.4f, 0.6f, 1.0f };
    struct Case {
        SVxColor other;
        bool equal;
    };
    const Case cases[] = {
        { base, true },
        { { 0.2005f, 0.4f, 0.6f, 1.0f }, true },
        { { 0.2f, 0.3995f, 0.6f, 1.0f }, true },
        { { 0.2f, 0.4f, 0.6f, 0.9995f }, true },
        { { 0.202f, 0.4f, 0.6f, 1.0f }, false },
        { { 0.2f, 0.4f, 0.598f, 1.0f }, false },
        { { 0.2f, 0.4f, 0.6f, 0.998f }, false },
        { { 0.2f, 0.4f, 0.6f, 0.0f }, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.other.red << ' ' << c.other.blue << ' ' << c.other.alpha;
        // Swapped operands must give the same answer.
        EXPECT_EQ(c.other == base, c.equal);
    }
}

TEST(SVxColor, NaNNeverEqual)
{
    const SVxColor withNaN { 0.0f, std::nanf(""), 0.0f, 0.0f };
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_FALSE(withNaN == SVxColor());
}

} // namespace
