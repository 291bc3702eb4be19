#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"

namespace {

constexpr int kMainTrack = 1;
constexpr std::int64_t kRestoredTransitionLength = 1000000;
constexpr int kMatchTransitionLength = 1;

} // namespace

void CTNTimeline::setPreviewMode(bool on)
{
    m_previewMode = on;
    if (on)
        return;
    clearPreviewObjects();
    m_previewStart = -1;
}

void CTNTimeline::setReplacedTransition(const QString& nameOrPackageId, const QString& displayName, bool builtin)
{
    m_replacedTransitionId = nameOrPackageId;
    m_replacedTransitionDisplayName = displayName;
    m_replacedTransitionBuiltin = builtin;
}

void CTNTimeline::setReplacedTransitionIndex(int clipIndex)
{
    m_transitionReplaced = true;
    m_replacedTransitionClipIndex = clipIndex;
}

void CTNTimeline::clearPreviewObjects()
{
    const int last = getVideoTrackCount() - 1;
    if (const CTNVideoTrack* track = getVideoTrackByIndex(last); track && track->isTemporary())
        removeVideoTrack(last);
    restoreReplacedTransition();
    CTNTimelineFilter* fx = getFirstTimelineVideoFx();
    while (fx)
        fx = fx->isPreview() ? removeTimelineVideoFx(fx) : getNextTimelineVideoFx(fx);
}

// A built-in transition goes back as built-in: set as packaged, its name would find no package.
void CTNTimeline::restoreReplacedTransition()
{
    CTNVideoTrack* mainTrack = m_videoTracks.size() >= 2 ? getVideoTrackByIndex(kMainTrack) : nullptr;
    if (!mainTrack || mainTrack->getClipCount() <= 1 || !m_transitionReplaced)
        return;
    const int index = m_replacedTransitionClipIndex;
    const CTNTransition* previewed = mainTrack->getTransitionBySourceClipIndex(index);
    const std::int64_t length = previewed ? previewed->getDuration() : kRestoredTransitionLength;
    CTNVideoTransition* restored = m_replacedTransitionBuiltin
        ? mainTrack->setBuiltinTransition(index, m_replacedTransitionId)
        : mainTrack->setPackagedTransition(index, m_replacedTransitionId);
    if (restored) {
        restored->setDuration(length, kMatchTransitionLength);
        restored->setDisplayName(m_replacedTransitionDisplayName);
    }
    m_replacedTransitionId.clear();
    m_replacedTransitionDisplayName.clear();
    m_replacedTransitionBuiltin = false;
    m_transitionReplaced = false;
    m_replacedTransitionClipIndex = 0;
}
