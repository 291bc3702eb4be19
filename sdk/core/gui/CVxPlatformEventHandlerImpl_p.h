#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

class CVxEvent;
class CVxPlatformEventHandler;
class CVxTakenEvents;

// The queue and the delayed functions of one CVxPlatformEventHandler; a platform subclass carries
// them to the GUI thread (wakeUp, delayFunction). Registered under its id from construction until
// stopDelivery (or destruction), so that the GUI thread finds it only while it lives.
//
// Threads: post may be called from any thread, processEvents from any thread (and from the GUI
// thread under the registry mutex); the delayed-function table belongs to the GUI thread and has no
// lock of its own.
class CVxPlatformEventHandlerImpl {
public:
    explicit CVxPlatformEventHandlerImpl(CVxPlatformEventHandler& owner);
    // Deletes the queued events undelivered.
    virtual ~CVxPlatformEventHandlerImpl();

    CVxPlatformEventHandlerImpl(const CVxPlatformEventHandlerImpl&) = delete;
    CVxPlatformEventHandlerImpl& operator=(const CVxPlatformEventHandlerImpl&) = delete;

    int id() const { return m_id; }

    // Queues the event; the post that finds the queue empty wakes the GUI thread.
    void post(std::unique_ptr<CVxEvent> event);
    void processEvents(int type);
    // Leaves the registry, waiting for a delivery that holds the registry mutex; idempotent.
    void stopDelivery();

    // Stores the function and answers its sequence number; GUI thread.
    unsigned long long addDelayedFunction(std::function<void()> function);
    // Runs and forgets the function stored under sequence; false when there is none. GUI thread.
    bool runDelayedFunction(unsigned long long sequence);

    // Makes the GUI thread process the queue.
    virtual void wakeUp() = 0;
    virtual void delayFunction(unsigned msecs, std::function<void()> function) = 0;

private:
    void takeEvents(int type, CVxTakenEvents& taken);
    void warnAboutPendingFunctions() const;

    CVxPlatformEventHandler& m_owner;
    const int m_id;
    bool m_registered = true;
    std::mutex m_queueMutex;
    std::deque<std::unique_ptr<CVxEvent>> m_queue; // guarded by m_queueMutex
    unsigned long long m_nextSequence = 0;
    std::unordered_map<unsigned long long, std::function<void()>> m_delayedFunctions;
};
