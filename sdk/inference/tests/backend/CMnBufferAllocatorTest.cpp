/*
 * Drives the allocator through its whole cycle: blocks are taken, split, given back, merged and
 * returned to the system. The tests compare addresses to tell a reused block from fresh memory,
 * since the allocator hands out plain pointers. Groups keep their freed blocks to themselves until
 * the barrier ends, and an optional budget counts the bytes held from the system.
 */
#include "CMnBufferAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// As integers, addresses can be tested for alignment and compared across separate chunks, where
// the order of plain pointers is unspecified.
std::uintptr_t at(void* address)
{
    return reinterpret_cast<std::uintptr_t>(address);
}

TEST(CMnBufferAllocatorTest, ASplitChunkBecomesOneBlockAgain)
{
    CMnBufferAllocator allocator(64);
    void* chunk = allocator.alloc(1000);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(at(chunk) % 64, 0u);
    ASSERT_TRUE(allocator.free(chunk));

    // 100 is rounded up to 128, two steps of 64, so the next piece starts at byte 128.
    void* piece = allocator.alloc(100);
    EXPECT_EQ(piece, chunk) << "the free chunk serves the request from its start";
    // The rest, 872 bytes from byte 128 on, serves a request that fits it.
    void* rest = allocator.alloc(800);
    EXPECT_EQ(at(rest), at(chunk) + 128);
    // Of the 872 bytes at most 872 - 800 = 72 are left, too few for 100.
    void* fresh = allocator.alloc(100);
    EXPECT_FALSE(at(fresh) >= at(chunk) && at(fresh) < at(chunk) + 1000) << "no room is left in the chunk";

    ASSERT_TRUE(allocator.free(piece));
    ASSERT_TRUE(allocator.free(rest));
    EXPECT_EQ(allocator.alloc(1000), chunk) << "both pieces back: the whole chunk again";
    EXPECT_TRUE(allocator.free(fresh, true));
}

TEST(CMnBufferAllocatorTest, SeparateRequestsAndUnknownAddresses)
{
    CMnBufferAllocator allocator(64);
    void* chunk = allocator.alloc(1000);
    allocator.free(chunk);
    void* separate = allocator.alloc(1000, true);
    EXPECT_NE(separate, chunk) << "a separate request never takes a free block";
    int local = 0;
    EXPECT_FALSE(allocator.free(&local));
    // An address inside a block is refused; only the start that alloc returned identifies it.
    EXPECT_FALSE(allocator.free(static_cast<char*>(separate) + 64));
    EXPECT_TRUE(allocator.free(separate));
    EXPECT_FALSE(allocator.free(separate)) << "freed once only";
}

TEST(CMnBufferAllocatorTest, GroupsReuseTheirOwnBlocksWhole)
{
    CMnBufferAllocator allocator(64);
    void* outside = allocator.alloc(512);
    allocator.free(outside);

    allocator.beginGroup();
    void* a = allocator.alloc(256);
    EXPECT_EQ(a, outside) << "the free list serves the group, split";
    allocator.free(a);
    // 200 rounds up to 256, the size of the block just freed.
    void* b = allocator.alloc(200);
    EXPECT_EQ(b, a) << "the group's block, whole";
    allocator.free(b);
    allocator.endGroup();

    allocator.beginGroup();
    void* c = allocator.alloc(200);
    EXPECT_NE(c, a) << "another group does not see the first group's blocks";
    allocator.free(c);
    allocator.endGroup();
    // Hands the groups' blocks back to the common free list. Without it the first group's half
    // would stay apart and the 512 bytes could not become one block again.
    allocator.barrierEnd();

    EXPECT_EQ(allocator.alloc(512), outside) << "after the barrier the pieces merge again";
}

TEST(CMnBufferAllocatorTest, ReleasingForgetsBlocks)
{
    CMnBufferAllocator allocator(64);
    void* kept = allocator.alloc(128);
    void* cached = allocator.alloc(128);
    allocator.free(cached);
    // Drops the cached block only; with true, blocks in use are forgotten too.
    allocator.release(false);
    EXPECT_TRUE(allocator.free(kept)) << "blocks in use stay known";
    allocator.release(true);
    EXPECT_FALSE(allocator.free(kept));
    // LeakSanitizer checks that every chunk went back to the system.
}

// Only memory taken from the system is paid for, and a chunk pays back when it goes back.
TEST(CMnBufferAllocatorTest, ABudgetPaysForSystemChunksOnly)
{
    SMnMemoryBudget budget { 1000 };
    {
        // The inner scope ends the allocator before the last check, while the budget it points to
        // lives on.
        CMnBufferAllocator allocator(64, &budget);
        void* first = allocator.alloc(600);
        ASSERT_NE(first, nullptr);
        // The charge is the requested size, not one rounded up to 64, which would be 640.
        EXPECT_EQ(budget.held, 600);
        // 600 + 401 = 1001 passes the limit of 1000 by one byte, and the refused request leaves
        // held as it was.
        EXPECT_EQ(allocator.alloc(401), nullptr) << "past the limit";
        EXPECT_EQ(budget.held, 600);
        void* second = allocator.alloc(400);
        ASSERT_NE(second, nullptr) << "exactly up to the limit";
        EXPECT_EQ(budget.held, 1000);
        ASSERT_TRUE(allocator.free(first));
        EXPECT_EQ(allocator.alloc(500), first) << "a free block is reused at no cost";
        EXPECT_EQ(budget.held, 1000);
        ASSERT_TRUE(allocator.free(second, true));
        EXPECT_EQ(budget.held, 600) << "a released chunk gives its memory back";
        // The block at first is in use again, and its 600 bytes are given back all the same.
        allocator.release(true);
        EXPECT_EQ(budget.held, 0);
        EXPECT_NE(allocator.alloc(1000, true), nullptr);
    }
    EXPECT_EQ(budget.held, 0) << "the allocator's end gives back what it held";
}

} // namespace
