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
// QELA context whose OpenGL context shares Qt's global share context, from a pool of that thread,
// fenced after their pictures were uploaded, and hands them to the streaming context from there.
//
// Threads: made and destroyed on the GUI thread; the frames it makes may go anywhere but must all
// be released before it goes.
class CWorkerFrameProducer {
public:
    // False in isReady when the worker could not set its GPU up.
    CWorkerFrameProducer();
    ~CWorkerFrameProducer();

    bool isReady() const { return m_ready; }
    // A GPU RGBA8 frame of the picture's size (rows from the top).
    CVxComPtr<IVxVideoFrame> makeFrame(
        const QImage& picture, int displayRotation = 0, SVxRational pixelAspect = { 1, 1 });
    // Delivers the frame to the context's live window of the id, from the worker.
    void deliver(
        CVxStreamingContext* context, IVxVideoFrame* frame, std::int64_t streamTime, std::uint32_t liveWindowId);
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
