// The container's slots and modes with frames handed over across threads as the engine and the
// synchroniser do, and what the context's widgets do with frames of a context that goes.
#include "CTestLiveWindowWidget.h"
#include "CTestVideoFrame.h"
#include "CVxLiveWindowContainerQt.h"
#include "CVxVideoFrameSynchronizerQELA.h"
#include "IVxLiveWindowFactory.h"
#include "LiveWindowTesting.h"
#include "VxLiveWindowWidgetRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <thread>

namespace {

// The caller's reference is the one that VxOtherReferences leaves out, so 0 there means that
// container and widget have let the frame go.
CVxComPtr<IVxVideoFrame> hostFrame()
{
    STestFrameShape shape;
    shape.pixelFormat = VxPixelFormatRGBA;
    shape.memoryLocation = VxMemoryLocationHost;
    return CTestVideoFrame::create(shape);
}

// Attaches a widget to a timeline and plays both the engine and the synchroniser by hand, so that
// each test decides when a frame moves from slot to slot.
class CVxLiveWindowContainerTest : public LiveWindowTest {
protected:
    void SetUp() override
    {
        LiveWindowTest::SetUp();
        makeContext();
        timeline = makeTimeline(1280, 720, 1);
        ASSERT_TRUE(context->attachLiveWindow(timeline.get(), &widget));
        container = dynamic_cast<CVxLiveWindowContainerQt*>(context->findTimelineInfo(timeline.get())->liveWindow);
        ASSERT_NE(container, nullptr);
        id = container->id();
        // No engine: the frames wait in the container until a test synchronises them.
        ASSERT_EQ(context->getFrameSynchronizer(), nullptr);
        // Null parameters are enough: syncVideoFrame() never reads them, and the event path, which
        // would need them for a context, is not used here.
        synchronizer = std::make_unique<CVxVideoFrameSynchronizerQELA>(context, nullptr);
    }
    void TearDown() override
    {
        // Goes first, as it holds a plain pointer to the context.
        synchronizer.reset();
        if (context)
            context->disconnectLiveWindow(&widget);
        LiveWindowTest::TearDown();
    }
    // As the engine's output thread does.
    void deliverFromEngineThread(IVxVideoFrame* frame, std::int64_t streamTime)
    {
        // Joined at once: the call comes from a foreign thread, yet the order of steps stays fixed
        // and the captured references stay valid.
        std::thread([&] { context->deliverVideoFrame(frame, streamTime, std::int32_t(id), nullptr); }).join();
    }
    // As the synchroniser's thread does.
    bool syncFromSynchronizerThread(
        bool notify, const CVxVideoFrameSynchronizerQELA::VxSyncedContainerCallback& callback)
    {
        bool synced = false;
        std::thread([&] { synced = synchronizer->syncVideoFrame(id, notify, callback); }).join();
        return synced;
    }

    CTestLiveWindowWidget widget;
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxLiveWindowContainerQt* container = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<CVxVideoFrameSynchronizerQELA> synchronizer;
};

TEST_F(CVxLiveWindowContainerTest, AnAttachedContainerCarriesTheTimelineAndItsCanvas)
{
    EXPECT_EQ(container->platformKind(), CVxLiveWindowContainer::PlatformKindQtWidget);
    EXPECT_EQ(container->mode(), IVxLiveWindowContainer::VxLiveWindowTimeline);
    EXPECT_EQ(container->timeline(), timeline.get());
    EXPECT_TRUE(container->isHdrTimeline());
    EXPECT_EQ(container->widget(), &widget);
    EXPECT_EQ(widget.streamingContext(), context);
    // The 1280x720 timeline lies centred on the origin with y up, hence 640 and 360 to each side
    // and a top greater than the bottom.
    const SVxRectF canvas = widget.liveWindowState().geometry.canvasRect();
    EXPECT_FLOAT_EQ(canvas.left, -640);
    EXPECT_FLOAT_EQ(canvas.top, 360);
    EXPECT_FLOAT_EQ(canvas.right, 640);
    EXPECT_FLOAT_EQ(canvas.bottom, -360);

    // The mappings are the widget's geometry's.
    ASSERT_TRUE(VxShowLiveWindow(&widget, { 640, 360 }));
    widget.setFillMode(1);
    // Fit halves the canvas here: x is 320 + 640 / 2 = 640 and y is 180 - 360 / 2 = 0, the view's
    // top-right corner.
    const CVxPointF corner = container->mapCanvasToView({ 640, 360 });
    EXPECT_NEAR(corner.x, 640, 0.01f);
    EXPECT_NEAR(corner.y, 0, 0.01f);
    const CVxPointF normalized = container->mapViewToNormalized({ 320, 180 });
    EXPECT_NEAR(normalized.x, 0, 0.001f);
    EXPECT_NEAR(normalized.y, 0, 0.001f);
    EXPECT_EQ(container->liveWindowSize(), (SVxVideoSize { 640, 360 }));

    // Disconnecting has to clear both directions, the widget's context and the timeline's live
    // window.
    context->disconnectLiveWindow(&widget);
    EXPECT_EQ(widget.streamingContext(), nullptr);
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->liveWindow, nullptr);
}

TEST_F(CVxLiveWindowContainerTest, OnlyLiveWindowWidgetsGetAContainerAndEachItsOwnId)
{
    QWidget plain;
    // Neither a null widget nor a plain QWidget gets a container; the factory answers null for
    // both.
    EXPECT_EQ(VxCreateLiveWindowContainerQt(context, 1, nullptr), nullptr);
    EXPECT_EQ(VxCreateLiveWindowContainerQt(context, 1, &plain), nullptr);
    CTestLiveWindowWidget other;
    const auto made = VxCreateLiveWindowContainerQt(context, 0, &other);
    ASSERT_NE(made, nullptr);
    EXPECT_GT(made->id(), container->id());
    EXPECT_EQ(made->mode(), IVxLiveWindowContainer::VxLiveWindowFree);
    EXPECT_FALSE(made->isHdrTimeline());
}

TEST_F(CVxLiveWindowContainerTest, DevicePixelSizesRoundHalvesUp)
{
    // 101 x 1.5 = 151.5 gives 152 and 51 x 1.5 = 76.5 gives 77; the second tells halves up from
    // halves to even, which would give 76. The 1.25 row gives 3.75 and 8.75, which round to 4 and
    // 9.
    const struct {
        QSize size;
        double ratio;
        SVxVideoSize expected;
    } cases[] = {
        { { 101, 51 }, 1.5, { 152, 77 } },
        { { 100, 50 }, 1.0, { 100, 50 } },
        { { 3, 7 }, 1.25, { 4, 9 } },
        { { 0, 0 }, 2.0, { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxSizeInDevicePixels(c.size, c.ratio), c.expected) << c.size.width() << "x" << c.size.height();
}

TEST_F(CVxLiveWindowContainerTest, TheNewestPendingFrameIsTheOneShown)
{
    const CVxComPtr<IVxVideoFrame> first = hostFrame();
    const CVxComPtr<IVxVideoFrame> second = hostFrame();
    deliverFromEngineThread(first.get(), 40000);
    deliverFromEngineThread(second.get(), 80000);
    // The first was dropped unseen when the second came.
    EXPECT_EQ(VxOtherReferences(first.get()), 0u);

    CVxPlatformEventHandler* calledWith = nullptr;
    EXPECT_TRUE(syncFromSynchronizerThread(true, [&](CVxPlatformEventHandler* handler) { calledWith = handler; }));
    EXPECT_EQ(calledWith, container);
    // The first call emptied the pending slot, so there is nothing left to move.
    EXPECT_FALSE(syncFromSynchronizerThread(true, {}));

    // The ready event waits in the GUI thread's queue; the widget gets the frame only once the
    // loop runs.
    ASSERT_TRUE(VxPumpUntil([&] { return widget.framesShown() == 1; }));
    EXPECT_EQ(widget.liveWindowState().frame.get(), second.get());
    EXPECT_EQ(widget.streamTime(), 80000);
    // Showing a frame marks it with its context, the mark by which a context later finds its own
    // frames.
    EXPECT_EQ(second->GetProperty("lw-owner").toPointer(), context);
}

TEST_F(CVxLiveWindowContainerTest, AReadyFrameNotYetShownIsReplacedByTheNext)
{
    const CVxComPtr<IVxVideoFrame> first = hostFrame();
    const CVxComPtr<IVxVideoFrame> second = hostFrame();
    deliverFromEngineThread(first.get(), 40000);
    // Without notify the frame reaches the ready slot but no event is posted, so processing events
    // shows nothing.
    EXPECT_TRUE(syncFromSynchronizerThread(false, {}));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.framesShown(), 0);

    deliverFromEngineThread(second.get(), 80000);
    EXPECT_TRUE(syncFromSynchronizerThread(true, {}));
    // Storing the second frame released the first from the ready slot, and the single event shows
    // the second alone.
    EXPECT_EQ(VxOtherReferences(first.get()), 0u);
    ASSERT_TRUE(VxPumpUntil([&] { return widget.framesShown() == 1; }));
    EXPECT_EQ(widget.streamTime(), 80000);
}

TEST_F(CVxLiveWindowContainerTest, AFrameOfADetachedContainerIsReleasedUnshown)
{
    const CVxComPtr<IVxVideoFrame> frame = hostFrame();
    deliverFromEngineThread(frame.get(), 40000);
    // The frame is still pending here, so the container has to drop it when it is disconnected.
    context->disconnectLiveWindow(&widget);
    EXPECT_EQ(VxOtherReferences(frame.get()), 0u);
    // Starts as true, so that the false below can only come from the call.
    bool synced = true;
    std::thread([&] { synced = synchronizer->syncVideoFrame(id, true, {}); }).join();
    EXPECT_FALSE(synced);
    // Frames for the id are dropped from now on.
    deliverFromEngineThread(frame.get(), 80000);
    EXPECT_EQ(VxOtherReferences(frame.get()), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.framesShown(), 0);
}

TEST_F(CVxLiveWindowContainerTest, AGoingContextTakesBackOnlyItsOwnFrames)
{
    const CVxComPtr<IVxVideoFrame> own = hostFrame();
    deliverFromEngineThread(own.get(), 40000);
    // The frame has to be shown, not just delivered, for the widget to hold it when the context
    // takes its frames back.
    ASSERT_TRUE(syncFromSynchronizerThread(true, {}));
    ASSERT_TRUE(VxPumpUntil([&] { return widget.framesShown() == 1; }));

    CTestLiveWindowWidget other;
    const CVxComPtr<IVxVideoFrame> foreign = hostFrame();
    // Only its address matters: a mark that differs from the context's and is never followed.
    int elsewhere = 0;
    foreign->SetProperty("lw-owner", CVxVariant(static_cast<void*>(&elsewhere)));
    other.setVideoFrame(foreign.get(), 0);

    VxLiveWindowFactory()->releaseFramesOf(context);
    // The widget with the context's own frame loses it, while the other keeps the frame with the
    // foreign mark.
    EXPECT_EQ(widget.liveWindowState().frame.get(), nullptr);
    EXPECT_EQ(other.liveWindowState().frame.get(), foreign.get());

    // A widget that went is no longer asked.
    auto gone = std::make_unique<CTestLiveWindowWidget>();
    // Destroyed before the next sweep, which must pass over it and still leave the foreign frame
    // alone.
    gone.reset();
    detachLiveWindowWidgetsFrom(context);
    EXPECT_EQ(other.liveWindowState().frame.get(), foreign.get());
}

} // namespace
