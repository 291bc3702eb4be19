#include "SVxImagePosition.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

void expectPosition(const SVxImagePosition& actual, const SVxImagePosition& expected)
{
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.centerX, expected.centerX);
    EXPECT_EQ(actual.centerY, expected.centerY);
}

void expectIntRect(const SVxRect& actual, const SVxRect& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

constexpr SVxRational kOne { 1, 1 };

TEST(SVxImagePosition, RectanglesTakeHalfSizesDownwards)
{
    struct Case {
        SVxImagePosition position;
        SVxRect rect;
    };
    const Case cases[] = {
        { { 1920, 1080, 0, 0 }, { -960, 540, 960, -540 } },
        { { 5, 3, 0, 0 }, { -2, 1, 3, -2 } },
        { { 4, 6, 10, -20 }, { 8, -17, 12, -23 } },
    };
    for (const Case& c : cases) {
        expectIntRect(VxImageRectFromPosition(c.position), c.rect);
        expectRect(VxImageRectFFromPosition(c.position),
            { float(c.rect.left), float(c.rect.top), float(c.rect.right), float(c.rect.bottom) }, 0);
        expectPosition(VxImagePositionFromRect(c.rect), c.position);
        expectIntRect(VxRectToImagePixels(c.rect, c.position), { 0, 0, int(c.position.width), int(c.position.height) });
    }
    // Edges in either order.
    expectPosition(VxImagePositionFromRect({ 10, 0, 0, 10 }), { 10, 10, 5, 5 });
    expectPosition(VxImagePositionFromRect({ 0, 10, 10, 0 }), { 10, 10, 5, 5 });
}

TEST(SVxImagePosition, ExtremeEdgesWrapInsteadOfOverflowing)
{
    expectPosition(VxImagePositionFromRect({ INT_MIN, INT_MAX, INT_MAX, INT_MIN }), { UINT_MAX, UINT_MAX, -1, 0 });
    const SVxRect r = VxImageRectFromPosition({ UINT_MAX, 2, INT_MAX, INT_MAX });
    expectIntRect(r, { 0, INT_MIN, -1, INT_MAX - 1 });
}

TEST(SVxImagePosition, FullCoordinatesApplyAspectAndProxy)
{
    struct Case {
        SVxImagePosition position;
        SVxRational par, proxy;
        SVxRectF full;
        SVxImagePosition back;
    };
    const Case cases[] = {
        { { 100, 100, 0, 0 }, { 2, 1 }, { 1, 2 }, { -200, 100, 200, -100 }, { 100, 100, 0, 0 } },
        // Inexact float factors: floor and ceil move the edges outwards on the way back.
        { { 100, 100, 0, 0 }, { 4, 3 }, { 1, 2 }, { -133.33334f, 100, 133.33334f, -100 }, { 102, 100, 0, 0 } },
        { { 100, 50, 10, 20 }, kOne, kOne, { -40, 45, 60, -5 }, { 100, 50, 10, 20 } },
        { { 100, 50, 10, 20 }, { 3, 3 }, { 7, 7 }, { -40, 45, 60, -5 }, { 100, 50, 10, 20 } }, // num = den is 1
    };
    for (const Case& c : cases) {
        const SVxRectF full = VxImageRectWithAspect(c.position, c.par, c.proxy);
        expectRect(full, c.full, 1e-4f);
        expectRect(VxRectWithAspect(VxImageRectFromPosition(c.position), c.par, c.proxy), c.full, 1e-4f);
        expectPosition(VxImagePositionFromRectF(full, c.par, c.proxy), c.back);
    }
}

TEST(SVxImagePosition, PositionFromRectFIsAtLeastOnePixelAndSurvivesNonFiniteInput)
{
    expectPosition(VxImagePositionFromRectF({ 3.2f, 1, 3.2f, 1 }, kOne, kOne), { 1, 1, 3, 1 });
    expectPosition(VxImagePositionFromRectF({ 0.5f, 2.5f, 3.5f, -0.5f }, kOne, kOne), { 4, 4, 2, 1 });
    const float nan = NAN;
    const float inf = INFINITY;
    expectPosition(VxImagePositionFromRectF({ nan, nan, nan, nan }, kOne, kOne), { 1, 1, 0, 0 });
    const SVxImagePosition huge = VxImagePositionFromRectF({ -inf, inf, inf, -inf }, kOne, kOne);
    EXPECT_EQ(huge.width, UINT_MAX);
    EXPECT_EQ(huge.height, UINT_MAX);
}

TEST(SVxImagePosition, ConversionBetweenProxyScalesGrowsToWholePixels)
{
    struct Case {
        SVxImagePosition position;
        SVxRational parFrom, proxyFrom, parTo, proxyTo;
        SVxImagePosition converted;
    };
    const Case cases[] = {
        { { 100, 100, 10, 10 }, kOne, kOne, kOne, { 1, 2 }, { 50, 50, 5, 5 } },
        { { 50, 50, 5, 5 }, kOne, { 1, 2 }, kOne, kOne, { 100, 100, 10, 10 } },
        { { 100, 100, 0, 0 }, { 2, 1 }, kOne, kOne, kOne, { 200, 100, 0, 0 } },
        { { 1, 1, 0, 0 }, kOne, kOne, kOne, { 1, 2000 }, { 1, 1, 0, 1 } }, // would be 0 by 0: kept at 1 by 1
        { { 99, 99, 0, 0 }, kOne, kOne, kOne, { 1, 2 }, { 50, 50, 0, 0 } }, // odd sizes grow outwards
    };
    for (const Case& c : cases)
        expectPosition(VxConvertImagePosition(c.position, c.parFrom, c.proxyFrom, c.parTo, c.proxyTo), c.converted);
}

TEST(SVxImagePosition, PointConversions)
{
    const SVxImagePosition position { 200, 100, 10, -20 };
    EXPECT_FLOAT_EQ(VxImageColumnToCenteredX(0, position), -90);
    EXPECT_FLOAT_EQ(VxImageColumnToCenteredX(200, position), 110);
    EXPECT_FLOAT_EQ(VxImageRowToCenteredY(0, position), 30);
    EXPECT_FLOAT_EQ(VxImageRowToCenteredY(100, position), -70);
    EXPECT_FLOAT_EQ(VxImagePixelToSceneX(0, position, { 2, 1 }, { 1, 2 }), -360);
    EXPECT_FLOAT_EQ(VxImagePixelToSceneY(0, position, { 1, 2 }), 60);
    EXPECT_FLOAT_EQ(VxProxyToFullX(10, { 1, 4 }, { 3, 2 }), 60);
    EXPECT_FLOAT_EQ(VxScaleByRational(10, { 3, 4 }), 7.5f);
    EXPECT_FLOAT_EQ(VxScaleByRational(10, { 0, 0 }), 10); // num = den counts as 1
}

TEST(SVxImagePosition, NormalisedCoordinatesSpanTheRectangle)
{
    const SVxRectF r { -20, 30, 60, -10 };
    EXPECT_FLOAT_EQ(VxMapNormalizedX(-1, r), r.left);
    EXPECT_FLOAT_EQ(VxMapNormalizedX(1, r), r.right);
    EXPECT_FLOAT_EQ(VxMapNormalizedX(0, r), 20);
    EXPECT_FLOAT_EQ(VxMapNormalizedY(-1, r), r.bottom);
    EXPECT_FLOAT_EQ(VxMapNormalizedY(1, r), r.top);
    EXPECT_FLOAT_EQ(VxNormalizeY(r.top, r), 1);
    EXPECT_FLOAT_EQ(VxNormalizeY(r.bottom, r), -1);
    EXPECT_FLOAT_EQ(VxNormalizeX(VxMapNormalizedX(0.25f, r), r), 0.25f);
}

} // namespace
