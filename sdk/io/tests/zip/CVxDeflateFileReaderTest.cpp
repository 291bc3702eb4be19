#include "CTemporaryFolder.h"
#include "CVxDeflateFileReader_p.h"
#include "LoggerTest.h"
#include "RawDeflate.h"
#include "VxRawInflate_p.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

struct SDeflated {
    std::string stream;
    std::uint32_t crc = 0;
    int calls = 0;
};

// Everything the reader gives in reads of capacity bytes until it says it has finished.
SDeflated drain(CVxDeflateFileReader& reader, std::int64_t capacity, std::uint32_t crc = 0)
{
    SDeflated out;
    out.crc = crc;
    std::vector<char> buffer(static_cast<std::size_t>(capacity));
    while (!reader.isFinished() && out.calls < 1000000) {
        const std::int64_t n = reader.read(buffer.data(), capacity, out.crc);
        out.stream.append(buffer.data(), std::size_t(n));
        ++out.calls;
    }
    return out;
}

std::string inflated(const std::string& stream, std::size_t size)
{
    std::string out(size + 1, '\0');
    std::uint32_t produced = std::uint32_t(out.size());
    EXPECT_EQ(rawInflate(reinterpret_cast<std::uint8_t*>(&out[0]), produced,
                  reinterpret_cast<const std::uint8_t*>(stream.data()), std::uint32_t(stream.size())),
        Z_OK);
    out.resize(produced);
    return out;
}

class CVxDeflateFileReaderTest : public LoggerTest {
protected:
    CTemporaryFolder folder;
};

TEST_F(CVxDeflateFileReaderTest, DeflatesFilesAndTheirCrcWhateverTheBufferSizes)
{
    const struct Case {
        const char* name;
        std::string content;
    } contents[] = {
        { "text", compressibleText(100000) },
        { "random", randomBytes(70000) },
        { "one byte", "x" },
    };
    const struct Sizes {
        int bufferSize;
        std::int64_t capacity;
    } sizes[] = { { 16384, 16384 }, { 1000, 7 }, { 65536, 100000 } };
    for (const Case& c : contents) {
        const CVxString path = folder.makeFile(c.name, c.content);
        for (const Sizes& s : sizes) {
            SCOPED_TRACE(std::string(c.name) + " buffer " + std::to_string(s.bufferSize));
            CVxDeflateFileReader reader(path, s.bufferSize);
            const SDeflated out = drain(reader, s.capacity);
            EXPECT_TRUE(inflated(out.stream, c.content.size()) == c.content);
            EXPECT_EQ(out.crc, crcOf(c.content));
        }
    }
}

TEST_F(CVxDeflateFileReaderTest, EmptyFileGivesTheTwoByteEmptyStream)
{
    CVxDeflateFileReader reader(folder.makeFile("empty"), 16384);
    const SDeflated out = drain(reader, 16384);
    EXPECT_EQ(out.stream, std::string("\x03\x00", 2));
    EXPECT_EQ(out.crc, 0u);
    EXPECT_EQ(out.calls, 1);
}

TEST_F(CVxDeflateFileReaderTest, SourceThatStopsShortEndsTheStreamWithWhatWasRead)
{
    const std::string content = randomBytes(100000);
    const CVxString path = folder.makeFile("shrinking", content);
    CVxDeflateFileReader reader(path, 1000);
    std::uint32_t crc = 0;
    char first[10];
    const std::int64_t firstCount = reader.read(first, sizeof first, crc);
    ::truncate(folder.bytesOf("shrinking").c_str(), 0);
    const SDeflated rest = drain(reader, 16384, crc);
    EXPECT_TRUE(reader.isFinished());
    // The file layer may have read ahead before the cut: what counts is a whole stream of a prefix.
    const std::string got = inflated(std::string(first, std::size_t(firstCount)) + rest.stream, content.size());
    EXPECT_GE(got.size(), 1000u);
    EXPECT_LT(got.size(), content.size());
    EXPECT_TRUE(got == content.substr(0, got.size()));
    EXPECT_EQ(rest.crc, crcOf(got));
}

TEST_F(CVxDeflateFileReaderTest, MissingSourceLogsAndIsFinishedAtOnce)
{
    const CVxString path = folder.pathOf("missing");
    std::unique_ptr<CVxDeflateFileReader> reader;
    EXPECT_EQ(debugOutputOf([&] { reader.reset(new CVxDeflateFileReader(path, 16384)); }),
        "Failed to open file " + utf8Of(path) + "\n");
    EXPECT_TRUE(reader->isFinished());
    char out[16];
    std::uint32_t crc = 0;
    EXPECT_EQ(reader->read(out, 16, crc), 0);
}

} // namespace
