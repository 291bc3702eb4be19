// The holders that keep GPU buffers and textures across frames: growth, snapping and reuse.
#include "CVxBufferRecycler.h"
#include "CVxGrowableBuffer.h"
#include "CVxGrowableTexture.h"
#include "QelContextTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how the GPU holders grow, shrink and reuse what they own, by comparing the size and
// address of the object they hand out before and after a request. An unchanged pointer counts as
// reuse and a changed one as a new allocation. The fixture supplies the current context that
// allocation depends on, and one test takes it away to see the failure path.
class CVxGpuHoldersTest : public QelContextTest { };

} // namespace

TEST_F(CVxGpuHoldersTest, AGrowableBufferGrowsByItsStepAndKeepsWhatIsLargeEnough)
{
    CVxGrowableBuffer holder(QelBufferUniform, QelMemoryDynamic, 256);
    ASSERT_TRUE(holder.Reserve(100, false));
    EXPECT_EQ(holder.Get()->GetSize(), 256);

    struct SStep {
        std::uint32_t size;
        bool exact;
        std::int32_t expected;
        bool kept;
    };
    // Each step starts from the buffer the step before left.
    const SStep steps[] = {
        { 300, false, 512, false },
        { 512, true, 512, true },
        { 200, true, 200, false },
        { 200, false, 200, true },
        { 150, false, 200, true },
        { 201, false, 456, false },
    };
    // Growth adds the step to the present size and does not round to multiples of it: 201 bytes on
    // a 200-byte buffer gives 200 + 256 = 456. An exact request also replaces a buffer that is too
    // large, so 200 exact shrinks the 512.
    for (const SStep& step : steps) {
        // Held through the step, so that a new buffer cannot take the old one's address.
        holder.Get()->addRef();
        const CVxRefPtr<CQelBuffer> before(holder.Get());
        ASSERT_TRUE(holder.Reserve(step.size, step.exact)) << step.size;
        EXPECT_EQ(holder.Get()->GetSize(), step.expected) << step.size;
        EXPECT_EQ(holder.Get() == before.get(), step.kept) << step.size;
    }
    holder.Release();
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST_F(CVxGpuHoldersTest, AGrowableBufferWithoutAContextFailsEmpty)
{
    // Must come before the Reserve, which then has no context to allocate from and leaves the
    // holder empty.
    context->DoneCurrent();
    CVxGrowableBuffer holder(QelBufferVertex, QelMemoryStatic, 64);
    EXPECT_FALSE(holder.Reserve(10, false));
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST_F(CVxGpuHoldersTest, AGrowableTextureSnapsToVideoSizesOrItsGranularity)
{
    CVxGrowableTexture holder(QelFormatRGBA8, true, 128);
    ASSERT_TRUE(holder.Ensure(1000, 700, false));
    EXPECT_EQ(holder.Get()->GetSize().width, 1024);
    EXPECT_EQ(holder.Get()->GetSize().height, 768);
    EXPECT_TRUE(holder.Get()->HasUsage(QelTextureRenderTarget));
    EXPECT_TRUE(holder.Get()->HasUsage(QelTextureImageStore));

    CQelTexture* before = holder.Get();
    ASSERT_TRUE(holder.Ensure(900, 600, false));
    EXPECT_EQ(holder.Get(), before);

    // Only the dimension that does not fit grows.
    ASSERT_TRUE(holder.Ensure(1920, 500, false));
    EXPECT_EQ(holder.Get()->GetSize().width, 1920);
    EXPECT_EQ(holder.Get()->GetSize().height, 768);

    ASSERT_TRUE(holder.Ensure(1000, 700, true));
    EXPECT_EQ(holder.Get()->GetSize().width, 1000);
    EXPECT_EQ(holder.Get()->GetSize().height, 700);

    CVxGrowableTexture video(QelFormatRGBA8, false, 128);
    // 720 is no multiple of 128 (5 x 128 = 640, 6 x 128 = 768), so keeping it shows that a video
    // size wins over the granularity.
    ASSERT_TRUE(video.Ensure(1280, 720, false));
    EXPECT_EQ(video.Get()->GetSize().width, 1280);
    EXPECT_EQ(video.Get()->GetSize().height, 720);
    EXPECT_FALSE(video.Get()->HasUsage(QelTextureRenderTarget));
}

TEST_F(CVxGpuHoldersTest, ARecyclerHandsOutTheBufferUsedLongestAgoAndTrimsTheSurplus)
{
    CVxBufferRecycler recycler(64, QelBufferUniform, 2);
    EXPECT_EQ(recycler.FreeCount(), 2u);

    std::vector<CQelBuffer*> first;
    // The third call goes past the two buffers made up front, so the recycler has to add one.
    for (int i = 0; i < 3; ++i)
        first.push_back(recycler.Acquire());
    ASSERT_NE(first[2], nullptr);
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(first[2]->GetSize(), 64);
    EXPECT_EQ(first[2]->GetMemoryUsage(), QelMemoryDynamic);
    recycler.Recycle();
    EXPECT_EQ(recycler.FreeCount(), 3u);
    EXPECT_EQ(recycler.InUseCount(), 0u);

    EXPECT_EQ(recycler.Acquire(), first[0]);
    EXPECT_EQ(recycler.Acquire(), first[1]);
    // The vector holds raw pointers only, so first[2] must not be dereferenced after the trim.
    recycler.Trim();
    // Two in use already reach the count: the one free buffer goes.
    EXPECT_EQ(recycler.FreeCount(), 0u);
    recycler.Recycle();
    EXPECT_EQ(recycler.Acquire(), first[0]);
}
