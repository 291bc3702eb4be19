// Materials dragged in from the browser: while the drag moves, the material is a real view in the
// row under the pointer (the main row makes room for it) or the insertion line offers a new row;
// the drop records one add command. The payload names the browser's records, which are taken only
// from the drag under way (CTNDragRegistry): under X11 a drag's source is unknown, so that is also
// how a drag from another program is told apart.
#include "CTNTrackListWidget.h"

#include "CTNDragRegistry.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNCmdAddClips.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNRubberBand.h"
#include "CTNRubberWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNTimeUnits.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <algorithm>

namespace {

// Compared with a greater-than sign before a new video row is made: with 4 further video rows a
// fifth is still allowed, with 5 the drop is refused. Raising it means changing the number in the
// two refusal texts as well.
constexpr int kMostFurtherVideoRowsForDrop = 4;

bool isMedia(const CTNClipData& view)
{
    return view.isClip();
}

// Decides between the two ways of placing a view. Clips in this row lie end to end, so inserting
// or removing one moves its neighbours, while the other rows take a view only where its span is
// free. A null row gives false, so callers may pass the result of a failed lookup.
bool isGaplessMainRow(const CTNTrackWidget* row)
{
    return row && row->getTrackType() == CTNTrackWidget::kMainRow;
}

// The rows that can show a transition preview or take a transition; null gives false here too.
bool isVideoRowKind(const CTNTrackWidget* row)
{
    return row && (row->getTrackType() == CTNTrackWidget::kMainRow || row->getTrackType() == CTNTrackWidget::kVideoRow);
}

// Copies of the records the payload names; empty pieces, and numbers no running drag registered,
// are passed over.
QList<STNAssetItemInfo> draggedRecords(const QMimeData* data)
{
    const QString format = QString::fromLatin1(CTNDragRegistry::kMimeFormat);
    // An empty list is the one sign of a foreign or stale drag: both the enter and the drop
    // handler ignore the event when they get it.
    if (!data || !data->hasFormat(format))
        return {};
    QList<STNAssetItemInfo> records;
    for (const QByteArray& piece : data->data(format).split(','))
        if (const STNAssetItemInfo* record = piece.isEmpty() ? nullptr : CTNDragRegistry::resolveSingle(piece))
            records.append(*record);
    return records;
}

} // namespace

// Qt reports the position relative to the viewport, while the row lookup, the preview widget and
// every mapFrom(this, ...) here work in this widget's coordinates. Without the mapping all of them
// would be off by the viewport's offset.
QPoint CTNTrackListWidget::listPosOfDrop(const QDropEvent* event) const
{
    return viewport()->mapTo(this, event->pos());
}

void CTNTrackListWidget::placeDragPreview(const QPoint& listPos, int height)
{
    // The pointer ends up at the left edge, halfway down: with the pointer at (200, 100) and a
    // height of 60 the widget goes to (200, 70).
    m_dragPreviewWidget->move(listPos - QPoint(0, height / 2));
    if (m_dragPreviewWidget->isHidden())
        m_dragPreviewWidget->show();
    m_dragPreviewWidget->raise();
}

// Undoes previewDraggedView. A view that is in no row is left alone, so callers need not check
// first. The caller must hold a shared pointer to the view, as m_dragClip and m_dragPendingList
// do, because the row gives up its own here.
void CTNTrackListWidget::takeDraggedView(CTNClipData* view)
{
    CTNTrackWidget* row = view->ownerTrack.data();
    const int index = row ? row->indexOfClipData(view) : -1;
    if (index < 0)
        return;
    row->takeClipDataAt(index);
    view->ownerTrack = nullptr;
    // After the removal this index names the clip that followed, and the gap is closed from there.
    // With the view at 5000 to 8000, the clip that began at 8000 goes back to 5000.
    if (isGaplessMainRow(row))
        row->shiftClipsLeft(index, view->trimOut - view->trimIn);
    row->update();
}

// The view previews in the row at the time when the row takes it; else it only gets the time.
void CTNTrackListWidget::previewDraggedView(
    CTNTrackWidget* row, const QSharedPointer<CTNClipData>& view, std::int64_t time)
{
    const std::int64_t length = view->trimOut - view->trimIn;
    // A view already in a row stays where it is, time included. To change rows, call
    // takeDraggedView first; otherwise this call does nothing.
    if (view->ownerTrack)
        return;
    view->setTimeRange(time, time + length, false);
    // No check for free space is needed here, because the main row makes room. Whether the row
    // accepts this kind of clip is for the caller to check.
    if (isGaplessMainRow(row)) {
        view->placeholder = true;
        row->insertClipDataAtTime(time, view);
    } else if (row->canMoveClipTo(view.data(), time, time + length)) {
        view->placeholder = true;
        row->insertClipData(row->getInsertIndexForTime(time), view);
    } else {
        // The view stays without an owner row. Callers read ownerTrack afterwards to learn whether
        // the row took it, and offer a new row if not.
        view->placeholder = false;
    }
}

void CTNTrackListWidget::takeDragEvent(QEvent* event)
{
    // The event type decides the cast, so a drag event that arrives as a plain QEvent runs through
    // the same handlers. Other types are passed over without being accepted or ignored.
    switch (event->type()) {
    case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
        break;
    case QEvent::DragMove:
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
        break;
    case QEvent::DragLeave:
        dragLeaveEvent(static_cast<QDragLeaveEvent*>(event));
        break;
    case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(event));
        break;
    default:
        break;
    }
}

void CTNTrackListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_manager->m_templateEditMode) {
        event->ignore();
        return;
    }
    QList<STNAssetItemInfo> records = draggedRecords(event->mimeData());
    if (records.isEmpty()) {
        event->ignore();
        return;
    }
    clearSelection();
    emit m_manager->signalClipClicked(nullptr);
    // Preview mode is left and playback stopped before the row under the pointer is looked up and
    // any view is placed.
    if (m_timeline && m_timeline->isPreviewMode()) {
        m_timeline->setPreviewMode(false);
        CTNEngineManager::instance()->stop(0);
    }
    const QPoint listPos = listPosOfDrop(event);
    CTNTrackWidget* row = getTrackWidgetAt(listPos);
    // A drag that enters beside the rows has no row yet: a row left current by an earlier drop
    // would otherwise take the moves over it for the drag's own and never show the clip there.
    setCurrentTrackWidget(row);
    // The main row's clips may move aside for the material, their bound captions with them.
    recordCaptionBindings(false, 0);
    // Whatever an earlier drag left behind is let go first, since the move and drop handlers
    // choose between the single and the multiple path by what these two members hold.
    m_dragClip.reset();
    m_dragPendingList.clear();
    if (records.size() > 1) {
        // On refusal the pending list is still empty, so nothing has been put in a row that would
        // have to be taken out again.
        if (!dragEnterMultiple(event, records)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        return;
    }
    m_dragClip = createClipDataFromAsset(records.first());
    CTNClipData* view = m_dragClip.data();
    m_dragPreviewWidget->setDragPreview(view, listPos - QPoint(0, view->viewHeight() / 2));
    // A pointer left of the start would give a negative time; it is held at 0.
    const std::int64_t time = std::max<std::int64_t>(timeUnder(row, listPos), 0);
    // On an empty timeline the material's duration is announced first, and a medium goes to the
    // main row whatever row the pointer is over. Other materials get no preview, but the drag is
    // still accepted, so that the drop can tell the user a clip is needed first.
    if (m_manager->isAllTracksEmpty()) {
        emit changeTotalDuration(records.first().duration);
        if (isMedia(*view)) {
            setCurrentTrackWidget(m_mainTrackWidget);
            if (m_mainTrackWidget->acceptsClip(*view)) {
                view->placeholder = true;
                m_mainTrackWidget->insertClipData(0, m_dragClip);
                m_mainTrackWidget->update();
            } else {
                // The main row does not take this medium, so the view only gets its time here;
                // dragMoveEvent offers a sound a new row from the first move on.
                view->setTimeRange(time, time + view->mediaLength, false);
                view->placeholder = false;
                m_mainTrackWidget->setHighlighted(false);
            }
        }
    } else if (row && row->acceptsClip(*view) && !view->isTransition()) {
        previewDraggedView(row, m_dragClip, time);
        row->update();
    } else {
        view->setTimeRange(time, time + view->mediaLength, false);
    }
    event->acceptProposedAction();
}

// Builds one view per record and lays them out from the pointer's time. It returns false before
// touching any row when the pointer is over no row or one record is not a medium, and the caller
// then ignores the drag.
bool CTNTrackListWidget::dragEnterMultiple(QDropEvent* event, QList<STNAssetItemInfo>& records)
{
    const QPoint listPos = listPosOfDrop(event);
    CTNTrackWidget* row = getTrackWidgetAt(listPos);
    const auto media = [](const STNAssetItemInfo& record) {
        const int kind = clipKindOfItemType(record.type);
        return kind == STNClipViewFields::kVideoClip || kind == STNClipViewFields::kAudioClip;
    };
    // Only media go together.
    if (records.isEmpty() || !row || !std::all_of(records.cbegin(), records.cend(), media))
        return false;
    // Pictures and videos first.
    std::stable_sort(records.begin(), records.end(), [](const STNAssetItemInfo& a, const STNAssetItemInfo& b) {
        const auto visual = [](TNItemType type) { return type == ITEM_VIDEO || type == ITEM_IMAGE; };
        return visual(a.type) && !visual(b.type);
    });
    m_dragPendingList.clear();
    const std::int64_t time = std::max<std::int64_t>(timeUnder(row, listPos), 0);
    // One running end per kind, indexed by view->kind, so the two media kinds must have the values
    // 0 and 1. The check above lets no other kind through. From 2000, videos of 3000 and 4000 go
    // to 2000 and 5000, while the first sound starts at 2000 too.
    std::int64_t ends[2] = { time, time };
    bool empty = m_manager->isAllTracksEmpty();
    for (const STNAssetItemInfo& record : qAsConst(records)) {
        const QSharedPointer<CTNClipData> view = createClipDataFromAsset(record);
        m_dragPendingList.append(view);
        std::int64_t& end = ends[view->kind];
        if (empty) {
            emit changeTotalDuration(record.duration);
            setCurrentTrackWidget(m_mainTrackWidget);
            if (view->kind == STNClipViewFields::kVideoClip) {
                view->placeholder = true;
                m_mainTrackWidget->insertClipData(0, view);
                // What follows lines up behind the first video.
                empty = false;
                end = view->outPoint;
                continue;
            }
        }
        CTNTrackWidget* current = m_currentTrackWidget.data();
        if (current && current->acceptsClip(*view))
            previewDraggedView(current, view, end);
        else
            view->setTimeRange(end, end + view->mediaLength, false);
        // Read back from the view instead of being added up, because a gapless row may have placed
        // it at another time than the one asked for.
        end = view->outPoint;
    }
    int anchor = 0;
    m_dragPreviewWidget->setDragPreviewList(
        m_dragPendingList, listPos, CTNTrackWidget::groupRect(m_dragPendingList, anchor), anchor);
    return true;
}

// Brings the view's row, time and feedback in line with the pointer, in this order: a clip under
// an effect, a change of row, the fit in the row, then snapping. Each step relies on ownerTrack
// and m_dropRow as the one before left them: either the view previews in a row, or m_dropRow names
// the place for a new one.
void CTNTrackListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint listPos = listPosOfDrop(event);
    // A difference of 0 also counts as moving left, so a purely vertical move takes the leftward
    // case in moveClipInMainTrack.
    m_movingLeft = listPos.x() - m_lastMoveX < 1;
    m_lastMoveX = listPos.x();
    if (m_dragPendingList.size() >= 2) {
        if (dragMoveMultiple(event) && m_currentTrackWidget)
            m_currentTrackWidget->update();
        return;
    }
    CTNClipData* view = m_dragClip.data();
    if (!view)
        return;
    CTNTrackWidget* row = getTrackWidgetAt(listPos);
    if (row)
        placeDragPreview(listPos, view->viewHeight());
    if (m_manager->isAllTracksEmpty() && !isMedia(*view))
        return;
    const std::int64_t time = std::max<std::int64_t>(timeUnder(row, listPos), 0);
    // Set anew on each move that gets here, so leaving the clip ends the state. While it holds,
    // holdOverClip has taken the view out of its row and hidden the insertion line, and the rest
    // of the move must not bring them back.
    m_dropOntoClip = holdOverClip(row, view, time);
    if (m_dropOntoClip)
        return;
    const std::int64_t length = view->trimOut - view->trimIn;
    // The view leaves its row before the insertion line is worked out, so it is not both previewed
    // in a row and offered a new one. m_dropRow and m_dropRowSide are what dropEvent later hands
    // to the command.
    const auto offerNewRow = [&](CTNTrackWidget* over) {
        takeDraggedView(view);
        view->placeholder = false;
        view->setTimeRange(time, time + length, false);
        m_dropRow = updateInsertLine(over, view, listPos, &m_dropRowSide);
    };
    // With no clip on the timeline a sound gets a new row straight away, wherever the pointer is;
    // beside the rows, the current row serves as reference.
    if (m_manager->isAllTracksEmpty() && view->kind == STNClipViewFields::kAudioClip) {
        offerNewRow(row ? row : m_currentTrackWidget.data());
        if (m_currentTrackWidget)
            m_currentTrackWidget->update();
        return;
    }
    // The pointer has come to another row. The view is taken out of the old one before the new one
    // becomes current, since previewDraggedView passes over a view that still has an owner.
    if (row && row != m_currentTrackWidget) {
        m_dragTargetTrackWidget = m_currentTrackWidget;
        if (!view->isTransition())
            takeDraggedView(view);
        setCurrentTrackWidget(row);
        if (view->isTransition()) {
            if (m_dragTargetTrackWidget)
                m_dragTargetTrackWidget->update();
            if (!isVideoRowKind(row))
                m_rubberBand->hide();
        } else if (row->acceptsClip(*view)) {
            setInsertLine(false, 0, nullptr);
            previewDraggedView(row, m_dragClip, time);
            // The row may accept the kind and still have no free span at this time. Only when the
            // view got an owner is the offer of a new row withdrawn; otherwise it is made again
            // for this row.
            m_dropRow = view->ownerTrack ? -1 : m_dropRow;
            if (!view->ownerTrack)
                offerNewRow(row);
        } else {
            row->setHighlighted(false);
            offerNewRow(row);
        }
    } else if (row && !isGaplessMainRow(row) && !view->isTransition()) {
        if (row->acceptsClip(*view) && row->canMoveClipTo(view, time, time + length)) {
            row->setHighlighted(true);
            m_dropRow = -1;
            setInsertLine(false, 0, nullptr);
            previewDraggedView(row, m_dragClip, time);
        } else {
            row->setHighlighted(false);
            offerNewRow(row);
        }
    } else if (!row) {
        view->setTimeRange(time, time + length, false);
    }

    // Read only now, because the branches above may have changed the current row.
    CTNTrackWidget* current = m_currentTrackWidget.data();
    bool attracted = false;
    std::int64_t attractTime = view->inPoint;
    if (current && view->isTransition()) {
        view->placeholder = false;
        view->setTimeRange(time, time + length, false);
        // Where no cut takes it, the drop is refused, not made at a cut passed on the way.
        if (!isVideoRowKind(current) || !previewTransitionDrop(current, view)) {
            m_rubberBand->hide();
            view->leftItem = nullptr;
        }
    } else if (current && view->ownerTrack == current) {
        view->placeholder = true;
        const int rowX = current->mapFrom(this, listPos).x();
        if (isGaplessMainRow(current))
            current->moveClipInMainTrack(view, rowX, m_movingLeft);
        else if (isVideoRowKind(current) || current->getTrackType() == CTNTrackWidget::kAudioRow)
            attracted = m_manager->m_snapEnabled && current->placeClipAtXAttracted(view, rowX, attractTime);
        if (!isGaplessMainRow(current) && !attracted)
            current->placeClipAtX(view, rowX);
    }
    if (current && !isGaplessMainRow(current) && !view->isTransition()) {
        if (!attracted && m_manager->m_snapEnabled) {
            std::int64_t inTarget = -1;
            std::int64_t outTarget = -1;
            findAttractTimes(view, &inTarget, &outTarget);
            // The start edge wins over the end edge. If only the end has a target, the length is
            // subtracted: target 10000 and length 3000 give 7000. A target of 2000 would give
            // -1000, which the next test rejects.
            const std::int64_t start = inTarget >= 0 ? inTarget : outTarget >= 0 ? outTarget - length : -1;
            if (start >= 0 && (!view->ownerTrack || current->canMoveClipTo(view, start, start + length))) {
                view->setTimeRange(start, start + length, false);
                // The time was set directly on the view, past the row's own placing, so the row's
                // order by start time has to be restored.
                if (view->ownerTrack)
                    current->sortByInPoint();
                attracted = true;
                attractTime = inTarget >= 0 ? inTarget : outTarget;
            }
        }
        if (attracted) {
            // Moves the floating preview to where the view snapped: with the snapped start at x
            // 500 and the pointer at 492 in the row, it goes 8 pixels to the right.
            const int shift = m_manager->timeToRowX(view->inPoint) - current->mapFrom(this, listPos).x();
            placeDragPreview(listPos + QPoint(shift, 0), view->viewHeight());
        }
        // Snapping can turn a span that did not fit into one that does. The offer of a new row is
        // then withdrawn and the view goes into the current row at the snapped time.
        if (m_dropRow > 0 && current->acceptsClip(*view) && current->canMoveClipTo(view, view->inPoint, view->outPoint)) {
            m_dropRow = -1;
            setInsertLine(false, 0, nullptr);
            const std::int64_t start = view->inPoint;
            previewDraggedView(current, m_dragClip, start);
        }
    }
    emit signalAttractLineVisibleChanged(attracted && !isGaplessMainRow(current), attractTime);
    if (current)
        current->update();
}

// Works in two passes: the first only measures and decides, the second moves the views. The split
// is needed because a refusal by the last view of a kind also sends the earlier ones to a new row.
// Returns false when there is no row under the pointer or a view is not a medium; nothing has
// moved then.
bool CTNTrackListWidget::dragMoveMultiple(QDropEvent* event)
{
    const QPoint listPos = listPosOfDrop(event);
    CTNTrackWidget* row = getTrackWidgetAt(listPos);
    if (!row)
        return false;
    int anchor = 0;
    placeDragPreview(listPos, CTNTrackWidget::groupRect(m_dragPendingList, anchor).height());
    const std::int64_t time = std::max<std::int64_t>(timeUnder(row, listPos), 0);
    // Each kind lies end to end from the time, and goes as a whole: where one of its views does
    // not fit, all of them go to a new row.
    std::int64_t ends[2] = { time, time };
    bool refused[2] = { false, false };
    QList<std::int64_t> starts;
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_dragPendingList)) {
        if (!isMedia(*view))
            return false;
        std::int64_t& end = ends[view->kind];
        // Kept for the second pass. From 1000, videos of 2000 and 3000 start at 1000 and 3000, and
        // a sound starts at 1000, since kinds do not push each other.
        starts.append(end);
        const std::int64_t length = view->trimOut - view->trimIn;
        if (!row->acceptsClip(*view)
            || (!isGaplessMainRow(row) && !row->canMoveClipTo(view.data(), end, end + length)))
            refused[view->kind] = true;
        end += length;
    }
    for (int index = 0; index < m_dragPendingList.size(); ++index) {
        const QSharedPointer<CTNClipData>& view = m_dragPendingList.at(index);
        const std::int64_t start = starts.at(index);
        const std::int64_t length = view->trimOut - view->trimIn;
        // Out of its row first, also when it stays in the same one: previewDraggedView would leave
        // a view with an owner at its old time.
        takeDraggedView(view.data());
        setCurrentTrackWidget(row);
        view->setTimeRange(start, start + length, false);
        int target = -1;
        int side = 0;
        if (!row->acceptsClip(*view) || refused[view->kind]) {
            if (!row->acceptsClip(*view))
                row->setHighlighted(false);
            view->placeholder = false;
            target = updateInsertLine(row, view.data(), listPos, &side);
        } else {
            setInsertLine(false, 0, nullptr);
            previewDraggedView(row, view, start);
        }
        // Each view carries its own offer, as the kinds can differ: -1 means it stays in the
        // current row. dropMultiple reads both fields, not m_dropRow.
        view->dropRow = target;
        view->dropSide = side;
    }
    if (isGaplessMainRow(row))
        emit signalAttractLineVisibleChanged(false, 0);
    return true;
}

void CTNTrackListWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    Q_UNUSED(event);
    setInsertLine(false, 0, nullptr);
    m_dragPreviewWidget->hide();
    m_rubberBand->hide();
    emit signalAttractLineVisibleChanged(false, 0);
    m_dropRow = -1;
    m_dropOntoClip = false;
    // The views go out of their rows before the references are dropped; otherwise the rows would
    // keep previews of a drag that is over, and the main row its gap.
    if (m_dragClip)
        takeDraggedView(m_dragClip.data());
    m_dragClip.reset();
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_dragPendingList))
        takeDraggedView(view.data());
    m_dragPendingList.clear();
    m_dropFileList.clear();
}

// Takes back all previews of the drag, single or multiple, and tells the user why. It empties
// m_dragPendingList, so a caller that is looping over that list must return at once.
void CTNTrackListWidget::refuseDrop(QDropEvent* event, const QString& text)
{
    for (const QSharedPointer<CTNClipData>& view : QList<QSharedPointer<CTNClipData>> { m_dragClip } + m_dragPendingList)
        if (view)
            takeDraggedView(view.data());
    clearSelection();
    m_dragClip.reset();
    m_dragPendingList.clear();
    m_dropRow = -1;
    event->ignore();
    showRefusal(text);
}

void CTNTrackListWidget::dropEvent(QDropEvent* event)
{
    const QList<STNAssetItemInfo> records = draggedRecords(event->mimeData());
    if (records.isEmpty()) {
        event->ignore();
        return;
    }
    // All drag feedback is hidden before the cases part, so no early return below leaves a line or
    // preview on screen.
    setInsertLine(false, 0, nullptr);
    m_rubberBand->hide();
    emit signalAttractLineVisibleChanged(false, 0);
    m_dragPreviewWidget->hide();
    if (m_dragPendingList.size() >= 2) {
        if (dropMultiple(event))
            event->accept();
        else
            event->ignore();
        return;
    }
    // A reference of its own, because m_dragClip is reset on several paths below while the view is
    // still in use.
    const QSharedPointer<CTNClipData> view = m_dragClip;
    CTNTrackWidget* current = m_currentTrackWidget.data();
    if (!view || !current) {
        event->ignore();
        return;
    }
    if (m_manager->isAllTracksEmpty() && !isMedia(*view)) {
        refuseDrop(event, tr("Please have a video/audio clip firstly"));
        return;
    }
    view->moving = false;
    view->placeholder = false;
    if (m_dropOntoClip) {
        if (dropOntoClip(listPosOfDrop(event), records.first()))
            event->accept();
        else
            event->ignore();
        return;
    }
    m_pressedClip = view.data();
    if (view->isTransition()) {
        // leftItem names the clip before the cut found by the last move, which clears it where no
        // cut takes the transition. The drop then selects the join that the row holds for that
        // clip, not the dragged view.
        const auto* left = static_cast<const CTNClipData*>(view->leftItem);
        const QSharedPointer<CTNClipData> join = left && isVideoRowKind(current) ? current->getTransitionOf(left) : nullptr;
        if (!join) {
            showReminder(tr("You can only add transitions for more than two videos!"), this);
            m_dragClip.reset();
            event->accept();
            return;
        }
        clearSelection();
        m_manager->addSelectedClipData(join.data());
        m_pressedClip = join.data();
    } else {
        m_manager->addSelectedClipData(view.data());
    }
    int row = rowOfTrackWidget(current);
    // For a transition -1 is the expected index; for other views it means that the row does not
    // hold the view, which is valid only together with a new row.
    int index = view->isTransition() ? -1 : current->indexOfClipData(view.data());
    const bool newRow = m_dropRow >= 1;
    if (newRow) {
        current->setHighlighted(false);
        if (view->kind == STNClipViewFields::kVideoClip && furtherVideoRowCount() > kMostFurtherVideoRowsForDrop) {
            refuseDrop(event, tr("There are already 5 video tracks except main video track"));
            return;
        }
        // The offered row replaces the current one, and the view is its first clip, hence index 0.
        row = m_dropRow;
        index = 0;
        m_dropRow = -1;
    } else if (!view->isTransition() && index < 0) {
        // Neither in a row nor offered a new one: nothing to add.
        m_dragClip.reset();
        event->ignore();
        return;
    }
    const auto command
        = QSharedPointer<CTNCmdAddClip>::create(this, view, row, index, current == m_frozenMainTrackWidget);
    command->setBindingStep(addBindingStep());
    // Tells the command to make the row first, on the side of the row number that the insertion
    // line showed.
    if (newRow)
        command->setNewRow(m_dropRowSide);
    CTNCommandManager::instance()->execute(command);
    m_dragClip.reset();
    event->accept();
}

// Collects one item per view into a single command, executed only after the loop, so a refusal
// halfway records nothing. Views without an offer stay in the current row; the others share one
// new row per kind.
bool CTNTrackListWidget::dropMultiple(QDropEvent* event)
{
    CTNTrackWidget* current = m_currentTrackWidget.data();
    if (!current)
        return false;
    // One new row for all videos: the lowest offered, made above the row under it; one for all
    // sounds, the lowest offered, below a new video row when one is made.
    int videoRow = -1;
    int audioRow = -1;
    int audioSide = 0;
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_dragPendingList)) {
        if (view->dropRow <= 0)
            continue;
        if (view->kind == STNClipViewFields::kVideoClip) {
            // Side 1 means below the row, which is the same as above the next: an offer of row 2,
            // side 1, becomes 3. That is why the video item can pass side 0 later.
            videoRow = std::max(videoRow, view->dropRow + (view->dropSide == 1 ? 1 : 0));
        } else if (view->dropRow > audioRow) {
            audioRow = view->dropRow;
            audioSide = view->dropSide;
        }
    }
    // The new video row pushes the rows under it down by one, so an offer of row 3 for the sounds
    // becomes 4.
    if (audioRow > 0 && videoRow > 0)
        ++audioRow;
    const auto command = QSharedPointer<CTNCmdAddClips>::create(this);
    int placed[2] = { 0, 0 };
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_dragPendingList)) {
        if (m_manager->isAllTracksEmpty() && !isMedia(*view)) {
            refuseDrop(event, tr("Please have a video/audio clip firstly"));
            return false;
        }
        view->moving = false;
        view->placeholder = false;
        m_pressedClip = view.data();
        m_manager->addSelectedClipData(view.data());
        const int newRow = view->kind == STNClipViewFields::kVideoClip ? videoRow : audioRow;
        if (newRow <= 0 || view->dropRow <= 0) {
            command->appendItem(QSharedPointer<CTNCmdAddClip>::create(this, view, rowOfTrackWidget(current),
                current->indexOfClipData(view.data()), current == m_frozenMainTrackWidget));
            continue;
        }
        current->setHighlighted(false);
        if (view->kind == STNClipViewFields::kVideoClip && furtherVideoRowCount() > kMostFurtherVideoRowsForDrop) {
            refuseDrop(event, tr("There are already 5 video tracks except main video track"));
            return false;
        }
        // Counts the views of this kind already given to the new row, which is also the index in
        // it: 0 for the one that makes the row, then 1, 2 and so on.
        const int order = placed[view->kind]++;
        // The first of a kind makes the row (above the row number given); the others join it.
        const auto item = QSharedPointer<CTNCmdAddClip>::create(this, view, newRow, order, false);
        if (order == 0)
            item->setNewRow(view->kind == STNClipViewFields::kVideoClip ? 0 : audioSide);
        command->appendItem(item);
    }
    CTNCommandManager::instance()->execute(command);
    m_dragPendingList.clear();
    return true;
}
