#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardCaptionComplexRender.h"
#include "SVxCaptionRenderStyle.h"

// Complex renders made from a caption's plain style or from another render. Each returns a render
// the caller holds; a render given in is never changed.

// The render of a caption without a complexRender of its own: an outline layer when the style
// draws one, then a body filled with the style's image or its colour.
CVxRefPtr<CVxStoryboardCaptionComplexRender> CreateDefaultComplexRender(const SVxCaptionRenderStyle& style);
// A copy with every length (widths, blurs, emboss, offsets) and the reference height times factor;
// null for null.
CVxRefPtr<CVxStoryboardCaptionComplexRender> ScaleComplexRender(
    const CVxStoryboardCaptionComplexRender* render, float factor);
// The render itself when it has no solid body-and-outline layer; otherwise a copy in which each such
// layer became a solid outline in its secondary colour followed by a body. Null for null.
CVxRefPtr<CVxStoryboardCaptionComplexRender> SplitSolidBodyAndOutline(CVxStoryboardCaptionComplexRender* render);
// Scaled to fontSize when the render was designed at another height, then split: what the caption
// model and the storyboard draw with. Preparing a prepared render changes nothing. Null for null.
CVxRefPtr<CVxStoryboardCaptionComplexRender> PrepareComplexRender(
    CVxStoryboardCaptionComplexRender* render, float fontSize);
