#pragma once

// Helpers for the tests of objects, events, threads and timers: events that carry a tag or a
// function, objects that record what they receive, and a started worker thread.

#include "CVxEvent.h"
#include "CVxObject.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "VxBoundedWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vxtest {

constexpr int kTaggedEvent = CVxEvent::User + 1;
constexpr int kFunctionEvent = CVxEvent::User + 2;

// A user event that carries a number.
class CVxTaggedEvent : public CVxEvent {
public:
    explicit CVxTaggedEvent(int tag, int type = kTaggedEvent)
        : CVxEvent(type)
        , tag(tag)
    {
    }
    const int tag;
};

// Counts its own destruction, to tell deleted events from leaked or delivered ones.
class CVxCountedEvent : public CVxEvent {
public:
    CVxCountedEvent(std::atomic<int>& destroyed, int type = kTaggedEvent)
        : CVxEvent(type)
        , m_destroyed(destroyed)
    {
    }
    ~CVxCountedEvent() override { ++m_destroyed; }

private:
    std::atomic<int>& m_destroyed;
};

// A user event that runs its function on the receiving thread.
class CVxFunctionEvent : public CVxEvent {
public:
    explicit CVxFunctionEvent(std::function<void()> function)
        : CVxEvent(kFunctionEvent)
        , function(std::move(function))
    {
    }
    const std::function<void()> function;
};

// Records the types and tags of the events it receives (in its own thread), runs function events and
// counts its destruction.
class CVxRecorder : public CVxObject {
public:
    explicit CVxRecorder(std::atomic<int>* destroyed = nullptr)
        : m_destroyed(destroyed)
    {
    }
    ~CVxRecorder() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    std::vector<int> tags() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_tags;
    }
    std::vector<int> types() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_types;
    }

    bool event(CVxEvent* event) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_types.push_back(event->type());
            if (event->type() == kTaggedEvent)
                m_tags.push_back(static_cast<CVxTaggedEvent*>(event)->tag);
        }
        if (event->type() == kFunctionEvent)
            static_cast<CVxFunctionEvent*>(event)->function();
        return CVxObject::event(event);
    }

private:
    std::atomic<int>* m_destroyed;
    mutable std::mutex m_mutex;
    std::vector<int> m_tags;
    std::vector<int> m_types;
};

// Runs the function in the receiver's thread and waits for it; false when it did not run in time.
inline bool runIn(CVxObject* receiver, std::function<void()> function)
{
    auto done = std::make_shared<CVxWaitableEvent>(true, false);
    CVxObject::postEvent(receiver, new CVxFunctionEvent([function = std::move(function), done] {
        function();
        done->set();
    }));
    return done->wait(kBoundedWaitMs);
}

// Keeps the receiver's thread inside one delivery until released (at the latest when destroyed), so
// that a test can act while that thread is known to be busy.
class CVxHeldDelivery {
public:
    explicit CVxHeldDelivery(CVxObject* receiver)
    {
        CVxObject::postEvent(receiver, new CVxFunctionEvent([gates = m_gates] {
            gates->entered.set();
            gates->released.wait(kBoundedWaitMs);
        }));
        m_holding = m_gates->entered.wait(kBoundedWaitMs);
    }
    ~CVxHeldDelivery() { release(); }

    CVxHeldDelivery(const CVxHeldDelivery&) = delete;
    CVxHeldDelivery& operator=(const CVxHeldDelivery&) = delete;

    // Whether the thread came into the delivery in time.
    bool holding() const { return m_holding; }
    void release() { m_gates->released.set(); }

private:
    struct SVxGates {
        CVxWaitableEvent entered { true, false };
        CVxWaitableEvent released { true, false };
    };
    // Shared with the delivery, which may outlive a test that gave up.
    std::shared_ptr<SVxGates> m_gates = std::make_shared<SVxGates>();
    bool m_holding = false;
};

// A CVxThread started with a recorder living in it; quits, waits and cleans up when destroyed.
class CVxWorker {
public:
    explicit CVxWorker(int priority = CVxThread::InheritPriority)
    {
        recorder->moveToThread(&thread);
        thread.start(priority);
    }
    ~CVxWorker() { stop(); }

    CVxWorker(const CVxWorker&) = delete;
    CVxWorker& operator=(const CVxWorker&) = delete;

    void stop()
    {
        thread.quit();
        EXPECT_TRUE(thread.wait(kBoundedWaitMs));
    }
    bool run(std::function<void()> function) { return runIn(recorder.get(), std::move(function)); }

    CVxThread thread;
    // Declared after the thread: destroyed first, once the thread has finished.
    std::unique_ptr<CVxRecorder> recorder = std::make_unique<CVxRecorder>();
};

} // namespace vxtest
