// Creation and request building: the glyphs' work records and the outline sets of their styles.
#include "CVxGlyphMaskGenerator.h"

#include "CQelContext.h"
#include "CVxQtGlyphMaskGenerator.h"
#include "CVxTextLayerDesc.h"
#include "CVxTextLayoutSpan.h"
#include "CVxThreadPool.h"
#include "VxGlyphStyle.h"

#include <cmath>
#include <tuple>

namespace {

// Widths within 0.1 of each other share one mask; a sharp layer makes it antialiased.
void addWidth(SVxGlyphOutlineSet& set, float width, bool antialias)
{
    for (SVxGlyphOutlineSet::SWidth& entry : set.widths) {
        if (std::fabs(entry.width - width) < 0.1f) {
            entry.antialias = entry.antialias || antialias;
            return;
        }
    }
    set.widths.push_back({ width, antialias });
}

std::unique_ptr<SVxGlyphOutlineSet> buildOutlineSet(const CVxTextLayout& layout, const SVxTextGlyphInfo& glyph,
    const CVxTextLayerDesc& layers, float fontRatio, float styleScale)
{
    auto set = std::make_unique<SVxGlyphOutlineSet>();
    for (const SVxTextLayer& item : layers.layers()) {
        // Blurred layers hide the edge, so their masks need no antialiasing.
        const bool sharp = item.blurRadius < 1.0f;
        if (item.component == SVxTextLayer::Body) {
            set->antialiasFill = set->antialiasFill || sharp;
            if (item.innerOutlineWidth > 0)
                addWidth(*set, item.innerOutlineWidth / styleScale * 2, sharp);
            continue;
        }
        if (item.component == SVxTextLayer::Outline)
            set->antialiasFill = set->antialiasFill || sharp;
        // A stroke of width w reaches w / 2 beyond the edge.
        const float width = VxGlyphOutlineWidth(layout, glyph, layers, item) * fontRatio / styleScale * 2;
        if (std::fabs(width) > 1e-5f)
            addWidth(*set, width, sharp);
    }
    return set;
}

} // namespace

bool SVxGlyphMaskRequest::SStyleKey::operator<(const SStyleKey& other) const
{
    return std::tie(layers, fontRatio, outlineWidthSpan)
        < std::tie(other.layers, other.fontRatio, other.outlineWidthSpan);
}

CVxGlyphMaskGenerator::GlyphContext::~GlyphContext() = default;

std::unique_ptr<CVxGlyphMaskGenerator> CVxGlyphMaskGenerator::Create(int maxMaskSize)
{
    return std::make_unique<CVxQtGlyphMaskGenerator>(maxMaskSize);
}

CVxGlyphMaskGenerator::CVxGlyphMaskGenerator(int maxMaskSize)
    : m_context(CQelContext::GetCurrent())
    , m_maxMaskSize(maxMaskSize)
{
}

// The pool waits for its queue, then stops and joins its workers.
CVxGlyphMaskGenerator::~CVxGlyphMaskGenerator() = default;

void CVxGlyphMaskGenerator::GenerateMasks(CVxTextLayout* layout, CVxTextLayerDesc* defaultLayers,
    const std::vector<SVxGlyphKey>& keys, float styleScale, float rasterScale, IVxVideoEffectResourceManager* host,
    CVxPathRenderer* pathRenderer, std::int32_t flags, CVxGlyphMaskMap& results)
{
    if (!layout || !defaultLayers || !host)
        return;
    SVxGlyphMaskRequest request;
    request.layout = layout;
    request.rasterScale = rasterScale;
    request.pathRenderer = pathRenderer;
    request.flags = flags;
    const auto add = [&](const SVxGlyphKey& key) {
        // A glyph already in the results keeps its masks.
        if (!results.contains(key))
            AddGlyph(request, key, defaultLayers, styleScale);
    };
    if (keys.empty()) {
        for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
            for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph)
                add({ line, glyph });
        }
    }
    for (const SVxGlyphKey& key : keys)
        add(key);
    if (!(flags & VxGlyphMaskMeasureOnly))
        StartRendering(request);
    for (std::size_t i = 0; i < request.contexts.size(); ++i) {
        GlyphContext* context = request.contexts[i].get();
        if (i < request.jobs.size() && request.jobs[i])
            request.jobs[i]->wait(-1, nullptr);
        std::unique_ptr<SVxGlyphMask> mask;
        if (flags & VxGlyphMaskMeasureOnly)
            mask = MeasuredMask(request, *context);
        else if (!context->cpuRaster && !context->isColorGlyph)
            mask = GpuMask(request, *context);
        else
            mask = UploadedMask(*context);
        results.insert(context->key, std::move(mask));
        // Its canvases and paths go while the workers still draw later glyphs, not all after the last.
        request.contexts[i].reset();
    }
}

void CVxGlyphMaskGenerator::AddGlyph(
    SVxGlyphMaskRequest& request, const SVxGlyphKey& key, CVxTextLayerDesc* defaultLayers, float styleScale)
{
    SVxTextGlyphInfo info;
    if (request.keys.count(key) || !request.layout->glyphInfo(key.line, key.glyph, &info))
        return;
    const float fontRatio = request.layout->fontRatio(info);
    std::unique_ptr<GlyphContext> context = CreateGlyphContext(key);
    context->isColorGlyph = info.isColorGlyph;
    context->glyphRect = info.rect;
    context->pixelSize = info.pixelSize * request.rasterScale;
    const CVxTextLayerDesc* layers = VxGlyphLayerDesc(*request.layout, info, defaultLayers);
    const SVxGlyphMaskRequest::SStyleKey style { layers, fontRatio,
        info.spanIndex[CVxTextLayout::Span::OutlineWidth - CVxTextLayout::Span::kFirstRenderType] };
    std::unique_ptr<SVxGlyphOutlineSet>& set = request.outlineSets[style];
    if (!set)
        set = buildOutlineSet(*request.layout, info, *layers, fontRatio, styleScale);
    context->outlineSet = set.get();
    context->cpuRaster = (request.flags & VxGlyphMaskCpuRaster) || UseCpuRaster(request, *context);
    request.keys.insert(key);
    request.contexts.push_back(std::move(context));
}
