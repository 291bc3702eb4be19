#include "CVxAssimpIOStream.h"

#include "CVxFile.h"

#include <cstdint>
#include <limits>

namespace {

// The byte count of size x count elements, or 0 when it does not fit a device's 64-bit count.
std::int64_t assimpStreamBytes(size_t size, size_t count)
{
    if (size == 0 || count > size_t(std::numeric_limits<std::int64_t>::max()) / size)
        return 0;
    return std::int64_t(size * count);
}

size_t assimpStreamElements(std::int64_t bytes, size_t size)
{
    return bytes <= 0 || size == 0 ? 0 : size_t(bytes) / size;
}

} // namespace

CVxAssimpIOStream::CVxAssimpIOStream(std::unique_ptr<CVxFile> file)
    : m_file(std::move(file))
{
}

CVxAssimpIOStream::~CVxAssimpIOStream() = default;

size_t CVxAssimpIOStream::Read(void* buffer, size_t size, size_t count)
{
    const std::int64_t bytes = assimpStreamBytes(size, count);
    if (bytes == 0)
        return 0;
    return assimpStreamElements(m_file->read(static_cast<char*>(buffer), bytes), size);
}

size_t CVxAssimpIOStream::Write(const void* buffer, size_t size, size_t count)
{
    const std::int64_t bytes = assimpStreamBytes(size, count);
    if (bytes == 0)
        return 0;
    return assimpStreamElements(m_file->write(static_cast<const char*>(buffer), bytes), size);
}

aiReturn CVxAssimpIOStream::Seek(size_t offset, aiOrigin origin)
{
    // Offsets from the end come as negative numbers cast to size_t: the sum wraps back.
    std::uint64_t position = offset;
    if (origin == aiOrigin_CUR)
        position += std::uint64_t(m_file->pos());
    else if (origin == aiOrigin_END)
        position += std::uint64_t(m_file->size());
    return m_file->seek(std::int64_t(position)) ? aiReturn_SUCCESS : aiReturn_FAILURE;
}

size_t CVxAssimpIOStream::Tell() const
{
    return size_t(m_file->pos());
}

size_t CVxAssimpIOStream::FileSize() const
{
    return size_t(m_file->size());
}

void CVxAssimpIOStream::Flush()
{
    m_file->flush();
}
