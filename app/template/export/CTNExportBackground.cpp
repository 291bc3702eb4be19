/*
 * Shortens the black clip of track 0 to one frame for an export and gives it its length back
 * afterwards. leaveOut checks the whole timeline before it changes anything. From then on the
 * guarded clip pointer marks the change as pending, and bringBack undoes it with the saved
 * trim-out point.
 */
#include "CTNExportBackground.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"

namespace {

bool everyClipDrawsNormally(const CTNTimeline& timeline)
{
    // Track 0 is the background itself, so the search starts at 1.
    for (int track = 1; track < timeline.getVideoTrackCount(); ++track) {
        const CTNVideoTrack* clips = timeline.getVideoTrackByIndex(track);
        for (int index = 0; clips && index < clips->getClipCount(); ++index) {
            const auto* video = qobject_cast<const CTNVideoClip*>(clips->getClipByIndex(index));
            if (video && video->getBlendingMode() > 0)
                return false;
        }
    }
    return true;
}

} // namespace

void CTNExportBackground::leaveOut(CTNTimeline* timeline)
{
    // Without this, a second call would save the shortened trim-out point as the original one.
    bringBack();
    const CTNVideoTrack* background = timeline ? timeline->getVideoTrackByIndex(0) : nullptr;
    CTNClip* black = background && background->getClipCount() == 1 ? background->getClipByIndex(0) : nullptr;
    if (!black || black->getFilePath() != CTNEngineManager::getDefaultBlackImagePath()
        || timeline->getFirstTimelineVideoFx() || !everyClipDrawsNormally(*timeline))
        return;
    const SVxRational rate = timeline->getFrameRate();
    // One frame in microseconds, rounded down: 30/1 gives 33333, 30000/1001 gives 33366. A rate
    // without a positive numerator counts as 25 fps, 40000.
    const std::int64_t frame = rate.num > 0 ? std::int64_t(1000000) * rate.den / rate.num : 40000;
    m_trimOut = black->getTrimOut();
    black->changeTrimOutPoint(black->getTrimIn() + frame, false);
    m_clip = black;
}

void CTNExportBackground::bringBack()
{
    // Null when the clip has been deleted meanwhile or nothing was shortened, so repeated calls do
    // no harm.
    if (CTNClip* black = m_clip.data())
        black->changeTrimOutPoint(m_trimOut, false);
    m_clip = nullptr;
}
