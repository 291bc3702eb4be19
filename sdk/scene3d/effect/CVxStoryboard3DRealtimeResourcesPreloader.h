#pragma once

#include "CVxLightUnknown.h"

#include <deque>
#include <memory>
#include <mutex>

class CVxStoryboard3DEffectContext;
class CVxStoryboard3DRealtimeResourcesPreloaderWorker;
class CVxThread;
class CVxThreadPool;

// The one worker thread ("sb3d preloader") of a 3D storyboard effect that imports the models and
// decodes the images and CAF animations of realtime uses, one use at a time in request order, so
// that the preview never waits for them. The thread starts with the first request.
//
// Threads: requests and cancels come from the render thread; the mutex guards the queue and the
// use being preloaded, never a preload itself. The references held here keep queued uses alive.
class CVxStoryboard3DRealtimeResourcesPreloader {
public:
    // Custom event of the worker: drain the queue.
    static constexpr int kWorkEvent = 1001;

    // Model imports spread their work over pool, which must outlive the preloader.
    explicit CVxStoryboard3DRealtimeResourcesPreloader(CVxThreadPool* pool);
    ~CVxStoryboard3DRealtimeResourcesPreloader();
    CVxStoryboard3DRealtimeResourcesPreloader(const CVxStoryboard3DRealtimeResourcesPreloader&) = delete;
    CVxStoryboard3DRealtimeResourcesPreloader& operator=(const CVxStoryboard3DRealtimeResourcesPreloader&) = delete;

    // Queues a use whose preload state is 0; any other state returns at once.
    void requestPreload(CVxStoryboard3DEffectContext* context);
    // For a use in state 1: takes it out of the queue (state 0), or waits for its running preload.
    void cancelPreload(CVxStoryboard3DEffectContext* context);

private:
    friend class CVxStoryboard3DRealtimeResourcesPreloaderWorker;

    // On the worker thread: preloads every queued use.
    void drainQueue();

    CVxThreadPool* const m_pool;
    std::unique_ptr<CVxThread> m_thread;
    CVxStoryboard3DRealtimeResourcesPreloaderWorker* m_worker = nullptr; // lives in m_thread
    std::mutex m_mutex;
    std::deque<CVxComPtr<CVxStoryboard3DEffectContext>> m_queue;
    CVxComPtr<CVxStoryboard3DEffectContext> m_current;
};
