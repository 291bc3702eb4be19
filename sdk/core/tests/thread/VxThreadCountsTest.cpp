/*
 * Checks the processor count against the system's online count, and that both codec thread counts
 * are 0.
 */
#include "VxThreadCounts.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(VxThreadCounts, ProcessorsAsTheSystemCountsThemAndNoCodecOverrides)
{
    EXPECT_EQ(VxGetProcessorCount(), unsigned(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(VxGetDecoderThreadCount(), 0);
    EXPECT_EQ(VxGetEncoderThreadCount(), 0);
}
