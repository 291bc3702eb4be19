#pragma once

#include <mutex>
#include <unordered_map>

class CVxPlatformEventHandlerImpl;

// The process-wide table of live platform event handlers by id. The GUI thread's deliveries (posted
// events and delayed functions) run with its recursive mutex held, so that a handler destroyed on
// another thread waits in remove() until the delivery is over, while code run by a delivery may still
// create and destroy handlers on the GUI thread. Any thread may call every member.
class CVxPlatformEventHandlerRegistry {
public:
    static CVxPlatformEventHandlerRegistry& instance();

    void add(CVxPlatformEventHandlerImpl& impl);
    void remove(int id);

    // The Qt wake-up of the handler with this id: processes all its queued events.
    void deliverPostedEvents(int id);
    void runDelayedFunction(int id, unsigned long long sequence);

private:
    CVxPlatformEventHandlerRegistry() = default;

    CVxPlatformEventHandlerImpl* find(int id) const;

    std::recursive_mutex m_mutex;
    std::unordered_map<int, CVxPlatformEventHandlerImpl*> m_handlers; // guarded by m_mutex
};
