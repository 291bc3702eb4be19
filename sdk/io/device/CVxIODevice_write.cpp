#include "CVxIODevice.h"

#include "CVxIODevice_p.h"

#include <algorithm>
#include <cstring>

std::int64_t CVxIODevicePrivate::writeStorage(const char* data, std::int64_t size)
{
    // Storage past the largest position cannot be reached: the write comes out short.
    const std::int64_t n = q->writeData(data, std::min(size, roomAfterPos()));
    if (n > 0)
        advance(n);
    return n;
}

// Each run of bytes up to a "\n" goes out in one call and each "\n" as "\r\n" in another. A short
// write of a run or of the pair ends the write: the bytes of the run that went out count, a "\n"
// counts only when both bytes of its pair went out.
std::int64_t CVxIODevicePrivate::writeText(const char* data, std::int64_t size)
{
    std::int64_t consumed = 0;
    const char* const end = data + size;
    for (const char* run = data; run < end;) {
        const char* found = static_cast<const char*>(std::memchr(run, '\n', size_t(end - run)));
        const char* const runEnd = found ? found : end;
        const std::int64_t runSize = runEnd - run;
        if (runSize > 0) {
            const std::int64_t n = writeStorage(run, runSize);
            if (n < 1)
                return consumed > 0 ? consumed : n;
            consumed += n;
            if (n < runSize)
                return consumed;
        }
        if (!found)
            break;
        const std::int64_t n = writeStorage("\r\n", 2);
        if (n < 1)
            return consumed > 0 ? consumed : n;
        if (n < 2)
            return consumed;
        ++consumed;
        run = found + 1;
    }
    return consumed;
}

std::int64_t CVxIODevicePrivate::write(const char* data, std::int64_t size)
{
    if (!placeStorage())
        return -1;
    if (openMode & CVxIODevice::Text)
        return writeText(data, size);
    return writeStorage(data, size);
}

std::int64_t CVxIODevice::write(const char* data, std::int64_t size)
{
    if (!d_ptr->checkWritable() || !CVxIODevicePrivate::checkSize(size))
        return -1;
    return d_ptr->write(data, size);
}

std::int64_t CVxIODevice::write(const char* text)
{
    if (!text)
        return 0;
    return write(text, std::int64_t(std::strlen(text)));
}

bool CVxIODevice::putChar(char c)
{
    return d_ptr->putChar(c);
}
