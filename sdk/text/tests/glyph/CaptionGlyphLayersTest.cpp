#include "CVxGlyphLayerRenderer.h"
#include "CVxTextCache.h"
#include "GlyphMaskTest.h"

#include <QPainterPathStroker>

#include <string>

namespace {

// A caption's glyphs from masks to layer textures: each glyph's body with its outline, and its
// outline alone, drawn by the Op pass into a texture of the outline mask's size and read back,
// inside the rectangle the text cache predicts for the outline layer. Small masks come from the
// workers (rows from the top), large ones from the path renderer (upside down); at these raster
// scales the outline's margin is whole pixels, so that the two masks share one pixel grid and the
// body is not resampled between pixels.
TEST_F(GlyphMaskTest, ACaptionsMasksBecomeLayerTexturesOfTheGlyphAndItsOutline)
{
    const auto layout = makeTestLayout({ "Rg", kLatinFamily, 256 });
    const float layerWidth = 6;
    const auto layers = OutlinedLayers(layerWidth);
    CVxGlyphLayerRenderer renderer(manager.get(), 2048);
    const auto cache = CVxTextCache::Create(layout.get(), 256, 1, 1, layers.get());
    ASSERT_TRUE(cache);
    for (const float rasterScale : { 0.5f, 2.0f }) {
        const CVxGlyphMaskMap masks = Generate(layout.get(), layers.get(), rasterScale);
        for (std::int32_t glyph = 0; glyph < 2; ++glyph) {
            const SVxGlyphKey key { 0, glyph };
            const QPainterPath path = GlyphPath(*layout, key);
            const SVxGlyphMask& mask = *masks.find(key);
            ASSERT_TRUE(mask.texture);
            EXPECT_EQ(mask.texture->IsFlipped(), rasterScale > 1 ? 1 : 0);
            ASSERT_EQ(mask.outlines.size(), 1u);
            const SVxGlyphOutlineMask& outline = mask.outlines[0];
            ASSERT_TRUE(outline.texture);
            const SQelSize size = outline.texture->GetSize();
            CVxRefPtr<CQelTexture> target(context->CreateTexture(QelFormatRGBA8, size, 1, QelTextureRenderTarget));
            std::vector<CVxRectF> predicted;
            ASSERT_TRUE(cache->computeLayerRects(key, 0, predicted));
            ASSERT_EQ(predicted.size(), 2u);

            // QPainter's glyph and stroke on the outline's pixels, combined as the operation says.
            QPainterPathStroker stroker;
            stroker.setWidth(2 * layerWidth);
            stroker.setJoinStyle(Qt::RoundJoin);
            const SPathPicture body = Reference(path, outline.rect, size.width, size.height);
            const SPathPicture stroke = Reference(stroker.createStroke(path), outline.rect, size.width, size.height);
            const auto combined = [&](int glyphOp) {
                SPathPicture picture(size.width, size.height);
                for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                    const float m1 = body.pixels[i][3] / 255.0f;
                    const float m2 = stroke.pixels[i][3] / 255.0f;
                    const float m = glyphOp == VxGlyphOpUnion ? m1 + (1 - m1) * m2 : (1 - m1) * m2;
                    const auto value = std::uint8_t(m * 255 + 0.5f);
                    picture.pixels[i] = { value, value, value, value };
                }
                return picture;
            };
            const struct {
                const char* name;
                int glyphOp;
            } cases[] = {
                { "glyph-and-outline", VxGlyphOpUnion },
                { "outline-alone", VxGlyphOpSubtract },
            };
            for (const auto& c : cases) {
                const std::string name = std::string("layer-") + c.name + "-" + std::to_string(glyph)
                    + (rasterScale > 1 ? "-gpu" : "-cpu");
                SCOPED_TRACE(name);
                renderer.DrawColorGlyphOp(target.get(), outline.rect, true, mask.texture.get(), mask.maskRect,
                    outline.texture.get(), outline.rect, c.glyphOp, { 1, 1, 1, 1 });
                const SPathPicture picture = Picture(target.get());
                SavePathPicture(picture, "glyph-" + name);
                EXPECT_TRUE(PicturesMatch(picture, combined(c.glyphOp), kMaskPictureTolerance));
                // Within a pixel of the prediction.
                const CVxRectF& p = predicted[0];
                const float slack = 1 / rasterScale;
                for (int y = 0; y < picture.height; ++y) {
                    for (int x = 0; x < picture.width; ++x) {
                        if (!picture.at(x, y)[3])
                            continue;
                        const float u = outline.rect.x + (x + 0.5f) * outline.rect.width / float(size.width);
                        const float v = outline.rect.y + (y + 0.5f) * outline.rect.height / float(size.height);
                        ASSERT_TRUE(u >= p.x - slack && u <= p.x + p.width + slack && v >= p.y - slack
                            && v <= p.y + p.height + slack)
                            << "pixel (" << x << ", " << y << ") lies outside the predicted rectangle";
                    }
                }
            }
        }
    }
}

} // namespace
