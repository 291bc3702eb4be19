/*
 * Keeps one vector holding a leading element, the operand's values and then a guard filled with a
 * known byte. The guard stays poisoned from construction to destruction, except while
 * guardIntact() reads it, so a test runs its kernel on data() and then asks whether the guard
 * survived.
 */
#pragma once

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

// A kernel operand that starts one element past a 16-byte boundary and is followed by guard bytes:
// a write past its end changes the guard, and under AddressSanitizer any access to the guard fails
// at once.
template <typename T> class CMnGuardedBuffer {
public:
    explicit CMnGuardedBuffer(const std::vector<T>& values)
        : m_count(values.size())
        , m_storage(1 + values.size() + kGuardElements)
    {
        std::copy(values.begin(), values.end(), data());
        std::memset(guard(), kGuardByte, kGuardElements * sizeof(T));
        ASAN_POISON_MEMORY_REGION(guard(), kGuardElements * sizeof(T));
    }
    CMnGuardedBuffer(std::size_t count, T fill)
        : CMnGuardedBuffer(std::vector<T>(count, fill))
    {
    }
    CMnGuardedBuffer(const CMnGuardedBuffer&) = delete;
    CMnGuardedBuffer& operator=(const CMnGuardedBuffer&) = delete;
    // The poison has to be lifted here, because m_storage is destroyed after this body and its
    // memory goes back to the allocator.
    ~CMnGuardedBuffer() { ASAN_UNPOISON_MEMORY_REGION(guard(), kGuardElements * sizeof(T)); }

    T* data() { return m_storage.data() + 1; }
    const T* data() const { return m_storage.data() + 1; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    std::size_t size() const { return m_count; }
    std::vector<T> values() const { return std::vector<T>(data(), data() + m_count); }

    bool guardIntact() const
    {
        ASAN_UNPOISON_MEMORY_REGION(guard(), kGuardElements * sizeof(T));
        const auto* bytes = reinterpret_cast<const unsigned char*>(guard());
        // Reading the guard while it is poisoned would itself be reported, hence the unpoisoning
        // before this scan and the poisoning after it.
        const bool intact = std::all_of(bytes, bytes + kGuardElements * sizeof(T),
            [](unsigned char byte) { return byte == kGuardByte; });
        ASAN_POISON_MEMORY_REGION(guard(), kGuardElements * sizeof(T));
        return intact;
    }

private:
    // 64 bytes of guard whatever the element size: 16 floats or 64 int8 values.
    static constexpr std::size_t kGuardElements = 64 / sizeof(T);
    static constexpr unsigned char kGuardByte = 0xA5;

    T* guard() const { return const_cast<T*>(m_storage.data()) + 1 + m_count; }

    std::size_t m_count;
    std::vector<T> m_storage;
};
