#include "SVxAnchoredTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectPoint(const CVxPointF& point, float x, float y)
{
    EXPECT_NEAR(point.x, x, 1e-5);
    EXPECT_NEAR(point.y, y, 1e-5);
}

TEST(SVxAnchoredTransformTest, ANeutralTransformOnlyChoosesTheYDirection)
{
    const SVxAnchoredTransform flipped(16.0f / 9, 0.3f, 0.7f, 1, 1, 0, 0, 0, 0);
    const CVxPointF mapped = flipped.mapPoint({ 0.25f, 0.25f });
    EXPECT_EQ(mapped.x, 0.25f);
    EXPECT_EQ(mapped.y, 0.75f);
    const SVxAnchoredTransform kept(16.0f / 9, 0.3f, 0.7f, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(kept.mapPoint({ 0.25f, 0.1f }).y, 0.1f);
}

TEST(SVxAnchoredTransformTest, OutputPointsMapBackThroughScaleTurnAndTranslation)
{
    // Doubled about the centre: an output point a quarter in from the centre came from an eighth.
    const SVxAnchoredTransform doubled(2, 0.5f, 0.5f, 2, 2, 0, 0, 0, 1);
    expectPoint(doubled.mapPoint({ 0.75f, 0.25f }), 0.625f, 0.375f);

    // Scaled about the top-left corner, that corner stays.
    const SVxAnchoredTransform aboutCorner(1.5f, 0, 0, 3, 0.5f, 0, 0, 0, 1);
    expectPoint(aboutCorner.mapPoint({ 0, 0 }), 0, 0);

    // Moved right by a tenth of the width.
    const SVxAnchoredTransform moved(1.5f, 0.5f, 0.5f, 1, 1, 0, 0.1f, 0, 1);
    expectPoint(moved.mapPoint({ 0.6f, 0.5f }), 0.5f, 0.5f);

    // A quarter turn in a wide frame keeps its angle on screen: the right middle of the output
    // comes from a point as far from the centre in pixels, above or below it.
    const float aspect = 2;
    const SVxAnchoredTransform turned(aspect, 0.5f, 0.5f, 1, 1, 90, 0, 0, 1);
    const CVxPointF from = turned.mapPoint({ 0.75f, 0.5f });
    EXPECT_NEAR(from.x, 0.5f, 1e-5);
    EXPECT_NEAR(std::fabs(from.y - 0.5f), 0.25f * aspect, 1e-5);

    CVxPointF quad[4] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    doubled.mapQuad(quad);
    expectPoint(quad[0], 0.25f, 0.25f);
    expectPoint(quad[2], 0.75f, 0.75f);
}

TEST(SVxAnchoredTransformTest, TinyTurnsAreIgnored)
{
    const CVxPointF corner { 1, 1 };
    const SVxAnchoredTransform unturned(1, 0.5f, 0.5f, 1, 1, 0.0005f, 0, 0, 1);
    expectPoint(unturned.mapPoint(corner), 1, 1);
    const SVxAnchoredTransform turned(1, 0.5f, 0.5f, 1, 1, 0.002f, 0, 0, 1);
    EXPECT_NE(turned.mapPoint(corner).x, 1);
    // An aspect that is not a positive number counts as 1 instead of dividing by zero.
    const SVxAnchoredTransform flat(0, 0.5f, 0.5f, 2, 2, 0, 0, 0, 1);
    expectPoint(flat.mapPoint({ 1, 1 }), 0.75f, 0.75f);
}

} // namespace
