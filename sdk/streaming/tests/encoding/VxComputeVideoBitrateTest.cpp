/*
 * Checks the computed video bitrate against a table of sizes, a reduced flag and settings, each
 * row giving the exact number expected.
 */
#include "VxComputeVideoBitrate.h"

#include <gtest/gtest.h>

namespace {

CVxSettingsMap settingsOf(std::initializer_list<std::pair<const char*, CVxVariant>> values)
{
    CVxSettingsMap settings;
    for (const auto& value : values)
        settings.emplace(CVxString::fromUtf8(value.first), value.second);
    return settings;
}

TEST(VxComputeVideoBitrateTest, GradesSizesAndOverrides)
{
    // Reduced output gets three quarters of the full rate: 13500000 * 0.75 = 10125000. An explicit
    // "video-bitrate" replaces the computed value and is not reduced, so 4000000 stays 4000000 in
    // the 3840 by 2160 row. An explicit 0 counts as not set and gives the usual 6000000, which a
    // multiplier of 0.5 halves to 3000000.
    const struct {
        std::uint32_t width, height;
        bool reduced;
        CVxSettingsMap settings;
        std::int64_t expected;
    } cases[] = {
        { 1280, 720, false, {}, 6000000 },
        { 1920, 1080, false, {}, 13500000 },
        { 1920, 1080, true, {}, 10125000 },
        { 720, 576, false, settingsOf({ { "video-bitrate-grade", 0 } }), 1000000 },
        { 720, 576, false, settingsOf({ { "video-bitrate-grade", 1 } }), 1500000 },
        { 720, 576, false, settingsOf({ { "video-bitrate-grade", 7 } }), 2700000 },
        { 3840, 2160, true, settingsOf({ { "video-bitrate", 4000000LL } }), 4000000 },
        { 1280, 720, false, settingsOf({ { "video-bitrate", 0LL } }), 6000000 },
        { 1280, 720, false, settingsOf({ { "video-bitrate-multiplier", 0.5 } }), 3000000 },
        // The area is taken modulo 2^32, as the encoders compute it.
        { 65536, 65536, false, {}, 0 },
    };
    // The size is streamed into the message because all rows share this one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(VxComputeVideoBitrate(c.width, c.height, c.reduced, c.settings), c.expected)
            << c.width << "x" << c.height << (c.reduced ? " reduced" : "");
}

} // namespace
