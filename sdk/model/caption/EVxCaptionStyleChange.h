/*
 * Defines a 32-bit mask in which changes add up with bitwise or: alignment and font size together
 * give 0x2 | 0x100000 = 0x100002.
 */
#pragma once

#include <cstdint>

// The style properties a user changed on a caption, one bit each; re-applying a style keeps exactly
// the properties whose bits are set.
enum EVxCaptionStyleChange : std::uint32_t {
    // Each value must stay a distinct power of two, or changing one property would also mark
    // another as changed.
    VxCaptionChangedVerticalLayout = 0x1,
    VxCaptionChangedAlignment = 0x2,
    VxCaptionChangedWeight = 0x4,
    VxCaptionChangedItalic = 0x8,
    VxCaptionChangedUnderline = 0x10,
    VxCaptionChangedLetterSpacingType = 0x20,
    VxCaptionChangedLetterSpacing = 0x40,
    VxCaptionChangedLineSpacing = 0x80,
    VxCaptionChangedTextColor = 0x100,
    VxCaptionChangedSecondaryColor = 0x200,
    VxCaptionChangedBackgroundColor = 0x400,
    VxCaptionChangedBackgroundRadius = 0x800,
    VxCaptionChangedDrawOutline = 0x1000,
    VxCaptionChangedOutlineColor = 0x2000,
    VxCaptionChangedOutlineWidth = 0x4000,
    VxCaptionChangedSecondaryOutlineColor = 0x8000,
    VxCaptionChangedDrawShadow = 0x10000,
    VxCaptionChangedShadowColor = 0x20000,
    VxCaptionChangedShadowOffset = 0x40000,
    VxCaptionChangedShadowFeather = 0x80000,
    VxCaptionChangedFontSize = 0x100000,
    VxCaptionChangedScale = 0x200000,
    VxCaptionChangedTranslation = 0x400000,
    VxCaptionChangedFont = 0x800000,
    VxCaptionChangedElegantTextHeight = 0x1000000,
    VxCaptionChangedPadding = 0x2000000,
    // This is bit 26, so the next free value is 0x8000000 and five bits remain in the 32-bit type.
    VxCaptionChangedComplexRender = 0x4000000,
};
