#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextLayout.h"
#include "SVxRect.h"
#include "SVxTextTrackDesc.h"

// Where a caption's text lies in its storyboard scene, measured from a layout without drawing it:
// what the caption model shows as the caption's box and hands to the caption constraints. Layouts
// are made at a font size of 256 and scaled to the track's height. A track without a height above
// 0, a frame caption without a frame of positive size, or a font or layout that cannot be made give
// no layout and zero rectangles. Pure; any thread that may use fonts.

// frame is the text frame of a frame caption (scene units); a free caption passes null.
CVxRefPtr<CVxTextLayout> buildCaptionTextLayout(
    const SVxTextTrackDesc& desc, const CVxString& text, const SVxRectF* frame);

// The typographic rectangle of a frame caption laid out in textFrame, grown by the complex render's
// margins or else by half the outline width (0 when the outline is off); glyphRect (may be null)
// receives the rectangle of the glyphs' ink, grown the same way.
SVxRectF getFrameCaptionRects(const CVxString& text, const SVxTextTrackDesc& desc, const SVxRectF& textFrame,
    float outlineWidth, SVxRectF* glyphRect);
// The same for a free caption anchored at the track's position: the rectangle that the typographic
// constraint names (typographic, or else the glyphs') is anchored there, the other placed with it.
SVxRectF getFreeCaptionRects(
    const CVxString& text, const SVxTextTrackDesc& desc, float outlineWidth, SVxRectF* glyphRect);
