#pragma once

#include "SVxGlyphKey.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Where one glyph stands among the glyphs, visible glyphs, words and lines of its layout.
struct SVxTextGlyphEntry {
    std::int32_t glyphNumber = 0; // index in glyphs
    std::int32_t visibleNumber = -1; // index in visibleGlyphs; -1 for a blank glyph
    std::int32_t wordNumber = -1; // index in words; -1 for a blank glyph
    std::int32_t line = 0;
};

// A range [first, end) of a glyph index's glyphs.
struct SVxGlyphRange {
    std::int32_t first = 0;
    std::int32_t end = 0;
};

// The numbering of a layout's glyphs (without its underline bars) that animators and caches count
// in. Built once by its layout.
struct SVxTextGlyphIndex {
    std::vector<SVxGlyphKey> glyphs; // every glyph, in line order
    std::vector<SVxGlyphKey> visibleGlyphs; // the non-blank ones
    std::vector<SVxGlyphRange> words; // maximal runs of non-blank glyphs inside one line
    std::vector<SVxGlyphRange> lines; // one per line, also for a line without glyphs
    std::unordered_map<SVxGlyphKey, SVxTextGlyphEntry> byKey;

    // Null when the key has no entry.
    const SVxTextGlyphEntry* find(const SVxGlyphKey& key) const;
};
