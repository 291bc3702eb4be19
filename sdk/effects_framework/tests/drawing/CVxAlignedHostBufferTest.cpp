// The aligned host buffer rounds to its granularity, keeps a block that is big enough, and refuses
// sizes whose rounding would leave the 32-bit capacity.
#include "CVxAlignedHostBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(CVxAlignedHostBufferTest, RoundsToItsGranularityAndKeepsABlockThatFits)
{
    CVxAlignedHostBuffer buffer(16);
    EXPECT_EQ(buffer.Data(), nullptr);
    ASSERT_TRUE(buffer.Reserve(17));
    EXPECT_EQ(buffer.Capacity(), 32);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.Data()) % 64, 0u);
    std::uint8_t* const block = buffer.Data();
    block[31] = 7;
    ASSERT_TRUE(buffer.Reserve(20));
    EXPECT_EQ(buffer.Data(), block);
    ASSERT_TRUE(buffer.Reserve(100));
    EXPECT_EQ(buffer.Capacity(), 112);
    buffer.Release();
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Capacity(), 0);
    buffer.Release();
}

TEST(CVxAlignedHostBufferTest, RefusesSizesThatRoundPastTheCapacityRange)
{
    CVxAlignedHostBuffer buffer(4096);
    EXPECT_FALSE(buffer.Reserve(std::numeric_limits<std::int32_t>::max() - 10));
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Capacity(), 0);
}
