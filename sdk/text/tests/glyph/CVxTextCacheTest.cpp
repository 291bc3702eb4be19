#include "CVxTextCache.h"
#include "CVxTextLayoutSpan.h"
#include "TextLayoutTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

CVxRefPtr<CVxTextLayerDesc> layersOf(const std::function<void(CVxTextLayerDesc&)>& add)
{
    CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
    add(*layers);
    return layers;
}

CVxRefPtr<CVxTextLayerDesc> bodyOnly()
{
    return layersOf([](CVxTextLayerDesc& d) { d.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0); });
}

void expectRect(const CVxRectF& rect, const CVxRectF& expected)
{
    EXPECT_NEAR(rect.x, expected.x, 1e-4);
    EXPECT_NEAR(rect.y, expected.y, 1e-4);
    EXPECT_NEAR(rect.width, expected.width, 1e-4);
    EXPECT_NEAR(rect.height, expected.height, 1e-4);
}

TEST(CVxTextCacheTest, CreationTakesTheFontRatioAndTheLargestLayerCount)
{
    const auto three = layersOf([](CVxTextLayerDesc& d) {
        d.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 2);
        d.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 1);
        d.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
    });
    const auto spans = makeSpanList({ new CVxTextLayout::LayerDescSpan(1, 2, three) });
    const auto layout = makeTestLayout({ "AB", kLatinFamily, 64, {}, 1000, 1000, false, 100, spans.get() });
    const struct {
        float referenceSize;
        float fontRatio;
    } cases[] = {
        { 64, 1 },
        { 64 * (1 + 1e-6f), 1 }, // agrees within 1e-5: exactly 1
        { 64.1f, 64 / 64.1f },
        { 32, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referenceSize);
        const auto cache = CVxTextCache::Create(layout.get(), c.referenceSize, 1, 1, bodyOnly().get());
        ASSERT_TRUE(cache);
        EXPECT_EQ(cache->fontRatio(), c.fontRatio);
        EXPECT_EQ(cache->maxLayerCount(), 3);
    }
    EXPECT_FALSE(CVxTextCache::Create(nullptr, 64, 1, 1, bodyOnly().get()));
    EXPECT_FALSE(CVxTextCache::Create(layout.get(), 64, 1, 1, nullptr));
}

// Rectangles are the glyph's, grown by outline widths and blur radii and moved by the offsets, all
// divided by the layer scale: the style scale over the font ratio.
TEST(CVxTextCacheTest, LayerRectanglesGrowAndMoveByTheStyleInLayoutUnits)
{
    const auto layout = makeTestLayout({ "A", kLatinFamily, 64 });
    SVxTextGlyphInfo glyph;
    ASSERT_TRUE(layout->glyphInfo(0, 0, &glyph));
    const CVxRectF g = glyph.rect;
    const auto layers = layersOf([](CVxTextLayerDesc& d) {
        d.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 2);
        d.addBodyAndOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 1);
        d.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 3); // an inner outline does not grow it
        d.setLayerBlur(2, 4, false);
        d.addBodyLayer(SVxTextLayer::ColorFill, 1, 6, 10, 0);
    });
    const struct {
        const char* name;
        float referenceSize;
        float styleScale;
        float unit; // layout units of one style unit
    } cases[] = {
        { "as drawn", 64, 1, 1 },
        { "a larger style scale shrinks the style", 64, 2, 0.5f },
        { "a font twice the reference size doubles it", 32, 1, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cache = CVxTextCache::Create(layout.get(), c.referenceSize, c.styleScale, 1, layers.get());
        std::vector<CVxRectF> rects(7, CVxRectF { 1, 2, 3, 4 });
        CVxRectF bounds;
        ASSERT_TRUE(cache->computeLayerRects({ 0, 0 }, 3, rects, &bounds));
        ASSERT_EQ(rects.size(), 4u);
        const float u = c.unit;
        expectRect(rects[0], { g.x - 2 * u, g.y - 2 * u, g.width + 4 * u, g.height + 4 * u });
        expectRect(rects[1], { g.x - u, g.y - u, g.width + 2 * u, g.height + 2 * u });
        expectRect(rects[2], { g.x - 4 * u, g.y - 4 * u, g.width + 8 * u, g.height + 8 * u });
        // A raised layer is predicted where its image is drawn: up by its offset.
        expectRect(rects[3], { g.x + 6 * u, g.y - 10 * u, g.width, g.height });
        // The union, grown by the shadow's feather over the style scale.
        const float feather = 3 / c.styleScale;
        const float left = g.x - 4 * u - feather;
        const float top = g.y - 10 * u - feather;
        expectRect(bounds,
            { left, top, g.x + std::max(g.width + 4 * u, 6 * u + g.width) + feather - left,
                g.y + g.height + 4 * u + feather - top });
    }
}

TEST(CVxTextCacheTest, BlankColourAndUnknownGlyphsPredictLittleOrNothing)
{
    const auto twoLayers = layersOf([](CVxTextLayerDesc& d) {
        d.addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, 2);
        d.addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
    });
    const auto text = makeTestLayout({ "a b", kLatinFamily, 40 });
    const auto cache = CVxTextCache::Create(text.get(), 40, 1, 1, twoLayers.get());
    std::vector<CVxRectF> rects;
    CVxRectF bounds { 1, 1, 1, 1 };
    ASSERT_TRUE(cache->computeLayerRects({ 0, 1 }, 5, rects, &bounds));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(rects[0].isNull() && rects[1].isNull() && bounds.isNull()) << "a space draws nothing";
    EXPECT_FALSE(cache->computeLayerRects({ 0, 9 }, 5, rects, &bounds));
    EXPECT_FALSE(cache->computeLayerRects({ 3, 0 }, 5, rects, &bounds));

    const auto emoji = makeTestLayout({ "\xF0\x9F\x98\x80", kEmojiFamily, 64 });
    SVxTextGlyphInfo glyph;
    ASSERT_TRUE(emoji->glyphInfo(0, 0, &glyph));
    ASSERT_TRUE(glyph.isColorGlyph);
    const auto colour = CVxTextCache::Create(emoji.get(), 64, 1, 1, twoLayers.get());
    ASSERT_TRUE(colour->computeLayerRects({ 0, 0 }, 0, rects, &bounds));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(rects[0].isNull()) << "only the last layer draws a colour glyph";
    expectRect(rects[1], glyph.rect);
    expectRect(bounds, glyph.rect);
}

TEST(CVxTextCacheTest, EntriesAreFoundAndRemovedByKey)
{
    const auto layout = makeTestLayout({ "ab", kLatinFamily, 20 });
    const auto cache = CVxTextCache::Create(layout.get(), 20, 1, 1, bodyOnly().get());
    cache->glyphs()[{ 0, 0 }].layerImages.resize(1);
    cache->glyphs()[{ 0, 1 }].lastShadowFeather = 2;
    ASSERT_TRUE(cache->findGlyph({ 0, 1 }));
    EXPECT_EQ(cache->findGlyph({ 0, 1 })->lastShadowFeather, 2);
    cache->removeGlyphs({ { 0, 1 }, { 5, 5 } });
    EXPECT_FALSE(cache->findGlyph({ 0, 1 }));
    ASSERT_TRUE(cache->findGlyph({ 0, 0 }));
    EXPECT_EQ(cache->findGlyph({ 0, 0 })->layerImages.size(), 1u);
}

TEST(IsReusableTextItemTest, ATextServesRequestsOfNearlyItsScaleAndTheSameLook)
{
    SVxCachedTextItem cached;
    cached.request.layout.text = CVxString::fromUtf8("Caption");
    cached.request.layout.font.fontSize = 40;
    cached.request.scale = 1;
    cached.request.renderScale = 2;
    cached.request.layerDesc = bodyOnly();
    const auto with = [&](const std::function<void(SVxTextItemRequest&)>& change) {
        SVxTextItemRequest request = cached.request;
        change(request);
        return IsReusableTextItem(cached, request);
    };
    EXPECT_TRUE(with([](SVxTextItemRequest&) {}));
    EXPECT_TRUE(with([](SVxTextItemRequest& r) { r.renderScale = 2.4f; }));
    EXPECT_TRUE(with([](SVxTextItemRequest& r) { r.renderScale = 1.6f; }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) { r.renderScale = 2.6f; }));
    EXPECT_TRUE(with([](SVxTextItemRequest& r) { r.scale = 1.005f; }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) { r.scale = 1.02f; }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) { r.layout.text = CVxString::fromUtf8("Captions"); }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) { r.layout.font.fontSize = 41; }));
    // Layer descriptions compare by value.
    EXPECT_TRUE(with([](SVxTextItemRequest& r) { r.layerDesc = bodyOnly(); }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) {
        r.layerDesc = layersOf([](CVxTextLayerDesc& d) { d.addBodyLayer(SVxTextLayer::ColorFill, 0.5f, 0, 0, 0); });
    }));
    EXPECT_FALSE(with([](SVxTextItemRequest& r) { r.layerDesc = nullptr; }));
}

} // namespace
