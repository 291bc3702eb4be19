#pragma once

#include <cstdint>

// Host memory aligned to 64 bytes whose size is a multiple of a fixed granularity, kept across
// frames by the host-to-GPU frame copier and grown only when a frame needs more. Owned by one
// thread; not copied.
class CVxAlignedHostBuffer {
public:
    explicit CVxAlignedHostBuffer(std::int32_t granularity);
    ~CVxAlignedHostBuffer();
    CVxAlignedHostBuffer(const CVxAlignedHostBuffer&) = delete;
    CVxAlignedHostBuffer& operator=(const CVxAlignedHostBuffer&) = delete;

    // Holds at least size bytes afterwards, or nothing and false: when the allocation fails (logged
    // from 512 KiB up) or when the rounded size would not fit the 32-bit capacity. The contents are
    // not kept when the block is replaced.
    bool Reserve(std::int32_t size);
    void Release();

    std::uint8_t* Data() const { return m_data; }
    std::int32_t Capacity() const { return m_capacity; }

private:
    std::uint8_t* m_data = nullptr;
    std::int32_t m_granularity;
    std::int32_t m_capacity = 0;
};
