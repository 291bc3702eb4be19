// The model objects behind a row's views: clips of its track, transitions at its joins, timeline
// effects.
#include "CTNTrackWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTrack.h"
#include "CTNVideoTransition.h"
#include "TNTimeUnits.h"

namespace {

void takeModelTimes(const CTNClip& clip, CTNClipData& view)
{
    view.setTimeRange(tnUsToMs(clip.getInPoint()), tnUsToMs(clip.getOutPoint()), false);
    view.trimIn = tnUsToMs(clip.getTrimIn());
    view.trimOut = tnUsToMs(clip.getTrimOut());
}

} // namespace

bool CTNTrackWidget::createModelObject(const QSharedPointer<CTNClipData>& view, CTNTimeline* timeline)
{
    if (!view)
        return false;
    if (view->isClip()) {
        const int index = indexOfClipData(view.data());
        if (!m_track || index < 0 || !acceptsClip(*view))
            return false;
        const std::int64_t trimIn = tnMsToUs(view->trimIn);
        const std::int64_t trimOut = tnMsToUs(view->trimOut);
        CTNClip* clip = nullptr;
        if (m_trackType != kMainRow)
            clip = m_track->addClip(view->filePath, tnMsToUs(view->inPoint), trimIn, trimOut, view->filePath, QString(),
                QString(), view->displayName);
        else if (index >= m_track->getClipCount())
            clip = m_track->appendClip(view->filePath, trimIn, trimOut);
        else
            clip = m_track->insertClip(view->filePath, trimIn, trimOut, index);
        if (!clip)
            return false;
        clip->setDisplayName(view->displayName);
        m_track->shiftTransitions(index, 1, true);
        takeModelTimes(*clip, *view);
        return true;
    }
    if (view->isTransition()) {
        const int left = indexOfClipData(view->leftItem);
        if (!m_track || left < 0)
            return false;
        const bool builtin = view->kind == STNClipViewFields::kBuiltinTransition;
        CTNVideoTransition* transition = builtin ? m_track->setBuiltinTransition(left, view->builtinTransitionName)
                                                 : m_track->setPackagedTransition(left, view->displayName);
        if (!transition)
            return false;
        transition->setDuration(tnMsToUs(view->trimOut - view->trimIn), 1);
        if (builtin)
            transition->setDisplayName(view->displayName);
        view->hasTransition = true;
        return true;
    }
    if (!view->isTimelineEffect() || !timeline)
        return false;
    CTNTimelineFilter* fx
        = timeline->addBuiltinTimelineVideoFx(tnMsToUs(view->inPoint), tnMsToUs(view->length()), view->displayName);
    if (!fx)
        return false;
    fx->setUiType(view->kind == STNClipViewFields::kTimelineEffect ? 0 : 1);
    view->modelObjects = { fx };
    return true;
}

void CTNTrackWidget::removeModelObject(const QSharedPointer<CTNClipData>& view, bool keepGap, CTNTimeline* timeline)
{
    if (!view)
        return;
    if (view->isTransition()) {
        const int left = indexOfClipData(view->leftItem);
        if (m_track && left >= 0 && m_track->getTransitionBySourceClipIndex(left))
            m_track->setBuiltinTransition(left, QString());
        view->hasTransition = false;
        return;
    }
    const int index = indexOfClipData(view.data());
    if (index < 0)
        return;
    takeClipDataAt(index);
    if (view->isClip()) {
        const bool gapKept = m_trackType == kAudioRow || (m_trackType == kVideoRow && keepGap);
        if (m_track && m_track->removeClip(index, gapKept))
            m_track->shiftTransitions(index, 1, false);
        if (!gapKept)
            shiftClipsLeft(index, view->length());
        rebuildTransitions();
        return;
    }
    for (const QPointer<QObject>& object : qAsConst(view->modelObjects))
        if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data()); fx && timeline)
            timeline->removeTimelineVideoFx(fx);
    view->modelObjects.clear();
}

void CTNTrackWidget::removeAllModelObjects(CTNTimeline* timeline)
{
    // The lists change under each removal: it works on copies.
    for (const QSharedPointer<CTNClipData>& transition : QList<QSharedPointer<CTNClipData>>(m_transitionList))
        removeModelObject(transition, true, timeline);
    m_transitionList.clear();
    for (const QSharedPointer<CTNClipData>& view : QList<QSharedPointer<CTNClipData>>(m_clipList))
        removeModelObject(view, true, timeline);
}
