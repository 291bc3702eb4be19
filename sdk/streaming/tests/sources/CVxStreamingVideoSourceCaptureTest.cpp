// The engine's own video source over capture devices: the emulated camera and a buffer device fed
// by the test, shown through a capture timeline with the clips under and over the picture, and
// recorded by the device or by the file writer.
#include "../encoding/WriterTesting.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingFileWriter.h"
#include "CVxVideoEffectContext.h"
#include "IVxVideoFrame.h"
#include "SVxStreamingOperation.h"
#include "VideoSourceTesting.h"
#include "VxCaptureResults.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxStreamingComponentEvents.h"
#include "VxVideoSourceCaptureEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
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
// drawn the capture timeline, with its own effect resources for the recording copies.
class CCapturePassProcessor : public IVxEngineVideoProcessor, public CVxVideoEffectContext {
public:
    CCapturePassProcessor(CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
        : m_engine(engine)
        , m_gpu(std::move(gpu))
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
        case VxEventProcessorStreamingOperation:
            static_cast<CVxVideoProcessorStreamingOperationEvent*>(event)->takeOperation();
            return;
        case VxEventProcessorSourceFrame: {
            const auto& notified = *static_cast<CVxVideoProcessorNotifyFrameEvent*>(event);
            if (notified.frame)
                m_engine->onVideoFrameOutput(
                    notified.frame.get(), notified.streamTime, nullptr, 0, nullptr, 0, resourceManager());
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
};

// The real video source and file writer, with the passing processor.
class CCaptureRecordingFactory : public CRecordingFactory {
public:
    explicit CCaptureRecordingFactory(std::shared_ptr<CEngineJournal> journal)
        : CRecordingFactory(std::move(journal), false, true)
    {
    }
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        return std::make_unique<CCapturePassProcessor>(engine, std::move(gpu));
    }
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        return std::make_unique<CVxStreamingFileWriter>(engine, std::move(gpu), VxCreateFFMpegFileWriterFactory);
    }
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
        // Shown through a capture timeline of its own, at the pictures' times.
        EXPECT_TRUE(operations[i].main);
        EXPECT_EQ(operations[i].streamTime, operations[0].streamTime + std::int64_t(i) * kFrame);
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

TEST_F(CVxStreamingVideoSourceCaptureTest, ACameraThatCannotRecordByItselfReportsItAndTheDevice)
{
    startCamera();
    callback.clear();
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
        pushPictures(64, 48, 25, 2);
        ASSERT_TRUE(engine->stopCaptureRecording(true));
        ASSERT_TRUE(waitForCall(line("onCaptureRecordingFinished", 0)));
        EXPECT_EQ(engine->getState(), 1);
        EXPECT_FALSE(called(line("onCaptureRecordingError", 0)));

        const QJsonObject probe = ProbeMediaFile(folder.bytesOf(file));
        const QJsonObject video = FirstStreamOf(probe, "video");
        ASSERT_FALSE(video.isEmpty());
        EXPECT_EQ(video.value("width").toInt(), recording.width);
        EXPECT_EQ(video.value("height").toInt(), recording.height);
        EXPECT_NEAR(NumberField(probe.value("format").toObject(), "duration"), 1.0, 0.25);
        // A buffer device brings no sound of its own.
        EXPECT_TRUE(FirstStreamOf(probe, "audio").isEmpty());

        engine->stop(0);
        ASSERT_TRUE(waitForCall(line("onCaptureDeviceStopped", 0)));
    }
}
