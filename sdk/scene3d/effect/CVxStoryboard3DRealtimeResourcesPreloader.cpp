/*
 * Runs preloads on one worker thread, fed by a queue that the mutex guards. A request marks the
 * use, queues it and posts an event if the queue was empty. The worker answers by moving each use
 * in turn from the queue to m_current, preloading it unlocked and marking it finished. A cancel
 * looks in those same two places to decide between removing the use and waiting for it.
 */
#include "CVxStoryboard3DRealtimeResourcesPreloader.h"

#include "CVxEvent.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxThread.h"

#include <algorithm>

// Lives in the preloader's thread and drains its queue on each work event.
class CVxStoryboard3DRealtimeResourcesPreloaderWorker : public CVxObject {
public:
    explicit CVxStoryboard3DRealtimeResourcesPreloaderWorker(CVxStoryboard3DRealtimeResourcesPreloader* preloader)
        : m_preloader(preloader)
    {
    }

protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() == CVxStoryboard3DRealtimeResourcesPreloader::kWorkEvent)
            m_preloader->drainQueue();
    }

private:
    // Stays valid for the worker's whole life, as the preloader's destructor stops the thread
    // before its members go.
    CVxStoryboard3DRealtimeResourcesPreloader* const m_preloader;
};

CVxStoryboard3DRealtimeResourcesPreloader::CVxStoryboard3DRealtimeResourcesPreloader(CVxThreadPool* pool)
    : m_pool(pool)
{
}

CVxStoryboard3DRealtimeResourcesPreloader::~CVxStoryboard3DRealtimeResourcesPreloader()
{
    // After wait returns nothing else touches m_queue or m_current, so they are cleared without
    // the mutex. A drain already under way empties the queue before the thread can quit.
    if (m_thread) {
        m_worker->deleteLater();
        m_thread->quit();
        m_thread->wait();
        m_thread.reset();
    }
    m_current.reset();
    // The uses left in the queue may outlive the preloader: they must not call back into it.
    for (const CVxComPtr<CVxStoryboard3DEffectContext>& context : m_queue)
        context->setPreloadState(CVxStoryboard3DEffectContext::NotPreloaded);
    m_queue.clear();
}

void CVxStoryboard3DRealtimeResourcesPreloader::requestPreload(CVxStoryboard3DEffectContext* context)
{
    if (!m_thread) {
        m_thread = std::make_unique<CVxThread>();
        m_thread->setObjectName(CVxString(CVxLatin1String("sb3d preloader")));
        m_worker = new CVxStoryboard3DRealtimeResourcesPreloaderWorker(this);
        m_worker->moveToThread(m_thread.get());
        m_thread->start();
    }
    if (context->preloadState() != CVxStoryboard3DEffectContext::NotPreloaded)
        return;
    // Done before the use is queued, since the worker may take it as soon as the mutex is free.
    context->setPreloader(this);
    context->takePreloadInputs();
    bool wasIdle = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        context->setPreloadState(CVxStoryboard3DEffectContext::Preloading);
        // Must be read before the push. The queue is also empty while its last use is being
        // preloaded; a request then posts an event that may find nothing left, which drainQueue
        // accepts.
        wasIdle = m_queue.empty();
        context->AddRef();
        m_queue.emplace_back(context);
    }
    // One event drains the whole queue, so only the change from idle to busy posts one.
    if (wasIdle)
        CVxObject::postEvent(m_worker, new CVxEvent(kWorkEvent));
}

void CVxStoryboard3DRealtimeResourcesPreloader::cancelPreload(CVxStoryboard3DEffectContext* context)
{
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
            [context](const CVxComPtr<CVxStoryboard3DEffectContext>& entry) { return entry.get() == context; });
        if (queued != m_queue.end()) {
            context->setPreloadState(CVxStoryboard3DEffectContext::NotPreloaded);
            m_queue.erase(queued);
            return;
        }
        running = m_current.get() == context;
    }
    // Waits with the mutex released. A use found in neither place has already finished.
    if (running)
        context->waitForPreload();
}

void CVxStoryboard3DRealtimeResourcesPreloader::drainQueue()
{
    for (;;) {
        CVxComPtr<CVxStoryboard3DEffectContext> context;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty())
                return;
            // Leaving the queue and becoming m_current happen under one lock, so a cancel cannot
            // miss the use in between.
            context = std::move(m_queue.front());
            m_queue.pop_front();
            m_current = context;
            context->startPreload();
        }
        context->preloadResources(m_pool);
        context->finishPreload();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_current.reset();
    }
}
