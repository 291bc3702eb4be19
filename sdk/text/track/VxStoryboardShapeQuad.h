#pragma once

#include "CQelCommandBuffer.h"
#include "CQelTexture.h"
#include "CVxMatrix4x4.h"
#include "SVxColor.h"
#include "SVxRect.h"

class CVxTextTrackDrawResources;

// One textured quad through StoryboardDrawShape into the command buffer's open pass: the texture
// over rect (scene units, y up) through mvp, scaled by shapeColor's alpha, or with useShapeColor
// only its coverage tinted by shapeColor; the gain on the colour channels. Nothing when the
// pipeline, a buffer or the texture is missing.
void DrawStoryboardShapeQuad(CVxTextTrackDrawResources& resources, CQelCommandBuffer* commands, int blendMode,
    int targetKind, CQelTexture* texture, const SVxRectF& rect, const CVxMatrix4x4& mvp, const SVxColor& shapeColor,
    bool useShapeColor, float rgbGain);
