// Moving an item to another time, row or new row. The item's own view leaves its row and previews
// in the row under the pointer; the model changes only by the one move command at the release.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNCmdMoveClip.h"
#include "CTNCommandManager.h"
#include "CTNMsgDialog.h"
#include "CTNRubberWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <QTimer>

#include <algorithm>

namespace {

// The limit is compared with "more than", so the refusal starts when five such rows are counted,
// the number its message names. A new limit has to change both.
constexpr int kMostFurtherVideoRows = 4;

bool isMainRowWidget(const CTNTrackWidget* row)
{
    return row && row->getTrackType() == CTNTrackWidget::kMainRow;
}

// Depends on the order of the row types: those up to kAudioRow count as media rows, and moveStep
// places their items with attraction.
bool isMediaRow(const CTNTrackWidget* row)
{
    return row && row->getTrackType() <= CTNTrackWidget::kAudioRow;
}

} // namespace

// Leaves the item without a row, held by m_dragClip. A second call does nothing, because the owner
// is already null, so moveStep may call it at every step of the drag.
void CTNTrackListWidget::takeFromItsRow(CTNClipData* item)
{
    CTNTrackWidget* row = item->ownerTrack.data();
    if (!row)
        return;
    const int index = row->indexOfClipData(item);
    if (index < 0)
        return;
    row->takeClipDataAt(index);
    item->ownerTrack = nullptr;
    // After the removal, index is the place of the item that followed, so the gap is closed from
    // there on. Other rows keep their gaps.
    if (isMainRowWidget(row))
        row->shiftClipsLeft(index, item->length());
    row->update();
}

// Works from m_lastGlobalPos alone, which mouseMoveEvent stores before the call. Each step first
// decides which row holds the item, or that a new row is offered, then places the item there, then
// snaps it.
void CTNTrackListWidget::moveStep()
{
    CTNClipData* item = m_dragClip.data();
    if (!m_clipMoved || !item)
        return;
    const QPoint cursor = mapFromGlobal(m_lastGlobalPos);
    // Keeps the grip on the item: with its corner at x 200 and the press at 230, a pointer at 260
    // puts the preview at 230.
    QPoint previewPos = m_pressClipPos + (cursor - m_pressPos);
    m_dragPreviewWidget->move(previewPos);
    if (m_dragPreviewWidget->isHidden()) {
        m_dragPreviewWidget->show();
        m_dragPreviewWidget->raise();
    }
    CTNTrackWidget* row = getTrackWidgetAt(cursor);
    // The preview's left edge in the rows' own coordinates: every row starts at the same x.
    CTNTrackWidget* measure = row ? row : m_pressedTrackWidget.data();
    const int rowX = measure ? measure->mapFrom(this, previewPos).x() : previewPos.x();
    const std::int64_t length = item->shownLength();
    // A preview dragged left of the time zero still starts at 0.
    const std::int64_t start = std::max<std::int64_t>(m_manager->rowXToTime(rowX), 0);
    // A new row is offered while the item is in no row: ownerTrack is null and m_dropRow tells
    // finishMove where the row goes.
    const auto offerNewRow = [&](CTNTrackWidget* over) {
        takeFromItsRow(item);
        item->setTimeRange(start, start + length, true);
        m_dropRow = updateInsertLine(over, item, cursor, &m_dropRowSide);
    };
    // Withdraws any offer of a new row first. An item already in the row is left alone here, as
    // the placement further down moves it at every step.
    const auto placeInRow = [&](CTNTrackWidget* over) {
        m_dropRow = -1;
        setInsertLine(false, 0, nullptr);
        if (item->ownerTrack == over)
            return;
        item->setTimeRange(start, start + length, true);
        if (isMainRowWidget(over))
            over->insertClipDataAtTime(start, m_dragClip);
        else
            over->insertClipData(over->getInsertIndexForTime(start), m_dragClip);
    };
    // Still over the same row. The main row needs no test for free room, since a video item it
    // holds is reordered below.
    if (row && row == m_currentTrackWidget) {
        if (!isMainRowWidget(row)) {
            if (row->acceptsClip(*item) && row->canMoveClipTo(item, start, start + length))
                placeInRow(row);
            else
                offerNewRow(row);
        }
    } else if (row) {
        // Must come before setCurrentTrackWidget, as it keeps the row the pointer has just left.
        m_dragTargetTrackWidget = m_currentTrackWidget;
        takeFromItsRow(item);
        setCurrentTrackWidget(row);
        if (row->acceptsClip(*item) && (isMainRowWidget(row) || row->canMoveClipTo(item, start, start + length))) {
            placeInRow(row);
        } else {
            if (!row->acceptsClip(*item))
                row->setHighlighted(false);
            offerNewRow(row);
        }
    }

    // Read only now, because the steps above may have changed the owner. It is null while a new
    // row is offered.
    CTNTrackWidget* holder = item->ownerTrack.data();
    const bool reorder = isMainRowWidget(holder) && item->kind == STNClipViewFields::kVideoClip;
    std::int64_t attractTime = item->inPoint;
    bool attracted = false;
    if (holder && m_dropRow < 0) {
        if (reorder)
            holder->moveClipInMainTrack(item, rowX, m_movingLeft);
        else if (isMediaRow(holder) && m_manager->m_snapEnabled)
            attracted = holder->placeClipAtXAttracted(item, rowX, attractTime);
        else
            holder->placeClipAtX(item, rowX);
    }
    // Only one of the targets is set. With outTarget 5000 and a length of 2000 the item starts at
    // 3000 and the line shows at 5000; with outTarget 1000 and a length of 3000 the start would be
    // -2000, so there is no snap.
    if (!reorder && m_manager->m_snapEnabled && !attracted) {
        std::int64_t inTarget = -1;
        std::int64_t outTarget = -1;
        findAttractTimes(item, &inTarget, &outTarget);
        const std::int64_t snapped = inTarget >= 0 ? inTarget : outTarget >= 0 ? outTarget - length : -1;
        // A snap that would overlap a neighbour is no snap.
        if (snapped >= 0 && (!holder || isMainRowWidget(holder) || holder->canMoveClipTo(item, snapped, snapped + length))) {
            item->setTimeRange(snapped, snapped + length, true);
            // The snap changed the time of an item inside the row, and searches in the row need
            // its views in time order.
            if (holder)
                holder->sortByInPoint();
            attracted = true;
            attractTime = inTarget >= 0 ? inTarget : outTarget;
        }
    }
    // Moves the preview by the pixels the snap added: from rowX 300 to a snapped x of 306 it goes
    // 6 to the right.
    if (attracted && measure)
        previewPos.rx() += m_manager->timeToRowX(item->inPoint) - rowX;
    m_dragPreviewWidget->move(previewPos);
    if (m_dropRow > 0 && row && row->acceptsClip(*item) && !isMainRowWidget(row)
        && row->canMoveClipTo(item, item->inPoint, item->outPoint))
        placeInRow(row);
    emit signalAttractLineVisibleChanged(attracted, attractTime);
    emit clipMoving(m_lastGlobalPos);
    if (row)
        row->update();
}

// Leaves out the first and the last list entry, and the main row by its type.
int CTNTrackListWidget::furtherVideoRowCount() const
{
    int rows = 0;
    for (int index = 1; index + 1 < count(); ++index)
        rows += rowWidget(index)->getTrackType() == CTNTrackWidget::kVideoRow ? 1 : 0;
    return rows;
}

// Undoes the preview with the place pressItem stored. The item has to be the one m_dragClip holds,
// since that pointer is what goes back into the row. Returns false, with nothing changed, when the
// pressed row is gone.
bool CTNTrackListWidget::putBackMovedItem(CTNClipData* item)
{
    CTNTrackWidget* origin = m_pressedTrackWidget.data();
    if (!origin)
        return false;
    takeFromItsRow(item);
    const std::int64_t length = item->shownLength();
    item->setTimeRange(m_dropTime, m_dropTime + length, true);
    if (isMainRowWidget(origin))
        origin->insertClipDataAtTime(m_dropTime, m_dragClip);
    else
        origin->insertClipData(m_dropClipIndex, m_dragClip);
    origin->rebuildTransitions();
    setCurrentTrackWidget(origin);
    origin->update();
    return true;
}

void CTNTrackListWidget::showRefusal(const QString& text)
{
    // Opens from the event loop, after the release has been handled. The text is captured by value
    // because the caller's string is gone by then, and with this as context the timer does not
    // fire once the list is destroyed.
    QTimer::singleShot(0, this, [this, text] {
        auto* dialog = new CTNMsgDialog(QString(), text, this, false, false);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFixedSize(310, 140);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->open();
    });
}

// The views already show the result, so this only compares the place at the press with the present
// one and records the difference. It ends in a new row, in an existing row, or with the item put
// back.
void CTNTrackListWidget::finishMove()
{
    emit clipMovingStop();
    setInsertLine(false, 0, nullptr);
    m_dragPreviewWidget->hide();
    CTNClipData* item = m_dragClip.data();
    if (!item)
        return;
    item->moving = false;
    CTNTrackWidget* origin = m_pressedTrackWidget.data();
    if (!origin) {
        m_dropRow = -1;
        return;
    }
    // m_dropClipIndex and m_dropTime hold the place at the press, not that of the drop: pressItem
    // stores them and the drag leaves them alone.
    CTNCmdMoveClip::Place from { rowOfTrackWidget(origin), m_dropClipIndex, origin == m_frozenMainTrackWidget, m_dropTime };
    CTNCmdMoveClip::Place to;
    int newRowTrackIndex = -1;
    bool newRow = false;
    if (m_dropRow > 0) {
        // A row that the drag emptied is exempt: the item was its last clip, so origin then counts
        // none.
        if (item->kind == STNClipViewFields::kVideoClip && furtherVideoRowCount() > kMostFurtherVideoRows
            && origin->getClipCount() > 0) {
            m_dropRow = -1;
            putBackMovedItem(item);
            showRefusal(tr("There are already 5 video tracks except main video track"));
            return;
        }
        const CTNTrack* track = modelTrack(rowWidget(m_dropRow));
        // With track index 2 under the pointer, a video row offered above it gets 3 and one
        // offered below gets 2; for audio it is the other way round.
        newRowTrackIndex = track ? track->getTrackIndex() : -1;
        // Audio rows count their tracks downwards, the others upwards.
        if (item->kind == STNClipViewFields::kAudioClip ? m_dropRowSide == 1 : m_dropRowSide == 0)
            ++newRowTrackIndex;
        to.row = m_dropRow + (m_dropRowSide == 1 ? 1 : 0);
        to.index = 0;
        // Row numbers are those after the insertion. A new row at 2 pushes an origin at 3 down to
        // 4, while an origin at 1 keeps its number.
        if (from.row >= to.row)
            ++from.row;
        m_dropRow = -1;
        newRow = true;
    } else {
        CTNTrackWidget* row = item->ownerTrack.data();
        if (!row) {
            putBackMovedItem(item);
            return;
        }
        to.row = rowOfTrackWidget(row);
        to.index = row->indexOfClipData(item);
        to.frozen = row == m_frozenMainTrackWidget;
        // Dropped where it was taken from: no command is recorded.
        if (row == origin && to.index == from.index && item->inPoint == m_dropTime)
            return;
    }
    to.start = item->inPoint;
    const auto command = QSharedPointer<CTNCmdMoveClip>::create(this, m_dragClip, from, to);
    if (newRow)
        command->setNewRow(newRowTrackIndex);
    // The new row and the binding step have to be set before execute, which runs the command.
    command->setBindingStep(moveBindingStep());
    CTNCommandManager::instance()->execute(command);
}
