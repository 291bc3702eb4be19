// Drawing a request's masks: CPU rasterisation on the workers, and the masks as the results hold
// them (uploads, GPU draws, measured rectangles) on the calling thread.
#include "CQelContext.h"
#include "CVxGlyphMaskGenerator.h"
#include "CVxRunnable.h"
#include "CVxTextLayout.h"
#include "CVxThreadPool.h"
#include "QelTextureFormat.h"
#include "VxFitGlyphMask.h"

#include <QRectF>

namespace {

constexpr int kWorkerCount = 4;

bool isEmpty(const CVxRectF& rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

// A transparent canvas of the fitted size.
void prepareCanvas(CVxImageCanvas& canvas, const SVxGlyphMaskFit& fit)
{
    canvas = CVxImageCanvas(fit.width, fit.height);
    canvas.fill({});
}

// The canvas's premultiplied RGBA rows go into the texture as they are: all that the host copier
// would do with them, without the frame and the copy of the image that it takes first.
CVxRefPtr<CQelTexture> upload(const CVxImageCanvas& canvas)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (canvas.isNull() || !context)
        return {};
    const QImage& image = canvas.image();
    const std::uint32_t usage
        = context->IsFeatureSupported(QelFeatureComputeShaders) ? std::uint32_t(QelTextureImageLoad) : 0u;
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(
        QelFormatRGBA8, { image.width(), image.height() }, 1, usage | QelTextureRenderTarget));
    if (!texture || !texture->IsValid()
        || !context->UploadTextureImage(texture.get(), image.constBits(), std::int32_t(image.bytesPerLine()), 0, 0,
            std::uint32_t(image.width()), std::uint32_t(image.height()), 0, 0))
        return {};
    return texture;
}

} // namespace

bool CVxGlyphMaskGenerator::AntialiasAllowed(const SVxGlyphMaskRequest& request, const GlyphContext& context)
{
    return !(request.flags & VxGlyphMaskNoAntialias) && !SuppressAntialiasing(request, context);
}

void CVxGlyphMaskGenerator::StartRendering(SVxGlyphMaskRequest& request)
{
    if (!request.layout->hasGlyphOutlinesCached())
        return;
    for (auto& context : request.contexts)
        LoadGlyphOutline(request, *context);
    if (!m_pool)
        m_pool = std::make_unique<CVxThreadPool>(kWorkerCount, "Glyph Mask Generator");
    request.jobs.clear();
    request.jobs.reserve(request.contexts.size());
    for (auto& context : request.contexts) {
        if (context->isColorGlyph) {
            request.jobs.emplace_back();
            continue;
        }
        request.jobs.emplace_back(new CVxSimpleRunnable(
            [this, &request](void* glyph) {
                RenderGlyph(request, *static_cast<GlyphContext*>(glyph));
                return 1;
            },
            context.get()));
        m_pool->start(request.jobs.back().get());
    }
    // Colour glyphs go through Qt's font engine, which belongs to this thread; the workers run meanwhile.
    for (auto& context : request.contexts) {
        if (context->isColorGlyph)
            RenderGlyph(request, *context);
    }
}

void CVxGlyphMaskGenerator::RasterizeGlyph(const SVxGlyphMaskRequest& request, GlyphContext& context)
{
    const bool antialias = AntialiasAllowed(request, context);
    const SVxGlyphOutlineSet& set = *context.outlineSet;
    context.maskRect = {};
    context.canvas = CVxImageCanvas();
    if (!isEmpty(context.glyphRect)) {
        const SVxGlyphMaskFit fit = VxFitGlyphMask(context.glyphRect, request.rasterScale, m_maxMaskSize, 1);
        prepareCanvas(context.canvas, fit);
        context.maskRect = fit.rect;
        if (context.isColorGlyph) {
            // Made in place: the painter stays with the canvas it was begun on.
            context.canvas.setSourceRect(QRectF(fit.rect.x, fit.rect.y, fit.rect.width, fit.rect.height));
            DrawGlyphRun(request, context, context.canvas);
        } else {
            DrawGlyphFill(request, context, set.antialiasFill && antialias, context.canvas);
        }
        context.canvas.FillBorder({});
    }
    if (context.isColorGlyph)
        return;
    context.outlineRects.clear();
    context.outlineCanvases.clear();
    context.outlineCanvases.reserve(set.widths.size());
    for (std::size_t i = 0; i < set.widths.size(); ++i) {
        const SVxGlyphOutlineSet::SWidth& width = set.widths[i];
        if (isEmpty(context.glyphRect)) {
            context.outlineRects.push_back({});
            context.outlineCanvases.push_back({ width.width, CVxImageCanvas() });
            continue;
        }
        const SVxGlyphMaskFit fit
            = VxFitGlyphMask(VxGrowRect(context.glyphRect, width.width / 2), request.rasterScale, m_maxMaskSize, 1);
        context.outlineCanvases.push_back({ width.width, CVxImageCanvas() });
        CVxImageCanvas& canvas = context.outlineCanvases.back().canvas;
        prepareCanvas(canvas, fit);
        context.outlineRects.push_back(fit.rect);
        DrawGlyphOutline(request, context, int(i), width.antialias && antialias, canvas);
        canvas.FillBorder({});
    }
}

std::unique_ptr<SVxGlyphMask> CVxGlyphMaskGenerator::MeasuredMask(
    const SVxGlyphMaskRequest& request, const GlyphContext& context) const
{
    auto mask = std::make_unique<SVxGlyphMask>();
    mask->maskRect = VxFitGlyphMask(context.glyphRect, request.rasterScale, m_maxMaskSize, 1).rect;
    if (context.isColorGlyph)
        return mask;
    for (const SVxGlyphOutlineSet::SWidth& width : context.outlineSet->widths) {
        const CVxRectF grown = VxGrowRect(context.glyphRect, width.width / 2);
        mask->outlines.push_back(
            { width.width, VxFitGlyphMask(grown, request.rasterScale, m_maxMaskSize, 1).rect, nullptr });
    }
    return mask;
}

std::unique_ptr<SVxGlyphMask> CVxGlyphMaskGenerator::GpuMask(const SVxGlyphMaskRequest& request, GlyphContext& context)
{
    const auto draw = [&](const CVxRectF& rect, int index) -> SVxGlyphMaskImage {
        const SVxGlyphMaskFit fit = VxFitGlyphMask(rect, request.rasterScale, m_maxMaskSize, 1);
        CVxRefPtr<CQelTexture> texture;
        if (m_context)
            texture.reset(
                m_context->CreateTexture(QelFormatRGBA8, { fit.width, fit.height }, 1, QelTextureRenderTarget));
        if (texture && !texture->IsValid())
            texture.reset();
        if (texture)
            DrawGlyphOnGpu(request, context, index, fit.rect, texture.get());
        return { fit.rect, texture };
    };
    auto mask = std::make_unique<SVxGlyphMask>();
    SVxGlyphMaskImage fill = draw(context.glyphRect, -1);
    mask->maskRect = fill.rect;
    mask->texture = std::move(fill.texture);
    const std::vector<SVxGlyphOutlineSet::SWidth>& widths = context.outlineSet->widths;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        SVxGlyphMaskImage outline = draw(VxGrowRect(context.glyphRect, widths[i].width / 2), int(i));
        mask->outlines.push_back({ widths[i].width, outline.rect, std::move(outline.texture) });
    }
    return mask;
}

std::unique_ptr<SVxGlyphMask> CVxGlyphMaskGenerator::UploadedMask(const GlyphContext& context) const
{
    auto mask = std::make_unique<SVxGlyphMask>();
    mask->maskRect = context.maskRect;
    mask->texture = upload(context.canvas);
    // A large colour glyph was drawn on this thread and has no outlines.
    if (!context.cpuRaster)
        return mask;
    for (std::size_t i = 0; i < context.outlineCanvases.size(); ++i) {
        const GlyphContext::SOutlineCanvas& outline = context.outlineCanvases[i];
        mask->outlines.push_back({ outline.width, context.outlineRects[i], upload(outline.canvas) });
    }
    return mask;
}
