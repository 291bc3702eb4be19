#pragma once

#include "CVxMessageLogger.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

// A local working buffer: room for N elements inline, and exactly the needed count on the heap once
// it outgrows them. Only for trivially copyable elements, which are moved with memcpy. Not shared;
// used by one thread, usually on its stack.
template <typename T, int N>
class CVxVarLengthArray {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memcpy");
    static_assert(N > 0);

public:
    CVxVarLengthArray() = default;
    explicit CVxVarLengthArray(int size) { resize(size); }
    CVxVarLengthArray(const CVxVarLengthArray&) = delete;
    CVxVarLengthArray& operator=(const CVxVarLengthArray&) = delete;
    ~CVxVarLengthArray()
    {
        if (m_data != inlineData())
            std::free(m_data);
    }

    int capacity() const { return m_capacity; }
    int size() const { return m_size; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](int i) { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }

    // Above the current capacity the elements move to a heap buffer of exactly `size`, keeping the
    // smaller of the old and new sizes of them. New elements are left unset.
    void resize(int size)
    {
        if (size < 0)
            size = 0;
        if (size > m_capacity)
            moveTo(size);
        m_size = size;
    }

private:
    T* inlineData() { return reinterpret_cast<T*>(m_inline); }

    void moveTo(int capacity)
    {
        T* heap = static_cast<T*>(std::malloc(sizeof(T) * std::size_t(capacity)));
        if (!heap) {
            // Callers have no error path: running out of memory here is fatal.
            CVxMessageLogger().error("CVxVarLengthArray: Cannot allocate %d elements", capacity);
            std::abort();
        }
        std::memcpy(heap, m_data, sizeof(T) * std::size_t(m_size < capacity ? m_size : capacity));
        if (m_data != inlineData())
            std::free(m_data);
        m_data = heap;
        m_capacity = capacity;
    }

    int m_capacity = N;
    int m_size = 0;
    T* m_data = inlineData();
    alignas(T) unsigned char m_inline[sizeof(T) * N];
};
