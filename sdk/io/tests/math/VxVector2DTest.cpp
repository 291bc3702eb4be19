#include "VxVector2D.h"

#include <gtest/gtest.h>

namespace {

TEST(VxVector2DTest, NormalisingKeepsUnitAndDegenerateVectorsAndDividesTheRest)
{
    const struct Case {
        const char* name;
        CVxVector2D v;
        CVxVector2D inPlace;
        CVxVector2D normalized;
    } cases[] = {
        { "general", { 3, 4 }, { 0.6f, 0.8f }, { 0.6f, 0.8f } },
        { "beyond float squares", { 3e20f, -4e20f }, { 0.6f, -0.8f }, { 0.6f, -0.8f } },
        { "tiny but not degenerate", { 3e-6f, 4e-6f }, { 0.6f, 0.8f }, { 0.6f, 0.8f } },
        { "unit", { 0, -1 }, { 0, -1 }, { 0, -1 } },
        { "degenerate", { 1e-7f, 0 }, { 1e-7f, 0 }, { 0, 0 } },
        { "zero", { 0, 0 }, { 0, 0 }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        CVxVector2D v = c.v;
        normalizeInPlace(v);
        EXPECT_FLOAT_EQ(v.x, c.inPlace.x) << c.name;
        EXPECT_FLOAT_EQ(v.y, c.inPlace.y) << c.name;
        const CVxVector2D n = normalizedVector(c.v);
        EXPECT_FLOAT_EQ(n.x, c.normalized.x) << c.name;
        EXPECT_FLOAT_EQ(n.y, c.normalized.y) << c.name;
    }
}

TEST(VxVector2DTest, LengthsHoldBeyondFloatSquares)
{
    EXPECT_FLOAT_EQ(vectorLength({ 3e20f, 4e20f }), 5e20f);
    EXPECT_FLOAT_EQ(vectorLengthSquared({ 3, -4 }), 25);
}

} // namespace
