#pragma once

#include "CVxAreaCoverageRasterizer.h"
#include "CVxGlyphMaskGenerator.h"

#include <QPainterPath>

// The mask generator over Qt-made layouts: outlines are the glyph records' QPainterPaths, CPU masks
// are rasterised by exact area coverage (colour glyphs painted with QPainter), large glyphs go
// through the path renderer. Layouts of other kinds have no outlines to draw. Threads as its base
// says.
class CVxQtGlyphMaskGenerator : public CVxGlyphMaskGenerator {
public:
    class QtGlyphContext : public CommonGlyphContext {
    public:
        using CommonGlyphContext::CommonGlyphContext;

        QPainterPath path; // in layout units; empty for colour glyphs
        CVxAreaCoverageRasterizer rasterizer; // the CPU masks' scratch, dropped once they are made
    };

    explicit CVxQtGlyphMaskGenerator(int maxMaskSize);

protected:
    // Without a path renderer every glyph; with one, those up to 384 pixels.
    bool UseCpuRaster(const SVxGlyphMaskRequest& request, const GlyphContext& context) override;
    bool SuppressAntialiasing(const SVxGlyphMaskRequest& request, const GlyphContext& context) override;
    std::unique_ptr<GlyphContext> CreateGlyphContext(const SVxGlyphKey& key) override;
    void LoadGlyphOutline(const SVxGlyphMaskRequest& request, GlyphContext& context) override;
    void RenderGlyph(const SVxGlyphMaskRequest& request, GlyphContext& context) override;
    CVxRefPtr<CVxGraphicsPath> CreateGraphicsPath(GlyphContext& context) override;
    void DrawGlyphRun(const SVxGlyphMaskRequest& request, GlyphContext& context, CVxImageCanvas& canvas) override;
    void DrawGlyphFill(
        const SVxGlyphMaskRequest& request, GlyphContext& context, bool antialias, CVxImageCanvas& canvas) override;
    void DrawGlyphOutline(const SVxGlyphMaskRequest& request, GlyphContext& context, int outlineIndex, bool antialias,
        CVxImageCanvas& canvas) override;
    void DrawGlyphOnGpu(const SVxGlyphMaskRequest& request, GlyphContext& context, int outlineIndex,
        const CVxRectF& maskRect, CQelTexture* target) override;
};
