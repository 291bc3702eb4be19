#include "CVxBaseHostVideoEffect.h"
#include "CTestEffectDescriptor.h"
#include "CTestResourceManager.h"
#include "CTestVideoFrame.h"
#include "LoggerTest.h"
#include "VxEffectProcessorCount_p.h"
#include "VxVideoEffectHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Marks the rows of each slice, and records the calls around them.
class CSlicingEffect : public CVxBaseHostVideoEffect {
public:
    static constexpr std::uint32_t kHeight = 1081;

    std::uint32_t preparedSlices = 0;
    std::vector<int> rowSlices = std::vector<int>(kHeight, -1);
    std::set<std::thread::id> sliceThreads;
    std::atomic<int> slicesDone { 0 };
    int slicesSeenByFinish = -1;
    // A slice that reports a failure; -1 for none.
    int failingSlice = -1;

protected:
    void GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out) override
    {
        out->push_back(VxPixelFormatRGBA);
    }
    VxResult PrepareRender(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t, std::uint32_t sliceCount) override
    {
        preparedSlices = sliceCount;
        return VxResultSuccess;
    }
    VxResult RenderEffectInThread(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*,
        IVxEffectContext*, std::int32_t, std::uint32_t sliceIndex, std::uint32_t sliceCount) override
    {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        HostSliceRows(kHeight, sliceIndex, sliceCount, &first, &end);
        for (std::uint32_t row = first; row < end; ++row)
            rowSlices[row] = int(sliceIndex);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            sliceThreads.insert(std::this_thread::get_id());
        }
        slicesDone.fetch_add(1);
        return int(sliceIndex) == failingSlice ? VxResultFailure : VxResultSuccess;
    }
    void FinishRender(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*, IVxEffectSettings*, IVxEffectContext*,
        std::int32_t) override
    {
        slicesSeenByFinish = slicesDone.load();
    }

private:
    std::mutex m_mutex;
};

class CVxBaseHostVideoEffectTest : public LoggerTest {
protected:
    void TearDown() override
    {
        VxSetEffectProcessorCount(m_savedProcessorCount);
        LoggerTest::TearDown();
    }

    CVxComPtr<CSlicingEffect> makeEffect(IVxVideoEffectResourceManager* manager)
    {
        auto descriptor = CTestEffectDescriptor::create("slicing", {});
        CVxComPtr<CSlicingEffect> effect(new CSlicingEffect);
        effect->InitEffect(descriptor.get(), manager, 0);
        return effect;
    }

    VxResult render(CSlicingEffect& effect)
    {
        STestFrameShape host;
        host.pixelFormat = VxPixelFormatRGBA;
        host.memoryLocation = VxMemoryLocationHost;
        auto input = CTestVideoFrame::create(host);
        auto output = CTestVideoFrame::create(host);
        IVxVideoFrame* inputs[1] = { input.get() };
        return effect.videoEffect()->Render(inputs, 1, output.get(), nullptr, nullptr, 0);
    }

private:
    int m_savedProcessorCount = VxEffectProcessorCount();
};

TEST_F(CVxBaseHostVideoEffectTest, SlicesRunOnTheRunnersThreadsAndCoverEveryRowOnce)
{
    VxSetEffectProcessorCount(4);
    CVxComPtr<CTestResourceManager> manager(new CTestResourceManager(3));
    auto effect = makeEffect(manager.get());
    ASSERT_EQ(render(*effect), VxResultSuccess);
    EXPECT_EQ(effect->preparedSlices, 3u);
    EXPECT_EQ(effect->slicesSeenByFinish, 3);
    EXPECT_EQ(effect->sliceThreads.size(), 3u);
    EXPECT_EQ(effect->sliceThreads.count(std::this_thread::get_id()), 0u);
    for (std::uint32_t row = 0; row < CSlicingEffect::kHeight; ++row)
        ASSERT_NE(effect->rowSlices[row], -1) << row;
}

TEST_F(CVxBaseHostVideoEffectTest, OneProcessorRendersOneSliceOnTheCallingThread)
{
    VxSetEffectProcessorCount(1);
    auto effect = makeEffect(nullptr);
    ASSERT_EQ(render(*effect), VxResultSuccess);
    EXPECT_EQ(effect->preparedSlices, 1u);
    EXPECT_EQ(effect->sliceThreads, std::set<std::thread::id> { std::this_thread::get_id() });
    EXPECT_EQ(effect->rowSlices.back(), 0);
}

TEST_F(CVxBaseHostVideoEffectTest, OneFailedSliceFailsTheRender)
{
    VxSetEffectProcessorCount(4);
    CVxComPtr<CTestResourceManager> manager(new CTestResourceManager(3));
    auto effect = makeEffect(manager.get());
    effect->failingSlice = 2;
    VxResult result = 0;
    const std::string log = debugOutputOf([&] { result = render(*effect); });
    EXPECT_EQ(result, VxResultFailure);
    EXPECT_EQ(effect->slicesDone.load(), 3);
    EXPECT_EQ(effect->slicesSeenByFinish, -1);
    EXPECT_NE(log.find("RenderEffectInThread() failed for video effect slicing"), std::string::npos);
}

TEST_F(CVxBaseHostVideoEffectTest, WithoutARunnerSeveralProcessorsFailTheRender)
{
    VxSetEffectProcessorCount(8);
    CVxComPtr<CTestResourceManager> manager(new CTestResourceManager(0));
    auto effect = makeEffect(manager.get());
    VxResult result = 0;
    const std::string log = debugOutputOf([&] { result = render(*effect); });
    EXPECT_EQ(result, VxResultOutOfMemory);
    EXPECT_NE(log.find("Failed to get parallel runner object for video effect slicing"), std::string::npos);
    EXPECT_EQ(effect->slicesDone.load(), 0);
}

struct SSlice {
    std::uint32_t height, index, count, first, end;
};

TEST(VxVideoEffectHelpersTest, SlicesStartOnEvenRowsAndTheLastEndsAtTheHeight)
{
    const SSlice cases[] = {
        { 1081, 0, 4, 0, 270 },
        { 1081, 1, 4, 270, 540 },
        { 1081, 2, 4, 540, 810 },
        { 1081, 3, 4, 810, 1081 },
        { 7, 0, 3, 0, 2 },
        { 7, 1, 3, 2, 4 },
        { 7, 2, 3, 4, 7 },
        { 0, 0, 2, 0, 0 },
        { 1, 0, 1, 0, 1 },
    };
    for (const SSlice& c : cases) {
        std::uint32_t first = 99;
        std::uint32_t end = 99;
        HostSliceRows(c.height, c.index, c.count, &first, &end);
        EXPECT_EQ(first, c.first) << c.height << " " << c.index << "/" << c.count;
        EXPECT_EQ(end, c.end) << c.height << " " << c.index << "/" << c.count;
    }
}

TEST(VxVideoEffectHelpersTest, TimeUnitsRoundToNearest)
{
    EXPECT_EQ(SecondsToMilliseconds(1.0005), 1001);
    EXPECT_EQ(SecondsToMilliseconds(-0.0004), 0);
    EXPECT_DOUBLE_EQ(MillisecondsToSeconds(1500), 1.5);
    EXPECT_EQ(MicrosecondsToMilliseconds(1500), 2);
    EXPECT_EQ(MicrosecondsToMilliseconds(1499), 1);
    auto half = CTestVideoFrame::create({ VxPixelFormatTextureRGBA16F });
    EXPECT_EQ(IsHalfFloatGpuFrame(half.get()), 1);
    EXPECT_EQ(IsHalfFloatGpuFrame(CTestVideoFrame::create().get()), 0);
}

} // namespace
