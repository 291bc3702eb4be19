/*
 * Copies the phase settings of the character animation active at the frame's time into timing,
 * which is left untouched whenever the result is false.
 */
#include "VxCaptionAnimationTiming.h"

#include "CVxStoryboardTextDesc.h"
#include "VxTextTrackPreparation.h"

bool CaptionAnimationTiming(const SVxStoryboardRenderParams& renderParams, const CVxStoryboardTextDesc& description,
    SVxCaptionAnimationTiming& timing)
{
    const SVxStoryboardTextAnimationEntry* entry = nullptr;
    // entry is read right after, so a true result must mean that it was set.
    if (!description.charAnimation || !FindActiveAnimationDesc(renderParams, description, &entry))
        return false;
    const CVxStoryboardCharAnimationDesc* animation = entry->charAnimation.get();
    if (!animation)
        return false;
    timing.kind = animation->phaseMode;
    timing.duration = animation->phaseTime;
    timing.glyphStep = animation->maxPhaseDiff;
    timing.extraSteps = animation->paddingTime;
    timing.captionRole = animation->captionRole;
    return true;
}
