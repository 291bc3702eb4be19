/*
 * Pins down the reading, writing and positioning rules that the CVxIODevice base class adds on top
 * of a device's readData and writeData. Two in-memory devices stand in for real storage: one holds
 * a string, can be told to move few bytes or to fail, and logs the calls it gets; the other has no
 * end and serves the tests near the largest position. A typical test opens a device, drives the
 * public calls, then compares results, position and the logged calls. The base's position and the
 * storage's position are separate values, and many tests depend on how they are brought back
 * together.
 */
#include "CVxIODevice.h"
#include "CVxIODevice_p.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Serves both as the highest position a device can reach and as "no limit" for the bytes moved per
// call.
constexpr std::int64_t kLargestPos = std::numeric_limits<std::int64_t>::max();

std::string bytesText(const CVxByteArray& bytes)
{
    // The explicit length keeps zero bytes inside the data, where a plain C string conversion
    // would stop.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// A device over a string of bytes that records every call the base makes to it. A random-access
// device reads and writes at storagePos; a sequential one consumes its bytes from the front and
// appends what is written.
class CScriptedDevice : public CVxIODevice {
public:
    explicit CScriptedDevice(std::string bytes, bool sequential = false)
        : CVxIODevice(std::make_unique<CVxIODevicePrivate>())
        , storage(std::move(bytes))
        , m_sequential(sequential)
    {
    }

    using CVxIODevice::setErrorString;

    bool isSequential() const override { return m_sequential; }
    std::int64_t size() const override
    {
        // With sizeKnown off, or on a sequential device, the base's own answer is used. Tests
        // switch it off to send readAll() down its chunked path.
        return sizeKnown && !m_sequential ? std::int64_t(storage.size()) : CVxIODevice::size();
    }
    bool seek(std::int64_t pos) override
    {
        // Recorded before the base judges the position, so refused seeks are logged as well. The
        // log also holds the seeks that the base makes itself before a read or write.
        seeks.push_back(pos);
        if (!CVxIODevice::seek(pos))
            return false;
        // The storage moves only once the base has accepted the position, so a refused seek leaves
        // both where they were.
        storagePos = pos;
        return true;
    }

    std::string storage;
    // Where the storage really stands, as opposed to pos(), which is the base's view. A peek or a
    // reopen leaves the two apart.
    std::int64_t storagePos = 0;
    bool sizeKnown = true;
    // The most bytes one readData or writeData call moves.
    std::int64_t perCall = kLargestPos;
    // Calls after which readData or writeData fails with -1.
    std::size_t readsBeforeFailure = std::numeric_limits<std::size_t>::max();
    // The count is compared after the current call is logged: 0 fails the first call, 1 lets one
    // through and fails the second.
    std::size_t writesBeforeFailure = std::numeric_limits<std::size_t>::max();

    // The sizes asked for, not the sizes delivered, with failed calls included. Tests use them to
    // see how the base splits a request.
    std::vector<std::int64_t> readRequests;
    std::vector<std::string> writeCalls;
    std::vector<std::int64_t> seeks;

protected:
    std::int64_t readData(char* data, std::int64_t maxSize) override
    {
        readRequests.push_back(maxSize);
        if (readRequests.size() > readsBeforeFailure)
            return -1;
        const std::int64_t from = m_sequential ? 0 : storagePos;
        // The position may lie beyond the end, so the remainder is held at 0. With 3 bytes stored
        // and position 10 it would otherwise be -7 and become the count.
        const std::int64_t left = std::max<std::int64_t>(std::int64_t(storage.size()) - from, 0);
        const std::int64_t n = std::min({ maxSize, perCall, left });
        if (n > 0)
            std::memcpy(data, storage.data() + from, size_t(n));
        // What a sequential device hands out is gone, so the next read starts at the front again.
        if (m_sequential)
            storage.erase(0, size_t(n));
        else
            storagePos += n;
        return n;
    }
    std::int64_t writeData(const char* data, std::int64_t size) override
    {
        // The text is logged as offered, before perCall shortens it, so a logged call can be
        // longer than what reached the storage.
        writeCalls.emplace_back(data, size_t(size));
        if (writeCalls.size() > writesBeforeFailure)
            return -1;
        const std::int64_t n = std::min(size, perCall);
        const std::int64_t at = m_sequential ? std::int64_t(storage.size()) : storagePos;
        // Growing first lets one replace() cover both overwriting and appending. Writing 2 bytes
        // at 3 into "abc" resizes to 5, then fills bytes 3 and 4. It also covers a position past
        // the end, where replace() alone would throw.
        if (at + n > std::int64_t(storage.size()))
            storage.resize(size_t(at + n));
        storage.replace(size_t(at), size_t(n), data, size_t(n));
        if (!m_sequential)
            storagePos += n;
        return n;
    }

private:
    const bool m_sequential;
};

// A random-access device without an end: every read is filled to the brim with 'z' and every write
// is taken whole, wherever the device stands. It reports no size.
class CEndlessDevice : public CVxIODevice {
public:
    CEndlessDevice()
        : CVxIODevice(std::make_unique<CVxIODevicePrivate>())
    {
    }

    std::vector<std::int64_t> readRequests;
    std::vector<std::string> writeCalls;

protected:
    std::int64_t readData(char* data, std::int64_t maxSize) override
    {
        readRequests.push_back(maxSize);
        // Fills the full amount asked for, so the caller's buffer is protected only by the base
        // asking for no more than fits.
        std::memset(data, 'z', size_t(maxSize));
        return maxSize;
    }
    std::int64_t writeData(const char* data, std::int64_t size) override
    {
        writeCalls.emplace_back(data, size_t(size));
        return size;
    }
};

// Misuse answers with warnings, which the tests read from the debugger output.
class CVxIODeviceTest : public LoggerTest { };

std::string readAllOf(CVxIODevice& device)
{
    return bytesText(device.readAll());
}

TEST_F(CVxIODeviceTest, FreshDeviceIsClosedAndHasNoErrorText)
{
    CScriptedDevice device("abc");
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.openMode(), CVxIODevice::NotOpen);
    // A closed device reports its end even though three bytes are stored.
    EXPECT_TRUE(device.atEnd());
    EXPECT_EQ(device.pos(), 0);
    EXPECT_EQ(device.errorString(), CVxString("Unknown error"));
}

TEST_F(CVxIODeviceTest, OpenClearsTheErrorTextAndCloseKeepsIt)
{
    CScriptedDevice device("abc");
    device.setErrorString(CVxString("broken"));
    EXPECT_EQ(device.errorString(), CVxString("broken"));
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    // Opening resets the text to the default, so an error from an earlier session does not linger.
    // Closing leaves it readable, which lets a caller ask why the last session failed.
    EXPECT_EQ(device.errorString(), CVxString("Unknown error"));

    device.setErrorString(CVxString("late"));
    device.close();
    EXPECT_EQ(device.errorString(), CVxString("late"));
}

TEST_F(CVxIODeviceTest, OpenModesGiveTheirAccessAndStartingPosition)
{
    struct Case {
        CVxIODevice::OpenMode mode;
        bool readable, writable;
        std::int64_t pos;
    } cases[] = {
        { CVxIODevice::ReadOnly, true, false, 0 },
        { CVxIODevice::WriteOnly, false, true, 0 },
        { CVxIODevice::ReadWrite, true, true, 0 },
        { CVxIODevice::ReadOnly | CVxIODevice::Text, true, false, 0 },
        { CVxIODevice::WriteOnly | CVxIODevice::Truncate, false, true, 0 },
        // The base adds no access for Append; files and buffers do.
        { CVxIODevice::Append, false, false, 3 },
        { CVxIODevice::ReadWrite | CVxIODevice::Append, true, true, 3 },
        { 0x100 | CVxIODevice::ReadOnly, true, false, 0 },
    };
    // The mode must come back unchanged, extra flags included, while only the read and write bits
    // decide access. Append starts at 3 because that is the size of "abc"; the other modes start
    // at 0.
    for (const Case& c : cases) {
        CScriptedDevice device("abc");
        ASSERT_TRUE(device.open(c.mode)) << c.mode;
        EXPECT_TRUE(device.isOpen()) << c.mode;
        EXPECT_EQ(device.openMode(), c.mode);
        EXPECT_EQ(device.isReadable(), c.readable) << c.mode;
        EXPECT_EQ(device.isWritable(), c.writable) << c.mode;
        EXPECT_EQ(device.pos(), c.pos) << c.mode;
    }
}

TEST_F(CVxIODeviceTest, MisuseIsWarnedAndNeverReachesTheStorage)
{
    using Action = std::function<std::int64_t(CScriptedDevice&)>;
    char buffer[8];
    // The actions turn each kind of answer into one number so that a single table can hold them:
    // byte counts stay as they are, arrays give their size, and booleans give 0 or 1. A result of
    // 0 can thus mean an empty array or false, while -1 is the failure value of the calls that
    // return a count.
    const Action readOne = [&](CScriptedDevice& d) { return d.read(buffer, 1); };
    const Action readFive = [&](CScriptedDevice& d) { return d.read(buffer, 5); };
    const Action readArray = [](CScriptedDevice& d) { return std::int64_t(d.read(5).size()); };
    const Action readAll = [](CScriptedDevice& d) { return std::int64_t(d.readAll().size()); };
    const Action peekFive = [&](CScriptedDevice& d) { return d.peek(buffer, 5); };
    const Action peekArray = [](CScriptedDevice& d) { return std::int64_t(d.peek(5).size()); };
    const Action readLine = [&](CScriptedDevice& d) { return d.readLine(buffer, 8); };
    const Action readLineArray = [](CScriptedDevice& d) { return std::int64_t(d.readLine().size()); };
    const Action writeTwo = [](CScriptedDevice& d) { return d.write("xy", 2); };
    const Action putChar = [](CScriptedDevice& d) { return std::int64_t(d.putChar('x')); };

    const CVxIODevice::OpenMode closed = CVxIODevice::NotOpen;
    const CVxIODevice::OpenMode readOnly = CVxIODevice::ReadOnly;
    const CVxIODevice::OpenMode writeOnly = CVxIODevice::WriteOnly;
    struct Case {
        const char* what;
        CVxIODevice::OpenMode mode;
        bool sequential;
        Action action;
        std::int64_t result;
        const char* log;
    } cases[] = {
        { "read 1, write-only", writeOnly, false, readOne, -1, "WriteOnly device\n" },
        { "read 1, closed", closed, false, readOne, -1, "device not open\n" },
        { "read 5, write-only", writeOnly, false, readFive, -1, "WriteOnly device\n" },
        { "read -1", readOnly, false, [&](CScriptedDevice& d) { return d.read(buffer, -1); }, -1,
            "Called with maxSize < 0\n" },
        { "read(-1)", readOnly, false, [](CScriptedDevice& d) { return std::int64_t(d.read(-1).size()); }, 0,
            "Called with maxSize < 0\n" },
        { "read(5), closed", closed, false, readArray, 0, "device not open\n" },
        { "readAll, write-only", writeOnly, false, readAll, 0, "WriteOnly device\n" },
        { "readAll, closed sequential", closed, true, readAll, 0, "device not open\n" },
        { "peek, write-only", writeOnly, false, peekFive, -1, "WriteOnly device\n" },
        { "peek -1", readOnly, false, [&](CScriptedDevice& d) { return d.peek(buffer, -1); }, -1,
            "Called with maxSize < 0\n" },
        { "peek(5), closed", closed, false, peekArray, 0, "device not open\n" },
        { "peek, sequential", readOnly, true, peekFive, -1, "Peeking data for sequential device is not supported!\n" },
        { "peek(5), sequential", readOnly, true, peekArray, 0,
            "Peeking data for sequential device is not supported!\n" },
        { "readLine, write-only", writeOnly, false, readLine, -1, "WriteOnly device\n" },
        { "readLine into 1 byte", readOnly, false, [&](CScriptedDevice& d) { return d.readLine(buffer, 1); }, -1,
            "Called with maxSize < 2\n" },
        { "readLine(), closed", closed, false, readLineArray, 0, "device not open\n" },
        { "readLine(-1)", readOnly, false, [](CScriptedDevice& d) { return std::int64_t(d.readLine(-1).size()); }, 0,
            "Called with maxSize < 0\n" },
        { "write, read-only", readOnly, false, writeTwo, -1, "ReadOnly device\n" },
        { "write, closed", closed, false, writeTwo, -1, "device not open\n" },
        { "write -1", writeOnly, false, [](CScriptedDevice& d) { return d.write("xy", -1); }, -1,
            "Called with maxSize < 0\n" },
        { "putChar, closed", closed, false, putChar, 0, "device not open\n" },
        { "seek, sequential", readOnly, true, [](CScriptedDevice& d) { return std::int64_t(d.seek(1)); }, 0,
            "Cannot call seek on a sequential device\n" },
        { "seek, closed", closed, false, [](CScriptedDevice& d) { return std::int64_t(d.seek(1)); }, 0,
            "The device is not open\n" },
        { "seek -1", readOnly, false, [](CScriptedDevice& d) { return std::int64_t(d.seek(-1)); }, 0,
            "CVxIODevice::seek: Invalid pos: -1\n" },
        { "seek lowest", readOnly, false,
            [](CScriptedDevice& d) { return std::int64_t(d.seek(std::numeric_limits<std::int64_t>::min())); }, 0,
            "CVxIODevice::seek: Invalid pos: -9223372036854775808\n" },
    };
    for (const Case& c : cases) {
        CScriptedDevice device("abcdef", c.sequential);
        // Closed cases skip open() altogether, so they act on a device that has not been opened
        // before.
        if (c.mode != CVxIODevice::NotOpen) {
            ASSERT_TRUE(device.open(c.mode));
        }
        std::int64_t result = 0;
        // The whole output is compared, so a call that warns twice, or with a second text, fails
        // its case.
        EXPECT_EQ(debugOutputOf([&] { result = c.action(device); }), c.log) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        // Together these checks show that misuse is caught before the storage is asked: no read or
        // write call, unchanged bytes and an unmoved position.
        EXPECT_TRUE(device.readRequests.empty()) << c.what;
        EXPECT_TRUE(device.writeCalls.empty()) << c.what;
        EXPECT_EQ(device.storage, "abcdef") << c.what;
        EXPECT_EQ(device.pos(), 0) << c.what;
    }
}

TEST_F(CVxIODeviceTest, ReadArraysAreEmptyRatherThanNullOnFailure)
{
    CScriptedDevice device("abc");
    // The device is never opened, so all four calls fail. The capture is there to collect their
    // warnings, and its text is not checked here.
    debugOutputOf([&] {
        EXPECT_FALSE(device.read(4).isNull());
        EXPECT_FALSE(device.readAll().isNull());
        EXPECT_FALSE(device.peek(4).isNull());
        EXPECT_FALSE(device.readLine().isNull());
    });
}

TEST_F(CVxIODeviceTest, ReadsMoveThePositionOnlyOnRandomAccessDevices)
{
    for (bool sequential : { false, true }) {
        CScriptedDevice device("abcdef", sequential);
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
        EXPECT_EQ(bytesText(device.read(4)), "abcd");
        // A sequential device has no position to speak of and stays at 0 while its bytes are
        // consumed.
        EXPECT_EQ(device.pos(), sequential ? 0 : 4);
        EXPECT_EQ(bytesText(device.read(4)), "ef");
        EXPECT_EQ(bytesText(device.read(4)), "");
        // Reads that follow one another find the storage already in place, so the base makes no
        // seek of its own.
        EXPECT_TRUE(device.seeks.empty()) << sequential;
    }
}

TEST_F(CVxIODeviceTest, AReadFirstSeeksTheStorageWhereverItWasLeft)
{
    CScriptedDevice device("abcdef");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(bytesText(device.read(2)), "ab");
    device.close();
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    // Reopening starts at 0 while the storage still stands at 2.
    char c = 0;
    // The base stands at 0 and the storage at 2. Without the seek back this read would return 'c'.
    EXPECT_EQ(device.read(&c, 1), 1);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(device.seeks, std::vector<std::int64_t> { 0 });

    // This seek moves base and storage together, and the read after it takes the last two of the
    // six bytes.
    ASSERT_TRUE(device.seek(4));
    EXPECT_EQ(bytesText(device.read(10)), "ef");
    EXPECT_TRUE(device.atEnd());
}

TEST_F(CVxIODeviceTest, PositionsPastTheEndReadNothing)
{
    CScriptedDevice device("abc");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    ASSERT_TRUE(device.seek(10));
    EXPECT_EQ(device.pos(), 10);
    // The remainder is held at 0, not 3 - 10 = -7. Going past the end is allowed, and reset()
    // returns to 0, where all three bytes are available again.
    EXPECT_EQ(device.bytesAvailable(), 0);
    EXPECT_TRUE(device.atEnd());
    char c = 0;
    EXPECT_EQ(device.read(&c, 1), 0);
    EXPECT_TRUE(device.reset());
    EXPECT_EQ(device.bytesAvailable(), 3);
}

TEST_F(CVxIODeviceTest, ZeroBytesReadNothingAndDoNotCallTheDevice)
{
    CScriptedDevice device("abc");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    char c = 0;
    // A size of 0 is valid input: it gives 0 rather than -1, and the storage is not asked.
    EXPECT_EQ(device.read(&c, 0), 0);
    EXPECT_EQ(device.peek(&c, 0), 0);
    EXPECT_TRUE(device.read(0).isEmpty());
    EXPECT_TRUE(device.readRequests.empty());
}

TEST_F(CVxIODeviceTest, ReadErrorsAreReportedOnlyWhenNothingWasRead)
{
    CScriptedDevice failing("abc");
    failing.readsBeforeFailure = 0;
    ASSERT_TRUE(failing.open(CVxIODevice::ReadOnly));
    char bytes[4];
    // Several bytes and a single byte are both tried, and both must report the failure without
    // moving the position.
    EXPECT_EQ(failing.read(bytes, 4), -1);
    EXPECT_EQ(failing.read(bytes, 1), -1);
    EXPECT_EQ(failing.pos(), 0);

    // The read that a dropped "\r" made room for fails: the bytes before it stand.
    CScriptedDevice afterData("ab\rcd");
    afterData.readsBeforeFailure = 1;
    ASSERT_TRUE(afterData.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
    // The first call delivers "ab\r". Dropping the "\r" leaves two bytes and room for one, so a
    // second call asks for 1 and fails. The caller gets 2, because returning -1 would hide bytes
    // already taken from the storage.
    EXPECT_EQ(afterData.read(bytes, 3), 2);
    EXPECT_EQ(std::string(bytes, 2), "ab");
    EXPECT_EQ(afterData.readRequests, (std::vector<std::int64_t> { 3, 1 }));
}

TEST_F(CVxIODeviceTest, TextReadsDropEveryCarriageReturn)
{
    struct Case {
        const char* stored;
        std::int64_t perCall;
        std::int64_t maxSize;
        const char* expected;
        std::int64_t pos;
    } cases[] = {
        { "a\r\nb", kLargestPos, 4, "a\nb", 4 },
        // Each dropped byte makes room for one more, so the read goes on past them.
        { "\r\r\rx", kLargestPos, 2, "x", 4 },
        // CR and LF in two readData calls: the dropped CR made room for the LF.
        { "a\r\nb", kLargestPos, 2, "a\n", 3 },
        // A short readData call means the storage is at its end, whatever a dropped CR left room for.
        { "a\r\nb", 2, 4, "a", 2 },
        { "\r\r", 1, 5, "", 1 },
        { "ab\r", kLargestPos, 10, "ab", 3 },
        { "\r\r\n\rz", kLargestPos, 2, "\nz", 5 },
    };
    // The position counts stored bytes, dropped ones included. For "\r\r\n\rz" with room for 2,
    // the first call yields only "\r\r", the second "\n\r" gives one byte, and a third asks for 1
    // and gets "z": two bytes returned, position 5.
    for (const Case& c : cases) {
        CScriptedDevice device(c.stored);
        device.perCall = c.perCall;
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
        std::string bytes(size_t(c.maxSize), '#');
        const std::int64_t n = device.read(&bytes[0], c.maxSize);
        // A result of -1 is raised to 0 here, since converted to size_t it would select the whole
        // buffer.
        EXPECT_EQ(bytes.substr(0, size_t(std::max<std::int64_t>(n, 0))), c.expected)
            << c.stored << " per call " << c.perCall << " max " << c.maxSize;
        EXPECT_EQ(device.pos(), c.pos) << c.stored << " per call " << c.perCall << " max " << c.maxSize;
    }
}

TEST_F(CVxIODeviceTest, TextReadsOfOneByteSkipCarriageReturns)
{
    for (bool sequential : { false, true }) {
        CScriptedDevice device("\r\nx\r", sequential);
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
        char c = 0;
        // The leading "\r" is skipped within the same call, so one request can consume two stored
        // bytes.
        EXPECT_EQ(device.read(&c, 1), 1);
        EXPECT_EQ(c, '\n');
        EXPECT_EQ(device.read(&c, 1), 1);
        EXPECT_EQ(c, 'x');
        // Only a "\r" is left. It is consumed but gives the caller nothing, so the result is 0
        // while the position still advances from 3 to 4.
        EXPECT_EQ(device.read(&c, 1), 0);
        EXPECT_EQ(device.pos(), sequential ? 0 : 4);
    }
}

TEST_F(CVxIODeviceTest, ReadsWithoutTextKeepCarriageReturns)
{
    CScriptedDevice device("a\r\nb");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(readAllOf(device), "a\r\nb");
}

TEST_F(CVxIODeviceTest, PeekLeavesThePositionAndTheNextReadGetsTheSameBytes)
{
    CScriptedDevice device("a\r\nbcdef");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
    // Three stored bytes give "a\n", and one more is fetched for the room the "\r" left. The
    // storage now stands at 4 while the position is put back to 0.
    EXPECT_EQ(bytesText(device.peek(3)), "a\nb");
    EXPECT_EQ(device.pos(), 0);
    char bytes[3];
    EXPECT_EQ(device.peek(bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "a\nb");
    EXPECT_EQ(bytesText(device.read(3)), "a\nb");
    EXPECT_EQ(device.pos(), 4);
    // Every read after a peek put the storage back first.
    EXPECT_EQ(device.seeks, (std::vector<std::int64_t> { 0, 0 }));
}

TEST_F(CVxIODeviceTest, FailedTextPeekLeavesThePositionToo)
{
    CScriptedDevice device("\r\rx");
    device.perCall = 1;
    device.readsBeforeFailure = 2;
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
    char c = 0;
    // Two calls each yield a "\r" that is dropped, and the third fails. No byte was gained, so the
    // answer is -1, and the position returns to 0 although the storage has moved on by two.
    EXPECT_EQ(device.peek(&c, 1), -1);
    EXPECT_EQ(device.pos(), 0);
}

TEST_F(CVxIODeviceTest, PeekOfMoreThanAnArrayHoldsIsLimitedNotWrapped)
{
    CScriptedDevice device("abc");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    CVxByteArray peeked;
    // Cut down to 32 bits this size would be 0 and the peek would come back empty. It is lowered
    // to 0x7FFFFFE6 instead, with a warning, and still finds the three bytes.
    EXPECT_EQ(debugOutputOf([&] { peeked = device.peek(std::int64_t(1) << 32); }),
        "maxSize argument exceeds CVxByteArray size limit\n");
    EXPECT_EQ(bytesText(peeked), "abc");
    EXPECT_EQ(device.readRequests, std::vector<std::int64_t> { 0x7FFFFFE6 });
}

TEST_F(CVxIODeviceTest, ReadOfTheArrayLimitIsCutToTheLargestArray)
{
    CScriptedDevice device("abc");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    CVxByteArray bytes;
    // The size asked for is one more than the largest request allowed, so this checks the exact
    // edge of the limit.
    EXPECT_EQ(
        debugOutputOf([&] { bytes = device.read(0x7FFFFFE7); }), "maxSize argument exceeds CVxByteArray size limit\n");
    EXPECT_EQ(bytesText(bytes), "abc");
    EXPECT_EQ(device.readRequests.front(), 0x7FFFFFE6);
}

TEST_F(CVxIODeviceTest, ReadAllOfAKnownSizeIsOneRead)
{
    CScriptedDevice device("abcdef");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    ASSERT_TRUE(device.seek(2));
    EXPECT_EQ(readAllOf(device), "cdef");
    // Size 6 less position 2 gives a single request for 4 bytes. At the end nothing remains, so
    // the second readAll() makes no call and the count stays at 1.
    EXPECT_EQ(device.readRequests, std::vector<std::int64_t> { 4 });
    EXPECT_EQ(readAllOf(device), "");
    EXPECT_EQ(device.readRequests.size(), 1u);
}

TEST_F(CVxIODeviceTest, ReadAllWithoutASizeReadsInChunks)
{
    const std::string stored(40000, 'q');
    for (bool sequential : { false, true }) {
        CScriptedDevice device(stored, sequential);
        device.sizeKnown = false;
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
        EXPECT_EQ(readAllOf(device), stored) << sequential;
        // The 40000 bytes arrive as 16384, 16384 and 7232. A short chunk does not end the loop; it
        // takes a fourth call that returns 0. Each request is for a full chunk.
        EXPECT_EQ(device.readRequests, std::vector<std::int64_t>(4, 16384)) << sequential;
    }
}

TEST_F(CVxIODeviceTest, ReadAllInChunksKeepsWhatCameBeforeAFailure)
{
    CScriptedDevice device(std::string(20000, 'q'), true);
    device.readsBeforeFailure = 1;
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    // The second chunk fails, and the first is returned as it is. The caller can't tell this from
    // a complete read by the array alone.
    EXPECT_EQ(readAllOf(device), std::string(16384, 'q'));

    CScriptedDevice failing("abc", true);
    failing.readsBeforeFailure = 0;
    ASSERT_TRUE(failing.open(CVxIODevice::ReadOnly));
    EXPECT_TRUE(failing.readAll().isEmpty());
}

TEST_F(CVxIODeviceTest, ReadAllInTextModeDropsCarriageReturns)
{
    for (bool sequential : { false, true }) {
        CScriptedDevice device("a\r\nb\r\n", sequential);
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
        // The stored size is only an upper bound in text mode: six bytes are stored and four come
        // back.
        EXPECT_EQ(readAllOf(device), "a\nb\n") << sequential;
    }
}

TEST_F(CVxIODeviceTest, ReadAllRefusesMoreThanAnArrayHolds)
{
    // Only the reported size is huge; the storage holds three bytes. The size is one above the
    // largest request, and readAll() gives up silently with an empty array, where read() and
    // peek() shorten the request and warn.
    struct HugeDevice : CScriptedDevice {
        HugeDevice()
            : CScriptedDevice("abc")
        {
        }
        std::int64_t size() const override { return 0x7FFFFFE7; }
    } device;
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    EXPECT_EQ(debugOutputOf([&] { EXPECT_TRUE(device.readAll().isEmpty()); }), "");
    EXPECT_TRUE(device.readRequests.empty());
}

TEST_F(CVxIODeviceTest, ReadLineIntoSmallRoom)
{
    struct Case {
        std::int64_t maxSize;
        std::vector<std::string> lines;
    } cases[] = {
        { 2, { "a", "b", "\n", "c", "d" } },
        { 3, { "ab", "\n", "cd" } },
        { 4, { "ab\n", "cd" } },
        { 100, { "ab\n", "cd" } },
    };
    // The size includes the closing zero byte, so 3 leaves room for two characters: "ab" fills it,
    // the "\n" comes alone in the next call, then "cd". With 4 the line and its "\n" fit together.
    for (const Case& c : cases) {
        CScriptedDevice device("ab\ncd");
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
        std::vector<std::string> lines;
        // The buffer is exactly as large as the size passed, and the '#' filling shows whether the
        // zero byte was really written after the line.
        std::string room(size_t(c.maxSize), '#');
        for (std::int64_t n; (n = device.readLine(&room[0], c.maxSize)) > 0;) {
            EXPECT_EQ(room[size_t(n)], '\0') << c.maxSize;
            lines.emplace_back(room, 0, size_t(n));
        }
        EXPECT_EQ(lines, c.lines) << c.maxSize;
    }
}

TEST_F(CVxIODeviceTest, ReadLineAtTheEnd)
{
    for (bool sequential : { false, true }) {
        CScriptedDevice device("x", sequential);
        ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
        char room[4];
        EXPECT_EQ(device.readLine(room, 4), 1);
        // Nothing left: a sequential device says so with 0, any other with -1.
        EXPECT_EQ(device.readLine(room, 4), sequential ? 0 : -1);
        // The first call left 'x' here. A call that finds nothing still ends the buffer at its
        // start, so old text is not mistaken for a line.
        EXPECT_EQ(room[0], '\0');
        EXPECT_TRUE(device.readLine().isEmpty());
    }
}

TEST_F(CVxIODeviceTest, ReadLineArrays)
{
    const std::string longLine(10000, 'l');
    CScriptedDevice device("ab\r\ncd\n" + longLine + "\nend");
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly | CVxIODevice::Text));
    // Here the limit counts characters alone: 1 gives one character, while the buffer form needs a
    // size of 2 for the same. The rest of the line stays for the next call.
    EXPECT_EQ(bytesText(device.readLine(1)), "a");
    EXPECT_EQ(bytesText(device.readLine()), "b\n");
    EXPECT_EQ(bytesText(device.readLine(3)), "cd\n");
    // Without a limit, a line of 10000 characters must come back whole, however many reads it
    // takes.
    EXPECT_EQ(bytesText(device.readLine()), longLine + "\n");
    EXPECT_EQ(bytesText(device.readLine()), "end");
    EXPECT_TRUE(device.readLine().isEmpty());
}

TEST_F(CVxIODeviceTest, WritesWithoutTextAreOneCall)
{
    for (bool sequential : { false, true }) {
        CScriptedDevice device("", sequential);
        ASSERT_TRUE(device.open(CVxIODevice::WriteOnly));
        EXPECT_EQ(device.write("a\nb", 3), 3);
        EXPECT_EQ(device.write("\r\n"), 2);
        // A null string counts as empty: it returns 0 and adds no entry to the logged calls.
        EXPECT_EQ(device.write(nullptr), 0);
        EXPECT_TRUE(device.putChar('z'));
        EXPECT_EQ(device.storage, "a\nb\r\nz");
        // Without Text the bytes go out as given, one call per write, and "\n" is left alone.
        EXPECT_EQ(device.writeCalls, (std::vector<std::string> { "a\nb", "\r\n", "z" }));
        EXPECT_EQ(device.pos(), sequential ? 0 : 6);
    }
}

TEST_F(CVxIODeviceTest, TextWritesStoreEveryLineFeedAsAPair)
{
    struct Case {
        const char* input;
        std::int64_t result;
        const char* stored;
        std::vector<std::string> calls;
    } cases[] = {
        { "a\nb", 3, "a\r\nb", { "a", "\r\n", "b" } },
        { "\n\n", 2, "\r\n\r\n", { "\r\n", "\r\n" } },
        { "ab\n", 3, "ab\r\n", { "ab", "\r\n" } },
        // A "\r" of the input passes unchanged; only "\n" becomes a pair.
        { "a\r\n", 3, "a\r\r\n", { "a\r", "\r\n" } },
        { "", 0, "", {} },
    };
    // The result counts input characters while the position counts stored bytes: "a\nb" returns 3
    // and leaves the position at 4. Text between line feeds goes out as one call, and each pair as
    // a call of its own.
    for (const Case& c : cases) {
        CScriptedDevice device("");
        ASSERT_TRUE(device.open(CVxIODevice::WriteOnly | CVxIODevice::Text));
        EXPECT_EQ(device.write(c.input), c.result) << c.input;
        EXPECT_EQ(device.storage, c.stored) << c.input;
        EXPECT_EQ(device.writeCalls, c.calls) << c.input;
        EXPECT_EQ(device.pos(), std::int64_t(device.storage.size())) << c.input;
    }
}

TEST_F(CVxIODeviceTest, TextWritesSplitAcrossCallsEachConvertTheirLineFeeds)
{
    CScriptedDevice device("");
    ASSERT_TRUE(device.open(CVxIODevice::WriteOnly | CVxIODevice::Text));
    EXPECT_EQ(device.write("a\r"), 2);
    // The base does not remember the "\r" that ended the previous write, so this "\n" gets its own
    // pair and the storage holds two "\r" in a row.
    EXPECT_EQ(device.write("\nb"), 2);
    EXPECT_EQ(device.storage, "a\r\r\nb");
    EXPECT_EQ(device.pos(), 5);
}

TEST_F(CVxIODeviceTest, ShortAndFailedTextWritesCountTheInputThatWentOut)
{
    struct Case {
        const char* input;
        std::int64_t perCall;
        std::size_t writesBeforeFailure;
        std::int64_t result;
        const char* stored;
    } cases[] = {
        { "abc\nd", 2, 99, 2, "ab" },
        // Half a pair went out: its "\n" does not count.
        { "a\nb", 1, 99, 1, "a\r" },
        { "a\nb", kLargestPos, 0, -1, "" },
        { "a\nb", kLargestPos, 1, 1, "a" },
        { "a\nb", kLargestPos, 2, 2, "a\r\n" },
    };
    // A short or failed call ends the write. With two calls allowed, "a\nb" sends "a" and the
    // pair, then fails on "b": the result is 2 characters for 3 stored bytes. Failing on the first
    // call gives -1, as nothing went out.
    for (const Case& c : cases) {
        CScriptedDevice device("");
        device.perCall = c.perCall;
        device.writesBeforeFailure = c.writesBeforeFailure;
        ASSERT_TRUE(device.open(CVxIODevice::WriteOnly | CVxIODevice::Text));
        EXPECT_EQ(device.write(c.input), c.result) << c.input << " " << c.perCall << " " << c.writesBeforeFailure;
        EXPECT_EQ(device.storage, c.stored) << c.input << " " << c.perCall << " " << c.writesBeforeFailure;
        // The position follows the stored bytes even after half a pair: with one byte per call,
        // "a\nb" returns 1 but the position is 2.
        EXPECT_EQ(device.pos(), std::int64_t(device.storage.size()));
    }
}

TEST_F(CVxIODeviceTest, AWriteFirstSeeksTheStorageWhereverItWasLeft)
{
    CScriptedDevice device("abcdef");
    ASSERT_TRUE(device.open(CVxIODevice::ReadWrite));
    char bytes[3];
    // The peek leaves the storage at 3 and the position at 0. Without the seek before the write,
    // "XY" would land at 3 and give "abcXYf".
    EXPECT_EQ(device.peek(bytes, 3), 3);
    EXPECT_EQ(device.write("XY"), 2);
    EXPECT_EQ(device.storage, "XYcdef");
    EXPECT_EQ(device.seeks, std::vector<std::int64_t> { 0 });
    EXPECT_EQ(device.pos(), 2);
}

TEST_F(CVxIODeviceTest, AppendStartsAtTheSize)
{
    CScriptedDevice device("abc");
    ASSERT_TRUE(device.open(CVxIODevice::ReadWrite | CVxIODevice::Append));
    EXPECT_EQ(device.write("de"), 2);
    EXPECT_EQ(device.storage, "abcde");
    // Opening set the position to 3 but left the storage at 0, so the first write has to seek.
    // Otherwise "de" would overwrite the start and give "dec".
    EXPECT_EQ(device.seeks, std::vector<std::int64_t> { 3 });
}

TEST_F(CVxIODeviceTest, ReadsStopAtTheLargestPosition)
{
    CEndlessDevice device;
    ASSERT_TRUE(device.open(CVxIODevice::ReadOnly));
    ASSERT_TRUE(device.seek(kLargestPos - 2));
    char bytes[10];
    // Only two positions remain, so the request is cut from 10 to 2 before it reaches the device.
    // Taking all 10 would overflow the signed position.
    EXPECT_EQ(device.read(bytes, 10), 2);
    EXPECT_EQ(device.pos(), kLargestPos);
    EXPECT_EQ(device.read(bytes, 10), 0);
    EXPECT_EQ(device.read(bytes, 1), 0);
    EXPECT_EQ(device.peek(bytes, 10), 0);
    EXPECT_EQ(device.readLine(bytes, 10), -1);
    // At the limit the base answers by itself: the two reads, the peek and the line read add no
    // request to the one for 2 bytes.
    EXPECT_EQ(device.readRequests, std::vector<std::int64_t> { 2 });
    EXPECT_EQ(device.pos(), kLargestPos);

    ASSERT_TRUE(device.seek(kLargestPos - 1));
    // A single byte may still be read into the last position, which shows that the limit itself
    // can be reached.
    EXPECT_EQ(device.read(bytes, 1), 1);
    EXPECT_EQ(device.pos(), kLargestPos);
}

TEST_F(CVxIODeviceTest, WritesStopAtTheLargestPosition)
{
    CEndlessDevice device;
    ASSERT_TRUE(device.open(CVxIODevice::WriteOnly));
    ASSERT_TRUE(device.seek(kLargestPos - 3));
    EXPECT_EQ(device.write("abcdef"), 3);
    EXPECT_EQ(device.pos(), kLargestPos);
    EXPECT_EQ(device.write("g"), 0);
    // Three of six characters fit. At the limit a write still reaches the device, but with zero
    // bytes, unlike a read, which makes no call there.
    EXPECT_EQ(device.writeCalls, (std::vector<std::string> { "abc", "" }));

    CEndlessDevice textDevice;
    ASSERT_TRUE(textDevice.open(CVxIODevice::WriteOnly | CVxIODevice::Text));
    ASSERT_TRUE(textDevice.seek(kLargestPos - 2));
    // After "a" one position is left, so the pair is cut to its "\r". The line feed did not go out
    // whole and is not counted, so the result is 1 although two bytes were written.
    EXPECT_EQ(textDevice.write("a\nb"), 1);
    EXPECT_EQ(textDevice.writeCalls, (std::vector<std::string> { "a", "\r" }));
    EXPECT_EQ(textDevice.pos(), kLargestPos);
}

} // namespace
