#include "CVxGenericFileEngine.h"

#include "CVxGenericFileEngine_p.h"
#include "VxFileDescriptorCalls.h"
#include "VxSystemPath_p.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

// The stream is private to the engine, which one thread uses at a time: its calls need no lock.

namespace {

CVxFileDevice::FileError writeErrorKind(int code)
{
    return code == ENOSPC ? CVxFileDevice::ResourceError : CVxFileDevice::WriteError;
}

// Clears the stream's end-of-file mark, which would otherwise hide data appended to the file later.
void rearmAtEnd(std::FILE* stream)
{
    fseeko(stream, ftello(stream), SEEK_SET);
}

} // namespace

bool CVxGenericFileEngine::beginTransfer(int command, std::int64_t size)
{
    CVxGenericFileEnginePrivate& d = state();
    if (d.lastIOCommand != command) {
        flush();
        d.lastIOCommand = CVxGenericFileEnginePrivate::IOCommand(command);
    }
    if (!d.stream)
        return false;
    if (size >= 0)
        return true;
    const bool reading = command == CVxGenericFileEnginePrivate::ReadCommand;
    d.setErrnoError(reading ? CVxFileDevice::ReadError : CVxFileDevice::WriteError, EINVAL);
    return false;
}

std::int64_t CVxGenericFileEngine::read(char* data, std::int64_t maxSize)
{
    CVxGenericFileEnginePrivate& d = state();
    if (!beginTransfer(CVxGenericFileEnginePrivate::ReadCommand, maxSize))
        return -1;
    if (maxSize == 0)
        return 0;
    // Line readers read one byte at a time: those come straight from the stream's buffer. The end
    // and errors are left to the general loop, which meets them again.
    if (maxSize == 1) {
        const int byte = getc_unlocked(d.stream);
        if (byte != EOF) {
            *data = char(byte);
            return 1;
        }
    }
    std::int64_t total = 0;
    while (total < maxSize) {
        errno = 0;
        const std::size_t n = fread_unlocked(data + total, 1, std::size_t(maxSize - total), d.stream);
        if (n == 0 && feof_unlocked(d.stream)) {
            rearmAtEnd(d.stream);
            return total;
        }
        total += std::int64_t(n);
        if (feof_unlocked(d.stream))
            return total;
        if (n == 0 && errno != EINTR)
            break;
        if (n == 0)
            clearerr_unlocked(d.stream);
    }
    if (total == 0) {
        d.setErrnoError(CVxFileDevice::ReadError, errno);
        return -1;
    }
    return total;
}

std::int64_t CVxGenericFileEngine::readLine(char* data, std::int64_t maxSize)
{
    CVxGenericFileEnginePrivate& d = state();
    if (!beginTransfer(CVxGenericFileEnginePrivate::ReadCommand, maxSize))
        return -1;
    const bool sequential = isSequential();
    const off_t start = sequential ? 0 : ftello(d.stream);
    // The stream's line reader counts in int, the terminating zero included.
    const int room = int(std::min<std::int64_t>(maxSize, INT_MAX - 1)) + 1;
    errno = 0;
    if (!fgets_unlocked(data, room, d.stream)) {
        if (!feof_unlocked(d.stream))
            d.setErrnoError(CVxFileDevice::ReadError, errno);
        return -1;
    }
    const std::int64_t textLength = std::int64_t(std::strlen(data));
    if (sequential)
        return textLength;
    // The position tells the true length of a line that holds a zero byte.
    const std::int64_t taken = std::int64_t(ftello(d.stream) - start);
    return taken > 0 ? taken : textLength;
}

std::int64_t CVxGenericFileEngine::write(const char* data, std::int64_t size)
{
    CVxGenericFileEnginePrivate& d = state();
    if (!beginTransfer(CVxGenericFileEnginePrivate::WriteCommand, size))
        return -1;
    std::int64_t total = 0;
    while (total < size) {
        errno = 0;
        const std::size_t n = fwrite_unlocked(data + total, 1, std::size_t(size - total), d.stream);
        total += std::int64_t(n);
        if (n == 0 && errno != EINTR)
            break;
        if (n == 0)
            clearerr_unlocked(d.stream);
    }
    if (size > 0 && total == 0) {
        d.setErrnoError(writeErrorKind(errno), errno);
        return -1;
    }
    d.metaData.knownFlags &= ~CVxFileMetaData::HasSize;
    return total;
}

bool CVxGenericFileEngine::flush()
{
    CVxGenericFileEnginePrivate& d = state();
    if (!(d.openMode & CVxIODevice::WriteOnly))
        return true;
    if (!d.stream || d.lastFlushFailed)
        return false;
    errno = 0;
    d.lastFlushFailed = fflush_unlocked(d.stream) != 0;
    d.lastIOCommand = CVxGenericFileEnginePrivate::FlushCommand;
    if (d.lastFlushFailed) {
        d.setErrnoError(writeErrorKind(errno), errno);
        return false;
    }
    return true;
}

bool CVxGenericFileEngine::syncToDisk()
{
    CVxGenericFileEnginePrivate& d = state();
    if (!(d.openMode & CVxIODevice::WriteOnly))
        return true;
    const bool flushed = flush();
    if (d.fileHandle < 0)
        return false;
    // The reason goes into the error state, for a save file that gives up on its commit.
    if (const int code = VxPlatformSyncDescriptor(d.fileHandle)) {
        d.setErrnoError(CVxFileDevice::WriteError, code);
        return false;
    }
    return flushed;
}

std::int64_t CVxGenericFileEngine::pos() const
{
    CVxGenericFileEnginePrivate& d = state();
    if (!d.stream)
        return 0;
    const off_t position = ftello(d.stream);
    if (position == -1)
        d.setErrnoError(CVxFileDevice::UnspecifiedError, errno);
    return std::int64_t(position);
}

bool CVxGenericFileEngine::seek(std::int64_t pos)
{
    CVxGenericFileEnginePrivate& d = state();
    if (!d.stream)
        return false;
    if (d.lastIOCommand != CVxGenericFileEnginePrivate::FlushCommand && !flush())
        return false;
    if (pos < 0)
        return false;
    int result;
    do {
        result = fseeko(d.stream, off_t(pos), SEEK_SET);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        d.setErrnoError(CVxFileDevice::ReadError, errno);
        return false;
    }
    return true;
}

std::int64_t CVxGenericFileEngine::size()
{
    CVxGenericFileEnginePrivate& d = state();
    flush();
    d.statTried = false;
    d.metaData.knownFlags &= ~CVxFileMetaData::HasSize;
    errno = 0;
    if (queryMetaData(CVxFileMetaData::HasSize))
        return d.metaData.size;
    d.setErrnoError(CVxFileDevice::UnspecifiedError, errno);
    return 0;
}

bool CVxGenericFileEngine::setSize(std::int64_t size)
{
    CVxGenericFileEnginePrivate& d = state();
    if (d.fileHandle >= 0) {
        const std::int64_t position = pos();
        if (!seek(size)) {
            seek(position);
            return false;
        }
        if (const int code = VxPlatformResizeDescriptor(d.fileHandle, size)) {
            d.setErrnoError(CVxFileDevice::ResizeError, code);
            seek(position);
            return false;
        }
        seek(std::min(size, position));
        return true;
    }
    if (d.entry.isEmpty())
        return false;
    const int code = size < 0 ? EINVAL : VxWithSystemPath(d.entry.nativeFilePath(), [size](const char* path) {
        return VxPlatformResizeFile(path, size);
    });
    if (code != 0) {
        d.setErrnoError(CVxFileDevice::ResizeError, code);
        return false;
    }
    return true;
}
