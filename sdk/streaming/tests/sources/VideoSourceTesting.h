#pragma once

// Test-only: the engine's own video source inside an engine of recording components, over timelines
// of test videos whose pictures carry their frame numbers.

#include "CTemporaryFolder.h"
#include "EngineTestFixture.h"
#include "EngineTimelineFakes.h"
#include "IVxAVFileExtraInfo.h"
#include "VxTestMedia.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A clip callback that knows its file as the model would: probed, with attributes by key.
struct CProbedClipCallback : CFakeClipCallback {
    explicit CProbedClipCallback(const CVxString& path);
    bool getAVFileInfo(SVxAVFileInfo* out) override;
    bool getAVFileExtraInfo(bool refresh, IVxAVFileExtraInfo** out) override;
    std::uint64_t* getReferenceSize(std::uint64_t* out) override;

    const CVxString path;
    // The file's key frames as its index tells them; none unless set.
    CVxComPtr<IVxAVFileExtraInfo> keyframeIndex;
    // The size the clip is laid out in by its reference image; 0 for none.
    std::int32_t referenceWidth = 0;
    std::int32_t referenceHeight = 0;
};

// A video clip of one track: shown over [seqIn, seqOut) from [trimIn, trimOut) of its file (trim
// points in descending order play it backwards).
struct STestClip {
    CVxString path;
    std::int64_t seqIn = 0;
    std::int64_t seqOut = 0;
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
    std::int32_t wrapMode = 0;
};

class VideoSourceTest : public EngineTest {
protected:
    static constexpr std::int64_t kFrame = 40000;
    static constexpr std::int32_t kWindow = 1;
    // Source flag that turns the preloader off.
    static constexpr std::int32_t kNoPreloader = 0x40;
    // Source flag of key-frame cue planning for fast clips.
    static constexpr std::int32_t kKeyframeCues = 0x200;

    void SetUp() override;
    void TearDown() override;

    // An engine whose video source is the real one; hardware decoding stays allowed.
    void makeSourceEngine(std::uint32_t flags = 0);
    // 320 x 240 at 25 frames a second, numbered from 0, a key frame every 12.
    static CVxString testVideo(int frameCount = 50, ETestVideoCodec codec = ETestVideoCodec::H264);
    // A file of its own in the test's folder, which the test may remove, at that frame rate.
    CVxString ownTestVideo(const std::string& name, int frameCount = 50, SVxRational rate = { 25, 1 });
    CVxString testStill(const std::string& name, int width, int height);
    CProbedClipCallback* callbackFor(const CVxString& path);
    // Kept until the test's engine is gone, as callbackFor's are.
    CProbedClipCallback* keepCallback(std::unique_ptr<CProbedClipCallback> callback);

    CVxEngineTimelineBuilder builderOf(
        int width = 320, int height = 240, std::int32_t engineFlags = 0, SVxRational rate = { 25, 1 }) const;
    void registerBuilt(std::int32_t id, const CVxEngineTimelineBuilder& builder);
    // A 320 x 240 timeline of one track of those clips, each with a callback of its own, in order.
    std::vector<CProbedClipCallback*> registerClips(
        std::int32_t id, const std::vector<STestClip>& clips, std::int32_t engineFlags = 0);

    // Plays the timeline from start to its end, or to end, and waits for the source frames of frames
    // output frames.
    void playAndWait(std::int32_t id, std::int64_t start, std::int64_t end, std::size_t frames, std::int32_t flags = 0);
    // Seeks and waits for the seek's render request.
    void seekAndWait(std::int32_t id, std::int64_t time);
    // The frame numbers of the root graph's clip at each stream time it was shown.
    std::map<std::int64_t, int> frameNumbersByTime(std::int32_t clipIndex = 0, std::int32_t graphId = 0) const;
    std::size_t mainOperationCount() const;

    // Whether a log file record holds the text; any thread may log meanwhile.
    bool logged(const std::string& text) const;
    // The log file records so far.
    std::vector<std::string> collectedRecords() const;
    // Waits for the engine's report that the file named so could not be opened.
    bool waitForOpenFailure(const std::string& fileName);
    // Whether the process holds the file open, even after it was removed.
    static bool isFileOpen(const CVxString& path);
    // How many times the process holds the file open: once for each reader of it.
    static int openCount(const CVxString& path);

    CRecordedVideoInput& input() { return journal->videoInput(); }
    SVxVideoResolution smallResolution { 320, 240, { 1, 1 }, { 1, 1 }, 8 };

private:
    static void collectRecord(const char* text);

    CTemporaryFolder m_folder;
    std::deque<std::unique_ptr<CProbedClipCallback>> m_callbacks;
};
