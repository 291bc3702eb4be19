#include "CVxIODevice.h"

#include "CVxIODevice_p.h"
#include "CVxMessageLogger.h"

#include <algorithm>

namespace {

constexpr std::int64_t kReadAllChunk = 16384;
// readLine without a limit reads its line in steps of this many bytes.
constexpr std::int64_t kLineStep = 4096;

std::int64_t clampToByteArray(std::int64_t maxSize)
{
    if (maxSize <= kVxByteArrayMaxSize)
        return maxSize;
    CVxMessageLogger().warning("maxSize argument exceeds CVxByteArray size limit");
    return kVxByteArrayMaxSize;
}

// Cuts an array that was sized for a read to the count the read gave: empty, not null, when that
// count is 0 or less.
CVxByteArray& cutToCount(CVxByteArray& array, std::int64_t count)
{
    array.resize(int(std::max<std::int64_t>(count, 0)));
    return array;
}

CVxByteArray emptyArray()
{
    return CVxByteArray("", 0);
}

} // namespace

std::int64_t CVxIODevicePrivate::readChunk(char* chunk, std::int64_t maxSize, bool& storageAtEnd)
{
    // The request never takes the position past the largest one, whatever readData returns.
    const std::int64_t wanted = std::min(maxSize, roomAfterPos());
    if (wanted == 0) {
        storageAtEnd = true;
        return 0;
    }
    const std::int64_t n = q->readData(chunk, wanted);
    storageAtEnd = n != maxSize;
    if (n >= 1)
        advance(n);
    return n;
}

std::int64_t CVxIODevicePrivate::read(char* data, std::int64_t maxSize, bool peeking)
{
    if (peeking && isSequential()) {
        CVxMessageLogger().warning("Peeking data for sequential device is not supported!");
        return -1;
    }
    const std::int64_t startPos = pos;
    std::int64_t readSoFar = 0;
    bool storageAtEnd = false;
    char* chunk = data;
    std::int64_t result = 0;
    for (;;) {
        char* chunkEnd = chunk;
        if (maxSize >= 1 && !storageAtEnd) {
            if (!placeStorage()) {
                result = -1;
                break;
            }
            const std::int64_t n = readChunk(chunk, maxSize, storageAtEnd);
            if (n < 0 && readSoFar == 0) {
                result = -1;
                break;
            }
            if (n >= 1) {
                readSoFar += n;
                maxSize -= n;
                chunkEnd = chunk + n;
            }
        }
        if (!(openMode & CVxIODevice::Text) || chunkEnd == chunk) {
            result = readSoFar;
            break;
        }
        // Each dropped byte makes room to read one more.
        char* kept = std::remove(chunk, chunkEnd, '\r');
        readSoFar -= chunkEnd - kept;
        maxSize += chunkEnd - kept;
        chunk = kept;
    }
    // Also after a failure: a text-mode peek may have read "\r" bytes before it failed.
    if (peeking)
        pos = startPos;
    return result;
}

bool CVxIODevicePrivate::readOneByte(char* data)
{
    while (roomAfterPos() >= 1 && q->readData(data, 1) == 1) {
        advance(1);
        if (*data != '\r' || !(openMode & CVxIODevice::Text))
            return true;
    }
    return false;
}

CVxByteArray CVxIODevicePrivate::peek(std::int64_t maxSize)
{
    CVxByteArray result(int(clampToByteArray(maxSize)), Vx::NoInit);
    return cutToCount(result, read(result.data(), result.size(), true));
}

std::int64_t CVxIODevicePrivate::peek(char* data, std::int64_t maxSize)
{
    return read(data, maxSize, true);
}

std::int64_t CVxIODevice::read(char* data, std::int64_t maxSize)
{
    CVxIODevicePrivate* const d = d_ptr.get();
    if (maxSize == 1 && isReadable() && d->storageInPlace() && d->readOneByte(data))
        return 1;
    if (!CVxIODevicePrivate::checkSize(maxSize) || !d->checkReadable())
        return -1;
    return d->read(data, maxSize, false);
}

CVxByteArray CVxIODevice::read(std::int64_t maxSize)
{
    if (!CVxIODevicePrivate::checkSize(maxSize))
        return emptyArray();
    CVxByteArray result(int(clampToByteArray(maxSize)), Vx::NoInit);
    return cutToCount(result, read(result.data(), result.size()));
}

CVxByteArray CVxIODevice::readAll()
{
    CVxIODevicePrivate* const d = d_ptr.get();
    const std::int64_t knownSize = d->isSequential() ? 0 : size();
    if (knownSize != 0) {
        const std::int64_t toRead = knownSize - d->pos;
        if (toRead > kVxByteArrayMaxSize)
            return emptyArray();
        CVxByteArray result(int(std::max<std::int64_t>(toRead, 0)), Vx::NoInit);
        return cutToCount(result, read(result.data(), toRead));
    }
    CVxByteArray result;
    std::int64_t total = 0;
    while (total + kReadAllChunk <= kVxByteArrayMaxSize) {
        result.resize(int(total + kReadAllChunk));
        const std::int64_t n = d->checkReadable() ? d->read(result.data() + total, kReadAllChunk, false) : -1;
        if (n <= 0) {
            if (total == 0)
                total = n;
            break;
        }
        total += n;
    }
    return cutToCount(result, total);
}

std::int64_t CVxIODevice::peek(char* data, std::int64_t maxSize)
{
    if (!CVxIODevicePrivate::checkSize(maxSize) || !d_ptr->checkReadable())
        return -1;
    return d_ptr->peek(data, maxSize);
}

CVxByteArray CVxIODevice::peek(std::int64_t maxSize)
{
    if (!CVxIODevicePrivate::checkSize(maxSize) || !d_ptr->checkReadable())
        return emptyArray();
    return d_ptr->peek(maxSize);
}

std::int64_t CVxIODevice::readLineData(char* data, std::int64_t maxSize)
{
    if (maxSize < 1)
        return isSequential() ? 0 : -1;
    std::int64_t stored = 0;
    std::int64_t last = 1;
    while (stored < maxSize) {
        last = read(data + stored, 1);
        if (last != 1)
            break;
        if (data[stored++] == '\n')
            break;
    }
    if (last != 1 && stored == 0)
        return isSequential() ? last : -1;
    return stored;
}

std::int64_t CVxIODevice::readLine(char* data, std::int64_t maxSize)
{
    if (maxSize < 2) {
        CVxMessageLogger().warning("Called with maxSize < 2");
        return -1;
    }
    if (!d_ptr->checkReadable())
        return -1;
    const std::int64_t n = readLineData(data, maxSize - 1);
    data[std::max<std::int64_t>(n, 0)] = '\0';
    return n;
}

CVxByteArray CVxIODevice::readLine(std::int64_t maxSize)
{
    if (!CVxIODevicePrivate::checkSize(maxSize) || !d_ptr->checkReadable())
        return emptyArray();
    // One byte of every step is room for the 0 byte that a line reader may store after the line.
    const std::int64_t limit = maxSize == 0 ? kVxByteArrayMaxSize - 1 : std::min(maxSize, kVxByteArrayMaxSize - 1);
    CVxByteArray line;
    std::int64_t total = 0;
    while (total < limit) {
        const std::int64_t step = std::min(limit - total, kLineStep);
        line.resize(int(total + step + 1));
        const std::int64_t n = readLineData(line.data() + total, step);
        if (n <= 0)
            break;
        total += n;
        if (n < step || line.at(int(total - 1)) == '\n')
            break;
    }
    return cutToCount(line, total);
}
