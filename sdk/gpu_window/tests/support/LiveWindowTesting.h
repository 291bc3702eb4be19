#pragma once

// Test-only: what the live window tests share. The windows are real X windows: the binary runs under
// xvfb-run with Qt on xcb over EGL, so that Qt's global share context and the SDK's contexts share
// one EGL display. Pixels are grabbed from the X server, as a user would see them.

#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "LoggerTest.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class IVxVideoFrame;
class QWidget;

// Runs the GUI thread's event loop until the condition holds or the bounded wait (or the given
// one) is over.
bool VxPumpUntil(const std::function<bool()>& done);
bool VxPumpUntil(const std::function<bool()>& done, int waitMs);
// Delivers the deferred deletions that replaced surfaces are waiting for.
void VxFlushDeferredDeletes();

// Shows the top-level widget at the size and waits until the X server exposes it.
bool VxShowLiveWindow(QWidget* window, const QSize& size);
// Grabs the window's pixels from the screen until the check holds for them or the bounded wait is
// over; the last grab is returned either way.
QImage VxGrabWindowUntil(QWidget* window, const std::function<bool(const QImage&)>& check);
// Writes the image as "<name>.png" into the tests' log folder and says where on standard output.
QString VxSaveScreenshot(const QImage& image, const std::string& name);

// The references held on the frame besides the caller's.
unsigned VxOtherReferences(IVxVideoFrame* frame);

// Every channel within the tolerance.
bool VxNearColor(QRgb actual, const QColor& expected, int tolerance = 6);
std::string VxColorText(QRgb color);

// A picture of four coloured quarters (red top-left, green top-right, blue bottom-left, yellow
// bottom-right), so that turns and flips show.
QImage VxQuarterPicture(int width, int height);
extern const QColor kQuarterColors[4];

// For tests that need the X display with Qt over EGL: fails with a message that says how to run
// them when the binary was started without one. Makes the streaming context when asked.
class LiveWindowTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context, without an engine; a timeline of the size registered with it.
    void makeContext();
    CVxRefPtr<CVxProjTimeline> makeTimeline(std::uint32_t width = 1280, std::uint32_t height = 720, int bitDepth = 0);

    CVxStreamingContext* context = nullptr;
    std::vector<CVxRefPtr<CVxProjTimeline>> timelines;
};
