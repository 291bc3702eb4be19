/*
 * Drives a live window widget in tests with pictures a worker thread produces, and reads back what
 * it paints. SetUp builds the chain of context, producer, timeline and widget, attaches the window
 * and shows it; present then sends one frame and waits for it, and grabUntil collects the pixels.
 * TearDown takes the chain apart in an order that matters.
 */
#include "LiveWindowPlaybackTest.h"

#include "CVxStreamingEngine.h"
#include "IVxLiveWindowContainer.h"

void LiveWindowPlaybackTest::SetUp()
{
    LiveWindowTest::SetUp();
    // A fatal assertion only leaves the function it stands in, so a failed base set-up has to be
    // noticed here.
    if (HasFatalFailure())
        return;
    makeContext();
    ASSERT_TRUE(context->EnsureStreamingEngine());
    ASSERT_NE(context->getFrameSynchronizer(), nullptr);
    producer = std::make_unique<CWorkerFrameProducer>();
    ASSERT_TRUE(producer->isReady());
    timeline = makeTimeline(1280, 720);
    widget = std::make_unique<CTestLiveWindowWidget>();
    ASSERT_TRUE(context->attachLiveWindow(timeline.get(), widget.get()));
    ASSERT_TRUE(VxShowLiveWindow(widget.get(), windowSize));
}

void LiveWindowPlaybackTest::TearDown()
{
    // Frames go back to the worker's pool before the worker goes.
    widget.reset();
    // Deletions still queued after the widget is gone run now, while the producer exists.
    VxFlushDeferredDeletes();
    producer.reset();
    LiveWindowTest::TearDown();
}

std::uint32_t LiveWindowPlaybackTest::liveWindowId() const
{
    return context->findTimelineInfo(timeline.get())->liveWindow->id();
}

bool LiveWindowPlaybackTest::present(const QImage& picture, std::int64_t streamTime, int displayRotation)
{
    {
        const CVxComPtr<IVxVideoFrame> frame = producer->makeFrame(picture, displayRotation);
        if (!frame)
            return false;
        producer->deliver(context, frame.get(), streamTime, liveWindowId());
    }
    // The stream time tells this picture from an earlier one, so successive calls need different
    // times.
    return VxPumpUntil([&] { return widget->streamTime() == streamTime && widget->liveWindowState().painted; });
}

QImage LiveWindowPlaybackTest::grabUntil(const std::function<bool(const QImage&)>& check)
{
    const QImage grabbed = VxGrabWindowUntil(widget.get(), check);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    VxSaveScreenshot(grabbed, std::string(test->test_suite_name()) + "." + test->name());
    return grabbed;
}

::testing::AssertionResult VxPixelIs(const QImage& image, QPoint point, const QColor& expected, int tolerance)
{
    // QImage::pixel needs a point inside the image, so a point outside ends as a failed assertion
    // with its coordinates.
    if (!image.rect().contains(point))
        return ::testing::AssertionFailure() << "(" << point.x() << ", " << point.y() << ") outside the grab";
    const QRgb actual = image.pixel(point);
    if (VxNearColor(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << "): " << VxColorText(actual)
                                         << ", expected " << VxColorText(expected.rgb());
}
