// Finding rows: the main, first video and first audio rows, the row under a point, the row a new
// row for a view belongs at, and the insertion line while a view is dragged over the list.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNTrackWidget.h"

namespace {

bool isLayeredKind(int clipKind)
{
    return clipKind >= STNClipViewFields::kFirstCaption && clipKind <= STNClipViewFields::kAdjustment;
}

bool isLayeredRow(int rowKind)
{
    return rowKind >= CTNTrackWidget::kCaptionRow && rowKind <= CTNTrackWidget::kAdjustmentRow;
}

} // namespace

int CTNTrackListWidget::getMainTrackRow() const
{
    return QListWidget::row(m_mainTrackItem);
}

int CTNTrackListWidget::getFirstVideoRow() const
{
    for (int row = 1; row < count() - 1; ++row) {
        const int kind = rowWidget(row)->getTrackType();
        if (kind == CTNTrackWidget::kVideoRow || kind == CTNTrackWidget::kMainRow)
            return row;
    }
    return getMainTrackRow();
}

int CTNTrackListWidget::getFirstAudioRow() const
{
    for (int row = 1; row < count() - 1; ++row)
        if (rowWidget(row)->getTrackType() == CTNTrackWidget::kAudioRow)
            return row;
    return count() - 1;
}

CTNTrackWidget* CTNTrackListWidget::getTrackWidgetAt(const QPoint& point) const
{
    if (m_frozenMainTrackWidget->isPinnedShown() && m_frozenMainTrackWidget->geometry().contains(point))
        return m_frozenMainTrackWidget;
    // Probed at the middle, then a little below and above, so that the gap between rows finds one.
    const int x = width() / 2 + pos().x();
    const QPoint probes[] = { QPoint(x, point.y()), QPoint(x + 4, point.y() + 4), QPoint(x + 4, point.y() - 2) };
    for (const QPoint& probe : probes)
        if (QListWidgetItem* found = itemAt(probe)) {
            const int row = QListWidget::row(found);
            return row >= 1 && row < count() - 1 ? rowWidget(row) : nullptr;
        }
    return nullptr;
}

void CTNTrackListWidget::getTargetRowForClip(CTNTrackWidget* row, const CTNClipData* clip, int* target, int* side) const
{
    if (!row || !clip)
        return;
    *side = 0;
    const int rowKind = row->getTrackType();
    const int clipKind = clip->kind;
    const bool transition
        = clipKind == STNClipViewFields::kPackagedTransition || clipKind == STNClipViewFields::kBuiltinTransition;
    if (transition)
        return;
    const bool audio = clipKind == STNClipViewFields::kAudioClip;
    const bool video = clipKind == STNClipViewFields::kVideoClip;
    switch (rowKind) {
    case CTNTrackWidget::kTopSpacerRow:
        *target = audio ? getFirstAudioRow() : video ? getFirstVideoRow() : 1;
        return;
    case CTNTrackWidget::kBottomSpacerRow:
        *target = audio ? count() - 1 : video ? getMainTrackRow() : getFirstVideoRow();
        return;
    case CTNTrackWidget::kMainRow:
    case CTNTrackWidget::kVideoRow:
        if (!video)
            *target = audio ? getFirstAudioRow() : getFirstVideoRow();
        return;
    case CTNTrackWidget::kAudioRow:
        if (!audio)
            *target = video ? getMainTrackRow() : getFirstVideoRow();
        return;
    default:
        break;
    }
    if (audio || video) {
        *target = audio ? getFirstAudioRow() : getFirstVideoRow();
        return;
    }
    // An adjustment row takes no adjustment group, an effect row no effect or filter.
    const bool refused = (rowKind == CTNTrackWidget::kAdjustmentRow && clipKind == STNClipViewFields::kAdjustment)
        || (rowKind == CTNTrackWidget::kEffectRow
            && (clipKind == STNClipViewFields::kTimelineEffect || clipKind == STNClipViewFields::kTimelineFilter));
    if (!refused)
        *target = rowOfTrackWidget(row);
}

int CTNTrackListWidget::updateInsertLine(CTNTrackWidget* row, CTNClipData* clip, const QPoint& point, int* side)
{
    if (!row || !clip)
        return -1;
    const int lowerHalf = row->mapFrom(this, point).y() > row->height() / 2 ? 1 : 0;
    int target = -1;
    CTNTrackWidget* lineRow = row;
    if (row->acceptsClip(*clip)) {
        *side = lowerHalf;
        target = rowOfTrackWidget(row);
    } else {
        getTargetRowForClip(row, clip, &target, side);
        if (isLayeredRow(row->getTrackType()) && isLayeredKind(clip->kind)) {
            *side = lowerHalf;
        } else {
            *side = 0;
            if (target >= 0)
                lineRow = rowWidget(target);
        }
    }
    // The frozen copy is no list row: it has no line.
    if (lineRow == m_frozenMainTrackWidget)
        m_insertLineVisible = false;
    else
        setInsertLine(true, *side, lineRow);
    viewport()->update();
    return target;
}
