/*
 * Pins down the block header SVxArrayData: its layout, static blocks, reference counts, size
 * arithmetic, reallocation and range clamping. An allocated block starts with one holder, or with
 * zero when it is unshareable, and the static blocks stand in for empty data without being counted
 * or freed. Whoever gets true from release must deallocate the block with the object size and
 * alignment it was allocated with. Size calculations work in 64 bits and refuse a block of 2^31
 * bytes or more.
 */
#include "SVxArrayData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies the raw bytes instead of reading the fields, so the position of the capacity and of the
// flag in the top bit is tested too.
unsigned capacityWord(const SVxArrayData* header)
{
    unsigned word;
    std::memcpy(&word, reinterpret_cast<const char*>(header) + 8, sizeof word);
    return word;
}

TEST(SVxArrayData, CapacityAndKeepCapacityShareTheWordAtOffsetEight)
{
    SVxArrayData* header = SVxArrayData::allocate(2, 8, 10, SVxArrayData::AllocKeepCapacity);
    ASSERT_NE(header, nullptr);
    // The flag takes the top bit and leaves 31 bits for the capacity, here 10.
    EXPECT_EQ(capacityWord(header), 0x80000000u | 10u);
    EXPECT_EQ(header->offset, 24);
    EXPECT_EQ(header->ref.load(), 1);
    EXPECT_EQ(header->size, 0);
    SVxArrayData::deallocate(header, 2, 8);
}

TEST(SVxArrayData, StaticBlocksReadAsTerminatedEmptyText)
{
    for (SVxArrayData* block :
         {SVxArrayData::staticNull(), SVxArrayData::staticEmpty(), SVxArrayData::staticUnsharedEmpty()}) {
        EXPECT_EQ(block->size, 0);
        EXPECT_EQ(block->capacity, 0u);
        EXPECT_EQ(block->offset, 24);
        std::uint64_t afterHeader;
        // Eight zero bytes after the header let an empty block be read as terminated text.
        std::memcpy(&afterHeader, block->elements(), sizeof afterHeader);
        EXPECT_EQ(afterHeader, 0u);
    }
    // A count of -1 marks a static block that anyone may refer to; 0 marks data that must not be
    // shared.
    EXPECT_EQ(SVxArrayData::staticNull()->ref.load(), -1);
    EXPECT_EQ(SVxArrayData::staticEmpty()->ref.load(), -1);
    EXPECT_EQ(SVxArrayData::staticUnsharedEmpty()->ref.load(), 0);
    EXPECT_NE(SVxArrayData::staticNull(), SVxArrayData::staticEmpty());
}

TEST(SVxArrayData, ZeroCapacityMapsToStaticBlocksUnlessHeaderOnly)
{
    EXPECT_EQ(SVxArrayData::allocate(2, 8, 0, 0), SVxArrayData::staticEmpty());
    EXPECT_EQ(SVxArrayData::allocate(2, 8, 0, SVxArrayData::AllocUnshared), SVxArrayData::staticUnsharedEmpty());

    // With this option a zero capacity still gives a real block with its own count, which has to
    // be freed.
    SVxArrayData* header = SVxArrayData::allocate(2, 8, 0, SVxArrayData::AllocHeaderOnly);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(header, SVxArrayData::staticEmpty());
    EXPECT_EQ(header->ref.load(), 1);
    EXPECT_EQ(header->size, 0);
    EXPECT_EQ(header->capacity, 0u);
    SVxArrayData::deallocate(header, 2, 8);

    // Deallocating the static unshareable block must leave it intact, because release answers true
    // for a count of 0 and callers then deallocate.
    SVxArrayData::deallocate(SVxArrayData::staticUnsharedEmpty(), 2, 8);
    EXPECT_EQ(SVxArrayData::staticUnsharedEmpty()->ref.load(), 0);
}

TEST(SVxArrayData, UnsharedAllocationStartsAtZeroHolders)
{
    SVxArrayData* header = SVxArrayData::allocate(1, 8, 4, SVxArrayData::AllocUnshared);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->ref.load(), 0);
    // Zero is a marker here and not a number of holders, so acquire leaves it as it is.
    header->acquire();
    EXPECT_EQ(header->ref.load(), 0);
    EXPECT_TRUE(header->isDetached());
    EXPECT_TRUE(header->release());  // frees at once, without counting down
    SVxArrayData::deallocate(header, 1, 8);
}

TEST(SVxArrayData, ReferenceProtocol)
{
    SVxArrayData* header = SVxArrayData::allocate(1, 8, 4, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isDetached());
    header->acquire();
    EXPECT_EQ(header->ref.load(), 2);
    EXPECT_TRUE(header->isShared());
    // False means that another holder remains; the true below makes this caller responsible for
    // freeing.
    EXPECT_FALSE(header->release());
    EXPECT_TRUE(header->isDetached());
    EXPECT_TRUE(header->release());
    SVxArrayData::deallocate(header, 1, 8);

    // A static block ignores acquire and release. It never tells a caller to free it, and it
    // reports itself as shared so that it is not taken for writable.
    SVxArrayData* empty = SVxArrayData::staticEmpty();
    empty->acquire();
    EXPECT_EQ(empty->ref.load(), -1);
    EXPECT_FALSE(empty->release());
    EXPECT_TRUE(empty->isShared());
}

TEST(SVxArrayData, LargerAlignmentPadsToTheFirstElement)
{
    SVxArrayData* header = SVxArrayData::allocate(4, 64, 3, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(header->elements()) % 64, 0u);
    EXPECT_GE(header->offset, 24);
    EXPECT_TRUE(header->isRaw());  // elements do not start right after the header
    SVxArrayData::deallocate(header, 4, 64);
}

// Sizes and capacities differ in unit: request and capacity count elements, while block counts
// bytes including the 24-byte header.
struct GrowthCase {
    std::size_t objectSize;
    std::uint64_t request;
    std::uint32_t block;
    std::uint64_t capacity;
};

TEST(SVxArrayData, GrowthRoundsTheWholeBlockToTheNextPowerOfTwo)
{
    const GrowthCase cases[] = {
        {2, 1, 32, 4},     {2, 3, 32, 4},     {2, 4, 64, 20},      {2, 19, 64, 20},     {2, 20, 128, 52},
        {2, 51, 128, 52},  {2, 52, 256, 116}, {2, 115, 256, 116},  {1, 1, 32, 8},       {1, 7, 32, 8},
        {1, 8, 64, 40},    {1, 39, 64, 40},   {1, 40, 128, 104},   {1, 103, 128, 104},
        {2, 805306368, 1879048204u, 939524090},
    };
    // The block becomes the first power of two above header plus elements. Three 2-byte elements
    // need 30 bytes and get 32, room for (32 - 24) / 2 = 4; four need exactly 32 and get 64, room
    // for 20. The last row needs 1610612760 bytes, where the next power would be 2^31, so the
    // block ends halfway to it at 1879048204.
    for (const GrowthCase& c : cases) {
        // Passed by reference: the request goes in and the capacity that fits the block comes out.
        std::uint64_t capacity = c.request;
        EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, c.objectSize, 24, SVxArrayData::AllocGrow), c.block)
            << c.objectSize << " x " << c.request;
        EXPECT_EQ(capacity, c.capacity) << c.objectSize << " x " << c.request;
    }
}

TEST(SVxArrayData, BlockSizeWithoutGrowthAndOutOfRange)
{
    std::uint64_t capacity = 4;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 2, 24, 0), 32u);
    EXPECT_EQ(capacity, 4u);

    const std::uint32_t outOfRange = 0xFFFFFFFFu;
    // Header plus elements reaching 2^31 bytes.
    capacity = (0x80000000ull - 24) / 2;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 2, 24, 0), outOfRange);
    // One element fewer gives 2^31 - 2 bytes, the largest block for this element size.
    capacity = (0x80000000ull - 24) / 2 - 1;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 2, 24, 0), 0x7FFFFFFEu);

    capacity = 0x100000000ull;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 1, 24, 0), outOfRange);
    // Doubled in 32 bits this would wrap to 2 and look like a tiny block.
    capacity = 0x80000001ull;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 2, 24, 0), outOfRange);
    // Adding the 24-byte header in 32 bits would wrap to 8.
    capacity = 0xFFFFFFF0ull;
    EXPECT_EQ(SVxArrayData::calculateBlockSize(capacity, 1, 24, SVxArrayData::AllocGrow), outOfRange);
    // A failed growth also leaves the capacity at its largest value, so it cannot pass for a
    // usable one.
    EXPECT_EQ(capacity, ~std::uint64_t(0));

    EXPECT_EQ(SVxArrayData::allocate(2, 8, 0x40000000ull, 0), nullptr);
    EXPECT_EQ(SVxArrayData::allocate(2, 0x100000000ull, 1, 0), nullptr);
}

TEST(SVxArrayData, ReallocateKeepsContentsAndSetsTheNewCapacity)
{
    SVxArrayData* header = SVxArrayData::allocate(1, 8, 4, 0);
    ASSERT_NE(header, nullptr);
    std::memcpy(header->elements(), "abc", 4);
    header->size = 3;
    // The header and 41 bytes make 65, which grows to a block of 128 and a capacity of 104. The
    // old pointer must be replaced, since the block may have moved.
    header = SVxArrayData::reallocateUnaligned(header, 1, 41, SVxArrayData::AllocGrow | SVxArrayData::AllocKeepCapacity);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->capacity, 104u);
    EXPECT_EQ(header->keepCapacity, 1u);
    EXPECT_EQ(header->size, 3);
    EXPECT_EQ(header->ref.load(), 1);
    EXPECT_STREQ(static_cast<const char*>(header->elements()), "abc");

    // The result is not stored in header: on failure the old block still belongs to the caller and
    // must be freed below.
    EXPECT_EQ(SVxArrayData::reallocateUnaligned(header, 1, 0x80000000ull, 0), nullptr);
    EXPECT_STREQ(static_cast<const char*>(header->elements()), "abc");  // untouched on failure
    SVxArrayData::deallocate(header, 1, 8);
}

struct MidCase {
    int total, position, length;
    Vx::MidResult result;
    int adjustedPosition, adjustedLength;
};

TEST(SVxArrayData, MidClampsTheRange)
{
    // A length of -1 means up to the end. A negative position cuts the front: -2 with length 4
    // covers up to index 2 and becomes 0 with length 2, while -2 with length 2 ends before the
    // first element and is null. Position 5 of 5 is empty, position 6 is null. The rows with
    // 0x7FFFFFFF catch sums that would overflow an int.
    const MidCase cases[] = {
        {5, 1, 3, Vx::MidPart, 1, 3},   {5, 2, -1, Vx::MidPart, 2, 3},  {5, 5, 2, Vx::MidEmpty, 5, 0},
        {5, 6, 1, Vx::MidNull, 6, 1},   {5, -2, 4, Vx::MidPart, 0, 2},  {5, -2, 2, Vx::MidNull, -2, 2},
        {5, 0, 9, Vx::MidWhole, 0, 5},  {5, -1, -1, Vx::MidWhole, -1, -1}, {0, 0, -1, Vx::MidWhole, 0, 0},
        {0, 0, 7, Vx::MidWhole, 0, 0},  {5, -2, 7, Vx::MidWhole, -2, 7}, {5, 2, 0x7FFFFFFF, Vx::MidPart, 2, 3},
        {5, -0x7FFFFFFF, 0x7FFFFFFF, Vx::MidNull, -0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const MidCase& c : cases) {
        int position = c.position, length = c.length;
        EXPECT_EQ(SVxArrayData::mid(c.total, &position, &length), c.result)
            << c.total << " " << c.position << " " << c.length;
        // For the null and whole results the adjusted values are not compared, so callers should
        // go by the result alone.
        if (c.result == Vx::MidPart || c.result == Vx::MidEmpty) {
            EXPECT_EQ(position, c.adjustedPosition);
            EXPECT_EQ(length, c.adjustedLength);
        }
    }
}

} // namespace
