#include "CVxZipEntryLocator_p.h"

#include "CVxIODevice.h"
#include "CVxMessageLogger.h"

#include <algorithm>

namespace {

constexpr std::int64_t kLocatorWindowSize = 65536;

} // namespace

CVxZipEntryLocator::CVxZipEntryLocator(CVxIODevice& device)
    : m_device(device)
    , m_deviceSize(device.size())
{
}

const unsigned char* CVxZipEntryLocator::localHeaderAt(std::int64_t offset)
{
    const std::int64_t end = offset + SVxZipLocalFileHeader::Size;
    if (offset < m_windowStart || end > m_windowStart + std::int64_t(m_window.size())) {
        m_window.resize(std::size_t(kLocatorWindowSize));
        const std::int64_t n
            = m_device.seek(offset) ? m_device.read(reinterpret_cast<char*>(m_window.data()), kLocatorWindowSize) : -1;
        m_window.resize(std::size_t(std::max<std::int64_t>(n, 0)));
        m_windowStart = offset;
        if (end > m_windowStart + std::int64_t(m_window.size()))
            return nullptr;
    }
    return m_window.data() + (offset - m_windowStart);
}

bool CVxZipEntryLocator::locate(const SVxZipFileHeader& header, SVxZipEntryData& data)
{
    const CVxMessageLogger log;
    if (header.h.versionNeeded > VxZip::kVersionNeeded) {
        log.warning(
            "Zip: an implementation of zip format version %d is needed to extract the data.", header.h.versionNeeded);
        return false;
    }
    const std::int64_t localHeaderOffset = header.h.localHeaderOffset;
    const unsigned char* bytes = localHeaderAt(localHeaderOffset);
    if (!bytes || VxZip::read32(bytes) != VxZip::kLocalHeaderSignature) {
        log.warning("Zip: No local header for %s at %lld.", header.fileName.constData(),
            static_cast<long long>(localHeaderOffset));
        return false;
    }
    const SVxZipLocalFileHeader local = SVxZipLocalFileHeader::fromBytes(bytes);
    if (header.h.generalPurposeFlags & VxZip::Encrypted) {
        log.warning("Zip: Unsupported encryption method is needed to extract the data.");
        return false;
    }
    if (local.compressionMethod != VxZip::Stored && local.compressionMethod != VxZip::Deflated) {
        log.warning("Zip: Unsupported compression method %d is needed to extract the data.", local.compressionMethod);
        return false;
    }
    data.localHeaderOffset = localHeaderOffset;
    data.dataOffset = localHeaderOffset + SVxZipLocalFileHeader::Size + local.fileNameLength + local.extraFieldLength;
    data.method = local.compressionMethod;
    data.compressedSize = header.h.compressedSize;
    data.uncompressedSize = header.h.uncompressedSize;
    if (data.dataEnd() > m_deviceSize) {
        log.warning("Zip: The data of %s lie outside the archive.", header.fileName.constData());
        return false;
    }
    return true;
}

bool VxZipEntryContentMatches(const SVxZipFileHeader& header, std::uint32_t crc32, std::int64_t size)
{
    if (size != header.h.uncompressedSize) {
        CVxMessageLogger().warning("Zip: %s holds %lld bytes instead of %u.", header.fileName.constData(),
            static_cast<long long>(size), header.h.uncompressedSize);
        return false;
    }
    if (crc32 != header.h.crc32) {
        CVxMessageLogger().warning("Zip: CRC-32 mismatch in %s.", header.fileName.constData());
        return false;
    }
    return true;
}

void VxZipReportEntryTooLong(const SVxZipFileHeader& header)
{
    CVxMessageLogger().warning(
        "Zip: %s holds more than the %u bytes it declares.", header.fileName.constData(), header.h.uncompressedSize);
}
