/*
 * Exercises the reuse of uniform buffers against a recording context, for pooled blocks and for
 * bone windows packed into a ring of larger buffers. Both kinds are handed out during a frame and
 * become available again at EndFrame, so the tests compare buffer pointers across that call. The
 * context must be current from before the first allocation until the buffers are released.
 */
#include "CVxStoryboard3DUniformBuffers.h"
#include "CRecordingQelContext.h"

#include <gtest/gtest.h>

namespace {

class CVxStoryboard3DUniformBuffersTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_context.MakeCurrent()); }
    // The buffers go while their context is current.
    void TearDown() override
    {
        buffers.Release();
        m_context.DoneCurrent();
    }

    CRecordingQelContext m_context;
    CVxStoryboard3DUniformBuffers buffers;
};

TEST_F(CVxStoryboard3DUniformBuffersTest, BlocksComeFromPoolsOfRoundedSizesAndReturnAtTheFrameEnd)
{
    CQelBuffer* small = buffers.AcquireBlock(240);
    CQelBuffer* larger = buffers.AcquireBlock(300);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(small->GetSize(), 256);
    EXPECT_EQ(larger->GetSize(), 384);
    EXPECT_EQ(small->GetUsage(), std::uint32_t(QelBufferUniform));
    // Within a frame every block is its own; after it the first is handed out again.
    CQelBuffer* second = buffers.AcquireBlock(256);
    EXPECT_NE(second, small);
    EXPECT_EQ(second->GetSize(), 256);
    buffers.EndFrame();
    // 129 rounds up to 256, so the request is served from the same pool as the 240-byte block and
    // gets that pool's first buffer.
    EXPECT_EQ(buffers.AcquireBlock(129), small);
    EXPECT_EQ(buffers.AcquireBlock(0), nullptr);
}

TEST_F(CVxStoryboard3DUniformBuffersTest, BoneWindowsFillTheRingAtTheContextsAlignment)
{
    struct SCase {
        std::int32_t alignment;
        std::int32_t size;
        // The index counts distinct buffers in order of first appearance within a frame.
        std::vector<std::pair<std::size_t, std::int32_t>> windows; // buffer index, offset
    };
    const SCase cases[] = {
        { 256, 12800, { { 0, 0 }, { 1, 0 }, { 2, 0 } } },
        { 256, 4000, { { 0, 0 }, { 0, 4096 }, { 0, 8192 }, { 0, 12288 }, { 1, 0 } } },
        { 16, 4000, { { 0, 0 }, { 0, 4000 }, { 0, 8000 }, { 0, 12000 }, { 1, 0 } } },
        { 256, 16384, { { 0, 0 }, { 1, 0 } } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.alignment);
        SCOPED_TRACE(c.size);
        // Starting each case without buffers keeps the ring count below independent of the
        // previous case.
        buffers.Release();
        // At alignment 256 a 4000-byte window advances the offset by 4096; at 16 it advances by
        // exactly 4000, already a multiple of 16.
        m_context.uniformAlignment = c.alignment;
        // Two frames: the second starts again at the first buffer and makes none.
        for (int frame = 0; frame < 2; ++frame) {
            std::vector<CQelBuffer*> seen;
            for (const auto& expected : c.windows) {
                // No window starts at -1, so an offset left unset fails the comparison.
                std::int32_t offset = -1;
                CQelBuffer* buffer = buffers.AllocateBoneWindow(c.size, &offset);
                ASSERT_NE(buffer, nullptr);
                EXPECT_EQ(buffer->GetSize(), 2 * CVxStoryboard3DUniformBuffers::kBoneBlockSize);
                if (expected.first == seen.size())
                    seen.push_back(buffer);
                ASSERT_LT(expected.first, seen.size());
                EXPECT_EQ(buffer, seen[expected.first]);
                EXPECT_EQ(offset, expected.second);
            }
            // The 4000-byte cases end in buffer index 1, so two buffers exist, and the count must
            // still be two after the second frame.
            EXPECT_EQ(buffers.ringBufferCount(), c.windows.back().first + 1);
            buffers.EndFrame();
        }
    }
    std::int32_t offset = 0;
    // One byte over the block limit is refused with null.
    EXPECT_EQ(buffers.AllocateBoneWindow(CVxStoryboard3DUniformBuffers::kBoneBlockSize + 1, &offset), nullptr);
}

} // namespace
