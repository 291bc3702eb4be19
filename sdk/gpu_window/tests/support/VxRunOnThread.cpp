/*
 * Posts the work as an event to a one-shot object living on the target thread, then blocks on a
 * waitable event that the work sets when done. The target must run its event loop and must not be
 * the calling thread, which would wait for itself until the time is up.
 */
#include "VxRunOnThread.h"

#include "CVxEvent.h"
#include "CVxObject.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "VxBoundedWait.h"

#include <memory>

namespace {

constexpr int kRunEvent = CVxEvent::User + 40;

class CRunEvent : public CVxEvent {
public:
    explicit CRunEvent(std::function<void()> work)
        : CVxEvent(kRunEvent)
        , work(std::move(work))
    {
    }
    const std::function<void()> work;
};

// Runs the work it receives, then goes.
class CRunner : public CVxObject {
protected:
    void customEvent(CVxEvent* event) override
    {
        if (event->type() != kRunEvent)
            return;
        static_cast<CRunEvent*>(event)->work();
        deleteLater();
    }
};

} // namespace

bool VxRunOnThread(CVxThread* thread, std::function<void()> work)
{
    // Shared with the posted lambda, so work that ends after the wait gave up still has an event
    // to set.
    auto done = std::make_shared<CVxWaitableEvent>(true, false);
    auto* runner = new CRunner();
    // Must precede the post, so that the event is handled on the target thread.
    runner->moveToThread(thread);
    CVxObject::postEvent(runner, new CRunEvent([work = std::move(work), done] {
        work();
        done->set();
    }));
    return done->wait(kBoundedWaitMs);
}
