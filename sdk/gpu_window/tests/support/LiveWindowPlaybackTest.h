#pragma once

#include "CTestLiveWindowWidget.h"
#include "CWorkerFrameProducer.h"
#include "LiveWindowTesting.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Test-only: a shown live window widget connected to a timeline of the context, whose engine runs
// the frame synchroniser; frames come from a worker thread as the engine's output delivers them.
// The helper the playback of a real timeline can use too: show, wait for a frame, grab the pixels.
class LiveWindowPlaybackTest : public LiveWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Hands the picture to the window as a GPU frame of the worker and waits until it is painted.
    bool present(const QImage& picture, std::int64_t streamTime, int displayRotation = 0);
    // Waits until the window's pixels pass the check, keeps a screenshot under the test's name and
    // answers the pixels.
    QImage grabUntil(const std::function<bool(const QImage&)>& check);
    std::uint32_t liveWindowId() const;

    QSize windowSize { 320, 240 };
    std::unique_ptr<CWorkerFrameProducer> producer;
    std::unique_ptr<CTestLiveWindowWidget> widget;
    CVxRefPtr<CVxProjTimeline> timeline;
};

// Hands the picture to the context's live window of the id as a GPU frame of the producer's worker
// and runs the event loop until painted holds.
bool VxPresentFrame(CWorkerFrameProducer& producer, CVxStreamingContext* context, std::uint32_t liveWindowId,
    const QImage& picture, std::int64_t streamTime, int displayRotation, const std::function<bool()>& painted);
// VxGrabWindowUntil, keeping a screenshot under the running test's name.
QImage VxGrabUnderTestName(QWidget* window, const std::function<bool(const QImage&)>& check);

// The pixel of the grab at the point, as text on a mismatch.
::testing::AssertionResult VxPixelIs(const QImage& image, QPoint point, const QColor& expected, int tolerance = 6);

// A colour the grab must show at a point.
struct SExpectedPixel {
    QPoint point;
    QColor color;
};
// Every point inside the grab and of its colour.
bool VxPixelsMatch(const QImage& image, const std::vector<SExpectedPixel>& pixels);
// Expects each pixel, with what is checked in the failure.
void VxExpectPixels(const QImage& image, const std::vector<SExpectedPixel>& pixels, const char* what);

// An overlay as the editing items are: transparent but for the square of the marker colour it
// paints at (10, 10), 40 pixels wide.
class CMarkerOverlay : public QWidget {
public:
    explicit CMarkerOverlay(const QColor& marker);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_marker;
};
