// What the edit commands ask of the rows' views, of the model objects behind them and of the
// selection. A row whose views a command changes repaints: undo and redo run with the pointer
// elsewhere, and nothing else would draw the row again.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <algorithm>
#include <utility>

// Translates the base view types the edit commands hold into CTNClipData and passes each request
// on to the named row, the manager or the view itself. A null row is tolerated throughout: queries
// answer 0, -1 or null, and changes do nothing. Selection entries are dropped before a view leaves
// its row. Three notices (clicked, deleted, added) pass through sendOrHold, which queues them
// while m_editGroupDepth is above zero; endEditGroup sends the queue when the outermost group
// closes. The ratio signals are emitted at once, even inside a group.
QSharedPointer<CTNClipData> CTNTrackListWidget::clipDataOf(const TNClipViewPtr& view)
{
    // The cast is unchecked, so the view must really be a CTNClipData. The result shares ownership
    // with the argument, and null stays null.
    return qSharedPointerCast<CTNClipData>(view);
}

CTNClipData* CTNTrackListWidget::clipDataOf(STNClipViewFields* view)
{
    // Unchecked like the shared form above, and it takes no ownership.
    return static_cast<CTNClipData*>(view);
}

int CTNTrackListWidget::getClipCount(CTNTrackWidget* row) const
{
    return row ? row->getClipCount() : 0;
}

TNClipViewPtr CTNTrackListWidget::getClipDataByIndex(CTNTrackWidget* row, int index) const
{
    return row ? row->getSharedClipDataByIndex(index) : nullptr;
}

int CTNTrackListWidget::indexOfClipData(CTNTrackWidget* row, const STNClipViewFields* view) const
{
    return row ? row->indexOfClipData(view) : -1;
}

void CTNTrackListWidget::insertClipData(CTNTrackWidget* row, int index, const TNClipViewPtr& view)
{
    if (!row)
        return;
    row->insertClipData(index, clipDataOf(view));
    row->update();
}

void CTNTrackListWidget::insertClipDataAtTime(CTNTrackWidget* row, std::int64_t time, const TNClipViewPtr& view)
{
    if (!row)
        return;
    row->insertClipDataAtTime(time, clipDataOf(view));
    row->update();
}

TNClipViewPtr CTNTrackListWidget::takeClipDataAt(CTNTrackWidget* row, int index)
{
    if (!row)
        return nullptr;
    // The local pointer keeps the view alive until the selection has let go of its raw address;
    // the caller then receives that reference.
    const QSharedPointer<CTNClipData> view = row->takeClipDataAt(index);
    m_manager->removeSelectedClipData(view.data());
    row->update();
    return view;
}

void CTNTrackListWidget::shiftClipsLeft(CTNTrackWidget* row, int fromIndex, std::int64_t length)
{
    if (!row)
        return;
    row->shiftClipsLeft(fromIndex, length);
    row->update();
}

void CTNTrackListWidget::shiftClips(CTNTrackWidget* row, int from, int to, std::int64_t delta)
{
    if (!row)
        return;
    row->shiftClips(from, to, delta);
    row->update();
}

TNClipViewPtr CTNTrackListWidget::getTransitionAfterIndex(CTNTrackWidget* row, int index) const
{
    return row ? row->getTransitionAfterIndex(index) : nullptr;
}

void CTNTrackListWidget::refreshTransitions(CTNTrackWidget* row)
{
    if (!row)
        return;
    row->rebuildTransitions();
    row->update();
}

TNClipViewPtr CTNTrackListWidget::copyClipData(const STNClipViewFields& view) const
{
    // Copies the whole derived object, not just the base fields, so the argument must be a
    // CTNClipData. The copy has its own reference count and belongs to no row until it is
    // inserted.
    return QSharedPointer<CTNClipData>::create(static_cast<const CTNClipData&>(view));
}

CTNClip* CTNTrackListWidget::modelClipOf(const STNClipViewFields& view) const
{
    return static_cast<const CTNClipData&>(view).getModelClip();
}

bool CTNTrackListWidget::addModelObject(CTNTrackWidget* row, const TNClipViewPtr& view)
{
    // Keyframes are refreshed only after the row reports that the model object was made. With a
    // null row or a failed creation the view stays as it was and the caller gets false.
    if (!row || !row->createModelObject(clipDataOf(view), m_timeline.data()))
        return false;
    clipDataOf(view)->refreshKeyframes();
    return true;
}

void CTNTrackListWidget::removeClipData(CTNTrackWidget* row, const TNClipViewPtr& view, bool keepGap)
{
    if (!row)
        return;
    // Deselect first: the selection works with raw pointers, and the row may let go of the view in
    // the next call.
    m_manager->removeSelectedClipData(clipDataOf(view).data());
    row->removeModelObject(clipDataOf(view), keepGap, m_timeline.data());
}

void CTNTrackListWidget::removeAllClipData(CTNTrackWidget* row)
{
    if (!row)
        return;
    // This walks the row's own list of views, so it has to run before the row is emptied.
    for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
        m_manager->removeSelectedClipData(view.data());
    row->removeAllModelObjects(m_timeline.data());
}

void CTNTrackListWidget::retainImageThumbnail(const QString& path)
{
    m_manager->addImageThumbnail(path);
}

void CTNTrackListWidget::releaseImageThumbnail(const QString& path)
{
    m_manager->releaseImageThumbnail(path);
}

QString CTNTrackListWidget::footageIdOf(const STNClipViewFields& view) const
{
    return static_cast<const CTNClipData&>(view).getFootageId();
}

void CTNTrackListWidget::setFootageId(STNClipViewFields* view, const QString& footageId)
{
    if (view)
        clipDataOf(view)->setFootageId(footageId);
}

void CTNTrackListWidget::clearSelection()
{
    m_manager->clearSelection();
}

void CTNTrackListWidget::addSelectedClipData(STNClipViewFields* view)
{
    if (view)
        m_manager->addSelectedClipData(clipDataOf(view));
}

bool CTNTrackListWidget::isTimelineAllTrackEmpty() const
{
    return m_manager->isAllTracksEmpty();
}

void CTNTrackListWidget::setTimelineAllTrackIsEmpty(bool empty)
{
    m_manager->setAllTracksEmpty(empty);
}

bool CTNTrackListWidget::mainTrackMuted() const
{
    return m_manager->m_mainTrackMuted;
}

void CTNTrackListWidget::emitClipClicked(STNClipViewFields* view)
{
    // Null is a valid value here and is sent on as a click on no clip.
    sendOrHold({ EHeldNotice::ClipClicked, view ? clipDataOf(view) : nullptr });
}

void CTNTrackListWidget::emitDeleteClip()
{
    sendOrHold({ EHeldNotice::DeleteClip, nullptr });
}

void CTNTrackListWidget::emitAddClipFinished()
{
    sendOrHold({ EHeldNotice::AddClipFinished, nullptr });
}

void CTNTrackListWidget::endEditGroup()
{
    // An unmatched call is ignored, and closing an inner group only lowers the depth. With depth 2
    // the first call leaves 1 and sends nothing; the second reaches 0 and sends.
    if (m_editGroupDepth == 0 || --m_editGroupDepth > 0)
        return;
    // The queue is moved out before the first signal goes out. A slot that opens a new group and
    // holds a notice therefore appends to the emptied member, not to the list being walked.
    for (const SHeldNotice& notice : std::exchange(m_heldNotices, {}))
        send(notice);
}

void CTNTrackListWidget::sendOrHold(const SHeldNotice& notice)
{
    if (m_editGroupDepth == 0) {
        send(notice);
        return;
    }
    // One notice per kind is kept, the latest, and it moves to the end. Clicked A, deleted,
    // clicked B leaves deleted, clicked B.
    m_heldNotices.erase(std::remove_if(m_heldNotices.begin(), m_heldNotices.end(),
                            [&](const SHeldNotice& held) { return held.kind == notice.kind; }),
        m_heldNotices.end());
    m_heldNotices.append(notice);
}

void CTNTrackListWidget::send(const SHeldNotice& notice)
{
    switch (notice.kind) {
    case EHeldNotice::ClipClicked:
        // A held view that a later edit of the group deleted is no longer the clicked one.
        emit m_manager->signalClipClicked(notice.clicked.data());
        return;
    case EHeldNotice::DeleteClip:
        emit m_manager->signalDeleteClip();
        return;
    case EHeldNotice::AddClipFinished:
        // This signal belongs to the list itself; the other two are emitted on the manager.
        emit addClipFinished();
        return;
    }
}

void CTNTrackListWidget::emitUpdateRatioState(const QString& ratioName, bool enabled)
{
    emit m_manager->signal_updateRatioState(ratioName, enabled);
}

void CTNTrackListWidget::emitChangeTimelineRatio(const QString& ratioName)
{
    emit m_manager->signal_changeTimelineRatio(ratioName);
}
