#pragma once

#include "VxHandOffAnnotations.h"

#include <QCoreApplication>

#include <condition_variable>
#include <memory>
#include <mutex>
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

// Runs the call on the GUI thread and waits until it ran, or until Qt dropped it unrun (the
// application went). Never from the GUI thread itself.
template <typename Call> void run(Call call)
{
    struct SWait {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    // Tells the waiter once the last copy of the queued call is gone, whether it ran or not.
    struct SNotifier {
        explicit SNotifier(std::shared_ptr<SWait> waiting)
            : wait(std::move(waiting))
        {
        }
        SNotifier(const SNotifier&) = delete;
        SNotifier& operator=(const SNotifier&) = delete;
        ~SNotifier()
        {
            {
                const std::lock_guard<std::mutex> lock(wait->mutex);
                wait->done = true;
            }
            wait->ended.notify_all();
        }
        std::shared_ptr<SWait> wait;
    };
    auto wait = std::make_shared<SWait>();
    {
        auto notifier = std::make_shared<SNotifier>(wait);
        post([notifier, call = std::move(call)]() mutable { call(); });
    }
    std::unique_lock<std::mutex> lock(wait->mutex);
    wait->ended.wait(lock, [&] { return wait->done; });
}

} // namespace TNUploadGui
