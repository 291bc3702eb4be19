#include "VxAdoptedThreadWatcher_p.h"

#include "CVxMessageLogger.h"
#include "CVxNeverDestroyed.h"
#include "CVxThreadData_p.h"
#include "CVxThread_p.h"
#include "VxPlatformThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

struct SVxWatchedThread {
    CVxThread* thread;
    bool ended;
};

struct SVxWatcherState {
    std::mutex mutex;
    std::condition_variable threadEnded;
    std::vector<SVxWatchedThread> watched;
    unsigned watcherId = 0; // 0 while no watcher runs
};

SVxWatcherState& watcherState()
{
    // The watcher may still wait while the process exits.
    static CVxNeverDestroyed<SVxWatcherState> state;
    return state.get();
}

void cleanUpAfter(CVxThread* thread)
{
    CVxThreadData* data = CVxThreadPrivate::get(thread)->data;
    if (data->adopted)
        CVxThreadPrivate::finish(thread);
    // The thread's own reference; the data may destroy the thread object now.
    data->deref();
}

void watch(void*)
{
    VxPlatformSetCurrentThreadName("VxThreadWatcher");
    SVxWatcherState& state = watcherState();
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
        if (state.watched.empty()) {
            state.watcherId = 0;
            lock.unlock();
            // The finish steps may have adopted this thread.
            CVxThreadData::releaseCurrent();
            return;
        }
        const auto ended = std::find_if(
            state.watched.begin(), state.watched.end(), [](const SVxWatchedThread& watched) { return watched.ended; });
        if (ended == state.watched.end()) {
            state.threadEnded.wait(lock);
            continue;
        }
        CVxThread* thread = ended->thread;
        state.watched.erase(ended);
        lock.unlock();
        cleanUpAfter(thread);
        lock.lock();
    }
}

void startWatcher(SVxWatcherState& state)
{
    std::unique_ptr<CVxPlatformThread> watcher = CVxPlatformThread::createSuspended(watch, nullptr, 0);
    if (!watcher) {
        // The next thread to be watched tries again.
        CVxMessageLogger().error("CVxThread: failed to start the watcher of adopted threads");
        return;
    }
    state.watcherId = watcher->id();
    watcher->resume();
    // The watcher runs on unattached; it ends by itself when no thread is left to watch.
}

} // namespace

void VxWatchAdoptedThread(CVxThread* adopted)
{
    SVxWatcherState& state = watcherState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.watcherId == VxPlatformCurrentThreadId())
        return;
    state.watched.push_back({ adopted, false });
    if (state.watcherId == 0)
        startWatcher(state);
}

void VxAdoptedThreadEnded(CVxThread* adopted)
{
    SVxWatcherState& state = watcherState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const auto found = std::find_if(state.watched.begin(), state.watched.end(),
        [adopted](const SVxWatchedThread& watched) { return watched.thread == adopted; });
    if (found == state.watched.end())
        return;
    found->ended = true;
    state.threadEnded.notify_one();
}
