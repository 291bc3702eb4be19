/*
 * Pins the byte layout of the zip records by writing each one to a buffer and comparing the result
 * with a literal hex string or with another record's bytes. The two header tests start from one
 * sample record, and every test finishes by decoding the bytes and encoding them again. The
 * literal catches a wrong offset or byte order, which a round trip alone would miss if reading and
 * writing shared the mistake.
 */
#include "SVxZipFileHeader_p.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives two lowercase digits per byte, high half first, so 0xCA becomes "ca" and character 2 * n
// belongs to byte n.
std::string hexOf(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// The bytes of a record read from bytes and written again.
template <typename Record> std::vector<unsigned char> reencoded(const std::vector<unsigned char>& bytes)
{
    // Only a pointer goes to fromBytes, so the input must hold at least Record::Size bytes.
    std::vector<unsigned char> again(Record::Size);
    Record::fromBytes(bytes.data()).toBytes(again.data());
    return again;
}

// No two fields share a value, so swapped fields show up in the hex.
SVxZipCentralFileHeader sampleCentralHeader()
{
    SVxZipCentralFileHeader h;
    h.versionMadeBy = 0x0314;
    h.versionNeeded = 0x0014;
    h.generalPurposeFlags = 0x0800;
    h.compressionMethod = 8;
    h.lastModified = 0x11223344;
    h.crc32 = 0xCAFEBABE;
    h.compressedSize = 0x01020304;
    h.uncompressedSize = 0x05060708;
    h.fileNameLength = 0x0009;
    h.extraFieldLength = 0x000A;
    h.fileCommentLength = 0x000B;
    h.diskNumberStart = 0x000C;
    h.internalAttributes = 0x000D;
    h.externalAttributes = 0x81FD0000;
    h.localHeaderOffset = 0xA0B0C0D0;
    return h;
}

TEST(SVxZipFileHeaderTest, CentralHeaderIsStoredLittleEndianAtItsOffsets)
{
    std::vector<unsigned char> bytes(SVxZipCentralFileHeader::Size);
    sampleCentralHeader().toBytes(bytes.data());
    EXPECT_EQ(hexOf(bytes),
        "504b0102"
        "1403"
        "1400"
        "0008"
        "0800"
        "44332211"
        "bebafeca"
        "04030201"
        "08070605"
        "0900"
        "0a00"
        "0b00"
        "0c00"
        "0d00"
        "0000fd81"
        "d0c0b0a0");
    EXPECT_EQ(reencoded<SVxZipCentralFileHeader>(bytes), bytes);
    // The host is the high byte of versionMadeBy: 0x0314 gives 3.
    EXPECT_EQ(SVxZipCentralFileHeader::fromBytes(bytes.data()).host(), 3);
}

TEST(SVxZipFileHeaderTest, LocalHeaderRepeatsTheCentralHeadersSharedFields)
{
    std::vector<unsigned char> central(SVxZipCentralFileHeader::Size);
    std::vector<unsigned char> local(SVxZipLocalFileHeader::Size);
    sampleCentralHeader().toBytes(central.data());
    SVxZipLocalFileHeader::fromCentral(sampleCentralHeader()).toBytes(local.data());
    EXPECT_EQ(hexOf(local).substr(0, 8), "504b0304");
    // The shared run is 26 bytes. It starts at 4 in the local header, behind the signature, and at
    // 6 in the central one, where the 2 bytes of versionMadeBy come first, so it ends at 32.
    EXPECT_EQ(std::vector<unsigned char>(local.begin() + 4, local.end()),
        std::vector<unsigned char>(central.begin() + 6, central.begin() + 32));
    EXPECT_EQ(reencoded<SVxZipLocalFileHeader>(local), local);
}

TEST(SVxZipFileHeaderTest, EndRecordRoundTrips)
{
    // The two disk numbers are left unset, and the expected zeros check their defaults.
    SVxZipEndOfDirectory record;
    record.entriesOnThisDisk = 3;
    record.totalEntries = 3;
    record.directorySize = 0x0102;
    record.directoryOffset = 0x030405;
    record.commentLength = 10;
    std::vector<unsigned char> bytes(SVxZipEndOfDirectory::Size);
    record.toBytes(bytes.data());
    EXPECT_EQ(hexOf(bytes),
        "504b0506"
        "0000"
        "0000"
        "0300"
        "0300"
        "02010000"
        "05040300"
        "0a00");
    EXPECT_EQ(reencoded<SVxZipEndOfDirectory>(bytes), bytes);
}

} // namespace
