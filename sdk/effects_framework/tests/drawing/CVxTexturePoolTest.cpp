// The slot pool's sizes: snapping, reuse of larger objects, shrinking and common sizes.
#include "CVxTexturePool.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

namespace {

class CVxTexturePoolTest : public QelContextTest {
protected:
    CVxTexturePool<CQelTexture> MakePool(std::uint32_t count)
    {
        return CVxTexturePool<CQelTexture>(
            count,
            [this](std::uint32_t, std::uint32_t width, std::uint32_t height) {
                ++allocations;
                return context->CreateTexture(
                    QelFormatRGBA8, { std::int32_t(width), std::int32_t(height) }, 1, QelTextureRenderTarget);
            },
            128);
    }
    static SQelSize SizeIn(const CVxTexturePool<CQelTexture>& pool, std::uint32_t slot)
    {
        return pool.Get(slot) ? pool.Get(slot)->GetSize() : SQelSize {};
    }

    int allocations = 0;
};

} // namespace

TEST_F(CVxTexturePoolTest, EnsureSnapsKeepsLargerObjectsAndShrinksOnlyWhenAllowed)
{
    struct SStep {
        std::uint32_t width;
        std::uint32_t height;
        bool atLeast;
        std::uint32_t flags;
        SQelSize expected;
        bool kept;
    };
    // Each step starts from the slot the step before left.
    const SStep steps[] = {
        { 1000, 560, true, 0, { 1024, 640 }, false },
        { 900, 600, true, 0, { 1024, 640 }, true },
        { 1920, 500, true, 0, { 1920, 640 }, false },
        { 3840, 2160, false, 0, { 3840, 2160 }, false },
        { 1920, 1080, true, 0, { 3840, 2160 }, true },
        { 1920, 1080, true, kVxTexturePoolMayShrink, { 1920, 1080 }, false },
        // 1920 x 1080 is not more than half as large again as 1664 x 1024.
        { 1600, 1000, true, kVxTexturePoolMayShrink, { 1920, 1080 }, true },
        { 1000, 700, false, 0, { 1000, 700 }, false },
        { 1000, 700, false, 0, { 1000, 700 }, true },
    };
    auto pool = MakePool(2);
    for (const SStep& step : steps) {
        const int before = allocations;
        ASSERT_TRUE(pool.Ensure(0, step.width, step.height, step.atLeast, step.flags)) << step.width;
        EXPECT_EQ(SizeIn(pool, 0), step.expected) << step.width << "x" << step.height;
        EXPECT_EQ(allocations == before, step.kept) << step.width << "x" << step.height;
    }
    EXPECT_FALSE(pool.Ensure(2, 64, 64, true, 0));
    EXPECT_FALSE(pool.Ensure(1, 0, 64, true, 0));
    EXPECT_EQ(pool.Get(1), nullptr);
    pool.ReleaseAll();
    EXPECT_EQ(pool.Get(0), nullptr);
}

TEST_F(CVxTexturePoolTest, EnsureSlotsGivesEverySlotOneSize)
{
    auto pool = MakePool(4);
    ASSERT_TRUE(pool.EnsureSlots({ 0, 2 }, 300, 200, 0));
    EXPECT_EQ(SizeIn(pool, 0), (SQelSize { 384, 256 }));
    EXPECT_EQ(SizeIn(pool, 2), (SQelSize { 384, 256 }));
    EXPECT_EQ(pool.Get(1), nullptr);

    // A smaller request fills new slots at the snapped size and keeps the held ones.
    ASSERT_TRUE(pool.EnsureSlots({ 0, 1 }, 100, 100, 0));
    EXPECT_EQ(SizeIn(pool, 0), (SQelSize { 384, 256 }));
    EXPECT_EQ(SizeIn(pool, 1), (SQelSize { 128, 128 }));

    // Held sizes now differ, so there is no common size: everything is made again at the request.
    ASSERT_TRUE(pool.EnsureSlots({ 3 }, 500, 100, 0));
    EXPECT_EQ(pool.Get(0), nullptr);
    EXPECT_EQ(SizeIn(pool, 3), (SQelSize { 512, 128 }));

    // Growing one dimension empties every slot and keeps the other dimension.
    ASSERT_TRUE(pool.EnsureSlots({ 3 }, 500, 300, 0));
    EXPECT_EQ(SizeIn(pool, 3), (SQelSize { 512, 384 }));

    EXPECT_TRUE(pool.EnsureSlots({}, 10, 10, 0));
    EXPECT_FALSE(pool.EnsureSlots({ 1, 4 }, 10, 10, 0));
    EXPECT_FALSE(pool.EnsureSlots({ 1 }, 10, 0, 0));
}

TEST_F(CVxTexturePoolTest, AFailingAllocatorLeavesTheSlotEmpty)
{
    CVxTexturePool<CQelTexture> pool(
        1, [](std::uint32_t, std::uint32_t, std::uint32_t) { return nullptr; }, 128);
    EXPECT_FALSE(pool.Ensure(0, 64, 64, true, 0));
    EXPECT_EQ(pool.Get(0), nullptr);
    EXPECT_FALSE(pool.EnsureSlots({ 0 }, 64, 64, 0));
}
