/*
 * Takes a platform thread through its life: start creates it suspended, sets its priority and
 * resumes it, and startRoutine then sets up the new thread, calls run and ends with finish. The
 * running, finished, inFinish and exited flags record how far it has come and are used here under
 * the data's threadMutex. wait, a restart and the destructor can block on finishedCondition, which
 * finish notifies. The default run drives the data's event loop, which quit ends by setting exited
 * and waking it.
 */
#include "CVxThread.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxThreadData_p.h"
#include "CVxThreadStorage.h"
#include "CVxThread_p.h"
#include "VxPlatformThread.h"

#include <QEventLoop>

#include <chrono>
#include <cstdlib>
#include <thread>

CVxThreadPrivate::CVxThreadPrivate()
    : data(new CVxThreadData(1))
{
}

// The object of an adopted thread belongs to that same thread, so data and threadData point to the
// same place.
CVxThreadPrivate::CVxThreadPrivate(CVxThreadData* adoptedData)
    : data(adoptedData)
{
    threadData.store(adoptedData, std::memory_order_relaxed);
}

CVxThreadPrivate::~CVxThreadPrivate()
{
    if (data)
        data->deref();
}

CVxThreadPrivate* CVxThreadPrivate::get(CVxThread* thread)
{
    return thread->d_func();
}

void CVxThreadPrivate::detachFromData()
{
    data = nullptr;
    threadData.store(nullptr, std::memory_order_relaxed);
}

// Call with the data's threadMutex held through lock; the wait releases it meanwhile, which lets
// finish take it. The condition is tested before sleeping and after each wake, so a thread that
// has already ended costs no wait.
bool CVxThreadPrivate::waitForFinish(std::unique_lock<std::mutex>& lock, unsigned long msecs)
{
    const auto ended = [this] { return finished || !running; };
    if (msecs >= CVxThread::WaitForever) {
        finishedCondition.wait(lock, ended);
        return true;
    }
    return finishedCondition.wait_for(lock, std::chrono::milliseconds(msecs), ended);
}

void CVxThreadPrivate::nameCallingThread()
{
    CVxByteArray name;
    {
        const std::lock_guard<std::mutex> lock(data->threadMutex);
        name = startName;
    }
    if (!name.isEmpty())
        VxPlatformSetCurrentThreadName(name.constData());
}

void CVxThreadPrivate::startRoutine(void* argument) noexcept
{
    auto* thread = static_cast<CVxThread*>(argument);
    CVxThreadPrivate* d = get(thread);
    CVxThreadData::setCurrent(d->data);
    d->nameCallingThread();
    if (!VxPlatformInitializeCom())
        CVxMessageLogger().error("CoInitializeEx() failed!");
    thread->run();
    finish(thread);
    // The thread object and its data may be gone from here on.
    VxPlatformUninitializeCom();
    CVxThreadData::setCurrent(nullptr);
}

void CVxThreadPrivate::finish(CVxThread* thread)
{
    CVxThreadPrivate* d = get(thread);
    CVxThreadData* data = d->data;
    {
        // From here until the flag is cleared, start and a destructor on another thread wait
        // instead of treating the thread as running. The mutex is released before the cleanup
        // below, because a destructor run there may call quit or wait, which lock it again.
        const std::lock_guard<std::mutex> lock(data->threadMutex);
        d->inFinish = true;
    }
    CVxObject::sendPostedEvents(nullptr, CVxEvent::DeferredDelete);
    CVxThreadStorage::finish(data->storage);

    const std::lock_guard<std::mutex> lock(data->threadMutex);
    d->running = false;
    d->finished = true;
    d->inFinish = false;
    d->handle.reset();
    // Notified with the mutex still held: a waiter may destroy the thread object, this condition
    // included, as soon as it can take the mutex.
    d->finishedCondition.notify_all();
}

void CVxThreadPrivate::runEventLoop()
{
    if (data->inExec) {
        CVxMessageLogger().warning(
            "CVxThreadData::exec: instance %p has already called exec()", static_cast<void*>(data));
        return;
    }
    std::unique_lock<std::mutex> lock(data->threadMutex);
    // A quit that came first has set exited, so the loop is skipped and the flag is only reset
    // below. Otherwise the mutex is let go before exec, since an event handler may call quit,
    // which locks it.
    if (!exited) {
        lock.unlock();
        data->inExec = true;
        try {
            data->exec();
        } catch (...) {
            CVxMessageLogger().warning("We have caught an exception thrown from an event handler.\n"
                                       "Throwing exceptions from an event handler is not supported.\n"
                                       "You must not let any exception whatsoever propagate through our code.\n");
            // Left set, this would make a later call be refused as nested. An exception that run
            // lets through ends the process at the noexcept startRoutine.
            data->inExec = false;
            throw;
        }
        data->inExec = false;
        lock.lock();
    }
    exited = false;
}

CVxThread::CVxThread()
    : CVxObject(std::make_unique<CVxThreadPrivate>())
{
    d_func()->data->thread.store(this, std::memory_order_release);
}

CVxThread::CVxThread(std::unique_ptr<CVxThreadPrivate> d)
    : CVxObject(std::move(d))
{
}

CVxThread::~CVxThread()
{
    CVxThreadPrivate* d = d_func();
    CVxThreadData* data = d->data;
    if (!data)
        return; // an adopted thread, destroyed by its data
    std::unique_lock<std::mutex> lock(data->threadMutex);
    const bool onOwnThread = data->isCurrent();
    // A thread already in finish is allowed to complete. On the thread itself that wait would
    // never end, since finish could not go on to notify it.
    if (d->inFinish && !onOwnThread)
        d->waitForFinish(lock, WaitForever);
    if (d->running && !d->finished && !data->adopted) {
        // The thread would go on using its object and data after both are gone.
        CVxMessageLogger().error("CVxThread: Destroyed while thread is still running");
        std::abort();
    }
    // The data is reference counted and may outlive this object, so its pointer back is cleared.
    data->thread.store(nullptr, std::memory_order_release);
}

CVxThreadPrivate* CVxThread::d_func()
{
    return static_cast<CVxThreadPrivate*>(CVxObjectPrivate::get(this));
}

void CVxThread::start(int priority)
{
    CVxThreadPrivate* d = d_func();
    std::unique_lock<std::mutex> lock(d->data->threadMutex);
    // running stays true until finish ends, so without this wait a start during the cleanup would
    // return without restarting anything.
    if (d->inFinish)
        d->waitForFinish(lock, WaitForever);
    if (d->running)
        return;
    d->running = true;
    d->finished = false;
    d->exited = false;
    // Copied under the mutex, so that the new thread can name itself without reading the object's
    // name while its owner may change it.
    d->startName = objectName().toUtf8();
    // The new thread waits for the thread mutex before it looks at its object.
    d->handle = CVxPlatformThread::createSuspended(CVxThreadPrivate::startRoutine, this, d->stackSize);
    if (!d->handle) {
        CVxMessageLogger().error("CVxThread::start: failed to create thread");
        // Undoes the flags set above, so that wait returns at once and a later start can try
        // again.
        d->running = false;
        d->finished = true;
        return;
    }
    // Set while the thread is still suspended, so run begins with it; a failure is logged and the
    // thread starts anyway.
    if (!d->handle->setPriority(priority))
        CVxMessageLogger().error("CVxThread::start: failed to to set thread priority");
    d->handle->resume();
}

bool CVxThread::wait(unsigned long msecs)
{
    CVxThreadPrivate* d = d_func();
    std::unique_lock<std::mutex> lock(d->data->threadMutex);
    if (d->data->isCurrent()) {
        CVxMessageLogger().warning("CVxThread::wait: Thread tried to wait on itself");
        return false;
    }
    if (d->finished || !d->running)
        return true;
    return d->waitForFinish(lock, msecs);
}

void CVxThread::quit()
{
    CVxThreadPrivate* d = d_func();
    {
        const std::lock_guard<std::mutex> lock(d->data->threadMutex);
        // The flag outlasts the wake-up: a thread that has not reached its loop yet would miss the
        // notification but still finds exited set.
        d->exited = true;
    }
    d->data->wakeUpCondition.notify_one();
}

void CVxThread::setStackSize(unsigned bytes)
{
    CVxThreadPrivate* d = d_func();
    const std::lock_guard<std::mutex> lock(d->data->threadMutex);
    if (d->running)
        CVxMessageLogger().error("CVxThread: cannot change stack size while the thread is running!");
    d->stackSize = bytes;
}

void CVxThread::run()
{
    CVxThreadData* data = d_func()->data;
    // Qt sets up its own per-thread state for the thread that constructs the loop.
    if (createQEventLoop)
        data->qtEventLoop = std::make_unique<QEventLoop>();
    d_func()->runEventLoop();
    // Destroyed here, on the thread that constructed it, before finish begins.
    data->qtEventLoop.reset();
}

CVxThread* CVxThread::currentThread()
{
    // Pairs with the release stores in the constructor and destructor; the answer is null once the
    // thread object has been destroyed.
    return CVxThreadData::current(true)->thread.load(std::memory_order_acquire);
}

unsigned CVxThread::currentThreadId()
{
    return VxPlatformCurrentThreadId();
}

void CVxThread::msleep(unsigned msecs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const Clock::duration span = std::chrono::milliseconds(msecs);
    // Compared by subtraction because now + span could overflow; a deadline beyond the clock's
    // range becomes its last time point.
    const Clock::time_point deadline = now > Clock::time_point::max() - span ? Clock::time_point::max() : now + span;
    std::this_thread::sleep_until(deadline);
}
