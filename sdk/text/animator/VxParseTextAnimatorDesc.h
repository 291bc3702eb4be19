#pragma once

#include "CVxString.h"
#include "CVxTextAnimatorList.h"

class CVxExpressionVarCtx;
class CVxStoryboardParamSet;
class CVxStoryboardTextAnimatorDesc;
struct SVxTextTrackState;

// A text track's animator description taken at the track's time: a new list of plain numbers in
// the track state (replacing the previous frame's) and its perspective flag. Nothing without a
// description. Every parameter is read with the expression variables (may be null); keywords that
// match nothing are logged and fall back to the first value. On the thread that draws the track.
void ParseTextAnimatorDesc(
    CVxStoryboardTextAnimatorDesc* description, SVxTextTrackState& trackState, CVxExpressionVarCtx* variables);

// The property values of an animator that differ from their parameters' defaults.
void ParseTextAnimProperties(CVxStoryboardParamSet& properties, const SVxTextTrackState& trackState,
    CVxExpressionVarCtx* variables, CVxTextAnimator& animator);

// "character", "word", "line" or "all"; anything else is logged and gives VxAnchorCharacter.
std::int32_t ParseAnchorPointGrouping(const CVxString& text);
