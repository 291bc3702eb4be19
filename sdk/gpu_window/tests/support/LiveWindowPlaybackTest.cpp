/*
 * Connects a worker's frames to a shown window and checks the pixels that come out. SetUp builds
 * context, engine, producer, timeline and widget in that order, and TearDown takes the widget down
 * before the producer. A test then calls present, which delivers a frame and pumps events until it
 * is painted, and grabUntil, whose image goes to the pixel helpers.
 */
#include "LiveWindowPlaybackTest.h"

#include "CVxStreamingEngine.h"
#include "IVxLiveWindowContainer.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

void LiveWindowPlaybackTest::SetUp()
{
    LiveWindowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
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
    // Deferred deletions run while the worker still lives; the base TearDown flushes again only
    // after the producer has gone.
    VxFlushDeferredDeletes();
    producer.reset();
    LiveWindowTest::TearDown();
}

std::uint32_t LiveWindowPlaybackTest::liveWindowId() const
{
    // Valid only once the timeline is attached to a live window, which SetUp does.
    return context->findTimelineInfo(timeline.get())->liveWindow->id();
}

bool LiveWindowPlaybackTest::present(const QImage& picture, std::int64_t streamTime, int displayRotation)
{
    // The stream time tells this frame from the one before, and painted tells that it was drawn.
    // Give successive frames different times: after a painted frame at 40, a second one at 40
    // would meet the condition before it arrives.
    return VxPresentFrame(*producer, context, liveWindowId(), picture, streamTime, displayRotation,
        [&] { return widget->streamTime() == streamTime && widget->liveWindowState().painted; });
}

QImage LiveWindowPlaybackTest::grabUntil(const std::function<bool(const QImage&)>& check)
{
    return VxGrabUnderTestName(widget.get(), check);
}

bool VxPresentFrame(CWorkerFrameProducer& producer, CVxStreamingContext* context, std::uint32_t liveWindowId,
    const QImage& picture, std::int64_t streamTime, int displayRotation, const std::function<bool()>& painted)
{
    {
        // The block drops this function's reference before the wait, so while events are pumped
        // the frame lives only by the references that others hold.
        const CVxComPtr<IVxVideoFrame> frame = producer.makeFrame(picture, displayRotation);
        if (!frame)
            return false;
        producer.deliver(context, frame.get(), streamTime, liveWindowId);
    }
    return VxPumpUntil(painted);
}

QImage VxGrabUnderTestName(QWidget* window, const std::function<bool(const QImage&)>& check)
{
    // The last grab is saved and returned even when the check never passed, so the screenshot
    // shows what a failing test saw. Needs a running test, since its name is read below.
    const QImage grabbed = VxGrabWindowUntil(window, check);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    VxSaveScreenshot(grabbed, std::string(test->test_suite_name()) + "." + test->name());
    return grabbed;
}

::testing::AssertionResult VxPixelIs(const QImage& image, QPoint point, const QColor& expected, int tolerance)
{
    if (!image.rect().contains(point))
        return ::testing::AssertionFailure() << "(" << point.x() << ", " << point.y() << ") outside the grab";
    const QRgb actual = image.pixel(point);
    if (VxNearColor(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << "): " << VxColorText(actual)
                                         << ", expected " << VxColorText(expected.rgb());
}

bool VxPixelsMatch(const QImage& image, const std::vector<SExpectedPixel>& pixels)
{
    // A point outside the image counts as a mismatch and is never read. An empty list matches any
    // image.
    return std::all_of(pixels.begin(), pixels.end(), [&](const SExpectedPixel& p) {
        return image.rect().contains(p.point) && VxNearColor(image.pixel(p.point), p.color);
    });
}

void VxExpectPixels(const QImage& image, const std::vector<SExpectedPixel>& pixels, const char* what)
{
    // A mismatch does not stop the loop, so one run reports every wrong pixel.
    for (const SExpectedPixel& p : pixels)
        EXPECT_TRUE(VxPixelIs(image, p.point, p.color)) << what;
}

CMarkerOverlay::CMarkerOverlay(const QColor& marker)
    : m_marker(marker)
{
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);
}

void CMarkerOverlay::paintEvent(QPaintEvent*)
{
    // Covers pixels 10 to 49 in both directions: (49, 49) has the marker colour, (50, 50) does
    // not.
    QPainter(this).fillRect(10, 10, 40, 40, m_marker);
}
