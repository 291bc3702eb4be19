#include "VxZipEntryData.h"

#include "CVxIODevice.h"
#include "CVxMessageLogger.h"

bool VxLocateZipEntryData(CVxIODevice& device, const SVxZipFileHeader& header, SVxZipEntryData& data)
{
    const CVxMessageLogger log;
    if (header.h.versionNeeded > VxZip::kVersionNeeded) {
        log.warning(
            "Zip: .ZIP specification version %d implementationis needed to extract the data.", header.h.versionNeeded);
        return false;
    }
    unsigned char bytes[SVxZipLocalFileHeader::Size];
    const std::int64_t localHeaderOffset = header.h.localHeaderOffset;
    if (!device.seek(localHeaderOffset)
        || device.read(reinterpret_cast<char*>(bytes), SVxZipLocalFileHeader::Size) != SVxZipLocalFileHeader::Size
        || VxZip::read32(bytes) != VxZip::kLocalHeaderSignature) {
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
    data.crc32 = header.h.crc32;
    if (data.dataEnd() > device.size() || !device.seek(data.dataOffset)) {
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
