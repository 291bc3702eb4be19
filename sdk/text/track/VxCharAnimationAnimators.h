#pragma once

#include "CVxStoryboardTextAnimation.h"
#include "CVxString.h"
#include "SVxTextTrackContext.h"
#include "SVxTextTrackState.h"

class CVxExpressionVarCtx;

// The size the storyboard lays caption text out at.
constexpr float kVxStoryboardLayoutFontSize = 256;

// Replaces the track's animator list by the character animation's values at the track's time: one
// animator per glyph that moves, fades or blurs, its range exactly that glyph, carrying its
// transform, opacity and blurs ready for the text renderer. The track keeps no list when nothing
// changes. Nothing happens without a layout or when the track's text has no character animation.
void BuildCharAnimationAnimators(const CVxStoryboardCharAnimationDesc& desc, SVxTextTrackState& trackState,
    CVxExpressionVarCtx* expressionVariables, const CVxString& timingList, SVxTextTrackContext& textContext);
