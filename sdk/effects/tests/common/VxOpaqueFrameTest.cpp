// Whether a frame is opaque, for host and GPU frames, and the clip effects that read an alpha an
// opaque clip does not have: they leave it as it is, and still draw on a cut-out.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePlanes.h"
#include "VxOpaqueFrame_p.h"
#include "VxPixelFormat.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class VxOpaqueFrameTest : public GpuEffectTest {
protected:
    // A host frame of the format with every byte set to fill, and one byte of the plane set to hole.
    CVxComPtr<IVxVideoFrame> HostFrame(int format, std::uint8_t fill, int plane = 0, int hole = -1)
    {
        IVxVideoFrame* made = nullptr;
        EXPECT_EQ(
            hostAllocator->AllocateVideoFrame(format, { 8, 6, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &made), VxResultSuccess);
        CVxComPtr<IVxVideoFrame> frame(made);
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        for (int p = 0; p < VxPlaneCountOfPixelFormat(format); ++p)
            std::memset(planes.data[p], fill,
                std::size_t(planes.lineSize[p]) * std::size_t(VxPlaneHeightOfPixelFormat(format, 6, p)));
        if (hole >= 0)
            planes.data[plane][planes.lineSize[plane] * 5 + hole] = 0x80;
        return frame;
    }
};

// A photo-like picture, opaque or with one pixel a little transparent.
SCpuImage Picture(float cornerAlpha)
{
    return SCpuImage::Generate(24, 16, [&](int x, int y) {
        const float a = x == 23 && y == 15 ? cornerAlpha : 1.0f;
        return RgbaF { a * float(x * 10) / 255.0f, a * float(y * 15) / 255.0f, a * 0.5f, a };
    });
}

// An opaque disc on a transparent frame.
SCpuImage CutOut()
{
    return SCpuImage::Generate(24, 16, [](int x, int y) {
        const bool inside = (x - 12) * (x - 12) + (y - 8) * (y - 8) < 25;
        return inside ? RgbaF { 0.6f, 0.3f, 0.2f, 1 } : RgbaF { 0, 0, 0, 0 };
    });
}

} // namespace

TEST_F(VxOpaqueFrameTest, LooksAtTheAlphaOfHostAndGpuFrames)
{
    EXPECT_TRUE(VxIsOpaqueFrame(HostFrame(VxPixelFormatYUV420P, 0).get()));
    EXPECT_TRUE(VxIsOpaqueFrame(HostFrame(VxPixelFormatNV12, 0).get()));
    EXPECT_TRUE(VxIsOpaqueFrame(HostFrame(VxPixelFormatRGBA, 0xFF).get()));
    EXPECT_TRUE(VxIsOpaqueFrame(HostFrame(VxPixelFormatYUVA420P, 0xFF).get()));
    // Only the alpha byte counts.
    EXPECT_TRUE(VxIsOpaqueFrame(HostFrame(VxPixelFormatBGRA, 0xFF, 0, 4 * 7).get()));
    EXPECT_FALSE(VxIsOpaqueFrame(HostFrame(VxPixelFormatBGRA, 0xFF, 0, 4 * 7 + 3).get()));
    EXPECT_FALSE(VxIsOpaqueFrame(HostFrame(VxPixelFormatRGBA, 0xFF, 0, 4 * 7 + 3).get()));
    EXPECT_FALSE(VxIsOpaqueFrame(HostFrame(VxPixelFormatARGB, 0xFF, 0, 4 * 7).get()));
    EXPECT_FALSE(VxIsOpaqueFrame(HostFrame(VxPixelFormatYUVA420P, 0xFF, 3, 7).get()));
    EXPECT_FALSE(VxIsOpaqueFrame(nullptr));

    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        for (const bool halfFloat : { false, true }) {
            SCOPED_TRACE(::testing::Message() << "rows " << int(rows) << " half " << halfFloat);
            EXPECT_TRUE(VxIsOpaqueFrame(FrameOf(Picture(1.0f), rows, halfFloat).get()));
            EXPECT_FALSE(VxIsOpaqueFrame(FrameOf(Picture(254.0f / 255.0f), rows, halfFloat).get()));
            EXPECT_FALSE(VxIsOpaqueFrame(FrameOf(CutOut(), rows, halfFloat).get()));
        }
    }
}

TEST_F(VxOpaqueFrameTest, EdgeEffectsLeaveAnOpaqueClipAsItIsAndDrawOnACutOut)
{
    const SVxDefaultGeometry fallback { 24, 16, { 1, 1 }, { 1, 1 } };
    for (const char* name : { "alpha edge", "segmentation edge" }) {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(name);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        for (const bool opaque : { true, false }) {
            SCOPED_TRACE(::testing::Message() << name << (opaque ? " opaque" : " cut out"));
            const SCpuImage picture = opaque ? Picture(1.0f) : CutOut();
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
            IVxVideoFrame* inputs[] = { input.get() };
            IVxVideoFrame* made = nullptr;
            ASSERT_EQ(RenderVideoEffect(effect.get(), inputs, 1, settings.get(), nullptr, 0, &fallback, 0, &made),
                VxResultSuccess);
            const CVxComPtr<IVxVideoFrame> output(made);
            EXPECT_EQ(output.get() == input.get(), opaque);
            EXPECT_EQ(ImagesNear(Read(output.get()), picture, 1.0f / 255), opaque);
        }
    }
}
