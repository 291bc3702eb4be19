#include "VxZipDirectory_p.h"

#include "CVxIODevice.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLongestComment = 0xFFFF;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr int kDirectoryWindowSize = 65536;

// Sequential reads from one offset of a device through a window of its own, so that thousands of
// small records cost a few device reads.
class CSequentialReader {
public:
    CSequentialReader(CVxIODevice& device, std::int64_t offset)
        : m_device(device)
        , m_next(offset)
    {
    }

    // Exactly n bytes into out, or false when the device ends first.
    bool take(unsigned char* out, int n)
    {
        while (n > 0) {
            if (m_at == m_window.size() && !refill())
                return false;
            const int part = std::min<int>(n, int(m_window.size() - m_at));
            std::memcpy(out, m_window.data() + m_at, std::size_t(part));
            m_at += std::size_t(part);
            out += part;
            n -= part;
        }
        return true;
    }
    bool take(CVxByteArray& out, int n)
    {
        out = CVxByteArray(n, Vx::NoInit);
        return take(reinterpret_cast<unsigned char*>(out.data()), n);
    }

private:
    bool refill()
    {
        m_window.resize(kDirectoryWindowSize);
        m_at = 0;
        if (!m_device.seek(m_next)) {
            m_window.clear();
            return false;
        }
        const std::int64_t n = m_device.read(reinterpret_cast<char*>(m_window.data()), kDirectoryWindowSize);
        m_window.resize(std::size_t(std::max<std::int64_t>(n, 0)));
        m_next += std::int64_t(m_window.size());
        return !m_window.empty();
    }

    CVxIODevice& m_device;
    std::int64_t m_next;
    std::vector<unsigned char> m_window;
    std::size_t m_at = 0;
};

bool startsWithLocalHeader(CVxIODevice& device)
{
    unsigned char signature[4];
    return device.seek(0) && device.read(reinterpret_cast<char*>(signature), 4) == 4
        && VxZip::read32(signature) == VxZip::kLocalHeaderSignature;
}

// The end record, the count of bytes behind it and its offset, searched from the end backwards;
// false when there is none within the longest comment.
bool findEndRecord(CVxIODevice& device, SVxZipEndOfDirectory& record, int& trailing, std::int64_t& offset)
{
    const std::int64_t size = device.size();
    const std::int64_t tailSize = std::min<std::int64_t>(size, SVxZipEndOfDirectory::Size + kLongestComment);
    const std::int64_t tailStart = size - tailSize;
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    if (tailSize < SVxZipEndOfDirectory::Size || !device.seek(tailStart)
        || device.read(reinterpret_cast<char*>(tail.data()), tailSize) != tailSize)
        return false;
    for (std::int64_t at = tailSize - SVxZipEndOfDirectory::Size; at >= 0; --at) {
        if (VxZip::read32(tail.data() + at) == VxZip::kEndOfDirectorySignature) {
            record = SVxZipEndOfDirectory::fromBytes(tail.data() + at);
            trailing = int(tailSize - SVxZipEndOfDirectory::Size - at);
            offset = tailStart + at;
            return true;
        }
    }
    return false;
}

// One record and its variable fields; false, with the reason logged, when it is incomplete.
bool readRecord(CSequentialReader& reader, SVxZipFileHeader& header)
{
    const CVxMessageLogger log;
    unsigned char bytes[SVxZipCentralFileHeader::Size];
    if (!reader.take(bytes, SVxZipCentralFileHeader::Size)) {
        log.warning("Zip: Failed to read complete header, index may be incomplete");
        return false;
    }
    header.h = SVxZipCentralFileHeader::fromBytes(bytes);
    if (header.h.signature != VxZip::kCentralHeaderSignature) {
        log.warning("Zip: invalid header signature, index may be incomplete");
        return false;
    }
    if (!reader.take(header.fileName, header.h.fileNameLength)) {
        log.warning("Zip: Failed to read filename from zip index, index may be incomplete");
        return false;
    }
    if (!reader.take(header.extraField, header.h.extraFieldLength)) {
        log.warning("Zip: Failed to read extra field in zip file, skipping file, index may be incomplete");
        return false;
    }
    if (!reader.take(header.fileComment, header.h.fileCommentLength)) {
        log.warning("Zip: Failed to read read file comment, index may be incomplete");
        return false;
    }
    return true;
}

// Writers that go past the 16-bit entry counts or the 32-bit directory size and offset give such a
// field its largest value and put a ZIP64 locator right before the end record. A locator alone,
// which some writers always add, takes nothing away.
bool needsZip64(CVxIODevice& device, const SVxZipEndOfDirectory& end, std::int64_t endOffset)
{
    constexpr int kLocatorSize = 20;
    const bool fieldsFull = end.entriesOnThisDisk == 0xFFFF || end.totalEntries == 0xFFFF
        || end.directorySize == 0xFFFFFFFF || end.directoryOffset == 0xFFFFFFFF;
    unsigned char signature[4];
    return fieldsFull && endOffset >= kLocatorSize && device.seek(endOffset - kLocatorSize)
        && device.read(reinterpret_cast<char*>(signature), 4) == 4
        && VxZip::read32(signature) == kZip64LocatorSignature;
}

} // namespace

SVxZipDirectory VxReadZipDirectory(CVxIODevice& device)
{
    const CVxMessageLogger log;
    SVxZipDirectory directory;
    if (!startsWithLocalHeader(device)) {
        log.warning("Zip: not a zip file!");
        return directory;
    }
    directory.state = SVxZipDirectory::Damaged;
    SVxZipEndOfDirectory end;
    int trailing = 0;
    std::int64_t endOffset = 0;
    if (!findEndRecord(device, end, trailing, endOffset)) {
        log.warning("Zip: EndOfDirectory not found");
        return directory;
    }
    if (end.commentLength != trailing)
        log.warning("Zip: failed to parse zip file.");
    if (needsZip64(device, end, endOffset)) {
        log.warning("Zip: The archive needs ZIP64, which is not supported.");
        directory.state = SVxZipDirectory::NeedsZip64;
    }

    CSequentialReader reader(device, end.directoryOffset);
    for (int i = 0; i < end.totalEntries; ++i) {
        SVxZipFileHeader header;
        if (!readRecord(reader, header))
            return directory;
        directory.headers.push_back(std::move(header));
    }
    if (directory.state == SVxZipDirectory::NeedsZip64)
        return directory;
    // A writer that counted past 65535 entries without ZIP64 kept only the count's low 16 bits.
    unsigned char next[4];
    if (reader.take(next, 4) && VxZip::read32(next) == VxZip::kCentralHeaderSignature) {
        log.warning("Zip: The directory holds more entries than its end record counts.");
        directory.state = SVxZipDirectory::NeedsZip64;
        return directory;
    }
    directory.state = SVxZipDirectory::Complete;
    return directory;
}
