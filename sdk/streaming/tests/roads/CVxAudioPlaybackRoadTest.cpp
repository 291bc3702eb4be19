// A timeline of one audio clip played without video through the streaming context's real
// components on the null sound device: the sound plays at its pace and gives the position, every
// block comes back played, and the playback ends.
#include "CVxProjAudioTrack.h"
#include "CVxStreamingEngine.h"
#include "RoadTesting.h"
#include "VxStreamingRequestFlags.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

class CVxAudioPlaybackRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        ASSERT_TRUE(VxWriteTestAudio(folder.bytesOf("tone.m4a"), 44100, 2, 1000));
    }
    bool called(const std::string& call) const
    {
        const std::vector<std::string> calls = contextCallback.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(CVxAudioPlaybackRoadTest, AnAudioOnlyTimelinePlaysAtItsPaceAndEnds)
{
    SVxProjVideoSettings video;
    video.width = 320;
    video.height = 240;
    const CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    ASSERT_TRUE(timeline);
    CVxRefPtr<CVxProjAudioTrack> track;
    ASSERT_GE(timeline->appendAudioTrack(&track), 0);
    ASSERT_GE(track->appendClip(folder.pathOf("tone.m4a")), 0);
    ASSERT_NEAR(double(timeline->getDuration()), double(kSecond), 30000.0);
    ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget(0)));

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, VxPlaybackNoVideo));
    const std::string id = idOf(timeline.get());
    ASSERT_TRUE(pumpUntil([&] { return called("onPlaybackEOF " + id); }));
    const double elapsedMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The second of sound takes its second to play.
    EXPECT_GE(elapsedMs, 1000.0);

    const std::vector<std::string> calls = contextCallback.calls();
    // One window of 1024 samples after another up to the end: 44 blocks, each played (the callback
    // is told of them without their timeline).
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("onAudioSamplesPlayed null samples")), 44);
    std::vector<std::int64_t> positions;
    const std::string position = "onPlaybackTimelinePosition " + id + " ";
    for (const std::string& call : calls) {
        if (call.compare(0, position.size(), position) == 0)
            positions.push_back(std::stoll(call.substr(position.size())));
    }
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 0);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GE(positions.back(), 900000);
    ASSERT_TRUE(
        pumpUntil([&] { return context->streamingEngine()->getState() == CVxStreamingEngine::VxStateStopped; }));
    EXPECT_EQ(context->streamingEngine()->audioCredit(), CVxStreamingEngine::kAudioCredit);
}

} // namespace
