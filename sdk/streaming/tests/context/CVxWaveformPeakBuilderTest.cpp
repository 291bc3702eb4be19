#include "CVxWaveformPeakBuilder_p.h"

#include <gtest/gtest.h>

using Peaks = std::vector<float>;

TEST(CVxWaveformPeakBuilderTest, EachPointHoldsItsChannelsSmallestAndLargestSampleFromZero)
{
    CVxWaveformPeakBuilder stereo(3, 2, 0);
    // Left: 0.5, -0.25, 0.75 | 0.1, 0.2, 0.3 | -0.5 (left over). Right: -0.1, -0.2, -0.3 | ...
    const float first[] = { 0.5f, -0.1f, -0.25f, -0.2f };
    const float rest[] = { 0.75f, -0.3f, 0.1f, 0.9f, 0.2f, 0.0f, 0.3f, -1.0f, -0.5f, 0.5f };
    stereo.addFrames(first, 2);
    stereo.addFrames(rest, 5);
    EXPECT_FALSE(stereo.reachedLimit());
    EXPECT_EQ(stereo.takeLeftPeaks(), (Peaks { -0.25f, 0.75f, 0.0f, 0.3f }));
    EXPECT_EQ(stereo.takeRightPeaks(), (Peaks { -0.3f, 0.0f, -1.0f, 0.9f }));

    CVxWaveformPeakBuilder mono(2, 1, 0);
    const float samples[] = { 0.1f, 0.2f, -0.4f, -0.3f, 0.6f };
    mono.addFrames(samples, 5);
    EXPECT_EQ(mono.takeLeftPeaks(), (Peaks { 0.0f, 0.2f, -0.4f, 0.0f }));
    EXPECT_TRUE(mono.takeRightPeaks().empty());
}

TEST(CVxWaveformPeakBuilderTest, StopsAtThePointLimit)
{
    CVxWaveformPeakBuilder limited(1, 1, 2);
    const float samples[] = { 0.1f, 0.2f, 0.3f, 0.4f };
    limited.addFrames(samples, 4);
    EXPECT_TRUE(limited.reachedLimit());
    EXPECT_EQ(limited.takeLeftPeaks(), (Peaks { 0.0f, 0.1f, 0.0f, 0.2f }));
}
