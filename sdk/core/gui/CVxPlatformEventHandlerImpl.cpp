#include "CVxPlatformEventHandlerImpl_p.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandler.h"
#include "CVxPlatformEventHandlerRegistry_p.h"
#include "CVxTakenEvents_p.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<int> g_nextHandlerId { 0 };

// A delivery running on this thread. The frames form a per-thread stack, so that a handler destroyed
// by its own handleEvent can tell every delivery of it below on the stack to stop using it.
class ScopedDelivery {
public:
    explicit ScopedDelivery(const CVxPlatformEventHandlerImpl* impl)
        : m_impl(impl)
        , m_outer(std::exchange(t_innermost, this))
    {
    }
    ~ScopedDelivery() { t_innermost = m_outer; }

    ScopedDelivery(const ScopedDelivery&) = delete;
    ScopedDelivery& operator=(const ScopedDelivery&) = delete;

    bool handlerDestroyed() const { return m_handlerDestroyed; }

    // Marks the deliveries of impl on the calling thread; true when there was one.
    static bool markHandlerDestroyed(const CVxPlatformEventHandlerImpl* impl)
    {
        bool found = false;
        for (ScopedDelivery* frame = t_innermost; frame; frame = frame->m_outer) {
            if (frame->m_impl != impl)
                continue;
            frame->m_handlerDestroyed = true;
            found = true;
        }
        return found;
    }

private:
    static thread_local ScopedDelivery* t_innermost;

    const CVxPlatformEventHandlerImpl* m_impl;
    ScopedDelivery* m_outer;
    bool m_handlerDestroyed = false;
};

thread_local ScopedDelivery* ScopedDelivery::t_innermost = nullptr;

} // namespace

CVxPlatformEventHandlerImpl::CVxPlatformEventHandlerImpl(CVxPlatformEventHandler& owner)
    : m_owner(owner)
    , m_id(g_nextHandlerId.fetch_add(1, std::memory_order_relaxed))
{
    CVxPlatformEventHandlerRegistry::instance().add(*this);
}

CVxPlatformEventHandlerImpl::~CVxPlatformEventHandlerImpl()
{
    stopDelivery();
    if (ScopedDelivery::markHandlerDestroyed(this))
        CVxMessageLogger().error("CVxPlatformEventHandler::~CVxPlatformEventHandler: Destroyed by its own "
                                 "delivery; the rest of its events are deleted unhandled");
    warnAboutPendingFunctions();
    std::deque<std::unique_ptr<CVxEvent>> unhandled;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        unhandled.swap(m_queue);
    }
    // Deleted outside the mutex: an event's destructor may post again.
}

void CVxPlatformEventHandlerImpl::post(std::unique_ptr<CVxEvent> event)
{
    bool wasEmpty;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(event));
    }
    // The queue stays non-empty until a wake-up has been delivered, so later posts need none.
    if (wasEmpty)
        wakeUp();
}

void CVxPlatformEventHandlerImpl::processEvents(int type)
{
    CVxTakenEvents taken;
    takeEvents(type, taken);
    const ScopedDelivery delivery(this);
    for (int i = 0; i < taken.size() && !delivery.handlerDestroyed(); ++i) {
        const std::unique_ptr<CVxEvent> event = taken.take(i);
        m_owner.handleEvent(event.get());
    }
}

void CVxPlatformEventHandlerImpl::takeEvents(int type, CVxTakenEvents& taken)
{
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    auto kept = m_queue.begin();
    for (auto queued = m_queue.begin(); queued != m_queue.end(); ++queued) {
        if (type == 0 || (*queued)->type() == type)
            taken.append(std::move(*queued));
        else
            std::swap(*kept++, *queued);
    }
    m_queue.erase(kept, m_queue.end());
}

void CVxPlatformEventHandlerImpl::stopDelivery()
{
    if (!std::exchange(m_registered, false))
        return;
    CVxPlatformEventHandlerRegistry::instance().remove(m_id);
}

unsigned long long CVxPlatformEventHandlerImpl::addDelayedFunction(std::function<void()> function)
{
    const unsigned long long sequence = m_nextSequence++;
    m_delayedFunctions.emplace(sequence, std::move(function));
    return sequence;
}

bool CVxPlatformEventHandlerImpl::runDelayedFunction(unsigned long long sequence)
{
    const auto found = m_delayedFunctions.find(sequence);
    if (found == m_delayedFunctions.end())
        return false;
    // Out of the table before the call: a function that destroys its handler then does not destroy
    // itself while it runs, and nothing touches the handler afterwards.
    const std::function<void()> function = std::move(found->second);
    m_delayedFunctions.erase(found);
    if (function)
        function();
    return true;
}

void CVxPlatformEventHandlerImpl::warnAboutPendingFunctions() const
{
    if (m_delayedFunctions.empty())
        return;
    CVxMessageLogger().warning("There are %d delayed function unprocessed!", int(m_delayedFunctions.size()));
}
