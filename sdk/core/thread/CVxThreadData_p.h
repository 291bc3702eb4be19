#pragma once

#include "CVxPostedEventList_p.h"
#include "CVxThreadStorage.h"
#include "CVxTimerInfoList_p.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class CVxThread;
class QEventLoop;

// The state of one thread that touches SDK objects: its posted-event queue, its timers, its
// thread-local storage values and the flags of its event loop. Counted: a thread started by CVxThread
// holds one reference through its private part, an adopted thread one for itself until it ends (or,
// for the main thread, until process exit), and every object that belongs to the thread one more. The
// data lives on after its thread object while objects still belong to it.
//
// Threads: ref, deref, wakeUp and the queue (with its mutex) may be used from any thread; the thread
// mutex guards the run state of the thread object, wakeUpPending and orphanedTimerIds. loopLevel,
// inExec, the timer list and the storage values belong to the data's own thread (the storage values
// also to its finish steps).
class CVxThreadData {
public:
    explicit CVxThreadData(int initialReferences = 1);

    CVxThreadData(const CVxThreadData&) = delete;
    CVxThreadData& operator=(const CVxThreadData&) = delete;

    // The calling thread's data; when it has none, adopts the thread when create is set and answers
    // null otherwise.
    static CVxThreadData* current(bool create = true);
    // The thread that got thread data first: the thread that ran the process's start-up code.
    static CVxThread* mainThread();
    // The calling thread's storage values (adopting the thread), as CVxThreadStorage finds them.
    static VxThreadStorageValues* callingThreadStorageValues();
    // Makes data the calling thread's (null: none), as a thread started by CVxThread begins and ends.
    static void setCurrent(CVxThreadData* data);
    // Forgets and releases the data of a calling thread that adopted itself, when it has one.
    static void releaseCurrent();

    bool isCurrent() const { return current(false) == this; }

    void ref() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void deref();

    // Makes the thread's event loop look at its queue and timers; a thread waking itself only sets the
    // pending flag, so that its loop makes one more pass without sleeping.
    void wakeUp();
    // Hands timers of an object destroyed in another thread to their own thread, which drops them
    // before they fire again.
    void dropTimersLater(const std::vector<int>& ids);
    // The event loop of the data's thread, run by CVxThread::run until CVxThread::quit.
    void exec();

    int loopLevel = 0; // deliveries nested in the thread at this moment
    CVxPostedEventList postedEvents;
    std::atomic<CVxThread*> thread { nullptr }; // null once the thread object is destroyed
    std::atomic<unsigned> threadId { 0 };
    VxThreadStorageValues storage;
    bool adopted = false;
    CVxTimerInfoList timers;
    bool inExec = false;
    // The run state of the thread object and the loop's sleep. It lives here rather than in the thread
    // object because a poster wakes the thread through it while that object may be going away.
    std::mutex threadMutex;
    std::atomic<bool> wakeUpPending { false }; // written with threadMutex held
    std::condition_variable wakeUpCondition;
    std::vector<int> orphanedTimerIds;
    std::unique_ptr<QEventLoop> qtEventLoop; // see CVxThread::createQEventLoop

private:
    // Through deref only.
    ~CVxThreadData();

    static CVxThreadData* adoptCallingThread();
    void dropOrphanedTimers(const std::vector<int>& ids);

    std::atomic<int> m_refs;
    // The thread object of an adopted thread, which the data owns.
    std::unique_ptr<CVxThread> m_adoptedThread;
};
