// The engine's own video source over capture devices: the emulated camera and a buffer device fed
// by the test, shown through a capture timeline with the clips under and over the picture, and
// recorded by the device or by the file writer.
#include "../encoding/WriterTesting.h"
#include "CVxAppFxDesc.h"
#include "CVxEmulatedCaptureDeviceFactory.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingFileWriter.h"
#include "CVxSystemCaptureDeviceFactory_p.h"
#include "CVxTestCaptureHardware.h"
#include "CVxVideoEffectContext.h"
#include "CVxWatchedRecord.h"
#include "IVxOrientationOverlayEffect.h"
#include "IVxVideoFrame.h"
#include "SVxStreamingOperation.h"
#include "VideoSourceTesting.h"
#include "VxAppFxRegistry.h"
#include "VxCaptureResults.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxRecordingSourceFrame.h"
#include "VxSettingValues_p.h"
#include "VxStreamingComponentEvents.h"
#include "VxVideoSourceCaptureEvents.h"

#include <QDeadlineTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr std::int32_t kCannotOpen = std::int32_t(VxResultCaptureDeviceCannotOpen);

std::string line(const std::string& call, std::int32_t first)
{
    return call + " " + std::to_string(first);
}

// Hands each captured picture on as the rendered output frame, as a processor does once it has
// drawn the capture timeline, with its own effect resources for the recording copies. A request
// for the source pictures gets a copy as the output with the picture attached to it.
class CCapturePassProcessor : public IVxEngineVideoProcessor, public CVxVideoEffectContext {
public:
    CCapturePassProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu, CRecordedVideoInput& input)
        : m_engine(engine)
        , m_gpu(std::move(gpu))
        , m_input(input)
    {
    }
    void setCompileMode(bool) override { }

protected:
    void customEvent(CVxEvent* event) override
    {
        switch (event->type()) {
        case VxEventComponentStartUp:
            setUp(m_gpu.get(), 64u << 20, 0, false);
            return;
        case VxEventProcessorStreamingOperation: {
            const std::unique_ptr<SVxStreamingOperation> operation
                = static_cast<CVxVideoProcessorStreamingOperationEvent*>(event)->takeOperation();
            m_sourceWanted = operation && (operation->flags & VxOperationRawOrPositionedSource);
            return;
        }
        case VxEventProcessorSourceFrame: {
            const auto& notified = *static_cast<CVxVideoProcessorNotifyFrameEvent*>(event);
            if (!notified.frame)
                return;
            SRecordedSourceFrame recorded;
            recorded.streamingNumber = notified.streamingNumber;
            recorded.streamTime = notified.streamTime;
            recorded.hasFrame = true;
            m_input.addFrame(recorded);
            CVxComPtr<IVxVideoFrame> output = notified.frame;
            if (m_sourceWanted) {
                output = DuplicateGpuVideoFrame(notified.frame.get(), resourceManager());
                output->SetAttachedObject(IID_VxRecordingSourceFrame, notified.frame.get());
            }
            m_engine->onVideoFrameOutput(output.get(), notified.streamTime, nullptr, 0, nullptr, 0, resourceManager());
            return;
        }
        case VxEventComponentSyncRequest:
            static_cast<CVxStreamingSyncRequestEvent*>(event)->reply();
            return;
        default:
            return;
        }
    }

private:
    CVxStreamingEngine* const m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_gpu;
    CRecordedVideoInput& m_input;
    bool m_sourceWanted = false;
};

// The real video source and file writer, with the passing processor.
class CCaptureRecordingFactory : public CRecordingFactory {
public:
    explicit CCaptureRecordingFactory(std::shared_ptr<CEngineJournal> journal)
        : CRecordingFactory(journal, false, true)
        , m_journal(std::move(journal))
    {
    }
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        return std::make_unique<CCapturePassProcessor>(engine, std::move(gpu), m_journal->videoInput());
    }
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        return std::make_unique<CVxStreamingFileWriter>(engine, std::move(gpu), VxCreateFFMpegFileWriterFactory);
    }

private:
    const std::shared_ptr<CEngineJournal> m_journal;
};

class CVxStreamingVideoSourceCaptureTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    bool called(const std::string& call) const
    {
        const std::vector<std::string> calls = callback.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool waitForCall(const std::string& call)
    {
        return pumpUntil([&] { return called(call); });
    }
    bool waitForFrames(std::size_t count)
    {
        return input().waitUntil([count](const CRecordedVideoInput& in) { return in.frames().size() >= count; });
    }
    // The emulated camera, index 0, until its preview started.
    void startCamera(std::int32_t flags = 0, CVxStreamingCaptureFxDesc* description = nullptr)
    {
        ASSERT_TRUE(engine->startCapturePreview(0, 0, flags, description, kWindow));
        ASSERT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
    }
    // A buffer device of width x height pictures at 25 a second, until its preview started.
    void startBuffer(int width, int height, std::int32_t rotation = 0)
    {
        SVxBufferCaptureFormat format;
        format.size = { width, height };
        format.frameRate = { 25, 1 };
        format.rotation = rotation;
        ASSERT_TRUE(engine->startBufferCapturePreview(0, format, 0, nullptr, kWindow));
        ASSERT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
    }
    // Pushes pictures of the test at 25 a second; the device may leave out one that comes before
    // it took the one before.
    void pushPictures(int width, int height, int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i) {
            const CVxComPtr<IVxVideoFrame> picture = MakeTestPictureFrame(width, height, i);
            EXPECT_EQ(engine->pushBufferCaptureFrame(picture.get(), std::int64_t(i) * kFrame), VxResultSuccess);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }
    // Pushes pictures as above, from the first, until the writer reports a recording of the length;
    // how many it pushed, 0 when the writer did not get there in time. Under load the device leaves
    // out more pictures, so more of them make the same length.
    int pushPicturesUntilRecorded(int width, int height, int first, std::int64_t length)
    {
        const QDeadlineTimer deadline(kBoundedWaitMs);
        for (int i = first; !deadline.hasExpired(); ++i) {
            pushPictures(width, height, 1, i);
            pump();
            const std::vector<std::int64_t> times = recordedPictureTimes();
            if (!times.empty() && times.back() - times.front() >= length)
                return i - first + 1;
        }
        return 0;
    }
    // The times of the pictures the writer reports it has recorded since the callback was cleared.
    std::vector<std::int64_t> recordedPictureTimes() const
    {
        const std::string prefix = line("onCaptureRecordingDuration", 0) + " ";
        std::vector<std::int64_t> times;
        for (const std::string& call : callback.calls()) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                times.push_back(std::stoll(call.substr(prefix.size())));
        }
        return times;
    }
    std::size_t frameCountAfterQuiet()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return input().frames().size();
    }

    CTemporaryFolder folder;
};

} // namespace

TEST_F(CVxStreamingVideoSourceCaptureTest, TheCameraIsReportedAndItsPicturesReachTheProcessorUntilTheStop)
{
    startCamera();
    EXPECT_TRUE(called(line("onCaptureDevicePreviewResolutionReady", 0)));
    EXPECT_TRUE(called(line("onCaptureDeviceCapsReady", 0)));
    const SVxCapturePreviewResolution* preview = engine->capturePreviewResolution(0);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->width, 720);
    EXPECT_EQ(preview->height, 1280);
    ASSERT_NE(engine->captureDeviceCaps(0), nullptr);
    ASSERT_EQ(engine->captureDeviceCaps(0)->supportedSizes.size(), 1u);
    EXPECT_EQ(engine->captureDeviceCaps(0)->supportedSizes[0].width, 1280);

    ASSERT_TRUE(waitForFrames(4));
    const std::vector<SRecordedSourceFrame> frames = input().frames();
    const std::vector<SRecordedOperation> operations = input().operations();
    ASSERT_GE(operations.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Shown through a capture timeline of its own, at the pictures' times; a busy machine may
        // leave a picture out.
        EXPECT_TRUE(operations[i].main);
        const std::int64_t sinceFirst = operations[i].streamTime - operations[0].streamTime;
        EXPECT_EQ(sinceFirst % kFrame, 0) << sinceFirst;
        if (i > 0) {
            EXPECT_GT(operations[i].streamTime, operations[i - 1].streamTime);
        }
        EXPECT_EQ(operations[i].outputId, operations[0].outputId);
        EXPECT_EQ(frames[i].streamingNumber, operations[i].streamingNumber);
        EXPECT_EQ(frames[i].clipIndex, 0);
        EXPECT_TRUE(frames[i].onGpu);
        // The picture as the sensor stores it.
        EXPECT_EQ(frames[i].width, 1280);
        EXPECT_EQ(frames[i].height, 720);
    }

    engine->stop(0);
    ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    const std::size_t stopped = frameCountAfterQuiet();
    EXPECT_EQ(frameCountAfterQuiet(), stopped);
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ADeviceThatCannotBeOpenedIsReportedAndEndsThePreview)
{
    // The emulated factory has its one camera at index 0.
    for (const std::int32_t index : { 1, 7 }) {
        SCOPED_TRACE(index);
        callback.clear();
        ASSERT_TRUE(engine->startCapturePreview(index, 0, 0, nullptr, kWindow));
        ASSERT_TRUE(waitForCall("onCaptureDeviceError " + std::to_string(index) + " " + std::to_string(kCannotOpen)));
        ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 0; }));
        EXPECT_FALSE(called(line("onCaptureDevicePreviewStarted", index)));
        EXPECT_TRUE(logged("Failed to open " + std::to_string(index) + "th capture device!"));
    }
    EXPECT_TRUE(input().frames().empty());
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ControlValuesGoToTheDeviceOnlyWhileCapturing)
{
    EXPECT_FALSE(engine->setCaptureControlValue(5));
    startCamera();
    ASSERT_TRUE(engine->setCaptureControlValue(5));
    // The emulated camera answers each value with a notice of it.
    EXPECT_TRUE(waitForCall("onCaptureDeviceNotification 0 5"));
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ClipsUnderAndOverThePictureComeWithItFromTheirSlots)
{
    SVxCaptureFxLists lists;
    lists.lowerClips.push_back({ testStill("under.png", 320, 240), {} });
    lists.upperClips.push_back({ testVideo(), {} });
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(4 * kSecond, lists);
    ASSERT_TRUE(description);
    startCamera(0, description.get());

    // Under the picture, the picture, over it: the still, the camera, the video.
    ASSERT_TRUE(input().waitUntil([](const CRecordedVideoInput& in) {
        std::set<std::int32_t> indexes;
        for (const SRecordedSourceFrame& frame : in.frames())
            indexes.insert(frame.clipIndex);
        return indexes.size() == 3;
    }));
    for (const SRecordedSourceFrame& frame : input().frames()) {
        SCOPED_TRACE(frame.clipIndex);
        ASSERT_TRUE(frame.hasFrame);
        EXPECT_EQ(frame.image, frame.clipIndex == 0);
        if (frame.clipIndex == 1) {
            EXPECT_EQ(frame.width, 1280);
        }
    }
    engine->stop(0);
    ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
}

TEST_F(CVxStreamingVideoSourceCaptureTest, APreviewThatWaitsForItsEffectsDropsPicturesUntilTheyCome)
{
    constexpr std::int32_t kFirstFrameNeedsEffects = 0x400;
    startCamera(kFirstFrameNeedsEffects);
    ASSERT_TRUE(pumpUntil([&] { return logged("drop no fx Frame"); }));
    EXPECT_TRUE(input().frames().empty());

    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(0, {});
    ASSERT_TRUE(engine->setCaptureFxDesc(description.get()));
    EXPECT_TRUE(waitForFrames(2));
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ABufferDeviceShowsThePushedPicturesTurnedAsConfigured)
{
    const CVxComPtr<IVxVideoFrame> early = MakeTestPictureFrame(64, 48, 0);
    EXPECT_EQ(engine->pushBufferCaptureFrame(early.get(), 0), VxResultCaptureDeviceClosed);

    startBuffer(64, 48, 1);
    const SVxCapturePreviewResolution* preview = engine->capturePreviewResolution(0);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->width, 48);
    EXPECT_EQ(preview->height, 64);
    // One at a time: a picture pushed before the device took the one before replaces it.
    for (int i = 0; i < 3; ++i) {
        const CVxComPtr<IVxVideoFrame> picture = MakeTestPictureFrame(64, 48, i);
        ASSERT_EQ(engine->pushBufferCaptureFrame(picture.get(), std::int64_t(i) * kFrame), VxResultSuccess);
        ASSERT_TRUE(waitForFrames(std::size_t(i) + 1));
    }
    const std::vector<SRecordedSourceFrame> frames = input().frames();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].width, 48);
        EXPECT_EQ(frames[i].height, 64);
        EXPECT_EQ(frames[i].streamTime, frames[0].streamTime + std::int64_t(i) * kFrame);
    }
    engine->stop(0);
    ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    EXPECT_EQ(engine->pushBufferCaptureFrame(early.get(), 0), VxResultCaptureDeviceClosed);
}

TEST_F(CVxStreamingVideoSourceCaptureTest, TheCameraRecordsByItselfWhenTheEngineDoesNotRecord)
{
    startCamera();
    callback.clear();
    ASSERT_TRUE(engine->startCaptureRecording(folder.pathOf("camera.mp4"), 1.0f, {}, 0, 0));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingStarted", 0)));
    input().clear();
    ASSERT_TRUE(waitForFrames(5));
    ASSERT_TRUE(engine->stopCaptureRecording(true));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingFinished", 0)));
    EXPECT_FALSE(called(line("onCaptureRecordingError", 0)));

    const QJsonObject video = FirstStreamOf(ProbeMediaFile(folder.bytesOf("camera.mp4"), { "-count_frames" }), "video");
    ASSERT_FALSE(video.isEmpty());
    EXPECT_EQ(video.value("width").toInt(), 1280);
    EXPECT_EQ(video.value("height").toInt(), 720);
    EXPECT_GE(NumberField(video, "nb_read_frames"), 5.0);
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ACameraThatCannotRecordByItselfReportsItAndTheDevice)
{
    startCamera();
    callback.clear();
    // A folder where the file would go.
    folder.makeFolder("camera.mp4");
    ASSERT_TRUE(engine->startCaptureRecording(folder.pathOf("camera.mp4"), 1.0f, {}, 0, 0));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingError", 0)));
    EXPECT_TRUE(waitForCall("onCaptureDeviceError 0 " + std::to_string(std::int32_t(VxResultRecordingCannotStart))));
    EXPECT_FALSE(called(line("onCaptureRecordingStarted", 0)));
}

TEST_F(CVxStreamingVideoSourceCaptureTest, ARecordingThatCannotMakeItsFolderLeavesThePreviewRunning)
{
    const std::string blocker = folder.bytesOf("blocker");
    std::ofstream(blocker) << "a file where the folder would go";
    startCamera();
    callback.clear();
    ASSERT_TRUE(engine->startCaptureRecording(folder.pathOf("blocker/take.mp4"), 1.0f, {}, 0, 1));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingError", 0)));
    // Back to the preview, which goes on.
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 1; }));
    EXPECT_THAT(callback.calls(), Contains("onStreamingEngineStateChanged 1"));
    input().clear();
    EXPECT_TRUE(waitForFrames(3));
    EXPECT_THAT(callback.calls(), Not(Contains(line("onCaptureRecordingStarted", 0))));
    EXPECT_TRUE(engine->setCaptureControlValue(1));
}

namespace {

class CVxStreamingVideoSourceRecordingTest : public CVxStreamingVideoSourceCaptureTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        engine = CVxStreamingEngine::create(0, std::make_unique<CCaptureRecordingFactory>(journal));
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&callback);
    }
};

} // namespace

TEST_F(CVxStreamingVideoSourceRecordingTest, TheWriterRecordsTheShownPicturesAtTheAskedSize)
{
    struct SCase {
        std::string name;
        CVxSettingsMap settings;
        int width;
        int height;
    };
    const std::vector<SCase> cases {
        { "the capture's own size", {}, 64, 48 },
        { "scaled to the asked height", SettingsOf({ { "video-size-height", CVxVariant(24) } }), 32, 24 },
    };
    for (const SCase& recording : cases) {
        SCOPED_TRACE(recording.name);
        callback.clear();
        startBuffer(64, 48);
        pushPictures(64, 48, 2);
        const std::string file = recording.name + ".mp4";
        ASSERT_TRUE(engine->startCaptureRecording(folder.pathOf(file), 1.0f, recording.settings, 0, 1));
        ASSERT_TRUE(waitForCall(line("onCaptureRecordingStarted", 0)));
        // At least 25 pictures, the first and the last 24 frames apart.
        const int pushed = pushPicturesUntilRecorded(64, 48, 2, 24 * kFrame);
        ASSERT_GT(pushed, 0);
        ASSERT_TRUE(engine->stopCaptureRecording(true));
        ASSERT_TRUE(waitForCall(line("onCaptureRecordingFinished", 0)));
        EXPECT_EQ(engine->getState(), 1);
        EXPECT_FALSE(called(line("onCaptureRecordingError", 0)));

        const QJsonObject probe = ProbeMediaFile(folder.bytesOf(file));
        const QJsonObject video = FirstStreamOf(probe, "video");
        ASSERT_FALSE(video.isEmpty());
        EXPECT_EQ(video.value("width").toInt(), recording.width);
        EXPECT_EQ(video.value("height").toInt(), recording.height);
        // The writer may still be writing pictures in flight when the stop comes: the file holds
        // at least the second it reported, and no more than was pushed.
        const double duration = NumberField(probe.value("format").toObject(), "duration");
        EXPECT_GE(duration, 0.95);
        EXPECT_LE(duration, pushed * 0.04 + 0.05);
        // A buffer device brings no sound of its own.
        EXPECT_TRUE(FirstStreamOf(probe, "audio").isEmpty());

        engine->stop(0);
        ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    }
}

namespace {

// What the scripted device was asked, and what it answers; the video source's thread calls the
// device while the test reads.
struct SScriptedDeviceLog {
    VxResult startCaptureResult = VxResultSuccess;
    VxResult startRecordingResult = VxResultSuccess;
    VxResult stopRecordingResult = VxResultSuccess;
    std::vector<std::string> calls;
    // The requested size StartCapture got; width -1 for none.
    SVxCaptureSize requestedSize { -1, -1 };
    CVxString recordingPath;
    float bitrateMultiplier = 0.0f;
    CVxSettingsMap recordingSettings;
    std::int32_t recordingFlags = 0;
};

// A device that shows no pictures and answers as the test scripted it.
class CScriptedCaptureDevice : public CVxLightUnknown, public IVxVideoCaptureDevice {
public:
    explicit CScriptedCaptureDevice(std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> log)
        : m_log(std::move(log))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoCaptureDevice))
            return VxGetInterface(static_cast<IVxVideoCaptureDevice*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    VxResult StartCapture(
        std::int32_t, const CVxSettingsMap*, std::int32_t, const SVxCaptureSize* requestedSize) override
    {
        return change("StartCapture", [&](SScriptedDeviceLog& log) {
            if (requestedSize)
                log.requestedSize = *requestedSize;
            return log.startCaptureResult;
        });
    }
    VxResult StopCapture() override { return note("StopCapture"); }
    VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) override
    {
        out->width = 64;
        out->height = 48;
        return VxResultSuccess;
    }
    VxResult GetFrameRate(SVxRational* out) override
    {
        *out = { 25, 1 };
        return VxResultSuccess;
    }
    VxResult GetAudioResolution(SVxAudioResolution* out) override
    {
        *out = { 44100, 1, 2 };
        return VxResultSuccess;
    }
    VxResult GetSupportedSizes(std::vector<SVxCaptureSize>*) override { return VxResultSuccess; }
    VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags) override
    {
        return change("StartRecording", [&](SScriptedDeviceLog& log) {
            log.recordingPath = path;
            log.bitrateMultiplier = bitrateMultiplier;
            log.recordingSettings = settings ? *settings : CVxSettingsMap();
            log.recordingFlags = flags;
            return log.startRecordingResult;
        });
    }
    VxResult StopRecording(std::int64_t, std::int64_t, std::int64_t) override
    {
        return change("StopRecording", [](SScriptedDeviceLog& log) { return log.stopRecordingResult; });
    }
    VxResult SetControlValue(std::int32_t) override { return VxResultSuccess; }
    VxResult GetIntList(std::vector<std::int32_t>*) override { return VxResultSuccess; }
    VxResult GetIntPair(std::int32_t*, std::int32_t*) override { return VxResultSuccess; }
    VxResult GetIdValue(std::uint8_t*) override { return VxResultSuccess; }
    std::int32_t GetOrientation() override { return 0; }
    VxResult Close(std::int64_t, std::int64_t, std::int64_t) override { return note("Close"); }

private:
    ~CScriptedCaptureDevice() override = default;

    VxResult change(const char* call, const std::function<VxResult(SScriptedDeviceLog&)>& answer)
    {
        VxResult result = VxResultSuccess;
        m_log->change([&](SScriptedDeviceLog& log) {
            log.calls.emplace_back(call);
            result = answer(log);
        });
        return result;
    }
    VxResult note(const char* call)
    {
        return change(call, [](SScriptedDeviceLog&) { return VxResultSuccess; });
    }

    const std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> m_log;
};

class CScriptedCaptureDeviceFactory : public CVxLightUnknown, public IVxVideoCaptureDeviceFactory {
public:
    explicit CScriptedCaptureDeviceFactory(std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> log)
        : m_log(std::move(log))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoCaptureDeviceFactory))
            return VxGetInterface(static_cast<IVxVideoCaptureDeviceFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    std::int32_t GetDeviceCount() override { return 1; }
    VxResult GetDeviceDescription(std::int32_t, SVxCaptureDeviceDescription*) override { return VxResultSuccess; }
    VxResult CreateDevice(std::int32_t, IVxVideoCaptureDeviceCallback*, IVxVideoCaptureDevice** out) override
    {
        *out = new CScriptedCaptureDevice(m_log);
        return VxResultSuccess;
    }

private:
    ~CScriptedCaptureDeviceFactory() override = default;

    const std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> m_log;
};

class CScriptedDeviceFactory : public CRecordingFactory {
public:
    CScriptedDeviceFactory(
        std::shared_ptr<CEngineJournal> journal, std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> log)
        : CRecordingFactory(std::move(journal), false, true)
        , m_log(std::move(log))
    {
    }
    VxResult createCaptureDeviceFactory(
        IVxVideoEffectResourceManager*, IVxVideoFrameAllocator*, IVxVideoCaptureDeviceFactory** out) override
    {
        *out = new CScriptedCaptureDeviceFactory(m_log);
        return VxResultSuccess;
    }

private:
    const std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> m_log;
};

class CVxStreamingVideoSourceScriptedDeviceTest : public CVxStreamingVideoSourceCaptureTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        engine = CVxStreamingEngine::create(0, std::make_unique<CScriptedDeviceFactory>(journal, device));
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&callback);
    }
    std::vector<std::string> deviceCalls() const { return device->snapshot().calls; }

    std::shared_ptr<CVxWatchedRecord<SScriptedDeviceLog>> device
        = std::make_shared<CVxWatchedRecord<SScriptedDeviceLog>>();
};

} // namespace

TEST_F(CVxStreamingVideoSourceScriptedDeviceTest, TheRequestedCaptureSizeReachesTheDevice)
{
    struct SCase {
        const char* name;
        SVxCaptureSize requested;
        SVxCaptureSize received;
    };
    const SCase cases[] = {
        { "none", {}, { -1, -1 } },
        { "a size", { 640, 360 }, { 640, 360 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        callback.clear();
        device->change([](SScriptedDeviceLog& log) { log = SScriptedDeviceLog(); });
        ASSERT_TRUE(engine->startCapturePreview(0, 0, 0, nullptr, kWindow, c.requested));
        ASSERT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
        const SScriptedDeviceLog log = device->snapshot();
        EXPECT_EQ(log.requestedSize.width, c.received.width);
        EXPECT_EQ(log.requestedSize.height, c.received.height);
        engine->stop(0);
        ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    }
}

TEST_F(CVxStreamingVideoSourceScriptedDeviceTest, ADeviceThatCannotStartIsReportedClosedAndEndsThePreview)
{
    device->change([](SScriptedDeviceLog& log) { log.startCaptureResult = VxResultFailure; });
    ASSERT_TRUE(engine->startCapturePreview(0, 0, 0, nullptr, kWindow));
    ASSERT_TRUE(waitForCall("onCaptureDeviceError 0 " + std::to_string(kCannotOpen)));
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 0; }));
    EXPECT_FALSE(called(line("onCaptureDevicePreviewStarted", 0)));
    EXPECT_THAT(deviceCalls(), Contains("Close"));
    // Nothing is left of the device to control or record.
    EXPECT_FALSE(engine->setCaptureControlValue(1));
    EXPECT_FALSE(engine->startCaptureRecording(folder.pathOf("none.mp4"), 1.0f, {}, 0, 0));
    // And a new preview opens.
    device->change([](SScriptedDeviceLog& log) { log.startCaptureResult = VxResultSuccess; });
    ASSERT_TRUE(engine->startCapturePreview(0, 0, 0, nullptr, kWindow));
    EXPECT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
}

TEST_F(CVxStreamingVideoSourceScriptedDeviceTest, ADeviceRecordsByItselfBetweenStartAndStop)
{
    ASSERT_TRUE(engine->startCapturePreview(0, 0, 0, nullptr, kWindow));
    ASSERT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
    const CVxSettingsMap settings = SettingsOf({ { "video-bitrate", CVxVariant(400000) } });
    const CVxString path = folder.pathOf("device/take.mp4");
    ASSERT_TRUE(engine->startCaptureRecording(path, 1.5f, settings, 0x4, 0));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingStarted", 0)));
    EXPECT_EQ(engine->getState(), 2);
    {
        const SScriptedDeviceLog log = device->snapshot();
        EXPECT_THAT(log.calls, Contains("StartRecording"));
        EXPECT_EQ(log.recordingPath, path);
        EXPECT_FLOAT_EQ(log.bitrateMultiplier, 1.5f);
        EXPECT_EQ(VxSettingInt(log.recordingSettings, "video-bitrate", 0), 400000);
        EXPECT_EQ(log.recordingFlags, 0x4);
    }

    ASSERT_TRUE(engine->stopCaptureRecording(true));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingFinished", 0)));
    ASSERT_TRUE(pumpUntil([&] { return engine->getState() == 1; }));
    EXPECT_THAT(deviceCalls(), Contains("StopRecording"));
    EXPECT_FALSE(called(line("onCaptureRecordingError", 0)));
    EXPECT_FALSE(called("onCaptureDeviceError 0 " + std::to_string(kCannotOpen)));
}

TEST_F(CVxStreamingVideoSourceScriptedDeviceTest, ADeviceThatFailsToStopItsRecordingReportsARecordingError)
{
    device->change([](SScriptedDeviceLog& log) { log.stopRecordingResult = VxResultFailure; });
    ASSERT_TRUE(engine->startCapturePreview(0, 0, 0, nullptr, kWindow));
    ASSERT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
    ASSERT_TRUE(engine->startCaptureRecording(folder.pathOf("take.mp4"), 1.0f, {}, 0, 0));
    ASSERT_TRUE(waitForCall(line("onCaptureRecordingStarted", 0)));
    ASSERT_TRUE(engine->stopCaptureRecording(true));
    EXPECT_TRUE(waitForCall(line("onCaptureRecordingError", 0)));
    EXPECT_FALSE(called(line("onCaptureRecordingFinished", 0)));
}

namespace {

// A camera of 64 x 48 pictures at 25 a second with a microphone of a 440 Hz tone at half of full
// scale, both in real time.
class CToneCameraFactory : public CCaptureRecordingFactory {
public:
    explicit CToneCameraFactory(std::shared_ptr<CEngineJournal> journal)
        : CCaptureRecordingFactory(std::move(journal))
    {
        m_hardware->cameraList.push_back({ "tone camera", { 64, 48, EVxCameraPixelLayout::Yuyv422, 25, 1 } });
    }
    VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceFactory** out) override
    {
        *out = new CVxSystemCaptureDeviceFactory(manager, gpuAllocator, m_hardware);
        return VxResultSuccess;
    }

private:
    const std::shared_ptr<CVxTestCaptureHardware> m_hardware = std::make_shared<CVxTestCaptureHardware>();
};

constexpr double kToneRms = 0.5 / 1.4142135623730951;

class CVxStreamingVideoSourceToneCameraTest : public CVxStreamingVideoSourceCaptureTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        engine = CVxStreamingEngine::create(0, std::make_unique<CToneCameraFactory>(journal));
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&callback);
    }
    // Previews the camera with the description and records about a second of it in the substate.
    std::string record(const std::string& name, std::int32_t substate, CVxStreamingCaptureFxDesc* description = nullptr)
    {
        callback.clear();
        EXPECT_TRUE(engine->startCapturePreview(0, 0, 0, description, kWindow));
        EXPECT_TRUE(waitForCall(line("onCaptureDevicePreviewStarted", 0)));
        EXPECT_TRUE(waitForFrames(2));
        EXPECT_TRUE(engine->startCaptureRecording(folder.pathOf(name), 1.0f, {}, 0, substate));
        EXPECT_TRUE(waitForCall(line("onCaptureRecordingStarted", 0)));
        // The writer's own count: under load it leaves out pictures the processor handed on.
        EXPECT_TRUE(pumpUntil([&] { return recordedPictureTimes().size() >= 25; }));
        EXPECT_TRUE(engine->stopCaptureRecording(true));
        EXPECT_TRUE(waitForCall(line("onCaptureRecordingFinished", 0)));
        EXPECT_FALSE(called(line("onCaptureRecordingError", 0)));
        engine->stop(0);
        EXPECT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
        return folder.bytesOf(name);
    }
};

} // namespace

TEST_F(CVxStreamingVideoSourceToneCameraTest, TheWriterRecordsTheCamerasPicturesWithItsMicrophone)
{
    // Copies of the shown pictures, or of the camera's pictures they were drawn from.
    for (const std::int32_t substate : { 1, 3 }) {
        SCOPED_TRACE(substate);
        const std::string file = record("substate" + std::to_string(substate) + ".mp4", substate);
        const QJsonObject probe = ProbeMediaFile(file, { "-count_frames" });
        const QJsonObject video = FirstStreamOf(probe, "video");
        ASSERT_FALSE(video.isEmpty());
        EXPECT_EQ(video.value("width").toInt(), 64);
        EXPECT_EQ(video.value("height").toInt(), 48);
        EXPECT_GE(NumberField(video, "nb_read_frames"), 20.0);
        const QJsonObject audio = FirstStreamOf(probe, "audio");
        ASSERT_FALSE(audio.isEmpty());
        EXPECT_EQ(NumberField(audio, "sample_rate"), 44100.0);
        EXPECT_EQ(audio.value("channels").toInt(), 1);
        // A live device drops the sound that finds no credit, which a recording slowed down by a
        // sanitizer build can leave it without: the sound may fall short, never run past the picture.
        EXPECT_GE(NumberField(audio, "duration"), 0.5 * NumberField(video, "duration"));
        EXPECT_LE(NumberField(audio, "duration"), NumberField(video, "duration") + 0.2);
    }
}

TEST_F(CVxStreamingVideoSourceToneCameraTest, TheCaptureClipsAudioEffectsTreatTheRecordedSound)
{
    const std::unique_ptr<CVxAppFxDesc> volumeDesc = createAudioAppFxDesc("Audio Volume");
    ASSERT_TRUE(volumeDesc);
    struct SCase {
        const char* name;
        // Negative: no volume effect on the capture clip.
        double gain;
    };
    const SCase cases[] = { { "untreated", -1.0 }, { "at a quarter", 0.25 }, { "raised", 1.5 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SVxCaptureFxLists lists;
        if (c.gain >= 0.0) {
            const CVxRefPtr<CVxAppFxInstance> volume = volumeDesc->createInstance();
            volume->setFloatParam("Left Gain", c.gain);
            volume->setFloatParam("Right Gain", c.gain);
            lists.captureEffects.push_back({ volume, false });
        }
        const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(0, lists);
        ASSERT_TRUE(description);
        const std::string file = record(std::string(c.name) + ".mp4", 1, description.get());

        const std::vector<std::vector<double>> sound = DecodeAudio(file);
        ASSERT_EQ(sound.size(), 1u);
        // A stretch from past the encoder's start-up, of whole periods of the tone.
        const std::size_t first = 4410;
        const std::size_t count = 22050;
        ASSERT_GE(sound[0].size(), first + count);
        const double gain = c.gain >= 0.0 ? c.gain : 1.0;
        EXPECT_NEAR(RmsOf(sound[0], first, count), kToneRms * gain, 0.04 * kToneRms * gain);
        EXPECT_NEAR(CrossingsPerSecond(sound[0], first, count, 44100), 880.0, 10.0);
    }
}

namespace {

// The emulated camera, turned as the test says.
class COrientedCamera : public CVxLightUnknown, public IVxVideoCaptureDevice {
public:
    COrientedCamera(CVxComPtr<IVxVideoCaptureDevice> camera, std::shared_ptr<std::atomic<int>> orientation)
        : m_camera(std::move(camera))
        , m_orientation(std::move(orientation))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoCaptureDevice))
            return VxGetInterface(static_cast<IVxVideoCaptureDevice*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }

    VxResult StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings, std::int32_t flags,
        const SVxCaptureSize* requestedSize) override
    {
        return m_camera->StartCapture(resolutionIndex, settings, flags, requestedSize);
    }
    VxResult StopCapture() override { return m_camera->StopCapture(); }
    VxResult GetCaptureFrameDesc(SVxCaptureFrameDesc* out) override { return m_camera->GetCaptureFrameDesc(out); }
    VxResult GetFrameRate(SVxRational* out) override { return m_camera->GetFrameRate(out); }
    VxResult GetAudioResolution(SVxAudioResolution* out) override { return m_camera->GetAudioResolution(out); }
    VxResult GetSupportedSizes(std::vector<SVxCaptureSize>* out) override { return m_camera->GetSupportedSizes(out); }
    VxResult StartRecording(
        const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags) override
    {
        return m_camera->StartRecording(path, bitrateMultiplier, settings, flags);
    }
    VxResult StopRecording(std::int64_t value1, std::int64_t value2, std::int64_t value3) override
    {
        return m_camera->StopRecording(value1, value2, value3);
    }
    VxResult SetControlValue(std::int32_t value) override { return m_camera->SetControlValue(value); }
    VxResult GetIntList(std::vector<std::int32_t>* out) override { return m_camera->GetIntList(out); }
    VxResult GetIntPair(std::int32_t* first, std::int32_t* second) override
    {
        return m_camera->GetIntPair(first, second);
    }
    VxResult GetIdValue(std::uint8_t out[16]) override { return m_camera->GetIdValue(out); }
    std::int32_t GetOrientation() override { return m_orientation->load(); }
    VxResult Close(std::int64_t value1, std::int64_t value2, std::int64_t value3) override
    {
        return m_camera->Close(value1, value2, value3);
    }

private:
    ~COrientedCamera() override = default;

    const CVxComPtr<IVxVideoCaptureDevice> m_camera;
    const std::shared_ptr<std::atomic<int>> m_orientation;
};

class COrientedCameraFactory : public CVxLightUnknown, public IVxVideoCaptureDeviceFactory {
public:
    COrientedCameraFactory(
        CVxComPtr<IVxVideoCaptureDeviceFactory> cameras, std::shared_ptr<std::atomic<int>> orientation)
        : m_cameras(std::move(cameras))
        , m_orientation(std::move(orientation))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxVideoCaptureDeviceFactory))
            return VxGetInterface(static_cast<IVxVideoCaptureDeviceFactory*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    std::int32_t GetDeviceCount() override { return m_cameras->GetDeviceCount(); }
    VxResult GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out) override
    {
        return m_cameras->GetDeviceDescription(index, out);
    }
    VxResult CreateDevice(
        std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out) override
    {
        IVxVideoCaptureDevice* camera = nullptr;
        const VxResult made = m_cameras->CreateDevice(index, callback, &camera);
        if (made != VxResultSuccess)
            return made;
        *out = new COrientedCamera(CVxComPtr<IVxVideoCaptureDevice>(camera), m_orientation);
        return VxResultSuccess;
    }

private:
    ~COrientedCameraFactory() override = default;

    const CVxComPtr<IVxVideoCaptureDeviceFactory> m_cameras;
    const std::shared_ptr<std::atomic<int>> m_orientation;
};

class COrientedCameraEngineFactory : public CRecordingFactory {
public:
    COrientedCameraEngineFactory(std::shared_ptr<CEngineJournal> journal, std::shared_ptr<std::atomic<int>> orientation)
        : CRecordingFactory(std::move(journal), false, true)
        , m_orientation(std::move(orientation))
    {
    }
    VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceFactory** out) override
    {
        IVxVideoCaptureDeviceFactory* cameras = nullptr;
        const VxResult made = VxCreateEmulatedCaptureDeviceFactory(manager, gpuAllocator, &cameras);
        if (made != VxResultSuccess)
            return made;
        *out = new COrientedCameraFactory(CVxComPtr<IVxVideoCaptureDeviceFactory>(cameras), m_orientation);
        return VxResultSuccess;
    }

private:
    const std::shared_ptr<std::atomic<int>> m_orientation;
};

// Which of its parts are on, by name, and whether the effect is gone.
struct SOverlayParts {
    std::map<std::string, bool> enabled;
    bool released = false;
};

class COrientationOverlayEffect : public CVxLightUnknown, public IVxOrientationOverlayEffect {
public:
    explicit COrientationOverlayEffect(std::shared_ptr<CVxWatchedRecord<SOverlayParts>> parts)
        : m_parts(std::move(parts))
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override
    {
        if (VxIsEqualIID(iid, IID_IVxOrientationOverlayEffect))
            return VxGetInterface(static_cast<IVxOrientationOverlayEffect*>(this), out);
        return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
    }
    void SetEmitterEnabled(const CVxString& name, bool enabled) override
    {
        m_parts->change([&](SOverlayParts& parts) { parts.enabled[name.toStdString()] = enabled; });
    }

private:
    ~COrientationOverlayEffect() override
    {
        m_parts->change([](SOverlayParts& parts) { parts.released = true; });
    }

    const std::shared_ptr<CVxWatchedRecord<SOverlayParts>> m_parts;
};

class CVxStreamingVideoSourceOrientationTest : public CVxStreamingVideoSourceCaptureTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        engine = CVxStreamingEngine::create(0, std::make_unique<COrientedCameraEngineFactory>(journal, orientation));
        ASSERT_NE(engine, nullptr);
        engine->setEngineCallback(&callback);
    }
    // The parts of the name that are on, by suffix.
    static std::set<std::string> enabledVariants(const SOverlayParts& parts, const std::string& name)
    {
        std::set<std::string> on;
        for (const char* suffix : { "", "_90", "_180", "_270" }) {
            const auto found = parts.enabled.find(name + suffix);
            if (found != parts.enabled.end() && found->second)
                on.insert(suffix);
        }
        return on;
    }

    const std::shared_ptr<std::atomic<int>> orientation = std::make_shared<std::atomic<int>>(0);
    const std::shared_ptr<CVxWatchedRecord<SOverlayParts>> parts = std::make_shared<CVxWatchedRecord<SOverlayParts>>();
};

} // namespace

TEST_F(CVxStreamingVideoSourceOrientationTest, OverlayPartsFollowTheDeviceOrientationUntilTheCaptureStops)
{
    startCamera();
    std::vector<SVxOrientationOverlay> overlays(2);
    overlays[0].effect.reset(new COrientationOverlayEffect(parts));
    overlays[0].names = { CVxString("glow"), CVxString("rain") };
    // A record without an effect is passed over.
    overlays[1].names = { CVxString("lost") };
    CVxObject::postEvent(engine->videoSource(), new CVxVideoSourceSetOrientationOverlaysEvent(std::move(overlays)));

    struct SCase {
        int deviceOrientation;
        // The one variant on; empty for none.
        std::set<std::string> on;
    };
    // The device counts its turns a quarter ahead of the overlays.
    const SCase cases[] = {
        { 2, { "_90" } },
        { 3, { "_180" } },
        { 0, { "_270" } },
        { 1, { "" } },
        { 7, {} },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.deviceOrientation);
        orientation->store(c.deviceOrientation);
        // Every part of every name has been switched since the turn.
        parts->change([](SOverlayParts& record) { record.enabled.clear(); });
        EXPECT_TRUE(parts->waitUntil([&](const SOverlayParts& record) {
            return record.enabled.size() == 8 && enabledVariants(record, "glow") == c.on
                && enabledVariants(record, "rain") == c.on;
        }));
    }
    EXPECT_EQ(parts->snapshot().enabled.count("lost"), 0u);

    engine->stop(0);
    ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    EXPECT_TRUE(parts->waitUntil([](const SOverlayParts& record) { return record.released; }));
}
