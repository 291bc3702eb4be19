#pragma once

#include "CVxByteArray.h"

#include <cstdint>

// The records of a zip archive as the reader and the writer share them: little-endian, with 32-bit
// sizes and offsets (no ZIP64), one disk. Each fixed-size record converts to and from its exact
// stored bytes; fromBytes reads and toBytes writes exactly Size bytes. Plain values.
namespace VxZip {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054B50;

enum GeneralPurposeFlag : std::uint16_t { Encrypted = 0x0001, Utf8Name = 0x0800 };
enum CompressionMethod : std::uint16_t { Stored = 0, Deflated = 8 };

// The host of the version-made-by field's high byte.
enum Host : std::uint8_t { HostFat = 0, HostUnix = 3, HostHpfs = 6, HostNtfs = 11, HostVfat = 14 };

// The newest format version the reader implements: 2.0, deflate without ZIP64.
constexpr std::uint16_t kVersionNeeded = 20;

std::uint16_t read16(const unsigned char* bytes);
std::uint32_t read32(const unsigned char* bytes);
void write16(unsigned char* bytes, std::uint16_t value);
void write32(unsigned char* bytes, std::uint32_t value);

} // namespace VxZip

// The central directory file header.
struct SVxZipCentralFileHeader {
    static constexpr int Size = 46;

    std::uint32_t signature = VxZip::kCentralHeaderSignature;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t versionNeeded = 0;
    std::uint16_t generalPurposeFlags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint32_t lastModified = 0; // DOS time in the low half, date in the high half
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t fileNameLength = 0;
    std::uint16_t extraFieldLength = 0;
    std::uint16_t fileCommentLength = 0;
    std::uint16_t diskNumberStart = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;

    static SVxZipCentralFileHeader fromBytes(const unsigned char* bytes);
    void toBytes(unsigned char* bytes) const;

    std::uint8_t host() const { return std::uint8_t(versionMadeBy >> 8); }
};

// The local file header: the central header's fields from version needed through the extra field
// length, behind its own signature. The name and the extra field follow it, then the data.
struct SVxZipLocalFileHeader {
    static constexpr int Size = 30;

    std::uint32_t signature = VxZip::kLocalHeaderSignature;
    std::uint16_t versionNeeded = 0;
    std::uint16_t generalPurposeFlags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint32_t lastModified = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t fileNameLength = 0;
    std::uint16_t extraFieldLength = 0;

    static SVxZipLocalFileHeader fromBytes(const unsigned char* bytes);
    static SVxZipLocalFileHeader fromCentral(const SVxZipCentralFileHeader& central);
    void toBytes(unsigned char* bytes) const;
};

// The end of central directory record; the archive comment follows it.
struct SVxZipEndOfDirectory {
    static constexpr int Size = 22;

    std::uint32_t signature = VxZip::kEndOfDirectorySignature;
    std::uint16_t thisDisk = 0;
    std::uint16_t directoryDisk = 0;
    std::uint16_t entriesOnThisDisk = 0;
    std::uint16_t totalEntries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
    std::uint16_t commentLength = 0;

    static SVxZipEndOfDirectory fromBytes(const unsigned char* bytes);
    void toBytes(unsigned char* bytes) const;
};

// One entry of the central directory, in archive order: the fixed header and the three variable
// fields that follow it.
struct SVxZipFileHeader {
    SVxZipCentralFileHeader h;
    CVxByteArray fileName;
    CVxByteArray extraField;
    CVxByteArray fileComment;
};
