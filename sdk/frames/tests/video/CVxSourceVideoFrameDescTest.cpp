#include "CVxSourceVideoFrameDesc.h"

#include <gtest/gtest.h>

namespace {

TEST(CVxSourceVideoFrameDescTest, ConstructorFlagsTakeTheLowThreeBitsOnly)
{
    struct SCase {
        bool flag0, flag1, flag2;
        std::uint32_t flags;
    } cases[] = {
        { false, false, false, 0x0 },
        { true, false, false, 0x1 },
        { false, true, false, 0x2 },
        { false, false, true, 0x4 },
        { true, true, true, 0x7 },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxSourceVideoFrameDesc> desc(
            new CVxSourceVideoFrameDesc(c.flag0, c.flag1, c.flag2, -3, 7, -(1LL << 40)));
        EXPECT_EQ(desc->flags, c.flags);
        EXPECT_EQ(desc->sourceIndex, -3);
        EXPECT_EQ(desc->value2, 7);
        EXPECT_EQ(desc->value3, -(1LL << 40));
    }
}

TEST(CVxSourceVideoFrameDescTest, StartsAsAnOpaqueFitOfTheWholeFrame)
{
    CVxRefPtr<CVxSourceVideoFrameDesc> desc(new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0));
    EXPECT_EQ(desc->backgroundMode, 0);
    EXPECT_FLOAT_EQ(desc->opacity, 1.0f);
    EXPECT_FLOAT_EQ(desc->halfFloatValue, 1.0f);
    EXPECT_EQ(desc->int1, 1);
    EXPECT_EQ(desc->fitMode, 0);
    EXPECT_EQ(desc->hasPositioner, 0);
    EXPECT_FLOAT_EQ(desc->scaleX, 1.0f);
    EXPECT_FLOAT_EQ(desc->scaleY, 1.0f);
    EXPECT_FLOAT_EQ(desc->translateX, 0.0f);
    EXPECT_FLOAT_EQ(desc->angle, 0.0f);
    EXPECT_EQ(desc->referenceWidth, 0);
    EXPECT_EQ(desc->referenceHeight, 0);
    EXPECT_EQ(desc->referenceFillMode, 0);
    EXPECT_FLOAT_EQ(desc->referenceBlurStrength, 64.0f);
    EXPECT_EQ(desc->rotation, 0);
    EXPECT_EQ(desc->placementMode, 0);
    EXPECT_FLOAT_EQ(desc->progress, 0.0f);
    for (float channel : desc->backgroundColor)
        EXPECT_EQ(channel, 0.0f);
    for (float channel : desc->referenceFillColor)
        EXPECT_EQ(channel, 0.0f);
    EXPECT_EQ(desc->regionStart.right - desc->regionStart.left, 0.0f);
    EXPECT_EQ(desc->visibleRect.left, -1.0f);
    EXPECT_EQ(desc->visibleRect.top, 1.0f);
    EXPECT_EQ(desc->visibleRect.right, 1.0f);
    EXPECT_EQ(desc->visibleRect.bottom, -1.0f);
}

} // namespace
