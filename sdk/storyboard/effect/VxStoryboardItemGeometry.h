#pragma once

#include "CQelStd140Writer.h"
#include "CVxStoryboardDrawPrograms.h"
#include "CVxStoryboardRenderState.h"
#include "SVxRect.h"

#include <array>
#include <vector>

class CVxExpressionVarCtx;
class CVxStoryboardParamSet;

// The numbers the item programs draw with: vertices of the item quad, the wipe pattern's block and
// texture coordinates, and the rectangle of a group's frame. Pure functions.

// The rectangle, in scene units, that a frame of the output covers: the input rectangle scaled
// about its middle by the input proxy over the input pixels per unit.
SVxRectF VxGroupRect(const CVxStoryboardRenderState& state);

// The 12 vertices of an item quad for the program: the corners (left, top), (left, bottom),
// (right, top), (right, bottom) without edge offset, then each corner again with the outward
// offsets of its two edges. Content and alpha coordinates run 0 to 1 left to right and, from the
// top, 0 to 1 (1 to 0 for a texture that stores its rows bottom-up); pattern coordinates are the
// four corners' in the same order.
std::vector<float> VxStoryboardQuadVertices(const SVxRectF& rect, EVxStoryboardProgram program, bool contentFlipped,
    const std::array<float, 8>& patternCoords, bool alphaFlipped);

// The pattern members of a masked draw's block at the item's time.
struct SVxStoryboardPatternBlock {
    float threshold = 0;
    float bandMiddle = 0;
    float bandEnd = 0;
    float borderColor[4] = { 0, 0, 0, 0 };
    float hardBorder = 0;
    float softBorder = 0.001f;
};
SVxStoryboardPatternBlock VxStoryboardPatternBlock(CVxStoryboardParamSet& pattern, double time, CVxExpressionVarCtx* vars);
void VxWriteStoryboardPatternBlock(const SVxStoryboardPatternBlock& block, CQelStd140Writer& writer);

// The pattern's texture coordinates of the item's corners (left top, left bottom, right top,
// right bottom), placed by the pattern's anchor, scale, rotation and translation.
std::array<float, 8> VxStoryboardPatternCoords(
    CVxStoryboardParamSet& pattern, double time, bool patternFlipped);
