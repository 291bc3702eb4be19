#pragma once

#include <cstddef>
#include <cstdint>

// A growable heap block. Capacities are multiples of the granularity; the block is aligned to the
// alignment when that is non-zero. Growing does not keep the contents. The buffer owns its block,
// is used by one thread at a time and is not copyable; moving hands the block over and leaves the
// source empty with its alignment and granularity.
class CVxAlignedBuffer {
public:
    CVxAlignedBuffer() = default;
    CVxAlignedBuffer(std::size_t alignment, std::size_t granularity) { init(alignment, granularity); }
    CVxAlignedBuffer(const CVxAlignedBuffer&) = delete;
    CVxAlignedBuffer& operator=(const CVxAlignedBuffer&) = delete;
    CVxAlignedBuffer(CVxAlignedBuffer&& other) noexcept;
    CVxAlignedBuffer& operator=(CVxAlignedBuffer&& other) noexcept;
    ~CVxAlignedBuffer() { release(); }

    // Frees any block. An alignment that is not a power of two becomes 0 (an ordinary heap block);
    // a granularity of 0 becomes 1.
    void init(std::size_t alignment, std::size_t granularity);
    // True when the block holds at least size bytes, allocating a new one when it is too small.
    // On failure the buffer is left empty.
    bool reserve(std::size_t size);
    void release();

    std::uint8_t* data() const { return m_data; }
    std::size_t capacity() const { return m_capacity; }
    std::size_t alignment() const { return m_alignment; }
    std::size_t granularity() const { return m_granularity; }

private:
    std::size_t m_alignment = 0;
    std::size_t m_granularity = 1;
    std::uint8_t* m_data = nullptr;
    std::size_t m_capacity = 0;
};
