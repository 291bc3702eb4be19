/*
 * Serves FFmpeg's callbacks from a file and keeps them inside a byte region. The device position
 * is absolute in the file throughout: seek converts to and from offsets relative to the region,
 * and read clips against the same position. open checks the region and moves to its first byte, so
 * it has to succeed before the other calls.
 */
#include "CVxVxFileCustomFFMpegIO.h"

#include "CVxMessageLogger.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cstdio>

CVxVxFileCustomFFMpegIO::CVxVxFileCustomFFMpegIO(
    const CVxString& path, bool writable, std::int64_t regionStart, std::int64_t regionEnd)
    : CVxBaseCustomFFMpegIO(path, writable)
    , m_file(path)
    , m_regionStart(regionStart)
    , m_regionEnd(regionEnd)
{
}

bool CVxVxFileCustomFFMpegIO::open()
{
    // A bounded region needs at least one byte: start 100 with end 100 is refused.
    if (m_regionStart < 0 || (m_regionEnd >= 0 && m_regionStart >= m_regionEnd))
        return false;
    CVxIODevice::OpenMode mode = CVxIODevice::ReadOnly;
    if (isWritable()) {
        // Opening for writing truncates, which would wipe the data around a region.
        if (hasRegion())
            return false;
        mode = CVxIODevice::ReadWrite | CVxIODevice::Truncate;
    }
    if (!m_file.open(mode)) {
        CVxMessageLogger().error() << "CVxFile::open() failed for " << path();
        return false;
    }
    const std::int64_t fileSize = m_file.size();
    // Start 0 is accepted even for an empty file; any other start needs a byte behind it, so in a
    // file of 100 bytes 99 fits and 100 does not.
    const bool startFits = m_regionStart == 0 || m_regionStart < fileSize;
    const bool endFits = m_regionEnd == -1 || m_regionEnd <= fileSize;
    if (startFits && endFits && (m_regionStart == 0 || m_file.seek(m_regionStart)))
        return true;
    // Closed again so that the isOpen checks in read and seek refuse a rejected region.
    m_file.close();
    return false;
}

int CVxVxFileCustomFFMpegIO::read(std::uint8_t* buffer, int size)
{
    if (!m_file.isOpen())
        return AVERROR_UNKNOWN;
    std::int64_t wanted = size;
    // With an end of 500 and the position at 480, a request for 4096 bytes becomes 20; at 500 it
    // becomes 0, which reads as the end.
    if (m_regionEnd >= 0)
        wanted = std::min(wanted, m_regionEnd - m_file.pos());
    if (wanted <= 0)
        return AVERROR_EOF;
    const std::int64_t count = m_file.read(reinterpret_cast<char*>(buffer), wanted);
    // FFmpeg expects the end of a stream as AVERROR_EOF, not as a count of 0.
    if (count == 0)
        return AVERROR_EOF;
    if (count < 0) {
        CVxMessageLogger().error() << "Failed to read bytes from file: " << path();
        return AVERROR_UNKNOWN;
    }
    return int(count);
}

int CVxVxFileCustomFFMpegIO::write(const std::uint8_t* buffer, int size)
{
    const std::int64_t count = m_file.write(reinterpret_cast<const char*>(buffer), size);
    if (count < 0) {
        CVxMessageLogger().error() << "Failed to write bytes to CVxFile " << path();
        return AVERROR_UNKNOWN;
    }
    return int(count);
}

std::int64_t CVxVxFileCustomFFMpegIO::seek(std::int64_t offset, int whence)
{
    if (!m_file.isOpen())
        return -1;
    // A size query is a flag in whence, not a movement: it returns the region's length and leaves
    // the position alone.
    if (whence & AVSEEK_SIZE) {
        if (m_regionEnd >= 0)
            return m_regionEnd - m_regionStart;
        return m_file.size() - m_regionStart;
    }
    std::int64_t target;
    switch (whence) {
    case SEEK_CUR:
        // pos() already includes regionStart, so it is not added again.
        target = offset + m_file.pos();
        break;
    case SEEK_END:
        // The region's own end, so that a region inside a larger file reads as a whole file.
        target = offset + (m_regionEnd >= 0 ? m_regionEnd : m_file.size());
        break;
    default:
        // SEEK_SET: in a region that starts at 1000, offset 20 gives target 1020, and the return
        // value is 20 again.
        target = offset + m_regionStart;
        break;
    }
    // A target equal to regionEnd is allowed: it is the end position, where read returns
    // AVERROR_EOF.
    if (hasRegion() && (target < m_regionStart || (m_regionEnd >= 0 && target > m_regionEnd)))
        return -1;
    // A target before the file's start would wrap the device's position.
    if (target < 0 || !m_file.seek(target))
        return -1;
    return target - m_regionStart;
}
