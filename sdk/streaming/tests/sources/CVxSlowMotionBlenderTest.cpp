#include "CVxSlowMotionBlender_p.h"
#include "GpuWorkerTest.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

using CVxSlowMotionBlenderTest = GpuWorkerTest;

constexpr std::int64_t kFrame = 40000;

TEST_F(CVxSlowMotionBlenderTest, TheTimeBetweenTwoFramesShowsTheirCrossFadeInTheLaterFramesPlace)
{
    CVxSlowMotionBlender blender(gpu.resourceManager());
    const CVxComPtr<IVxVideoFrame> previous = GpuFrame(16, 8, SourceSolid(kSourceRed));
    const CVxComPtr<IVxVideoFrame> current = GpuFrame(16, 8, SourceSolid(kSourceBlue));
    // Frames of one reader share their scale.
    previous->SetProxyScale({ 1, 2 });
    current->SetProxyScale({ 1, 2 });
    struct SCase {
        std::int64_t time;
        int red;
    };
    // A quarter, half and three quarters of the way from the earlier frame to the later one.
    const SCase cases[] = { { kFrame / 4, 191 }, { kFrame / 2, 128 }, { 3 * kFrame / 4, 64 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.time);
        const CVxComPtr<IVxVideoFrame> blended = blender.blend(previous.get(), 0, current.get(), kFrame, c.time);
        ASSERT_NE(blended.get(), nullptr);
        EXPECT_NE(blended.get(), current.get());
        ExpectPicture(blended.get(), SourceSolid({ c.red, 0, 255 - c.red, 255 }), 2);
        EXPECT_EQ(blended->GetStreamTime(), c.time);
        SVxRational scale {};
        blended->GetProxyScale(&scale);
        EXPECT_EQ(scale.num, 1);
        EXPECT_EQ(scale.den, 2);
        EXPECT_EQ(PositionOf(blended.get()).width, 16u);
        EXPECT_EQ(PositionOf(blended.get()).height, 8u);
    }
}

TEST_F(CVxSlowMotionBlenderTest, AnEarlierFrameInHostMemoryIsNotBlended)
{
    CVxSlowMotionBlender blender(gpu.resourceManager());
    IVxVideoFrame* host = nullptr;
    ASSERT_EQ(gpu.hostAllocator()->AllocateVideoFrame(VxPixelFormatRGBA, { 16, 8, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &host),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> previous(host);
    const CVxComPtr<IVxVideoFrame> current = GpuFrame(16, 8, SourceSolid(kSourceBlue));
    EXPECT_EQ(blender.blend(previous.get(), 0, current.get(), kFrame, kFrame / 2).get(), nullptr);
}

} // namespace
