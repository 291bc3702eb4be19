#include "CVxEngineTimeline.h"
#include "CVxEngineTimelineBuilder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Engine threads share one timeline: they read its segments and the current position while the
// output stage moves the position, and take and drop counts as they come and go.
TEST(EngineTimelineThreadsTest, ReadersShareATimelineWhileThePositionMoves)
{
    CVxEngineTimelineBuilder builder(SVxVideoResolution(), { 25, 1 }, 1, 48000, 2, nullptr, 0);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    for (std::int64_t start = 0; start < 100000; start += 1000)
        builder.addVideoClip(track, CVxString::fromLatin1("v.mp4"), start, start + 1000, 0, 2000, false, nullptr, 0);
    CVxRefPtr<CVxEngineTimeline> timeline = CVxEngineTimeline::create(&builder);

    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        timeline->addRef();
        CVxEngineTimeline* held = timeline.get();
        readers.emplace_back([held] {
            const CVxRefPtr<CVxEngineTimeline> own(held);
            std::vector<CVxEngineClip*> clips;
            for (int i = 0; i < 2000; ++i) {
                const std::int64_t at = own->currentPosition();
                own->videoClipsAt(at, &clips, nullptr);
                ASSERT_LE(clips.size(), 1u);
                ASSERT_GE(at, 0);
                ASSERT_LE(at, own->duration());
            }
        });
    }
    for (std::int64_t t = 0; t < 2000; ++t)
        timeline->setCurrentPosition(t * 50 % 100000);
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(timeline->currentPosition(), 1999 * 50 % 100000);
}

} // namespace
