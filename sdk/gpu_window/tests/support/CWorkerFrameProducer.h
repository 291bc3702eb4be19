#pragma once

#include "CVxLightUnknown.h"
#include "CVxOpenGLContext.h"
#include "IVxVideoFrame.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class CQelContext;
class CVxStreamingContext;
class CVxThread;
class IVxVideoFrameAllocator;

// Test-only: makes GPU frames the way the engine's rendering threads do, on a worker thread with a
// QELA context whose OpenGL context shares Qt's global share context (or, as for a host whose Qt
// contexts share nothing, shares none), from a pool of that thread, fenced after their pictures
// were uploaded, and hands them to the streaming context from there.
//
// Threads: made and destroyed on the GUI thread; the frames it makes may go anywhere but must all
// be released before it goes.
class CWorkerFrameProducer {
public:
    enum EQtSharing { SharesWithQt, SharesNothing };

    // False in isReady when the worker could not set its GPU up.
    explicit CWorkerFrameProducer(EQtSharing sharing = SharesWithQt);
    ~CWorkerFrameProducer();

    bool isReady() const { return m_ready; }
    // A GPU RGBA8 frame of the picture's size (rows from the top).
    CVxComPtr<IVxVideoFrame> makeFrame(
        const QImage& picture, int displayRotation = 0, SVxRational pixelAspect = { 1, 1 });
    // Delivers the frame to the context's live window of the id, from the worker.
    void deliver(
        CVxStreamingContext* context, IVxVideoFrame* frame, std::int64_t streamTime, std::uint32_t liveWindowId);
    // Waits on the worker for the fence the frame's last user left, as the pool does before it
    // hands the frame out again, and logs the GL errors that the worker's context then holds.
    void waitForFrameAndLogGLErrors(IVxVideoFrame* frame);
    // Runs the work on the worker and waits for it; false when it did not finish in time.
    bool run(std::function<void()> work);

private:
    void setUp(const SVxNativeOpenGLContext& qtShare);
    void tearDown();

    std::unique_ptr<CVxThread> m_thread;
    std::unique_ptr<CQelContext> m_qela;
    CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    bool m_ready = false;
};

// Qt's global share context as EGL sees it; empty when Qt has none over EGL.
SVxNativeOpenGLContext VxQtGlobalShareContext();
