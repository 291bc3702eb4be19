/*
 * Checks the stereo mixers against hand-worked results. Single frames cover clamped gains,
 * saturation and truncation. Longer runs then have to match single frames, which ties block and
 * tail processing together, and ramps have to match the straight-line formula in both sample
 * formats. Values placed after the output catch writes beyond the frame count.
 */
#include "VxMixStereo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SMix {
    const char* what;
    // Output left is left * gains[0] + right * gains[3]; output right is left * gains[1] + right *
    // gains[2].
    float gains[4];
    std::int16_t left, right;
    std::int16_t destinationLeft, destinationRight;
    bool accumulate;
    std::int16_t expectedLeft, expectedRight;
};

TEST(VxMixStereoTest, S16FramesMixThroughTheClampedMatrixAndSaturate)
{
    // With gains {1, 0, 1, 1} the left sum is 30000 + 20000 = 50000, cut to 32767, and the negated
    // input gives -50000, cut to -32768. Accumulating adds the old value before the cut: 30000 +
    // 10000 also ends at 32767. Halving -3 and 3 gives -1.5 and 1.5, which become -1 and 1.
    const SMix cases[] = {
        { "identity", { 1, 0, 1, 0 }, 30000, 20000, 0, 0, false, 30000, 20000 },
        { "right into left saturates", { 1, 0, 1, 1 }, 30000, 20000, 0, 0, false, 32767, 20000 },
        { "accumulate saturates", { 1, 0, 1, 0 }, 30000, 20000, 10000, 0, true, 32767, 20000 },
        { "negative saturates", { 1, 0, 1, 1 }, -30000, -20000, 0, 0, false, -32768, -20000 },
        { "gain 9 is used as the largest", { 9, 0, 0, 0 }, 4096, 0, 0, 0, false, 32767, 0 },
        { "gain -1 is used as 0", { -1, 0, 1, 0 }, 1000, 2000, 0, 0, false, 0, 2000 },
        { "truncated toward zero", { 0.5f, 0, 0.5f, 0 }, -3, 3, 0, 0, false, -1, 1 },
    };
    for (const SMix& c : cases) {
        const std::int16_t source[2] = { c.left, c.right };
        std::int16_t destination[2] = { c.destinationLeft, c.destinationRight };
        MixStereoS16(1, c.gains, source, destination, c.accumulate);
        EXPECT_EQ(destination[0], c.expectedLeft) << c.what;
        EXPECT_EQ(destination[1], c.expectedRight) << c.what;
    }
}

TEST(VxMixStereoTest, TailFramesMatchSingleFramesAndStayWithinTheCount)
{
    const float gains[4] = { 0.75f, 0.25f, 0.5f, 1.5f };
    std::vector<std::int16_t> source(14);
    // Runs from -15000 at i = 0 to 15043 at i = 13, so each value fits 16 bits.
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = std::int16_t(i * 2311 - 15000);
    // Two guard frames after the seven that must not be written.
    std::vector<std::int16_t> together(18, 77);
    std::vector<std::int16_t> single(14, 0);
    MixStereoS16(7, gains, source.data(), together.data(), false);
    for (int frame = 0; frame < 7; ++frame)
        MixStereoS16(1, gains, source.data() + 2 * frame, single.data() + 2 * frame, false);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(together[i], single[i]) << i;
    for (int i = 14; i < 18; ++i)
        EXPECT_EQ(together[i], 77) << i;

    // The last frame holds 5 and 6, so left becomes 10 + 3.75 + 9 = 22.75 and right 10 + 1.25 + 3
    // = 14.25. The trailing -1 is a guard.
    std::vector<float> floatSource = { 1, 2, 3, 4, 5, 6 };
    std::vector<float> floatOut = { 10, 10, 10, 10, 10, 10, -1, -1 };
    MixStereoFloat(3, gains, floatSource.data(), floatOut.data(), true);
    EXPECT_FLOAT_EQ(floatOut[4], 10 + 5 * 0.75f + 6 * 1.5f);
    EXPECT_FLOAT_EQ(floatOut[5], 10 + 5 * 0.25f + 6 * 0.5f);
    EXPECT_EQ(floatOut[6], -1);
}

// A ramp weighs frame i of n by from + (to - from) * i / n, in both formats, and two ramps that
// meet weigh alike with one over both runs: a gain that moves across buffers moves without a step.
TEST(VxMixStereoTest, ARampMovesEveryGainInAStraightLineAndJoinsTheNextOne)
{
    const float from[4] = { 0.0f, 0.0f, 1.0f, 0.0f };
    // Half way between from and to, the weights the whole ramp has at frame 5, where the second
    // half takes over.
    const float middle[4] = { 0.5f, 0.25f, 0.5f, 0.0f };
    const float to[4] = { 1.0f, 0.5f, 0.0f, 0.0f };
    constexpr int kFrames = 10;
    std::vector<float> source(2 * kFrames);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0.5f + 0.01f * float(i);
    std::vector<float> whole(2 * kFrames);
    MixStereoFloatRamp(kFrames, from, to, source.data(), whole.data(), false);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Frame 9 weighs 0.9, not 1: the end gains are left for the first frame of the next run.
        const float at = float(frame) / kFrames;
        const float left = source[2 * std::size_t(frame)];
        const float right = source[2 * std::size_t(frame) + 1];
        EXPECT_NEAR(whole[2 * std::size_t(frame)], left * at, 1e-6) << frame;
        EXPECT_NEAR(whole[2 * std::size_t(frame) + 1], left * 0.5f * at + right * (1 - at), 1e-6) << frame;
    }
    std::vector<float> joined(2 * kFrames);
    MixStereoFloatRamp(kFrames / 2, from, middle, source.data(), joined.data(), false);
    // An offset of kFrames floats is five stereo frames.
    MixStereoFloatRamp(kFrames / 2, middle, to, source.data() + kFrames, joined.data() + kFrames, false);
    for (std::size_t i = 0; i < joined.size(); ++i)
        EXPECT_NEAR(joined[i], whole[i], 1e-6) << i;

    // Seven frames: a whole block of four and a tail of three, to within the truncation.
    std::vector<std::int16_t> s16Source(14, 20000);
    std::vector<std::int16_t> s16(14);
    MixStereoS16Ramp(7, from, to, s16Source.data(), s16.data(), false);
    for (int frame = 0; frame < 7; ++frame) {
        const double at = frame / 7.0;
        EXPECT_NEAR(s16[2 * std::size_t(frame)], 20000 * at, 1.0) << frame;
        EXPECT_NEAR(s16[2 * std::size_t(frame) + 1], 20000 * 0.5 * at + 20000 * (1 - at), 1.0) << frame;
    }
}

} // namespace
