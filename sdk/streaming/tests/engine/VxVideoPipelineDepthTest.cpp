#include "VxVideoPipelineDepth.h"

#include <gtest/gtest.h>

namespace {

struct SDepthCase {
    std::int32_t width;
    std::int32_t height;
    bool compile;
    bool shallow;
    std::uint32_t engineFlags;
    std::int32_t depth;
};

const SDepthCase kDepths[] = {
    { 1920, 1080, false, false, 0, 6 }, // playback or seek of a 1080p timeline
    { 1920, 1088, false, false, 0, 4 }, // just above 1920 by 1080
    { 3840, 2160, false, false, 0, 4 }, { 1920, 1080, false, false, 0x8, 3 }, // shallower engine
    { 3840, 2160, false, false, 0x8, 3 }, { 1920, 1080, false, true, 0, 2 }, // low-latency playback
    { 1920, 1080, false, true, 0x8, 2 }, { 1920, 1080, true, false, 0, 3 }, // compile
    { 3840, 2160, true, false, 0, 2 }, { 3840, 2160, true, false, 0x8, 2 }, // the engine flag is for playback only
    { 1920, 1080, true, true, 0, 1 }, // single-frame compile
    { 3840, 2160, true, true, 0, 1 }, { 65536, 65536, false, false, 0, 4 }, // the pixel count does not wrap
};

TEST(VxVideoPipelineDepth, FollowsSizeRequestKindAndFlags)
{
    for (const SDepthCase& row : kDepths) {
        EXPECT_EQ(VxVideoPipelineDepth(row.width, row.height, row.compile, row.shallow, row.engineFlags), row.depth)
            << row.width << "x" << row.height << " compile " << row.compile << " shallow " << row.shallow << " flags "
            << row.engineFlags;
    }
}

} // namespace
