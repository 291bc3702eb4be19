#include "VxAssetPackageContainer.h"

#include "CVxAssetPackageSegmenter_p.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"
#include "VxAssetPackageSubstitution.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int64_t kBlockSize = 0x20000;
constexpr std::uint32_t kFixedHeaderLength = 16;

void appendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

// One wrapping: the open zip, the container being saved, and the block both are streamed through.
class CContainerWriter {
public:
    CContainerWriter(CVxFile& zip, CVxSaveFile& container, const CVxString& containerPath)
        : m_zip(zip)
        , m_container(container)
        , m_containerPath(containerPath)
        , m_block(kBlockSize)
    {
    }

    bool writeHeader(const SVxAssetPackageHeader& header);
    bool copyWholeZip();
    bool writeSegmentedZip();

private:
    bool findSegments(std::vector<SVxAssetPackageSegment>& segments);
    bool writeSegmentTable(const std::vector<SVxAssetPackageSegment>& segments);
    bool copySegment(const SVxAssetPackageSegment& segment);
    // Up to size bytes of the zip into the block; -1 (logged) on a read error.
    std::int64_t readZip(std::int64_t size);
    bool write(const std::uint8_t* data, std::int64_t size);
    bool readFailed();

    CVxFile& m_zip;
    CVxSaveFile& m_container;
    const CVxString m_containerPath;
    std::vector<std::uint8_t> m_block;
};

bool CContainerWriter::writeHeader(const SVxAssetPackageHeader& header)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t field : { header.magic, header.version, header.headerLength, header.packageType })
        appendLittleEndian32(bytes, field);
    if (!write(bytes.data(), std::int64_t(bytes.size())))
        return false;
    std::int64_t padding = std::int64_t(header.headerLength) - kFixedHeaderLength;
    const std::vector<std::uint8_t> spaces(std::size_t(std::clamp<std::int64_t>(padding, 0, kBlockSize)), ' ');
    for (; padding > 0; padding -= kBlockSize) {
        if (!write(spaces.data(), std::min(padding, kBlockSize)))
            return false;
    }
    return true;
}

bool CContainerWriter::copyWholeZip()
{
    for (;;) {
        const std::int64_t n = readZip(kBlockSize);
        if (n <= 0)
            return n == 0;
        if (!write(m_block.data(), n))
            return false;
    }
}

bool CContainerWriter::writeSegmentedZip()
{
    std::vector<SVxAssetPackageSegment> segments;
    if (!findSegments(segments) || !writeSegmentTable(segments))
        return false;
    if (!m_zip.seek(0))
        return readFailed();
    for (const SVxAssetPackageSegment& segment : segments) {
        if (!copySegment(segment))
            return false;
    }
    return true;
}

bool CContainerWriter::findSegments(std::vector<SVxAssetPackageSegment>& segments)
{
    CVxAssetPackageSegmenter segmenter;
    std::uint64_t total = 0;
    for (;;) {
        const std::int64_t n = readZip(kBlockSize);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += std::uint64_t(n);
        // The table holds 32-bit offsets and lengths.
        if (total > std::numeric_limits<std::uint32_t>::max()) {
            CVxMessageLogger().info() << "Zip file larger than 4 GiB: " << m_zip.fileName();
            return false;
        }
        segmenter.feed(m_block.data(), std::size_t(n));
    }
    segments = segmenter.finish();
    return true;
}

bool CContainerWriter::writeSegmentTable(const std::vector<SVxAssetPackageSegment>& segments)
{
    std::vector<std::uint8_t> table;
    table.reserve(4 + 12 * segments.size());
    appendLittleEndian32(table, std::uint32_t(4 + 12 * segments.size()));
    for (const SVxAssetPackageSegment& segment : segments) {
        appendLittleEndian32(table, segment.offset);
        appendLittleEndian32(table, segment.length);
        appendLittleEndian32(table, segment.flag);
    }
    return write(table.data(), std::int64_t(table.size()));
}

bool CContainerWriter::copySegment(const SVxAssetPackageSegment& segment)
{
    for (std::int64_t left = segment.length; left > 0;) {
        const std::int64_t n = readZip(std::min(left, kBlockSize));
        if (n < 0)
            return false;
        // The zip shrank since its segments were found.
        if (n == 0)
            return readFailed();
        if (segment.flag == 1)
            VxSubstituteAssetPackageBytes(m_block.data(), std::size_t(n));
        if (!write(m_block.data(), n))
            return false;
        left -= n;
    }
    return true;
}

std::int64_t CContainerWriter::readZip(std::int64_t size)
{
    const std::int64_t n = m_zip.read(reinterpret_cast<char*>(m_block.data()), size);
    if (n < 0)
        readFailed();
    return n;
}

bool CContainerWriter::write(const std::uint8_t* data, std::int64_t size)
{
    if (m_container.write(reinterpret_cast<const char*>(data), size) == size)
        return true;
    CVxMessageLogger().info() << "Failed to write to file " << m_containerPath;
    return false;
}

bool CContainerWriter::readFailed()
{
    CVxMessageLogger().info() << "Failed to read file " << m_zip.fileName();
    return false;
}

int failedToOpen(const CVxString& path)
{
    CVxMessageLogger().info() << "Failed to open file " << path;
    return -1;
}

} // namespace

int writeAssetPackageContainer(
    const CVxString& zipPath, const CVxString& containerPath, const SVxAssetPackageHeader& header)
{
    CVxFile zip(zipPath);
    if (!zip.open(CVxIODevice::ReadOnly))
        return failedToOpen(zipPath);
    CVxSaveFile container(containerPath);
    if (!container.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate))
        return failedToOpen(containerPath);

    CContainerWriter writer(zip, container, containerPath);
    if (!writer.writeHeader(header))
        return -1;
    const bool copied = header.version < 2 ? writer.copyWholeZip() : writer.writeSegmentedZip();
    if (!copied)
        return -1;
    if (!container.commit()) {
        CVxMessageLogger().info() << "Failed to write to file " << containerPath;
        return -1;
    }
    return 0;
}
