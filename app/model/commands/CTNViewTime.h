#pragma once

#include <atomic>
#include <cstdint>

// A time of a clip view in milliseconds, read as a plain integer. Every change of any view's time
// counts up one revision shared by all views, so that an index of views' times (a row's spans)
// knows it must be made again however the time was written: by a row, a gesture or a command.
//
// Threads: any; the revision is atomic.
class CTNViewTime {
public:
    constexpr explicit CTNViewTime(std::int64_t ms = 0) noexcept
        : m_ms(ms)
    {
    }
    // A copy belongs to a new view, which no index holds yet.
    constexpr CTNViewTime(const CTNViewTime&) noexcept = default;
    CTNViewTime& operator=(const CTNViewTime& other) noexcept { return *this = other.m_ms; }
    CTNViewTime& operator=(std::int64_t ms) noexcept
    {
        if (ms != m_ms) {
            m_ms = ms;
            s_revision.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    CTNViewTime& operator+=(std::int64_t delta) noexcept { return *this = m_ms + delta; }
    CTNViewTime& operator-=(std::int64_t delta) noexcept { return *this = m_ms - delta; }

    constexpr operator std::int64_t() const noexcept { return m_ms; }

    static std::uint64_t revision() noexcept { return s_revision.load(std::memory_order_relaxed); }

private:
    std::int64_t m_ms;
    static inline std::atomic<std::uint64_t> s_revision { 1 };
};
