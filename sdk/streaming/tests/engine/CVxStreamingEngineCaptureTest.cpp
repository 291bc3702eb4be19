// The engine's capture paths: the devices' tables that the video source's reports fill, the
// capture effects handed to the video source, and where captured frames go in capture preview
// and in each kind of recording.
#include "CVxHostVideoFrameAllocator.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "CVxStreamingEngineStateManager.h"
#include "CaptureTesting.h"
#include "EngineTestFixture.h"
#include "IVxVideoFrame.h"
#include "VxEngineMainThreadEvents.h"
#include "VxPixelFormat.h"
#include "VxRecordingSourceFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Recording substates.
constexpr std::int32_t kOutputCopies = 1;
constexpr std::int32_t kSourceCopies = 3;

class EngineCaptureTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeEngine(0);
        ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1000" }).size() == 1; }));
        journal->clear();
    }

    CVxComPtr<IVxVideoFrame> hostFrame(int width = 16, int height = 16)
    {
        IVxVideoFrame* made = nullptr;
        const SVxImagePosition position { std::uint32_t(width), std::uint32_t(height), 0, 0 };
        EXPECT_EQ(hostAllocator->AllocateVideoFrame(VxPixelFormatRGBA, position, { 1, 1 }, { 1, 1 }, 0, &made),
            VxResultSuccess);
        return CVxComPtr<IVxVideoFrame>(made);
    }
    // Runs a call on a thread of its own, as a component would.
    static void onComponentThread(const std::function<void()>& call) { std::thread(call).join(); }
    static int countOf(IUnknown* object)
    {
        object->AddRef();
        return int(object->Release());
    }

    const CVxComPtr<IVxVideoFrameAllocator> hostAllocator { new CVxHostVideoFrameAllocator(0) };
};

} // namespace

TEST_F(EngineCaptureTest, TheDevicesTablesHoldWhatTheVideoSourceReported)
{
    // The emulated enumerator: indexes 0 and 1.
    ASSERT_EQ(engine->lastCaptureDeviceIndex(), 1);
    ASSERT_NE(engine->capturePreviewResolution(1), nullptr);
    EXPECT_EQ(engine->capturePreviewResolution(1)->width, 0);
    EXPECT_EQ(engine->capturePreviewResolution(2), nullptr);
    ASSERT_NE(engine->captureDeviceCaps(0), nullptr);
    EXPECT_TRUE(engine->captureDeviceCaps(0)->supportedSizes.empty());
    EXPECT_EQ(engine->captureDeviceCaps(-1), nullptr);
    for (const std::int32_t index : { 0, 1 }) {
        const SVxCapturePreviewSettings* settings = engine->capturePreviewSettings(index);
        ASSERT_NE(settings, nullptr) << index;
        EXPECT_EQ(settings->flags, 0);
        EXPECT_EQ(settings->scale, 1.0f);
        EXPECT_EQ(settings->value1, 1);
        EXPECT_EQ(settings->value2, 0);
    }
    EXPECT_EQ(engine->capturePreviewSettings(2), nullptr);
    EXPECT_EQ(engine->capturePreviewSettings(-1), nullptr);

    SVxCaptureDeviceCaps caps;
    caps.supportedSizes = { { 1280, 720 } };
    caps.intList = { 3, 4 };
    engine->postEvent(new CVxStreamingCaptureDeviceCapsEvent(0, caps));
    engine->postEvent(new CVxStreamingCapturePreviewResEvent(0, { 720, 1280, 1, 1, 5, 6 }));
    // A device the tables have no room for is still reported.
    engine->postEvent(new CVxStreamingCapturePreviewResEvent(7, { 1, 1, 1, 1, 0, 0 }));
    ASSERT_TRUE(pumpUntil([&] { return callback.calls().size() >= 3; }));
    EXPECT_THAT(callback.calls(),
        ElementsAre("onCaptureDeviceCapsReady 0", "onCaptureDevicePreviewResolutionReady 0",
            "onCaptureDevicePreviewResolutionReady 7"));
    const SVxCaptureDeviceCaps* stored = engine->captureDeviceCaps(0);
    ASSERT_EQ(stored->supportedSizes.size(), 1u);
    EXPECT_EQ(stored->supportedSizes[0].height, 720);
    EXPECT_EQ(stored->intList, (std::vector<std::int32_t> { 3, 4 }));
    const SVxCapturePreviewResolution* preview = engine->capturePreviewResolution(0);
    EXPECT_EQ(preview->width, 720);
    EXPECT_EQ(preview->height, 1280);
    EXPECT_EQ(preview->value2, 6);
}

TEST_F(EngineCaptureTest, AStoppedDeviceIsReportedWithItsPreviewSettingsAtTheirDefaults)
{
    engine->postStatus(VxStatusCaptureStopped, 1, 0);
    // A device the tables have no room for is still reported.
    engine->postStatus(VxStatusCaptureStopped, 7, 0);
    ASSERT_TRUE(pumpUntil([&] { return callback.calls().size() >= 2; }));
    EXPECT_THAT(callback.calls(), ElementsAre("onCaptureDeviceStopped 1", "onCaptureDeviceStopped 7"));
    const SVxCapturePreviewSettings* settings = engine->capturePreviewSettings(1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->scale, 1.0f);
    EXPECT_EQ(settings->value1, 1);
}

TEST_F(EngineCaptureTest, CaptureEffectsReachTheVideoSourceOnlyInCaptureAndRecording)
{
    const CVxRefPtr<CVxStreamingCaptureFxDesc> description = VxCreateStreamingCaptureFxDesc(0, {});
    ASSERT_TRUE(description);
    for (const std::int32_t state : { 0, 3, 4, 5 }) {
        SCOPED_TRACE(state);
        engine->setState(state, 0, false);
        EXPECT_FALSE(engine->setCaptureFxDesc(description.get()));
    }
    for (const std::int32_t state : { 1, 2 }) {
        SCOPED_TRACE(state);
        engine->setState(state, 0, false);
        EXPECT_TRUE(engine->setCaptureFxDesc(description.get()));
        EXPECT_TRUE(engine->setCaptureFxDesc(nullptr));
    }
    ASSERT_TRUE(pumpUntil([&] { return journal->lines({ "video source 1017" }).size() == 4; }));
    // The events held their references until the video source was done with them.
    ASSERT_TRUE(pumpUntil([&] { return description->hasOneHolder(); }));
    engine->setState(0, 0, false);
}

TEST_F(EngineCaptureTest, NoCaptureEffectsWhileAnAsynchronousStopIsPending)
{
    engine.reset();
    makeEngine(0x20);
    journal->setStopDelay("video source", 200);
    engine->setState(1, 0, false);
    engine->stop(2);
    ASSERT_TRUE(engine->stateManager()->isAsyncStopping());
    EXPECT_FALSE(engine->setCaptureFxDesc(nullptr));
    ASSERT_TRUE(pumpUntil([&] { return !engine->stateManager()->isAsyncStopping(); }));
}

TEST_F(EngineCaptureTest, CapturedFramesAreShownWithoutTheirRecordingSource)
{
    struct SRoute {
        std::int32_t state;
        std::int32_t substate;
    };
    engine->PrepareFileWriter();
    // Capture preview, and recordings whose writer takes no copies of the frames.
    for (const SRoute route : { SRoute { 1, 0 }, SRoute { 2, 0 }, SRoute { 2, 2 } }) {
        SCOPED_TRACE(testing::Message() << route.state << "/" << route.substate);
        engine->stop(0);
        engine->setState(route.state, route.substate, false);
        pump();
        callback.clear();
        journal->clear();
        const CVxComPtr<IVxVideoFrame> frame = hostFrame();
        const CVxComPtr<IVxVideoFrame> source = hostFrame(32, 32);
        frame->SetAttachedObject(IID_VxRecordingSourceFrame, source.get());
        ASSERT_TRUE(engine->tryAcquireVideoCredit());
        const std::int32_t credit = engine->videoCredit();
        onComponentThread([&] { engine->onVideoFrameOutput(frame.get(), 40000, nullptr, 9, nullptr, 0); });
        EXPECT_EQ(engine->videoCredit(), credit + 1);
        IUnknown* attached = nullptr;
        EXPECT_EQ(frame->GetAttachedObject(IID_VxRecordingSourceFrame, &attached), VxResultNotFound);
        EXPECT_EQ(countOf(source.get()), 1);
        EXPECT_THAT(journal->lines({ "file writer video" }), IsEmpty());
        ASSERT_TRUE(pumpUntil([&] { return callback.calls().size() >= 2; }));
        EXPECT_THAT(callback.calls(), ElementsAre("deliverVideoFrame 40000 0", "onFirstVideoFramePresented 0"));
    }
    engine->stop(0);
}

TEST_F(EngineCaptureTest, RecordingsWriteCopiesOfTheShownFrameOrOfItsSource)
{
    CCaptureThread gpuThread;
    ASSERT_TRUE(gpuThread.ready());
    engine->PrepareFileWriter();
    struct SRecording {
        const char* name;
        std::int32_t substate;
        bool attachSource;
        bool withOwner;
        bool written;
    };
    const SRecording recordings[] = {
        { "output copies", kOutputCopies, false, true, true },
        { "output copies without the owner's resources", kOutputCopies, false, false, false },
        { "source copies", kSourceCopies, true, true, true },
        { "source copies without a source", kSourceCopies, false, true, false },
    };
    for (const SRecording& recording : recordings) {
        SCOPED_TRACE(recording.name);
        engine->stop(0);
        engine->setState(2, recording.substate, false);
        pump();
        callback.clear();
        journal->clear();
        ASSERT_TRUE(engine->tryAcquireVideoCredit());
        const std::int32_t credit = engine->videoCredit();
        gpuThread.run([&] {
            IVxVideoFrame* made = nullptr;
            IVxVideoFrameAllocator* gpu = gpuThread.gpu().gpuAllocator();
            ASSERT_EQ(
                gpu->AllocateVideoFrame(VxPixelFormatTextureRGBA8, { 16, 16, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &made),
                VxResultSuccess);
            const CVxComPtr<IVxVideoFrame> frame(made);
            if (recording.attachSource) {
                ASSERT_EQ(
                    gpu->AllocateVideoFrame(VxPixelFormatTextureRGBA8, { 32, 32, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &made),
                    VxResultSuccess);
                const CVxComPtr<IVxVideoFrame> source(made);
                frame->SetAttachedObject(IID_VxRecordingSourceFrame, source.get());
            }
            engine->onVideoFrameOutput(frame.get(), 80000, nullptr, 0, nullptr, 0,
                recording.withOwner ? gpuThread.gpu().resourceManager() : nullptr);
        });
        // A written copy's credit is the writer's to give back.
        EXPECT_EQ(engine->videoCredit(), recording.written ? credit : credit + 1);
        EXPECT_EQ(journal->lines({ "file writer video" }).size(), recording.written ? 1u : 0u);
        ASSERT_TRUE(pumpUntil([&] { return callback.calls().size() >= 2; }));
        EXPECT_THAT(callback.calls(), ElementsAre("deliverVideoFrame 80000 0", "onFirstVideoFramePresented 0"));
    }
    engine->stop(0);
}

TEST_F(EngineCaptureTest, TheNewestCapturedFrameIsKeptUntilTheNextOneOrTheReset)
{
    const CVxComPtr<IVxVideoFrame> first = hostFrame();
    const CVxComPtr<IVxVideoFrame> second = hostFrame();
    engine->setState(1, 0, false);
    onComponentThread([&] { engine->onCapturedFrame(first.get(), 1000); });
    EXPECT_EQ(countOf(first.get()), 2);
    onComponentThread([&] { engine->onCapturedFrame(second.get(), 2000); });
    EXPECT_EQ(countOf(first.get()), 1);
    EXPECT_EQ(countOf(second.get()), 2);
    engine->stop(0);
    EXPECT_EQ(countOf(second.get()), 1);
}
