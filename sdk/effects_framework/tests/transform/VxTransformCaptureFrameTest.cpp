/*
 * Checks VxTransformCaptureFrame, which draws a source GPU frame into a new frame and hands it
 * back through an out pointer. One test gives the output a size, aspect and proxy scale that
 * differ from the source's and then reads back where each property of the new frame came from. The
 * other test spoils one argument per case and expects a null result. The manager, the allocators
 * and the frame helpers come from DispatchTest, and CaptureOutput packs the output geometry.
 */
#include "VxTransformCaptureFrame.h"
#include "DispatchTest.h"

#include <gtest/gtest.h>

namespace {

SVxVideoResolution CaptureOutput(int width, int height, SVxRational aspect, SVxRational proxy)
{
    SVxVideoResolution output;
    output.width = width;
    output.height = height;
    output.pixelAspectRatio = aspect;
    output.proxyScale = proxy;
    return output;
}

class VxTransformCaptureFrameTest : public DispatchTest { };

} // namespace

TEST_F(VxTransformCaptureFrameTest, TheFrameTakesTheOutputsGeometryAndTheSourcesFormatAndRotation)
{
    for (const int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
        const auto source = Allocate(gpuAllocator.get(), format, { 8, 6, 0, 0 }, { 1, 1 }, { 1, 1 }, 1);
        IVxVideoFrame* made = nullptr;
        // Source and output disagree in size (8 x 6 against 12 x 10), aspect and proxy scale, so a
        // property copied from the wrong side shows up in the expectations below.
        VxTransformCaptureFrame(source.get(), CaptureOutput(12, 10, { 4, 3 }, { 1, 2 }), manager.get(),
            gpuAllocator.get(), SVxCaptureFrameTransform(), &made);
        ASSERT_NE(made, nullptr);
        const CVxComPtr<IVxVideoFrame> drawn(made);
        EXPECT_EQ(drawn->GetPixelFormat(), format);
        SVxImagePosition position {};
        SVxRational aspect {};
        SVxRational proxy {};
        drawn->GetImagePosition(&position);
        drawn->GetPixelAspectRatio(&aspect);
        drawn->GetProxyScale(&proxy);
        EXPECT_EQ(position.width, 12u);
        EXPECT_EQ(position.height, 10u);
        EXPECT_EQ(aspect.num, 4);
        EXPECT_EQ(aspect.den, 3);
        EXPECT_EQ(proxy.num, 1);
        EXPECT_EQ(proxy.den, 2);
        EXPECT_EQ(drawn->GetDisplayRotation(), 1);
    }
}

TEST_F(VxTransformCaptureFrameTest, WhatCannotBeDrawnGivesNoFrame)
{
    const auto gpuSource = Allocate(gpuAllocator.get(), VxPixelFormatTextureRGBA8, { 8, 6, 0, 0 });
    const auto hostSource = HostPicture({ 8, 6, 0, 0 }, Gradient);
    struct SCase {
        const char* name;
        IVxVideoFrame* source;
        bool withManager;
        bool withAllocator;
        SVxVideoResolution output;
    };
    // Each row breaks one precondition and keeps the others valid, so a null result can be put
    // down to that one argument. The invalid aspect has a zero numerator.
    const SCase cases[] = {
        { "no source", nullptr, true, true, CaptureOutput(8, 8, { 1, 1 }, { 1, 1 }) },
        { "a host frame", hostSource.get(), true, true, CaptureOutput(8, 8, { 1, 1 }, { 1, 1 }) },
        { "no manager", gpuSource.get(), false, true, CaptureOutput(8, 8, { 1, 1 }, { 1, 1 }) },
        { "no allocator", gpuSource.get(), true, false, CaptureOutput(8, 8, { 1, 1 }, { 1, 1 }) },
        { "an empty output", gpuSource.get(), true, true, CaptureOutput(0, 8, { 1, 1 }, { 1, 1 }) },
        { "an invalid output aspect", gpuSource.get(), true, true, CaptureOutput(8, 8, { 0, 1 }, { 1, 1 }) },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-null marker, so the check passes only if the call itself writes null.
        // The marker points at no frame and must not be dereferenced.
        IVxVideoFrame* made = reinterpret_cast<IVxVideoFrame*>(&made);
        VxTransformCaptureFrame(c.source, c.output, c.withManager ? manager.get() : nullptr,
            c.withAllocator ? gpuAllocator.get() : nullptr, SVxCaptureFrameTransform(), &made);
        EXPECT_EQ(made, nullptr);
    }
}
