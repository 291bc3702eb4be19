#pragma once

#include <cstddef>

// Counts the calls of the global operator new (every form, the aligned ones included) made on the
// calling thread, or on every thread, while a counter is alive; the test binary that links
// AllocationCounter.cpp replaces the operators. Work handed to a pool allocates on the pool's
// threads, which only the all-threads form sees; one such counter at a time. ThreadSanitizer's
// run-time owns the operators, so there nothing is counted and available() is false.
class AllocationCounter {
public:
    enum class Scope { ThisThread, AllThreads };

    explicit AllocationCounter(Scope scope = Scope::ThisThread);
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    static bool available();
    std::size_t count() const;

private:
    const Scope m_scope;
};
