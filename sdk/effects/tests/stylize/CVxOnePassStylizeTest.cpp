// "pixel gap fill", "multi shots" and "horror" on llvmpipe against CPU references of their per-pixel
// rules, for either row order.
#include "CVxHorror_p.h"
#include "CVxMultiShots_p.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxOnePassStylizeTest = GpuEffectTest;

// Varied, with a half-transparent column, in 8-bit steps.
SCpuImage StylizePicture(int width, int height)
{
    return SCpuImage::Generate(width, height, [](int x, int y) {
        const float alpha = x == 1 ? 128.0f / 255.0f : 1.0f;
        return RgbaF { float((x * 37 + y * 11) % 256) / 255.0f * alpha, float((y * 23) % 256) / 255.0f * alpha,
            float((x * 5 + 100) % 256) / 255.0f * alpha, alpha };
    });
}

SCpuImage Uniform(int width, int height, float grey)
{
    const float value = std::round(grey * 255.0f) / 255.0f;
    return SCpuImage(width, height, { value, value, value, 1.0f });
}

float Luma(const RgbaF& c)
{
    return c[0] * 0.2126f + c[1] * 0.7152f + c[2] * 0.0722f;
}

} // namespace

TEST_F(CVxOnePassStylizeTest, PixelGapFillBlackensEveryOtherPixelAndKeepsAlpha)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("pixel gap fill");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    for (const SCpuImage& picture : { StylizePicture(2, 2), StylizePicture(7, 5), StylizePicture(1, 1) }) {
        const SCpuImage expected = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
            RgbaF c = picture.at(x, y);
            // Counted from the picture's top-left pixel, which turns black.
            if ((x + y) % 2 == 0)
                c = { 0.0f, 0.0f, 0.0f, c[3] };
            return c;
        });
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << picture.width << "x" << picture.height << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 0.5f / 255));
        }
    }
}

TEST_F(CVxOnePassStylizeTest, MultiShotsCropsEachTileToItsOwnShape)
{
    struct SCase {
        int across;
        int down;
        SVxMultiShotsCrop crop;
    };
    const SCase cases[] = { { 1, 1, { 0, 1, 0, 1 } }, { 2, 1, { 0, 1, 0.25f, 0.75f } },
        { 1, 3, { 1.0f / 3, 2.0f / 3, 0, 1 } }, { 3, 3, { 0, 1, 0, 1 } }, { 3, 2, { 0, 1, 1.0f / 6, 5.0f / 6 } } };
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("multi shots");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    // Smooth, so that a read landing on a texel boundary either way differs by one step only.
    const SCpuImage picture = SCpuImage::Generate(24, 18, [](int x, int y) {
        return RgbaF { float(x * 2) / 255.0f, float(y * 3) / 255.0f, 0.25f, 1.0f };
    });
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.across << " x " << c.down);
        const SVxMultiShotsCrop crop = VxMultiShotsCrop(c.across, c.down);
        EXPECT_NEAR(crop.top, c.crop.top, 1e-6f);
        EXPECT_NEAR(crop.bottom, c.crop.bottom, 1e-6f);
        EXPECT_NEAR(crop.left, c.crop.left, 1e-6f);
        EXPECT_NEAR(crop.right, c.crop.right, 1e-6f);

        settings->SetIntParam(100, c.across);
        settings->SetIntParam(200, c.down);
        const SCpuImage expected = SCpuImage::Generate(24, 18, [&](int x, int y) {
            const float u = (float(x) + 0.5f) / 24.0f;
            const float v = (float(y) + 0.5f) / 18.0f;
            const float tu = u * float(c.across) - std::floor(u * float(c.across));
            const float tv = v * float(c.down) - std::floor(v * float(c.down));
            return picture.Nearest(crop.left + (crop.right - crop.left) * tu, crop.top + (crop.bottom - crop.top) * tv);
        });
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 3.5f / 255)) << "rows " << int(rows);
        }
    }
}

TEST_F(CVxOnePassStylizeTest, HorrorInksDarkPixelsAndStrongEdgesOnly)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("horror");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    const RgbaF ink { 0.0f, 0.0f, 0.0f, 1.0f };
    // An edge between white and a light grey (luma above 0.55 carries no pattern), a transparent
    // corner that turns to ink, and mid-grey that is neither dark nor patterned.
    const SCpuImage edge = SCpuImage::Generate(20, 12, [](int x, int y) {
        if (x < 3 && y < 3)
            return RgbaF { 0.0f, 0.0f, 0.0f, 0.0f };
        const float value = x < 10 ? 1.0f : 153.0f / 255.0f;
        return RgbaF { value, value, value, 1.0f };
    });
    const SCpuImage edgeExpected = SCpuImage::Generate(20, 12, [&](int x, int y) {
        // Sobel over clamped neighbours: the two columns at the step reach 4 x 0.4 = 1.6.
        if ((x < 3 && y < 3) || x == 9 || x == 10)
            return ink;
        // The transparent corner's neighbours see a step from 0 to 1 as well.
        if (x <= 3 && y <= 3)
            return ink;
        return edge.at(x, y);
    });
    const struct {
        SCpuImage picture;
        SCpuImage expected;
    } cases[] = {
        { Uniform(16, 12, 0.0f), SCpuImage(16, 12, ink) },
        { Uniform(16, 12, 0.5f), Uniform(16, 12, 0.5f) },
        { Uniform(16, 12, 1.0f), Uniform(16, 12, 1.0f) },
        { edge, edgeExpected },
    };
    for (const auto& c : cases) {
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            const CVxComPtr<IVxVideoFrame> input = FrameOf(c.picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(ImagesNear(Read(output.get()), c.expected, 0.5f / 255)) << "rows " << int(rows);
        }
    }
}

TEST_F(CVxOnePassStylizeTest, HorrorHatchesOnlyTheDarkCellsOfTheCheckerboard)
{
    // 360 x 360: cells of two pixels. Luma 0.1 inks every pattern texel up to 204.
    const SCpuImage dark = Uniform(360, 360, 0.1f);
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("horror");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(dark);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, nullptr, &result);
    ASSERT_EQ(result, VxResultSuccess);
    const SCpuImage picture = Read(output.get());
    int inkedInPatternCells = 0;
    int patternCellPixels = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 360; ++x) {
            const bool inked = Luma(picture.at(x, y)) < 0.01f;
            if ((x / 2 + y / 2) % 2 == 1) {
                // The other cells of the checkerboard keep the input.
                ASSERT_FALSE(inked) << x << ", " << y;
                continue;
            }
            ++patternCellPixels;
            inkedInPatternCells += inked ? 1 : 0;
        }
    }
    // Of the 216 pattern texels only the 10 above 204 stay clear; a cell of 2 x 2 pixels samples a
    // few of them, so nearly every pattern pixel is inked.
    EXPECT_GT(inkedInPatternCells, patternCellPixels * 9 / 10);
    // The table the texture is built from: pattern 4's corner, pattern 5's first column.
    const auto texels = VxHorrorPatternTexels();
    EXPECT_EQ(texels[(0 * kVxHorrorPatternWidth + 24) * 4], 229);
    EXPECT_EQ(texels[(5 * kVxHorrorPatternWidth + 30) * 4], 255);
    EXPECT_EQ(texels[(3 * kVxHorrorPatternWidth + 3) * 4 + 3], 255);
}
