#pragma once

#include "CVxByteArray.h"
#include "CVxObject_p.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class CVxPlatformThread;
class CVxThread;
class CVxThreadData;

// The private part of a CVxThread. Its run state is guarded by the thread mutex, which lives in the
// thread's data (CVxThreadData::threadMutex).
class CVxThreadPrivate : public CVxObjectPrivate {
public:
    // A thread to be started: creates the thread's data, which this part holds one reference on.
    CVxThreadPrivate();
    // An adopted thread, bound to the data it was made for, whose reference belongs to the thread
    // itself; the data destroys the thread object, detaching it first.
    explicit CVxThreadPrivate(CVxThreadData* adoptedData);
    ~CVxThreadPrivate() override;

    static CVxThreadPrivate* get(CVxThread* thread);

    // The entry of every thread that CVxThread starts; nothing gets out of it: an exception that
    // leaves run ends the process.
    static void startRoutine(void* thread) noexcept;
    // The finish steps of the thread object, run by its thread as it ends (by the watcher for an
    // adopted thread): deferred deletes of the calling thread, the storage values, then finished.
    static void finish(CVxThread* thread);

    // Waits with lock (on the thread mutex) held until the thread has finished; false after msecs.
    bool waitForFinish(std::unique_lock<std::mutex>& lock, unsigned long msecs);
    // The event loop part of CVxThread::run.
    void runEventLoop();
    // Forgets the data, as the data of an adopted thread destroys its thread object.
    void detachFromData();

    // Guarded by the thread mutex.
    bool running = false;
    bool finished = false;
    bool inFinish = false;
    bool exited = false;
    unsigned stackSize = 0;
    std::unique_ptr<CVxPlatformThread> handle; // empty until started, closed as the thread finishes
    CVxByteArray startName; // the name for debuggers, taken by start for the new thread
    std::condition_variable finishedCondition;

    // The thread's own data (not the data of the thread the thread object belongs to).
    CVxThreadData* data;

private:
    void nameCallingThread();
};
