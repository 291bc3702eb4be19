#pragma once

#include <functional>
#include <memory>

class CVxEvent;
class CVxPlatformEventHandlerImpl;

// The base of SDK objects whose work must run on the application's GUI thread, the thread of Qt's
// QCoreApplication. Any thread posts events to the handler; they wait in the handler's own queue, and
// one Qt event carries the whole batch to handleEvent on the GUI thread. A handler can also run a
// function there after a delay. Deliveries by Qt and delayed functions run under one process-wide
// recursive mutex, so code run there may create and destroy other handlers.
//
// Threads: the handler is created on the GUI thread, after the QCoreApplication (without one it has
// no implementation: its events are deleted and its functions dropped). postEvent may be called from
// any thread while the handler lives; delayFunction only on the GUI thread; processEvents on any
// thread, which then runs handleEvent itself, outside the GUI thread's mutex.
//
// Destruction: on the GUI thread, or on another thread, which then waits until a delivery that is
// running has finished. A subclass that may be destroyed off the GUI thread calls stopDelivery first
// thing in its destructor, so that the running delivery is over before the subclass's members go.
// A handler must not destroy itself from its own handleEvent or delayed function; if it does, the
// error is logged, the rest of that batch is deleted unhandled and nothing touches the handler again.
class CVxPlatformEventHandler {
public:
    // kind is kept for the subclass's own use.
    explicit CVxPlatformEventHandler(int kind = 0);
    virtual ~CVxPlatformEventHandler();

    CVxPlatformEventHandler(const CVxPlatformEventHandler&) = delete;
    CVxPlatformEventHandler& operator=(const CVxPlatformEventHandler&) = delete;

    int kind() const { return m_kind; }
    // The process-wide number that the delivery errors name; never reused. -1 without implementation.
    int id() const;

    // Queues the event for handleEvent on the GUI thread and takes ownership of it; null is ignored.
    void postEvent(CVxEvent* event);
    // Delivers the queued events of one type (0: all) now, on the calling thread, in posting order;
    // the others stay queued.
    void processEvents(int type = 0);
    // Runs the function once on the GUI thread after msecs milliseconds, unless the handler is
    // destroyed first.
    void delayFunction(unsigned msecs, std::function<void()> function);

protected:
    // The subclass's handler; the event is deleted after it returns. Does nothing by default.
    virtual void handleEvent(CVxEvent* event);

    // Ends deliveries by the GUI thread: waits for the one that is running, after which none reaches
    // this handler. Events posted afterwards are deleted unhandled with the handler.
    void stopDelivery();

private:
    friend class CVxPlatformEventHandlerImpl;

    int m_kind;
    std::unique_ptr<CVxPlatformEventHandlerImpl> m_impl;
};

// Runs and forgets one delayed function of the handler with the given id; the GUI thread's timer
// calls it.
void RunDelayedFunc(unsigned id, unsigned long long sequence);
