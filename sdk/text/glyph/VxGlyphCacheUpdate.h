#pragma once

#include "CVxGlyphLayerRenderer.h"
#include "CVxTextCache.h"
#include "SVxGlyphDrawContext.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVxPathRenderer;
class CVxTextAnimatorEvaluator;

// What one cache update does: the glyphs to process and, of them, those with layers to build (which
// get their masks made), for the cache's layout at its raster scale.
struct SVxGlyphUpdatePlan {
    std::vector<SVxGlyphKey> pending;
    std::vector<SVxGlyphKey> remask;
    CVxTextCache* cache = nullptr;
    std::int32_t maxCachedArea = -1; // pixels; -1 for no limit
    const SVxGlyphColorOverrides* overrides = nullptr;
    VxGlyphImageResolver resolver;
    bool withShadow = false;
    float shadowFeather = 0; // layout units
};

// Brings the cache's layer and shadow textures up to date for the keys (every glyph of the layout
// when empty): new glyphs get all their layers, cached ones the coloured layers whose colours or
// images changed and the layers not built yet; shadows are made again when a layer or the feather
// changed. What is still valid stays, so an unchanged caption costs no GPU work. New glyphs of
// maxCachedArea pixels or more are left out. Nothing without renderer or path renderer. On the
// renderer's rendering thread; the mask generator's workers run inside.
void RenderTextCacheGlyphs(CVxTextCache* cache, const std::vector<SVxGlyphKey>& keys, CVxGlyphLayerRenderer* renderer,
    CVxPathRenderer* pathRenderer, float shadowFeather, const SVxGlyphColorOverrides* overrides,
    VxGlyphImageResolver resolver, std::int32_t maxCachedArea, bool withShadow);

// The per-glyph colours of a draw: those of the glyphs' colour spans, and over them those the
// animators give (with the text and outline colours as defaults for the components they leave).
void CollectGlyphColorOverrides(CVxTextLayout* layout, const CVxTextAnimatorEvaluator* evaluator,
    const SVxColor& textColor, const SVxColor& secondaryColor, std::unordered_map<SVxGlyphKey, SVxColor>& textColors,
    std::unordered_map<SVxGlyphKey, SVxColor>& secondaryColors);

// Decides for one glyph whether it is processed, clearing the layers and shadow it makes again.
void PlanGlyphUpdate(SVxGlyphUpdatePlan& plan, const SVxGlyphKey& key);
// A built, coloured layer is stale: the colour the overrides give it or the image the resolver names
// is not what it was made from.
bool GlyphLayerNeedsRebuild(CVxTextCache& cache, const SVxGlyphKey& key, const SVxCachedGlyph& glyph,
    std::int32_t layerIndex, const SVxGlyphColorOverrides* overrides, const VxGlyphImageResolver& resolver);
// Loads the ramps and images the gradient, image and mask layers of the glyphs draw with.
void PrepareGlyphFillResources(CVxGlyphLayerRenderer& renderer, const std::vector<SVxGlyphKey>& keys,
    CVxTextCache& cache, const SVxGlyphColorOverrides* overrides, const VxGlyphImageResolver& resolver,
    SVxGlyphFillResources& fill);
// Makes the 256 x 1 ramp of the stops unless the set has it.
void EnsureGradientRamp(
    SVxGlyphFillResources& fill, CVxGlyphLayerRenderer& renderer, const std::vector<SVxGradientStop>& stops);
