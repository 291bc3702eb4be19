#include "CVxBuffer.h"
#include "CVxInflateDeviceReader_p.h"
#include "LoggerTest.h"
#include "RawDeflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A device over bytes of its own, open for reading.
struct SReadBuffer {
    explicit SReadBuffer(const std::string& bytes)
        : array(bytes.data(), int(bytes.size()))
    {
        buffer.open(CVxIODevice::ReadOnly);
    }

    CVxByteArray array;
    CVxBuffer buffer { &array };
};

// Everything the reader gives in reads of chunk bytes, up to its first empty read.
std::string drain(CVxInflateDeviceReader& reader, int chunk)
{
    std::string out;
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    for (int n; (n = reader.read(buffer.data(), chunk)) > 0;)
        out.append(buffer.data(), std::size_t(n));
    return out;
}

class CVxInflateDeviceReaderTest : public LoggerTest { };

TEST_F(CVxInflateDeviceReaderTest, InflatesWholeStreamsWhateverTheBufferAndChunkSizes)
{
    const struct Case {
        const char* name;
        std::string content;
        int level;
    } contents[] = {
        { "empty", std::string(), -1 },
        { "text", compressibleText(100000), -1 },
        { "random", randomBytes(70000), -1 },
        { "stored blocks", randomBytes(70000, 7), 0 },
    };
    // A one-byte input buffer hands the stream its block headers a byte at a time.
    const int bufferSizes[] = { 1, 5, 16384 };
    const int chunks[] = { 1, 4096, 16384 };
    for (const Case& c : contents) {
        const std::string stream = rawDeflate(c.content, c.level);
        for (int bufferSize : bufferSizes) {
            for (int chunk : chunks) {
                if (chunk == 1 && c.content.size() > 10000 && bufferSize != 16384)
                    continue; // a byte at a time through a tiny buffer proves nothing more
                SCOPED_TRACE(
                    std::string(c.name) + " buffer " + std::to_string(bufferSize) + " chunk " + std::to_string(chunk));
                SReadBuffer device(stream);
                CVxInflateDeviceReader reader(&device.buffer, bufferSize, std::int64_t(stream.size()));
                EXPECT_EQ(drain(reader, chunk), c.content);
                EXPECT_TRUE(reader.isFinished());
                EXPECT_EQ(device.buffer.pos(), std::int64_t(stream.size()));
            }
        }
    }
}

TEST_F(CVxInflateDeviceReaderTest, ReadsNoFurtherThanTheInputBudget)
{
    const std::string content = compressibleText(50000);
    const std::string stream = rawDeflate(content);
    SReadBuffer device(stream + "PK\x01\x02 the central directory follows");
    CVxInflateDeviceReader reader(&device.buffer, 1000, std::int64_t(stream.size()));
    EXPECT_EQ(drain(reader, 4096), content);
    EXPECT_EQ(device.buffer.pos(), std::int64_t(stream.size()));
}

TEST_F(CVxInflateDeviceReaderTest, StreamCutShortEndsUnfinished)
{
    const std::string content = randomBytes(40000);
    const std::string stream = rawDeflate(content);
    const std::int64_t cut = std::int64_t(stream.size()) - 10;
    SReadBuffer device(stream);
    CVxInflateDeviceReader reader(&device.buffer, 16384, cut);
    const std::string out = drain(reader, 16384);
    EXPECT_LT(out.size(), content.size());
    EXPECT_EQ(out, content.substr(0, out.size()));
    EXPECT_FALSE(reader.isFinished());
    EXPECT_EQ(device.buffer.pos(), cut);
}

TEST_F(CVxInflateDeviceReaderTest, CorruptDataLogsOnceAndThenGivesNothing)
{
    // Block type 3 does not exist.
    SReadBuffer device(std::string("\x07\x00\x00\x00", 4));
    CVxInflateDeviceReader reader(&device.buffer, 16, 4);
    char out[64];
    int n = -1;
    EXPECT_EQ(debugOutputOf([&] { n = reader.read(out, sizeof out); }), "Failed to inflate. error code:-3\n");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(debugOutputOf([&] { n = reader.read(out, sizeof out); }), "");
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(reader.isFinished());
}

TEST_F(CVxInflateDeviceReaderTest, ZeroesTheRoomItDoesNotFill)
{
    const std::string stream = rawDeflate("abc");
    SReadBuffer device(stream);
    CVxInflateDeviceReader reader(&device.buffer, 16, std::int64_t(stream.size()));
    std::string out(8, 'x');
    EXPECT_EQ(reader.read(&out[0], int(out.size())), 3);
    EXPECT_EQ(out, std::string("abc\0\0\0\0\0", 8));
}

TEST_F(CVxInflateDeviceReaderTest, WithoutDeviceIsFinishedAndGivesNothing)
{
    CVxInflateDeviceReader reader(nullptr, 16, 100);
    char out[16];
    EXPECT_TRUE(reader.isFinished());
    EXPECT_EQ(reader.read(out, sizeof out), 0);
}

} // namespace
