#pragma once

#include "CVxObject.h"
#include "CVxString.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CVxThreadData;

// What an object needs only once it has timers or a name.
struct SVxObjectExtra {
    std::vector<int> timerIds; // in start order
    CVxString objectName; // null until set
};

// The fields of an object's private part. Polymorphic, so that CVxThreadPrivate can extend it.
class CVxObjectData {
public:
    virtual ~CVxObjectData();

    CVxObject* q = nullptr;
    // Guarded by the queue mutex of threadData, like postedEvents.
    unsigned flags = 0;
    // How many of the object's events are in its thread's queue.
    int postedEvents = 0;
    // Used by the object's thread only.
    std::unique_ptr<SVxObjectExtra> extra;
    // The data of the thread the object belongs to, holding one reference; null only while an adopted
    // thread object is destroyed by its data. Changed by moveToThread with both queue mutexes held.
    std::atomic<CVxThreadData*> threadData { nullptr };
};

class CVxObjectPrivate : public CVxObjectData {
public:
    enum Flag : unsigned { DeferredDeletePosted = 1u << 1 };

    static CVxObjectPrivate* get(CVxObject* object) { return object->d.get(); }
    static const CVxObjectPrivate* get(const CVxObject* object) { return object->d.get(); }

    SVxObjectExtra& ensureExtra();
    bool hasTimers() const { return extra && !extra->timerIds.empty(); }

    // Locks the queue of the object's thread data, following moves that happen meanwhile; answers
    // that data, or null (nothing locked) when the object belongs to none.
    CVxThreadData* lockPostedEvents(std::unique_lock<std::mutex>& lock) const;

    // Removes the object's timers from its thread's timer list and gives their ids back; on the
    // object's thread only.
    void stopTimers();
    // At destruction: stops the timers when the object's thread destroys it; from another thread,
    // warns and leaves them to their own thread, which drops them before they fire again.
    void stopTimersAtDestruction();
};

// Delivers queued events of data's queue on the calling thread, which must own data: for one receiver
// or all (null), of one type or all (0). The full pass (null, 0) is the one the event loop runs.
void VxDeliverPostedEvents(CVxThreadData* data, CVxObject* receiver, int type);
