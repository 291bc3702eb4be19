/*
 * Reads a CGE file in two stages. The constructor checks the header, then copies the frame table
 * into m_frames; a failure in either closes the file, which is how callers learn of it through
 * isOpen. readFrame later looks up a record there and fetches its arrays through readBlock, which
 * holds the range checks for them. Reads move the position of the one shared file, so blocks seek
 * before reading.
 */
#include "CVxCgeReader.h"

#include "CVxMessageLogger.h"

#include <cstring>
#include <limits>

namespace {

// Little-endian fields of a record, as this platform stores them.
template <typename T> T cgeField(const char* bytes, int offset)
{
    // Copied byte by byte because a field may sit at an unaligned address: the 64-bit index offset
    // starts at byte 44 of its record.
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

SVxCgeFrameInfo cgeFrameInfo(const char* record)
{
    SVxCgeFrameInfo frame;
    frame.primitiveType = cgeField<std::uint32_t>(record, 0);
    frame.vertexCount = cgeField<std::uint32_t>(record, 4);
    frame.indexCount = cgeField<std::uint32_t>(record, 8);
    frame.indexSize = cgeField<std::uint32_t>(record, 12);
    frame.positionOffset = cgeField<std::uint64_t>(record, 16);
    frame.textureCoordinateOffset = cgeField<std::uint64_t>(record, 24);
    frame.normalOffset = cgeField<std::uint64_t>(record, 32);
    // Bytes 40 to 43 are passed over here. From 44 on the fields are packed: 8 bytes of offset up
    // to 52, 24 of box up to 76 and 64 of extra words up to 140, the record size.
    frame.indexOffset = cgeField<std::uint64_t>(record, 44);
    std::memcpy(frame.boundingBox, record + 52, sizeof frame.boundingBox);
    std::memcpy(frame.extra, record + 76, sizeof frame.extra);
    return frame;
}

} // namespace

CVxCgeReader::CVxCgeReader(const CVxString& path)
    : m_path(path), m_file(path)
{
    if (!m_file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("Failed to open file %s", m_path.toUtf8().constData());
        return;
    }
    m_fileSize = m_file.size();
    if (!readHeader()) {
        CVxMessageLogger().error("Failed to read header of %s", m_path.toUtf8().constData());
        m_file.close();
        return;
    }
    if (!readFrameIndexTable()) {
        CVxMessageLogger().error("Failed to read frame index table of %s", m_path.toUtf8().constData());
        m_file.close();
    }
}

CVxCgeReader::~CVxCgeReader()
{
    if (m_file.isOpen())
        m_file.close();
}

bool CVxCgeReader::readHeader()
{
    char header[kHeaderSize];
    // The first three fields are read and checked one at a time, so a file of another kind or
    // version is refused with its own message before a full header is demanded of it.
    if (m_file.read(header, 4) != 4)
        return false;
    if (std::memcmp(header, ".CGE", 4) != 0) {
        CVxMessageLogger().error("Invalid signature in %s", m_path.toUtf8().constData());
        return false;
    }
    if (m_file.read(header + 4, 4) != 4)
        return false;
    const std::uint32_t version = cgeField<std::uint32_t>(header, 4);
    if (version != 1) {
        CVxMessageLogger().error("Unsupported file version(%u) in %s", version, m_path.toUtf8().constData());
        return false;
    }
    if (m_file.read(header + 8, 4) != 4)
        return false;
    if (cgeField<std::uint32_t>(header, 8) != std::uint32_t(kHeaderSize)) {
        CVxMessageLogger().error("Invalid header size in %s", m_path.toUtf8().constData());
        return false;
    }
    // Starts again from byte 0 to take all 24 bytes in one piece; this also leaves the position at
    // 24, where a table that follows directly needs no seek.
    if (!m_file.seek(0) || m_file.read(header, kHeaderSize) != kHeaderSize)
        return false;
    m_version = cgeField<std::uint32_t>(header, 4);
    m_frameCount = cgeField<std::uint32_t>(header, 12);
    const std::uint64_t tableOffset = cgeField<std::uint64_t>(header, 16);
    // A table may not overlap the header. Its upper bound is checked against the file size in
    // readFrameIndexTable.
    if (tableOffset < std::uint64_t(kHeaderSize)) {
        CVxMessageLogger().error("Invalid frame index table offset in %s", m_path.toUtf8().constData());
        return false;
    }
    m_tableOffset = tableOffset;
    return true;
}

bool CVxCgeReader::readFrameIndexTable()
{
    if (m_tableOffset > std::uint64_t(m_fileSize))
        return false;
    if (m_file.pos() != std::int64_t(m_tableOffset) && !m_file.seek(std::int64_t(m_tableOffset)))
        return false;
    if (m_version != 1)
        return false;
    if (m_frameCount == 0)
        return true;
    // Widened before multiplying: the largest 32-bit count times 140 still fits 64 bits. The
    // subtraction below cannot wrap, since the offset was found to be within the file size above.
    const std::uint64_t bytes = std::uint64_t(m_frameCount) * kFrameRecordSize;
    if (bytes > std::uint64_t(m_fileSize) - m_tableOffset)
        return false;
    std::vector<char> table(bytes);
    if (m_file.read(table.data(), std::int64_t(bytes)) != std::int64_t(bytes))
        return false;
    m_frames.reserve(m_frameCount);
    for (std::uint32_t i = 0; i < m_frameCount; ++i)
        m_frames.push_back(cgeFrameInfo(table.data() + std::size_t(i) * kFrameRecordSize));
    return true;
}

bool CVxCgeReader::readBlock(std::uint64_t offset, std::uint64_t count, std::uint64_t unitBytes, CVxByteArray* block)
{
    // Both factors come from 32-bit fields or small constants, so the product cannot overflow 64
    // bits.
    const std::uint64_t bytes = count * unitBytes;
    const std::uint64_t fileSize = std::uint64_t(m_fileSize);
    // Compares with the space left after the offset instead of adding offset and bytes, a sum that
    // a huge offset could wrap. In a 100-byte file, offset 90 with 12 bytes fails because only 10
    // remain. The int limit keeps the cast for resize exact.
    if (offset > fileSize || bytes > fileSize - offset || bytes > std::uint64_t(std::numeric_limits<int>::max()))
        return false;
    if (!m_file.seek(std::int64_t(offset)))
        return false;
    block->resize(int(bytes));
    return m_file.read(block->data(), std::int64_t(bytes)) == std::int64_t(bytes);
}

bool CVxCgeReader::readFrame(std::uint32_t index, CVxByteArray* positions, CVxByteArray* textureCoordinates,
    CVxByteArray* normals, CVxByteArray* indices)
{
    if (!m_file.isOpen() || index >= m_frames.size())
        return false;
    const SVxCgeFrameInfo& frame = m_frames[index];
    // Positions are three floats, 12 bytes a vertex, and are read for every frame, while the other
    // arrays are read only when their offset is not 0. A failure part way leaves the arrays read
    // so far filled.
    if (!readBlock(frame.positionOffset, frame.vertexCount, 12, positions))
        return false;
    if (frame.textureCoordinateOffset && !readBlock(frame.textureCoordinateOffset, frame.vertexCount, 8, textureCoordinates))
        return false;
    if (frame.normalOffset && !readBlock(frame.normalOffset, frame.vertexCount, 12, normals))
        return false;
    if (!frame.indexOffset)
        return true;
    if (frame.indexSize != 1 && frame.indexSize != 2 && frame.indexSize != 4)
        return false;
    return readBlock(frame.indexOffset, frame.indexCount, frame.indexSize, indices);
}
