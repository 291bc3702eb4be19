#pragma once

#include "CVxTextLayout.h"

#include <cstdint>

// A layout the text fuzzers evaluate over without fonts: "ab cd" over "efg", one glyph every 10
// units, ascent 8 and descent 2 on baselines 10 and 22.
class CFixedLayout : public CVxTextLayout {
public:
    CFixedLayout()
        : CVxTextLayout(CVxString(CVxLatin1String("ab cd\nefg")), nullptr, SVxTextLayoutOptions(), 100, 30, 0, nullptr)
    {
    }

    CVxRectF boundingRect() override { return { 0, 0, 50, 24 }; }
    std::int32_t lineCount() override { return 2; }
    CVxRectF lineRect(std::int32_t line) override { return { 0, float(line) * 12, line ? 30.0f : 50.0f, 12 }; }
    std::int32_t glyphCount(std::int32_t line) override { return line == 0 ? 5 : line == 1 ? 3 : 0; }
    bool glyphInfo(std::int32_t line, std::int32_t glyph, SVxTextGlyphInfo* out) override
    {
        if (glyph < 0 || glyph >= glyphCount(line))
            return false;
        const float baseline = 10 + 12 * float(line);
        out->originX = 10 * float(glyph);
        out->originY = baseline;
        out->rect = { out->originX + 1, baseline - 8, 8, 10 };
        out->isBlank = line == 0 && glyph == 2;
        out->ascent = 8;
        out->descent = 2;
        return true;
    }
};
