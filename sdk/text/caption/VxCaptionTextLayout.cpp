#include "VxCaptionTextLayout.h"

#include "CVxFont.h"
#include "VxCaptionSpanLayout.h"
#include "VxCreateTextLayout.h"
#include "VxStoryboardTextGeometry.h"

#include <algorithm>

namespace {

constexpr float kLayoutFontSize = 256;
// Caption layouts carry this flag beside the vertical one.
constexpr std::uint32_t kCaptionLayoutFlags = 2;

// Left for any word but centre and right.
std::uint32_t horizontalAlignment(std::int32_t textAlign)
{
    if (textAlign == VxTextAlignCenter)
        return VxAlignHCenter;
    return textAlign == VxTextAlignRight ? VxAlignRight : VxAlignLeft;
}

std::uint32_t verticalAlignment(const SVxTextTrackDesc& desc)
{
    if (desc.textVertAlign == VxTextAlignTop)
        return VxAlignTop;
    return desc.textVertAlign == VxTextAlignBottom ? VxAlignBottom : VxAlignVCenter;
}

std::uint32_t layoutFlags(const SVxTextTrackDesc& desc)
{
    return kCaptionLayoutFlags | (desc.verticalLayout ? CVxTextLayout::kVertical : 0);
}

SVxTextFontRequest fontRequest(const SVxTextTrackDesc& desc, float s, float percentageReference)
{
    SVxTextFontRequest font;
    font.family = desc.fontFamily;
    font.fontSize = kLayoutFontSize;
    font.disableElegantTextHeight = desc.disableElegantTextHeight;
    font.weight = std::clamp(desc.weight, 0, 100);
    font.italic = desc.italic;
    font.letterSpacingAbsolute = desc.letterSpacingAbsolute;
    const bool absolute = (desc.letterSpacingAbsolute & 1) != 0;
    font.letterSpacing = absolute ? desc.letterSpacing * s : desc.letterSpacing;
    font.referenceFontSize = absolute ? kLayoutFontSize : percentageReference;
    return font;
}

CVxRefPtr<CVxTextLayout> frameCaptionLayout(
    const SVxTextTrackDesc& desc, const CVxString& text, const SVxRectF& frame, float s)
{
    const float boxWidth = (frame.right - frame.left) * s;
    const float boxHeight = (frame.top - frame.bottom) * s;
    if (!(boxWidth > 0) || !(boxHeight > 0))
        return nullptr;
    SVxTextLayoutOptions options;
    options.flags.wrapMode = VxWrapAtWordBoundaryOrAnywhere;
    options.flags.alignment = horizontalAlignment(desc.textAlign) | verticalAlignment(desc);
    if (desc.innerTextAlign >= VxTextAlignLeft && desc.innerTextAlign <= VxTextAlignRight)
        options.flags.innerAlignment = horizontalAlignment(desc.innerTextAlign);
    options.flags.underline = desc.underline ? 1 : 0;
    options.lineSpacing = desc.lineSpacing * s;
    const CVxRefPtr<CVxTextLayoutSpanList> spans = buildCaptionSpanList(desc.spans);
    return VxCreateFittedTextLayout(
        text, fontRequest(desc, s, 72), options, spans.get(), boxWidth, boxHeight, layoutFlags(desc), nullptr);
}

CVxRefPtr<CVxTextLayout> freeCaptionLayout(const SVxTextTrackDesc& desc, const CVxString& text, float s)
{
    const CVxRefPtr<CVxFont> font = fontRequest(desc, s, 0).createFont(desc.verticalLayout);
    if (!font)
        return nullptr;
    SVxTextLayoutOptions options;
    options.flags.wrapMode = VxNoWrap;
    options.flags.alignment = horizontalAlignment(desc.textAlign) | VxAlignTop;
    options.flags.underline = desc.underline ? 1 : 0;
    options.lineSpacing = desc.lineSpacing * s;
    const CVxRefPtr<CVxTextLayoutSpanList> spans = buildCaptionSpanList(desc.spans);
    return CVxRefPtr<CVxTextLayout>(
        VxCreateTextLayout(text, font.get(), options, 1, 1, layoutFlags(desc), spans.get()));
}

SVxRectF grown(const SVxRectF& rect, float marginX, float marginY)
{
    return { rect.left - marginX, rect.top + marginY, rect.right + marginX, rect.bottom - marginY };
}

// A size anchored at the track's position by its alignments.
SVxRectF anchored(const SVxTextTrackDesc& desc, float width, float height)
{
    float left = desc.posX - width / 2;
    if (desc.alignX == 1)
        left = desc.posX;
    else if (desc.alignX == 2)
        left = desc.posX - width;
    float bottom = desc.posY - height / 2;
    if (desc.alignY == 1)
        bottom = desc.posY;
    else if (desc.alignY == 2)
        bottom = desc.posY - height;
    return { left, bottom + height, left + width, bottom };
}

} // namespace

CVxRefPtr<CVxTextLayout> buildCaptionTextLayout(
    const SVxTextTrackDesc& desc, const CVxString& text, const SVxRectF* frame)
{
    // Scene lengths are layout lengths times height / 256: without a height there is no scale.
    if (!(desc.height > 0))
        return nullptr;
    const float s = kLayoutFontSize / desc.height;
    if (!desc.frameCaption)
        return freeCaptionLayout(desc, text, s);
    if (!frame)
        return nullptr;
    return frameCaptionLayout(desc, text, *frame, s);
}

SVxRectF getFrameCaptionRects(const CVxString& text, const SVxTextTrackDesc& desc, const SVxRectF& textFrame,
    float outlineWidth, SVxRectF* glyphRect)
{
    const SVxRectF none { 0, 0, 0, 0 };
    if (glyphRect)
        *glyphRect = none;
    const CVxRefPtr<CVxTextLayout> layout = buildCaptionTextLayout(desc, text, &textFrame);
    if (!layout)
        return none;
    const float fit = layout->renderScale();
    const float toLayout = kLayoutFontSize / (fit * desc.height);
    const CVxRectF box { 0, 0, (textFrame.right - textFrame.left) * toLayout,
        (textFrame.top - textFrame.bottom) * toLayout };
    if (!(box.width > 0) || !(box.height > 0))
        return none;
    const float k = layout->font() ? layout->font()->pixelSize() / kLayoutFontSize : 1;
    float marginX = 0;
    float marginY = 0;
    if (desc.complexRender) {
        marginX = desc.complexRender->marginX * k;
        marginY = desc.complexRender->marginY * k;
    } else if (fit * outlineWidth > 0) {
        marginX = marginY = fit * outlineWidth * 0.5f * k;
    }
    marginX *= fit;
    marginY *= fit;
    if (glyphRect)
        *glyphRect = grown(MapStoryboardTextRect(layout->getGlyphBounds(), box, textFrame), marginX, marginY);
    return grown(MapStoryboardTextRect(layout->boundingRect(), box, textFrame), marginX, marginY);
}

SVxRectF getFreeCaptionRects(
    const CVxString& text, const SVxTextTrackDesc& desc, float outlineWidth, SVxRectF* glyphRect)
{
    const SVxRectF none { 0, 0, 0, 0 };
    if (glyphRect)
        *glyphRect = none;
    const CVxRefPtr<CVxTextLayout> layout = buildCaptionTextLayout(desc, text, nullptr);
    if (!layout)
        return none;
    const float toScene = desc.height / kLayoutFontSize;
    const CVxRectF typographic = layout->boundingRect();
    const CVxRectF glyphs = layout->getGlyphBounds();
    SVxRectF typographicRect;
    SVxRectF glyphsRect;
    if (desc.useTypographicConstraint) {
        typographicRect = anchored(desc, typographic.width * toScene, typographic.height * toScene);
        glyphsRect = MapStoryboardTextRect(glyphs, typographic, typographicRect);
    } else {
        glyphsRect = anchored(desc, glyphs.width * toScene, glyphs.height * toScene);
        typographicRect = MapStoryboardTextRect(typographic, glyphs, glyphsRect);
    }
    float marginX = 0;
    float marginY = 0;
    if (desc.complexRender) {
        marginX = desc.complexRender->marginX;
        marginY = desc.complexRender->marginY;
    } else if (outlineWidth > 0) {
        marginX = marginY = outlineWidth * 0.5f;
    }
    if (glyphRect)
        *glyphRect = grown(glyphsRect, marginX, marginY);
    return grown(typographicRect, marginX, marginY);
}
