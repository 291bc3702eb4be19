#pragma once

#include "CVxMatrix4x4.h"
#include "SVxRect.h"
#include "VxResult.h"

#include <array>

class CQelSampler;
class CQelTexture;
class CVxPositionerGpuObjects;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// A 2D transform of the positioner: translation, scale about an anchor, rotation in degrees,
// opacity and crop edges (normalised output coordinates, -1 to 1; all 0 is no crop). The image
// transform places the picture in the output (its translation and scale are the fill's); the clip
// transform is the user's. Plain value.
struct SVxPositionerTransform {
    float translateX = 0;
    float translateY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float anchorX = 0;
    float anchorY = 0;
    float rotation = 0;
    float opacity = 1;
    std::array<float, 4> crop {};
};

// One draw of a clip onto the output. Plain value.
struct SVxPositionerDraw {
    IVxVideoFrame* source = nullptr;
    IVxVideoFrame* destination = nullptr;
    SVxPositionerTransform image;
    SVxPositionerTransform clip;
    // Fill the output with the colour (straight alpha) before the clip goes over it.
    bool fillWithColor = false;
    std::array<float, 4> color {};
    // Draw the clip over what the output holds instead of over transparent black.
    bool blendOver = false;
    // Multisample the clip's edges, where the device can.
    bool multisample = false;
};

// Draws the clip's picture through both transforms with a half-pixel transparent fringe on every
// edge, in the current QELA context. VxResultFailure when the drawing program cannot be had; 0
// without drawing when the manager has no drawing programs.
VxResult VxDrawPositionedClip(
    CVxPositionerGpuObjects& gpu, IVxVideoEffectResourceManager* manager, const SVxPositionerDraw& draw);

// What the pass clears to: the colour premultiplied when filling with it, else transparent black.
std::array<float, 4> VxPositionerClearColor(const SVxPositionerDraw& draw);

// One pass of the mesh pipelines: the inner quad and its outer ring of twelve (pos, posOffset,
// texCoord) vertices through the mesh's index list, with the source's opacity. Plain value.
struct SVxPositionerMeshPass {
    IVxVideoFrame* destination = nullptr;
    CQelTexture* source = nullptr;
    CQelSampler* sampler = nullptr;
    float vertices[12][6] {};
    CVxMatrix4x4 mvp;
    float opacity = 1;
    bool blending = false;
    // Start from the destination's content; otherwise the pass clears to the premultiplied colour.
    bool keep = false;
    std::array<float, 4> clearColor {};
    bool multisample = false;
    bool scissor = false;
    std::array<int, 4> scissorRect {};
};

// The inner quad at the rectangle's corners and its ring copies pushed outwards by a pixel of a
// w x h output; the top row of the texture at vt.
void VxPositionerMeshVertices(const SVxRectF& rect, float vt, float w, float h, float out[12][6]);

// Records and commits the pass; VxResultFailure when its pipeline or buffers cannot be had.
VxResult VxRecordPositionerMesh(CVxPositionerGpuObjects& gpu, const SVxPositionerMeshPass& pass);
