#include "SVxTextLayoutRequest.h"

#include "VxFnvHash.h"
#include "VxStringHash.h"
#include "VxTextNumbers_p.h"

CVxRefPtr<CVxFont> SVxTextFontRequest::createFont(bool vertical) const
{
    SVxFontDesc desc;
    desc.family = family;
    desc.pixelSize = fontSize;
    desc.styleBits.noLetterSpacing = vertical ? 1 : 0;
    desc.styleBits.disableElegantTextHeight = disableElegantTextHeight ? 1 : 0;
    desc.styleBits.weight = std::uint32_t(weight) & 0x7fu;
    desc.styleBits.style = italic ? SVxFontStyleBits::Italic : SVxFontStyleBits::Normal;
    desc.styleBits.stretch = 0;
    desc.styleBits.fixedPitch = 0;
    const bool absolute = (letterSpacingAbsolute & 1) != 0;
    desc.layoutBits = absolute ? SVxFontDesc::kLetterSpacingAbsolute : 0;
    // Without a reference size the spacing cannot grow with the font: it is taken as written.
    const bool scales = absolute && referenceFontSize > 0;
    desc.letterSpacing = scales ? fontSize / referenceFontSize * letterSpacing : letterSpacing;
    return CVxFont::create(desc);
}

bool SVxTextLayoutRequest::equals(const SVxTextLayoutRequest& other) const
{
    const SVxTextFontRequest& a = font;
    const SVxTextFontRequest& b = other.font;
    if (!(text == other.text) || !(a.family == b.family))
        return false;
    if (VxTruncateToInt32(a.fontSize) != VxTruncateToInt32(b.fontSize))
        return false;
    if (a.disableElegantTextHeight != b.disableElegantTextHeight || a.weight != b.weight || a.italic != b.italic
        || a.letterSpacingAbsolute != b.letterSpacingAbsolute)
        return false;
    if (!VxFuzzyEqual(a.letterSpacing, b.letterSpacing))
        return false;
    if ((a.letterSpacingAbsolute & 1) && !VxFuzzyEqual(a.referenceFontSize, b.referenceFontSize))
        return false;
    if (wrapMode != other.wrapMode || disableElegantTextHeight != other.disableElegantTextHeight
        || underline != other.underline || vertical != other.vertical || alignment != other.alignment
        || innerAlignment != other.innerAlignment)
        return false;
    if (!VxFuzzyEqual(lineSpacing, other.lineSpacing) || !VxFuzzyEqual(boxWidth, other.boxWidth)
        || !VxFuzzyEqual(boxHeight, other.boxHeight))
        return false;
    if (!spanList || !other.spanList)
        return !spanList && !other.spanList;
    const auto& spans = spanList->spans();
    const auto& otherSpans = other.spanList->spans();
    if (spans.size() != otherSpans.size())
        return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (!spans[i]->equals(otherSpans[i].get()))
            return false;
    }
    return true;
}

std::uint64_t SVxTextLayoutRequest::hash() const
{
    std::uint64_t f = VxHash(font.family, 0);
    f = VxHashCombine(f, VxFnvHash(VxTruncateToInt32(font.fontSize)));
    f = VxHashCombine(f, VxFnvHash(font.disableElegantTextHeight));
    f = VxHashCombine(f, VxFnvHash(font.weight));
    f = VxHashCombine(f, VxFnvHash(font.italic));
    f = VxHashCombine(f, VxFnvHash(font.letterSpacingAbsolute));

    std::uint64_t h = VxHash(text, 0);
    h = VxHashCombine(h, f);
    h = VxHashCombine(h, VxFnvHash(wrapMode));
    for (const bool flag : { disableElegantTextHeight, underline, vertical })
        h = VxHashCombine(h, VxFnvHash(flag));
    h = VxHashCombine(h, VxFnvHash(alignment));
    h = VxHashCombine(h, VxFnvHash(innerAlignment));
    if (!spanList)
        return h;
    std::uint64_t d = 0;
    for (const auto& span : spanList->spans())
        d = VxHashCombine(d, span->hash());
    return VxHashCombine(h, d);
}
