// The SDK's live window widget: its properties and their signals, its preferred height, and, shown
// and connected to a timeline whose engine delivers GPU frames, what it draws, where its mappings
// put the picture, its overlay and its end.
#include "CVxLiveWindowWidget.h"
#include "CTestVideoFrame.h"
#include "IVxLiveWindowContainer.h"
#include "LiveWindowPlaybackTest.h"
#include "VxLiveWindowWidgetRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSizePolicy>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The quarter picture's corners.
const QColor& kTopLeftColor = kQuarterColors[0];
const QColor& kBottomRightColor = kQuarterColors[3];
const QColor kBackground(100, 100, 100);

// The timeline and its frames: 16:9, drawn at twice their size in the window when they fit.
constexpr int kCanvasWidth = 160;
constexpr int kCanvasHeight = 90;
// Canvas coordinates start in the centre with y upwards, so the corners are half of 160 x 90 away
// from it, the top one with a positive y.
const CVxPointF kCanvasTopLeft { -80, 45 };
const CVxPointF kCanvasBottomRight { 80, -45 };

std::string pointText(const CVxPointF& point)
{
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

::testing::AssertionResult near(const CVxPointF& actual, const CVxPointF& expected)
{
    // Each axis is compared on its own with a hundredth of a pixel to spare. A coordinate that is
    // not a number fails, as no comparison with it holds.
    if (std::fabs(actual.x - expected.x) <= 0.01f && std::fabs(actual.y - expected.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << pointText(actual) << ", expected " << pointText(expected);
}

// Gives each test a context, a timeline and a widget that is neither shown nor connected. Tests of
// plain properties stop there; those that need frames call connectAndShow first.
class CVxLiveWindowWidgetTest : public LiveWindowTest {
protected:
    void SetUp() override
    {
        LiveWindowTest::SetUp();
        // A failed ASSERT in the base's SetUp returns only from that function, so the failure has
        // to be asked for here before the context is used.
        if (HasFatalFailure())
            return;
        makeContext();
        timeline = makeTimeline(kCanvasWidth, kCanvasHeight);
        widget = std::make_unique<CVxLiveWindowWidget>();
    }
    void TearDown() override
    {
        // Frames go back to the worker's pool before the worker goes.
        widget.reset();
        // Objects the widget left for deferred deletion may still hold a frame, so they are
        // deleted before the producer goes too.
        VxFlushDeferredDeletes();
        producer.reset();
        LiveWindowTest::TearDown();
    }

    // Connects the widget to the timeline as the application does and shows it at 320 x 240.
    void connectAndShow()
    {
        producer = std::make_unique<CWorkerFrameProducer>();
        ASSERT_TRUE(producer->isReady());
        ASSERT_TRUE(context->connectTimelineWithLiveWindow(timeline.get(), widget.get()));
        ASSERT_TRUE(VxShowLiveWindow(widget.get(), { 320, 240 }));
    }
    // Valid only while the widget is connected: without a connection the timeline's info has a
    // null live window.
    std::uint32_t liveWindowId() const { return context->findTimelineInfo(timeline.get())->liveWindow->id(); }
    // A picture of the canvas's size, painted.
    bool present(std::int64_t streamTime)
    {
        // Waits for both the stream time and the paint, because the widget can hold a frame before
        // it has drawn it. The stream time must differ from the previous frame's, or the condition
        // could be met by the old one.
        return VxPresentFrame(*producer, context, liveWindowId(), VxQuarterPicture(kCanvasWidth, kCanvasHeight),
            streamTime, 0,
            [&] { return widget->shownStreamTime() == streamTime && widget->liveWindowState().painted; });
    }
    QImage grabShowing(const std::vector<SExpectedPixel>& pixels)
    {
        return VxGrabUnderTestName(widget.get(), [&](const QImage& image) { return VxPixelsMatch(image, pixels); });
    }

    CVxRefPtr<CVxProjTimeline> timeline;
    std::unique_ptr<CWorkerFrameProducer> producer;
    std::unique_ptr<CVxLiveWindowWidget> widget;
};

// Every signal of the widget as "<property>=<value>", in the order they came.
class CSignalRecorder {
public:
    // The connections capture the recorder and last as long as the widget, so no setter may be
    // called once the recorder is gone.
    explicit CSignalRecorder(CVxLiveWindowWidget* widget)
    {
        using W = CVxLiveWindowWidget;
        // Enumerations are recorded as their numbers, so the expected text reads fillMode=1 for
        // fit.
        QObject::connect(widget, &W::fillModeChanged, [this](W::FillMode mode) { add("fillMode", int(mode)); });
        QObject::connect(widget, &W::imageScaleChanged, [this](float scale) { add("imageScale", scale); });
        QObject::connect(widget, &W::imageTranslationChanged,
            [this](const CVxPointF& at) { records.push_back("imageTranslation=" + pointText(at)); });
        QObject::connect(widget, &W::preferredAspectRatioChanged,
            [this](W::PreferredAspectRatio ratio) { add("preferredAspectRatio", int(ratio)); });
        QObject::connect(widget, &W::backgroundColorChanged,
            [this](const QColor& color) { records.push_back("backgroundColor=" + color.name().toStdString()); });
        QObject::connect(
            widget, &W::displayModeChanged, [this](W::DisplayMode mode) { add("displayMode", int(mode)); });
    }

    std::vector<std::string> records;

private:
    template <typename T> void add(const char* property, T value)
    {
        std::ostringstream text;
        text << property << "=" << value;
        records.push_back(text.str());
    }
};

// The steps build on each other: each starts from the values the one before it left, so their
// order matters. Modes and ratios out of range, such as fill mode 4 or -1, are ignored without a
// signal and leave the value as it was.
TEST_F(CVxLiveWindowWidgetTest, SettersSignalOnlyRealChangesWithTheNewValue)
{
    using W = CVxLiveWindowWidget;
    CSignalRecorder recorder(widget.get());
    const struct {
        const char* what;
        std::function<void(W&)> set;
        std::vector<std::string> signalled;
    } steps[] = {
        { "fit", [](W& w) { w.setFillMode(W::FillModePreserveAspectFit); }, { "fillMode=1" } },
        { "fit again", [](W& w) { w.setFillMode(W::FillModePreserveAspectFit); }, {} },
        { "fill mode 4", [](W& w) { w.setFillMode(W::FillMode(4)); }, {} },
        { "fill mode -1", [](W& w) { w.setFillMode(W::FillMode(-1)); }, {} },
        { "scale within a 100000th", [](W& w) { w.setImageScale(1.000001f); }, {} },
        { "scale 1.01", [](W& w) { w.setImageScale(1.01f); }, { "imageScale=1.01" } },
        { "translation",
            [](W& w) {
                w.setImageTranslation({ 10, 5 });
            },
            { "imageTranslation=(10, 5)" } },
        { "translation within a 100000th",
            [](W& w) {
                // The tolerance is relative: 0.00001 against 10 is a millionth, less than a
                // 100000th, so it counts as no change.
                w.setImageTranslation({ 10.00001f, 5 });
            },
            {} },
        { "translation in y",
            [](W& w) {
                w.setImageTranslation({ 10, 5.5f });
            },
            { "imageTranslation=(10, 5.5)" } },
        { "translation to zero in x",
            [](W& w) {
                // From 10 to 0 is a real change, and it puts x at zero for the next step, where a
                // relative tolerance shrinks to nothing.
                w.setImageTranslation({ 0, 5.5f });
            },
            { "imageTranslation=(0, 5.5)" } },
        // Nothing is near zero but zero itself.
        { "a millionth off zero",
            [](W& w) {
                w.setImageTranslation({ 0.000001f, 5.5f });
            },
            { "imageTranslation=(1e-06, 5.5)" } },
        { "16:9", [](W& w) { w.setPreferredAspectRatio(W::PreferredAspectRatio16v9); }, { "preferredAspectRatio=1" } },
        { "ratio 4", [](W& w) { w.setPreferredAspectRatio(W::PreferredAspectRatio(4)); }, {} },
        { "background", [](W& w) { w.setBackgroundColor(Qt::red); }, { "backgroundColor=#ff0000" } },
        { "background again", [](W& w) { w.setBackgroundColor(Qt::red); }, {} },
        { "tone mapping", [](W& w) { w.setDisplayMode(W::DisplayModeToneMappingSDR); }, { "displayMode=2" } },
        { "tone mapping again", [](W& w) { w.setDisplayMode(W::DisplayModeToneMappingSDR); }, {} },
    };
    for (const auto& step : steps) {
        // Cleared before each step, so that a signal is charged to the step that caused it, and an
        // empty list proves silence.
        recorder.records.clear();
        step.set(*widget);
        EXPECT_EQ(recorder.records, step.signalled) << step.what;
    }
    // The values after all steps also show that the ignored ones were not stored in silence.
    EXPECT_EQ(widget->fillMode(), W::FillModePreserveAspectFit);
    EXPECT_FLOAT_EQ(widget->imageScale(), 1.01f);
    EXPECT_TRUE(near(widget->imageTranslation(), { 0, 5.5f }));
    EXPECT_EQ(widget->preferredAspectRatio(), W::PreferredAspectRatio16v9);
    EXPECT_EQ(widget->backgroundColor(), QColor(Qt::red));
    EXPECT_EQ(widget->displayMode(), W::DisplayModeToneMappingSDR);
    // The same through Qt's properties.
    EXPECT_EQ(widget->property("fillMode").toInt(), int(W::FillModePreserveAspectFit));
    // An exact comparison is possible, as 5.5 has an exact float value.
    EXPECT_EQ(widget->property("imageTranslation").value<CVxPointF>().y, 5.5f);
    EXPECT_TRUE(widget->setProperty("preferredAspectRatio", QVariant::fromValue(W::PreferredAspectRatio1v1)));
    // The last step left the list empty, so this one record comes from the property's write, which
    // goes through the same setter and signal.
    EXPECT_THAT(recorder.records, ElementsAre("preferredAspectRatio=2"));
}

// The height is the width times the ratio's second number, divided by its first and rounded down:
// 1280 * 16 / 9 is 2275.6 and gives 2275, and 100 * 9 / 16 is 56.25 and gives 56. The case without
// a ratio comes last, so that it has an earlier one to undo.
TEST_F(CVxLiveWindowWidgetTest, APreferredRatioGivesTheHeightForTheWidth)
{
    using W = CVxLiveWindowWidget;
    const struct {
        W::PreferredAspectRatio ratio;
        int width;
        int height;
    } cases[] = {
        { W::PreferredAspectRatio16v9, 1280, 720 },
        { W::PreferredAspectRatio1v1, 1280, 1280 },
        { W::PreferredAspectRatio9v16, 1280, 2275 },
        // Integer division, down.
        { W::PreferredAspectRatio16v9, 100, 56 },
        { W::PreferredAspectRatio9v16, 100, 177 },
        // Back to the base widget's answer.
        { W::PreferredAspectRatioNone, 1280, QWidget().heightForWidth(1280) },
    };
    for (const auto& c : cases) {
        widget->setPreferredAspectRatio(c.ratio);
        EXPECT_EQ(widget->heightForWidth(c.width), c.height) << c.ratio << " at " << c.width;
        // A layout asks for heightForWidth only when the size policy says so, so the flag has to
        // follow the ratio in both directions.
        EXPECT_EQ(widget->sizePolicy().hasHeightForWidth(), c.ratio != W::PreferredAspectRatioNone) << c.ratio;
    }
}

// The frame is handed straight to the widget, with no timeline or window shown. A frame in host
// memory still sets the geometry, so the mappings work, but the widget keeps no reference to it
// and its stream time stays 0.
TEST_F(CVxLiveWindowWidgetTest, AHostFrameIsPlacedButNeitherHeldNorDrawn)
{
    STestFrameShape shape;
    shape.imagePosition = { 320, 180, 0, 0 };
    shape.pixelFormat = VxPixelFormatRGBA;
    shape.memoryLocation = VxMemoryLocationHost;
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(shape);
    widget->setVideoFrame(frame.get(), 40000);
    // Only the test's own reference is left.
    EXPECT_EQ(VxOtherReferences(frame.get()), 0u);
    EXPECT_EQ(widget->shownStreamTime(), 0);
    // The widget still shows its own background.
    EXPECT_TRUE(widget->autoFillBackground());
    // The picture is 320 wide and centred on the origin, so its right edge is at 160.
    EXPECT_EQ(widget->liveWindowState().geometry.imageRect().right, 160.f);
}

// In 320 x 240 the canvas fits at twice its size, 320 x 180, from row 30 to row 210. Freestyle at
// half makes that 160 x 90, centred from (80, 75) to (240, 165), and the translation adds (20, 10)
// to both corners. The same corners are then checked in the mappings and in the pixels, so the two
// cannot drift apart.
TEST_F(CVxLiveWindowWidgetTest, TheMappingsPutThePictureWhereItIsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(connectAndShow());
    widget->setBackgroundColor(kBackground);
    using W = CVxLiveWindowWidget;
    const struct {
        const char* name;
        W::FillMode fillMode;
        float scale;
        CVxPointF translation;
        // Where the canvas's corners are in the window.
        CVxPointF topLeft;
        CVxPointF bottomRight;
    } cases[] = {
        { "fit", W::FillModePreserveAspectFit, 1, {}, { 0, 30 }, { 320, 210 } },
        { "stretch", W::FillModeStretch, 1, {}, { 0, 0 }, { 320, 240 } },
        // Scale and translation belong to the freestyle mode, which scales from the width's fit.
        { "fit ignores the scale", W::FillModePreserveAspectFit, 0.5f, { 20, 10 }, { 0, 30 }, { 320, 210 } },
        { "freestyle at half", W::FillModeFreestyle, 0.5f, {}, { 80, 75 }, { 240, 165 } },
        { "freestyle at half, moved", W::FillModeFreestyle, 0.5f, { 20, 10 }, { 100, 85 }, { 260, 175 } },
    };
    std::int64_t time = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widget->setFillMode(c.fillMode);
        widget->setImageScale(c.scale);
        widget->setImageTranslation(c.translation);
        // Each case has a stream time of its own, so that present() waits for this frame and not
        // for the one of the case before.
        ASSERT_TRUE(present(time += 40000));

        // Both directions are checked. View coordinates grow downwards and canvas coordinates
        // upwards; normalised ones run from -1 to 1 with y upwards too, so (1, -1) is the bottom
        // right corner.
        EXPECT_TRUE(near(widget->mapCanonicalToView(kCanvasTopLeft), c.topLeft));
        EXPECT_TRUE(near(widget->mapCanonicalToView(kCanvasBottomRight), c.bottomRight));
        EXPECT_TRUE(near(widget->mapViewToCanonical(c.topLeft), kCanvasTopLeft));
        EXPECT_TRUE(near(widget->mapNormalizedToView({ 1, -1 }), c.bottomRight));
        EXPECT_TRUE(near(widget->mapViewToNormalized(c.topLeft), { -1, 1 }));
        // The drawn picture's corners are just inside the mapped ones.
        const QPoint inside(3, 3);
        std::vector<SExpectedPixel> pixels = {
            { QPoint(int(c.topLeft.x), int(c.topLeft.y)) + inside, kTopLeftColor },
            { QPoint(int(c.bottomRight.x), int(c.bottomRight.y)) - inside, kBottomRightColor },
        };
        // Probes just above the picture's top edge, which shows that the picture does not reach
        // further. A stretched picture starts at row 0 and has nothing above it to probe.
        if (c.topLeft.y >= 3)
            pixels.push_back({ QPoint(int(c.topLeft.x) + 3, int(c.topLeft.y) - 3), kBackground });
        VxExpectPixels(grabShowing(pixels), pixels, c.name);
    }
}

TEST_F(CVxLiveWindowWidgetTest, AnOverlaySetBeforeTheFirstFrameWaitsHiddenAndShowsWithIt)
{
    const QColor marker(250, 250, 250);
    CMarkerOverlay replaced(marker);
    CMarkerOverlay overlay(marker);
    EXPECT_EQ(widget->setOverlayWidget(&replaced), nullptr);
    // Setting another overlay returns the one it replaces, without a parent, while setting the
    // same one again returns it and leaves it in place.
    EXPECT_EQ(widget->setOverlayWidget(&overlay), &replaced);
    EXPECT_EQ(replaced.parentWidget(), nullptr);
    EXPECT_EQ(widget->setOverlayWidget(&overlay), &overlay);
    EXPECT_EQ(overlay.parentWidget(), widget.get());
    // Without a parent it would be a window of its own if shown, so it is kept hidden.
    replaced.hide();

    ASSERT_NO_FATAL_FAILURE(connectAndShow());
    // The overlay stays hidden although its parent is shown, until there is a frame to lie over.
    EXPECT_TRUE(overlay.isHidden());
    widget->setFillMode(CVxLiveWindowWidget::FillModeStretch);
    ASSERT_TRUE(present(40000));
    EXPECT_FALSE(overlay.isHidden());
    // With a frame to draw, the widget no longer fills its own background, as it does before the
    // first one.
    EXPECT_FALSE(widget->autoFillBackground());
    const std::vector<SExpectedPixel> pixels
        = { { { 30, 30 }, marker }, { { 80, 100 }, kTopLeftColor }, { { 240, 180 }, kBottomRightColor } };
    VxExpectPixels(grabShowing(pixels), pixels, "overlay over the frame");
    // The surface holds the overlay from now on.
    EXPECT_EQ(widget->setOverlayWidget(nullptr), &overlay);
}

TEST_F(CVxLiveWindowWidgetTest, ClearingLetsGoOfTheFrameAndShowsTheBackground)
{
    ASSERT_NO_FATAL_FAILURE(connectAndShow());
    widget->setBackgroundColor(kBackground);
    widget->setFillMode(CVxLiveWindowWidget::FillModeStretch);
    ASSERT_TRUE(present(40000));
    // A reference of the test's own keeps the frame alive after the clearing, so that the
    // references left by others can be counted.
    const CVxComPtr<IVxVideoFrame> shown = widget->liveWindowState().frame;
    ASSERT_NE(shown.get(), nullptr);
    // The frame carries the context it belongs to as a property.
    EXPECT_EQ(shown->GetProperty("lw-owner").toPointer(), context);

    widget->clearVideoFrame();
    EXPECT_EQ(widget->liveWindowState().frame.get(), nullptr);
    EXPECT_EQ(widget->shownStreamTime(), 0);
    EXPECT_EQ(VxOtherReferences(shown.get()), 0u);
    // These points lay in the top left and bottom right quarters of the stretched picture, so the
    // background there means that the picture is gone from the window and not only from the state.
    const std::vector<SExpectedPixel> pixels = { { { 80, 60 }, kBackground }, { { 240, 180 }, kBackground } };
    VxExpectPixels(grabShowing(pixels), pixels, "cleared");
}

// A frame the window lets go of goes back with nothing its owner cannot wait on, whether the
// owner's context shares with Qt's (as the program's do) or not (as a host's that does not ask Qt
// to share): the owner's wait for the frame, before it hands it out again, leaves no GL error.
TEST_F(CVxLiveWindowWidgetTest, AFrameLetGoOfLeavesItsOwnerNoFenceItCannotWaitOn)
{
    // The faults looked for below are read from the log, so it must go to the file before the
    // first frame.
    VxSetLogToFile(true);
    ASSERT_TRUE(VxShowLiveWindow(widget.get(), { 320, 240 }));
    const struct {
        const char* name;
        CWorkerFrameProducer::EQtSharing sharing;
    } owners[] = { { "sharing with Qt", CWorkerFrameProducer::SharesWithQt },
        { "sharing nothing", CWorkerFrameProducer::SharesNothing } };
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.name);
        // Each round has a producer of its own, since the sharing is chosen when it is made.
        producer = std::make_unique<CWorkerFrameProducer>(owner.sharing);
        ASSERT_TRUE(producer->isReady());
        CVxComPtr<IVxVideoFrame> frame = producer->makeFrame(VxQuarterPicture(kCanvasWidth, kCanvasHeight));
        ASSERT_NE(frame.get(), nullptr);
        // As the synchroniser does before the frame reaches the window.
        producer->waitForFrameAndLogGLErrors(frame.get());
        widget->setVideoFrame(frame.get(), 40000);
        // The frame must really have been drawn before it is let go of, or the wait after the
        // clearing would test nothing.
        ASSERT_TRUE(VxPumpUntil([&] { return widget->liveWindowState().painted; }));
        widget->clearVideoFrame();
        producer->waitForFrameAndLogGLErrors(frame.get());
        // The frame goes back to its producer before the producer is destroyed, the same order as
        // in TearDown.
        frame.reset();
        producer.reset();
        std::vector<std::string> faults;
        for (const std::string& record : fileRecordsSoFar()) {
            if (record.find("GL error") != std::string::npos || record.find("sync object") != std::string::npos)
                faults.push_back(record);
        }
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

TEST_F(CVxLiveWindowWidgetTest, AGoingContextTakesBackOnlyItsOwnFrame)
{
    ASSERT_NO_FATAL_FAILURE(connectAndShow());
    ASSERT_TRUE(present(40000));
    int elsewhere = 0;
    // The address of a local stands for some other context. It serves only to be compared and must
    // not be dereferenced.
    widget->releaseFrameOf(reinterpret_cast<CVxStreamingContext*>(&elsewhere));
    EXPECT_NE(widget->liveWindowState().frame.get(), nullptr);
    // Takes the way a context's shutdown takes: it finds the widget without being given it and
    // makes it let go of the frame.
    detachLiveWindowWidgetsFrom(context);
    EXPECT_EQ(widget->liveWindowState().frame.get(), nullptr);
}

TEST_F(CVxLiveWindowWidgetTest, DestroyingAConnectedWidgetDisconnectsItFromItsTimeline)
{
    ASSERT_NO_FATAL_FAILURE(connectAndShow());
    ASSERT_TRUE(present(40000));
    ASSERT_NE(context->findTimelineInfo(timeline.get())->liveWindow, nullptr);
    // The widget goes while it is connected and holds a frame, with the producer still there to
    // take that frame back. The later reset in TearDown then finds nothing to do.
    widget.reset();
    // The timeline's info outlives the widget, so it must hold null here and not a pointer to the
    // destroyed window.
    EXPECT_EQ(context->findTimelineInfo(timeline.get())->liveWindow, nullptr);
    // Nothing is left that the context's shutdown would reach.
    detachLiveWindowWidgetsFrom(context);
}

} // namespace
