#pragma once

#include "CQelCommandBuffer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "CVxTextLayout.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "IVxTextTrackDrawingHost.h"
#include "SVxRect.h"
#include "SVxStoryboardRenderParams.h"
#include "SVxTextTrackState.h"

#include <utility>
#include <vector>

class CVxTextRenderer;
class CVxTextTrackDrawResources;

// The images a text track shows behind its glyphs ("glyphBGImages"): glyph k of the whole text,
// blanks counted, takes image k modulo their number; blanks and underline bars show none. Each
// image is as high as the track's tallest line of ink (times the image scale), keeps its aspect
// ratio, stands centred on its glyph and on its line's ink, and may follow the glyph's animation.
// Textures are loaded with the frame's preparation; a name whose texture is not loaded shows nothing.

// One glyph's image where it is drawn (scene units, before the track's transform).
struct SVxGlyphImageQuad {
    CVxRefPtr<CQelTexture> texture;
    SVxRectF rect;
    CVxMatrix4x4 animation; // the glyph's, when images follow the animation
    float opacity = 1;
};

// The height of the tallest line's ink (its width in vertical text), kept in the track for the
// frame.
std::pair<float, float> GlyphImageHeight(
    SVxTextTrackState& track, CVxTextLayout& layout, const CVxZelvanTextLayoutPositioner& positioner);
// The image of every glyph that shows one; renderer (may be null) gives the glyph animations.
std::vector<SVxGlyphImageQuad> PlaceGlyphImages(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxTextTrackState& track, CVxTextLayout& layout, const CVxZelvanTextLayoutPositioner& positioner,
    const CVxTextRenderer* renderer);
// Their union in scene units, through the renderer's view.
SVxRectF GlyphImagesBounds(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const CVxTextRenderer& renderer, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner);
// Onto the target of the render parameters in the command buffer's open pass, at the track's
// opacity and in its blend mode; images that miss the target are skipped.
void DrawGlyphImagesDirect(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner, const CVxTextRenderer* renderer, CQelCommandBuffer* commands);
// Into a frame of its own that covers frameRect (scene units), cleared first, through the render
// parameters' pass recorder; the track's opacity is left to whoever draws the frame.
void DrawGlyphImagesToFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, CVxTextLayout& layout,
    const CVxZelvanTextLayoutPositioner& positioner, const CVxTextRenderer* renderer, CQelTexture* frame,
    const SVxRectF& frameRect);
