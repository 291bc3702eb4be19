/*
 * Feeds unzipSingleEntry whole archives and checks both the bytes it returns and the exact text it
 * logs. Sound archives come from buildTestZip, and broken ones either use its overrides or are
 * patched afterwards at known header offsets. An empty result alone does not tell success from
 * refusal, so the log is compared in every case of the table.
 */
#include "VxUnzipSingleEntry.h"
#include "LoggerTest.h"
#include "RawDeflate.h"
#include "TestZipArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// TEST_F takes the suite's name from the fixture class, so this adds nothing to LoggerTest but a
// name.
class VxUnzipSingleEntryTest : public LoggerTest { };

TEST_F(VxUnzipSingleEntryTest, GivesTheOnlyEntryOrNothingWithTheReasonLogged)
{
    const std::string content = compressibleText(30000);
    const STestZipEntry deflated = STestZipEntry::file("model.bin", content);
    const STestZipEntry stored = deflated.withMethod(0);
    const std::string deflatedStream = rawDeflate(content);
    const std::string plain = buildTestZip({ deflated });
    // Zeroes bytes 100 to 299 without changing the length, so all offsets still hold. The entry's
    // data starts at 39, after 30 header bytes and the 9 of "model.bin", so the damage begins
    // inside the stream.
    const std::string cutData = plain.substr(0, 100) + std::string(200, '\0') + plain.substr(300);
    // The name length field, at 28 in the central header, claims more than the archive holds.
    std::string longName = plain;
    longName.replace(plain.find("PK\x01\x02") + 28, 2, "\xFF\xFF", 2);
    // 65537 entries, which an end record that keeps the count's low 16 bits counts as one.
    std::vector<STestZipEntry> many(65537, STestZipEntry::file("e", "").withMethod(0));
    // The first entry has real content, so the empty result expected below shows that it was not
    // extracted on the strength of the wrapped count.
    many.front() = stored;

    // Two rows do not follow the pattern of content with a silent log or nothing with a reason.
    // "comment length off" has four uncounted bytes at the end, logs a complaint and still gives
    // the content, while "two entries" gives nothing and logs nothing. "no end record" drops the
    // last 22 bytes, the size of that record without a comment. The sizes 29999 and 30001 lie one
    // to either side of the real 30000.
    const struct Case {
        const char* name;
        std::string archive;
        std::string expected;
        std::string log;
    } cases[] = {
        { "deflated", plain, content, "" },
        { "stored", buildTestZip({ stored }), content, "" },
        { "empty entry", buildTestZip({ STestZipEntry::file("e", "") }), "", "" },
        { "archive comment", buildTestZip({ deflated }, { "ten bytes!", "" }), content, "" },
        { "comment length off", buildTestZip({ deflated }, { "", "junk" }), content,
            "Zip: failed to parse zip file.\n" },
        { "two entries", buildTestZip({ deflated, STestZipEntry::file("b", "b") }), "", "" },
        { "more entries than counted", buildTestZip(many), "",
            "Zip: The directory holds more entries than its end record counts.\n" },
        { "not an archive", "plain text, long enough to hold an end record", "", "Zip: not a zip file!\n" },
        { "no end record", plain.substr(0, plain.size() - 22), "", "Zip: EndOfDirectory not found\n" },
        { "name past the end", longName, "", "Zip: Failed to read filename from zip index, index may be incomplete\n" },
        { "encrypted", buildTestZip({ deflated.withFlags(0x0801) }), "",
            "Zip: Unsupported encryption method is needed to extract the data.\n" },
        { "method 12", buildTestZip({ stored.withMethod(12) }), "",
            "Zip: Unsupported compression method 12 is needed to extract the data.\n" },
        { "newer version", buildTestZip({ deflated.withVersionNeeded(45) }), "",
            "Zip: an implementation of zip format version 45 is needed to extract the data.\n" },
        { "wrong crc", buildTestZip({ deflated.withCrc(crcOf(content) ^ 1) }), "",
            "Zip: CRC-32 mismatch in model.bin.\n" },
        { "inflates past its declared size", buildTestZip({ deflated.withUncompressedSize(29999) }), "",
            "Zip: model.bin holds more than the 29999 bytes it declares.\n" },
        { "inflates short of its declared size", buildTestZip({ deflated.withUncompressedSize(30001) }), "",
            "Zip: model.bin holds 30000 bytes instead of 30001.\n" },
        { "declares more than deflate can hold", buildTestZip({ deflated.withUncompressedSize(0xFFFFFFF0) }), "",
            "Zip: model.bin declares 4294967280 bytes, more than its data can hold.\n" },
        { "stored cut to its declared size", buildTestZip({ stored.withUncompressedSize(10) }), "",
            "Zip: CRC-32 mismatch in model.bin.\n" },
        { "corrupt stream", cutData, "", "Zip: Z_DATA_ERROR: Input data is corrupted\n" },
        { "stream cut short", buildTestZip({ deflated.withData(deflatedStream.substr(0, 100)) }), "",
            "Zip: Z_DATA_ERROR: Input data is corrupted\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVxByteArray result;
        // The length is passed explicitly because the archives contain zero bytes.
        const CVxByteArray archive(c.archive.data(), int(c.archive.size()));
        EXPECT_EQ(debugOutputOf([&] { result = unzipSingleEntry(archive); }), c.log);
        // Comparing inside EXPECT_TRUE keeps a failure message down to the two sizes instead of
        // printing 30000 bytes.
        EXPECT_TRUE(std::string(result.constData(), std::size_t(result.size())) == c.expected)
            << result.size() << " bytes instead of " << c.expected.size();
    }
}

TEST_F(VxUnzipSingleEntryTest, DataOutsideTheArchiveAreRefused)
{
    std::string archive = buildTestZip({ STestZipEntry::file("a", compressibleText(1000)) });
    // The local header's offset field, at 42 in the central header that follows the entry.
    const std::size_t central = archive.find("PK\x01\x02");
    // In little-endian order these are 0x7FFFFFF0 and 16. The first is far past the end, and
    // adding the 30 bytes of a local header to it would exceed a signed 32-bit int. The second is
    // inside the archive, but in the middle of the first local header, where no signature starts.
    for (const char* offset : { "\xF0\xFF\xFF\x7F", "\x10\x00\x00\x00" }) {
        SCOPED_TRACE(offset);
        std::string moved = archive;
        // The count of 4 is needed because the second offset contains zero bytes, which would end
        // a plain C string.
        moved.replace(central + 42, 4, offset, 4);
        CVxByteArray result;
        const std::string log
            = debugOutputOf([&] { result = unzipSingleEntry(CVxByteArray(moved.data(), int(moved.size()))); });
        EXPECT_TRUE(result.isEmpty());
        EXPECT_NE(log.find("Zip: No local header for a at"), std::string::npos) << log;
    }
}

} // namespace
