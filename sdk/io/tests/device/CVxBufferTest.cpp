#include "CVxBuffer.h"
#include "LoggerTest.h"
#include "VxTestText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr std::int64_t kLargestArray = 0x7FFFFFE6;

// An array and a buffer over it, opened with mode.
struct SOpenBuffer {
    SOpenBuffer(const char* bytes, CVxIODevice::OpenMode mode)
        : array(bytes)
    {
        EXPECT_TRUE(buffer.open(mode)) << mode;
    }

    CVxByteArray array;
    CVxBuffer buffer { &array };
};

// Misuse answers with warnings, which the tests read from the debugger output.
class CVxBufferTest : public LoggerTest { };

TEST_F(CVxBufferTest, OpenModesGiveTheirAccessPositionAndContents)
{
    struct Case {
        CVxIODevice::OpenMode mode;
        bool readable, writable;
        std::int64_t pos;
        const char* contents;
    } cases[] = {
        { CVxIODevice::ReadOnly, true, false, 0, "abc" },
        { CVxIODevice::WriteOnly, false, true, 0, "abc" },
        { CVxIODevice::ReadWrite, true, true, 0, "abc" },
        { CVxIODevice::Append, false, true, 3, "abc" },
        { CVxIODevice::Truncate, false, true, 0, "" },
        { CVxIODevice::ReadOnly | CVxIODevice::Append, true, true, 3, "abc" },
        { CVxIODevice::ReadOnly | CVxIODevice::Truncate, true, true, 0, "" },
        { CVxIODevice::ReadOnly | CVxIODevice::Text, true, false, 0, "abc" },
        { 0x100 | CVxIODevice::WriteOnly, false, true, 0, "abc" },
    };
    for (const Case& c : cases) {
        CVxByteArray array("abc");
        CVxBuffer buffer(&array);
        ASSERT_TRUE(buffer.open(c.mode)) << c.mode;
        EXPECT_EQ(buffer.isReadable(), c.readable) << c.mode;
        EXPECT_EQ(buffer.isWritable(), c.writable) << c.mode;
        EXPECT_EQ(buffer.pos(), c.pos) << c.mode;
        EXPECT_EQ(bytesOf(array), c.contents) << c.mode;
    }
}

TEST_F(CVxBufferTest, OpenWithoutAccessIsRefused)
{
    for (CVxIODevice::OpenMode mode : { CVxIODevice::OpenMode(CVxIODevice::NotOpen),
             CVxIODevice::OpenMode(CVxIODevice::Text), CVxIODevice::OpenMode(0x100) }) {
        CVxBuffer buffer(nullptr);
        bool opened = true;
        EXPECT_EQ(debugOutputOf([&] { opened = buffer.open(mode); }), "CVxBuffer::open: Buffer access not specified\n");
        EXPECT_FALSE(opened) << mode;
        EXPECT_FALSE(buffer.isOpen()) << mode;
    }
}

TEST_F(CVxBufferTest, ReadsServeTheArrayInOrderAndStopAtItsEnd)
{
    SOpenBuffer b("abcdef", CVxIODevice::ReadOnly);
    EXPECT_EQ(bytesOf(b.buffer.read(4)), "abcd");
    EXPECT_EQ(bytesOf(b.buffer.read(4)), "ef");
    EXPECT_TRUE(b.buffer.atEnd());
    EXPECT_TRUE(b.buffer.read(4).isEmpty());
    ASSERT_TRUE(b.buffer.seek(1));
    EXPECT_EQ(bytesOf(b.buffer.readAll()), "bcdef");
    EXPECT_TRUE(b.buffer.readAll().isEmpty());
}

TEST_F(CVxBufferTest, WritesOverwriteFromThePositionAndGrowTheArray)
{
    SOpenBuffer b("abcdef", CVxIODevice::ReadWrite);
    ASSERT_TRUE(b.buffer.seek(2));
    EXPECT_EQ(b.buffer.write("XY"), 2);
    EXPECT_EQ(bytesOf(b.array), "abXYef");
    ASSERT_TRUE(b.buffer.seek(5));
    EXPECT_EQ(b.buffer.write("123"), 3);
    EXPECT_EQ(bytesOf(b.array), "abXYe123");
    EXPECT_EQ(b.buffer.pos(), 8);
    EXPECT_EQ(b.buffer.size(), 8);
    // Reading and writing share the one position.
    ASSERT_TRUE(b.buffer.seek(3));
    EXPECT_EQ(bytesOf(b.buffer.read(2)), "Ye");
    EXPECT_TRUE(b.buffer.putChar('!'));
    EXPECT_EQ(bytesOf(b.array), "abXYe!23");
}

TEST_F(CVxBufferTest, AppendWritesExtendTheArray)
{
    SOpenBuffer b("abc", CVxIODevice::Append);
    EXPECT_EQ(b.buffer.write("de"), 2);
    EXPECT_EQ(b.buffer.write("f"), 1);
    EXPECT_EQ(bytesOf(b.array), "abcdef");
}

TEST_F(CVxBufferTest, CopiesOfTheArrayNeverChange)
{
    CVxByteArray array("abc");
    const CVxByteArray copy = array;
    CVxBuffer buffer(&array);
    ASSERT_TRUE(buffer.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(buffer.write("X"), 1);
    EXPECT_EQ(bytesOf(array), "Xbc");
    EXPECT_EQ(bytesOf(copy), "abc");

    // Over raw bytes the first write makes an array of its own and leaves the bytes alone.
    const char raw[] = "xyz";
    CVxByteArray rawArray = CVxByteArray::fromRawData(raw, 3);
    CVxBuffer rawBuffer(&rawArray);
    ASSERT_TRUE(rawBuffer.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(rawBuffer.write("Q"), 1);
    EXPECT_EQ(bytesOf(rawArray), "Qyz");
    EXPECT_EQ(std::string(raw), "xyz");
}

TEST_F(CVxBufferTest, ContentsOutliveCloseAndReopen)
{
    CVxBuffer buffer(nullptr);
    ASSERT_TRUE(buffer.open(CVxIODevice::WriteOnly));
    EXPECT_EQ(buffer.write("hello"), 5);
    buffer.close();
    EXPECT_EQ(buffer.pos(), 0);
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesOf(buffer.readAll()), "hello");
    buffer.close();
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadWrite | CVxIODevice::Truncate));
    EXPECT_EQ(buffer.size(), 0);
}

TEST_F(CVxBufferTest, WritableSeekPastTheEndFillsTheGapWithZeros)
{
    SOpenBuffer b("abc", CVxIODevice::ReadWrite);
    EXPECT_TRUE(b.buffer.seek(6));
    EXPECT_EQ(bytesOf(b.array), std::string("abc\0\0\0", 6));
    EXPECT_EQ(b.buffer.pos(), 6);
    EXPECT_EQ(b.buffer.write("d"), 1);
    EXPECT_EQ(bytesOf(b.array), std::string("abc\0\0\0d", 7));
}

TEST_F(CVxBufferTest, SeeksOutsideAReadOnlyArrayOrBelowZeroAreRefused)
{
    struct Case {
        CVxIODevice::OpenMode mode;
        std::int64_t pos;
        const char* log;
    } cases[] = {
        { CVxIODevice::ReadOnly, 6, "CVxBuffer::seek: Invalid pos: 6\n" },
        { CVxIODevice::ReadOnly, -1, "CVxBuffer::seek: Invalid pos: -1\n" },
        { CVxIODevice::ReadWrite, -1, "CVxBuffer::seek: Invalid pos: -1\n" },
        // The message gives the position in 32 bits, as the array counts.
        { CVxIODevice::ReadOnly, (std::int64_t(1) << 32) + 6, "CVxBuffer::seek: Invalid pos: 6\n" },
        { CVxIODevice::ReadOnly, std::numeric_limits<std::int64_t>::max(), "CVxBuffer::seek: Invalid pos: -1\n" },
    };
    for (const Case& c : cases) {
        SOpenBuffer b("abc", c.mode);
        ASSERT_TRUE(b.buffer.seek(1));
        bool moved = true;
        EXPECT_EQ(debugOutputOf([&] { moved = b.buffer.seek(c.pos); }), c.log);
        EXPECT_FALSE(moved) << c.pos;
        EXPECT_EQ(b.buffer.pos(), 1) << c.pos;
        EXPECT_EQ(bytesOf(b.array), "abc");
    }
}

TEST_F(CVxBufferTest, GrowthPastTheArrayLimitIsRefusedWithoutTouchingTheArray)
{
    const char bytes[] = "never read";
    const auto writeOf = [&](CVxBuffer& buffer, std::int64_t size) {
        std::int64_t written = 0;
        EXPECT_EQ(debugOutputOf([&] { written = buffer.write(bytes, size); }),
            "CVxBuffer::writeData: Memory allocation error\n");
        EXPECT_EQ(written, -1) << size;
    };
    for (std::int64_t farOut : { kLargestArray + 1, std::int64_t(1) << 32, std::numeric_limits<std::int64_t>::max() }) {
        SOpenBuffer b("abc", CVxIODevice::ReadWrite | CVxIODevice::Append);
        if (farOut == kLargestArray + 1)
            writeOf(b.buffer, kLargestArray - 2);
        writeOf(b.buffer, farOut);
        bool moved = true;
        EXPECT_EQ(debugOutputOf([&] { moved = b.buffer.seek(farOut); }), "CVxBuffer::seek: Unable to fill gap\n");
        EXPECT_FALSE(moved) << farOut;
        EXPECT_EQ(bytesOf(b.array), "abc");
        // The seek went to the end before it found that the gap cannot be filled.
        EXPECT_EQ(b.buffer.pos(), 3);
    }
}

TEST_F(CVxBufferTest, WriteBeyondAnArrayCutBehindTheBufferZerosTheGap)
{
    SOpenBuffer b("abcdef", CVxIODevice::ReadWrite);
    ASSERT_TRUE(b.buffer.seek(5));
    b.array.resize(2);
    EXPECT_EQ(b.buffer.write("X"), 1);
    EXPECT_EQ(bytesOf(b.array), std::string("ab\0\0\0X", 6));
    ASSERT_TRUE(b.buffer.seek(1));
    b.array.resize(0);
    EXPECT_TRUE(b.buffer.read(2).isEmpty());
}

TEST_F(CVxBufferTest, PeekAnswersFromTheArrayWithoutMoving)
{
    SOpenBuffer b("abcdef", CVxIODevice::ReadOnly);

    const CVxByteArray whole = b.buffer.peek(100);
    EXPECT_TRUE(whole.isSharedWith(b.array));
    EXPECT_EQ(bytesOf(b.buffer.peek(2)), "ab");
    EXPECT_EQ(b.buffer.pos(), 0);

    ASSERT_TRUE(b.buffer.seek(4));
    const CVxByteArray tail = b.buffer.peek(100);
    EXPECT_EQ(bytesOf(tail), "ef");
    EXPECT_FALSE(tail.isSharedWith(b.array));
    char bytes[4] = {};
    EXPECT_EQ(b.buffer.peek(bytes, 4), 2);
    EXPECT_EQ(std::string(bytes, 2), "ef");
    EXPECT_EQ(b.buffer.pos(), 4);
    EXPECT_EQ(bytesOf(b.buffer.read(4)), "ef");

    EXPECT_EQ(b.buffer.peek(bytes, 4), 0);
    EXPECT_TRUE(b.buffer.peek(4).isEmpty());
}

TEST_F(CVxBufferTest, PeekKeepsTheReadChecks)
{
    SOpenBuffer b("abc", CVxIODevice::WriteOnly);
    char c = 0;
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(b.buffer.peek(&c, 1), -1); }), "WriteOnly device\n");
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(b.buffer.peek(1).isEmpty()); }), "WriteOnly device\n");
}

TEST_F(CVxBufferTest, TextModeRoundTrip)
{
    CVxBuffer buffer(nullptr);
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadWrite | CVxIODevice::Text));
    EXPECT_EQ(buffer.write("one\ntwo\n"), 8);
    EXPECT_EQ(buffer.pos(), 10);
    ASSERT_TRUE(buffer.reset());
    EXPECT_EQ(bytesOf(buffer.readLine()), "one\n");
    EXPECT_EQ(buffer.pos(), 5);
    EXPECT_EQ(bytesOf(buffer.readAll()), "two\n");
    buffer.close();
    ASSERT_TRUE(buffer.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesOf(buffer.readAll()), "one\r\ntwo\r\n");
}

} // namespace
