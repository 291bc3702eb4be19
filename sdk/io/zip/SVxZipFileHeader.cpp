#include "SVxZipFileHeader_p.h"

std::uint16_t VxZip::read16(const unsigned char* bytes)
{
    return std::uint16_t(bytes[0] | (bytes[1] << 8));
}

std::uint32_t VxZip::read32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16)
        | (std::uint32_t(bytes[3]) << 24);
}

void VxZip::write16(unsigned char* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

void VxZip::write32(unsigned char* bytes, std::uint32_t value)
{
    VxZip::write16(bytes, std::uint16_t(value));
    VxZip::write16(bytes + 2, std::uint16_t(value >> 16));
}

namespace {

// The 26 bytes that the local header shares with the central header from its offset 6 on.
struct SSharedFields {
    std::uint16_t versionNeeded;
    std::uint16_t generalPurposeFlags;
    std::uint16_t compressionMethod;
    std::uint32_t lastModified;
    std::uint32_t crc32;
    std::uint32_t compressedSize;
    std::uint32_t uncompressedSize;
    std::uint16_t fileNameLength;
    std::uint16_t extraFieldLength;
};

template <typename Record> SSharedFields sharedFieldsOf(const Record& record)
{
    return { record.versionNeeded, record.generalPurposeFlags, record.compressionMethod, record.lastModified,
        record.crc32, record.compressedSize, record.uncompressedSize, record.fileNameLength, record.extraFieldLength };
}

template <typename Record> void setSharedFields(Record& record, const SSharedFields& fields)
{
    record.versionNeeded = fields.versionNeeded;
    record.generalPurposeFlags = fields.generalPurposeFlags;
    record.compressionMethod = fields.compressionMethod;
    record.lastModified = fields.lastModified;
    record.crc32 = fields.crc32;
    record.compressedSize = fields.compressedSize;
    record.uncompressedSize = fields.uncompressedSize;
    record.fileNameLength = fields.fileNameLength;
    record.extraFieldLength = fields.extraFieldLength;
}

SSharedFields readSharedFields(const unsigned char* bytes)
{
    return { VxZip::read16(bytes), VxZip::read16(bytes + 2), VxZip::read16(bytes + 4), VxZip::read32(bytes + 6),
        VxZip::read32(bytes + 10), VxZip::read32(bytes + 14), VxZip::read32(bytes + 18), VxZip::read16(bytes + 22),
        VxZip::read16(bytes + 24) };
}

void writeSharedFields(unsigned char* bytes, const SSharedFields& fields)
{
    VxZip::write16(bytes, fields.versionNeeded);
    VxZip::write16(bytes + 2, fields.generalPurposeFlags);
    VxZip::write16(bytes + 4, fields.compressionMethod);
    VxZip::write32(bytes + 6, fields.lastModified);
    VxZip::write32(bytes + 10, fields.crc32);
    VxZip::write32(bytes + 14, fields.compressedSize);
    VxZip::write32(bytes + 18, fields.uncompressedSize);
    VxZip::write16(bytes + 22, fields.fileNameLength);
    VxZip::write16(bytes + 24, fields.extraFieldLength);
}

} // namespace

SVxZipCentralFileHeader SVxZipCentralFileHeader::fromBytes(const unsigned char* bytes)
{
    SVxZipCentralFileHeader header;
    header.signature = VxZip::read32(bytes);
    header.versionMadeBy = VxZip::read16(bytes + 4);
    setSharedFields(header, readSharedFields(bytes + 6));
    header.fileCommentLength = VxZip::read16(bytes + 32);
    header.diskNumberStart = VxZip::read16(bytes + 34);
    header.internalAttributes = VxZip::read16(bytes + 36);
    header.externalAttributes = VxZip::read32(bytes + 38);
    header.localHeaderOffset = VxZip::read32(bytes + 42);
    return header;
}

void SVxZipCentralFileHeader::toBytes(unsigned char* bytes) const
{
    VxZip::write32(bytes, signature);
    VxZip::write16(bytes + 4, versionMadeBy);
    writeSharedFields(bytes + 6, sharedFieldsOf(*this));
    VxZip::write16(bytes + 32, fileCommentLength);
    VxZip::write16(bytes + 34, diskNumberStart);
    VxZip::write16(bytes + 36, internalAttributes);
    VxZip::write32(bytes + 38, externalAttributes);
    VxZip::write32(bytes + 42, localHeaderOffset);
}

SVxZipLocalFileHeader SVxZipLocalFileHeader::fromBytes(const unsigned char* bytes)
{
    SVxZipLocalFileHeader header;
    header.signature = VxZip::read32(bytes);
    setSharedFields(header, readSharedFields(bytes + 4));
    return header;
}

SVxZipLocalFileHeader SVxZipLocalFileHeader::fromCentral(const SVxZipCentralFileHeader& central)
{
    SVxZipLocalFileHeader header;
    setSharedFields(header, sharedFieldsOf(central));
    return header;
}

void SVxZipLocalFileHeader::toBytes(unsigned char* bytes) const
{
    VxZip::write32(bytes, signature);
    writeSharedFields(bytes + 4, sharedFieldsOf(*this));
}

SVxZipEndOfDirectory SVxZipEndOfDirectory::fromBytes(const unsigned char* bytes)
{
    SVxZipEndOfDirectory record;
    record.signature = VxZip::read32(bytes);
    record.thisDisk = VxZip::read16(bytes + 4);
    record.directoryDisk = VxZip::read16(bytes + 6);
    record.entriesOnThisDisk = VxZip::read16(bytes + 8);
    record.totalEntries = VxZip::read16(bytes + 10);
    record.directorySize = VxZip::read32(bytes + 12);
    record.directoryOffset = VxZip::read32(bytes + 16);
    record.commentLength = VxZip::read16(bytes + 20);
    return record;
}

void SVxZipEndOfDirectory::toBytes(unsigned char* bytes) const
{
    VxZip::write32(bytes, signature);
    VxZip::write16(bytes + 4, thisDisk);
    VxZip::write16(bytes + 6, directoryDisk);
    VxZip::write16(bytes + 8, entriesOnThisDisk);
    VxZip::write16(bytes + 10, totalEntries);
    VxZip::write32(bytes + 12, directorySize);
    VxZip::write32(bytes + 16, directoryOffset);
    VxZip::write16(bytes + 20, commentLength);
}
