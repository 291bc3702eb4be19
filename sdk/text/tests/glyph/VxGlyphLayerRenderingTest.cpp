#include "VxGlyphLayerRendering.h"

#include "GlyphCoverage.h"
#include "GlyphUpdateTest.h"
#include "VxFitGlyphMask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr float kLayerPixelSize = 48;
constexpr SPictureTolerance kLayerTolerance { 3, 0.5, 0 };

using Layering = std::function<void(CVxTextLayerDesc&)>;

// One glyph's layers built one by one from the glyph's own masks, with the same masks read back
// for the references.
class GlyphLayerTest : public GlyphUpdateTest {
protected:
    void TearDown() override
    {
        // The textures go before their context.
        shrunk.reset();
        masks = CVxGlyphMaskMap();
        cache.reset();
        GlyphUpdateTest::TearDown();
    }

    // The layers description the function fills.
    static CVxRefPtr<CVxTextLayerDesc> Layers(const Layering& fill)
    {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
        fill(*layers);
        return layers;
    }
    // Builds the layer of the glyph with masks made for the description.
    SVxGlyphLayerImage Build(CVxTextLayerDesc* layers, std::int32_t index, const SVxGlyphKey& key = { 0, 0 },
        const SVxGlyphColorOverrides* overrides = nullptr)
    {
        cache = CVxTextCache::Create(layout.get(), kLayerPixelSize, 1, rasterScale, layers);
        masks = Generate(layout.get(), layers, rasterScale);
        SVxCachedGlyph glyph;
        EXPECT_TRUE(layout->glyphInfo(key.line, key.glyph, &glyph.info));
        glyph.layerImages.resize(layers->layers().size());
        const SVxGlyphMask* mask = masks.find(key);
        EXPECT_TRUE(mask);
        shrunk = mask && mask->texture ? renderer->ShrinkGlyphMask(mask->texture.get(), mask->maskRect, 1, rasterScale)
                                       : CVxRefPtr<CQelTexture>();
        SVxGlyphDrawContext context;
        context.cache = cache.get();
        context.rasterScale = rasterScale;
        context.masks = &masks;
        context.overrides = overrides;
        for (const SVxTextLayer& layer : layers->layers()) {
            if (layer.fillMode == SVxTextLayer::GradientFill)
                EnsureGradientRamp(context.fill, *renderer, layer.gradientStops);
        }
        const SVxGlyphLayerRequest request { key, &glyph, layers, index, &layers->layers()[std::size_t(index)],
            cache->layerScale(glyph.info), shrunk.get() };
        SVxGlyphLayerImage image;
        BuildGlyphLayer(*renderer, context, request, image);
        return image;
    }
    SGlyphCoverage Fill(const SVxGlyphKey& key = { 0, 0 })
    {
        const SVxGlyphMask* mask = masks.find(key);
        return { Picture(mask->texture.get()), mask->maskRect };
    }
    SGlyphCoverage Outline(float width, const SVxGlyphKey& key = { 0, 0 })
    {
        SVxGlyphMaskImage outline;
        masks.FindOutline(key, width, outline);
        EXPECT_TRUE(outline.texture) << "no outline mask of width " << width;
        return { outline.texture ? Picture(outline.texture.get()) : SPathPicture(), outline.rect };
    }
    SGlyphCoverage Shrunk(const SVxGlyphKey& key = { 0, 0 })
    {
        return { Picture(shrunk.get()), masks.find(key)->maskRect };
    }
    // The rectangle a layer texture of the mask grown by the amount covers.
    CVxRectF Grown(float amount, const SVxGlyphKey& key = { 0, 0 }) const
    {
        return VxFitGlyphMask(VxGrowRect(masks.find(key)->maskRect, amount), rasterScale, 2048, 0).rect;
    }
    // The layer's picture against the reference drawn over its own rectangle.
    ::testing::AssertionResult Matches(
        const SVxGlyphLayerImage& image, const ReferencePixel& pixel, const std::string& name)
    {
        if (!image.texture)
            return ::testing::AssertionFailure() << "no texture";
        const SPathPicture picture = Picture(image.texture.get());
        SavePathPicture(picture, "glyph-layer-" + name);
        return PicturesMatch(
            picture, ReferencePicture(image.rect, picture.width, picture.height, pixel), kLayerTolerance);
    }

    float rasterScale = 1.5f;
    CVxRefPtr<CVxQtTextLayout> layout = makeTestLayout({ "R", kLatinFamily, kLayerPixelSize });
    CVxRefPtr<CVxTextCache> cache;
    CVxGlyphMaskMap masks;
    CVxRefPtr<CQelTexture> shrunk;
};

std::array<float, 4> white(float coverage)
{
    return { coverage, coverage, coverage, coverage };
}

// Outlines are cut from the outline mask of twice their width (half of it outside the edge), inner
// outlines from the mask of twice theirs, each layer texture over the mask grown by its outline;
// all white coverage for the text renderer to fill.
TEST_F(GlyphLayerTest, OutlinesAndInnerOutlinesAreCutFromTheGlyphsMasks)
{
    const float w = 3;
    const auto layers = Layers([&](CVxTextLayerDesc& l) {
        l.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, w);
        l.addBodyAndOutlineLayer(SVxTextLayer::GradientFill, 1, 0, 0, w);
        l.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 2);
    });
    const SVxGlyphLayerImage outline = Build(layers.get(), 0);
    EXPECT_TRUE(outline.built);
    EXPECT_FALSE(outline.colored);
    EXPECT_FLOAT_EQ(outline.outlineInset, w);
    EXPECT_FLOAT_EQ(outline.rect.width, Grown(w).width);
    const SGlyphCoverage fill = Fill();
    const SGlyphCoverage stroke = Outline(2 * w);
    const SGlyphCoverage eroded = Shrunk();
    EXPECT_TRUE(Matches(
        outline, [&](float x, float y) { return white((1 - eroded.at(x, y)) * stroke.at(x, y)); }, "outline"));

    const SVxGlyphLayerImage both = Build(layers.get(), 1);
    EXPECT_FALSE(both.colored) << "an unblurred gradient is filled by the text renderer";
    EXPECT_TRUE(Matches(
        both,
        [&](float x, float y) {
            const float m1 = fill.at(x, y);
            return white(m1 + (1 - m1) * stroke.at(x, y));
        },
        "body-and-outline"));

    const SVxGlyphLayerImage inner = Build(layers.get(), 2);
    EXPECT_FLOAT_EQ(inner.outlineInset, 0);
    const SGlyphCoverage innerStroke = Outline(4);
    EXPECT_TRUE(Matches(
        inner, [&](float x, float y) { return white(fill.at(x, y) * innerStroke.at(x, y)); }, "inner-outline"));
}

// A plain body is its glyph mask; at no outline width an outline draws nothing and a body with its
// outline is the plain body; emboss offsets below 0 do not emboss.
TEST_F(GlyphLayerTest, LayersThatDrawLikeTheMaskTakeItOrNothing)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) {
        l.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        l.addBodyAndOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        l.addBodyLayer(SVxTextLayer::ColorFill, 1, 4, 5, 0);
        l.setLayerEmboss(2, -2, -3, 0);
    });
    const SVxGlyphLayerImage outline = Build(layers.get(), 0);
    EXPECT_TRUE(outline.built);
    EXPECT_FALSE(outline.texture);

    const SVxGlyphLayerImage both = Build(layers.get(), 1);
    const SGlyphCoverage fill = Fill();
    EXPECT_TRUE(Matches(
        both, [&](float x, float y) { return white(fill.at(x, y)); }, "zero-width-outline"));

    const SVxGlyphLayerImage body = Build(layers.get(), 2);
    const SVxGlyphMask& mask = *masks.find({ 0, 0 });
    EXPECT_EQ(body.texture.get(), mask.texture.get());
    EXPECT_FALSE(body.colored);
    // The offset moves the layer's rectangle, a positive y upwards.
    EXPECT_FLOAT_EQ(body.rect.x, mask.maskRect.x + 4);
    EXPECT_FLOAT_EQ(body.rect.y, mask.maskRect.y - 5);
}

// An emboss draws the fill moved by its offset over the secondary colour and cuts the picture out
// with the glyph where it stands: coloured, with the colours it was made from.
TEST_F(GlyphLayerTest, AnEmbossedBodyCarriesItsFillOverTheSecondaryColour)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) {
        l.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        l.setLayerColor(0, 1, 0, 0);
        l.setLayerFixedColor(0, false);
        l.setLayerSecondaryColor(0, 0, 0, 1, true);
        l.setLayerEmboss(0, 2, 3, 0);
    });
    SVxGlyphColorOverrides overrides;
    overrides.textColor = { 0, 1, 0, 1 };
    overrides.hasTextColor = true;
    const SVxGlyphLayerImage embossed = Build(layers.get(), 0, { 0, 0 }, &overrides);
    ASSERT_TRUE(embossed.colored);
    ASSERT_TRUE(embossed.colorKey);
    // Its colour follows the text's: the key keeps what applied.
    EXPECT_TRUE(embossed.colorKey->hasColor);
    EXPECT_TRUE(embossed.colorKey->color == (SVxColor { 0, 1, 0, 1 })) << "the text colour is not what applied";
    const SGlyphCoverage fill = Fill();
    EXPECT_TRUE(Matches(
        embossed,
        [&](float x, float y) {
            const float moved = fill.at(x - 2, y + 3);
            const float m = fill.at(x, y);
            return std::array<float, 4> { moved * m, 0, (1 - moved) * m, m };
        },
        "emboss"));
}

// Blurred layers: a coloured body stays white coverage (the renderer fills it), a gradient is drawn
// in before the blur; both grow by the blur radius.
TEST_F(GlyphLayerTest, BlurredLayersGrowAndAGradientIsDrawnInFirst)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) {
        l.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        l.setLayerBlur(0, 4, false);
        l.addBodyLayer(SVxTextLayer::GradientFill, 1, 0, 0, 0);
        l.setLayerGradient(1, { { { 1, 0, 0, 1 }, 0 }, { { 0, 0, 1, 1 }, 1 } }, 90);
        l.setLayerBlur(1, 4, true);
    });
    const SVxGlyphLayerImage body = Build(layers.get(), 0);
    ASSERT_TRUE(body.texture);
    EXPECT_FALSE(body.colored);
    EXPECT_FLOAT_EQ(body.rect.width, Grown(4).width);
    const SPathPicture coverage = Picture(body.texture.get());
    SavePathPicture(coverage, "glyph-layer-blurred-body");
    EXPECT_TRUE(HasPartialCoverage(coverage));
    for (const auto& pixel : coverage.pixels)
        ASSERT_TRUE(pixel[0] == pixel[3] && pixel[1] == pixel[3] && pixel[2] == pixel[3]) << "not white coverage";

    const SVxGlyphLayerImage gradient = Build(layers.get(), 1);
    ASSERT_TRUE(gradient.texture);
    EXPECT_TRUE(gradient.colored);
    const SPathPicture picture = Picture(gradient.texture.get());
    SavePathPicture(picture, "glyph-layer-blurred-gradient");
    // At 90 degrees the gradient rises from red at the descent to blue at the ascent.
    const auto hue = [&](int row) {
        float red = 0;
        float blue = 0;
        for (int x = 0; x < picture.width; ++x) {
            red += picture.at(x, row)[0];
            blue += picture.at(x, row)[2];
        }
        return blue / std::max(red + blue, 1.0f);
    };
    int top = 0;
    while (top < picture.height && hue(top) == 0)
        ++top;
    int bottom = picture.height - 1;
    while (bottom > 0 && hue(bottom) == 0)
        --bottom;
    EXPECT_GT(hue(top + 2), 0.7f);
    EXPECT_LT(hue(bottom - 2), 0.3f);
}

// An emoji carries its colours in its glyph run: its one texture is the top layer's.
TEST_F(GlyphLayerTest, AColourGlyphIsDrawnOnceInItsTopLayer)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) {
        l.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 3);
        l.addBodyLayer(SVxTextLayer::GradientFill, 1, 0, 0, 0);
        l.setLayerBlur(1, 2, false);
    });
    layout = makeTestLayout({ "\xF0\x9F\x98\x80", kEmojiFamily, kLayerPixelSize });
    const SVxGlyphKey emoji { 0, 0 };
    const SVxGlyphLayerImage under = Build(layers.get(), 0, emoji);
    EXPECT_TRUE(under.built);
    EXPECT_FALSE(under.texture);
    const SVxGlyphLayerImage top = Build(layers.get(), 1, emoji);
    EXPECT_EQ(top.texture.get(), masks.find(emoji)->texture.get());
    EXPECT_FALSE(top.colored);
}

// Without its mask a layer is left to be built by the next update.
TEST_F(GlyphLayerTest, ALayerWhoseMaskIsMissingStaysUnbuilt)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) { l.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0); });
    cache = CVxTextCache::Create(layout.get(), kLayerPixelSize, 1, rasterScale, layers.get());
    SVxCachedGlyph glyph;
    ASSERT_TRUE(layout->glyphInfo(0, 0, &glyph.info));
    glyph.layerImages.resize(1);
    const CVxGlyphMaskMap none;
    SVxGlyphDrawContext context;
    context.cache = cache.get();
    context.masks = &none;
    const SVxGlyphLayerRequest request { { 0, 0 }, &glyph, layers.get(), 0, &layers->layers()[0], 1, nullptr };
    BuildGlyphLayer(*renderer, context, request, glyph.layerImages[0]);
    EXPECT_FALSE(glyph.layerImages[0].built);
}

// A shadow without feather is the union of the layers, each layer's coverage weighted by its
// opacity over those below; with feather it grows by it and is blurred.
TEST_F(GlyphLayerTest, AShadowIsTheOpacityWeightedUnionOfTheLayers)
{
    const auto layers = Layers([](CVxTextLayerDesc& l) {
        l.addOutlineLayer(SVxTextLayer::ColorFill, 0.5f, 0, 0, 3);
        l.addBodyLayer(SVxTextLayer::ColorFill, 0.8f, 6, 0, 0);
    });
    SVxCachedGlyph glyph;
    ASSERT_TRUE(layout->glyphInfo(0, 0, &glyph.info));
    glyph.layerImages = { Build(layers.get(), 0), Build(layers.get(), 1) };
    SVxGlyphDrawContext context;
    context.cache = cache.get();
    context.rasterScale = rasterScale;
    context.masks = &masks;
    const SGlyphCoverage outline { Picture(glyph.layerImages[0].texture.get()), glyph.layerImages[0].rect };
    const SGlyphCoverage body { Picture(glyph.layerImages[1].texture.get()), glyph.layerImages[1].rect };

    BuildGlyphShadow(*renderer, context, 0, glyph);
    ASSERT_TRUE(glyph.shadowTexture);
    const CVxRectF united = glyph.layerImages[0].rect.united(glyph.layerImages[1].rect);
    EXPECT_NEAR(glyph.shadowRect.x, united.x, 1e-4f);
    EXPECT_NEAR(glyph.shadowRect.y, united.y, 1e-4f);
    EXPECT_GE(glyph.shadowRect.width, united.width);
    const SPathPicture shadow = Picture(glyph.shadowTexture.get());
    SavePathPicture(shadow, "glyph-shadow");
    const SPathPicture expected
        = ReferencePicture(glyph.shadowRect, shadow.width, shadow.height, [&](float x, float y) {
              const float under = outline.at(x, y) * 0.5f;
              const float over = body.at(x, y) * 0.8f;
              return white(over + (1 - over) * under);
          });
    EXPECT_TRUE(PicturesMatch(shadow, expected, kLayerTolerance));

    const SPathPicture sharp = shadow;
    BuildGlyphShadow(*renderer, context, 4, glyph);
    ASSERT_TRUE(glyph.shadowTexture);
    EXPECT_NEAR(glyph.shadowRect.x, united.x - 4, 1e-4f);
    const SPathPicture soft = Picture(glyph.shadowTexture.get());
    SavePathPicture(soft, "glyph-shadow-feathered");
    int partial = 0;
    int sharpPartial = 0;
    for (const auto& pixel : soft.pixels)
        partial += pixel[3] > 8 && pixel[3] < 120 ? 1 : 0;
    for (const auto& pixel : sharp.pixels)
        sharpPartial += pixel[3] > 8 && pixel[3] < 120 ? 1 : 0;
    EXPECT_GT(partial, 2 * sharpPartial) << "the feathered shadow is not softer";
}

} // namespace
