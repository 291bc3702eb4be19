#include "VxScaleHostFrameOnCpu.h"

#include "CVxSourceVideoFrameDesc.h"
#include "QelSoftwareRenderer.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"
#include "VxUploadHostVideoFrame.h"
#include "VxVideoFrameProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

SVxVideoResolution resolution(int width, int height)
{
    SVxVideoResolution made;
    made.width = width;
    made.height = height;
    return made;
}

CVxComPtr<IVxVideoFrame> hostFrame(int format, int width, int height, const SVxRational& pixelAspect)
{
    CVxComPtr<CVxHostVideoFrameAllocator> allocator(new CVxHostVideoFrameAllocator(64));
    IVxVideoFrame* frame = nullptr;
    const SVxImagePosition position { std::uint32_t(width), std::uint32_t(height), 0, 0 };
    allocator->AllocateVideoFrame(format, position, pixelAspect, { 1, 1 }, 0, &frame);
    return CVxComPtr<IVxVideoFrame>(frame);
}

// What the video source asks for a video clip without a placement of its own.
CVxRefPtr<CVxSourceVideoFrameDesc> plainFit()
{
    CVxRefPtr<CVxSourceVideoFrameDesc> desc(new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0));
    desc->flags = VxSourceFramePlace | VxSourceFramePlainFit | VxSourceFrameFreezeAnimation;
    return desc;
}

class VxScaleHostFrameOnCpuTest : public ::testing::Test {
protected:
    void SetUp() override { QelOverrideRendererIsSoftware(true); }
    void TearDown() override { QelOverrideRendererIsSoftware(std::nullopt); }
};

} // namespace

TEST_F(VxScaleHostFrameOnCpuTest, OnlyAFitOverTheWholeOutputIsScaledOnTheCpu)
{
    struct SCase {
        const char* name;
        int format;
        int width, height;
        SVxVideoResolution output;
        std::function<void(CVxSourceVideoFrameDesc&, IVxVideoFrame&)> change;
        bool scaled;
        SVxRational pixelAspect = { 1, 1 };
    };
    const auto same = [](CVxSourceVideoFrameDesc&, IVxVideoFrame&) {};
    const SCase cases[] = {
        { "shrunk by a third", VxPixelFormatYUV420P, 192, 108, resolution(128, 72), same, true },
        { "NV12 enlarged", VxPixelFormatNV12, 64, 36, resolution(128, 72), same, true },
        { "NV21 halved", VxPixelFormatNV21, 64, 32, resolution(32, 16), same, true },
        { "more than halved", VxPixelFormatYUV420P, 384, 216, resolution(128, 72), same, false },
        { "another aspect", VxPixelFormatYUV420P, 64, 48, resolution(128, 72), same, false },
        { "wider pixels", VxPixelFormatYUV420P, 96, 72, resolution(128, 72), same, true, { 4, 3 } },
        { "10-bit", VxPixelFormatYUV420P10LE, 192, 108, resolution(128, 72), same, false },
        { "RGBA", VxPixelFormatRGBA, 192, 108, resolution(128, 72), same, false },
        { "PQ", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc&, IVxVideoFrame& frame) { frame.SetProperty(VxPropertyColorTransfer, 1); },
            false },
        { "turned", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc&, IVxVideoFrame& frame) { frame.SetDisplayRotation(2); }, false },
        { "zooming", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.flags &= ~VxSourceFrameFreezeAnimation; }, false },
        { "region", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.placementMode = 2; }, false },
        { "faded", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.opacity = 0.5f; }, false },
        { "cropped", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.visibleRect.left = -0.5f; }, false },
        { "positioned", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.hasPositioner = 1; }, false },
        { "fitted by mode", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.fitMode = 1; }, false },
        { "not placed", VxPixelFormatYUV420P, 192, 108, resolution(128, 72),
            [](CVxSourceVideoFrameDesc& desc, IVxVideoFrame&) { desc.flags = 0; }, false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxVideoFrame> frame = hostFrame(c.format, c.width, c.height, c.pixelAspect);
        VxFillTestFrameRandomly(frame.get(), 7);
        const auto desc = plainFit();
        c.change(*desc, *frame);
        const CVxComPtr<IVxVideoFrame> scaled = VxScaleHostFrameOnCpu(frame.get(), c.output, *desc, false);
        EXPECT_EQ(bool(scaled), c.scaled);
        if (!scaled)
            continue;
        SVxImagePosition position {};
        scaled->GetImagePosition(&position);
        EXPECT_EQ(int(position.width), c.output.width);
        EXPECT_EQ(int(position.height), c.output.height);
        EXPECT_EQ(scaled->GetPixelFormat(), c.format);
        EXPECT_EQ(scaled->GetMemoryLocation(), VxMemoryLocationHost);
    }
}

TEST_F(VxScaleHostFrameOnCpuTest, TheScaledFrameKeepsTheColourDescriptionAndTakesTheOutputsGeometry)
{
    const CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(VxPixelFormatYUV420P, 64, 32);
    VxSetYuvColorSpace(frame.get(), VxYuvMatrixBt601, 1);
    SVxVideoResolution output = resolution(32, 16);
    output.proxyScale = { 1, 2 };
    const CVxComPtr<IVxVideoFrame> scaled = VxScaleHostFrameOnCpu(frame.get(), output, *plainFit(), false);
    ASSERT_TRUE(scaled);
    int matrix = -1;
    int fullRange = -1;
    VxGetYuvColorSpace(scaled.get(), &matrix, &fullRange);
    EXPECT_EQ(matrix, VxYuvMatrixBt601);
    EXPECT_EQ(fullRange, 1);
    SVxRational proxy {};
    scaled->GetProxyScale(&proxy);
    EXPECT_EQ(proxy.num, 1);
    EXPECT_EQ(proxy.den, 2);

    // Renderers that draw on a GPU keep the GPU's placement.
    QelOverrideRendererIsSoftware(false);
    EXPECT_FALSE(VxScaleHostFrameOnCpu(frame.get(), output, *plainFit(), false));
}

TEST_F(VxScaleHostFrameOnCpuTest, TheQualityFlagKeepsOnlyTheDownscalesOfQualityAndHalfFloatUploadsOnTheGpu)
{
    // The editor's timelines carry the flag: their fits to the output's size or larger, and their
    // small shrinks, are scaled here like any other timeline's.
    struct SCase {
        const char* name;
        int width, height;
        SVxVideoResolution output;
        bool halfFloatUpload;
        bool scaled;
    };
    const SCase cases[] = {
        { "the same size", 128, 72, resolution(128, 72), false, true },
        { "enlarged", 64, 36, resolution(128, 72), false, true },
        { "shrunk by a third", 192, 108, resolution(128, 72), false, true },
        { "halved, a quarter of the area", 256, 144, resolution(128, 72), false, false },
        { "asking for a half-float upload", 128, 72, resolution(128, 72), true, false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxComPtr<IVxVideoFrame> frame = hostFrame(VxPixelFormatYUV420P, c.width, c.height, { 1, 1 });
        VxFillTestFrameRandomly(frame.get(), 3);
        if (c.halfFloatUpload)
            frame->SetProperty(kVxUploadToGpuHalfFloatKey, CVxVariant(true));
        EXPECT_EQ(bool(VxScaleHostFrameOnCpu(frame.get(), c.output, *plainFit(), true)), c.scaled);
        // Without the flag only the half-float upload stays on the GPU.
        EXPECT_EQ(bool(VxScaleHostFrameOnCpu(frame.get(), c.output, *plainFit(), false)), !c.halfFloatUpload);
    }
}
