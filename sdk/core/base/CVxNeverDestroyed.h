#pragma once

#include <new>
#include <utility>

// A process-wide T that is built in place and never destroyed, for state that other threads may still
// use while the process exits (a static destructor would free it under their feet). Declare it as a
// function-local static: construction is then thread-safe and happens on first use.
template <typename T> class CVxNeverDestroyed {
public:
    template <typename... Args> explicit CVxNeverDestroyed(Args&&... args)
    {
        new (m_storage) T(std::forward<Args>(args)...);
    }
    CVxNeverDestroyed(const CVxNeverDestroyed&) = delete;
    CVxNeverDestroyed& operator=(const CVxNeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};
