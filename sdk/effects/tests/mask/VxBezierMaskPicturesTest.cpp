// A clip as a user sees it cut by a feathered Bezier mask, under two combined masks (an oval less a
// window) and a title glowing beyond its letters, each rendered as the video graph renders it: the
// pictures are saved for a reviewer, and checked where a user would see a fault.
#include "CVxBezierPathInfo.h"
#include "CVxMultiBezierMaskInfo.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"
#include "VxSaveTestPicture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kBezierClipWidth = 320;
constexpr int kBezierClipHeight = 180;

// A sky over a striped field, opaque, in 8-bit steps.
SCpuImage BezierClipPicture()
{
    return SCpuImage::Generate(kBezierClipWidth, kBezierClipHeight, [](int x, int y) {
        const float v = float(y) / kBezierClipHeight;
        const float stripe = (x / 8) % 2 ? 0.08f : 0.0f;
        const RgbaF sky { 0.4f + 0.3f * v, 0.6f + 0.3f * v, 0.95f, 1.0f };
        const RgbaF field { 0.25f + stripe, 0.5f + stripe, 0.15f, 1.0f };
        RgbaF p = v < 0.5f ? sky : field;
        for (float& ch : p)
            ch = std::round(ch * 255.0f) / 255.0f;
        return p;
    });
}

// An ellipse of four curved segments about (cx, cy) in display space (y up).
VxBezierPathNodes Oval(float cx, float cy, float rx, float ry)
{
    const float k = 0.5523f;
    return { { cx + rx, cy, cx + rx, cy - k * ry, cx + rx, cy + k * ry },
        { cx, cy + ry, cx + k * rx, cy + ry, cx - k * rx, cy + ry },
        { cx - rx, cy, cx - rx, cy + k * ry, cx - rx, cy - k * ry },
        { cx, cy - ry, cx - k * rx, cy - ry, cx + k * rx, cy - ry } };
}

VxBezierPathNodes Box(float x0, float y0, float x1, float y1)
{
    const auto corner = [](float x, float y) { return SVxBezierPoint { x, y, x, y, x, y }; };
    return { corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1) };
}

class VxBezierMaskPicturesTest : public GpuEffectTest {
protected:
    CVxComPtr<IVxVideoFrame> RenderPlaced(IVxVideoEffect* effect, IVxVideoFrame* input, IVxEffectSettings* settings)
    {
        IVxVideoFrame* inputs[] = { input };
        const SVxDefaultGeometry fallback { kBezierClipWidth, kBezierClipHeight, { 1, 1 }, { 1, 1 } };
        IVxVideoFrame* made = nullptr;
        EXPECT_EQ(RenderVideoEffect(effect, inputs, 1, settings, nullptr, 0, &fallback, VxDispatchDeriveGeometry, &made),
            VxResultSuccess);
        return CVxComPtr<IVxVideoFrame>(made);
    }
};

} // namespace

TEST_F(VxBezierMaskPicturesTest, AClipCutByAFeatheredBezierMask)
{
    const CVxComPtr<IVxVideoEffect> mask = CreateEffect("bezier mask");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
    CVxRefPtr<CVxBezierPathInfo> path(new CVxBezierPathInfo);
    path->nodes() = Oval(0, 0, 110, 65);
    settings->SetObjectParam(100, path.get());
    settings->SetBooleanParam(200, true);
    settings->SetFloatParam(400, 12.0);
    settings->SetFloatParam(500, 12.0);
    const SCpuImage clip = BezierClipPicture();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(clip);
    const SCpuImage cut = Read(RenderPlaced(mask.get(), input.get(), settings.get()).get());
    EXPECT_FALSE(VxSaveTestPicture(cut, "feathered-oval").empty());
    // The clip itself in the middle, nothing in the corners, a soft edge between.
    EXPECT_TRUE(ImagesNear(SCpuImage::Generate(20, 20, [&](int x, int y) { return cut.at(150 + x, 80 + y); }),
        SCpuImage::Generate(20, 20, [&](int x, int y) { return clip.at(150 + x, 80 + y); }), 1.5f / 255));
    EXPECT_EQ(cut.at(5, 5)[3], 0.0f);
    const float edge = cut.at(160 + 110, 90)[3];
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
}

TEST_F(VxBezierMaskPicturesTest, AClipUnderAnOvalLessAWindow)
{
    const CVxComPtr<IVxVideoEffect> multi = CreateEffect("multi bezier mask");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(multi.get());
    CVxRefPtr<CVxMultiBezierMaskInfo> info(new CVxMultiBezierMaskInfo);
    SVxBezierMaskEntry oval;
    oval.nodes = Oval(-20, 0, 120, 75);
    oval.opacity = 1;
    oval.blurRadius1 = 4;
    oval.blurRadius2 = 4;
    SVxBezierMaskEntry window;
    window.nodes = Box(20, -30, 90, 30);
    window.opacity = 1;
    window.mode = 1;
    info->masks() = { oval, window };
    settings->SetObjectParam(100, info.get());
    settings->SetBooleanParam(200, true);
    const SCpuImage clip = BezierClipPicture();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(clip);
    const SCpuImage cut = Read(RenderPlaced(multi.get(), input.get(), settings.get()).get());
    EXPECT_FALSE(VxSaveTestPicture(cut, "oval-less-window").empty());
    // Inside the oval the clip, inside the window nothing, outside the oval nothing.
    EXPECT_NEAR(cut.at(160 - 60, 90)[3], 1.0f, 1.5f / 255);
    EXPECT_NEAR(cut.at(160 - 60, 90)[1], clip.at(100, 90)[1], 1.5f / 255);
    EXPECT_EQ(cut.at(160 + 55, 90)[3], 0.0f);
    EXPECT_EQ(cut.at(3, 3)[3], 0.0f);
}

TEST_F(VxBezierMaskPicturesTest, ATitleGlowingBeyondItsLetters)
{
    // A dark clip with a white title bar of three "letters".
    const SCpuImage title = SCpuImage::Generate(kBezierClipWidth, kBezierClipHeight, [](int x, int y) {
        const bool letter = y >= 75 && y < 105 && ((x >= 90 && x < 130) || (x >= 140 && x < 180) || (x >= 190 && x < 230));
        const float v = letter ? 1.0f : 0.1f;
        return RgbaF { v, v, v, 1.0f };
    });
    const CVxComPtr<IVxVideoEffect> glow = CreateEffect("outer glow");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glow.get());
    const float orange[4] = { 1.0f, 0.6f, 0.2f, 1.0f };
    settings->SetColorParam(400, orange);
    // At this short side: spread 1.7 pixels, softened over 20.
    settings->SetFloatParam(100, 1.0);
    settings->SetFloatParam(200, 0.6);
    settings->SetFloatParam(300, 0.8);
    settings->SetMenuParam(500, 1);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(title);
    const CVxComPtr<IVxVideoFrame> output = RenderPlaced(glow.get(), input.get(), settings.get());
    ASSERT_TRUE(output);
    const SCpuImage glowing = Read(output.get());
    EXPECT_FALSE(VxSaveTestPicture(glowing, "glowing-title").empty());
    const int left = (glowing.width - kBezierClipWidth) / 2;
    const int top = (glowing.height - kBezierClipHeight) / 2;
    // Above a letter the glow is orange; far from the title the clip is as it was.
    const RgbaF above = glowing.at(left + 110, top + 70);
    EXPECT_GT(above[0], 0.1f + 0.1f);
    EXPECT_GT(above[0], above[2] + 0.05f);
    EXPECT_NEAR(glowing.at(left + 10, top + 10)[0], 0.1f, 2.0f / 255);
    EXPECT_NEAR(glowing.at(left + 110, top + 90)[0], 1.0f, 2.0f / 255);
}
