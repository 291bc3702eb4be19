// The spiral blur's pass plan by angle and the uniform block of one arc pass.
#include "VxSpiralBlurPlan_p.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

TEST(VxSpiralBlurPlanTest, SmallAnglesTakeOneFullPassLargerOnesHalfResolutionArcs)
{
    const SVxSpiralBlurPlan five = VxSpiralBlurPlan(5.0f);
    EXPECT_EQ(five.taps, 16u);
    EXPECT_FALSE(five.halfResolution);
    ASSERT_EQ(five.arcs.size(), 1u);
    EXPECT_FLOAT_EQ(five.arcs[0], 5.0f);

    const SVxSpiralBlurPlan justOver = VxSpiralBlurPlan(5.01f);
    EXPECT_EQ(justOver.taps, 8u);
    EXPECT_TRUE(justOver.halfResolution);
    ASSERT_EQ(justOver.arcs.size(), 2u);
    EXPECT_NEAR(justOver.arcs[0], 5.01f * (1.0f - 1.0f / 10 - 1.0f / 25 - 1.0f / 35), 1e-5f);
    EXPECT_NEAR(justOver.arcs[1], 5.01f / 10, 1e-6f);

    const struct {
        float angle;
        std::size_t passes;
    } counts[] = { { 30.0f, 2 }, { 30.5f, 3 }, { 300.0f, 3 }, { 300.5f, 4 }, { -45.0f, 3 } };
    for (const auto& c : counts)
        EXPECT_EQ(VxSpiralBlurPlan(c.angle).arcs.size(), c.passes) << c.angle;

    // Only all four arcs add up to the angle.
    const SVxSpiralBlurPlan full = VxSpiralBlurPlan(720.0f);
    ASSERT_EQ(full.arcs.size(), 4u);
    EXPECT_NEAR(std::accumulate(full.arcs.begin(), full.arcs.end(), 0.0f), 720.0f, 1e-3f);
}

TEST(VxSpiralBlurPlanTest, ArcUniformsCentreTheTapsInEitherUnitsAndRowOrder)
{
    // Timeline mode: 240 pixels right and 135 up of the centre of a half-size 1920 x 1080 frame.
    const SVxSpiralArcInput timeline { 240.0f, 135.0f, false, 400.0f, false };
    const SVxSpiralArcUniforms full = VxSpiralArcUniforms(timeline, 960, 540, 0.5f, 1.0f, true, 10.0f, 8);
    EXPECT_NEAR(full.center[0], 0.625f, 1e-6f);
    EXPECT_NEAR(full.center[1], 0.625f, 1e-6f);
    EXPECT_FLOAT_EQ(full.width, 1920.0f);
    EXPECT_FLOAT_EQ(full.height, 1080.0f);
    EXPECT_FLOAT_EQ(full.radius, 400.0f);
    EXPECT_EQ(full.sampleCount, 8);
    EXPECT_EQ(full.fullScreen, 0);
    // The half-resolution level finds the same centre, rows the other way up.
    const SVxSpiralArcUniforms half = VxSpiralArcUniforms(timeline, 480, 270, 0.5f, 2.0f, false, 10.0f, 8);
    EXPECT_NEAR(half.center[0], 0.625f, 1e-6f);
    EXPECT_NEAR(half.center[1], 0.375f, 1e-6f);
    EXPECT_FLOAT_EQ(half.radius, 200.0f);
    // Taps spread over the arc from -A/2 to +A/2.
    const float step = 10.0f / 7.0f * 0.0174532924f;
    EXPECT_NEAR(full.blurRadians[0], std::sin(step), 1e-6f);
    EXPECT_NEAR(full.blurRadians[1], std::cos(step), 1e-6f);
    EXPECT_NEAR(full.firstRadians[0], std::sin(-3.5f * step), 1e-6f);

    const SVxSpiralArcInput ndc { -0.5f, 0.5f, true, 100.0f, true };
    const SVxSpiralArcUniforms block = VxSpiralArcUniforms(ndc, 64, 32, 1.0f, 1.0f, true, 4.0f, 16);
    EXPECT_NEAR(block.center[0], 0.25f, 1e-6f);
    EXPECT_NEAR(block.center[1], 0.75f, 1e-6f);
    EXPECT_EQ(block.fullScreen, 1);
}
