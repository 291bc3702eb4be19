#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxTransform.h"
#include "SVxRect.h"

#include <cstdint>

class CVxExpressionVarCtx;

// One "transform" effect of a character animation at a time, in scene units: scaled and turned
// about its anchor (the character's, line's or text's rectangle by its "anchorMode"), then moved;
// scales and moves are multiplied by multiplier, rotations are not.
CVxTransform EvaluateCharTransformEffect(CVxStoryboardParamSet& effect, double time,
    CVxExpressionVarCtx* expressionVariables, const SVxRectF& charRect, const SVxRectF& lineRect,
    const SVxRectF& textRect, double multiplier);

// How much more the effect does to the character at glyph (of glyphCount in its line) in line (of
// lineCount) than at the centre: 1 at the centre and its direct neighbours, growing by the effect's
// increment per step outwards, along the line or across the lines; never below 0.
double CharValueMultiplier(const CVxStoryboardParamSet& effect, std::int32_t line, std::int32_t glyph,
    std::int32_t glyphCount, std::int32_t lineCount);
