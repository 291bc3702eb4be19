// The ramps and images an update's gradient, image and mask layers draw with.
#include "CQelContext.h"
#include "QelTextureFormat.h"
#include "VxFillGradientRamp.h"
#include "VxGlyphCacheUpdate.h"
#include "VxGlyphColorShift.h"

#include <set>

void EnsureGradientRamp(
    SVxGlyphFillResources& fill, CVxGlyphLayerRenderer& renderer, const std::vector<SVxGradientStop>& stops)
{
    if (fill.gradientRamps.count(stops) || !renderer.context())
        return;
    CVxRefPtr<CQelTexture> ramp(renderer.context()->CreateTexture(QelFormatRGBA8, { 256, 1 }, 1, 0));
    if (!IsUsable(ramp.get()))
        return;
    std::uint8_t texels[256 * 4];
    VxFillGradientRamp(stops, false, texels);
    if (!renderer.context()->UploadTextureImage(ramp.get(), texels, 1024, 0, 0, 256, 1, 0, 0))
        return;
    fill.gradientRamps.emplace(stops, ramp);
}

void PrepareGlyphFillResources(CVxGlyphLayerRenderer& renderer, const std::vector<SVxGlyphKey>& keys,
    CVxTextCache& cache, const SVxGlyphColorOverrides* overrides, const VxGlyphImageResolver& resolver,
    SVxGlyphFillResources& fill)
{
    std::set<CVxString> paths;
    std::set<std::pair<CVxString, std::int32_t>> frames;
    SVxTextGlyphInfo info;
    for (const SVxGlyphKey& key : keys) {
        if (!cache.layout()->glyphInfo(key.line, key.glyph, &info))
            continue;
        const CVxTextLayerDesc& layers = *cache.layerDescFor(info);
        for (std::size_t k = 0; k < layers.layers().size(); ++k) {
            const SVxTextLayer& layer = layers.layers()[k];
            if (layer.fillMode == SVxTextLayer::GradientFill) {
                SVxTextLayer shifted;
                const bool moved = ShiftedGlyphLayer(key, overrides, layers, layer, shifted);
                EnsureGradientRamp(fill, renderer, moved ? shifted.gradientStops : layer.gradientStops);
                continue;
            }
            const bool imageFill
                = layer.fillMode == SVxTextLayer::ImageFill || layer.fillMode == SVxTextLayer::MaskFill;
            if (!imageFill || !resolver)
                continue;
            CVxString path;
            std::int32_t frame = 0;
            resolver(info.spanIndex[0], std::int32_t(k), info.segmentOrdinal, path, frame);
            if (path.isEmpty())
                continue;
            if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase))
                frames.insert({ path, frame });
            else
                paths.insert(path);
        }
    }
    for (const CVxString& path : paths) {
        CVxRefPtr<CQelTexture> texture;
        int orientation = 0;
        if (renderer.imageCache().GetTexture(path, &texture, &orientation) && texture)
            fill.imageTextures.emplace(path, texture);
    }
    for (const auto& [path, frame] : frames) {
        SVxCafFrameTexture texture;
        if (frame >= 0 && renderer.cafCache().GetFrameTextureByIndex(nullptr, path, std::uint32_t(frame), &texture)
            && texture.texture)
            fill.cafTextures.emplace(VxCafFrameKey { path, frame }, texture.texture);
    }
}
