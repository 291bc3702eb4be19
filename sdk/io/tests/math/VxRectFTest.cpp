#include "VxRectF.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

namespace {

constexpr SVxRectF kUnit { 0, 1, 1, 0 };

TEST(VxRectF, IntersectionNeedsAnOverlappingArea)
{
    struct Case {
        SVxRectF a, b;
        bool intersects;
        SVxRectF overlap;
    };
    const Case cases[] = {
        { kUnit, { 0.5f, 2, 2, 0.5f }, true, { 0.5f, 1, 1, 0.5f } },
        { kUnit, { 1, 1, 2, 0 }, false, { 0, 0, 0, 0 } }, // touching edges
        { kUnit, { 2, 3, 3, 2 }, false, { 0, 0, 0, 0 } }, // apart
        { kUnit, { 0.25f, 0.75f, 0.75f, 0.25f }, true, { 0.25f, 0.75f, 0.75f, 0.25f } }, // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VxRectFIntersects(c.a, c.b), c.intersects);
        EXPECT_EQ(VxRectFIntersects(c.b, c.a), c.intersects);
        SVxRectF overlap { 9, 9, 9, 9 };
        VxIntersectRectF(c.a, c.b, overlap);
        expectRect(overlap, c.overlap, 0);
    }
    EXPECT_TRUE(VxIsRectFEmpty({ 0, 0, 1, 0 }));
    EXPECT_TRUE(VxIsRectFEmpty({ 1, 1, 0, 0 }));
    EXPECT_FALSE(VxIsRectFEmpty(kUnit));
}

TEST(VxRectF, UnionIgnoresAnEmptySide)
{
    const SVxRectF empty { 5, 5, 5, 5 };
    SVxRectF result;
    VxUniteRectF(kUnit, empty, result);
    expectRect(result, kUnit, 0);
    VxUniteRectF(empty, kUnit, result);
    expectRect(result, kUnit, 0);
    VxUniteRectF(kUnit, { 2, 3, 4, 2 }, result);
    expectRect(result, { 0, 3, 4, 0 }, 0);
}

TEST(VxRectF, OffsetAndAdjustTakeTheirOffsetsInDifferentOrders)
{
    SVxRectF r;
    VxOffsetRectF(kUnit, 1, 2, 3, 4, r); // left, right, bottom, top
    expectRect(r, { 1, 5, 3, 3 }, 0);
    VxAdjustRectF(kUnit, 1, 2, 3, 4, r); // left, bottom, right, top
    expectRect(r, { 1, 5, 4, 2 }, 0);
    // The result may be the input.
    r = kUnit;
    VxScaleRectF(r, 3, r);
    expectRect(r, { -1, 2, 2, -1 });
}

TEST(VxRectF, FittingKeepsTheCentreAndTheAspect)
{
    struct Case {
        SVxRectF r;
        int num, den;
        SVxRectF fitted;
    };
    const Case cases[] = {
        { { 0, 100, 400, 0 }, 16, 9, { (400 - 177.77778f) / 2, 100, (400 + 177.77778f) / 2, 0 } }, // too wide
        { { 0, 900, 160, 0 }, 16, 9, { 0, 450 + 45, 160, 450 - 45 } }, // too tall
        { { -8, 4.5f, 8, -4.5f }, 16, 9, { -8, 4.5f, 8, -4.5f } }, // exact
    };
    for (const Case& c : cases) {
        SVxRectF fitted;
        VxFitRectToAspect(c.r, c.num, c.den, fitted);
        expectRect(fitted, c.fitted, 1e-3f);
        SVxRectF placed;
        VxPlaceRectWithAspect(c.r, c.num, c.den, 0, 0, placed);
        expectRect(placed, c.fitted, 1e-3f);
    }
}

TEST(VxRectF, PlacingBlendsFromFitToCoverAndAlignsAlongTheOverhang)
{
    const SVxRectF wide { 0, 100, 400, 0 };
    SVxRectF r;
    // Cover: full width, height 400 (aspect 1), overhanging by 300.
    VxPlaceRectWithAspect(wide, 1, 1, 0, 1, r);
    expectRect(r, { 0, 250, 400, -150 });
    VxPlaceRectWithAspect(wide, 1, 1, 1, 1, r); // at the bottom edge
    expectRect(r, { 0, 400, 400, 0 });
    VxPlaceRectWithAspect(wide, 1, 1, -1, 1, r); // at the top edge
    expectRect(r, { 0, 100, 400, -300 });
    VxPlaceRectWithAspect(wide, 1, 1, 0, 0.5f, r); // halfway: width 250
    expectRect(r, { 75, 175, 325, -75 });

    const SVxRectF tall { 0, 400, 100, 0 };
    VxPlaceRectWithAspect(tall, 1, 1, 1, 1, r); // at the left edge
    expectRect(r, { 0, 400, 400, 0 });
    VxPlaceRectWithAspect(tall, 1, 1, -1, 1, r); // at the right edge
    expectRect(r, { -300, 400, 100, 0 });
}

} // namespace
