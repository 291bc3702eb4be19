#include "RecordingQelResources.h"

#include <cstring>

bool CRecordingBuffer::ReadData(std::int32_t offset, std::int32_t size, void* destination)
{
    if (offset < 0 || size < 0 || std::size_t(offset) + std::size_t(size) > bytes.size())
        return false;
    std::memcpy(destination, bytes.data() + offset, std::size_t(size));
    return true;
}

bool CRecordingSyncObject::Wait(std::int64_t timeout)
{
    ++waits;
    // A wait without limit is only made on a fence that will signal: the GPU finishes its work.
    if (timeout < 0)
        signalled = true;
    return signalled;
}
