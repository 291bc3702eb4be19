/*
 * Resolves a source index at a stream time to a clip and, through that clip's callback, to the
 * filter acting as its positioner, leaving out untouched when the result is missing.
 */
#include "VxFindClipPositioner.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimeline.h"
#include "SVxClipCallback.h"

#include <vector>

EVxPositionerLookup VxFindClipPositioner(
    const CVxEngineTimeline& timeline, std::int32_t sourceIndex, std::int64_t t, SVxClipPositioner* out)
{
    std::vector<CVxEngineClip*> clips;
    timeline.videoClipsAt(t, &clips, nullptr);
    if (sourceIndex < 0 || std::size_t(sourceIndex) >= clips.size())
        return VxPositionerMissing;
    CVxEngineClip* clip = clips[std::size_t(sourceIndex)];
    SVxClipCallback* callback = clip->clipCallback;
    std::int64_t itemId = -1;
    if (!callback || !callback->getPropertyFxId(&itemId) || itemId < 0)
        return VxPositionerMissing;
    // Written before the effect is read, so an invalid result still carries the clip and item id.
    out->clip = clip;
    out->itemId = itemId;
    if (!callback->getFilterInfo(itemId, &out->info, true) || out->info.effectName.isEmpty())
        return VxPositionerInvalid;
    out->start = out->info.clipTrimUsed ? clip->sequenceIn : clip->effectiveStart;
    out->end = out->info.clipTrimUsed ? clip->sequenceOut : clip->effectiveEnd;
    return VxPositionerFound;
}
