#include "ScriptedVideoReaders.h"
#include "VideoSourceTesting.h"

#include "VxClipSourceTime_p.h"
#include "VxGetAVFileInfo.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The test videos' key-frame spacing. (The tests turn the preloader off, so that every reader is
// made as its clip starts.)
constexpr std::int64_t kKeyframeSpacing = 12 * 40000;
// Timeline engine flag: clips are laid out by their reference images.
constexpr std::int32_t kReferenceImageLayout = 0x2;

constexpr const char kBackwardMessage[] = "video frame's timestamp has go backward for file ";
constexpr const char kReadFailureMessage[] = "Failed to get next video frame for playback to file ";

std::size_t countLogged(const std::vector<std::string>& records, const std::string& text)
{
    return std::size_t(std::count_if(records.begin(), records.end(),
        [&](const std::string& record) { return record.find(text) != std::string::npos; }));
}

class CVxStreamingVideoSourceFetchTest : public VideoSourceTest {
protected:
    void makeScriptedEngine(std::uint32_t flags = 0)
    {
        makeSourceEngine(flags);
        VxInstallScriptedReaders(*engine, script.get());
    }

    CVxComPtr<IVxAVFileExtraInfo> keyframeIndexOf(const CVxString& path)
    {
        IVxAVFileExtraInfo* index = nullptr;
        EXPECT_TRUE(VxGetAVFileExtraInfo(path, true, &index));
        return CVxComPtr<IVxAVFileExtraInfo>(index);
    }

    // One clip over two seconds of output playing sixteen seconds of a 400-frame file.
    CProbedClipCallback* registerEightTimesFasterClip()
    {
        const CVxString file = testVideo(400);
        CProbedClipCallback* clip = registerClips(1, { { file, 0, 2 * kSecond, 0, 16 * kSecond } }).front();
        clip->keyframeIndex = keyframeIndexOf(file);
        return clip;
    }

    // Made again for each engine, which must be gone first.
    std::unique_ptr<CReaderScript> script = std::make_unique<CReaderScript>();
};

TEST_F(CVxStreamingVideoSourceFetchTest, AFastClipCuesItsReaderAheadAndDecodesOnlyPartOfItsFrames)
{
    struct SRun {
        std::vector<std::pair<std::int64_t, bool>> cues;
        int framesRead = 0;
        std::map<std::int64_t, int> shown;
    };
    const auto play = [&](std::int32_t flags) {
        script = std::make_unique<CReaderScript>();
        journal = std::make_shared<CEngineJournal>();
        makeScriptedEngine();
        registerEightTimesFasterClip();
        playAndWait(1, 0, -1, 50, kNoPreloader | flags);
        engine->stop(0);
        SRun run { script->cues(), script->framesRead(), frameNumbersByTime() };
        engine.reset();
        return run;
    };
    const SRun plain = play(0);
    const SRun cued = play(kKeyframeCues);

    EXPECT_TRUE(plain.cues.empty());
    for (const auto& [time, number] : plain.shown)
        EXPECT_EQ(number, 8 * int(time / kFrame)) << "at " << time;

    // Every output frame after the first is cued once: 32 ahead at the start, then one a frame.
    ASSERT_EQ(cued.cues.size(), 49u);
    std::int64_t lastKey = -1;
    for (const auto& [time, skippable] : cued.cues) {
        if (!skippable)
            continue;
        EXPECT_EQ(time % kKeyframeSpacing, 0) << time;
        EXPECT_GT(time, lastKey);
        lastKey = time;
    }
    EXPECT_GT(lastKey, 0);
    // The reader skips to the cued key frames instead of decoding every frame in between.
    EXPECT_LT(cued.framesRead, plain.framesRead / 2);
    ASSERT_EQ(cued.shown.size(), 50u);
    int previous = 0;
    for (const auto& [time, number] : cued.shown) {
        EXPECT_LE(number, 8 * int(time / kFrame)) << "at " << time;
        EXPECT_GE(number, previous) << "at " << time;
        previous = number;
    }
}

TEST_F(CVxStreamingVideoSourceFetchTest, AReaderWithoutCuesIsSentToEachKeyFrameTheFastClipJumpsTo)
{
    script->capabilities = VxReaderDeliversHostFrames;
    makeScriptedEngine();
    registerEightTimesFasterClip();
    playAndWait(1, 0, -1, 50, kNoPreloader | kKeyframeCues);
    engine->stop(0);

    EXPECT_TRUE(script->cues().empty());
    // The clip moves 8 frames an output frame, twice what the decoder follows at its size: each time
    // it passes a key frame the decoder jumps there and goes on at half the clip's pace.
    // The clip's start first, where the reader looks for the frame that shows time 0.
    std::vector<std::int64_t> expected { VxShownFrameSearch(0, { 25, 1 }).time };
    for (std::int64_t k = 1; k < 50; ++k) {
        const std::int64_t source = 8 * k * kFrame;
        const std::int64_t key = source / kKeyframeSpacing * kKeyframeSpacing;
        if (key > source - 8 * kFrame)
            expected.push_back(key + (source - key) / 2);
    }
    EXPECT_EQ(script->seeks(), expected);
}

// An index that knows no key frames.
class CEmptyKeyframeIndex : public CVxLightUnknown, public IVxAVFileExtraInfo {
public:
    VX_DECLARE_IUNKNOWN
    bool hasKeyframeTable() override { return false; }
    std::int32_t getMaxKeyframeInterval() override { return 12; }
    bool getKeyframesAround(std::int64_t, std::int64_t*, std::int64_t*) override { return false; }
};

TEST_F(CVxStreamingVideoSourceFetchTest, AFailedKeyFrameLookupIsLoggedAndTheClipDecodesEveryFrame)
{
    makeScriptedEngine();
    registerEightTimesFasterClip()->keyframeIndex.reset(new CEmptyKeyframeIndex());
    playAndWait(1, 0, -1, 50, kNoPreloader | kKeyframeCues);
    engine->stop(0);

    EXPECT_TRUE(logged("Find keyframe failed!"));
    for (const auto& [time, number] : frameNumbersByTime())
        EXPECT_EQ(number, 8 * int(time / kFrame)) << "at " << time;
}

TEST_F(CVxStreamingVideoSourceFetchTest, EveryReadTellsTheReaderWhetherTheStreamOutrunsTheOutputTwice)
{
    struct SCase {
        std::int64_t trimOut;
        bool highRate;
    };
    // A 25 frames a second file on a 25 frames a second output, at speeds 1, 2 and 3.
    const SCase cases[] = { { kSecond, false }, { 2 * kSecond, false }, { 3 * kSecond, true } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.trimOut);
        script = std::make_unique<CReaderScript>();
        journal = std::make_shared<CEngineJournal>();
        makeScriptedEngine();
        registerClips(1, { { testVideo(100), 0, kSecond, 0, c.trimOut } });
        playAndWait(1, 0, -1, 25, kNoPreloader);
        engine->stop(0);
        const std::vector<bool> reads = script->readRequestsHighRate();
        ASSERT_FALSE(reads.empty());
        EXPECT_EQ(std::count(reads.begin(), reads.end(), c.highRate), std::ptrdiff_t(reads.size()));
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourceFetchTest, AFrameLaidOutByItsReferenceImageIsScaledAgainstItsTargetSize)
{
    struct SCase {
        const char* name;
        std::int32_t engineFlags;
        std::int32_t targetWidth;
        std::int32_t targetHeight;
        SVxRational expected;
    };
    // The 320 x 240 frames against targets wider, narrower and larger in proportion.
    const SCase cases[] = {
        { "twice as large", kReferenceImageLayout, 640, 480, { 1, 2 } },
        { "narrower: the widths decide", kReferenceImageLayout, 160, 240, { 2, 1 } },
        { "taller: the widths decide", kReferenceImageLayout, 320, 480, { 1, 1 } },
        { "wider: the heights decide", kReferenceImageLayout, 640, 120, { 2, 1 } },
        { "no target size", kReferenceImageLayout, 0, 0, { 1, 1 } },
        { "plain layout", 0, 640, 480, { 1, 1 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal = std::make_shared<CEngineJournal>();
        makeSourceEngine();
        // Half speed: every decoded frame goes out twice, and keeps its scale.
        CProbedClipCallback* clip
            = registerClips(1, { { testVideo(), 0, kSecond, 0, kSecond / 2 } }, c.engineFlags).front();
        clip->referenceWidth = c.targetWidth;
        clip->referenceHeight = c.targetHeight;
        playAndWait(1, 0, -1, 25);
        for (const SRecordedSourceFrame& frame : input().frames()) {
            ASSERT_TRUE(frame.hasFrame);
            EXPECT_EQ(std::int64_t(frame.proxyScale.num) * c.expected.den,
                std::int64_t(c.expected.num) * frame.proxyScale.den)
                << frame.proxyScale.num << "/" << frame.proxyScale.den << " at " << frame.streamTime;
        }
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourceFetchTest, BackwardFramesAreDroppedSixAFetchThenTheFetchEndsWithItsFrame)
{
    struct SCase {
        int backward;
        std::size_t logs;
        // What shows at the time of the eighth frame after the faulty fetch's.
        int shownAfter;
    };
    // The faults hit the fetch of frame 10; its reads would have brought frames 11 on.
    const SCase cases[] = { { 6, 6, 17 }, { 7, 6, 10 }, { 8, 7, 10 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.backward);
        script = std::make_unique<CReaderScript>();
        script->backward = { 11, c.backward };
        const std::size_t logsBefore = countLogged(collectedRecords(), kBackwardMessage);
        journal = std::make_shared<CEngineJournal>();
        makeScriptedEngine();
        registerClips(1, { { testVideo(), 0, kSecond, 0, kSecond } });
        playAndWait(1, 0, -1, 25, kNoPreloader);
        engine->stop(0);
        EXPECT_EQ(countLogged(collectedRecords(), kBackwardMessage) - logsBefore, c.logs);
        const std::map<std::int64_t, int> shown = frameNumbersByTime();
        for (int k = 0; k <= 10; ++k)
            EXPECT_EQ(shown.at(k * kFrame), k);
        EXPECT_EQ(shown.at(17 * kFrame), c.shownAfter);
        for (int k = 20; k < 25; ++k)
            EXPECT_EQ(shown.at(k * kFrame), k);
        engine.reset();
    }
}

TEST_F(CVxStreamingVideoSourceFetchTest, AThirdFailedReadInOneFetchEndsTheClipOnItsLastGoodFrame)
{
    struct SCase {
        int failures;
        bool ended;
    };
    const SCase cases[] = { { 2, false }, { 3, true } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.failures);
        script = std::make_unique<CReaderScript>();
        script->failing = { 11, c.failures };
        const std::size_t failuresBefore = countLogged(collectedRecords(), kReadFailureMessage);
        journal = std::make_shared<CEngineJournal>();
        makeScriptedEngine();
        const CVxString file = testVideo();
        registerClips(1, { { file, 0, kSecond, 0, kSecond } });
        playAndWait(1, 0, -1, 25, kNoPreloader);
        engine->stop(0);
        EXPECT_EQ(countLogged(collectedRecords(), kReadFailureMessage) - failuresBefore, std::size_t(c.failures));
        EXPECT_EQ(logged("We have encounter two many errors while getting next video frame for file "), c.ended);
        const std::map<std::int64_t, int> shown = frameNumbersByTime();
        for (const auto& [time, number] : shown) {
            const int k = int(time / kFrame);
            EXPECT_EQ(number, c.ended ? std::min(k, 10) : k) << "at " << time;
        }
        engine.reset();
    }
}

} // namespace
