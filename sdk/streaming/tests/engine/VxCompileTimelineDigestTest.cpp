#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"
#include "VxCompileTimelineDigest_p.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDigestSecond = 1000000;

struct STimelineShape {
    SVxRational frameRate { 25, 1 };
    const char* videoPath = "a.mp4";
    std::int64_t trimIn = 0;
    const char* audioPath = "";
};

CVxString digestOf(const STimelineShape& shape)
{
    CVxEngineTimelineBuilder builder({ 1280, 720, { 1, 1 }, { 1, 1 }, 8 }, shape.frameRate, 8, 48000, 2, nullptr, 0);
    const std::uint32_t video = builder.addVideoTrack(nullptr);
    EXPECT_TRUE(builder.addVideoClip(video, CVxString(shape.videoPath), 0, 4 * kDigestSecond, shape.trimIn,
        shape.trimIn + 4 * kDigestSecond, false, nullptr, 0));
    if (*shape.audioPath) {
        const std::uint32_t audio = builder.addAudioTrack();
        EXPECT_TRUE(builder.addAudioClip(
            audio, CVxString(shape.audioPath), 0, 2 * kDigestSecond, 0, 2 * kDigestSecond, 0, false, false, nullptr));
    }
    return VxCompileTimelineDigest(*CVxEngineTimeline::create(&builder));
}

TEST(CompileTimelineDigestTest, OnlyTheSameTimelineGivesTheSameDigest)
{
    const CVxString digest = digestOf({});
    EXPECT_EQ(digestOf({}), digest) << "a timeline built again";
    EXPECT_EQ(digest.size(), 40);
    const struct {
        const char* name;
        STimelineShape shape;
    } others[] = {
        { "other frame rate", { { 30, 1 }, "a.mp4", 0, "" } },
        { "other media", { { 25, 1 }, "b.mp4", 0, "" } },
        { "other trim", { { 25, 1 }, "a.mp4", kDigestSecond, "" } },
        { "an audio track more", { { 25, 1 }, "a.mp4", 0, "music.m4a" } },
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        EXPECT_NE(digestOf(other.shape), digest);
    }
}

} // namespace
