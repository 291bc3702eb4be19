#pragma once

#include "CQelCommandBuffer.h"
#include "CVxMatrix4x4.h"
#include "SVxColor.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

class CVxTextTrackDrawResources;

// The background panel of a text track: a rounded rectangle whose rim fades out over half a pixel.
// Its mesh is a fan from the centre over the rim's inner points, and a ring to the outer points,
// which the vertex stage pushes outwards on the frame.

// Points of the rim: four quarter circles of 21 points.
int RoundedRectRimPointCount();
int RoundedRectVertexCount(int rimPoints);
int RoundedRectIndexCount(int rimPoints);
// The shared indices of every panel's mesh.
std::vector<std::uint16_t> BuildRoundedRectIndices(int rimPoints);
// The vertices {x, y, offset x, offset y} of the panel over rect (scene units, y up): the centre,
// the inner rim, then the outer rim whose offsets point outwards, all of length radius.
std::vector<float> BuildRoundedRectMesh(const SVxRectF& rect, float radius);

// Draws the panel into the command buffer's open pass: colour (straight alpha) at the opacity, the
// radius limited to half the shorter side. Nothing for a colour whose four components are 0, or
// when the pipeline or a buffer cannot be had.
void DrawTextBackgroundShape(CVxTextTrackDrawResources& resources, const SVxRectF& rect, const SVxColor& color,
    float radius, int targetWidth, int targetHeight, const CVxMatrix4x4& mvp, float opacity, float rgbGain,
    int blendMode, int targetKind, CQelCommandBuffer* commands);
