/*
 * Compares the parts of a track field by field, from single effects and transitions up to whole
 * video and audio tracks. A track comparison goes down through its vectors, which check their
 * sizes and then their elements in order, so equal tracks hold equal clips in the same sequence.
 * The operators are written out by hand: a field added to one of these structs has no effect on
 * equality until it is added to its operator too.
 */
#include "SVxTemplateTrackDesc.h"

#include <algorithm>
#include <iterator>

// Equality rests on these four texts, the same four that the clip reader fills for an audio
// effect.
bool SVxTemplateAudioFxDesc::operator==(const SVxTemplateAudioFxDesc& other) const
{
    return defType == other.defType && defName == other.defName && replaceId == other.replaceId
        && displayName == other.displayName;
}

bool SVxTemplateClipDesc::operator==(const SVxTemplateClipDesc& other) const
{
    // Real numbers are compared exactly, so a speed of 1 and one of 1.001 differ. The region and
    // colour arrays go through std::equal because == on built-in arrays compares addresses, not
    // contents. The chain stops at the first difference, so the long caption, sticker and video
    // effect lists are reached when all before them matches.
    return source == other.source && isTimelineClip == other.isTimelineClip && timelineClipAR == other.timelineClipAR
        && themeRole == other.themeRole && trimIn == other.trimIn && trimOut == other.trimOut
        && inPoint == other.inPoint && outPoint == other.outPoint && needReverse == other.needReverse
        && canReplace == other.canReplace && volume == other.volume && volumeType == other.volumeType
        && speed == other.speed && curvesSpeedString == other.curvesSpeedString
        && curveSpeedType == other.curveSpeedType && keepAudioPitch == other.keepAudioPitch
        && audioFadeInDuration == other.audioFadeInDuration && audioFadeOutDuration == other.audioFadeOutDuration
        && extraRotation == other.extraRotation && freezeFrame == other.freezeFrame && reverse == other.reverse
        && audioFxs == other.audioFxs && rawImgWidth == other.rawImgWidth && rawImgHeight == other.rawImgHeight
        && std::equal(std::begin(startROI), std::end(startROI), std::begin(other.startROI))
        && std::equal(std::begin(endROI), std::end(endROI), std::begin(other.endROI))
        && motionAnimationEnabled == other.motionAnimationEnabled && motionMode == other.motionMode
        && blendingMode == other.blendingMode && rawVideoFx == other.rawVideoFx && refImgWidth == other.refImgWidth
        && refImgHeight == other.refImgHeight && refImgFillMode == other.refImgFillMode
        && refImgBgBlurRadius == other.refImgBgBlurRadius
        && std::equal(std::begin(refImgBgColor), std::end(refImgBgColor), std::begin(other.refImgBgColor))
        && clipGroup == other.clipGroup && bestSeekTime == other.bestSeekTime && wrapMode == other.wrapMode
        && displayName == other.displayName && captions == other.captions
        && compoundCaptions == other.compoundCaptions && stickers == other.stickers && videoFxs == other.videoFxs
        && positioner == other.positioner && volumeFxParams == other.volumeFxParams;
}

bool SVxTemplateAudioClipDesc::operator==(const SVxTemplateAudioClipDesc& other) const
{
    // The place on the track counts: the same media moved to another inPoint is a different clip.
    return source == other.source && trimIn == other.trimIn && trimOut == other.trimOut && inPoint == other.inPoint
        && outPoint == other.outPoint && canReplace == other.canReplace && volume == other.volume
        && volumeType == other.volumeType && speed == other.speed && curvesSpeedString == other.curvesSpeedString
        && keepAudioPitch == other.keepAudioPitch && fadeInDuration == other.fadeInDuration
        && fadeOutDuration == other.fadeOutDuration && audioFxs == other.audioFxs && clipGroup == other.clipGroup
        && displayName == other.displayName && volumeFxParams == other.volumeFxParams;
}

bool SVxTemplateTransitionDesc::operator==(const SVxTemplateTransitionDesc& other) const
{
    // srcIndex is part of the value, so the same transition after clip 1 instead of clip 0 is
    // unequal.
    return srcIndex == other.srcIndex && defType == other.defType && defName == other.defName
        && duration == other.duration && matchMode == other.matchMode && replaceId == other.replaceId
        && displayName == other.displayName;
}

bool SVxTemplateTrackDesc::operator==(const SVxTemplateTrackDesc& other) const
{
    // Elements are matched by position: the same two clips in swapped order make the tracks
    // unequal.
    return volume == other.volume && clips == other.clips && transitions == other.transitions
        && captions == other.captions && compoundCaptions == other.compoundCaptions && stickers == other.stickers
        && trackVideoFxs == other.trackVideoFxs;
}

bool SVxTemplateAudioTrackDesc::operator==(const SVxTemplateAudioTrackDesc& other) const
{
    return volume == other.volume && clips == other.clips && transitions == other.transitions;
}
