// How the audio source runs in the engine: where a playback starts, how a stream ends, one buffer
// per audio credit, stopping and reclaiming, and what it does with clips it cannot read.
#include "AudioSourceTesting.h"

#include "CVxEngineTimelineBuilder.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingRequestFlags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The rates match the timelines these tones play on, 44100 in toneTimeline and 48000 in the
// unreadable-clip test, so the output can be checked sample for sample against fileSample.
const STone kTone44 { 44100, 2, 440.0, 3000 };
const STone kTone48 { 48000, 2, 300.0, 3000 };

// Whether this process holds the file open.
bool isOpen(const CVxString& path)
{
    // Linux lists each open descriptor in /proc/self/fd as a symlink to its file. The comparison
    // is by path text, so the file must be named just as the kernel resolves it.
    const std::filesystem::path wanted(path.toStdString());
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may close while the directory is walked; read_symlink then sets the error
        // and returns an empty path, which matches no file, instead of throwing.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == wanted)
            return true;
    }
    return false;
}

class AudioSourceFlowTest : public AudioSourceTest {
protected:
    // A 44.1 kHz timeline of one clip of the 44.1 kHz tone over [0, 3 s), as played by default.
    CVxRefPtr<CVxProjTimeline> toneTimeline()
    {
        CVxRefPtr<CVxProjTimeline> timeline = makeTimeline(44100);
        // The ASSERT macros need a function that returns void, so a failure here is recorded with
        // EXPECT and the timeline is still returned.
        EXPECT_GE(addTrack(*timeline)->addClip(toneFile(kTone44), 0, 0, 3000 * kMillisecond), 0);
        registerModel(timeline);
        return timeline;
    }
    static bool samplesEqual(const std::vector<SKeptAudio>& a, const std::vector<SKeptAudio>& b)
    {
        // Equal means the same number of buffers and exactly the same joined samples; the buffers'
        // stream times are not compared.
        return a.size() == b.size() && joinedAudio(a).channels == joinedAudio(b).channels;
    }
};

TEST_F(AudioSourceFlowTest, PlaybackStartsAtTheWindowThatHoldsTheStart)
{
    const CVxRefPtr<CVxProjTimeline> timeline = toneTimeline();
    struct SCase {
        std::int64_t start;
        std::int64_t firstSample;
    };
    // A start is rounded down to a whole window. 1 ms is sample 44.1, still in window 0; 1 s is
    // sample 44100, or 43.07 windows, so the first buffer begins at sample 43 * 1024 = 44032, just
    // before the requested time.
    const SCase cases[] = { { 0, 0 }, { 1 * kMillisecond, 0 }, { 1000 * kMillisecond, 43 * kSourceWindow } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.start);
        journal->clear();
        const std::vector<SKeptAudio> buffers = play(timeline->timelineId(), c.start, 4, VxPlaybackNoVideo);
        ASSERT_EQ(buffers.size(), 4u);
        // The times must follow each other without a gap: from a start of 1 s the second buffer is
        // stamped with the time of sample 45056.
        for (std::size_t i = 0; i < buffers.size(); ++i)
            EXPECT_EQ(buffers[i].streamTime, timeOfSample(c.firstSample + std::int64_t(i) * kSourceWindow, 44100));
        const SReceivedAudio received = joinedAudio(buffers);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(mismatchesOf(received.channels[std::size_t(channel)], c.firstSample,
                          [channel](std::int64_t n) { return kTone44.fileSample(channel, n); }),
                "");
        }
    }
}

TEST_F(AudioSourceFlowTest, AStreamEndsAfterTheWindowThatHoldsItsEnd)
{
    const CVxRefPtr<CVxProjTimeline> timeline = toneTimeline();
    // 1 s is 43.07 windows at 44.1 kHz.
    EXPECT_EQ(compile(timeline->timelineId(), 0, 1000 * kMillisecond).size(), 44u);
    // The journal keeps the order of arrival, so with both kinds of line picked out, 1005 as the
    // last one proves that no buffer followed it, and the count below that it came once.
    const std::vector<std::string> lines = journal->lines({ "file writer audio", "file writer 1005" });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "file writer 1005");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "file writer 1005"), 1);
}

TEST_F(AudioSourceFlowTest, EachBufferTakesOneAudioCredit)
{
    const CVxRefPtr<CVxProjTimeline> timeline = toneTimeline();
    // With the credits held the output gives none back, so the source can send only the
    // kAudioCredit buffers it starts with.
    journal->setHoldAudioCredits(true);
    ASSERT_TRUE(engine->playbackTimeline(timeline->timelineId(), 0, -1, 1, resolution, 0, nullptr, VxPlaybackNoVideo));
    ASSERT_TRUE(waitForKept("output", std::size_t(CVxStreamingEngine::kAudioCredit)));
    // The wait ends as soon as enough buffers are there; settling gives a surplus one the chance
    // to show up before the exact count.
    settleAudioSource();
    EXPECT_EQ(keptBy("output").size(), std::size_t(CVxStreamingEngine::kAudioCredit));
    EXPECT_EQ(engine->audioCredit(), 0);

    // Each credit given back brings one more buffer, and nothing beyond.
    for (int i = 0; i < 3; ++i)
        engine->releaseAudioCredit();
    ASSERT_TRUE(waitForKept("output", std::size_t(CVxStreamingEngine::kAudioCredit + 3)));
    settleAudioSource();
    EXPECT_EQ(keptBy("output").size(), std::size_t(CVxStreamingEngine::kAudioCredit + 3));
    engine->stop(0);
}

TEST_F(AudioSourceFlowTest, AStoppedSourceStaysQuietKeepsItsReaderUntilReclaimedAndPlaysAgainAlike)
{
    const CVxRefPtr<CVxProjTimeline> timeline = toneTimeline();
    const CVxString path = toneFile(kTone44);
    journal->setHoldAudioCredits(true);
    ASSERT_TRUE(engine->playbackTimeline(timeline->timelineId(), 0, -1, 1, resolution, 0, nullptr, VxPlaybackNoVideo));
    ASSERT_TRUE(waitForKept("output", std::size_t(CVxStreamingEngine::kAudioCredit)));
    engine->stop(0);
    // Taken after the stop, as the reference both for the silence that follows and for the replay.
    const std::vector<SKeptAudio> first = keptBy("output");
    // Credits are given back so that their lack can't be what keeps the source quiet: only the
    // stop can.
    for (int i = 0; i < CVxStreamingEngine::kAudioCredit; ++i)
        engine->releaseAudioCredit();
    settleAudioSource();
    EXPECT_EQ(keptBy("output").size(), first.size());

    // The idle reader stays open in the pool for the next playback until it is reclaimed.
    EXPECT_TRUE(isOpen(path));
    engine->reclaimResources(CVxStreamingEngine::VxComponentAudioSource, 0x2, false);
    EXPECT_FALSE(isOpen(path));

    journal->clear();
    // The replay starts with the reader gone, so the file has to be opened again. It asks for as
    // many buffers as the first run kept, because samplesEqual fails on differing counts.
    journal->setHoldAudioCredits(false);
    EXPECT_TRUE(samplesEqual(play(timeline->timelineId(), 0, first.size(), VxPlaybackNoVideo), first));
}

// Track 0 holds a clip the source cannot play; track 1 a tone, which plays on unchanged.
TEST_F(AudioSourceFlowTest, AClipThatCannotBeReadIsSilentBesideTheOthers)
{
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("picture.mp4"), STestVideoSpec {}));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // source tries to read it.
    std::ofstream(folder.bytesOf("notes.wav")) << "not a sound";
    const auto unreadable = [this](const char* name) {
        return "Failed to create audio file reader for " + folder.pathOf(name).toStdString();
    };
    // A nonzero nestedTimelineId puts a timeline clip on the broken track and leaves the path
    // unused; record is the log message the case must produce.
    struct SCase {
        const char* name;
        CVxString path;
        std::int32_t nestedTimelineId;
        std::string record;
    };
    const SCase cases[] = {
        { "missing file", folder.pathOf("missing.wav"), 0, unreadable("missing.wav") },
        { "not media", folder.pathOf("notes.wav"), 0, unreadable("notes.wav") },
        { "no audio stream", folder.pathOf("picture.mp4"), 0, unreadable("picture.mp4") },
        { "unknown timeline", CVxString(), 77, "Invalid timeline id=77" },
    };
    // Raised before each registration, so the cases use ids 101 to 104 and 77 stays unknown.
    std::int32_t id = 100;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVxEngineTimelineBuilder builder(resolution, { 25, 1 }, 0, 48000, 2, nullptr, 0);
        const std::uint32_t broken = builder.addAudioTrack();
        const std::uint32_t tone = builder.addAudioTrack();
        if (c.nestedTimelineId)
            ASSERT_TRUE(builder.addTimelineClipToAudioTrack(
                broken, c.nestedTimelineId, 0, 1000 * kMillisecond, 0, 1000 * kMillisecond, -1, false, false, nullptr));
        else
            ASSERT_TRUE(builder.addAudioClip(
                broken, c.path, 0, 1000 * kMillisecond, 0, 1000 * kMillisecond, -1, false, false, nullptr));
        ASSERT_TRUE(builder.addAudioClip(
            tone, toneFile(kTone48), 0, 1000 * kMillisecond, 0, 1000 * kMillisecond, -1, false, false, nullptr));
        ASSERT_TRUE(engine->registerTimeline(&builder, ++id));
        journal->clear();
        // Emptied for each case, so that a message left by an earlier one can't satisfy the check.
        // Logging to file is on only around the compile.
        fileRecords().clear();
        VxSetLogToFile(true);
        const SReceivedAudio received = joinedAudio(compile(id, 0, 1000 * kMillisecond));
        VxSetLogToFile(false);
        EXPECT_TRUE(hasFileRecord(c.record));
        // 1 s at 48 kHz is 48000 samples, or 46.875 windows, so 47 whole windows arrive with 48128
        // samples. Both clips end at 48000, which leaves the last 128 samples silent.
        ASSERT_EQ(received.size(), std::size_t(47 * kSourceWindow));
        for (int channel = 0; channel < 2; ++channel) {
            // An exact match with the tone alone shows that the broken clip adds nothing and does
            // not change the level of the track beside it.
            EXPECT_EQ(mismatchesOf(received.channels[std::size_t(channel)], 0,
                          [channel](std::int64_t n) { return n < 48000 ? kTone48.fileSample(channel, n) : 0.0; }),
                "");
        }
    }
}

TEST_F(AudioSourceFlowTest, AStartForAnUnknownTimelineIsLoggedAndPlaysNothing)
{
    VxSetLogToFile(true);
    // The event goes straight to the source, past the engine's playbackTimeline, so it is the
    // source's own lookup of the id that has to fail.
    CVxObject::postEvent(engine->audioSource(), new CVxAudioSourceStartPlaybackEvent(77, 0, 1000 * kMillisecond, 0));
    // Logging stays on until the source has settled; switched off sooner, it could miss the
    // message, and the output could be found empty merely because the event was still waiting.
    settleAudioSource();
    VxSetLogToFile(false);
    EXPECT_TRUE(hasFileRecord("Invalid timeline id=77"));
    EXPECT_TRUE(keptBy("output").empty());
}

} // namespace
