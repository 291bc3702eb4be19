/*
 * Checks how a time is folded by an animation's wrap mode and how keys are then evaluated at it.
 * The two steps belong together: Vx3DWrapTicks first maps the time for the repeating modes, and
 * the evaluators then interpolate, hold or extend, for which they need the same animation record.
 * The expected numbers come from keys ten ticks apart, so they can be followed by hand.
 */
#include "Vx3DModelKeys_p.h"

#include <gtest/gtest.h>

namespace {

// The record points to the animation member beside it, so use the object where it was built; a
// copy's record would still point into the first one. One millisecond per tick lets the wrap range
// be read directly in ticks.
struct SAnimationWith {
    explicit SAnimationWith(std::int32_t mode, double duration = 10, double start = 0, double end = 0, int count = 0)
    {
        animation.mDuration = duration;
        record.animation = &animation;
        record.millisecondsPerTick = 1;
        record.wrapMode = { mode, start, end, count };
    }
    aiAnimation animation;
    SVx3DModelAnimation record;
};

TEST(Vx3DModelKeysTest, VectorKeysHoldOrExtendBeyondTheEnds)
{
    const aiVectorKey keys[] = { { 0, aiVector3D(0, 0, 0) }, { 10, aiVector3D(2, 4, 0) } };
    // The keys rise by 0.2 a tick in x. Linear carries that slope past both ends, 15 giving 3 and
    // -5 giving -1, while Constant holds the nearest key. y is twice x throughout.
    const struct {
        std::int32_t mode;
        double ticks;
        float x;
    } cases[] = {
        { SVx3DModelWrapMode::Linear, 15, 3 }, { SVx3DModelWrapMode::Constant, 15, 2 },
        { SVx3DModelWrapMode::Linear, -5, -1 }, { SVx3DModelWrapMode::Constant, -5, 0 },
        { SVx3DModelWrapMode::Linear, 2.5, 0.5f }, { SVx3DModelWrapMode::Constant, 10, 2 },
        { SVx3DModelWrapMode::Repeat, 13, 0.2f * 2 }, // period 11: tick 2
    };
    for (const auto& c : cases) {
        const SAnimationWith animation(c.mode);
        const double ticks = Vx3DWrapTicks(c.ticks, animation.record);
        const aiVector3D value = Vx3DEvaluateVectorKeys(keys, 2, ticks, aiVector3D(9), animation.record);
        EXPECT_FLOAT_EQ(value.x, c.x) << c.mode << " at " << c.ticks;
        EXPECT_FLOAT_EQ(value.y, 2 * c.x) << c.mode << " at " << c.ticks;
    }
    const SAnimationWith linear(SVx3DModelWrapMode::Linear);
    // With no keys the fallback comes back. A single key has no slope to extend, so its value
    // holds at any time, even in linear mode.
    EXPECT_EQ(Vx3DEvaluateVectorKeys(keys, 0, 3, aiVector3D(9), linear.record), aiVector3D(9));
    EXPECT_EQ(Vx3DEvaluateVectorKeys(keys + 1, 1, -30, aiVector3D(9), linear.record), aiVector3D(2, 4, 0));
}

TEST(Vx3DModelKeysTest, RepeatAndMirrorFoldTheTime)
{
    // A loop lasts its length plus one tick: 0 to 10 has period 11, so 10.5 stays and 25 becomes
    // 25 - 22 = 3. In the range 2 to 6, 8 becomes 2 + (6 mod 5) = 3. Mirror runs its second loop
    // backwards: 16 is 5 ticks into it and becomes 11 - 5 = 6. Times before the start are not
    // folded.
    const struct {
        std::int32_t mode;
        double start;
        double end;
        int count;
        double ticks;
        double folded;
    } cases[] = {
        { SVx3DModelWrapMode::Repeat, 0, 0, 0, 10.5, 10.5 },
        { SVx3DModelWrapMode::Repeat, 0, 0, 0, 11, 0 },
        { SVx3DModelWrapMode::Repeat, 0, 0, 0, 25, 3 },
        { SVx3DModelWrapMode::Repeat, 0, 0, 0, -4, -4 },
        { SVx3DModelWrapMode::Repeat, 0, 0, 2, 23, 11 }, // after two loops time runs on from the end
        { SVx3DModelWrapMode::Repeat, 2, 6, 0, 8, 3 }, // range 2..6, period 5
        { SVx3DModelWrapMode::Repeat, 20, 30, 0, 25, 3 }, // a range past the end is ignored
        { SVx3DModelWrapMode::Mirror, 0, 0, 1, 5, 5 },
        { SVx3DModelWrapMode::Mirror, 0, 0, 1, 16, 6 },
        { SVx3DModelWrapMode::Mirror, 0, 0, 1, 22, 0 },
        { SVx3DModelWrapMode::Mirror, 0, 0, 1, 25, 3 },
        { SVx3DModelWrapMode::Linear, 0, 0, 1, 25, 25 },
        { SVx3DModelWrapMode::Constant, 0, 0, 1, -3, -3 },
    };
    for (const auto& c : cases) {
        const SAnimationWith animation(c.mode, 10, c.start, c.end, c.count);
        EXPECT_NEAR(Vx3DWrapTicks(c.ticks, animation.record), c.folded, 1e-9)
            << c.mode << " " << c.start << ".." << c.end << " x" << c.count << " at " << c.ticks;
    }
    // Far times count more loops than an int holds; they still fold into the period.
    const SAnimationWith mirror(SVx3DModelWrapMode::Mirror);
    const double far = Vx3DWrapTicks(1e300, mirror.record);
    EXPECT_GE(far, 0);
    EXPECT_LE(far, 11);
}

TEST(Vx3DModelKeysTest, RotationKeysClampAndBlendSpherically)
{
    const aiQuaternion quarter(aiVector3D(0, 0, 1), 1.5707964f);
    // A quarter turn about z and back. The half-way values at ticks 5 and 15 are thus both the
    // eighth turn, 0.7853982 radians.
    const aiQuatKey keys[] = { { 0, aiQuaternion() }, { 10, quarter }, { 20, aiQuaternion(-1, 0, 0, 0) } };
    const SAnimationWith linear(SVx3DModelWrapMode::Linear, 20);
    const aiQuaternion half = Vx3DEvaluateRotationKeys(keys, 3, 5, aiQuaternion(), linear.record);
    const aiQuaternion expected(aiVector3D(0, 0, 1), 0.7853982f);
    EXPECT_NEAR(half.w, expected.w, 1e-6);
    EXPECT_NEAR(half.z, expected.z, 1e-6);
    // Rotations hold the last key even in linear mode, where vector keys would be carried on.
    const aiQuaternion beyond = Vx3DEvaluateRotationKeys(keys, 3, 40, aiQuaternion(), linear.record);
    EXPECT_EQ(beyond.w, -1);
    // The shorter way: -1 is the same rotation as the identity, so the way back is the quarter's.
    const aiQuaternion back = Vx3DEvaluateRotationKeys(keys, 3, 15, aiQuaternion(), linear.record);
    EXPECT_NEAR(back.z, expected.z, 1e-6);
    EXPECT_NEAR(back.w, expected.w, 1e-6);
    // Keys exactly at the time give their value unchanged.
    EXPECT_EQ(Vx3DEvaluateRotationKeys(keys, 3, 10, aiQuaternion(), linear.record), quarter);
}

} // namespace
