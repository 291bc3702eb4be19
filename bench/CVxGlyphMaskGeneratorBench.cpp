// Glyph masks of a 100-character DejaVu Sans caption at a 1080p caption's raster scale (the default
// caption height of 72 in a 720-line scene, drawn 108 pixels high): each glyph's fill mask and two
// outline masks, none made before. Ours is GenerateMasks on its four workers with the uploads into
// textures; beside it, single-threaded, QPainter (QPainterPath fill, QPainterPathStroker outlines,
// round joins) and FreeType (FT_Outline_Get_Bitmap for the fill, FT_Stroker for the outlines) into
// images of the sizes ours makes. Timed in real time: ours runs on its workers and the driver's
// threads.
#include "CVxGlyphMaskGenerator.h"
#include "CVxLightUnknown.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxPathRenderer.h"
#include "CVxQtTextLayout.h"
#include "CVxTextLayerDesc.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelBenchContext.h"
#include "VxBenchApplication.h"
#include "VxCreateTextLayout.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float kCaptionFontSize = 256;
constexpr float kCaptionRasterScale = 108.0f / 256;
constexpr float kCaptionOutlineWidths[] = { 6, 12 }; // layout units of the two outline layers
constexpr const char* kCaptionFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph's masks as ours makes them: where each lies in layout units and its pixel size.
struct SGlyphMaskShape {
    const SVxQtTextGlyph* glyph = nullptr;
    CVxRectF fillRect;
    QSize fillSize;
    struct SOutline {
        float width = 0; // of the whole stroke, layout units
        CVxRectF rect;
        QSize size;
    };
    std::vector<SOutline> outlines;
};

struct SCaptionMasks {
    CQelOglContext* context = nullptr;
    CVxComPtr<IVxVideoEffectResourceManager> host;
    std::unique_ptr<CVxPathRenderer> pathRenderer;
    std::unique_ptr<CVxGlyphMaskGenerator> generator;
    CVxRefPtr<CVxQtTextLayout> layout;
    CVxRefPtr<CVxTextLayerDesc> layers;
    std::vector<SGlyphMaskShape> shapes;
    std::size_t maskCount = 0;
};

QSize sizeOf(const CQelTexture* texture)
{
    return texture ? QSize(texture->GetSize().width, texture->GetSize().height) : QSize();
}

// The caption, its layers and the masks ours makes of it, once.
SCaptionMasks* captionMasks(benchmark::State& state)
{
    static SCaptionMasks masks = [] {
        SCaptionMasks made;
        benchEnsureApplication();
        made.context = QelBenchContext();
        if (!made.context)
            return made;
        IVxVideoEffectResourceManager* host = nullptr;
        if (CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &host) != VxResultSuccess)
            return made;
        made.host.reset(host);
        made.pathRenderer = std::make_unique<CVxPathRenderer>();
        made.generator = CVxGlyphMaskGenerator::Create(2048);
        SVxFontDesc desc;
        desc.family = CVxString("DejaVu Sans");
        desc.pixelSize = kCaptionFontSize;
        const CVxString text = CVxString::fromUtf8("Captions are shaped once and drawn many times; their "
                                                   "glyph masks come first, before a layer is drawn");
        made.layout = VxCreateTextLayout(text, CVxFont::create(desc).get(), {}, 40000, 4000, 0, nullptr);
        made.layers.reset(new CVxTextLayerDesc(0));
        for (const float width : kCaptionOutlineWidths)
            made.layers->addOutlineLayer(SVxTextLayer::ColorFill, 1, 0, 0, width);
        made.layers->addBodyLayer(SVxTextLayer::ColorFill, 1, 0, 0, 0);
        CVxGlyphMaskMap result;
        made.generator->GenerateMasks(made.layout.get(), made.layers.get(), {}, 1, kCaptionRasterScale, made.host.get(),
            made.pathRenderer.get(), 0, result);
        const CVxQtTextLayout::Lines& lines = made.layout->lines();
        for (std::size_t line = 0; line < lines.size(); ++line) {
            for (std::size_t index = 0; index < lines[line].size(); ++index) {
                const SVxGlyphMask* mask = result.find({ std::int32_t(line), std::int32_t(index) });
                if (!mask || !mask->texture)
                    continue;
                SGlyphMaskShape shape;
                shape.glyph = lines[line][index].get();
                shape.fillRect = mask->maskRect;
                shape.fillSize = sizeOf(mask->texture.get());
                for (const SVxGlyphOutlineMask& outline : mask->outlines)
                    shape.outlines.push_back({ outline.width, outline.rect, sizeOf(outline.texture.get()) });
                made.maskCount += 1 + shape.outlines.size();
                made.shapes.push_back(std::move(shape));
            }
        }
        return made;
    }();
    if (!masks.generator || masks.shapes.empty()) {
        state.SkipWithError("no OpenGL context or no masks");
        return nullptr;
    }
    if (masks.layout->text().size() != 100) {
        state.SkipWithError("the caption is not 100 characters long");
        return nullptr;
    }
    return &masks;
}

void reportMasks(benchmark::State& state, const SCaptionMasks& masks)
{
    state.counters["masks"] = double(masks.maskCount);
    state.counters["masks/s"]
        = benchmark::Counter(double(masks.maskCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CaptionGlyphMasks_Vx(benchmark::State& state)
{
    SCaptionMasks* masks = captionMasks(state);
    if (!masks)
        return;
    for (auto _ : state) {
        CVxGlyphMaskMap result;
        masks->generator->GenerateMasks(masks->layout.get(), masks->layers.get(), {}, 1, kCaptionRasterScale,
            masks->host.get(), masks->pathRenderer.get(), 0, result);
        masks->context->GL()->glFinish();
        benchmark::DoNotOptimize(result.size());
    }
    reportMasks(state, *masks);
}

// The path's coverage on an image of the size, mapped to rect as ours maps its canvas.
QImage paintMask(const QPainterPath& path, const CVxRectF& rect, const QSize& size)
{
    QImage image(size, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / rect.width, size.height() / rect.height);
    painter.translate(-rect.x, -rect.y);
    painter.fillPath(path, Qt::white);
    return image;
}

void BM_CaptionGlyphMasks_QPainter(benchmark::State& state)
{
    SCaptionMasks* masks = captionMasks(state);
    if (!masks)
        return;
    for (auto _ : state) {
        for (const SGlyphMaskShape& shape : masks->shapes) {
            benchmark::DoNotOptimize(paintMask(shape.glyph->path, shape.fillRect, shape.fillSize).constBits());
            for (const SGlyphMaskShape::SOutline& outline : shape.outlines) {
                QPainterPathStroker stroker;
                stroker.setWidth(outline.width);
                stroker.setJoinStyle(Qt::RoundJoin);
                benchmark::DoNotOptimize(
                    paintMask(stroker.createStroke(shape.glyph->path), outline.rect, outline.size).constBits());
            }
        }
    }
    reportMasks(state, *masks);
}

struct SFreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
};

SFreeType* freeType(benchmark::State& state)
{
    static SFreeType made = [] {
        SFreeType ft;
        if (FT_Init_FreeType(&ft.library) || FT_New_Face(ft.library, kCaptionFontFile, 0, &ft.face)
            || FT_Set_Char_Size(
                ft.face, 0, FT_F26Dot6(std::lround(kCaptionFontSize * kCaptionRasterScale * 64)), 72, 72)
            || FT_Stroker_New(ft.library, &ft.stroker))
            ft.face = nullptr;
        return ft;
    }();
    if (!made.face) {
        state.SkipWithError("FreeType cannot open the font");
        return nullptr;
    }
    return &made;
}

// The outline's coverage on a bitmap of the size, its origin placed where the glyph's lies in rect.
void renderOutline(FT_Library library, FT_Outline* outline, const SVxQtTextGlyph& glyph, const CVxRectF& rect,
    const QSize& size, std::vector<unsigned char>& pixels)
{
    pixels.assign(std::size_t(size.width() * size.height()), 0);
    FT_Bitmap bitmap;
    std::memset(&bitmap, 0, sizeof bitmap);
    bitmap.rows = unsigned(size.height());
    bitmap.width = unsigned(size.width());
    bitmap.pitch = size.width();
    bitmap.buffer = pixels.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    const float scaleX = size.width() / rect.width;
    const float scaleY = size.height() / rect.height;
    const FT_Pos dx = FT_Pos(std::lround((glyph.originX - rect.x) * scaleX * 64));
    const FT_Pos dy = FT_Pos(std::lround((rect.y + rect.height - glyph.originY) * scaleY * 64));
    FT_Outline_Translate(outline, dx, dy);
    FT_Outline_Get_Bitmap(library, outline, &bitmap);
    FT_Outline_Translate(outline, -dx, -dy);
}

void BM_CaptionGlyphMasks_FreeType(benchmark::State& state)
{
    SCaptionMasks* masks = captionMasks(state);
    SFreeType* ft = masks ? freeType(state) : nullptr;
    if (!ft)
        return;
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        for (const SGlyphMaskShape& shape : masks->shapes) {
            if (FT_Load_Glyph(ft->face, shape.glyph->glyphId, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
                continue;
            renderOutline(ft->library, &ft->face->glyph->outline, *shape.glyph, shape.fillRect, shape.fillSize, pixels);
            benchmark::DoNotOptimize(pixels.data());
            for (const SGlyphMaskShape::SOutline& outline : shape.outlines) {
                FT_Glyph glyph = nullptr;
                if (FT_Get_Glyph(ft->face->glyph, &glyph))
                    continue;
                const float radius = outline.width / 2 * kCaptionRasterScale;
                FT_Stroker_Set(ft->stroker, FT_Fixed(std::lround(radius * 64)), FT_STROKER_LINECAP_ROUND,
                    FT_STROKER_LINEJOIN_ROUND, 0);
                if (!FT_Glyph_Stroke(&glyph, ft->stroker, 1) && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                    renderOutline(ft->library, &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, *shape.glyph,
                        outline.rect, outline.size, pixels);
                    benchmark::DoNotOptimize(pixels.data());
                }
                FT_Done_Glyph(glyph);
            }
        }
    }
    reportMasks(state, *masks);
}

} // namespace

BENCHMARK(BM_CaptionGlyphMasks_Vx)->Name("CaptionGlyphMasks/Vx")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionGlyphMasks_QPainter)
    ->Name("CaptionGlyphMasks/QPainter")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptionGlyphMasks_FreeType)
    ->Name("CaptionGlyphMasks/FreeType")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
