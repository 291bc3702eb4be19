#pragma once

#include "CQelCommandBuffer.h"
#include "CVxCafTextureCache.h"
#include "CVxString.h"
#include "CVxTextRenderer.h"
#include "IVxTextTrackDrawingHost.h"
#include "SVxStoryboardRenderParams.h"
#include "SVxTextRenderParams.h"
#include "SVxTextTrackContext.h"
#include "SVxTextTrackState.h"

#include <cstdint>

class CVxTextTrackDrawResources;

// A text track's body and shadow drawn straight onto the target, with what they need from the
// storyboard: the image fill and karaoke, and the images of image and mask layers.

// Text components: 1 body, 2 shadow, 3 both in one draw, 4 the background.
enum EVxTextComponent : std::int32_t {
    VxTextBodyComponent = 1,
    VxTextShadowComponent = 2,
    VxTextBodyAndShadowComponents = 3,
    VxTextBackgroundComponent = 4,
};

// Whether a colour of a description is set at all: a colour of four zeros means none.
inline bool AnyColorComponent(const SVxColor& color)
{
    return color.red != 0 || color.green != 0 || color.blue != 0 || color.alpha != 0;
}

// The image fill (its texture fetched through the host unless it is the track's input video,
// ":1") and the karaoke progress of the track at its time. A texture that cannot be had leaves
// the defaults with imageFill set, and no karaoke.
void FillTextFillStyle(IVxTextTrackDrawingHost& host, const SVxTextTrackState& track,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackContext& textContext, const CVxString& imagePath,
    SVxTextFillStyle& style);

// The frame of an animated glyph image at the track's time: its start frame's offset (none when
// the rate is unknown) plus the time, in the loop mode; 0 for an animation the cache does not know.
std::int32_t CafFrameForGlyphImage(const CVxCafTextureCache& cache, const CVxString& path, std::int32_t startFrame,
    std::int32_t loopMode, double trackTime);

// The resolver of the renderer's image and mask layers: the image a layer of the track (or of a
// span's look) shows for a glyph, its path through the host, and for a ".caf" the frame.
VxGlyphImageResolver MakeTextTrackImageResolver(
    IVxTextTrackDrawingHost& host, const SVxTextTrackState& track, const CVxCafTextureCache& cafCache);

// Draws the body, the shadow or both (componentMask 1, 2 or 3) of the track through the renderer
// into the command buffer's open pass on the target of the render parameters. Nothing without a
// text context.
void DrawTextComponentsDirect(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t componentMask,
    CVxTextRenderer& renderer, CQelCommandBuffer* commands);
