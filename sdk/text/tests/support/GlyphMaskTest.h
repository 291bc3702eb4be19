#pragma once

#include "CVxGlyphMaskGenerator.h"
#include "CVxPathRenderer.h"
#include "CVxTextLayerDesc.h"
#include "OglEffectTest.h"
#include "PathPictures.h"
#include "QelTextureFormat.h"
#include "TextLayoutTesting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

// Masks drawn by the path renderer or by another stroker part from QPainter's on a few pixels of
// sharp corners.
constexpr SPictureTolerance kMaskPictureTolerance { 72, 2.25, 0.0005 };

using Pixel = std::array<int, 4>;
using PixelAt = std::function<Pixel(int x, int y)>;

inline Pixel gray(int value)
{
    return { value, value, value, value };
}

// Every channel of every pixel within tolerance of what expected says.
inline ::testing::AssertionResult PictureIs(const SPathPicture& picture, const PixelAt& expected, int tolerance = 2)
{
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Pixel want = expected(x, y);
            const auto& got = picture.at(x, y);
            for (int c = 0; c < 4; ++c) {
                if (std::abs(int(got[std::size_t(c)]) - want[std::size_t(c)]) > tolerance) {
                    std::ostringstream message;
                    message << "pixel (" << x << ", " << y << ") is (" << int(got[0]) << ", " << int(got[1]) << ", "
                            << int(got[2]) << ", " << int(got[3]) << "), expected (" << want[0] << ", " << want[1]
                            << ", " << want[2] << ", " << want[3] << ")";
                    return ::testing::AssertionFailure() << message.str();
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Glyph masks drawn on llvmpipe: a resource manager for the uploads, a path renderer for the large
// glyphs and a generator of masks up to 2048 pixels, on the test's thread; textures made of given
// pixels, stored either way up, for the passes that draw from them.
class GlyphMaskTest : public OglEffectTest {
protected:
    void SetUp() override
    {
        OglEffectTest::SetUp();
        pathRenderer = std::make_unique<CVxPathRenderer>();
        generator = CVxGlyphMaskGenerator::Create(2048);
    }
    void TearDown() override
    {
        generator.reset();
        pathRenderer.reset();
        OglEffectTest::TearDown();
    }

    // A body under an outline of the width (none for 0); blurred layers when blur is 1 or more.
    static CVxRefPtr<CVxTextLayerDesc> OutlinedLayers(float outlineWidth, float blur = 0)
    {
        CVxRefPtr<CVxTextLayerDesc> layers(new CVxTextLayerDesc(0));
        if (outlineWidth > 0) {
            layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, outlineWidth);
            layers->setLayerBlur(0, blur, false);
        }
        layers->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        layers->setLayerBlur(int(layers->layers().size()) - 1, blur, false);
        return layers;
    }

    CVxGlyphMaskMap Generate(CVxTextLayout* layout, CVxTextLayerDesc* layers, float rasterScale, std::int32_t flags = 0,
        bool withPathRenderer = true, const std::vector<SVxGlyphKey>& keys = {}, float styleScale = 1)
    {
        CVxGlyphMaskMap masks;
        generator->GenerateMasks(layout, layers, keys, styleScale, rasterScale, manager.get(),
            withPathRenderer ? pathRenderer.get() : nullptr, flags, masks);
        return masks;
    }

    SPathPicture Picture(CQelTexture* texture) { return ReadPathPicture(*context, texture); }
    CVxRefPtr<CQelTexture> Target(int width, int height, std::int32_t format = QelFormatRGBA8)
    {
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(format, { width, height }, 1, QelTextureRenderTarget));
        EXPECT_TRUE(texture && texture->IsValid());
        return texture;
    }
    // Pixels uploaded row by row from the top: a texture that is not upside down.
    CVxRefPtr<CQelTexture> Uploaded(int width, int height, const PixelAt& pixel)
    {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (const int channel : pixel(x, y))
                    bytes.push_back(std::uint8_t(channel));
            }
        }
        CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatRGBA8, { width, height }, 1, 0));
        EXPECT_TRUE(context->UploadTextureImage(
            texture.get(), bytes.data(), width * 4, 0, 0, std::uint32_t(width), std::uint32_t(height), 0, 0));
        EXPECT_EQ(texture->IsFlipped(), 0);
        return texture;
    }
    // The same opaque (or empty) pixels drawn by the path renderer: a texture that is upside down.
    CVxRefPtr<CQelTexture> Rendered(int width, int height, const PixelAt& pixel)
    {
        CVxRefPtr<CQelTexture> texture = Target(width, height);
        CVxMatrix4x4 projection;
        if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix())
            projection = *correction;
        projection.ortho(0, float(width), float(height), 0, -1, 1);
        pathRenderer->DrawPath(texture.get(), { 0, 0, width, height }, projection, 0, VxPathDrawClear, nullptr, {}, {});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Pixel p = pixel(x, y);
                if (p[3] == 0)
                    continue;
                EXPECT_EQ(p[3], 255) << "the path renderer is given opaque pixels only";
                CVxRefPtr<CVxGraphicsPath> square(new CVxGraphicsPath);
                square->moveTo({ float(x), float(y) });
                square->lineTo({ float(x + 1), float(y) });
                square->lineTo({ float(x + 1), float(y + 1) });
                square->lineTo({ float(x), float(y + 1) });
                SVxPathPaint paint;
                paint.color = { p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1 };
                pathRenderer->DrawPath(
                    texture.get(), { 0, 0, width, height }, projection, 0, 0, square.get(), {}, paint);
            }
        }
        EXPECT_EQ(texture->IsFlipped(), 1);
        EXPECT_TRUE(PictureIs(Picture(texture.get()), pixel, 0)) << "the upside-down texture is not the picture";
        return texture;
    }

    // The glyph's outline in layout units.
    static QPainterPath GlyphPath(CVxQtTextLayout& layout, const SVxGlyphKey& key)
    {
        return CVxQtTextLayout::glyphRecordAt(layout.lines(), key.line, key.glyph)->path;
    }

    // What a mask of the path should hold: white coverage of the path, painted with QPainter onto
    // the mask's pixels mapped to rect.
    static SPathPicture Reference(const QPainterPath& path, const CVxRectF& rect, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(width / rect.width, height / rect.height);
        painter.translate(-rect.x, -rect.y);
        painter.fillPath(path, Qt::white);
        painter.end();
        SPathPicture picture(width, height);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = image.constScanLine(y);
            for (int x = 0; x < width; ++x)
                picture.at(x, y) = { row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3] };
        }
        return picture;
    }

    // Some pixel lies strictly between empty and full.
    static bool HasPartialCoverage(const SPathPicture& picture)
    {
        for (const auto& pixel : picture.pixels) {
            if (pixel[3] > 8 && pixel[3] < 247)
                return true;
        }
        return false;
    }
    static bool BorderIsClear(const SPathPicture& picture)
    {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, 0)[3] || picture.at(x, picture.height - 1)[3])
                return false;
        }
        for (int y = 0; y < picture.height; ++y) {
            if (picture.at(0, y)[3] || picture.at(picture.width - 1, y)[3])
                return false;
        }
        return true;
    }

    std::unique_ptr<CVxPathRenderer> pathRenderer;
    std::unique_ptr<CVxGlyphMaskGenerator> generator;
};
