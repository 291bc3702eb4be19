/*
 * Follows an aligned byte buffer through its life: settings from init or the constructor, growth
 * through reserve, and the end of a block through release, a second init or a move. The settings
 * outlive the block, so a buffer can reserve again after a release or a refused reservation. Some
 * steps have no expectation of their own: they write a whole block or drop it, and rely on the
 * sanitizers to report a wrong size or free.
 */
#include "CVxAlignedBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

TEST(CVxAlignedBufferTest, CapacityIsRoundedUpToTheGranularity)
{
    CVxAlignedBuffer buffer;
    buffer.init(32, 64);
    ASSERT_TRUE(buffer.reserve(100));
    // 100 rounds up to 2 * 64 = 128. The next two requests fit into that; 129 needs a third unit,
    // hence 192.
    EXPECT_EQ(buffer.capacity(), 128u);
    std::memset(buffer.data(), 0xAB, buffer.capacity());
    std::uint8_t* const block = buffer.data();
    EXPECT_TRUE(buffer.reserve(50));
    EXPECT_TRUE(buffer.reserve(128));
    EXPECT_EQ(buffer.data(), block) << "a block that is large enough stays, with its contents";
    EXPECT_EQ(buffer.data()[127], 0xAB);
    ASSERT_TRUE(buffer.reserve(129));
    EXPECT_EQ(buffer.capacity(), 192u);
}

TEST(CVxAlignedBufferTest, BlocksHaveTheRequestedAlignment)
{
    for (std::size_t alignment : { 1u, 2u, 16u, 64u, 4096u }) {
        CVxAlignedBuffer buffer;
        buffer.init(alignment, 1);
        EXPECT_EQ(buffer.alignment(), alignment);
        // The sizes grow and the granularity is 1, so each reserve outgrows the block before it
        // and the alignment is checked on a new one.
        for (std::size_t size : { 1u, 7u, 1000u, 70000u }) {
            ASSERT_TRUE(buffer.reserve(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % alignment, 0u) << alignment;
            EXPECT_EQ(buffer.capacity(), size);
            std::memset(buffer.data(), 1, size);
        }
    }
}

TEST(CVxAlignedBufferTest, InitCorrectsUnusableSettings)
{
    // An alignment that is not a power of two, such as 24, is replaced by 0, and a granularity of
    // 0 by 1. The two are corrected independently of each other.
    struct SCase {
        std::size_t alignment, granularity, keptAlignment, keptGranularity;
    } cases[] = {
        { 0, 0, 0, 1 },
        { 24, 1, 0, 1 },
        { 64, 0, 64, 1 },
        { (std::size_t(1) << 32) + 16, 8, 0, 8 }, // not a power of two, whatever its low bits say
        { std::size_t(1) << 40, 3, std::size_t(1) << 40, 3 },
    };
    for (const SCase& c : cases) {
        CVxAlignedBuffer buffer;
        buffer.init(c.alignment, c.granularity);
        EXPECT_EQ(buffer.alignment(), c.keptAlignment) << c.alignment;
        EXPECT_EQ(buffer.granularity(), c.keptGranularity) << c.granularity;
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.capacity(), 0u);
    }
}

TEST(CVxAlignedBufferTest, ReserveOfNothingAllocatesNothing)
{
    CVxAlignedBuffer buffer;
    buffer.init(16, 16);
    EXPECT_TRUE(buffer.reserve(0));
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 0u);
}

TEST(CVxAlignedBufferTest, FailedReservationLeavesTheBufferEmpty)
{
    // With a 64-bit size_t this is 2^64 - 9. The next multiple of 4096 is 2^64, which wraps to 0
    // and would pass for a tiny request.
    const std::size_t huge = std::numeric_limits<std::size_t>::max() - 8;
    for (std::size_t alignment : { 0u, 64u }) {
        CVxAlignedBuffer buffer;
        buffer.init(alignment, 4096);
        ASSERT_TRUE(buffer.reserve(10));
        EXPECT_FALSE(buffer.reserve(huge)) << "rounding up would wrap around";
        // The block from the earlier reserve is gone as well, so a caller must not go on using its
        // old contents after a failure.
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.capacity(), 0u);
        EXPECT_TRUE(buffer.reserve(10));
    }
}

TEST(CVxAlignedBufferTest, ReleaseAndInitFreeTheBlock)
{
    CVxAlignedBuffer buffer;
    buffer.init(64, 1);
    ASSERT_TRUE(buffer.reserve(256));
    buffer.release();
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 0u);
    // No new init is needed here, as release drops the block but not the settings.
    ASSERT_TRUE(buffer.reserve(256));
    buffer.init(0, 1); // LeakSanitizer reports the block if init forgets it
    EXPECT_EQ(buffer.data(), nullptr);
    ASSERT_TRUE(buffer.reserve(8));
}

// An aligned block freed with the wrong alignment, or twice, is reported by AddressSanitizer.
TEST(CVxAlignedBufferTest, MovingHandsTheBlockOver)
{
    CVxAlignedBuffer first(64, 32);
    ASSERT_TRUE(first.reserve(100));
    std::uint8_t* const block = first.data();

    CVxAlignedBuffer second(std::move(first));
    EXPECT_EQ(second.data(), block);
    EXPECT_EQ(second.capacity(), 128u);
    EXPECT_EQ(second.alignment(), 64u);
    // The source has to give up its pointer, or both destructors would free the same block.
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.capacity(), 0u);
    EXPECT_EQ(first.granularity(), 32u) << "the emptied source keeps its settings";

    CVxAlignedBuffer third(16, 1);
    ASSERT_TRUE(third.reserve(8));
    third = std::move(second); // LeakSanitizer reports third's own block if assignment forgets it
    EXPECT_EQ(third.data(), block);
    EXPECT_EQ(third.alignment(), 64u);
    EXPECT_EQ(second.data(), nullptr);
    // The name same refers to third itself, so an assignment that freed the target's block before
    // taking the source's would lose the very block it moves.
    CVxAlignedBuffer& same = third;
    third = std::move(same);
    EXPECT_EQ(third.data(), block) << "moving onto itself keeps the block";
}

} // namespace
