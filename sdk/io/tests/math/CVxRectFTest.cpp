#include "CVxRectF.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxRectFTest, UnitedSpansBothAndIgnoresNullRectangles)
{
    const struct Case {
        const char* name;
        CVxRectF a;
        CVxRectF b;
        CVxRectF expected;
    } cases[] = {
        { "null first", { 0, 0, 0, 0 }, { 1, 2, 3, 4 }, { 1, 2, 3, 4 } },
        { "null second", { 1, 2, 3, 4 }, { 5, 5, -0.0f, 0 }, { 1, 2, 3, 4 } },
        { "negative extent is ordered", { 0, 0, 2, 2 }, { 3, 3, -1, -1 }, { 0, 0, 3, 3 } },
        { "line of zero height still counts", { 0, 5, 10, 0 }, { 2, 1, 1, 1 }, { 0, 1, 10, 4 } },
        { "both negative", { 4, 4, -4, -2 }, { 6, 1, -1, -1 }, { 0, 0, 6, 4 } },
    };
    for (const Case& c : cases) {
        const CVxRectF r = c.a.united(c.b);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
    }
}

} // namespace
