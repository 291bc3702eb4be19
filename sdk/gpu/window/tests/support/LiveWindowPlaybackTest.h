#pragma once

#include "CTestLiveWindowWidget.h"
#include "CWorkerFrameProducer.h"
#include "LiveWindowTesting.h"

#include <memory>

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

// The pixel of the grab at the point, as text on a mismatch.
::testing::AssertionResult VxPixelIs(const QImage& image, QPoint point, const QColor& expected, int tolerance = 6);
