/*
 * Checks that VxUprightVideoFrame returns an unturned frame as it is and renders a turned one
 * through the resizer into a newly allocated upright frame, and that a failure on the way gives
 * null. The fixture pairs a fake resource manager with a fake allocator, and the tests break them
 * one piece at a time to reach each failure. A separate table covers the render flags chosen for
 * shrinking.
 */
#include "VxUprightVideoFrame.h"
#include "EnginePlacementFakes.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

struct VxUprightVideoFrameTest : ::testing::Test {
    CVxComPtr<CFakeResourceManager> manager { new CFakeResourceManager() };
    CVxComPtr<CFakeFrameAllocator> allocator { new CFakeFrameAllocator() };

    CVxComPtr<IVxVideoFrame> upright(IVxVideoFrame* frame, bool quality = false)
    {
        // Junk on purpose: the callee has to overwrite it with a frame or null, or the returned
        // pointer would release an invalid address.
        IVxVideoFrame* out = reinterpret_cast<IVxVideoFrame*>(0x1);
        VxUprightVideoFrame(frame, manager.get(), allocator.get(), &out, quality);
        return CVxComPtr<IVxVideoFrame>(out);
    }
};

TEST_F(VxUprightVideoFrameTest, AnUprightFrameIsItself)
{
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create();
    const CVxComPtr<IVxVideoFrame> out = upright(frame.get());
    // Identity matters here, not equal content: no copy is made, so neither the resizer nor the
    // allocator may be touched.
    EXPECT_EQ(out.get(), frame.get());
    EXPECT_TRUE(manager->resizer->calls.empty());
    EXPECT_TRUE(allocator->made.empty());
}

TEST_F(VxUprightVideoFrameTest, TurnedFramesAreResizedIntoAnUprightCopy)
{
    const struct {
        const char* name;
        STestFrameShape input;
        // Expected size in stored pixels after the turn. A plain quarter turn swaps 1920 x 1080 to
        // 1080 x 1920, while a half turn keeps the size.
        unsigned width, height;
        int format;
    } cases[] = {
        { "quarter turn",
            { VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 1920, 1080, 0, 0 }, { 1, 1 }, { 1, 2 }, 1 }, 1080, 1920,
            VxPixelFormatTextureRGBA8 },
        { "half turn", { VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 1920, 1080, 0, 0 }, { 1, 1 }, { 1, 1 }, 2 },
            1920, 1080, VxPixelFormatTextureRGBA8 },
        // Wide pixels: 960 x 1080 at 2:1 shows 1920 x 1080, turned 1080 / 2 wide and 960 * 2 high.
        { "three quarters, wide pixels",
            { VxPixelFormatTextureRGBA8, VxMemoryLocationGpu, { 960, 1080, 0, 0 }, { 2, 1 }, { 1, 1 }, 3 }, 540, 1920,
            VxPixelFormatTextureRGBA8 },
        { "half float stays half float",
            { VxPixelFormatTextureRGBA16F, VxMemoryLocationGpu, { 64, 32, 0, 0 }, { 1, 1 }, { 1, 1 }, 1 }, 32, 64,
            VxPixelFormatTextureRGBA16F },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->resizer->calls.clear();
        const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(c.input);
        const CVxComPtr<IVxVideoFrame> out = upright(frame.get());
        ASSERT_TRUE(out);
        ASSERT_EQ(manager->resizer->calls.size(), 1u);
        const SRenderCall& call = manager->resizer->calls[0];
        EXPECT_EQ(call.inputs, std::vector<IVxVideoFrame*> { frame.get() });
        // The resizer must draw straight into the frame that is returned, with the turned frame as
        // its sole input.
        EXPECT_EQ(call.output, out.get());
        EXPECT_EQ(call.renderFlags, 1);
        SVxImagePosition position {};
        out->GetImagePosition(&position);
        EXPECT_EQ(position.width, c.width);
        EXPECT_EQ(position.height, c.height);
        EXPECT_EQ(out->GetPixelFormat(), c.format);
        // The copy already holds the turned picture; a rotation left on it would make a later
        // reader turn it again.
        EXPECT_EQ(out->GetDisplayRotation(), 0);
        SVxRational par {}, proxy {};
        out->GetPixelAspectRatio(&par);
        out->GetProxyScale(&proxy);
        // These are the parts that vary between the rows: a numerator of 2 for the wide pixels and
        // a denominator of 2 for the quarter turn's proxy scale.
        EXPECT_EQ(par.num, c.input.pixelAspectRatio.num);
        EXPECT_EQ(proxy.den, c.input.proxyScale.den);
    }
}

TEST_F(VxUprightVideoFrameTest, AnyMissingPieceLeavesNoFrame)
{
    STestFrameShape turned;
    // The default shape counts as upright and would be returned at once, so a rotation is needed
    // to get as far as the allocator and resizer.
    turned.displayRotation = 1;
    const CVxComPtr<IVxVideoFrame> frame = CTestVideoFrame::create(turned);

    allocator->fails = true;
    EXPECT_FALSE(upright(frame.get()));
    // No render was recorded, so allocation has to come before rendering.
    EXPECT_TRUE(manager->resizer->calls.empty());
    // Allocation must work again, or the two steps below would stop here and never test the
    // resizer.
    allocator->fails = false;

    // A target frame exists by now, yet a failed render must not let it out.
    manager->resizer->renderResult = VxResultFailure;
    EXPECT_FALSE(upright(frame.get()));
    // Comes last because renderResult is set through this same pointer.
    manager->resizer.reset();
    EXPECT_FALSE(upright(frame.get()));
}

// The bit 2 is added when quality is asked for and three times the output is no more than the
// input. 300 to 100 sits on the limit and gives 1 | 2 = 3; 300 to 101 leaves 1. Other bits of the
// base survive, as 0x101 becoming 0x103 shows, and enlarging adds nothing.
TEST(VxShrinkRenderFlagsTest, QualityOnlyWhenShrunkToAThirdOrLess)
{
    const struct {
        int base;
        bool quality;
        double input, output;
        int flags;
    } cases[] = {
        { 1, true, 300, 100, 3 },
        { 1, true, 300, 101, 1 },
        { 1, false, 300, 10, 1 },
        { 0x101, true, 900, 100, 0x103 },
        { 0x101, true, 100, 900, 0x101 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxShrinkRenderFlags(c.base, c.quality, c.input, c.output), c.flags) << c.input << " " << c.output;
}

} // namespace
