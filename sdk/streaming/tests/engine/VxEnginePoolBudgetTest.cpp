#include "VxEnginePoolBudget.h"

#include <gtest/gtest.h>

namespace {

struct SBudgetCase {
    std::uint32_t flags;
    std::int64_t frameBytes;
    std::int64_t sourceFrames;
    std::int64_t processorFrames;
};

// The default budgets by frame class; the first class flag that is set decides.
const SBudgetCase kDefaultBudgets[] = {
    { 0x0, 8294400, 11, 14 },
    { 0x4, 33177600, 9, 8 },
    { 0x10, 132710400, 7, 6 },
    { 0x100, 530841600, 6, 5 },
    { 0x4 | 0x10 | 0x100, 530841600, 6, 5 },
    { 0x4 | 0x10, 132710400, 7, 6 },
};

TEST(VxEnginePoolBudget, EachFrameClassHasItsDefaultFrameCounts)
{
    for (const SBudgetCase& row : kDefaultBudgets) {
        SCOPED_TRACE(row.flags);
        const SVxEnginePoolBudget source = VxEnginePoolBudget(row.flags, 0, 1);
        const SVxEnginePoolBudget processor = VxEnginePoolBudget(row.flags, 0, 4);
        const SVxEnginePoolBudget writer = VxEnginePoolBudget(row.flags, 0, 8);
        EXPECT_EQ(source.primary, row.sourceFrames * row.frameBytes);
        EXPECT_EQ(source.secondary, 0);
        EXPECT_EQ(processor.primary, row.processorFrames * row.frameBytes);
        EXPECT_EQ(processor.secondary, 4 * row.frameBytes);
        EXPECT_EQ(writer.primary, row.frameBytes);
        EXPECT_EQ(writer.secondary, 0);
    }
}

TEST(VxEnginePoolBudget, TheLargestClassNeedsMoreThanThirtyTwoBits)
{
    // Six frames of 15360 by 8640 are about 3.2 GB: a 32-bit count would wrap.
    EXPECT_EQ(VxEnginePoolBudget(0x100, 0, 1).primary, 3185049600LL);
    EXPECT_EQ(VxEnginePoolBudget(0x100, 0, 4).primary, 2654208000LL);
}

TEST(VxEnginePoolBudget, APoolAboveTenFramesIsSharedOut)
{
    constexpr std::int64_t frame = 8294400;
    struct SShare {
        std::int64_t pool;
        std::int64_t source;
        std::int64_t processor;
        std::int64_t writer;
    };
    const SShare shares[] = {
        { 20 * frame, 7, 10, 3 }, // x = 20: 6.67 -> 7, 10, 3.33 -> 3
        { 10 * frame + 1, 3, 5, 2 }, // just above ten frames
        { 11 * frame, 4, 6, 2 }, // 3.67 -> 4, 5.5 -> 6, 1.83 -> 2
        { 100 * frame, 33, 50, 17 },
    };
    for (const SShare& share : shares) {
        SCOPED_TRACE(share.pool);
        EXPECT_EQ(VxEnginePoolBudget(0, share.pool, 1).primary, share.source * frame);
        EXPECT_EQ(VxEnginePoolBudget(0, share.pool, 4).primary, share.processor * frame);
        EXPECT_EQ(VxEnginePoolBudget(0, share.pool, 4).secondary, 4 * frame);
        EXPECT_EQ(VxEnginePoolBudget(0, share.pool, 8).primary, share.writer * frame);
    }
    // Ten frames exactly, or less, keep the default budgets.
    EXPECT_EQ(VxEnginePoolBudget(0, 10 * frame, 1).primary, 11 * frame);
    EXPECT_EQ(VxEnginePoolBudget(0, 82944000, 4).primary, 14 * frame);
}

TEST(VxEnginePoolBudget, OtherKindsGetNothing)
{
    for (const std::int64_t pool : { std::int64_t(0), std::int64_t(165888000) }) {
        for (const std::int32_t kind : { 0, 2, 3, 5, 16 }) {
            const SVxEnginePoolBudget budget = VxEnginePoolBudget(0, pool, kind);
            EXPECT_EQ(budget.primary, 0) << kind;
            EXPECT_EQ(budget.secondary, 0) << kind;
        }
    }
}

} // namespace
