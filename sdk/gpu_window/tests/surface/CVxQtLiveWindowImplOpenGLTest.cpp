// Frames delivered to a shown live window as the engine delivers them, checked in the pixels the X
// server shows; each test leaves a screenshot in the log folder.
#include "LiveWindowPlaybackTest.h"
#include "VxOpenGLDriverLock.h"

#include <gtest/gtest.h>

#include <QOpenGLWindow>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// The four quarter colours below follow the order in which the checks use them: top left, top
// right, bottom left, bottom right.
const QColor kBlack(0, 0, 0);
const QColor& kRed = kQuarterColors[0];
const QColor& kGreen = kQuarterColors[1];
const QColor& kBlue = kQuarterColors[2];
const QColor& kYellow = kQuarterColors[3];

// What the tone-mapping drawer makes of an opaque SDR colour.
QColor toneMapped(const QColor& color)
{
    // The curve is exactly 0 at 0, because 0.004 / 0.06 equals 0.02 / 0.3, so black stays black.
    // At 1 it gives about 0.2207 and at 10 about 0.7062.
    const auto hable
        = [](double x) { return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.02 / 0.3; };
    double rgb[3] = { color.redF(), color.greenF(), color.blueF() };
    // Each channel is made linear with the power 2.4, put through the curve, divided by the
    // curve's value at 10 and encoded again. A full channel gives 0.2207 / 0.7062 = 0.3125, which
    // encodes to about 0.616, so white comes out as 157 in each channel.
    for (double& c : rgb)
        c = std::clamp(std::pow(hable(std::pow(c, 2.4)) / hable(10.0), 1 / 2.4), 0.0, 1.0);
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    // The factor 1.25 on u and v raises the saturation by a quarter, since without it the last
    // line would give the three channels back unchanged. The weights of u and of v each add up to
    // zero, so greys keep their value.
    const double u = 1.25 * (-0.09991 * rgb[0] - 0.33609 * rgb[1] + 0.436 * rgb[2]);
    const double v = 1.25 * (0.615 * rgb[0] - 0.55861 * rgb[1] - 0.05639 * rgb[2]);
    // The stronger chroma can leave the range, hence the clamp: pure red would get a green of
    // about -0.03, which has to become 0 and not a negative byte.
    const auto byte = [](double c) { return int(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return QColor(byte(y + 1.28033 * v), byte(y - 0.21482 * u - 0.38059 * v), byte(y + 2.12798 * u));
}

class CVxQtLiveWindowImplOpenGLTest : public LiveWindowPlaybackTest { };

// The frame is 64 x 36, so fit scales it by 5 to 320 x 180 and crop by 6.67 to about 427 x 240,
// losing some 53 columns on each side. The first four points of each case are the centres of the
// picture's quarters: under fit, row 75 is the band of 30 plus a quarter of 180. The last two
// points tell bands from picture.
TEST_F(CVxQtLiveWindowImplOpenGLTest, EachFillModePlacesTheFrameInTheWindow)
{
    const struct {
        const char* name;
        int fillMode;
        std::vector<SExpectedPixel> pixels;
    } cases[] = {
        // 16:9 in 320 x 240: fit leaves bands of 30 pixels, crop cuts the sides, stretch fills.
        { "fit", 1,
            { { { 80, 75 }, kRed }, { { 240, 75 }, kGreen }, { { 80, 165 }, kBlue }, { { 240, 165 }, kYellow },
                { { 160, 10 }, kBlack }, { { 160, 232 }, kBlack } } },
        { "crop", 0,
            { { { 53, 60 }, kRed }, { { 267, 60 }, kGreen }, { { 53, 180 }, kBlue }, { { 267, 180 }, kYellow },
                { { 3, 3 }, kRed }, { { 316, 236 }, kYellow } } },
        { "stretch", 2,
            { { { 80, 60 }, kRed }, { { 240, 60 }, kGreen }, { { 80, 180 }, kBlue }, { { 240, 180 }, kYellow },
                { { 3, 3 }, kRed }, { { 316, 236 }, kYellow } } },
    };
    std::int64_t time = 0;
    for (const auto& c : cases) {
        widget->setFillMode(c.fillMode);
        ASSERT_TRUE(present(VxQuarterPicture(64, 36), time += 40000)) << c.name;
        // The predicate holds the same points as the check after it, so a paint that comes late is
        // waited for, and the check then names the point that differs.
        const QImage pixels = grabUntil([&](const QImage& image) { return VxPixelsMatch(image, c.pixels); });
        VxExpectPixels(pixels, c.pixels, c.name);
    }
    // Where the process serialises its GL calls (llvmpipe here), Qt composes no widget surface.
    EXPECT_EQ(widget->surface()->onWidgetPath(), !VxOpenGLDriverCallsSerialised());
}

// Qt composes no GL of its own here: the window paints and presents under the driver lock, so
// that no other context is in the driver meanwhile.
TEST_F(CVxQtLiveWindowImplOpenGLTest, WhereGlCallsAreSerialisedTheWindowPresentsOnlyOnceNoOtherThreadHoldsTheLock)
{
    // The rest has a meaning only with the lock in use; without serialised calls the window would
    // not wait for the holder thread.
    ASSERT_TRUE(VxOpenGLDriverCallsSerialised()) << "llvmpipe's calls are serialised";
    widget->setFillMode(2);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000));
    ASSERT_TRUE(widget->surface()->hasOpenGLWindow());
    // The OpenGL window is a native child of the top-level window, so it is looked up among the
    // window handle's children and not among the widgets.
    auto* window = widget->window()->windowHandle()->findChild<QOpenGLWindow*>();
    ASSERT_NE(window, nullptr);
    std::atomic<bool> held { false };
    std::atomic<bool> letGo { false };
    std::vector<bool> swappedAfterLetGo;
    // Each swap records whether the lock had been let go by then. The functor runs in the thread
    // that emits the signal, and letGo is atomic because the holder thread writes it.
    QObject::connect(window, &QOpenGLWindow::frameSwapped, [&] { swappedAfterLetGo.push_back(letGo); });
    std::thread holder([&] {
        const CVxOpenGLDriverLock lock;
        held = true;
        // Long against a paint of the window, which would swap well within it without the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set while the lock is still held, as the lock ends only with the lambda's scope. A paint
        // that had to wait for the lock therefore cannot see false here.
        letGo = true;
    });
    // The update may be requested only once the lock is taken, or the window could paint before
    // the holder thread has it and record false.
    while (!held)
        std::this_thread::yield();
    window->requestUpdate();
    // An EXPECT and not an ASSERT, so that a failure still reaches the join: destroying a joinable
    // std::thread ends the process.
    EXPECT_TRUE(VxPumpUntil([&] { return !swappedAfterLetGo.empty(); })) << "the window presents";
    holder.join();
    ASSERT_FALSE(swappedAfterLetGo.empty());
    EXPECT_TRUE(swappedAfterLetGo.front());
}

// Fit leaves rows 0 to 29 and 210 to 239 free, so the first two points lie in the upper and the
// lower band. The third, in the picture, shows that the colour does not cover the frame.
TEST_F(CVxQtLiveWindowImplOpenGLTest, TheBackgroundColourShowsAroundTheFrame)
{
    const QColor background(10, 120, 200);
    widget->setFillMode(1);
    widget->setBackgroundColor(background);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000));
    const std::vector<SExpectedPixel> pixels
        = { { { 160, 10 }, background }, { { 5, 235 }, background }, { { 240, 165 }, kYellow } };
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, pixels); }), pixels, "background");
}

TEST_F(CVxQtLiveWindowImplOpenGLTest, AResizedWindowKeepsItsFillMode)
{
    widget->setFillMode(1);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000));
    // No frame follows the resize: the window has to place the one it already holds anew.
    widget->resize(240, 320);
    // 240 x 135 centred: rows 92 to 228.
    const std::vector<SExpectedPixel> pixels = { { { 60, 126 }, kRed }, { { 180, 126 }, kGreen },
        { { 60, 194 }, kBlue }, { { 180, 194 }, kYellow }, { { 120, 40 }, kBlack }, { { 120, 300 }, kBlack } };
    VxExpectPixels(
        grabUntil([&](const QImage& image) { return image.size() == QSize(240, 320) && VxPixelsMatch(image, pixels); }),
        pixels, "resized");
    // Canvas coordinates start in the centre with y upwards, so (32, 18) is the top right corner
    // of the 64 x 36 frame. It lands at the right edge, (320 - 135) / 2 = 92.5 rows down.
    const CVxPointF corner = widget->liveWindowState().geometry.mapCanvasToView({ 32, 18 });
    EXPECT_NEAR(corner.x, 240, 0.01f);
    EXPECT_NEAR(corner.y, 92.5f, 0.01f);
}

TEST_F(CVxQtLiveWindowImplOpenGLTest, ATurnedFrameIsShownUpright)
{
    widget->setFillMode(2);
    // The last argument is the rotation in quarter turns. Turned the other way, green and not blue
    // would be at the top left.
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000, 1));
    // A quarter turn clockwise: the picture's left column becomes the top row.
    const std::vector<SExpectedPixel> pixels
        = { { { 80, 60 }, kBlue }, { { 240, 60 }, kRed }, { { 80, 180 }, kYellow }, { { 240, 180 }, kGreen } };
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, pixels); }), pixels, "turned");
}

TEST_F(CVxQtLiveWindowImplOpenGLTest, DependingOnTheDeviceWithoutHdrToneMapsTheFrame)
{
    widget->setFillMode(2);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000));
    // The mode is changed with the frame already shown and no other frame follows, so the change
    // alone must bring the repaint. The state then holds the mode it was resolved to, not the one
    // asked for.
    widget->setDisplayMode(SVxLiveWindowState::DisplayModeDependDevice);
    EXPECT_EQ(widget->liveWindowState().displayMode, SVxLiveWindowState::DisplayModeToneMappingSDR);
    EXPECT_EQ(widget->surface()->onWidgetPath(), !VxOpenGLDriverCallsSerialised());
    EXPECT_FALSE(widget->surface()->hasHdrWindow());
    const std::vector<SExpectedPixel> pixels = { { { 80, 60 }, toneMapped(kRed) }, { { 240, 60 }, toneMapped(kGreen) },
        { { 80, 180 }, toneMapped(kBlue) }, { { 240, 180 }, toneMapped(kYellow) } };
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, pixels); }), pixels, "tone mapped");
}

// Here the mode is set before there is a surface, so the first frame tries the HDR window, logs
// the failure and ends on the OpenGL window, whether or not GL calls are serialised. The colours
// stay plain, unlike in the test above.
TEST_F(CVxQtLiveWindowImplOpenGLTest, AnHdrModeBeforeTheFirstFrameFallsBackToTheOpenGLWindowWithItsOverlay)
{
    VxSetLogToFile(true);
    widget->setDisplayMode(SVxLiveWindowState::DisplayModeDependDevice);
    widget->setFillMode(2);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 40000));
    ASSERT_NE(widget->surface(), nullptr);
    EXPECT_FALSE(widget->surface()->onWidgetPath());
    EXPECT_TRUE(widget->surface()->hasOpenGLWindow());
    EXPECT_FALSE(widget->surface()->hasHdrWindow());
    const auto logged = [&](const char* text) {
        return std::any_of(fileRecords().begin(), fileRecords().end(),
            [text](const std::string& record) { return record.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("Current display can not support HDR!"));
    EXPECT_TRUE(logged("Create HDR live window failed!"));

    // The window draws the overlay's picture over the frame itself.
    const QColor marker(250, 250, 250);
    CMarkerOverlay overlay(marker);
    // The setter returns the overlay held until then: nothing at first, then the same widget when
    // it is set twice.
    EXPECT_EQ(widget->surface()->setOverlayWidget(&overlay), nullptr);
    EXPECT_EQ(widget->surface()->setOverlayWidget(&overlay), &overlay);
    ASSERT_TRUE(present(VxQuarterPicture(64, 36), 80000));
    const std::vector<SExpectedPixel> pixels = { { { 30, 30 }, marker }, { { 80, 100 }, kRed }, { { 240, 60 }, kGreen },
        { { 80, 180 }, kBlue }, { { 240, 180 }, kYellow } };
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, pixels); }), pixels, "window path");
    // A hidden overlay is drawn no more, as Qt draws no hidden widget, and shown again it is.
    overlay.hide();
    const std::vector<SExpectedPixel> hidden = { { { 30, 30 }, kRed } };
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, hidden); }), hidden, "hidden");
    overlay.show();
    VxExpectPixels(grabUntil([&](const QImage& image) { return VxPixelsMatch(image, pixels); }), pixels, "shown again");
    // Taking the overlay away hands it back without a parent, so it belongs to the caller again.
    EXPECT_EQ(widget->surface()->setOverlayWidget(nullptr), &overlay);
    EXPECT_EQ(overlay.parentWidget(), nullptr);
}

} // namespace
