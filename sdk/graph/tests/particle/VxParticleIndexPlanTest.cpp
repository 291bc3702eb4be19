/*
 * Checks planned index counts, buffer capacities and index widths against a table, then holds each
 * plan to two general limits.
 */
#include "VxParticleIndexPlan.h"

#include <gtest/gtest.h>

namespace {

// Four vertices make a quad of six indices, and capacity grows in blocks of 6144. When 32-bit
// indices are not allowed, a large draw stops at 65532 indices, which is 10922 whole quads.
TEST(VxParticleIndexPlanTest, IndicesGrowInBlocksAndSixteenBitsCapALargeDraw)
{
    struct SCase {
        std::uint32_t vertices;
        bool uint32Indices;
        SVxParticleIndexPlan expected;
    };
    const SCase cases[] = {
        { 0, true, { 0, 0, true } },
        { 4, true, { 6, 6144, true } },
        // A partial quad is not drawn.
        { 4097 * 4 + 3, true, { 4097 * 6, 6144 * 5, true } },
        { 10922 * 4, false, { 65532, 67584, true } },
        // 10923 particles: 65538 indices.
        { 10923 * 4, true, { 65538, 6144 * 11, false } },
        { 12000 * 4, false, { 65532, 67584, true } },
        { 200000 * 4, true, { 1200000, 1200000 + 6144 - 1200000 % 6144, false } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.vertices);
        const SVxParticleIndexPlan plan = VxPlanParticleIndices(c.vertices, c.uint32Indices);
        EXPECT_EQ(plan.count, c.expected.count);
        EXPECT_EQ(plan.capacity, c.expected.capacity);
        EXPECT_EQ(plan.shortIndices, c.expected.shortIndices);
        // The buffer holds every drawn index, and 16-bit ones reach every vertex they name.
        EXPECT_GE(plan.capacity, plan.count);
        // A capacity of 67584 indices covers 11264 quads, or 45056 vertices, well within 16 bits.
        if (plan.shortIndices)
            EXPECT_LE(plan.capacity / 6 * 4, 65536u);
    }
}

} // namespace
