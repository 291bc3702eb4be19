#pragma once

#include "SVxColor.h"
#include "SVxGlyphKey.h"

#include <unordered_map>

// The colours a caption's glyphs take for one draw in place of their layers' own: caption-wide
// text and outline colours, and per glyph those of colour spans and animators. Plain value, made
// by the caller of a draw.
struct SVxGlyphColorOverrides {
    SVxColor textColor;
    SVxColor secondaryColor; // of the outline
    bool hasTextColor = false; // textColor applies to glyphs without their own
    bool hasSecondaryColor = false;
    std::unordered_map<SVxGlyphKey, SVxColor> textColors;
    std::unordered_map<SVxGlyphKey, SVxColor> secondaryColors;
};
