// A clip as the application shows it under its mask and its crop, both drawn by "mask generator" as
// the mask panel and the crop tool set it up ("Keep RGB" on, normalised device coordinates), and cut
// by "crop" as the video graph renders it: the pictures are saved for a reviewer, and checked where a user would see a
// fault.
#include "CVxMaskGeneratorRegionInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxRenderVideoEffect.h"
#include "VxSaveTestPicture.h"
#include "VxTestLandscape.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMaskClipWidth = 320;
constexpr int kMaskClipHeight = 180;

// A small outdoor scene: sky, a sun, hills and a ploughed field, opaque.
RgbaF ScenePixel(int x, int y)
{
    return VxLandscapePixel(x, y, kMaskClipWidth, kMaskClipHeight, [](int, int y, float v, float hill) {
        const float stripe = (y / 5) % 2 ? 0.1f : 0.0f;
        return RgbaF { 0.2f + stripe, 0.55f - 0.3f * (v - hill) + stripe, 0.15f, 1.0f };
    });
}

// The scene in 8-bit steps, as a frame holds it.
SCpuImage ClipPicture()
{
    return SCpuImage::Generate(kMaskClipWidth, kMaskClipHeight, [](int x, int y) {
        RgbaF pixel = ScenePixel(x, y);
        for (float& channel : pixel)
            channel = std::round(channel * 255.0f) / 255.0f;
        return pixel;
    });
}

class VxClipMaskPicturesTest : public GpuEffectTest {
protected:
    // The clip through "mask generator" with the regions, "Keep RGB" on and NDC coordinates.
    SCpuImage Masked(const std::vector<SVxMaskRegion>& regions, float featherWidth, bool inverse)
    {
        const CVxComPtr<IVxVideoEffect> generator = CreateEffect("mask generator");
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(generator->CreateEffectContext(false, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectContext> generatorContext(made);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(generator.get());
        CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
        info->regions() = regions;
        settings->SetObjectParam(200, info.get());
        settings->SetFloatParam(100, featherWidth);
        settings->SetBooleanParam(300, true);
        settings->SetBooleanParam(400, inverse);
        settings->SetStringParam(500, "ndc");
        const CVxComPtr<IVxVideoFrame> clip = FrameOf(ClipPicture());
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kMaskClipWidth, kMaskClipHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { clip.get() };
        EXPECT_EQ(
            generator->Render(inputs, 1, output.get(), settings.get(), generatorContext.get(), 0), VxResultSuccess);
        return Read(output.get());
    }
};

// What "Keep RGB" promises: every pixel is the clip's, scaled by the mask's coverage.
::testing::AssertionResult ClipScaledByItsAlpha(const SCpuImage& masked, const SCpuImage& clip)
{
    return ImagesNear(masked,
        SCpuImage::Generate(clip.width, clip.height,
            [&](int x, int y) {
                const float alpha = masked.at(x, y)[3];
                const RgbaF& p = clip.at(x, y);
                return RgbaF { p[0] * alpha, p[1] * alpha, p[2] * alpha, alpha };
            }),
        2.5f / 255);
}

} // namespace

TEST_F(VxClipMaskPicturesTest, AClipUnderAFeatheredInvertedMaskAndACroppedOne)
{
    const SCpuImage clip = ClipPicture();
    VxSaveTestPicture(clip, "clip");

    // The mask panel's oval, inverted, with a wide feather: the clip shows around a soft hole.
    SVxMaskRegion oval;
    oval.regionType = VxMaskRegionEllipse;
    oval.ellipse.a = 0.45f;
    oval.ellipse.b = 0.55f;
    const SCpuImage masked = Masked({ oval }, 120, true);
    VxSaveTestPicture(masked, "feathered-inverted-mask");
    EXPECT_TRUE(ClipScaledByItsAlpha(masked, clip));
    const int middleRow = kMaskClipHeight / 2;
    EXPECT_NEAR(masked.at(kMaskClipWidth / 2, middleRow)[3], 0.0f, 1.0f / 255) << "the oval's middle is cut out";
    for (const auto& corner : { std::make_pair(0, 0), std::make_pair(kMaskClipWidth - 1, kMaskClipHeight - 1) })
        EXPECT_NEAR(masked.at(corner.first, corner.second)[3], 1.0f, 1.0f / 255) << "the corners show the clip";
    // From the middle outwards the clip fades in over many pixels, never back out.
    int soft = 0;
    for (int x = kMaskClipWidth / 2 + 1; x < kMaskClipWidth; ++x) {
        const float alpha = masked.at(x, middleRow)[3];
        EXPECT_GE(alpha, masked.at(x - 1, middleRow)[3] - 1.0f / 255) << "column " << x;
        soft += alpha > 0.05f && alpha < 0.95f;
    }
    EXPECT_GE(soft, 20) << "a feather, not a hard edge";

    // The crop tool's rectangle: one four-point polygon, no feather.
    SVxMaskRegion rectangle;
    rectangle.points = { -0.5f, -0.4f, 0.6f, -0.4f, 0.6f, 0.7f, -0.5f, 0.7f };
    const SCpuImage cropped = Masked({ rectangle }, 0, false);
    VxSaveTestPicture(cropped, "cropped-by-the-crop-tool");
    EXPECT_TRUE(ClipScaledByItsAlpha(cropped, clip));
    // Columns 80 to 256 and rows 27 to 126 of the 320 x 180 clip, less a few pixels of soft edge.
    const auto inside = [](int x, int y) { return x >= 84 && x < 252 && y >= 31 && y < 122; };
    const auto outside = [](int x, int y) { return x < 76 || x >= 260 || y < 23 || y >= 130; };
    for (int y = 0; y < kMaskClipHeight; ++y) {
        for (int x = 0; x < kMaskClipWidth; ++x) {
            const float alpha = cropped.at(x, y)[3];
            if (inside(x, y))
                ASSERT_NEAR(alpha, 1.0f, 1.0f / 255) << "(" << x << ", " << y << ") is kept";
            if (outside(x, y))
                ASSERT_NEAR(alpha, 0.0f, 1.0f / 255) << "(" << x << ", " << y << ") is cut away";
        }
    }

    // "crop" cuts the same window out as a frame of its own, pixel for pixel.
    const CVxComPtr<IVxVideoEffect> crop = CreateEffect("crop");
    const CVxComPtr<IVxEffectSettings> cropSettings = CreateSettings(crop.get());
    cropSettings->SetFloatParam(100, -80);
    cropSettings->SetFloatParam(200, 96);
    cropSettings->SetFloatParam(300, 63);
    cropSettings->SetFloatParam(400, -36);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(clip);
    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry timeline { kMaskClipWidth, kMaskClipHeight, { 1, 1 }, { 1, 1 } };
    IVxVideoFrame* made = nullptr;
    ASSERT_EQ(RenderVideoEffect(
                  crop.get(), inputs, 1, cropSettings.get(), nullptr, 0, &timeline, VxDispatchDeriveGeometry, &made),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> window(made);
    const SCpuImage cut = Read(window.get());
    VxSaveTestPicture(cut, "cut-by-crop");
    EXPECT_TRUE(ImagesNear(
        cut, SCpuImage::Generate(176, 99, [&](int x, int y) { return clip.at(80 + x, 27 + y); }), 0.5f / 255));
}
