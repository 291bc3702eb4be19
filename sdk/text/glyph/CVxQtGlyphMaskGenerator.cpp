#include "CVxQtGlyphMaskGenerator.h"

#include "CQelContext.h"
#include "CVxPathRenderer.h"
#include "CVxQtTextLayout.h"
#include "CVxTransform.h"
#include "VxAddPathLines.h"

#include <QPainter>

namespace {

constexpr float kLargestCpuGlyph = 384.0f;

const SVxQtTextGlyph* glyphRecord(const SVxGlyphMaskRequest& request, const SVxGlyphKey& key)
{
    auto* layout = dynamic_cast<CVxQtTextLayout*>(request.layout);
    return layout ? CVxQtTextLayout::glyphRecordAt(layout->lines(), key.line, key.glyph) : nullptr;
}

CVxQtGlyphMaskGenerator::QtGlyphContext& qtContext(CVxGlyphMaskGenerator::GlyphContext& context)
{
    return static_cast<CVxQtGlyphMaskGenerator::QtGlyphContext&>(context);
}

// The path's coverage in white over the whole canvas, which covers rect.
void rasterizeWhite(CVxAreaCoverageRasterizer& rasterizer, const CVxGraphicsPath& path, const CVxRectF& rect,
    EVxFillRule rule, bool antialias, CVxImageCanvas& canvas)
{
    std::uint8_t* const bits = canvas.bits();
    if (!bits)
        return;
    const QImage& image = canvas.image();
    rasterizer.Reset(image.width(), image.height());
    VxAddPathLines(path, { rect.x, rect.y }, float(image.width()) / rect.width, float(image.height()) / rect.height,
        rasterizer);
    rasterizer.WriteWhiteRgba(rule, antialias, bits, image.bytesPerLine());
}

} // namespace

CVxQtGlyphMaskGenerator::CVxQtGlyphMaskGenerator(int maxMaskSize)
    : CVxGlyphMaskGenerator(maxMaskSize)
{
}

bool CVxQtGlyphMaskGenerator::UseCpuRaster(const SVxGlyphMaskRequest& request, const GlyphContext& context)
{
    return !request.pathRenderer || context.pixelSize <= kLargestCpuGlyph;
}

bool CVxQtGlyphMaskGenerator::SuppressAntialiasing(const SVxGlyphMaskRequest&, const GlyphContext&)
{
    return false;
}

std::unique_ptr<CVxGlyphMaskGenerator::GlyphContext> CVxQtGlyphMaskGenerator::CreateGlyphContext(const SVxGlyphKey& key)
{
    return std::make_unique<QtGlyphContext>(key);
}

void CVxQtGlyphMaskGenerator::LoadGlyphOutline(const SVxGlyphMaskRequest& request, GlyphContext& context)
{
    const SVxQtTextGlyph* record = glyphRecord(request, context.key);
    if (record && !context.isColorGlyph)
        qtContext(context).path = record->path;
}

void CVxQtGlyphMaskGenerator::RenderGlyph(const SVxGlyphMaskRequest& request, GlyphContext& context)
{
    if (!context.isColorGlyph) {
        QtGlyphContext& glyph = qtContext(context);
        const std::vector<SVxGlyphOutlineSet::SWidth>& widths = context.outlineSet->widths;
        glyph.graphicsPath = CreateGraphicsPath(context);
        glyph.outlinePaths.clear();
        for (const SVxGlyphOutlineSet::SWidth& width : widths) {
            glyph.outlinePaths.push_back(
                glyph.graphicsPath ? glyph.graphicsPath->stroke(width.width, VxStrokeRoundJoin) : nullptr);
        }
    }
    if (context.cpuRaster || context.isColorGlyph)
        RasterizeGlyph(request, context);
    qtContext(context).rasterizer = CVxAreaCoverageRasterizer();
}

CVxRefPtr<CVxGraphicsPath> CVxQtGlyphMaskGenerator::CreateGraphicsPath(GlyphContext& context)
{
    return CVxGraphicsPath::fromQPainterPath(qtContext(context).path);
}

void CVxQtGlyphMaskGenerator::DrawGlyphRun(
    const SVxGlyphMaskRequest& request, GlyphContext& context, CVxImageCanvas& canvas)
{
    const SVxQtTextGlyph* record = glyphRecord(request, context.key);
    if (!record || !record->glyphRun || !canvas.painter())
        return;
    QPainter& painter = *canvas.painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.drawGlyphRun(QPointF(0, 0), *record->glyphRun);
}

void CVxQtGlyphMaskGenerator::DrawGlyphFill(
    const SVxGlyphMaskRequest&, GlyphContext& context, bool antialias, CVxImageCanvas& canvas)
{
    QtGlyphContext& glyph = qtContext(context);
    if (!glyph.graphicsPath)
        return;
    const EVxFillRule rule = glyph.path.fillRule() == Qt::OddEvenFill ? VxFillEvenOdd : VxFillNonZero;
    rasterizeWhite(glyph.rasterizer, *glyph.graphicsPath, context.maskRect, rule, antialias, canvas);
}

void CVxQtGlyphMaskGenerator::DrawGlyphOutline(
    const SVxGlyphMaskRequest&, GlyphContext& context, int outlineIndex, bool antialias, CVxImageCanvas& canvas)
{
    QtGlyphContext& glyph = qtContext(context);
    if (outlineIndex < 0 || std::size_t(outlineIndex) >= glyph.outlinePaths.size()
        || std::size_t(outlineIndex) >= context.outlineRects.size())
        return;
    const CVxGraphicsPath* outline = glyph.outlinePaths[std::size_t(outlineIndex)].get();
    if (!outline)
        return;
    // Strokes are filled by the non-zero rule.
    rasterizeWhite(glyph.rasterizer, *outline, context.outlineRects[std::size_t(outlineIndex)], VxFillNonZero,
        antialias, canvas);
}

void CVxQtGlyphMaskGenerator::DrawGlyphOnGpu(const SVxGlyphMaskRequest& request, GlyphContext& context,
    int outlineIndex, const CVxRectF& maskRect, CQelTexture* target)
{
    if (!request.pathRenderer || !target)
        return;
    const QtGlyphContext& glyph = qtContext(context);
    CVxGraphicsPath* path = nullptr;
    bool antialias = false;
    if (outlineIndex < 0) {
        path = glyph.graphicsPath.get();
        antialias = context.outlineSet->antialiasFill;
    } else if (std::size_t(outlineIndex) < glyph.outlinePaths.size()) {
        path = glyph.outlinePaths[std::size_t(outlineIndex)].get();
        antialias = context.outlineSet->widths[std::size_t(outlineIndex)].antialias;
    }
    antialias = antialias && AntialiasAllowed(request, context);
    CVxMatrix4x4 projection;
    if (const CVxMatrix4x4* base = this->context() ? this->context()->GetCorrectionMatrix() : nullptr)
        projection = *base;
    projection.ortho(maskRect.x, maskRect.x + maskRect.width, maskRect.y + maskRect.height, maskRect.y, -1, 1);
    const SQelSize size = target->GetSize();
    SVxPathPaint white;
    white.color = { 1, 1, 1, 1 };
    request.pathRenderer->DrawPath(target, { 0, 0, size.width, size.height }, projection, 0,
        VxPathDrawClear | VxPathDrawKeepBorder | (antialias ? VxPathDrawAntialias : 0u), path, CVxTransform(), white);
}
