#pragma once

#include "VxBoundedWait.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// What a recording test double has seen, written by the threads under test and waited on by the
// test: every member may be called from any thread.
template <typename Record> class CVxWatchedRecord {
public:
    Record snapshot() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_record;
    }
    template <typename Change> void change(Change apply)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            apply(m_record);
        }
        m_changed.notify_all();
    }
    // False when the record has not come to satisfy `done` within the bounded wait.
    bool waitUntil(const std::function<bool(const Record&)>& done) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kBoundedWaitMs), [&] { return done(m_record); });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Record m_record;
};
