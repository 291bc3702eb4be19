#pragma once

#include "CVxString.h"

#include <memory>

class CVxEvent;
class CVxObjectPrivate;
class CVxThread;
class CVxTimerEvent;

// An object that lives in one thread and receives its work as events. It belongs to the thread that
// created it until moveToThread hands it to another; work posted to it from any thread waits in the
// queue of its thread and is delivered there by that thread's event loop (CVxThread), in posting
// order. There is no parent tree and no signals: events are the only channel.
//
// Threads: postEvent, removePostedEvents and thread() may be called from any thread. Everything else
// belongs to the object's thread: sendPostedEvents, startTimer, killTimer and moveToThread check it
// and refuse with a warning; notify and the name do not check. An object that may receive posted
// events must be destroyed in its own thread or once no thread posts to it any more; deleteLater
// does the first. Objects that receive deferred deletes are created with new.
class CVxObject {
public:
    CVxObject();
    virtual ~CVxObject();

    CVxObject(const CVxObject&) = delete;
    CVxObject& operator=(const CVxObject&) = delete;

    // Queues the event for the receiver's thread and wakes that thread; takes ownership of the event.
    static void postEvent(CVxObject* receiver, CVxEvent* event);
    // Delivers the event now on the calling thread (meant for the receiver's thread); the caller keeps
    // the event. Answers what the receiver's event() answered.
    static bool notify(CVxObject* receiver, CVxEvent* event);
    // Delivers the calling thread's queued events now: for one receiver or all (null), of one type or
    // all (0). Events posted meanwhile wait for the next pass.
    static void sendPostedEvents(CVxObject* receiver = nullptr, int type = 0);
    // Deletes queued events without delivering them: of one receiver or of every receiver in the
    // calling thread's queue (null), of one type or all (0).
    static void removePostedEvents(CVxObject* receiver, int type = 0);

    // Deletes the object in its thread after the delivery that is running there has returned; only the
    // first call counts. Called outside any delivery or from another thread, the object lives until a
    // delivery pass runs inside a delivery, an explicit pass for CVxEvent::DeferredDelete, or the end
    // of its thread.
    void deleteLater();
    // Hands the object and its queued events to target's thread; null leaves it in no thread, from
    // which any thread may take it into itself. Its timers are stopped.
    void moveToThread(CVxThread* target);
    CVxThread* thread() const;

    // A repeating timer delivered as CVxTimerEvent in the object's thread, which must have been started
    // by CVxThread. Answers the timer's id, 0 on refusal.
    int startTimer(int intervalMs);
    void killTimer(int id);

    // Null until set.
    CVxString objectName() const;
    void setObjectName(const CVxString& name);

    // Dispatches by type: timers to timerEvent, user events to customEvent; answers false for types
    // it does not know.
    virtual bool event(CVxEvent* event);

protected:
    virtual void timerEvent(CVxTimerEvent* event);
    virtual void customEvent(CVxEvent* event);

    // For subclasses that extend the private part (CVxThread).
    explicit CVxObject(std::unique_ptr<CVxObjectPrivate> d);

private:
    friend class CVxObjectPrivate;

    std::unique_ptr<CVxObjectPrivate> d;
};
