#pragma once

#include <cstddef>

// Counts the calls of the global operator new (every form, the aligned ones included) made on the
// calling thread while a counter is alive; the test binary that links AllocationCounter.cpp
// replaces the operators. ThreadSanitizer's run-time owns the operators, so there nothing is
// counted and available() is false.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    static bool available();
    std::size_t count() const;
};
