#include "CVxPatchableOutput_p.h"

#include "CVxBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A buffer that counts the writes reaching it and refuses them once a byte budget is spent.
class CCountingBuffer : public CVxBuffer {
public:
    explicit CCountingBuffer(CVxByteArray* array, std::int64_t budget = -1)
        : CVxBuffer(array)
        , m_budget(budget)
    {
        open(CVxIODevice::WriteOnly);
    }
    int writes = 0;

protected:
    std::int64_t writeData(const char* data, std::int64_t size) override
    {
        ++writes;
        if (m_budget >= 0 && size > m_budget)
            return -1;
        if (m_budget >= 0)
            m_budget -= size;
        return CVxBuffer::writeData(data, size);
    }

private:
    std::int64_t m_budget;
};

std::string text(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

TEST(CVxPatchableOutput, SmallAppendsReachTheDeviceAsFewWrites)
{
    CVxByteArray array;
    CCountingBuffer device(&array);
    CVxPatchableOutput output(device, 0, 64);
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        const std::string piece = std::to_string(i) + ",";
        ASSERT_TRUE(output.append(piece.data(), piece.size()));
        expected += piece;
    }
    // One piece as large as the buffer goes straight through.
    const std::string large(64, 'L');
    ASSERT_TRUE(output.append(large.data(), large.size()));
    expected += large;
    EXPECT_EQ(output.end(), std::int64_t(expected.size()));
    ASSERT_TRUE(output.flush());
    EXPECT_EQ(text(array), expected);
    EXPECT_LE(device.writes, int(expected.size() / 48) + 2);
}

TEST(CVxPatchableOutput, PatchesLandInTheBufferOrOnTheDevice)
{
    CVxByteArray array;
    CCountingBuffer device(&array);
    CVxPatchableOutput output(device, 0, 16);
    ASSERT_TRUE(output.append("0123456789", 10));
    ASSERT_TRUE(output.append("abcdefghij", 10)); // flushes the digits
    ASSERT_TRUE(output.patch(2, "XY", 2)); // on the device
    ASSERT_TRUE(output.patch(12, "xy", 2)); // in the buffer
    ASSERT_TRUE(output.patch(9, "#+", 2)); // across both
    ASSERT_TRUE(output.append("!", 1));
    ASSERT_TRUE(output.flush());
    EXPECT_EQ(text(array), "01XY45678#+bxyefghij!");
}

TEST(CVxPatchableOutput, AFailedWriteFailsEverythingAfter)
{
    CVxByteArray array;
    CCountingBuffer device(&array, 8);
    CVxPatchableOutput output(device, 0, 4);
    EXPECT_TRUE(output.append("abc", 3));
    EXPECT_FALSE(output.append("0123456789", 10));
    EXPECT_TRUE(output.failed());
    const int writes = device.writes;
    EXPECT_FALSE(output.append("d", 1));
    EXPECT_FALSE(output.patch(0, "z", 1));
    EXPECT_FALSE(output.flush());
    EXPECT_EQ(device.writes, writes);
    EXPECT_EQ(text(array), "abc");
}

} // namespace
