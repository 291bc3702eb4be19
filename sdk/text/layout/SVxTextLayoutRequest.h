#pragma once

#include "CVxFont.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextLayoutSpanList.h"

#include <cstdint>

// The font part of a layout request. Plain value.
struct SVxTextFontRequest {
    CVxString family; // as the description writes it
    float fontSize = 0; // pixels
    bool disableElegantTextHeight = false; // compared and hashed, not used by the layout
    std::int32_t weight = 50; // Qt's 0-99 scale
    bool italic = false;
    // Bit 0: letterSpacing is in pixels at referenceFontSize; clear: a percentage of the normal spacing.
    std::int32_t letterSpacingAbsolute = 0;
    float letterSpacing = 100;
    float referenceFontSize = 0;

    // Vertical text spaces its letters itself, so its font gets no letter spacing. Absolute spacing
    // grows with the font size.
    CVxRefPtr<CVxFont> createFont(bool vertical) const;
};

// What a caption layout is made from, and the key by which the layout caches find a layout they
// already made. A caller may keep fields of its own after these; equals and hash read only these.
struct SVxTextLayoutRequest {
    CVxString text;
    SVxTextFontRequest font;
    std::uint32_t wrapMode = 1;
    bool disableElegantTextHeight = false;
    bool underline = false;
    bool vertical = false;
    std::uint32_t alignment = 0x01; // EVxTextAlignment flags
    std::uint32_t innerAlignment = 0;
    float lineSpacing = 0;
    float boxWidth = 0;
    float boxHeight = 0;
    CVxRefPtr<CVxTextLayoutSpanList> spanList;

    // Font sizes compare truncated, floats fuzzily, span lists span by span; hash agrees with it and
    // leaves the fuzzy fields out.
    bool equals(const SVxTextLayoutRequest& other) const;
    std::uint64_t hash() const;
};
