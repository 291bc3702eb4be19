#include "CVxCafFile.h"

#include "CVxMessageLogger.h"

#include <climits>
#include <cstring>

namespace {

constexpr std::uint32_t kHeaderSize = 64;
constexpr std::uint64_t kFrameRecordSize = 16;
constexpr std::uint32_t kMostLoopMode = 3;

// The fields of the 64-byte header after its signature, version and size, which are checked first.
// Integers are stored little-endian; the word at offset 52 is stored as some value minus one and
// means nothing to a reader.
struct SVxCafHeader {
    char payloadKind[4];
    std::uint32_t payloadFlags;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t pixelAspectNum;
    std::uint32_t pixelAspectDen;
    std::uint32_t frameRateNum;
    std::uint32_t frameRateDen;
    std::uint32_t frameCount;
    std::uint32_t defaultLoopMode;
    std::uint64_t frameIndexOffset;
};

std::uint32_t u32At(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

std::uint64_t u64At(const unsigned char* bytes)
{
    return std::uint64_t(u32At(bytes)) | std::uint64_t(u32At(bytes + 4)) << 32;
}

SVxCafHeader decodeHeader(const unsigned char* bytes)
{
    SVxCafHeader header;
    std::memcpy(header.payloadKind, bytes + 12, 4);
    header.payloadFlags = u32At(bytes + 16);
    header.width = u32At(bytes + 20);
    header.height = u32At(bytes + 24);
    header.pixelAspectNum = u32At(bytes + 28);
    header.pixelAspectDen = u32At(bytes + 32);
    header.frameRateNum = u32At(bytes + 36);
    header.frameRateDen = u32At(bytes + 40);
    header.frameCount = u32At(bytes + 44);
    header.defaultLoopMode = u32At(bytes + 48);
    header.frameIndexOffset = u64At(bytes + 56);
    return header;
}

int imageFormatOf(const char* kind)
{
    if (std::memcmp(kind, "JPEG", 4) == 0)
        return VxCafImageFormatJpeg;
    if (std::memcmp(kind, "PNG ", 4) == 0)
        return VxCafImageFormatPng;
    if (std::memcmp(kind, "MP4 ", 4) == 0)
        return VxCafImageFormatMp4;
    return -1;
}

// A ratio term of the file as an int; 0 (invalid) when it does not fit.
int ratioTerm(std::uint32_t term)
{
    return term > std::uint32_t(INT_MAX) ? 0 : int(term);
}

} // namespace

bool CVxCafFile::readHeader()
{
    unsigned char bytes[kHeaderSize];
    if (m_file.read(reinterpret_cast<char*>(bytes), 12) != 12)
        return false;
    if (std::memcmp(bytes, ".CAF", 4) != 0) {
        CVxMessageLogger().error() << "Invalid signature in " << m_path;
        return false;
    }
    const std::uint32_t version = u32At(bytes + 4);
    if (version != 1 && version != 2) {
        CVxMessageLogger().error() << "Unsupported file version(" << version << ") in " << m_path;
        return false;
    }
    if (u32At(bytes + 8) != kHeaderSize) {
        CVxMessageLogger().error() << "Invalid header size in " << m_path;
        return false;
    }
    if (!m_file.seek(0) || m_file.read(reinterpret_cast<char*>(bytes), kHeaderSize) != kHeaderSize)
        return false;
    const SVxCafHeader header = decodeHeader(bytes);
    m_imageFormat = imageFormatOf(header.payloadKind);
    if (m_imageFormat < 0) {
        CVxMessageLogger().error() << "Invalid image format in " << m_path;
        return false;
    }
    m_payloadFlags = version == 2 ? header.payloadFlags : 0;
    if (header.width == 0 || header.height == 0 || header.width > INT_MAX || header.height > INT_MAX) {
        CVxMessageLogger().error() << "Invalid image size in " << m_path;
        return false;
    }
    m_width = std::int32_t(header.width);
    m_height = std::int32_t(header.height);
    m_pixelAspectRatio = { ratioTerm(header.pixelAspectNum), ratioTerm(header.pixelAspectDen) };
    if (m_pixelAspectRatio.num == 0 || m_pixelAspectRatio.den == 0) {
        CVxMessageLogger().error() << "Invalid pixel aspect ratio in " << m_path;
        m_pixelAspectRatio = { 1, 1 };
    }
    VxReduceRational(&m_pixelAspectRatio);
    m_frameRate = { ratioTerm(header.frameRateNum), ratioTerm(header.frameRateDen) };
    if (m_frameRate.num == 0 || m_frameRate.den == 0) {
        CVxMessageLogger().error() << "Invalid frame rate in " << m_path;
        m_frameRate = { 1, 1 };
    }
    m_headerFrameCount = header.frameCount;
    m_durationMs = float(m_frameRate.den) / float(m_frameRate.num) * 1000.0f * float(m_headerFrameCount);
    m_defaultLoopMode = std::int32_t(header.defaultLoopMode);
    if (header.defaultLoopMode > kMostLoopMode) {
        CVxMessageLogger().error() << "Invalid default loop mode format in " << m_path;
        m_defaultLoopMode = 0;
    }
    m_frameIndexOffset = header.frameIndexOffset;
    if (m_frameIndexOffset < kHeaderSize) {
        CVxMessageLogger().error() << "Invalid frame index table offset in " << m_path;
        return false;
    }
    if (!frameIndexFits()) {
        CVxMessageLogger().error() << "Frame index table lies beyond the end of " << m_path;
        return false;
    }
    return true;
}

bool CVxCafFile::frameIndexFits() const
{
    const std::uint64_t fileSize = std::uint64_t(m_fileSize);
    const std::uint64_t tableSize = kFrameRecordSize * m_headerFrameCount;
    return m_frameIndexOffset <= fileSize && tableSize <= fileSize - m_frameIndexOffset;
}

bool CVxCafFile::recordFits(const SFrameRecord& record) const
{
    return record.offset >= 0 && record.offset <= m_fileSize
        && record.size <= std::uint64_t(m_fileSize - record.offset);
}

bool CVxCafFile::loadFrameIndex()
{
    if (m_headerFrameCount == 0 || !m_frameIndex.empty())
        return true;
    const std::int64_t offset = std::int64_t(m_frameIndexOffset);
    if (m_file.pos() != offset && !m_file.seek(offset))
        return false;
    // Bounded by the file size, which frameIndexFits checked when the header was read.
    const std::int64_t tableSize = std::int64_t(kFrameRecordSize * m_headerFrameCount);
    std::vector<unsigned char> table;
    try {
        table.resize(std::size_t(tableSize));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (m_file.read(reinterpret_cast<char*>(table.data()), tableSize) != tableSize)
        return false;
    m_frameIndex.reserve(m_headerFrameCount);
    for (std::uint32_t i = 0; i < m_headerFrameCount; ++i) {
        const unsigned char* record = table.data() + kFrameRecordSize * i;
        m_frameIndex.push_back({ std::int64_t(u64At(record)), u32At(record + 8) });
    }
    return true;
}
