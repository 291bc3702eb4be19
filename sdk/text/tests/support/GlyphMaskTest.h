#pragma once

#include "CVxGlyphMaskGenerator.h"
#include "CVxPathRenderer.h"
#include "CVxTextLayerDesc.h"
#include "OglEffectTest.h"
#include "PathPictures.h"
#include "TextLayoutTesting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <memory>
#include <vector>

// Masks drawn by the path renderer or by another stroker part from QPainter's on a few pixels of
// sharp corners.
constexpr SPictureTolerance kMaskPictureTolerance { 72, 2.25, 0.0005 };

// Glyph masks drawn on llvmpipe: a resource manager for the uploads, a path renderer for the large
// glyphs and a generator of masks up to 2048 pixels, on the test's thread.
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
