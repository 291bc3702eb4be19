// Whole captions through CVxTextRenderer::Draw on llvmpipe: the camera's projections of parts of
// the frame, culling, shadows under layers, karaoke, image-fill masks and animated blur.
#include "CVxTextRenderer.h"
#include "EVxTextAnimProperty.h"
#include "GlyphUpdateTest.h"
#include "TextRenderPass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kCaptionFrameWidth = 320;
constexpr int kCaptionFrameHeight = 120;
const SVxColor kCaptionClear { 0, 0, 0, 0 };

SVxTextCamera OrthographicCamera()
{
    SVxTextCamera camera;
    camera.left = -kCaptionFrameWidth / 2.0f;
    camera.right = kCaptionFrameWidth / 2.0f;
    camera.bottom = -kCaptionFrameHeight / 2.0f;
    camera.top = kCaptionFrameHeight / 2.0f;
    camera.area = { kCaptionFrameWidth, kCaptionFrameHeight, 0, 0 };
    return camera;
}

SVxTextCamera PerspectiveCamera()
{
    SVxTextCamera camera = OrthographicCamera();
    camera.perspective = 1;
    camera.fovY = 40;
    camera.aspect = float(kCaptionFrameWidth) / kCaptionFrameHeight;
    camera.nearPlane = 10;
    camera.farPlane = 2000;
    camera.eyeDistance = kCaptionFrameHeight / 2.0f / std::tan(20 * 0.017453292f);
    return camera;
}

// The counts of pixels that are clearly red, clearly blue and covered at all, left and right of x.
struct SColourCounts {
    int red[2] = { 0, 0 };
    int blue[2] = { 0, 0 };
    int covered[2] = { 0, 0 };
};

SColourCounts CountColours(const SPathPicture& picture, int splitX)
{
    SColourCounts counts;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto& p = picture.at(x, y);
            const int side = x < splitX ? 0 : 1;
            counts.red[side] += p[0] > 150 && p[2] < 60 ? 1 : 0;
            counts.blue[side] += p[2] > 150 && p[0] < 60 ? 1 : 0;
            counts.covered[side] += p[3] > 20 ? 1 : 0;
        }
    }
    return counts;
}

} // namespace

class CaptionRendererTest : public GlyphUpdateTest {
protected:
    void SetUp() override
    {
        GlyphUpdateTest::SetUp();
        resources = CVxTextRenderResources::Create(manager.get(), 2048);
        ASSERT_TRUE(resources);
        uniforms = VxCreateTextUniformBufferRecycler();
        vertices = VxCreateTextVertexBufferRecycler();
        layout = makeTestLayout({ "Caption", kLatinFamily, 256 });
        layers = OutlinedLayers(10);
        layers->setLayerColor(0, 0.1f, 0.1f, 0.1f);
        layers->setLayerColor(1, 1, 0, 0);
        const CVxRectF bounds = layout->boundingRect();
        const float box[4] = { bounds.x, bounds.y, bounds.width, bounds.height };
        const float anchor[2] = { 0, 0 };
        positioner.reset(new CVxZelvanTextLayoutPositioner(box, anchor, 0, 0, 0.25f));
    }
    void TearDown() override
    {
        cache = nullptr;
        vertices.reset();
        uniforms.reset();
        resources.reset();
        GlyphUpdateTest::TearDown();
    }

    CVxRefPtr<CVxTextCache> MakeCache()
    {
        return CVxTextCache::Create(layout.get(), 256, 1, 0.25f, layers.get());
    }

    // Draws the caption into the texture (cleared first), each area in a pass of its own with the
    // viewport of that area's pixels; the last draw's result.
    bool DrawCaption(CVxTextRenderer& caption, CQelTexture* frame, const SVxTextRenderParams& params,
        const std::vector<SVxImagePosition>& areas = { { kCaptionFrameWidth, kCaptionFrameHeight, 0, 0 } })
    {
        if (!cache)
            cache = MakeCache();
        bool drawn = false;
        bool first = true;
        for (const SVxImagePosition& area : areas) {
            DrawIntoPass(*context, frame, first ? &kCaptionClear : nullptr, 1, *uniforms, *vertices,
                [&](const SVxTextRenderTarget& whole, const CVxMatrix4x4&) {
                    SVxTextRenderTarget target = whole;
                    const SVxRect box = VxImageRectFromPosition(area);
                    target.x0 = box.left + kCaptionFrameWidth / 2;
                    target.x1 = box.right + kCaptionFrameWidth / 2 - 1;
                    target.y0 = box.bottom + kCaptionFrameHeight / 2;
                    target.y1 = box.top + kCaptionFrameHeight / 2 - 1;
                    SVxTextRenderParams partial = params;
                    partial.area = area;
                    drawn = caption.Draw(resources.get(), cache.get(), pathRenderer.get(), target, partial);
                });
            first = false;
        }
        return drawn;
    }

    std::unique_ptr<CVxTextRenderResources> resources;
    std::unique_ptr<CVxBufferRecycler> uniforms;
    std::unique_ptr<CVxBufferRecycler> vertices;
    CVxRefPtr<CVxQtTextLayout> layout;
    CVxRefPtr<CVxTextLayerDesc> layers;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner;
    CVxRefPtr<CVxTextCache> cache;
    SVxTextShadowParams shadow { 6, -6, 8, { 0, 0, 0, 0.7f } };
};

// A frame drawn as two halves, each through the projection of its half, is the frame drawn whole,
// for an orthographic camera and for a perspective one of the frame's aspect.
TEST_F(CaptionRendererTest, HalvesOfTheFrameDrawTheSamePixelsAsTheWhole)
{
    for (const bool perspective : { false, true }) {
        const SVxTextCamera camera = perspective ? PerspectiveCamera() : OrthographicCamera();
        const auto caption = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), camera);
        ASSERT_TRUE(caption);
        SVxTextRenderParams params;
        params.componentMask = 3;
        params.shadow = &shadow;
        const auto whole = Target(kCaptionFrameWidth, kCaptionFrameHeight);
        const auto halves = Target(kCaptionFrameWidth, kCaptionFrameHeight);
        ASSERT_TRUE(DrawCaption(*caption, whole.get(), params));
        ASSERT_TRUE(DrawCaption(*caption, halves.get(), params,
            { { kCaptionFrameWidth / 2, kCaptionFrameHeight, -kCaptionFrameWidth / 4, 0 }, { kCaptionFrameWidth / 2, kCaptionFrameHeight, kCaptionFrameWidth / 4, 0 } }));
        const SPathPicture wholePicture = Picture(whole.get());
        SavePathPicture(wholePicture, std::string("caption-") + (perspective ? "perspective" : "orthographic"));
        EXPECT_GT(CountColours(wholePicture, kCaptionFrameWidth / 2).red[0], 200);
        EXPECT_TRUE(PicturesMatch(Picture(halves.get()), wholePicture, { 2, 0.05, 0.0005 }))
            << (perspective ? "perspective" : "orthographic");
        // The camera's own area keeps the camera's projection.
        const CVxMatrix4x4 own = caption->ProjectionForArea(camera.area);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(own.constData()[i], caption->projection().constData()[i]);
    }
}

// The shadow lies under the layers, offset by its offset; alone it draws nothing of the body.
TEST_F(CaptionRendererTest, ShadowsAreDrawnUnderTheLayersAtTheirOffset)
{
    const auto caption
        = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), OrthographicCamera());
    SVxTextRenderParams params;
    params.shadow = &shadow;
    const auto shadowOnly = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    params.componentMask = 2;
    ASSERT_TRUE(DrawCaption(*caption, shadowOnly.get(), params));
    const SPathPicture shadows = Picture(shadowOnly.get());
    SavePathPicture(shadows, "caption-shadow-only");
    const SColourCounts counts = CountColours(shadows, kCaptionFrameWidth / 2);
    EXPECT_EQ(counts.red[0] + counts.red[1], 0);
    EXPECT_GT(counts.covered[0] + counts.covered[1], 500);

    // The shadow's ink lies lower and further right than the body's.
    const auto bodyOnly = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    params.componentMask = 1;
    ASSERT_TRUE(DrawCaption(*caption, bodyOnly.get(), params));
    const auto centroid = [](const SPathPicture& picture) {
        double x = 0;
        double y = 0;
        double weight = 0;
        for (int row = 0; row < picture.height; ++row) {
            for (int column = 0; column < picture.width; ++column) {
                const double a = picture.at(column, row)[3];
                x += a * column;
                y += a * row;
                weight += a;
            }
        }
        return std::make_pair(x / weight, y / weight);
    };
    const auto body = centroid(Picture(bodyOnly.get()));
    const auto under = centroid(shadows);
    EXPECT_NEAR(under.first - body.first, shadow.offsetX, 1.5);
    EXPECT_NEAR(under.second - body.second, -shadow.offsetY, 1.5);

    // Without its parameters a shadow is refused, by the draw and the pixel box alike.
    params.componentMask = 2;
    params.shadow = nullptr;
    EXPECT_FALSE(DrawCaption(*caption, shadowOnly.get(), params));
    const SVxImagePosition none = caption->ComputePixelBox(cache.get(), 2, nullptr);
    EXPECT_EQ(none.width, 1u);
    EXPECT_EQ(none.height, 1u);
    // The body's pixel box holds its ink.
    const SVxImagePosition box = caption->ComputePixelBox(cache.get(), 1, nullptr);
    EXPECT_GT(box.width, 100u);
    EXPECT_LT(box.width, unsigned(kCaptionFrameWidth));
}

// Karaoke at half the text colours the first half of the glyphs in the karaoke colour, and an image
// fill shows nothing at progress 0 and everything at 1.
TEST_F(CaptionRendererTest, KaraokeAndImageFillFollowTheirProgress)
{
    const auto caption
        = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), OrthographicCamera());
    SVxTextFillStyle style;
    style.karaoke = true;
    style.karaokeProgress = 0.5f;
    style.secondaryColor = { 0, 0, 1, 1 };
    SVxTextRenderParams params;
    params.fillStyle = &style;
    const auto frame = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    ASSERT_TRUE(DrawCaption(*caption, frame.get(), params));
    const SPathPicture sung = Picture(frame.get());
    SavePathPicture(sung, "caption-karaoke-half");
    // "Caption" has seven glyphs: three and a half of them are sung, about the left half.
    const SColourCounts counts = CountColours(sung, kCaptionFrameWidth / 2);
    EXPECT_GT(counts.blue[0], 4 * counts.blue[1]);
    EXPECT_GT(counts.red[1], 4 * counts.red[0]);
    EXPECT_GT(counts.red[1], 300);

    const auto plain = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    params.fillStyle = nullptr;
    ASSERT_TRUE(DrawCaption(*caption, plain.get(), params));
    for (const float progress : { 0.0f, 1.0f }) {
        SVxTextFillStyle fill;
        fill.imageFill = true;
        fill.progress = progress;
        params.fillStyle = &fill;
        ASSERT_TRUE(DrawCaption(*caption, frame.get(), params));
        const SPathPicture picture = Picture(frame.get());
        SavePathPicture(picture, "caption-image-fill-" + std::to_string(int(progress)));
        if (progress == 0)
            EXPECT_TRUE(PictureIs(picture, [](int, int) { return gray(0); }, 0));
        else
            EXPECT_TRUE(PicturesMatch(picture, Picture(plain.get()), { 1, 0.01, 0 }));
    }
    // A mask rising from left to right over the text box, half revealed: the left half shows.
    SVxTextFillStyle reveal;
    reveal.imageFill = true;
    reveal.progress = 0.5f;
    reveal.border = 0.1f;
    reveal.image = Uploaded(64, 4, [](int x, int) { return gray(x * 4); });
    params.fillStyle = &reveal;
    ASSERT_TRUE(DrawCaption(*caption, frame.get(), params));
    const SPathPicture revealed = Picture(frame.get());
    SavePathPicture(revealed, "caption-image-fill-half");
    const SColourCounts shown = CountColours(revealed, kCaptionFrameWidth / 2);
    const SColourCounts all = CountColours(Picture(plain.get()), kCaptionFrameWidth / 2);
    EXPECT_GT(shown.covered[0], all.covered[0] * 3 / 4);
    EXPECT_LT(shown.covered[1], all.covered[1] / 4);
}

// A glyph out of the drawn area is culled; a target of another format is refused.
TEST_F(CaptionRendererTest, GlyphsOutsideTheAreaAndUnusableTargetsDrawNothing)
{
    const auto caption
        = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), OrthographicCamera());
    SVxTextRenderParams params;
    const auto frame = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    // A strip above the text.
    ASSERT_TRUE(DrawCaption(*caption, frame.get(), params, { { kCaptionFrameWidth, 10, 0, 55 } }));
    EXPECT_TRUE(PictureIs(Picture(frame.get()), [](int, int) { return gray(0); }, 0));
    EXPECT_TRUE(cache->glyphs().empty()) << "culled glyphs are not built";

    const auto floats = Target(kCaptionFrameWidth, kCaptionFrameHeight, QelFormatRGBA32F);
    EXPECT_FALSE(DrawCaption(*caption, floats.get(), params));
    EXPECT_FALSE(CVxTextRenderer::Create(nullptr, positioner.get(), nullptr, CVxMatrix4x4(), OrthographicCamera()));
}

// An animated blur of a pixel or more goes through an offscreen pass and softens the glyphs; one
// below a pixel draws them directly.
TEST_F(CaptionRendererTest, AnimatedBlurSoftensTheGlyphs)
{
    const auto sharpest = [&](float blur) {
        CVxRefPtr<CVxTextAnimatorList> list(new CVxTextAnimatorList(VxCharAnimationList));
        for (int glyph = 0; glyph < 7; ++glyph) {
            auto* animator = new CVxTextAnimator();
            animator->addSelector(new CVxTextAnimator::RangeSelector(float(glyph), float(glyph + 1)));
            animator->setProperty(VxTextAnimBlurHorizontal, CVxVariant(blur));
            list->append(animator);
        }
        const auto caption
            = CVxTextRenderer::Create(layout.get(), positioner.get(), list.get(), CVxMatrix4x4(), OrthographicCamera());
        const auto frame = Target(kCaptionFrameWidth, kCaptionFrameHeight);
        SVxTextRenderParams params;
        CGpuWorkCounter counter(gl());
        EXPECT_TRUE(DrawCaption(*caption, frame.get(), params));
        const SGpuWork work = counter.Take();
        const SPathPicture picture = Picture(frame.get());
        SavePathPicture(picture, "caption-blur-" + std::to_string(int(blur * 10)));
        int opaque = 0;
        for (const auto& pixel : picture.pixels)
            opaque += pixel[3] > 250 ? 1 : 0;
        return std::make_pair(opaque, work.texturesMade);
    };
    const auto direct = sharpest(0.2f);
    const auto blurred = sharpest(3);
    EXPECT_LT(blurred.first, direct.first / 2);
    EXPECT_GT(blurred.second, direct.second);
}

// A layer's opacity, the draw's body opacity and the glyph's body-opacity span multiply: 0.5 of
// each leaves an eighth; the outline's span does not touch a body layer.
TEST_F(CaptionRendererTest, OpacitiesOfLayerDrawAndSpansMultiply)
{
    const auto spans = makeSpanList({ new CVxTextLayout::BodyOpacitySpan(0, 1, 0.5f),
        new CVxTextLayout::OutlineOpacitySpan(0, 1, 0.25f) });
    layout = makeTestLayout({ "I", kLatinFamily, 256, {}, 1000, 1000, false, 100, spans.get() });
    layers.reset(new CVxTextLayerDesc(0));
    layers->addBodyLayer(SVxTextLayer::ColorFill, 0.5f, 0, 0, 0);
    const CVxRectF bounds = layout->boundingRect();
    const float box[4] = { bounds.x, bounds.y, bounds.width, bounds.height };
    const float anchor[2] = { 0, 0 };
    positioner.reset(new CVxZelvanTextLayoutPositioner(box, anchor, 0, 0, 0.25f));
    const auto caption
        = CVxTextRenderer::Create(layout.get(), positioner.get(), nullptr, CVxMatrix4x4(), OrthographicCamera());
    SVxTextRenderParams params;
    params.bodyOpacity = 0.5f;
    params.outlineOpacity = 1;
    const auto frame = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    ASSERT_TRUE(DrawCaption(*caption, frame.get(), params));
    int strongest = 0;
    for (const auto& pixel : Picture(frame.get()).pixels)
        strongest = std::max(strongest, int(pixel[3]));
    EXPECT_NEAR(strongest, 255 / 8, 2);
}

// Once its glyphs are cached, a caption that moves and fades costs one draw for all its shadows and
// one for each layer of all its glyphs, and makes no texture.
TEST_F(CaptionRendererTest, ACachedCaptionCostsOneDrawPerPass)
{
    SVxTextRenderParams params;
    params.componentMask = 3;
    params.shadow = &shadow;
    const auto frame = Target(kCaptionFrameWidth, kCaptionFrameHeight);
    std::vector<SGpuWork> work;
    for (const float offset : { 0.0f, 5.0f, 10.0f }) {
        CVxRefPtr<CVxTextAnimatorList> list(new CVxTextAnimatorList(VxCharAnimationList));
        auto* animator = new CVxTextAnimator();
        animator->addSelector(new CVxTextAnimator::RangeSelector(0, 7));
        CVxMatrix4x4 moved;
        moved.translate(0, offset);
        animator->setProperty(VxTextAnimTransform, CVxVariant(moved));
        animator->setProperty(VxTextAnimOpacity, CVxVariant(1 - offset / 20));
        list->append(animator);
        const auto caption = CVxTextRenderer::Create(
            layout.get(), positioner.get(), list.get(), CVxMatrix4x4(), OrthographicCamera());
        CGpuWorkCounter counter(gl());
        ASSERT_TRUE(DrawCaption(*caption, frame.get(), params));
        work.push_back(counter.Take());
    }
    EXPECT_GT(work[0].texturesMade, 0);
    for (const std::size_t i : { 1u, 2u }) {
        EXPECT_EQ(work[i].texturesMade, 0) << work[i].text();
        EXPECT_EQ(work[i].draws, 3) << work[i].text();
    }
}
