/*
 * Switches a transition between two durations and has the panel show the result. The transition is
 * looked up by track and clip index on each run, so no pointer to it is kept between undo and
 * redo.
 */
#include "CTNCmdTransEdit.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"

CTNCmdTransEdit::CTNCmdTransEdit(ITNTransitionEditPanel* panel, int trackIndex, int clipIndex,
    std::int64_t oldDuration, std::int64_t newDuration, std::int64_t sliderMaximum, int matchMode)
    : m_clipIndex(clipIndex)
    , m_trackIndex(trackIndex)
    , m_oldDuration(oldDuration)
    , m_newDuration(newDuration)
    , m_sliderMaximum(sliderMaximum)
    , m_matchMode(matchMode)
    , m_panel(panel)
{
}

CTNCmdTransEdit::~CTNCmdTransEdit() = default;

bool CTNCmdTransEdit::redo()
{
    // Before any undo this succeeds without touching the model; afterwards it fails if the
    // transition cannot be found.
    return !m_undone || applyDuration(m_newDuration);
}

void CTNCmdTransEdit::undo()
{
    applyDuration(m_oldDuration);
    m_undone = true;
}

bool CTNCmdTransEdit::applyDuration(std::int64_t duration)
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(m_trackIndex) : nullptr;
    // The clip index is checked before the track is asked for the transition behind that clip.
    CTNTransition* transition
        = track && track->getClipByIndex(m_clipIndex) ? track->getTransitionBySourceClipIndex(m_clipIndex) : nullptr;
    if (!transition)
        return false;
    transition->setDuration(duration, m_matchMode);
    if (m_panel) {
        const auto* video = qobject_cast<CTNVideoTransition*>(transition);
        // A transition that is not a video one is shown with an empty name.
        m_panel->setTransition(transition, video ? video->getDisplayName() : QString(), m_sliderMaximum);
        m_panel->emitTransitionParamChange();
    }
    return true;
}
