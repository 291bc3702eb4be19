#include "VxGlyphCacheUpdate.h"

#include "CTemporaryFolder.h"
#include "CVxTextAnimatorEvaluator.h"
#include "CVxTextLayoutSpan.h"
#include "EVxTextAnimProperty.h"
#include "GlyphUpdateTest.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPixelSize = 40;

const SVxGlyphKey kR { 0, 0 };
const SVxGlyphKey kA { 0, 1 };
const SVxGlyphKey kBlank { 0, 2 };
const SVxGlyphKey kG { 0, 3 };

// A caption "Ra g" with a white outline, a blurred gradient body that follows the text colour and a
// plain body on top.
class GlyphCacheUpdateTest : public GlyphUpdateTest {
protected:
    void SetUp() override
    {
        GlyphUpdateTest::SetUp();
        layers.reset(new CVxTextLayerDesc(0));
        layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 2);
        layers->addBodyLayer(SVxTextLayer::GradientFill, 0.5f, 0, 0, 0);
        layers->setLayerGradient(1, { { { 1, 1, 0, 1 }, 0 }, { { 0, 0.5f, 1, 1 }, 1 } }, 90);
        layers->setLayerBlur(1, 1.5f, false);
        layers->setLayerFixedColor(1, false);
        layers->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        cache = NewCache();
    }
    void TearDown() override
    {
        cache.reset();
        GlyphUpdateTest::TearDown();
    }

    CVxRefPtr<CVxTextCache> NewCache() const
    {
        return CVxTextCache::Create(layout.get(), kPixelSize, 1, 1, layers.get());
    }
    // The texture of each layer of the glyph, in order, held so that a texture made later cannot
    // take the address of one the cache let go.
    std::vector<CVxRefPtr<CQelTexture>> Textures(const SVxGlyphKey& key)
    {
        std::vector<CVxRefPtr<CQelTexture>> textures;
        const SVxCachedGlyph* glyph = cache->findGlyph(key);
        EXPECT_TRUE(glyph);
        if (glyph) {
            for (const SVxGlyphLayerImage& image : glyph->layerImages)
                textures.push_back(image.texture);
        }
        return textures;
    }
    CVxRefPtr<CQelTexture> Shadow(const SVxGlyphKey& key) { return cache->findGlyph(key)->shadowTexture; }
    static bool Same(const std::vector<CVxRefPtr<CQelTexture>>& a, const std::vector<CVxRefPtr<CQelTexture>>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
            [](const CVxRefPtr<CQelTexture>& x, const CVxRefPtr<CQelTexture>& y) { return x.get() == y.get(); });
    }
    static SVxGlyphColorOverrides TextColor(const SVxColor& color)
    {
        SVxGlyphColorOverrides overrides;
        overrides.textColor = color;
        overrides.hasTextColor = true;
        return overrides;
    }

    CVxRefPtr<CVxQtTextLayout> layout = makeTestLayout({ "Ra g", kLatinFamily, kPixelSize });
    CVxRefPtr<CVxTextLayerDesc> layers;
    CVxRefPtr<CVxTextCache> cache;
};

// The first update builds every layer and shadow of every glyph; the next finds nothing to do.
TEST_F(GlyphCacheUpdateTest, AnUnchangedCaptionCostsNoGpuWorkAfterItsFirstUpdate)
{
    const SGpuWork first = Update(cache.get(), {}, 3, nullptr, {}, -1, true);
    EXPECT_GT(first.texturesMade, 0) << first.text();
    EXPECT_GT(first.draws, 0) << first.text();
    ASSERT_EQ(cache->glyphs().size(), 4u);
    for (const SVxGlyphKey& key : { kR, kA, kG }) {
        const SVxCachedGlyph& glyph = *cache->findGlyph(key);
        ASSERT_EQ(glyph.layerImages.size(), 3u);
        for (const SVxGlyphLayerImage& image : glyph.layerImages) {
            EXPECT_TRUE(image.built);
            EXPECT_TRUE(image.texture);
        }
        EXPECT_FALSE(glyph.layerImages[0].colored);
        EXPECT_TRUE(glyph.layerImages[1].colored);
        EXPECT_TRUE(glyph.shadowTexture);
        EXPECT_FLOAT_EQ(glyph.lastShadowFeather, 3);
    }
    const SVxCachedGlyph& blank = *cache->findGlyph(kBlank);
    for (const SVxGlyphLayerImage& image : blank.layerImages) {
        EXPECT_TRUE(image.built);
        EXPECT_FALSE(image.texture);
    }
    EXPECT_FALSE(blank.shadowTexture);

    const SGpuWork second = Update(cache.get(), {}, 3, nullptr, {}, -1, true);
    EXPECT_TRUE(second.none()) << second.text();
    // A key list reaches only its glyphs.
    const auto fresh = NewCache();
    Update(fresh.get(), { kA, kG }, 3);
    EXPECT_EQ(fresh->glyphs().size(), 2u);
    EXPECT_FALSE(fresh->findGlyph(kR));
}

// A new text colour makes again the coloured layers whose colour follows it (and the shadows they
// make); white coverage layers and plain bodies stay.
TEST_F(GlyphCacheUpdateTest, ATextColourChangeRebuildsOnlyTheLayersThatFollowIt)
{
    SVxGlyphColorOverrides overrides = TextColor({ 1, 0, 0, 1 });
    Update(cache.get(), {}, 0, &overrides, {}, -1, true);
    const auto before = Textures(kR);
    const auto shadowBefore = Shadow(kR);
    ASSERT_TRUE(cache->findGlyph(kR)->layerImages[1].colorKey);
    EXPECT_TRUE(cache->findGlyph(kR)->layerImages[1].colorKey->hasColor);

    EXPECT_TRUE(Update(cache.get(), {}, 0, &overrides, {}, -1, true).none());
    overrides.textColor = { 0, 1, 0, 1 };
    const SGpuWork changed = Update(cache.get(), {}, 0, &overrides, {}, -1, true);
    EXPECT_GT(changed.draws, 0) << changed.text();
    const auto after = Textures(kR);
    EXPECT_EQ(after[0].get(), before[0].get());
    EXPECT_NE(after[1].get(), before[1].get());
    EXPECT_EQ(after[2].get(), before[2].get());
    EXPECT_NE(Shadow(kR).get(), shadowBefore.get());
    EXPECT_TRUE(cache->findGlyph(kR)->layerImages[1].colorKey->color == overrides.textColor);

    // Per-glyph colours win over the caption's, for their glyph alone.
    overrides.textColors[kA] = { 0, 0, 1, 1 };
    const auto r = Textures(kR);
    const auto a = Textures(kA);
    Update(cache.get(), {}, 0, &overrides, {}, -1, true);
    EXPECT_TRUE(Same(Textures(kR), r));
    EXPECT_NE(Textures(kA)[1].get(), a[1].get());
    // Without overrides the colour is no longer given: made again once.
    EXPECT_FALSE(Update(cache.get(), {}, 0, nullptr, {}, -1, true).none());
    EXPECT_FALSE(cache->findGlyph(kR)->layerImages[1].colorKey->hasColor);
    EXPECT_TRUE(Update(cache.get(), {}, 0, nullptr, {}, -1, true).none());
}

// A glyph that enters while another is made again gets its masks too, and is drawn.
TEST_F(GlyphCacheUpdateTest, ANewGlyphGetsItsMasksInTheUpdateThatRebuildsAnother)
{
    SVxGlyphColorOverrides overrides = TextColor({ 1, 0, 0, 1 });
    Update(cache.get(), { kR }, 0, &overrides);
    overrides.textColor = { 0, 0, 1, 1 };
    Update(cache.get(), { kR, kA }, 0, &overrides);
    for (const SVxGlyphKey& key : { kR, kA }) {
        for (const auto& texture : Textures(key))
            EXPECT_TRUE(texture) << "glyph " << key.glyph;
    }
}

// Without masks (a renderer that cannot make them) no layer is built, and the next update that can
// make them builds every layer and the shadow.
TEST_F(GlyphCacheUpdateTest, LayersWithoutTheirMasksAreBuiltByTheNextUpdate)
{
    CVxGlyphLayerRenderer withoutHost(nullptr, 2048);
    RenderTextCacheGlyphs(cache.get(), {}, &withoutHost, pathRenderer.get(), 2, nullptr, {}, -1, true);
    const SVxCachedGlyph* glyph = cache->findGlyph(kR);
    ASSERT_TRUE(glyph);
    for (const SVxGlyphLayerImage& image : glyph->layerImages)
        EXPECT_FALSE(image.built);
    EXPECT_FALSE(glyph->shadowTexture);

    Update(cache.get(), {}, 2, nullptr, {}, -1, true);
    for (const auto& texture : Textures(kR))
        EXPECT_TRUE(texture);
    EXPECT_TRUE(cache->findGlyph(kR)->shadowTexture);
}

// The feather is given in style units: a negative one is none, and a new one makes every shadow
// again but no layer.
TEST_F(GlyphCacheUpdateTest, ShadowsAreMadeAgainWhenTheFeatherChanges)
{
    Update(cache.get(), {}, 0, nullptr, {}, -1, true);
    const CVxRectF sharp = cache->findGlyph(kR)->shadowRect;
    EXPECT_TRUE(Update(cache.get(), {}, -3, nullptr, {}, -1, true).none());
    const auto layersBefore = Textures(kG);
    const auto shadowR = Shadow(kR);
    const auto shadowG = Shadow(kG);
    const SGpuWork feathered = Update(cache.get(), {}, 2, nullptr, {}, -1, true);
    EXPECT_GT(feathered.draws, 0);
    EXPECT_NE(Shadow(kR).get(), shadowR.get());
    EXPECT_NE(Shadow(kG).get(), shadowG.get());
    EXPECT_TRUE(Same(Textures(kG), layersBefore));
    EXPECT_NEAR(cache->findGlyph(kR)->shadowRect.x, sharp.x - 2, 1e-3f);

    // At a style scale of 2 a feather of 4 is 2 layout units.
    const auto scaled = CVxTextCache::Create(layout.get(), kPixelSize, 2, 1, layers.get());
    Update(scaled.get(), { kR }, 4, nullptr, {}, -1, true);
    EXPECT_FLOAT_EQ(scaled->findGlyph(kR)->lastShadowFeather, 2);
    // Without shadows none is made or kept up.
    const auto plain = NewCache();
    Update(plain.get(), { kR }, 2);
    EXPECT_FALSE(plain->findGlyph(kR)->shadowTexture);
}

// A new glyph of the limit's pixels or more is left out; below the limit it is processed.
TEST_F(GlyphCacheUpdateTest, LargeNewGlyphsAreLeftOutOfALimitedUpdate)
{
    SVxTextGlyphInfo info;
    ASSERT_TRUE(layout->glyphInfo(kR.line, kR.glyph, &info));
    const auto area = std::int32_t(std::ceil(info.rect.width) * std::ceil(info.rect.height));
    EXPECT_TRUE(Update(cache.get(), { kR }, 0, nullptr, {}, area).none());
    EXPECT_FALSE(cache->findGlyph(kR));
    Update(cache.get(), { kR }, 0, nullptr, {}, area + 1);
    EXPECT_TRUE(cache->findGlyph(kR));
    // A cached glyph stays whatever the limit.
    EXPECT_TRUE(Update(cache.get(), { kR }, 0, nullptr, {}, 1).none());
    EXPECT_TRUE(cache->findGlyph(kR));
}

// A coloured image layer is made again when its resolver names another image, and kept when it
// names none.
TEST_F(GlyphCacheUpdateTest, AnImageLayerFollowsTheImageItsResolverNames)
{
    CTemporaryFolder folder;
    const auto image = [&](const char* name, QColor color) {
        QImage picture(8, 4, QImage::Format_RGBA8888);
        picture.fill(color);
        const CVxString path = folder.pathOf(name);
        EXPECT_TRUE(picture.save(path.toQString()));
        return path;
    };
    const CVxString red = image("red.png", Qt::red);
    const CVxString blue = image("blue.png", Qt::blue);
    layers.reset(new CVxTextLayerDesc(0));
    layers->addBodyLayer(SVxTextLayer::ImageFill, 1, 0, 0, 0);
    layers->setLayerBlur(0, 1, false);
    cache = NewCache();
    CVxString named = red;
    std::vector<std::int32_t> asked;
    const VxGlyphImageResolver resolver
        = [&](std::int32_t span, std::int32_t layer, std::int32_t, CVxString& path, std::int32_t& frame) {
              EXPECT_EQ(span, -1);
              asked.push_back(layer);
              path = named;
              frame = 0;
          };
    Update(cache.get(), { kR }, 0, nullptr, resolver);
    const SVxGlyphLayerImage& layer = cache->findGlyph(kR)->layerImages[0];
    ASSERT_TRUE(layer.texture);
    ASSERT_TRUE(layer.colorKey);
    EXPECT_TRUE(layer.colorKey->imagePath == red);
    const SPathPicture redPicture = Picture(layer.texture.get());
    EXPECT_FALSE(asked.empty());

    named = CVxString();
    EXPECT_TRUE(Update(cache.get(), { kR }, 0, nullptr, resolver).none());
    EXPECT_TRUE(cache->findGlyph(kR)->layerImages[0].colorKey->imagePath == red);

    named = blue;
    Update(cache.get(), { kR }, 0, nullptr, resolver);
    const SVxGlyphLayerImage& blueLayer = cache->findGlyph(kR)->layerImages[0];
    EXPECT_TRUE(blueLayer.colorKey->imagePath == blue);
    const SPathPicture bluePicture = Picture(blueLayer.texture.get());
    int redPixels = 0;
    int bluePixels = 0;
    for (std::size_t i = 0; i < redPicture.pixels.size(); ++i) {
        redPixels += redPicture.pixels[i][0] > 128 && redPicture.pixels[i][2] == 0 ? 1 : 0;
        bluePixels += bluePicture.pixels[i][2] > 128 && bluePicture.pixels[i][0] == 0 ? 1 : 0;
    }
    EXPECT_GT(redPixels, 20);
    EXPECT_GT(bluePixels, 20);
}

// Span colours first, animator colours over them, each with the caption's colours for the
// components the animator leaves.
TEST(CollectGlyphColorOverridesTest, AnimatorColoursWinOverSpanColours)
{
    const auto spans = makeSpanList({ new CVxTextLayout::ColorSpan(0, 2, { 0.1f, 0.2f, 0.3f, 1 }),
        new CVxTextLayout::SecondaryColorSpan(1, 3, { 0.4f, 0.5f, 0.6f, 1 }) });
    STestLayoutSpec spec("abcd", kLatinFamily, 20);
    spec.spans = spans.get();
    const auto layout = makeTestLayout(spec);
    CVxRefPtr<CVxTextAnimatorList> list(new CVxTextAnimatorList(VxAnimatorDescList));
    auto* animator = new CVxTextAnimator;
    animator->setProperty(VxTextAnimFillColorRed, CVxVariant(0.9));
    animator->setProperty(VxTextAnimOutlineColorBlue, CVxVariant(0.8));
    auto* selector = new CVxTextAnimator::RangeSelector(1, 2);
    selector->smoothness = 1;
    animator->addSelector(selector);
    list->append(animator);
    const float frame[4] = { 0, 100, 100, 0 };
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner(new CVxZelvanTextLayoutPositioner(frame, 1));
    const CVxTextAnimatorEvaluator evaluator(list.get(), layout.get(), positioner.get());

    std::unordered_map<SVxGlyphKey, SVxColor> textColors;
    std::unordered_map<SVxGlyphKey, SVxColor> secondaryColors { { SVxGlyphKey { 5, 5 }, SVxColor {} } };
    const SVxColor text { 1, 1, 1, 1 };
    const SVxColor outline { 0, 0, 0, 1 };
    CollectGlyphColorOverrides(layout.get(), &evaluator, text, outline, textColors, secondaryColors);
    EXPECT_EQ(textColors.size(), 2u);
    EXPECT_TRUE(textColors[kR] == (SVxColor { 0.1f, 0.2f, 0.3f, 1 }));
    EXPECT_TRUE(textColors[kA] == (SVxColor { 0.9f, 1, 1, 1 }));
    EXPECT_EQ(secondaryColors.size(), 2u);
    EXPECT_TRUE(secondaryColors[kA] == (SVxColor { 0, 0, 0.8f, 1 }));
    EXPECT_TRUE(secondaryColors[kBlank] == (SVxColor { 0.4f, 0.5f, 0.6f, 1 }));

    // Without an evaluator only the spans count; without spans or evaluator nothing does.
    CollectGlyphColorOverrides(layout.get(), nullptr, text, outline, textColors, secondaryColors);
    EXPECT_TRUE(textColors[kA] == (SVxColor { 0.1f, 0.2f, 0.3f, 1 }));
    const auto plain = makeTestLayout({ "abcd", kLatinFamily, 20 });
    CollectGlyphColorOverrides(plain.get(), nullptr, text, outline, textColors, secondaryColors);
    EXPECT_TRUE(textColors.empty());
    EXPECT_TRUE(secondaryColors.empty());
}

} // namespace
