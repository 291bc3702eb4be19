#include "CVxTextQuadBatch.h"
#include "CVxTextGlyphAtlas.h"
#include "CVxTextRenderResources.h"
#include "CVxTextRenderer.h"
#include "GlyphMaskTest.h"
#include "TextRenderPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Glyph quads gathered into atlas draws on llvmpipe, against the same quads drawn one at a time.
class TextQuadBatchTest : public GlyphMaskTest {
protected:
    void SetUp() override
    {
        GlyphMaskTest::SetUp();
        resources = CVxTextRenderResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        uniforms = VxCreateTextUniformBufferRecycler();
        vertices = VxCreateTextVertexBufferRecycler();
    }
    void TearDown() override
    {
        vertices.reset();
        uniforms.reset();
        resources.reset();
        GlyphMaskTest::TearDown();
    }

    void Draw(CQelTexture* texture, int blendMode, const TextDraws& draws)
    {
        const SVxColor clear { 0, 0, 0.5f, 0.5f };
        DrawIntoPass(*context, texture, &clear, blendMode, *uniforms, *vertices, draws);
    }

    std::unique_ptr<CVxTextRenderResources> resources;
    std::unique_ptr<CVxBufferRecycler> uniforms;
    std::unique_ptr<CVxBufferRecycler> vertices;
};

// Overlapping quads of masks stored either way up (so that the batch changes pages between them),
// one turned and scaled, in colours of their own through the gain: the batch gives the frame that
// one draw a quad gives, with the later quads over the earlier ones, for the fixed-function blend
// modes; it takes no quad of an advanced mode.
TEST_F(TextQuadBatchTest, BatchedQuadsDrawTheFrameOfOneDrawAQuad)
{
    const int size = 48;
    // Partial coverage everywhere, different in each mask, with opaque edges that clamping keeps.
    const auto ramp = [](int seed) { return [seed](int x, int y) { return gray((x * 5 + y * 3 + seed * 40) % 256); }; };
    const CVxRefPtr<CQelTexture> masks[] = { Uploaded(20, 30, ramp(0)), Uploaded(25, 14, ramp(1)),
        Rendered(16, 16, [](int x, int y) { return gray((x + y) % 3 ? 255 : 0); }),
        Rendered(12, 20, [](int x, int) { return gray(x < 6 ? 255 : 0); }) };
    CVxMatrix4x4 turned;
    turned.translate(24, 24, 0);
    turned.rotate(30, 0, 0, 1);
    turned.scale(1.5f, 0.75f, 1);
    turned.translate(-24, -24, 0);
    // Two overlapping quads on the page of upright masks, two on that of upside-down ones, and the
    // first mask again over them.
    const struct {
        std::size_t mask;
        SVxRectF quad;
        SVxColor color;
        bool turned;
    } quads[] = {
        { 0, { 2, 40, 22, 10 }, { 1, 0.5f, 0, 0.75f }, false },
        { 1, { 10, 30, 26, 14 }, { 0, 1, 0, 1 }, false },
        { 2, { 14.5f, 45.25f, 39.5f, 31.25f }, { 0.2f, 0.4f, 1, 0.5f }, true },
        { 3, { 20, 24, 32, 4 }, { 1, 1, 1, 1 }, false },
        { 0, { 30, 46, 46, 30 }, { 1, 0, 1, 0.6f }, true },
    };
    for (const int targetKind : { 0, 1 }) {
        for (const int blendMode : { 0, 1, 5, 2 }) {
            SCOPED_TRACE("target kind " + std::to_string(targetKind) + ", blend mode " + std::to_string(blendMode));
            const std::int32_t format = targetKind ? QelFormatRGBA16F : QelFormatRGBA8;
            const auto single = Target(size, size, format);
            Draw(single.get(), blendMode, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                for (const auto& q : quads) {
                    CVxTextRenderer::DrawColorQuad(*resources, t, masks[q.mask].get(), q.quad, q.color, blendMode,
                        targetKind, q.turned ? mvp * turned : mvp, nullptr, nullptr, 0.5f);
                }
            });
            const auto batched = Target(size, size, format);
            bool taken = true;
            Draw(batched.get(), blendMode, [&](const SVxTextRenderTarget& t, const CVxMatrix4x4& mvp) {
                resources->glyphAtlas().BeginDraw();
                CVxTextQuadBatch batch(*resources, t, blendMode, targetKind);
                for (const auto& q : quads)
                    taken = batch.Add(masks[q.mask], q.quad, q.color, q.turned ? mvp * turned : mvp, 0.5f) && taken;
                batch.Flush();
            });
            if (blendMode == 2) {
                EXPECT_FALSE(taken) << "an advanced mode is left to the single draws";
                continue;
            }
            EXPECT_TRUE(taken);
            const SPathPicture picture = Picture(batched.get());
            if (targetKind == 0)
                SavePathPicture(picture, "quad-batch-blend-" + std::to_string(blendMode));
            EXPECT_TRUE(PicturesMatch(picture, Picture(single.get()), { 1, 0.01, 0 }));
        }
    }
}

// An image is copied into a page once and known by its texture from then on; an image that only
// the atlas holds is dropped at the next draw, with a page left empty; an image larger than a
// page, or of another format, has no place.
TEST_F(TextQuadBatchTest, TheAtlasKeepsTheImagesThatOthersHold)
{
    CVxTextGlyphAtlas atlas(64);
    atlas.BeginDraw();
    auto first = Uploaded(40, 40, [](int, int) { return gray(255); });
    const auto second = Uploaded(40, 40, [](int, int) { return gray(255); });
    SVxGlyphAtlasPlacement a;
    SVxGlyphAtlasPlacement again;
    SVxGlyphAtlasPlacement b;
    ASSERT_TRUE(atlas.Place(first, a));
    ASSERT_TRUE(atlas.Place(first, again));
    EXPECT_EQ(again.page, a.page);
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    ASSERT_TRUE(atlas.Place(second, b));
    EXPECT_NE(b.page, a.page) << "two images of 40 rows do not fit one page of 64";
    EXPECT_EQ(atlas.PageCount(), 2u);
    atlas.SubmitCopies();

    first = nullptr;
    atlas.BeginDraw();
    EXPECT_EQ(atlas.PageCount(), 1u);

    const struct {
        const char* name;
        CVxRefPtr<CQelTexture> image;
    } refused[] = {
        { "larger than a page", Uploaded(65, 8, [](int, int) { return gray(255); }) },
        { "half float", Target(8, 8, QelFormatRGBA16F) },
        { "none", nullptr },
    };
    for (const auto& image : refused) {
        SVxGlyphAtlasPlacement placement;
        EXPECT_FALSE(atlas.Place(image.image, placement)) << image.name;
    }
}

// When the pages are all taken, the one the current draw has least to do with gives way; a draw
// that uses every page has no room left, and its images keep their places.
TEST_F(TextQuadBatchTest, AFullAtlasReleasesAPageThatTheDrawDoesNotUse)
{
    CVxTextGlyphAtlas atlas(32);
    std::vector<CVxRefPtr<CQelTexture>> images;
    for (int i = 0; i < 6; ++i)
        images.push_back(Uploaded(30, 30, [i](int, int) { return gray(40 * i); }));
    atlas.BeginDraw();
    std::vector<SVxGlyphAtlasPlacement> placed(images.size());
    for (std::size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(atlas.Place(images[i], placed[i])) << i;
    SVxGlyphAtlasPlacement placement;
    EXPECT_FALSE(atlas.Place(images[4], placement)) << "every page serves this draw";
    EXPECT_EQ(atlas.PageCount(), 4u);
    atlas.SubmitCopies();

    atlas.BeginDraw();
    for (const std::size_t i : { 1u, 2u, 3u }) {
        ASSERT_TRUE(atlas.Place(images[i], placement));
        EXPECT_EQ(placement.page, placed[i].page) << i;
    }
    ASSERT_TRUE(atlas.Place(images[4], placed[4]));
    EXPECT_EQ(atlas.PageCount(), 4u);
    for (const std::size_t i : { 1u, 2u, 3u })
        EXPECT_NE(placed[4].page, placed[i].page) << "the page of image 0 gave way";
    EXPECT_FALSE(atlas.Place(images[5], placement));
    atlas.SubmitCopies();
}
