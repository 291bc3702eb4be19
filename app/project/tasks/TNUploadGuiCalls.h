#pragma once

#include "VxHandOffAnnotations.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// How an upload task's worker thread reaches what lives on the GUI thread (the engine bridge, the
// draft manager, the clips, the export that filled the task): only by calls queued to that thread.
// The call crosses Qt's posted event queue, which ThreadSanitizer does not see into, so the
// hand-over is announced to it.
namespace TNUploadGui {

// Runs the call on the GUI thread later; dropped when there is no application (any more).
template <typename Call> void post(Call call)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    VxAnnounceHandOff(application);
    const CVxUnrecordedAccesses unrecorded;
    QMetaObject::invokeMethod(
        application,
        [application, call = std::move(call)]() mutable {
            VxAcceptHandOff(application);
            call();
        },
        Qt::QueuedConnection);
}

// Runs the call on the GUI thread and waits for what it returns. Nothing when Qt dropped the call
// unrun (the application went), or when stopped was set first: the GUI thread may be waiting for
// this thread meanwhile. The call must therefore own whatever it touches. Never from the GUI
// thread itself.
template <typename Call> auto ask(const std::atomic<bool>& stopped, Call call) -> std::optional<decltype(call())>
{
    using TResult = decltype(call());
    struct SState {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::optional<TResult> result;
    };
    // Tells the waiter once the last copy of the queued call is gone, whether it ran or not.
    struct SNotifier {
        explicit SNotifier(std::shared_ptr<SState> waiting)
            : state(std::move(waiting))
        {
        }
        SNotifier(const SNotifier&) = delete;
        SNotifier& operator=(const SNotifier&) = delete;
        ~SNotifier()
        {
            {
                const std::lock_guard<std::mutex> lock(state->mutex);
                state->done = true;
            }
            state->ended.notify_all();
        }
        std::shared_ptr<SState> state;
    };
    auto state = std::make_shared<SState>();
    {
        auto notifier = std::make_shared<SNotifier>(state);
        post([notifier, call = std::move(call)]() mutable {
            TResult result = call();
            const std::lock_guard<std::mutex> lock(notifier->state->mutex);
            notifier->state->result = std::move(result);
        });
    }
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->done) {
        if (stopped.load())
            return std::nullopt;
        state->ended.wait_for(lock, std::chrono::milliseconds(20));
    }
    return std::move(state->result);
}

} // namespace TNUploadGui
