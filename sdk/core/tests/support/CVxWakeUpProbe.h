#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

// How late the machine wakes a sleeping thread: from construction to destruction a thread of its own
// sleeps in short steps and keeps the largest lateness of its wake-ups. Tests of real-time behaviour
// allow it beyond their own margins, so that they stay tight on an idle machine and excuse on a
// loaded one only what the machine itself made late.
class CVxWakeUpProbe {
public:
    CVxWakeUpProbe()
        : m_thread([this] { run(); })
    {
    }
    ~CVxWakeUpProbe()
    {
        m_quit = true;
        m_thread.join();
    }
    CVxWakeUpProbe(const CVxWakeUpProbe&) = delete;
    CVxWakeUpProbe& operator=(const CVxWakeUpProbe&) = delete;

    // A wake-up still overdue counts too: a stall that just ended may not have let the probe run yet.
    double longestMs() const
    {
        const std::int64_t overdue = nowNs() - m_dueNs.load();
        return double(std::max(m_longestNs.load(), overdue)) / 1e6;
    }

private:
    static std::int64_t nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void run()
    {
        while (!m_quit) {
            const std::int64_t due = nowNs() + 2000000;
            m_dueNs = due;
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - nowNs()));
            // Only this thread writes.
            m_longestNs = std::max(m_longestNs.load(), nowNs() - due);
        }
    }

    std::atomic<bool> m_quit { false };
    std::atomic<std::int64_t> m_longestNs { 0 };
    std::atomic<std::int64_t> m_dueNs { nowNs() };
    // Last, so that it starts once the others are made.
    std::thread m_thread;
};
