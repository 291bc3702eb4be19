#pragma once

#include <cstdint>
#include <vector>

class CVxIODevice;

// Appends to a random-access device through one fixed buffer, so that many small records reach the
// device as few large writes, and overwrites bytes appended earlier: in the buffer while they are
// still there, by seeking otherwise. Once a write or seek failed every later call fails too, so a
// caller may check only at the end. The device must stand at start and is not owned. One thread.
class CVxPatchableOutput {
public:
    CVxPatchableOutput(CVxIODevice& device, std::int64_t start, std::size_t capacity);

    bool append(const void* data, std::size_t size);
    // Overwrites size bytes at offset, all of them appended before.
    bool patch(std::int64_t offset, const void* data, std::size_t size);
    // Writes what the buffer holds.
    bool flush();

    // Where the next appended byte goes.
    std::int64_t end() const { return m_bufferStart + std::int64_t(m_buffer.size()); }
    bool failed() const { return m_failed; }

private:
    bool writeToDevice(const void* data, std::size_t size);

    CVxIODevice& m_device;
    std::vector<unsigned char> m_buffer;
    std::size_t m_capacity;
    std::int64_t m_bufferStart;
    bool m_failed = false;
};
