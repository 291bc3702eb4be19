#pragma once

#include "CVxObject.h"

#include <memory>

class CVxThreadPrivate;

// An object that owns one operating-system thread. The thread's default body (run) is an event loop:
// it sleeps until an event is posted to one of the thread's objects or a timer is due, fires the due
// timers, delivers the posted events and sleeps again, until quit. The usual pattern: name the thread
// with setObjectName (the name is given to debuggers), move the worker object (or the thread object
// itself) into it with moveToThread, start it, post events to the worker; to stop, post the last
// events (a deleteLater, say), then quit and wait. Deferred deletes still queued are carried out in
// the thread as it finishes; other queued events are deleted undelivered with the thread's data.
//
// Threads: the thread object itself belongs to the thread that created it. start, wait, quit and
// setStackSize may be called from any thread, but the owner is expected to start and stop the thread;
// wait refuses to run on the thread itself. Destroy the object only once the thread has finished
// (quit, then wait): destroying it while the thread runs ends the process.
class CVxThread : public CVxObject {
public:
    // Priorities for start; InheritPriority (and any value outside 0 to 6) keeps the priority of the
    // thread that calls start.
    enum Priority {
        IdlePriority = 0,
        LowestPriority = 1,
        LowPriority = 2,
        NormalPriority = 3,
        HighPriority = 4,
        HighestPriority = 5,
        TimeCriticalPriority = 6,
        InheritPriority = 7
    };
    // wait() without a time limit.
    static constexpr unsigned long WaitForever = 0xFFFFFFFF;

    CVxThread();
    ~CVxThread() override;

    // Starts the thread, or starts it again once it has finished; nothing when it is running.
    void start(int priority = InheritPriority);
    // True once the thread has finished (or was never started); false when msecs milliseconds passed
    // first, or when called on the thread itself.
    bool wait(unsigned long msecs = WaitForever);
    // Asks the event loop to return. A quit that comes before the loop has started makes it return at
    // once (and is then forgotten); a start clears it.
    void quit();
    // The stack size for the next start; 0 is the system default.
    void setStackSize(unsigned bytes);

    // The calling thread's object; a thread that CVxThread did not start is adopted on first use.
    static CVxThread* currentThread();
    static unsigned currentThreadId();
    // Sleeps at least msecs milliseconds of the monotonic clock.
    static void msleep(unsigned msecs);

    // Set before start to give the thread Qt's per-thread state too: run then keeps a QEventLoop for
    // the thread's life, which the SDK's loop never runs.
    bool createQEventLoop = false;

protected:
    // The thread's body, on the new thread; the default runs the event loop until quit. A subclass may
    // do its own work, and call this to run the loop.
    virtual void run();

    explicit CVxThread(std::unique_ptr<CVxThreadPrivate> d);

private:
    friend class CVxThreadPrivate;

    CVxThreadPrivate* d_func();
};
