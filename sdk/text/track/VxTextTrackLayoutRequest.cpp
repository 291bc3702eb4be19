/*
 * Turns a storyboard text description into a request for the layout engine, converting spacings
 * and box sizes to the fixed layout font size. The outer alignment is worked out before the inner
 * one, which may fall back on it.
 */
#include "VxTextTrackLayoutRequest.h"

#include "CVxStoryboardTextDesc.h"
#include "VxCaptionSpanLayout.h"

namespace {

constexpr float kLayoutFontSize = 256;

std::uint32_t alignment(const CVxStoryboardTextDesc& description)
{
    std::uint32_t horizontal = VxAlignLeft;
    if (description.textAlign == VxTextAlignRight)
        horizontal = VxAlignRight;
    else if (description.textAlign == VxTextAlignCenter)
        horizontal = VxAlignHCenter;
    // Vertical alignment counts only for frame captions, where any value other than top or bottom
    // centres the text. An unrecognised horizontal value has already become left.
    if (!description.frameCaption || description.textVertAlign == VxTextAlignTop)
        return horizontal | VxAlignTop;
    return horizontal | (description.textVertAlign == VxTextAlignBottom ? VxAlignBottom : VxAlignVCenter);
}

std::uint32_t innerAlignment(const CVxStoryboardTextDesc& description, std::uint32_t alignment)
{
    switch (description.innerTextAlign) {
    case VxTextAlignLeft:
        return VxAlignLeft;
    case VxTextAlignCenter:
        return VxAlignHCenter;
    case VxTextAlignRight:
        return VxAlignRight;
    default:
        // Without an inner alignment of its own, the text takes the low three bits of the outer
        // one.
        return alignment & 0x7;
    }
}

} // namespace

void FillTextLayoutRequest(
    const CVxString& text, const CVxStoryboardTextDesc& description, float scale, SVxTextLayoutRequest& request)
{
    // A zero, negative or NaN scale becomes 1, so the divisions below stay valid.
    const float s = scale > 0 ? scale : 1;
    request.text = text;
    SVxTextFontRequest& font = request.font;
    font.family = description.fontFamily;
    font.fontSize = kLayoutFontSize;
    font.disableElegantTextHeight = description.disableElegantTextHeight;
    font.weight = description.weight;
    font.italic = description.italic;
    const bool absolute = description.letterSpacingType == 1;
    font.letterSpacingAbsolute = absolute ? 1 : 0;
    // Absolute spacing is converted from the track's font size to the layout's: 10 at size 64
    // becomes 10 * 256 / 64 = 40. Other spacing, or a font size that is not positive, passes
    // through unchanged.
    font.letterSpacing = absolute && description.fontSize > 0
        ? description.letterSpacing * kLayoutFontSize / float(description.fontSize)
        : description.letterSpacing;
    font.referenceFontSize = absolute ? kLayoutFontSize : 0;
    request.wrapMode = description.frameCaption ? VxWrapAtWordBoundaryOrAnywhere : VxNoWrap;
    request.disableElegantTextHeight = description.disableElegantTextHeight;
    request.underline = description.underline;
    request.vertical = description.verticalLayout;
    request.alignment = alignment(description);
    request.innerAlignment = innerAlignment(description, request.alignment);
    request.lineSpacing = description.lineSpacing / s;
    if (description.frameCaption) {
        request.boxWidth = (description.textFrameRight - description.textFrameLeft) / s;
        // Scene y points up, so top minus bottom is the positive height. A frame 200 high at scale
        // 0.5 gives a box of 400.
        request.boxHeight = (description.textFrameTop - description.textFrameBottom) / s;
    } else {
        request.boxWidth = 1;
        request.boxHeight = 1;
    }
    request.spanList = buildCaptionSpanList(description.spans);
}
