#pragma once

#include "CQelCommandBuffer.h"
#include "CVxLightUnknown.h"
#include "CVxMatrix4x4.h"
#include "CVxTextRenderer.h"
#include "IVxTextTrackDrawingHost.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "SVxRect.h"
#include "SVxStoryboardRenderParams.h"
#include "SVxTextTrackContext.h"
#include "SVxTextTrackState.h"

#include <cstdint>

class CVxTextTrackDrawResources;
class IVxVideoFrameAllocator;

// The off-screen frames of a text track that carries storyboard effects: its background, shadow
// and body are each drawn into an RGBA8 GPU frame, the effects run over it, and the result is laid
// onto the target at the rectangle where it belongs. A side never exceeds the GPU's largest texture
// or 8192 pixels: a larger frame is made smaller and its proxy scale says by how much. Frames are
// made with the track axis-aligned transform (its translation and axis scales) and composited under
// its full transform. On the storyboard effect's rendering thread.

// The side limit of component frames.
constexpr int kVxComponentFrameLimit = 8192;

// A frame of the position through the allocator, scaled down to min(maxSize, 8192) per side when
// larger (at least 1 pixel; its proxy scale the new width over the asked one), pixel aspect 1:1.
// False, with *frame null, without an allocator or when it fails.
bool AllocateBoundedVideoFrame(IVxVideoFrameAllocator* allocator, int maxSize, int pixelFormat,
    const SVxImagePosition& position, CVxComPtr<IVxVideoFrame>* frame);

// A frame covering rect (scene units) at pixelScale pixels a unit; withMargin adds a transparent
// border of 2 pixels on every side. *frameRect receives the frame's rectangle in scene units.
bool AllocateComponentFrame(const SVxStoryboardRenderParams& renderParams, const CVxTextRenderer& renderer,
    int pixelFormat, const SVxRectF& rect, float pixelScale, bool withMargin, CVxComPtr<IVxVideoFrame>* frame,
    SVxRectF* frameRect);

// The frame's rectangle in the track's own units: its pixels through the renderer's view, back
// through the axis-aligned transform.
SVxRectF ComponentFrameRect(const CVxTextRenderer& renderer, const CVxMatrix4x4& axisTransform, IVxVideoFrame& frame);

// The track axis-aligned transform: the image of the origin, and the lengths of the images of the
// unit vectors as the horizontal and vertical scales; rotation and shear are dropped.
CVxMatrix4x4 AxisAlignedTransform(const CVxMatrix4x4& transform);

// Runs the track's storyboard effects over a component frame: the pass recorder is flushed first so
// that the frame's drawing is submitted, and recording goes on afterwards. The effects' output, or
// the frame itself when the stage gives none or there is no stage.
CVxComPtr<IVxVideoFrame> RunComponentEffects(
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, IVxVideoFrame* frame);

// The body (component 1) or the shadow (2) drawn by the renderer, made with the axis-aligned
// transform, into a frame of their own through the effects; *frame and *rect receive the result
// and its rectangle in the track's own units. "Failed to alloc video frame for shadow component!" is
// logged for either when no frame can be had, and *frame stays null.
void RenderTextComponentToFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t component,
    CVxTextRenderer& renderer, SVxTextTrackContext& textContext, const CVxMatrix4x4& axisTransform, SVxRectF* rect,
    CVxComPtr<IVxVideoFrame>* frame);

// Lays a component's frame (4 background, 2 shadow, otherwise the body) onto the target under the
// track's transform and opacity, the shadow tinted by its colour; nothing without the frame.
void DrawTextComponentFrame(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, const SVxTextTrackState& track, std::int32_t component,
    CQelCommandBuffer* commands);
