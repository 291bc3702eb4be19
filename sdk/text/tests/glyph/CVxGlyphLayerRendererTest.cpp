#include "CVxGlyphLayerRenderer.h"
#include "CFailingPipelineContext.h"
#include "CVxGraphicsPath.h"
#include "CVxPathRenderer.h"
#include "GlyphMaskTest.h"
#include "QelTextureFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Passes on llvmpipe, with view rectangles of one layout unit a pixel so that pixels are easy to
// name; masks hold their coverage in every channel as the generator's do.
class GlyphLayerRendererTest : public GlyphMaskTest {
protected:
    void SetUp() override
    {
        GlyphMaskTest::SetUp();
        renderer = std::make_unique<CVxGlyphLayerRenderer>(manager.get(), 2048);
    }
    void TearDown() override
    {
        renderer.reset();
        GlyphMaskTest::TearDown();
    }

    std::unique_ptr<CVxGlyphLayerRenderer> renderer;
};

TEST_F(GlyphLayerRendererTest, OpPassesUniteIntersectOrSubtractTheirMasks)
{
    // m1 is half covered on the left half, m2 fully on the top half.
    const auto m1 = Uploaded(8, 8, [](int x, int) { return gray(x < 4 ? 128 : 0); });
    const auto m2 = Uploaded(8, 8, [](int, int y) { return gray(y < 4 ? 255 : 0); });
    const auto empty = Uploaded(8, 8, [](int, int) { return gray(0); });
    const CVxRectF rect { 0, 0, 8, 8 };
    struct SCase {
        const char* name;
        CQelTexture* first;
        CQelTexture* second;
        int glyphOp;
        std::function<int(int x, int y)> coverage;
    };
    const SCase cases[] = {
        { "union", m1.get(), m2.get(), VxGlyphOpUnion, [](int x, int y) { return y < 4 ? 255
                                                                              : x < 4  ? 128
                                                                                       : 0; } },
        { "intersection", m1.get(), m2.get(), VxGlyphOpIntersection,
            [](int x, int y) { return x < 4 && y < 4 ? 128 : 0; } },
        { "subtraction", m1.get(), m2.get(), VxGlyphOpSubtract,
            [](int x, int y) { return y < 4 ? (x < 4 ? 127 : 255) : 0; } },
        { "any other value subtracts", m1.get(), m2.get(), 7,
            [](int x, int y) { return y < 4 ? (x < 4 ? 127 : 255) : 0; } },
        { "a mask less itself", m2.get(), m2.get(), VxGlyphOpSubtract, [](int, int) { return 0; } },
        { "a mask with an empty one", m1.get(), empty.get(), VxGlyphOpUnion,
            [](int x, int) { return x < 4 ? 128 : 0; } },
    };
    const auto target = Target(8, 8);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->DrawColorGlyphOp(target.get(), rect, true, c.first, rect, c.second, rect, c.glyphOp, { 1, 0, 0, 1 });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) {
            const int m = c.coverage(x, y);
            return Pixel { m, 0, 0, m };
        }));
    }
}

TEST_F(GlyphLayerRendererTest, TheSecondMaskSetsTheQuadAndTheFirstIsPlacedByItsRectangle)
{
    // A body mask of 6 x 6 layout units at (1, 1), full at (2, 2) to (6, 6) and clear at its border as
    // the generator's masks are, inside an outline mask of the whole 8 x 8.
    const auto body = Uploaded(6, 6, [](int x, int y) { return gray(x >= 1 && x < 5 && y >= 1 && y < 5 ? 255 : 0); });
    const auto outline
        = Uploaded(8, 8, [](int x, int y) { return gray(x >= 1 && x < 7 && y >= 1 && y < 7 ? 255 : 0); });
    const auto target = Target(10, 10);
    renderer->DrawColorGlyphOp(target.get(), { -1, -1, 10, 10 }, true, body.get(), { 1, 1, 6, 6 }, outline.get(),
        { 0, 0, 8, 8 }, VxGlyphOpSubtract, { 0, 1, 0, 1 });
    // Target pixel (x, y) is layout point (x - 1, y - 1): the ring between the body and the outline.
    EXPECT_TRUE(PictureIs(Picture(target.get()), [](int x, int y) {
        const int u = x - 1;
        const int v = y - 1;
        const bool inOutline = u >= 1 && u < 7 && v >= 1 && v < 7;
        const bool inBody = u >= 2 && u < 6 && v >= 2 && v < 6;
        return inOutline && !inBody ? Pixel { 0, 255, 0, 255 } : Pixel { 0, 0, 0, 0 };
    }));
}

TEST_F(GlyphLayerRendererTest, TexturesAreReadTheRightWayUpWhicheverWayTheyAreStored)
{
    // Four colours in the quadrants of an image, and a mask whose top rows are full.
    const PixelAt quadrants = [](int x, int y) {
        return x < 4 ? (y < 4 ? Pixel { 255, 0, 0, 255 } : Pixel { 0, 255, 0, 255 })
                     : (y < 4 ? Pixel { 0, 0, 255, 255 } : Pixel { 255, 255, 255, 255 });
    };
    const PixelAt topRows = [](int, int y) { return gray(y < 3 ? 255 : 0); };
    const CVxRectF rect { 0, 0, 8, 8 };
    const auto target = Target(8, 8);
    for (const bool upsideDown : { false, true }) {
        SCOPED_TRACE(upsideDown ? "upside down" : "rows from the top");
        const auto image = upsideDown ? Rendered(8, 8, quadrants) : Uploaded(8, 8, quadrants);
        const auto mask = upsideDown ? Rendered(8, 8, topRows) : Uploaded(8, 8, topRows);
        const auto full = Uploaded(8, 8, [](int, int) { return gray(255); });
        renderer->DrawColorGlyph(target.get(), rect, nullptr, 0, mask.get(), rect, { 1, 1, 0, 1 });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [](int, int y) {
            return y < 3 ? Pixel { 255, 255, 0, 255 } : Pixel { 0, 0, 0, 0 };
        }));
        renderer->DrawImageGlyph(target.get(), rect, nullptr, 0, full.get(), rect, image.get(), rect);
        EXPECT_TRUE(PictureIs(Picture(target.get()), quadrants));
    }
}

TEST_F(GlyphLayerRendererTest, ImagesTileBeyondTheirRectangleWithOrWithoutRepeatingSamplers)
{
    // One texel per layout unit: every pixel of the 8 x 8 target reads one texel of a 4 x 4 tile.
    const PixelAt tile = [](int x, int y) { return Pixel { 60 * x, 60 * y, 200, 255 }; };
    const auto image = Uploaded(4, 4, tile);
    const auto full = Uploaded(8, 8, [](int, int) { return gray(255); });
    const CVxRectF rect { 0, 0, 8, 8 };
    const auto target = Target(8, 8);
    const bool deviceRepeats = renderer->supportsNpotTexture();
    for (const bool repeats : { deviceRepeats, false }) {
        SCOPED_TRACE(repeats ? "repeating sampler" : "clamping sampler");
        renderer->setNpotTextureSupportForTesting(repeats);
        renderer->DrawImageGlyph(target.get(), rect, nullptr, 0, full.get(), rect, image.get(), { 0, 0, 4, 4 });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) { return tile(x % 4, y % 4); }));
        // The Op and colour-mask programs tile the same way.
        renderer->DrawImageGlyphOp(
            target.get(), rect, true, full.get(), rect, full.get(), rect, VxGlyphOpUnion, image.get(), { 0, 0, 4, 4 });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) { return tile(x % 4, y % 4); }));
        renderer->DrawColorMaskGlyph(
            target.get(), rect, nullptr, 0, full.get(), rect, image.get(), { 0, 0, 4, 4 }, { 0, 0, 1, 1 });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) {
            const int level = tile(x % 4, y % 4)[0];
            return Pixel { 0, 0, level, level };
        }));
    }
}

TEST_F(GlyphLayerRendererTest, BlendedVariantsCompositeOverTheTargetAndOthersReplaceIt)
{
    const auto half = Uploaded(8, 8, [](int, int) { return gray(128); });
    const auto white = Uploaded(8, 8, [](int, int) { return gray(255); });
    const CVxRectF rect { 0, 0, 8, 8 };
    const SVxColor blue { 0, 0, 1, 1 };
    const auto target = Target(8, 8);
    // Half red over opaque blue: (128, 0, 127, 255) blended, (128, 0, 0, 128) replaced.
    const std::function<void(int variant)> passes[] = {
        [&](int variant) {
            renderer->DrawColorGlyph(target.get(), rect, nullptr, variant, half.get(), rect, { 1, 0, 0, 1 });
        },
        [&](int variant) {
            renderer->DrawColorMaskGlyph(
                target.get(), rect, nullptr, variant, half.get(), rect, white.get(), rect, { 1, 0, 0, 1 });
        },
        [&](int variant) {
            const auto red = Uploaded(8, 8, [](int, int) { return Pixel { 255, 0, 0, 255 }; });
            renderer->DrawImageGlyph(target.get(), rect, nullptr, variant, half.get(), rect, red.get(), rect);
        },
        [&](int variant) {
            const auto ramp = Uploaded(256, 1, [](int, int) { return Pixel { 255, 0, 0, 255 }; });
            renderer->DrawGradientGlyph(
                target.get(), rect, nullptr, variant, half.get(), rect, ramp.get(), { 0, 0 }, { 1, 0 });
        },
    };
    for (std::size_t pass = 0; pass < std::size(passes); ++pass) {
        for (const int variant : { 0, 1 }) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ", variant " + std::to_string(variant));
            // Clearing to blue through a pass that leaves the whole target outside its empty quad.
            renderer->DrawColorGlyph(target.get(), rect, &blue, 0, white.get(), { 0, 0, 0, 0 }, { 1, 1, 1, 1 });
            ASSERT_TRUE(PictureIs(Picture(target.get()), [](int, int) { return Pixel { 0, 0, 255, 255 }; }));
            passes[pass](variant);
            EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int, int) {
                return variant == 1 ? Pixel { 128, 0, 127, 255 } : Pixel { 128, 0, 0, 128 };
            }));
        }
    }
}

TEST_F(GlyphLayerRendererTest, ShadowsSpreadTheLayersAlphaTimesTheOpacity)
{
    const auto layer = Uploaded(8, 8, [](int x, int) { return Pixel { 255, 0, 0, x < 4 ? 255 : 0 }; });
    const auto target = Target(8, 8);
    const CVxRectF rect { 0, 0, 8, 8 };
    const SVxColor blue { 0, 0, 1, 1 };
    for (const int variant : { 0, 1 }) {
        SCOPED_TRACE(variant);
        renderer->DrawColorGlyph(target.get(), rect, &blue, 0, layer.get(), { 0, 0, 0, 0 }, { 1, 1, 1, 1 });
        renderer->SetProjection(rect);
        renderer->DrawGlyphShadow(target.get(), rect, layer.get(), variant, 0.5f);
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int) {
            if (variant == 0)
                return gray(x < 4 ? 128 : 0);
            return x < 4 ? Pixel { 128, 128, 255, 255 } : Pixel { 0, 0, 255, 255 };
        }));
    }
}

TEST_F(GlyphLayerRendererTest, GradientsFollowTheirDirectionInLayoutSpaceOnAWideMask)
{
    // A ramp from black to red over a 16 x 8 mask, along its diagonal from the top left corner to
    // the bottom right one: at layout point (u, v) it is at (2u + v) / 40 of its length.
    const auto ramp = Uploaded(256, 1, [](int x, int) { return Pixel { x, 0, 0, 255 }; });
    const auto full = Uploaded(16, 8, [](int, int) { return gray(255); });
    const CVxRectF rect { 0, 0, 16, 8 };
    const auto target = Target(16, 8);
    renderer->DrawGradientGlyph(target.get(), rect, nullptr, 0, full.get(), rect, ramp.get(), { 0, 0 }, { 1, 1 });
    const SPathPicture picture = Picture(target.get());
    EXPECT_TRUE(PictureIs(picture, [](int x, int y) {
        const float p = (2 * (x + 0.5f) + (y + 0.5f)) / 40;
        return Pixel { int(p * 255 + 0.5f), 0, 0, 255 };
    }));
    // Pixels on one perpendicular to the diagonal share their colour.
    EXPECT_EQ(picture.at(6, 1), picture.at(5, 3));
    EXPECT_EQ(picture.at(5, 3), picture.at(4, 5));

    // The Op pass lays its ramp over the first mask's rectangle, here the middle half of the quad.
    const auto body = Uploaded(8, 8, [](int, int) { return gray(255); });
    renderer->DrawGradientGlyphOp(target.get(), rect, true, body.get(), { 4, 0, 8, 8 }, full.get(), rect,
        VxGlyphOpUnion, ramp.get(), { 0, 0.5f }, { 1, 0.5f });
    EXPECT_TRUE(PictureIs(Picture(target.get()), [](int x, int) {
        const float p = std::clamp((x + 0.5f - 4) / 8, 0.0f, 1.0f);
        return Pixel { int(p * 255 + 0.5f), 0, 0, 255 };
    }));
}

TEST_F(GlyphLayerRendererTest, ShrinkingErodesTheMaskByTheShiftToZeroesAndOnes)
{
    // A 6 x 6 square with one pixel of partial coverage inside and a stray pixel apart.
    const PixelAt mask = [](int x, int y) {
        if (x == 5 && y == 5)
            return gray(200);
        if (x == 10 && y == 1)
            return gray(255);
        return gray(x >= 3 && x < 9 && y >= 3 && y < 9 ? 255 : 0);
    };
    // Full where the four neighbours at one texel are full.
    const PixelAt eroded = [&](int x, int y) {
        const auto full = [&](int u, int v) { return mask(std::clamp(u, 0, 11), std::clamp(v, 0, 11))[0] == 255; };
        return gray(full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1) ? 255 : 0);
    };
    struct SCase {
        const char* name;
        bool upsideDown;
        CVxRectF maskRect;
        float rasterScale;
    };
    const SCase cases[] = {
        { "a pixel a layout unit", false, { 0, 0, 12, 12 }, 1 },
        { "two pixels a layout unit, upside down", true, { -3, 2, 6, 6 }, 2 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The partial pixel cannot be drawn by the path renderer; upside down it is left full.
        const PixelAt source
            = c.upsideDown ? PixelAt([&](int x, int y) { return x == 5 && y == 5 ? gray(255) : mask(x, y); }) : mask;
        const auto texture = c.upsideDown ? Rendered(12, 12, source) : Uploaded(12, 12, source);
        const CVxRefPtr<CQelTexture> shrunk = renderer->ShrinkGlyphMask(texture.get(), c.maskRect, 1, c.rasterScale);
        ASSERT_TRUE(shrunk);
        EXPECT_EQ(shrunk->GetSize().width, 12);
        EXPECT_EQ(shrunk->GetSize().height, 12);
        EXPECT_TRUE(PictureIs(
            Picture(shrunk.get()),
            [&](int x, int y) {
                if (c.upsideDown)
                    return gray(x >= 4 && x < 8 && y >= 4 && y < 8 ? 255 : 0);
                return eroded(x, y);
            },
            0));
    }
}

TEST(GlyphLayerRendererPipelineTest, AMissingPipelineDrawsNothingAndIsBuiltOnALaterUse)
{
    CFailingPipelineContext context;
    ASSERT_TRUE(context.MakeCurrent());
    {
        CVxGlyphLayerRenderer renderer(nullptr, 256);
        EXPECT_FALSE(renderer.PrecompilePipelines());
        EXPECT_EQ(renderer.GetPipeline(VxGlyphColorPipeline), nullptr);
        CVxRefPtr<CQelTexture> target(context.CreateTexture(QelFormatRGBA8, { 4, 4 }, 1, QelTextureRenderTarget));
        CVxRefPtr<CQelTexture> mask(context.CreateTexture(QelFormatRGBA8, { 4, 4 }, 1, 0));
        const CVxRectF rect { 0, 0, 4, 4 };
        context.TakeCalls();

        renderer.DrawColorGlyph(target.get(), rect, nullptr, 0, mask.get(), rect, { 1, 1, 1, 1 });
        EXPECT_EQ(CountRecordedCalls(context.TakeCalls(), "DoBeginGraphicsPass"), 0);
        // Asked to clear, the pass clears and draws nothing.
        renderer.DrawColorGlyphOp(target.get(), rect, true, mask.get(), rect, mask.get(), rect, 0, { 1, 1, 1, 1 });
        std::vector<std::string> calls = context.TakeCalls();
        EXPECT_EQ(CountRecordedCalls(calls, "DoBeginGraphicsPass"), 1);
        EXPECT_EQ(CountRecordedCalls(calls, "DoDraw"), 0);
        EXPECT_FALSE(renderer.ShrinkGlyphMask(mask.get(), rect, 1, 1));

        context.buildPipelines = true;
        EXPECT_NE(renderer.GetPipeline(VxGlyphColorPipeline), nullptr);
        renderer.DrawColorGlyph(target.get(), rect, nullptr, 0, mask.get(), rect, { 1, 1, 1, 1 });
        calls = context.TakeCalls();
        EXPECT_EQ(CountRecordedCalls(calls, "DoDraw"), 1);
        EXPECT_TRUE(renderer.PrecompilePipelines());
        // A pass without its mask draws nothing either.
        context.TakeCalls();
        renderer.DrawColorGlyph(target.get(), rect, nullptr, 0, nullptr, rect, { 1, 1, 1, 1 });
        EXPECT_EQ(CountRecordedCalls(context.TakeCalls(), "DoDraw"), 0);
        context.FlushPendingUploads();
    }
    context.ClearSamplerCaches();
    context.DoneCurrent();
}
