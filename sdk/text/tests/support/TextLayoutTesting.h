#pragma once

#include "CVxQtTextLayout.h"
#include "CVxTextLayoutSpanList.h"
#include "TextTestFonts.h"
#include "VxCreateTextLayout.h"

#include <initializer_list>
#include <memory>

// Layouts as the tests make them: the factory, a named family at a pixel size, and span lists built
// from a list of spans.
struct STestLayoutSpec {
    STestLayoutSpec(const char* text = "", const char* family = kLatinFamily, float pixelSize = 20,
        const SVxTextLayoutOptions& options = {}, float boxWidth = 1000, float boxHeight = 1000, bool vertical = false,
        float letterSpacing = 100, CVxTextLayoutSpanList* spans = nullptr)
        : text(text)
        , family(family)
        , pixelSize(pixelSize)
        , options(options)
        , boxWidth(boxWidth)
        , boxHeight(boxHeight)
        , vertical(vertical)
        , letterSpacing(letterSpacing)
        , spans(spans)
    {
    }

    const char* text;
    const char* family;
    float pixelSize;
    SVxTextLayoutOptions options;
    float boxWidth;
    float boxHeight;
    bool vertical;
    float letterSpacing;
    CVxTextLayoutSpanList* spans;
};

inline CVxRefPtr<CVxFont> makeTestFont(
    const char* family, float pixelSize, bool vertical = false, float letterSpacing = 100)
{
    SVxFontDesc desc;
    desc.family = CVxString::fromUtf8(family);
    desc.pixelSize = pixelSize;
    desc.styleBits.noLetterSpacing = vertical ? 1 : 0;
    desc.letterSpacing = letterSpacing;
    return CVxFont::create(desc);
}

inline CVxRefPtr<CVxQtTextLayout> makeTestLayout(const STestLayoutSpec& spec)
{
    const CVxRefPtr<CVxFont> font = makeTestFont(spec.family, spec.pixelSize, spec.vertical, spec.letterSpacing);
    return VxCreateTextLayout(CVxString::fromUtf8(spec.text), font.get(), spec.options, spec.boxWidth, spec.boxHeight,
        spec.vertical ? CVxTextLayout::kVertical : 0u, spec.spans);
}

inline CVxRefPtr<CVxTextLayoutSpanList> makeSpanList(std::initializer_list<CVxTextLayout::Span*> spans)
{
    CVxRefPtr<CVxTextLayoutSpanList> list(new CVxTextLayoutSpanList);
    for (CVxTextLayout::Span* span : spans)
        list->push(std::unique_ptr<CVxTextLayout::Span>(span));
    return list;
}

inline SVxColor opaque(float red, float green, float blue)
{
    return { red, green, blue, 1 };
}
