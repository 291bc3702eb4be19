#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxTransform.h"
#include "SVxRect.h"
#include "SVxStoryboardItemEntry.h"

#include <vector>

class CVxExpressionVarCtx;

// The pieces of a description's evaluation (CVxStoryboardDescription::Evaluate) that callers and
// tests reach on their own. Each runs on the thread that evaluates the description.

// The 2D transform of a "transform" effect at time: about its anchor, scaled and turned about z,
// moved, then tilted about x and y as seen without perspective. The anchor is read only when a
// scale or a rotation differs from neutral by more than 0.001.
CVxTransform EvaluateStoryboardTransform(CVxStoryboardParamSet& effect, double time, CVxExpressionVarCtx* vars);

// Replaces, in post-order, every group item that needs no layer of its own (no filters, no alpha
// pattern, one anti-aliasing setting throughout) by its children, which take over its transform,
// opacity and time scale. A group without children is left for pruning.
void FoldStoryboardGroups(std::vector<SVxStoryboardItemEntry>& items);
// Every track item below: transform followed by the group's, opacity times the group's.
void ApplyStoryboardGroupTransform(
    std::vector<SVxStoryboardItemEntry>& items, const CVxTransform& transform, double opacity);
// Every track item's local time below times scale, and every nested group's time and time scale.
void ScaleStoryboardItemTimes(std::vector<SVxStoryboardItemEntry>& items, double scale);
// Every track item below has that anti-aliasing setting.
bool HasUniformAntiAliasing(const std::vector<SVxStoryboardItemEntry>& items, bool disableAntiAliasing);
// Drops what cannot be seen: empty groups, transparent items of the blending modes that then
// change nothing, texts without text, and items wholly outside the scene.
void PruneStoryboardItems(std::vector<SVxStoryboardItemEntry>& items, bool captionTiming, const SVxRectF& scene);
