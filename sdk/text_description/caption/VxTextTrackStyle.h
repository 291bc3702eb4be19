#pragma once

#include "CVxString.h"
#include "SVxColor.h"

// The style attributes of a caption description's first textTrack start tag, changed one property
// at a time and read back. Setters return the new description (VxTextTrackTag.h: changed
// attributes move to the end of the tag); a description without the tag comes back unchanged and
// every getter then gives its default. Written values: booleans "1" or "0", floats with six
// significant digits, colours as four comma-separated floats, alignments as words. Pure functions;
// any thread.

CVxString setTextTrackColor(const CVxString& description, const SVxColor& color);
CVxString setTextTrackColorExplicitlySet(const CVxString& description, bool set);
CVxString setTextTrackOutline(const CVxString& description, bool draw, const SVxColor& color, float width);
CVxString setTextTrackOutlineColorExplicitlySet(const CVxString& description, bool set);
CVxString setTextTrackSecondaryColor(const CVxString& description, const SVxColor& color);
CVxString setTextTrackSecondaryOutlineColor(const CVxString& description, const SVxColor& color);
CVxString setTextTrackShadow(
    const CVxString& description, bool draw, const SVxColor& color, float offsetX, float offsetY, float feather);
CVxString setTextTrackBackgroundColor(const CVxString& description, const SVxColor& color);
CVxString setTextTrackBackgroundRadius(const CVxString& description, float radius);
CVxString setTextTrackFontFamily(const CVxString& description, const CVxString& family);
CVxString setTextTrackHeight(const CVxString& description, float height);
// On Qt's 0-99 scale; written on the 100-900 scale.
CVxString setTextTrackWeight(const CVxString& description, int weight);
CVxString setTextTrackItalic(const CVxString& description, bool italic);
CVxString setTextTrackLetterSpacing(const CVxString& description, float spacing);
CVxString setTextTrackLetterSpacingType(const CVxString& description, bool absolute);
CVxString setTextTrackLineSpacing(const CVxString& description, float spacing);
// EVxTextTrackAlignment values.
CVxString setTextTrackTextAlign(const CVxString& description, int alignment);
CVxString setTextTrackTextVertAlign(const CVxString& description, int alignment);
CVxString setTextTrackInnerTextAlign(const CVxString& description, int alignment);
CVxString setTextTrackPaddingFontSizeRatio(const CVxString& description, float ratio);
CVxString setTextTrackSource(const CVxString& description, const CVxString& source);

// An attribute that is absent or empty gives the default: white, transparent, 10, (0, 0, 1, 1),
// empty text.
SVxColor getTextTrackColor(const CVxString& description);
SVxColor getTextTrackBackgroundColor(const CVxString& description);
float getTextTrackBackgroundRadius(const CVxString& description);
SVxColor getTextTrackSecondaryColor(const CVxString& description);
CVxString getTextTrackSource(const CVxString& description);
// "letterSpacing" when given; otherwise 100 for a "percentage" or missing "letterSpacingType", 0 for
// any other type.
float getTextTrackLetterSpacing(const CVxString& description);

// These fill only the outputs given. An absent attribute gives its default (outline: false, opaque
// black, 2; secondary outline colour: transparent; shadow: false, 0.5 grey at half alpha, 10, -10,
// 5); one present with an empty value reads as false, a transparent colour or 0.
void getTextTrackOutline(const CVxString& description, bool* draw, SVxColor* color, float* width);
void getTextTrackSecondaryOutlineColor(const CVxString& description, SVxColor* color);
void getTextTrackShadow(
    const CVxString& description, bool* draw, SVxColor* color, float* offsetX, float* offsetY, float* feather);
