/*
 * Decides whether two template records for captions, compound captions, stickers or their parts
 * hold the same content, field by field and without changing either. Caption and compound caption
 * comparisons go down into spans or text items and into nested records of their own type, so
 * equality covers the whole tree. Numbers must match exactly, with no tolerance. A field added to
 * one of the structs has to be added to its operator here too, or records that differ only in that
 * field will compare equal.
 */
#include "SVxTemplateCaptionDesc.h"

#include <algorithm>
#include <iterator>

// std::variant checks which alternative is held before it compares values, so a span holding int 1
// differs from one holding float 1.0f, while two empty values are equal.
bool SVxTemplateSpanDesc::operator==(const SVxTemplateSpanDesc& other) const
{
    return type == other.type && start == other.start && end == other.end && value == other.value;
}

// Position counts as content here, and getCaptions writes it into the stored record: a copy taken
// while trackIndex was -1 no longer equals the original once getCaptions has set that to 0.
bool SVxTemplateCaptionDesc::operator==(const SVxTemplateCaptionDesc& other) const
{
    // The colours are C arrays, on which == would compare addresses, hence std::equal over the
    // elements. The spans and nestedCaptions vectors compare by length and then pairwise, so the
    // same spans in another order differ. nestedCaptions leads back into this operator and ends at
    // records whose nested list is empty.
    return trackIndex == other.trackIndex && clipIndex == other.clipIndex && fillClip == other.fillClip
        && themeRole == other.themeRole && fillTimeline == other.fillTimeline && defType == other.defType
        && text == other.text && inPoint == other.inPoint && duration == other.duration && anchorX == other.anchorX
        && anchorY == other.anchorY && scaleX == other.scaleX && scaleY == other.scaleY && rotation == other.rotation
        && tx == other.tx && ty == other.ty && zValue == other.zValue && font == other.font
        && fontSize == other.fontSize && bold == other.bold && italic == other.italic && underline == other.underline
        && verticalLayout == other.verticalLayout && align == other.align && shadow == other.shadow
        && shadowOffsetX == other.shadowOffsetX && shadowOffsetY == other.shadowOffsetY
        && shadowFeather == other.shadowFeather && outline == other.outline && outlineWidth == other.outlineWidth
        && letterSpacingType == other.letterSpacingType && letterSpacing == other.letterSpacing
        && lineSpacing == other.lineSpacing && defStyleId == other.defStyleId && defContextId == other.defContextId
        && defRendererId == other.defRendererId && defAnimationId == other.defAnimationId
        && defInAnimationId == other.defInAnimationId && defOutAnimationId == other.defOutAnimationId
        && animationPeroid == other.animationPeroid && inAnimationDuration == other.inAnimationDuration
        && outAnimationDuration == other.outAnimationDuration && opacity == other.opacity && bgRadius == other.bgRadius
        && clipAffinity == other.clipAffinity && isLyrics == other.isLyrics && replaceId == other.replaceId
        && fxGroup == other.fxGroup && refImgCenter == other.refImgCenter && bestSeekTime == other.bestSeekTime
        && displayName == other.displayName && spans == other.spans && params == other.params
        && nestedCaptions == other.nestedCaptions
        && std::equal(std::begin(color), std::end(color), std::begin(other.color))
        && std::equal(std::begin(shadowColor), std::end(shadowColor), std::begin(other.shadowColor))
        && std::equal(std::begin(outlineColor), std::end(outlineColor), std::begin(other.outlineColor))
        && std::equal(
            std::begin(secondaryOutlineColor), std::end(secondaryOutlineColor), std::begin(other.secondaryOutlineColor))
        && std::equal(std::begin(bgColor), std::end(bgColor), std::begin(other.bgColor));
}

bool SVxTemplateCaptionItemDesc::operator==(const SVxTemplateCaptionItemDesc& other) const
{
    // Nothing records whether the template gave a colour, so an item left at the default 1, 1, 1,
    // 1 equals one that was given these values.
    return text == other.text && font == other.font
        && std::equal(std::begin(color), std::end(color), std::begin(other.color));
}

// As with captions, getCompoundCaptions changes the stored track and clip indexes and thereby the
// result of a comparison with an earlier copy.
bool SVxTemplateCompoundCaptionDesc::operator==(const SVxTemplateCompoundCaptionDesc& other) const
{
    return fillClip == other.fillClip && themeRole == other.themeRole && fillTimeline == other.fillTimeline
        && trackIndex == other.trackIndex && clipIndex == other.clipIndex && inPoint == other.inPoint
        && duration == other.duration && anchorX == other.anchorX && anchorY == other.anchorY
        && scaleX == other.scaleX && scaleY == other.scaleY && rotation == other.rotation && tx == other.tx
        && ty == other.ty && zValue == other.zValue && defStyleId == other.defStyleId && opacity == other.opacity
        && clipAffinity == other.clipAffinity && replaceId == other.replaceId && fxGroup == other.fxGroup
        && bestSeekTime == other.bestSeekTime && displayName == other.displayName
        && captionItems == other.captionItems && params == other.params
        && nestedCompoundCaptions == other.nestedCompoundCaptions;
}

// A sticker record has no track or clip index, so equal stickers may belong to different tracks or
// clips.
bool SVxTemplateStickerDesc::operator==(const SVxTemplateStickerDesc& other) const
{
    // The scale factors are compared one by one, not as a product: scale 2 with seperatedScaleX 1
    // differs from scale 1 with seperatedScaleX 2.
    return fillClip == other.fillClip && themeRole == other.themeRole && fillTimeline == other.fillTimeline
        && defType == other.defType && inPoint == other.inPoint && duration == other.duration
        && scale == other.scale && seperatedScaleX == other.seperatedScaleX
        && seperatedScaleY == other.seperatedScaleY && rotation == other.rotation && tx == other.tx
        && ty == other.ty && zValue == other.zValue && horizontalFlip == other.horizontalFlip
        && verticalFlip == other.verticalFlip && defPackageId == other.defPackageId
        && customSource == other.customSource && volume == other.volume && opacity == other.opacity
        && clipAffinity == other.clipAffinity && replaceId == other.replaceId && fxGroup == other.fxGroup
        && defAnimationId == other.defAnimationId && defInAnimationId == other.defInAnimationId
        && defOutAnimationId == other.defOutAnimationId && animationPeroid == other.animationPeroid
        && inAnimationDuration == other.inAnimationDuration && outAnimationDuration == other.outAnimationDuration
        && bestSeekTime == other.bestSeekTime && displayName == other.displayName && params == other.params;
}
