#include "CVxBuffer.h"

#include "CVxIODevice_p.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <cstring>

// The buffer answers peeks from memory, without reading and without moving the position.
class CVxBufferPrivate : public CVxIODevicePrivate {
public:
    explicit CVxBufferPrivate(CVxByteArray* array)
        : buf(array ? array : &defaultBuf)
    {
    }

    CVxByteArray peek(std::int64_t maxSize) override
    {
        if (pos == 0 && maxSize >= buf->size())
            return *buf;
        const std::int64_t n = peekable(maxSize);
        if (n == 0)
            return CVxByteArray("", 0);
        return CVxByteArray(buf->constData() + pos, int(n));
    }

    std::int64_t peek(char* data, std::int64_t maxSize) override
    {
        const std::int64_t n = peekable(maxSize);
        if (n > 0)
            std::memcpy(data, buf->constData() + pos, size_t(n));
        return n;
    }

    CVxByteArray* buf;
    CVxByteArray defaultBuf;

private:
    std::int64_t peekable(std::int64_t maxSize) const
    {
        return std::max<std::int64_t>(std::min(maxSize, buf->size() - pos), 0);
    }
};

CVxBuffer::CVxBuffer(CVxByteArray* array)
    : CVxIODevice(std::make_unique<CVxBufferPrivate>(array))
{
}

CVxByteArray& CVxBuffer::array() const
{
    return *static_cast<CVxBufferPrivate*>(d_func())->buf;
}

bool CVxBuffer::open(OpenMode mode)
{
    if (mode & (Append | Truncate))
        mode |= WriteOnly;
    if (!(mode & ReadWrite)) {
        CVxMessageLogger().warning("CVxBuffer::open: Buffer access not specified");
        return false;
    }
    if (mode & Truncate)
        array().resize(0);
    return CVxIODevice::open(mode);
}

std::int64_t CVxBuffer::size() const
{
    return array().size();
}

bool CVxBuffer::seek(std::int64_t pos)
{
    const std::int64_t end = size();
    if (pos > end && isWritable())
        return fillGap(end, pos) && CVxIODevice::seek(pos);
    if (pos > end || pos < 0) {
        // The position is reported cut to 32 bits, as the array counts its bytes.
        CVxMessageLogger().warning("CVxBuffer::seek: Invalid pos: %d", static_cast<int>(pos));
        return false;
    }
    return CVxIODevice::seek(pos);
}

// The zero bytes are made only when the array can take them all.
bool CVxBuffer::fillGap(std::int64_t from, std::int64_t to)
{
    const std::int64_t gap = to - from;
    if (seek(from) && gap <= kVxByteArrayMaxSize - from) {
        const CVxByteArray zeros(int(gap), '\0');
        if (write(zeros.constData(), gap) == gap)
            return true;
    }
    CVxMessageLogger().warning("CVxBuffer::seek: Unable to fill gap");
    return false;
}

std::int64_t CVxBuffer::readData(char* data, std::int64_t maxSize)
{
    const std::int64_t at = pos();
    const std::int64_t n = std::min(maxSize, size() - at);
    if (n <= 0)
        return 0;
    std::memcpy(data, array().constData() + at, size_t(n));
    return n;
}

std::int64_t CVxBuffer::writeData(const char* data, std::int64_t size)
{
    CVxByteArray& bytes = array();
    const std::int64_t at = pos();
    // In 64 bits: a position and a size near their limits must not wrap into a small array.
    if (size > kVxByteArrayMaxSize - at) {
        CVxMessageLogger().warning("CVxBuffer::writeData: Memory allocation error");
        return -1;
    }
    const int oldSize = bytes.size();
    if (at + size > oldSize)
        bytes.resize(int(at + size));
    // The array may have been cut behind the buffer's back: what lies before pos is zeros, not
    // whatever the allocator left there.
    char* const target = bytes.data();
    if (at > oldSize)
        std::memset(target + oldSize, 0, size_t(at - oldSize));
    if (size > 0)
        std::memcpy(target + at, data, size_t(size));
    return size;
}
