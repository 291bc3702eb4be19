// Older drafts keep captions and stickers on tracks of their own, over placeholder clips; the
// editor keeps them above all tracks, ordered by z value.
#include "CTNEngineManager.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "ITNEffectWrappers.h"
#include "ITNTimelineWrappers.h"
#include "TNTimelineAccess_p.h"

#include <vector>

namespace {

// A track whose first clip carries a caption, compound caption or sticker; the background track
// never is one.
bool isObjectTrack(const ITNTimelineWrappers& wrappers, const CTNTrack* track)
{
    const CTNClip* first = track && wrappers.clipCount(*track) > 0 ? wrappers.clip(*track, 0) : nullptr;
    return first && wrappers.carriedKind(*first) != 0;
}

} // namespace

bool CTNEngineManager::changeTrackEffectToTimelineEffect(CTNTimeline* timeline, bool* changed)
{
    const ITNTimelineWrappers* wrappers = timelineWrappers();
    const ITNEffectWrappers* effects = effectWrappers();
    if (!timeline || !wrappers || !effects)
        return false;
    bool ignored = false;
    bool& anyChanged = changed ? *changed : ignored;
    anyChanged = false;
    if (const CVxRefPtr<CVxProjTimeline> sdkTimeline = vxsTimelineOf(timeline))
        sdkTimeline->setEnableZOrder(true);

    // The objects of the n-th such track come to z value n; their track goes.
    std::vector<int> objectTracks;
    for (int index = 1; index < wrappers->trackCount(*timeline, true); ++index) {
        if (isObjectTrack(*wrappers, wrappers->track(*timeline, true, index)))
            objectTracks.push_back(index);
    }
    int zValue = int(objectTracks.size());
    for (CTNTimelineFilter* fx : wrappers->timelineFxs(*timeline))
        effects->setZValue(*fx, zValue++);
    if (objectTracks.empty())
        return true;

    anyChanged = true;
    const CVxMessageLogger log;
    // The last first, so that the indices of those still to go stay.
    for (auto index = objectTracks.rbegin(); index != objectTracks.rend(); ++index) {
        if (!wrappers->removeVideoTrack(*timeline, *index)) {
            log.error("changeTrackEffectToTimelineEffect::removeVideoTrack[%d] failed!", *index);
            return false;
        }
    }
    if (!resetTimelineUiIndex(timeline, false)) {
        log.error("changeTrackEffectToTimelineEffect::resetTimelineUiIndex failed!");
        return false;
    }
    return true;
}
