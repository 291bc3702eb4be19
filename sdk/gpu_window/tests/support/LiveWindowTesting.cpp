/*
 * Gives the live window tests their event pumping, screen grabs, colour checks and base fixture.
 * Waiting is built on VxPumpUntil, which runs the GUI event loop until a condition holds or time
 * is up; showing and grabbing a window are conditions passed to it. The fixture checks the display
 * setup first, then hands out a context and timelines on request and removes them in TearDown.
 */
#include "LiveWindowTesting.h"

#include "IVxVideoFrame.h"
#include "SVxProjTimelineSettings.h"
#include "VxBoundedWait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QOpenGLContext>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <sstream>

const QColor kQuarterColors[4]
    = { QColor(220, 40, 30), QColor(40, 200, 60), QColor(30, 60, 220), QColor(230, 210, 40) };

bool VxPumpUntil(const std::function<bool()>& done)
{
    return VxPumpUntil(done, kBoundedWaitMs);
}

bool VxPumpUntil(const std::function<bool()>& done, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    // Wakes the loop now and then, so that the deadline is seen when nothing else comes.
    QTimer ticker;
    ticker.start(10);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // wait of 0 and without handling events, and one met by the last batch of events still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void VxFlushDeferredDeletes()
{
    // The processEvents calls in VxPumpUntil do not deliver deferred deletions when no event loop
    // is running, so they are sent explicitly; nullptr means for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool VxShowLiveWindow(QWidget* window, const QSize& size)
{
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    // The window handle may be null until the native window exists, hence the test before
    // isExposed.
    return VxPumpUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
}

QImage VxGrabWindowUntil(QWidget* window, const std::function<bool(const QImage&)>& check)
{
    QImage grabbed;
    // The result of the wait is dropped, so the caller must check the image itself. A null grab
    // never reaches the check, but it can be what is returned at the end.
    VxPumpUntil([&] {
        grabbed = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        return !grabbed.isNull() && check(grabbed);
    });
    return grabbed;
}

QString VxSaveScreenshot(const QImage& image, const std::string& name)
{
    const QString folder = QStringLiteral(TARNELO_WINDOW_TEST_LOG_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
    image.save(path);
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());
    return path;
}

bool VxNearColor(QRgb actual, const QColor& expected, int tolerance)
{
    // The bound is inclusive and alpha is ignored: with tolerance 6, an expected red of 220
    // accepts 214 to 226.
    return std::abs(qRed(actual) - expected.red()) <= tolerance
        && std::abs(qGreen(actual) - expected.green()) <= tolerance
        && std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

std::string VxColorText(QRgb color)
{
    std::ostringstream text;
    text << "(" << qRed(color) << ", " << qGreen(color) << ", " << qBlue(color) << ")";
    return text.str();
}

QImage VxQuarterPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y) {
        // The bottom half adds 2 and the right half adds 1, so the order of kQuarterColors
        // matters. With odd sizes the extra row or column goes to the bottom or right: at width 5,
        // columns 0 and 1 are left and 2 to 4 are right.
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, kQuarterColors[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
    }
    return picture;
}

void LiveWindowTest::SetUp()
{
    LoggerTest::SetUp();
    // The cast also fails when there is no application object at all, not only when it is a
    // non-GUI one.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_FAIL() << "The live window tests need an X display: ctest runs them under xvfb-run -a "
                        "(scripts/install-deps installs xvfb and xauth).";
    if (!QOpenGLContext::globalShareContext())
        GTEST_FAIL() << "Qt has no global share context: the tests need QT_XCB_GL_INTEGRATION=xcb_egl.";
}

void LiveWindowTest::TearDown()
{
    // Skipped when SetUp failed before a context was made. Timelines leave the context, and the
    // fixture's references to them go, before the instance is destroyed.
    if (context) {
        for (const CVxRefPtr<CVxProjTimeline>& timeline : timelines)
            context->removeTimeline(timeline.get());
        timelines.clear();
        CVxStreamingContext::destroyInstance();
        context = nullptr;
    }
    // Comes after the context has gone, so deletions posted during its destruction are delivered
    // too.
    VxFlushDeferredDeletes();
    LoggerTest::TearDown();
}

void LiveWindowTest::makeContext()
{
    context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
}

CVxRefPtr<CVxProjTimeline> LiveWindowTest::makeTimeline(std::uint32_t width, std::uint32_t height, int bitDepth)
{
    SVxProjVideoSettings video;
    video.width = width;
    video.height = height;
    video.bitDepth = bitDepth;
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded and
    // the test goes on.
    EXPECT_NE(timeline.get(), nullptr);
    // The fixture keeps its own reference until TearDown, so the timeline outlives the caller's
    // handle.
    timelines.push_back(timeline);
    return timeline;
}

unsigned VxOtherReferences(IVxVideoFrame* frame)
{
    frame->AddRef();
    // Release returns the count that is left. With the caller and two others holding the frame,
    // the count goes from 3 to 4 and back to 3, and the result is 2. Another thread may change it
    // right afterwards.
    return frame->Release() - 1;
}
