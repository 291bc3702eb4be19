/*
 * Draws single glyph quads with each of the renderer's programs, reads the target back and
 * compares it pixel by pixel with a picture computed on the CPU. The fixture owns the pipelines'
 * resources and two buffer recyclers; its Draw opens a pass and hands the tests a callback with
 * the render target and matrix to pass on to the quad functions. Expected colours are
 * premultiplied by alpha, and picture rows count from the top although scene y grows upwards. The
 * last test needs no fixture: it runs on a recording context whose pipelines fail until told
 * otherwise, and counts draw calls instead of reading pixels.
 */
#include "CVxTextRenderer.h"
#include "CFailingPipelineContext.h"
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "GlyphMaskTest.h"
#include "TextRenderPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// The quad over the whole of a target of that many pixels.
SVxRectF WholeQuad(int width, int height)
{
    // The order is left, top, right, bottom with y growing upwards, so the top edge holds the
    // height and the bottom edge 0.
    return { 0, float(height), float(width), 0 };
}

// Turns a channel from 0 to 1 into the byte expected in a picture. Halves round away from zero, so
// 0.5 gives 127.5 and then 128, which is why half opacity reads 128 in the expected pixels below.
int Level(float value)
{
    return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

} // namespace

// Glyph quads on llvmpipe, drawn into targets of one pixel a scene unit.
class TextRendererTest : public GlyphMaskTest {
protected:
    void SetUp() override
    {
        // The base comes first because the resources are created from its manager. If they cannot
        // be made, the assertion leaves here with the recyclers still null, which the resets in
        // TearDown accept.
        GlyphMaskTest::SetUp();
        resources = CVxTextRenderResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        uniforms = VxCreateTextUniformBufferRecycler();
        vertices = VxCreateTextVertexBufferRecycler();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, and before the base's own teardown, because the
        // resources were made from the base's manager.
        vertices.reset();
        uniforms.reset();
        resources.reset();
        GlyphMaskTest::TearDown();
    }

    // Runs the callback inside one pass over the texture. The blend mode given here is for the
    // pass; the callback has to give the same one to its quad function.
    void Draw(CQelTexture* texture, const SVxColor* clear, int blendMode, const TextDraws& draws)
    {
        DrawIntoPass(*context, texture, clear, blendMode, *uniforms, *vertices, draws);
    }

    std::unique_ptr<CVxTextRenderResources> resources;
    // Both recyclers are kept for the whole test, so the draws of a loop share them.
    std::unique_ptr<CVxBufferRecycler> uniforms;
    std::unique_ptr<CVxBufferRecycler> vertices;
};

// A caption's real glyph masks (rows from the top off the workers, upside down off the path
// renderer) filled with one colour into both target kinds, replacing the target or over it.
TEST_F(TextRendererTest, ColourQuadsFillARealGlyphMaskAtTheColoursOpacity)
{
    const auto layout = makeTestLayout({ "R", kLatinFamily, 256 });
    const auto layers = OutlinedLayers(0);
    const SVxColor color { 1, 0.5f, 0, 0.5f };
    const SVxColor blue { 0, 0, 1, 1 };
    for (const float rasterScale : { 0.25f, 2.0f }) {
        const CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), rasterScale);
        const SVxGlyphMask& mask = *masks.find({ 0, 0 });
        ASSERT_TRUE(mask.texture);
        const SPathPicture coverage = Picture(mask.texture.get());
        // Without pixels between empty and full, the comparison below would check the blending
        // only at its two extremes.
        ASSERT_TRUE(HasPartialCoverage(coverage));
        // The target takes the mask's own size, so each mask texel lands on one pixel and
        // coverage.at(x, y) can be compared with the same x and y of the result.
        const SQelSize size = mask.texture->GetSize();
        for (const int targetKind : { 0, 1 }) {
            const auto target = Target(size.width, size.height, targetKind ? QelFormatRGBA16F : QelFormatRGBA8);
            for (const int blendMode : { 0, 1 }) {
                SCOPED_TRACE("raster scale " + std::to_string(rasterScale) + ", target kind "
                    + std::to_string(targetKind) + ", blend mode " + std::to_string(blendMode));
                Draw(target.get(), &blue, blendMode, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                    CVxTextRenderer::DrawColorQuad(*resources, t, mask.texture.get(),
                        WholeQuad(size.width, size.height), color, blendMode, targetKind, mvp, nullptr, nullptr, 1);
                });
                EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) {
                    // Premultiplied result: a is coverage times opacity, and under is what remains
                    // of the opaque blue clear. At full coverage a is 0.5, so replacing gives 128,
                    // 64, 0, 128, and blending over gives 128, 64, 128, 255. Where coverage is 0,
                    // replacing leaves transparent black, not blue.
                    const float a = coverage.at(x, y)[3] / 255.0f * color.alpha;
                    const float under = blendMode == 0 ? 0 : 1 - a;
                    return Pixel { Level(color.red * a), Level(color.green * a), Level(under), Level(a + under) };
                }));
            }
        }
    }
    // Each target kind has pipelines of its own.
    EXPECT_NE(resources->Pipeline(VxTextRenderColorProgram, 1, 0), resources->Pipeline(VxTextRenderColorProgram, 1, 1));
}

// Every program ends the same way, with its fields where its shader reads them: the karaoke
// highlight turns the left half blue, the opacity halves the rest, the image-fill mask hides the
// top half, where its level passes the upper edge, and the gain halves the colour channels.
TEST_F(TextRendererTest, EveryProgramAppliesKaraokeTheImageFillMaskAndTheGain)
{
    const int w = 8;
    const auto full = Uploaded(w, w, [](int, int) { return gray(255); });
    const auto red = Uploaded(w, w, [](int, int) { return Pixel { 255, 0, 0, 255 }; });
    const auto ramp = Uploaded(256, 1, [](int, int) { return Pixel { 255, 0, 0, 255 }; });
    const auto topHalf = Uploaded(w, w, [](int, int y) { return gray(y < 4 ? 255 : 0); });
    // The highlight's channels are offsets added to the glyph's colour: red -1 and blue +1 turn
    // pure red into pure blue. Progress 0.5 puts the border between columns 3 and 4.
    SVxKaraokeState karaoke;
    karaoke.progress = 0.5f;
    karaoke.red = -1;
    karaoke.blue = 1;
    SVxTextMaskState mask;
    mask.texture = topHalf.get();
    // Levels above the upper edge are hidden and levels below the lower edge are shown, so the
    // mask's 255 rows vanish and its 0 rows stay.
    mask.lowerEdge = 0.25f;
    mask.upperEdge = 0.75f;
    mask.texCoords = { CVxPointF { 0, 0 }, CVxPointF { 0, 1 }, CVxPointF { 1, 0 }, CVxPointF { 1, 1 } };
    const SVxRectF quad = WholeQuad(w, w);
    const SVxColor redColor { 1, 0, 0, 1 };
    // All five draws are set up to give the same red at half opacity, so one expected picture
    // serves them all. The lambdas hold references to the locals above and must run within this
    // test.
    const struct {
        const char* name;
        std::function<void(const SVxTextRenderTarget&, const CVxMatrix4x4&)> draw;
    } programs[] = {
        { "texture",
            [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                CVxTextRenderer::DrawTextureQuad(
                    *resources, t, red.get(), quad, 0, 0, mvp, &karaoke, &mask, 0.5f, 0.5f);
            } },
        { "colour",
            [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                // The colour quad takes no separate opacity: the 0.5 sits in the colour's alpha,
                // and the last argument is the gain alone.
                CVxTextRenderer::DrawColorQuad(
                    *resources, t, full.get(), quad, { 1, 0, 0, 0.5f }, 0, 0, mvp, &karaoke, &mask, 0.5f);
            } },
        { "gradient",
            [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                // The ramp is red throughout, so the direction of the gradient has no influence
                // here.
                CVxTextRenderer::DrawGradientQuad(*resources, t, full.get(), quad, ramp.get(), { 0, 0 }, { 1, 0 }, 0, 0,
                    mvp, &karaoke, &mask, 0.5f, 0.5f);
            } },
        { "image",
            [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                CVxTextRenderer::DrawImageQuad(
                    *resources, t, full.get(), quad, red.get(), quad, nullptr, 0, 0, mvp, &karaoke, &mask, 0.5f, 0.5f);
            } },
        { "colour mask",
            [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                // With a colour given, the image serves as a mask for that colour; with null, as
                // in the entry above, the image brings its own colours.
                CVxTextRenderer::DrawImageQuad(*resources, t, full.get(), quad, full.get(), quad, &redColor, 0, 0, mvp,
                    &karaoke, &mask, 0.5f, 0.5f);
            } },
    };
    const auto target = Target(w, w);
    // Green appears in no expected pixel, so a pixel the quad failed to write would show. Blend
    // mode 0 replaces, hence the hidden top half is transparent and not green.
    const SVxColor clear { 0, 1, 0, 1 };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.name);
        Draw(target.get(), &clear, 0, program.draw);
        EXPECT_TRUE(PictureIs(Picture(target.get()), [](int x, int y) {
            if (y < 4)
                return Pixel { 0, 0, 0, 0 };
            // Opacity 0.5 gives alpha 128 and a premultiplied colour of 0.5; the gain halves only
            // the colour, to 0.25, which is 64.
            return x < 4 ? Pixel { 0, 0, 64, 128 } : Pixel { 64, 0, 0, 128 };
        }));
    }
}

// Covers the limits of both effects: a solid highlight, progress 0, mask edges outside the range
// of levels, and a mask read from the glyph itself.
TEST_F(TextRendererTest, KaraokeAndImageFillMaskEdges)
{
    const int w = 8;
    const auto full = Uploaded(w, w, [](int, int) { return gray(255); });
    const auto opaqueBlack = Uploaded(w, w, [](int, int) { return Pixel { 0, 0, 0, 255 }; });
    const auto empty = Uploaded(w, w, [](int, int) { return gray(0); });
    const SVxRectF quad = WholeQuad(w, w);
    struct SCase {
        const char* name;
        CQelTexture* glyph;
        bool textureFamily;
        const SVxKaraokeState* karaoke;
        const SVxTextMaskState* mask;
        std::function<Pixel(int x)> expected;
    };
    // A solid highlight ignores the glyph's opacity: red plus the green offset is yellow with
    // alpha 255, while the part not yet reached stays at 128.
    SVxKaraokeState solid;
    solid.solid = true;
    solid.progress = 0.5f;
    solid.green = 1;
    // The green offset is set although progress is 0, so that a single highlighted column would
    // show up.
    SVxKaraokeState none;
    none.progress = 0;
    none.green = 1;
    const auto edges = [](float lower, float upper, CQelTexture* texture) {
        SVxTextMaskState mask;
        mask.texture = texture;
        mask.lowerEdge = lower;
        mask.upperEdge = upper;
        mask.texCoords = { CVxPointF { 0, 0 }, CVxPointF { 0, 1 }, CVxPointF { 1, 0 }, CVxPointF { 1, 1 } };
        return mask;
    };
    // The mask image is 0 throughout, the lowest level there is, and still reaches the upper edge
    // of 0, so the whole glyph is hidden.
    const SVxTextMaskState hideAll = edges(-0.001f, 0, empty.get());
    // The opposite limit: the highest level, 1, does not get past the lower edge of 1, so nothing
    // is hidden.
    const SVxTextMaskState hideNone = edges(1, 1.001f, full.get());
    // Without a texture the glyph's own alpha is the level. The opaque black glyph has 1, above
    // 0.75; its red channel, 0, would have left it visible.
    const SVxTextMaskState ownAlpha = edges(0.25f, 0.75f, nullptr);
    const SCase cases[] = {
        // Red at half opacity; the solid highlight's half is yellow at full opacity.
        { "solid karaoke to half way", full.get(), false, &solid, nullptr,
            [](int x) {
                return x < 4 ? Pixel { 255, 255, 0, 255 } : Pixel { 128, 0, 0, 128 };
            } },
        { "karaoke at its start highlights nothing", full.get(), false, &none, nullptr,
            [](int) {
                return Pixel { 128, 0, 0, 128 };
            } },
        { "mask edges below every level hide all", full.get(), false, nullptr, &hideAll,
            [](int) {
                return Pixel { 0, 0, 0, 0 };
            } },
        { "mask edges above every level hide none", full.get(), false, nullptr, &hideNone,
            [](int) {
                return Pixel { 128, 0, 0, 128 };
            } },
        // An opaque black image has red 0 but alpha 1: read by its alpha, it hides itself.
        { "a texture glyph without a mask image is its own mask", opaqueBlack.get(), true, nullptr, &ownAlpha,
            [](int) {
                return Pixel { 0, 0, 0, 0 };
            } },
    };
    const auto target = Target(w, w);
    const SVxColor clear { 0, 0, 1, 1 };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Draw(target.get(), &clear, 0, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
            // The texture family takes its colours from the glyph image; the other cases fill the
            // glyph with red at half opacity.
            if (c.textureFamily)
                CVxTextRenderer::DrawTextureQuad(*resources, t, c.glyph, quad, 0, 0, mvp, c.karaoke, c.mask, 1, 1);
            else
                CVxTextRenderer::DrawColorQuad(
                    *resources, t, c.glyph, quad, { 1, 0, 0, 0.5f }, 0, 0, mvp, c.karaoke, c.mask, 1);
        });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int) { return c.expected(x); }));
    }
}

// The picture has to be the same whether the sampler repeats the image or the renderer has to tile
// with a clamping sampler.
TEST_F(TextRendererTest, ImageQuadsTileTheirImageBeyondItsBoxWithOrWithoutRepeatingSamplers)
{
    // One texel a pixel: the 4 x 4 image covers the quad's lower left quarter and tiles the rest.
    const PixelAt tile = [](int x, int y) { return Pixel { 60 * x, 60 * y, 200, 255 }; };
    const auto image = Uploaded(4, 4, tile);
    const auto full = Uploaded(8, 8, [](int, int) { return gray(255); });
    const SVxRectF quad = WholeQuad(8, 8);
    const SVxRectF imageBox { 0, 4, 4, 0 };
    const SVxColor white { 1, 1, 1, 1 };
    CVxGlyphLayerRenderer& layers = resources->glyphLayerRenderer();
    // Read before the loop overrides it. On a device without repeating samplers both rounds run
    // with clamping.
    const bool deviceRepeats = layers.supportsNpotTexture();
    const auto target = Target(8, 8);
    for (const bool repeats : { deviceRepeats, false }) {
        layers.setNpotTextureSupportForTesting(repeats);
        for (const SVxColor* maskColor : { static_cast<const SVxColor*>(nullptr), &white }) {
            SCOPED_TRACE(std::string(repeats ? "repeating sampler" : "clamping sampler")
                + (maskColor ? ", colour mask" : ", image"));
            Draw(target.get(), &white, 0, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                CVxTextRenderer::DrawImageQuad(*resources, t, full.get(), quad, image.get(), imageBox, maskColor, 0, 0,
                    mvp, nullptr, nullptr, 1, 1);
            });
            EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int x, int y) {
                // Pixel (5, 6) shows texel (1, 2), which is 60, 120, 200, 255. As a colour mask
                // only the red channel counts as the level, so white becomes gray 60 there.
                const Pixel p = tile(x % 4, y % 4);
                return maskColor ? gray(p[0]) : p;
            }));
        }
    }
}

TEST_F(TextRendererTest, GradientQuadsFollowTheirDirectionOnAWideQuadAndTexturesReadTheRightWayUp)
{
    // Along the diagonal of a 16 x 8 quad: at texture coordinates (u, v) the ramp is at (4u + v) / 5.
    const auto ramp = Uploaded(256, 1, [](int x, int) { return Pixel { x, 0, 0, 255 }; });
    const auto full = Uploaded(16, 8, [](int, int) { return gray(255); });
    const auto target = Target(16, 8);
    // No clear colour is needed: the quad covers the whole target and blend mode 0 replaces what
    // was there.
    Draw(target.get(), nullptr, 0, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
        CVxTextRenderer::DrawGradientQuad(*resources, t, full.get(), WholeQuad(16, 8), ramp.get(), { 0, 0 }, { 1, 1 },
            0, 0, mvp, nullptr, nullptr, 1, 1);
    });
    EXPECT_TRUE(PictureIs(Picture(target.get()), [](int x, int y) {
        // The direction is taken in pixels, not in texture coordinates. Projecting (16u, 8v) on
        // (16, 8) gives (256u + 64v) / 320, which is (4u + v) / 5. The half pixels sample at pixel
        // centres: at (8, 4), u is 0.53125 and v 0.5625, so p is 0.5375 and red 137.
        const float p = (4 * (x + 0.5f) / 16 + (y + 0.5f) / 8) / 5;
        return Pixel { Level(p), 0, 0, 255 };
    }));

    // A coloured image with its top rows marked, stored either way up, lands the right way up.
    const PixelAt marked = [](int x, int y) {
        // The picture is symmetric along neither axis, so a flip in either direction would fail
        // the comparison.
        return y < 3 ? Pixel { 255, 0, 0, 255 } : x < 8 ? Pixel { 0, 255, 0, 255 } : Pixel { 0, 0, 0, 0 };
    };
    for (const bool upsideDown : { false, true }) {
        SCOPED_TRACE(upsideDown ? "upside down" : "rows from the top");
        // Both textures hold the same picture but store their rows in opposite orders; the quad
        // has to take account of that, since the expected picture is the same for both.
        const auto image = upsideDown ? Rendered(16, 8, marked) : Uploaded(16, 8, marked);
        Draw(target.get(), nullptr, 0, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
            CVxTextRenderer::DrawTextureQuad(
                *resources, t, image.get(), WholeQuad(16, 8), 0, 0, mvp, nullptr, nullptr, 1, 1);
        });
        EXPECT_TRUE(PictureIs(Picture(target.get()), marked));
    }
}

TEST_F(TextRendererTest, BlendModesBlendOverTheTargetWithAdvancedEquationsToo)
{
    const auto full = Uploaded(4, 4, [](int, int) { return gray(255); });
    const SVxColor orange { 1, 0.5f, 0, 1 };
    const SVxColor grayColor { 0.5f, 0.5f, 0.5f, 1 };
    const struct {
        const char* name;
        int blendMode;
        // Gray 0.5 over orange (1, 0.5, 0). Multiply gives 0.5, 0.25, 0. Screen is 1 - (1 - s)(1 -
        // d), giving 1, 0.75, 0.5, or 255, 191, 128. Both colours are opaque, so replacing and
        // normal blending agree.
        Pixel expected;
    } cases[] = {
        { "none replaces", 0, { 128, 128, 128, 255 } },
        { "normal over opaque", 1, { 128, 128, 128, 255 } },
        { "multiply", 2, { 128, 64, 0, 255 } },
        { "screen", 4, { 255, 191, 128, 255 } },
    };
    const auto target = Target(4, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears to orange again, so the results do not build on one another.
        Draw(target.get(), &orange, c.blendMode, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
            CVxTextRenderer::DrawColorQuad(
                *resources, t, full.get(), WholeQuad(4, 4), grayColor, c.blendMode, 0, mvp, nullptr, nullptr, 1);
        });
        EXPECT_TRUE(PictureIs(Picture(target.get()), [&](int, int) { return c.expected; }));
    }
}

// Checks first that a failed pipeline is reported and its quad skipped, then that the same slot
// works once pipelines can be built, and last which slots exist at all.
TEST(TextRenderPipelineTest, APipelineThatCannotBeBuiltIsReportedAndItsQuadDrawsNothing)
{
    CFailingPipelineContext context;
    ASSERT_TRUE(context.MakeCurrent());
    {
        IVxVideoEffectResourceManager* made = nullptr;
        ASSERT_EQ(CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &made), VxResultSuccess);
        CVxComPtr<IVxVideoEffectResourceManager> manager(made);
        // Resources cannot be made without a manager.
        EXPECT_FALSE(CVxTextRenderResources::Create(nullptr, 2048));
        auto resources = CVxTextRenderResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        auto uniforms = VxCreateTextUniformBufferRecycler();
        auto vertices = VxCreateTextVertexBufferRecycler();
        CVxRefPtr<CQelTexture> target(context.CreateTexture(QelFormatRGBA8, { 4, 4 }, 1, QelTextureRenderTarget));
        CVxRefPtr<CQelTexture> mask(context.CreateTexture(QelFormatRGBA8, { 4, 4 }, 1, 0));
        // Draws one quad with blend mode 1 on target kind 0, the slot the checks below ask for,
        // and returns how many draw calls the context recorded.
        const auto drawColorQuad = [&] {
            DrawIntoPass(context, target.get(), nullptr, 1, *uniforms, *vertices,
                [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                    CVxTextRenderer::DrawColorQuad(
                        *resources, t, mask.get(), WholeQuad(4, 4), { 1, 1, 1, 1 }, 1, 0, mvp, nullptr, nullptr, 1);
                });
            return CountRecordedCalls(context.TakeCalls(), "DoDraw");
        };
        const std::function<bool(int, int)> ensures[] = {
            [&](int m, int k) { return resources->EnsureTexturePipeline(m, k); },
            [&](int m, int k) { return resources->EnsureColorPipeline(m, k); },
            [&](int m, int k) { return resources->EnsureGradientPipeline(m, k); },
            [&](int m, int k) { return resources->EnsureImagePipeline(m, k); },
            [&](int m, int k) { return resources->EnsureColorMaskPipeline(m, k); },
        };
        for (const auto& ensure : ensures)
            EXPECT_FALSE(ensure(1, 0));
        // Drops the calls recorded so far, so that the count that follows covers the quad's own
        // pass alone.
        context.TakeCalls();
        EXPECT_EQ(drawColorQuad(), 0);

        // The slot is tried again once the back end can build it.
        context.buildPipelines = true;
        for (const auto& ensure : ensures) {
            EXPECT_TRUE(ensure(1, 0));
            // Blend modes run from 0 to 19 and target kinds from 0 to 1. The refusals of 20, -1
            // and kind 2 come while the back end can build, so they are due to the range and not
            // to a failed build.
            EXPECT_TRUE(ensure(19, 1));
            EXPECT_FALSE(ensure(20, 0));
            EXPECT_FALSE(ensure(-1, 0));
            EXPECT_FALSE(ensure(0, 2));
        }
        EXPECT_EQ(drawColorQuad(), 1);
        // Teardown order matters: pending uploads are flushed first, then the recyclers and
        // resources go, and the manager they were used with is cleaned up last, all while the
        // context is current.
        context.FlushPendingUploads();
        vertices.reset();
        uniforms.reset();
        resources.reset();
        manager->Cleanup();
    }
    // Runs after the inner scope has dropped its references to the manager and the textures, and
    // before the context stops being current.
    context.ClearSamplerCaches();
    context.DoneCurrent();
}
