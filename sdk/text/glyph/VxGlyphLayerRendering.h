#pragma once

#include "CVxGlyphLayerRenderer.h"
#include "SVxGlyphDrawContext.h"

#include <optional>

class IVxVideoEffectResourceManager;

// The textures of a glyph's layers and shadow, made from its masks with the glyph passes. A layer
// that draws like its mask (a plain body) is the mask itself; an outline is cut from the outline
// mask, an inner outline from both; a layer whose fill needs the masks' shape (gradients, images,
// emboss, blurred fills) has its fill drawn in ("coloured"), any other is a white coverage mask that
// the text renderer tints. All on the renderer's rendering thread.

// Builds one layer into the glyph's layer image (releasing what it held), in the colours the
// overrides shift it to. Leaves the layer unbuilt while its glyph lacks the mask it is made from,
// so that the next update makes the mask and tries again; otherwise it is built, with or without a
// texture.
void BuildGlyphLayer(CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request,
    SVxGlyphLayerImage& image);
// The layer's texture (null when it draws nothing), where it lies in layout units, and whether it
// carries its fill with what that fill was made from.
CVxRefPtr<CQelTexture> RenderGlyphLayer(CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context,
    const SVxGlyphLayerRequest& request, CVxRectF& rect, bool& colored, std::optional<SVxGlyphLayerColorKey>& colorKey);
// The glyph's shadow: the coverage of its layer textures, each weighted by its opacity, blurred by
// the feather (layout units). Nothing unless every layer has its image and one has a texture.
void BuildGlyphShadow(
    CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context, float feather, SVxCachedGlyph& glyph);

// The layer's fill through the plain pass of its fill mode, over the mask; clearColor as the
// passes take it.
void FillGlyph(CVxGlyphLayerRenderer& renderer, CQelTexture* target, const CVxRectF& viewRect,
    const SVxColor* clearColor, int variant, CQelTexture* mask, const CVxRectF& maskRect, SVxGlyphDrawContext& context,
    const SVxGlyphLayerRequest& request);
// The same through the Op pass, over the two masks combined by glyphOp.
void FillGlyphOp(CVxGlyphLayerRenderer& renderer, CQelTexture* target, const CVxRectF& viewRect, bool clearFirst,
    CQelTexture* mask1, const CVxRectF& mask1Rect, CQelTexture* mask2, const CVxRectF& mask2Rect, int glyphOp,
    SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request);
// The source blurred into the destination (the same size) by the radius in pixels, through the
// host's shared fast or gaussian blur; false, the destination untouched, when it cannot run.
bool BlurGlyphTexture(
    CQelTexture* source, CQelTexture* destination, float radius, bool fast, IVxVideoEffectResourceManager* host);
// The image (or animation frame) the resolver names for the layer, from the update's fill
// resources; null when it names none or it was not loaded.
CVxRefPtr<CQelTexture> ResolveGlyphFillImage(SVxGlyphDrawContext& context, const SVxGlyphLayerRequest& request);
