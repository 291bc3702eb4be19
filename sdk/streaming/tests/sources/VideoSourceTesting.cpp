/*
 * Runs the engine's video source over generated files and waits for what it sends to the recording
 * components. A test makes the engine, registers a timeline of clips, plays or seeks, and then
 * reads the frames and operations kept in the journal. Log records take another path: a static
 * sink gathers them from any thread into one process-wide list under a lock. Clip callbacks and
 * files belong to the fixture and must outlast the engine.
 */
#include "VideoSourceTesting.h"

#include "CVxMessageLogger.h"
#include "VxGetAVFileInfo.h"
#include "VxReaderTesting.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// The log file's records: the engine's threads log while the test reads.
std::mutex& recordsLock()
{
    static std::mutex lock;
    return lock;
}

// Static because the log sink is a plain function with no fixture to reach. Callers must hold
// recordsLock while they use the reference.
std::vector<std::string>& records()
{
    static std::vector<std::string> all;
    return all;
}

} // namespace

CProbedClipCallback::CProbedClipCallback(const CVxString& path)
    : path(path)
{
}

bool CProbedClipCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    return VxGetAVFileInfo(path, out, 0);
}

bool CProbedClipCallback::getAVFileExtraInfo(bool, IVxAVFileExtraInfo** out)
{
    // Without an index the caller gets false and out is left unwritten.
    if (!keyframeIndex)
        return false;
    // The caller receives a reference of its own; without this, its release would use up the one
    // keyframeIndex holds.
    keyframeIndex->AddRef();
    *out = keyframeIndex.get();
    return true;
}

// Packs two 32-bit numbers into the 64-bit result, width in the first four bytes and height in the
// next four. On a little-endian machine 320 x 240 becomes 0x000000F000000140, and the default of
// no reference size becomes 0.
std::uint64_t* CProbedClipCallback::getReferenceSize(std::uint64_t* out)
{
    const std::int32_t size[2] = { referenceWidth, referenceHeight };
    std::memcpy(out, size, sizeof size);
    return out;
}

void VideoSourceTest::collectRecord(const char* text)
{
    const std::lock_guard<std::mutex> lock(recordsLock());
    records().emplace_back(text);
}

void VideoSourceTest::SetUp()
{
    EngineTest::SetUp();
    {
        // Emptied so that records of an earlier test cannot satisfy logged(). The lock is dropped
        // before the calls below, because collectRecord takes it and would block for good if one
        // of them logged on this thread.
        const std::lock_guard<std::mutex> lock(recordsLock());
        records().clear();
    }
    // Before any engine thread logs.
    VxSetLogLevel(3);
    VxSetLogFileSink(collectRecord);
    VxSetLogToFile(true);
}

void VideoSourceTest::TearDown()
{
    // The engine goes first, while the clip callbacks and the folder still exist. It is a member
    // of the base class, so if left to the destructors it would outlive both.
    engine.reset();
    EngineTest::TearDown();
}

bool VideoSourceTest::logged(const std::string& text) const
{
    const std::lock_guard<std::mutex> lock(recordsLock());
    return std::any_of(records().begin(), records().end(),
        [&](const std::string& record) { return record.find(text) != std::string::npos; });
}

std::vector<std::string> VideoSourceTest::collectedRecords() const
{
    const std::lock_guard<std::mutex> lock(recordsLock());
    return records();
}

bool VideoSourceTest::isFileOpen(const CVxString& path)
{
    return openCount(path) > 0;
}

// Reads the links Linux keeps in /proc/self/fd, one for each open descriptor. Two readers of one
// file therefore count as 2.
int VideoSourceTest::openCount(const CVxString& path)
{
    const std::string wanted = path.toStdString();
    int count = 0;
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        // A descriptor may be closed between the listing and this read; the error then skips it.
        const std::string target = std::filesystem::read_symlink(descriptor.path(), linkError).string();
        // Only the start is compared, since Linux adds " (deleted)" to the target of a removed
        // file. The path must therefore not be the beginning of another open file's path.
        if (!linkError && target.compare(0, wanted.size(), wanted) == 0)
            ++count;
    }
    return count;
}

void VideoSourceTest::makeSourceEngine(std::uint32_t flags)
{
    engine = CVxStreamingEngine::create(flags, std::make_unique<CRecordingFactory>(journal, false, true));
    ASSERT_NE(engine, nullptr);
    engine->setEngineCallback(&callback);
}

CVxString VideoSourceTest::testVideo(int frameCount, ETestVideoCodec codec)
{
    STestVideoSpec recipe;
    recipe.codec = codec;
    recipe.frameCount = frameCount;
    // The name must tell apart everything that varies in the recipe, as the file is shared by
    // name: 50 frames give source_50.mp4, or source_50_hevc.mp4 for HEVC.
    const std::string name
        = "source_" + std::to_string(frameCount) + (codec == ETestVideoCodec::Hevc ? "_hevc" : "") + ".mp4";
    return sharedTestVideo(name, recipe);
}

CVxString VideoSourceTest::ownTestVideo(const std::string& name, int frameCount, SVxRational rate)
{
    STestVideoSpec recipe;
    recipe.frameCount = frameCount;
    recipe.frameRateNum = rate.num;
    recipe.frameRateDen = rate.den;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(VxWriteTestVideo(m_folder.bytesOf(name), recipe));
    return m_folder.pathOf(name);
}

CVxString VideoSourceTest::testStill(const std::string& name, int width, int height)
{
    EXPECT_TRUE(VxWriteTestStill(m_folder.bytesOf(name), width, height));
    return m_folder.pathOf(name);
}

CProbedClipCallback* VideoSourceTest::callbackFor(const CVxString& path)
{
    return keepCallback(std::make_unique<CProbedClipCallback>(path));
}

CProbedClipCallback* VideoSourceTest::keepCallback(std::unique_ptr<CProbedClipCallback> callback)
{
    // The deque holds pointers, so a callback's address stays the same as more are added and
    // timelines can keep it.
    m_callbacks.push_back(std::move(callback));
    return m_callbacks.back().get();
}

CVxEngineTimelineBuilder VideoSourceTest::builderOf(
    int width, int height, std::int32_t engineFlags, SVxRational rate) const
{
    return CVxEngineTimelineBuilder(
        SVxVideoResolution { width, height, { 1, 1 }, { 1, 1 }, 8 }, rate, 0, 44100, 2, nullptr, engineFlags);
}

void VideoSourceTest::registerBuilt(std::int32_t id, const CVxEngineTimelineBuilder& builder)
{
    ASSERT_TRUE(engine->registerTimeline(&builder, id));
}

std::vector<CProbedClipCallback*> VideoSourceTest::registerClips(
    std::int32_t id, const std::vector<STestClip>& clips, std::int32_t engineFlags)
{
    CVxEngineTimelineBuilder builder = builderOf(320, 240, engineFlags);
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    std::vector<CProbedClipCallback*> callbacks;
    for (const STestClip& clip : clips) {
        // Added even if the clip is then refused, so that result i always belongs to clips[i].
        callbacks.push_back(callbackFor(clip.path));
        EXPECT_TRUE(builder.addVideoClip(track, clip.path, clip.seqIn, clip.seqOut, clip.trimIn, clip.trimOut, false,
            callbacks.back(), clip.wrapMode));
    }
    registerBuilt(id, builder);
    return callbacks;
}

bool VideoSourceTest::waitForOpenFailure(const std::string& fileName)
{
    return pumpUntil([&] {
        for (const std::string& call : callback.calls()) {
            // Both texts must be in the same call, so another file's failure does not end the
            // wait.
            if (call.find("onMediaFileOpenFailed") != std::string::npos && call.find(fileName) != std::string::npos)
                return true;
        }
        return false;
    });
}

void VideoSourceTest::playAndWait(
    std::int32_t id, std::int64_t start, std::int64_t end, std::size_t frames, std::int32_t flags)
{
    ASSERT_TRUE(
        engine->playbackTimeline(id, start, end, kWindow, smallResolution, 0, nullptr, flags | VxPlaybackNoAudio));
    // Compares the whole recorded list, not its growth since this call as seekAndWait does. Frames
    // recorded earlier in the test count towards the number.
    ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() >= frames; }))
        << input().frames().size() << " of " << frames << " frames";
}

void VideoSourceTest::seekAndWait(std::int32_t id, std::int64_t time)
{
    // Taken before the seek, because the request may arrive before seekTimeline returns; counting
    // afterwards could miss it and wait in vain.
    const std::size_t before = input().operations().size();
    ASSERT_TRUE(engine->seekTimeline(id, time, kWindow, smallResolution, 0));
    ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.operations().size() > before; }));
}

std::map<std::int64_t, int> VideoSourceTest::frameNumbersByTime(std::int32_t clipIndex, std::int32_t graphId) const
{
    std::map<std::int64_t, int> numbers;
    for (const SRecordedSourceFrame& frame : journal->videoInput().frames()) {
        // A later frame at the same stream time replaces the earlier one, so after a replay the
        // map tells the last number shown.
        if (frame.clipIndex == clipIndex && frame.graphId == graphId)
            numbers[frame.streamTime] = frame.frameNumber;
    }
    return numbers;
}

std::size_t VideoSourceTest::mainOperationCount() const
{
    // Held in one variable so that begin and end come from the same vector.
    const std::vector<SRecordedOperation> operations = journal->videoInput().operations();
    return std::size_t(std::count_if(
        operations.begin(), operations.end(), [](const SRecordedOperation& operation) { return operation.main; }));
}
