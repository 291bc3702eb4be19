// Finding rows: the main, first video and first audio rows, layers, the row under a point, the row
// a new row for a view belongs at, and the insertion line while a view is dragged over the list;
// what the rows hold: media files, the main track's mute, the current and selected views.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackListWidgetItem.h"
#include "CTNTrackWidget.h"

namespace {

// Finds rows by walking the list from 1 to count() - 2, leaving out the spacer rows at both ends.
// While a view is dragged, getTrackWidgetAt supplies the row under the pointer and
// updateInsertLine asks that row whether it accepts the view. If it does not, getTargetRowForClip
// picks the row number where a new row would go. These answers depend on the order of the list:
// layered rows on top, then video rows and the main row, then audio.
bool isLayeredKind(int clipKind)
{
    // A range test, so it depends on the order of the enumerators: a kind added between these two
    // bounds counts as layered.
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
    // The main row ends the search too, so without video rows above it the answer is the main row.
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
    // With no audio row this is the index of the bottom spacer, which is where the first audio row
    // belongs.
    return count() - 1;
}

int CTNTrackListWidget::getLayerIndex(CTNTrackWidget* row) const
{
    int layer = 0;
    // Layers count upwards from the row just above the first video row. With the first video row
    // at 4, row 3 is layer 0 and row 1 is layer 2; a row not found among them gets 3, the number
    // of layered rows.
    for (int index = getFirstVideoRow() - 1; index >= 1; --index, ++layer)
        if (rowWidget(index) == row)
            return layer;
    return layer;
}

QStringList CTNTrackListWidget::getMediaClipPaths() const
{
    QStringList paths;
    for (int row = 1; row < count() - 1; ++row) {
        const CTNTrackWidget* widget = rowWidget(row);
        const int kind = widget->getTrackType();
        if (kind != CTNTrackWidget::kMainRow && kind != CTNTrackWidget::kVideoRow && kind != CTNTrackWidget::kAudioRow)
            continue;
        // One entry per clip: a file used by two clips is listed twice.
        for (int index = 0; index < widget->getClipCount(); ++index)
            paths.append(widget->getClipDataByIndex(index)->filePath);
    }
    return paths;
}

bool CTNTrackListWidget::isImageFile(const QString& path)
{
    return !path.isEmpty() && CTNClipData::isPictureFile(path);
}

bool CTNTrackListWidget::isMainTrackMuted() const
{
    for (int row = 1; row < count() - 1; ++row) {
        const CTNTrackWidget* widget = rowWidget(row);
        // A main row that has no track yet is passed over, and the answer is then false.
        if (widget->getTrackType() == CTNTrackWidget::kMainRow && widget->getTrack())
            return widget->getTrack()->getVolume() == 0.0f;
    }
    return false;
}

int CTNTrackListWidget::clipKindOfItemType(TNItemType type)
{
    switch (type) {
    case ITEM_AUDIO:
        return STNClipViewFields::kAudioClip;
    case ITEM_DEFAULT_CAPTION:
        return STNClipViewFields::kFirstCaption;
    case ITEM_CAPTION_RENDERER:
        return STNClipViewFields::kFirstCaption + 1;
    case ITEM_COMPOUND_CAPTION:
        return STNClipViewFields::kCompoundCaption;
    case ITEM_CAPTION_STYLE:
        return STNClipViewFields::kLastCaption;
    case ITEM_STICKER:
        return STNClipViewFields::kSticker;
    case ITEM_EFFECT:
        return STNClipViewFields::kTimelineEffect;
    case ITEM_FILTER:
        return STNClipViewFields::kTimelineFilter;
    case ITEM_BUILTIN_TRANSITION:
        return STNClipViewFields::kBuiltinTransition;
    case ITEM_TRANSITION:
        return STNClipViewFields::kPackagedTransition;
    case ITEM_ADJUST:
        return STNClipViewFields::kAdjustment;
    // Any type without a case above is treated as a video clip, so a new item type of another kind
    // needs its own case.
    default:
        return STNClipViewFields::kVideoClip;
    }
}

CTNClipData* CTNTrackListWidget::getCurrentClipData() const
{
    return m_manager->getSelectedClipData(m_currentTrackWidget.data());
}

QList<CTNClipData*> CTNTrackListWidget::getSelectedClipDatas() const
{
    return m_manager->selection();
}

CTNTrackWidget* CTNTrackListWidget::getTrackWidgetAt(const QPoint& point) const
{
    // Tested before the list items, because itemAt would answer the row lying beneath the pinned
    // copy.
    if (m_frozenMainTrackWidget->isPinnedShown() && m_frozenMainTrackWidget->geometry().contains(point))
        return m_frozenMainTrackWidget;
    // Probed at the middle, then a little below and above, so that the gap between rows finds one.
    // The spacer rows are answered too: a view dragged over them is offered a new row there.
    const int x = width() / 2 + pos().x();
    // The pointer's x is ignored in favour of the middle of the list. For y = 100 the probes are
    // at 100, 104 and 98, and the first hit wins, so in a gap the row below is preferred.
    const QPoint probes[] = { QPoint(x, point.y()), QPoint(x + 4, point.y() + 4), QPoint(x + 4, point.y() - 2) };
    for (const QPoint& probe : probes)
        if (QListWidgetItem* found = itemAt(probe))
            return rowWidget(QListWidget::row(found));
    return nullptr;
}

// Writes target only when a new row has a place. It stays untouched for a null argument, a
// transition, a video view over a main or video row, an audio view over an audio row, and a
// refused layered view. The caller must therefore preset it, as updateInsertLine does with -1.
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
    // Take top spacer 0, caption 1, video 2, main 3, audio 4 and bottom spacer 5. Over the top
    // spacer an audio view gets 4, a video view 2 and a caption 1; over the bottom spacer they get
    // 5, 3 and 2.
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
    // Only layered rows get this far. Audio and video views cannot live among them and are sent to
    // the start of their own section.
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
    // The point is in the list's coordinates and is mapped into the row's. In a row 40 high, y =
    // 25 gives 1, while the exact middle, 20, still gives 0.
    const int lowerHalf = row->mapFrom(this, point).y() > row->height() / 2 ? 1 : 0;
    // Stays -1 when getTargetRowForClip finds no place, and the caller then gets -1 back.
    int target = -1;
    CTNTrackWidget* lineRow = row;
    if (row->acceptsClip(*clip)) {
        *side = lowerHalf;
        target = rowOfTrackWidget(row);
    } else {
        getTargetRowForClip(row, clip, &target, side);
        // Between layered rows the line stays at the hovered row, on the half under the pointer.
        // Otherwise it jumps to the target row with side 0: an audio view over a caption row, with
        // the first audio row at 5, shows the line at row 5. Without a target it remains on the
        // hovered row.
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
        setInsertLine(false, 0, nullptr);
    else
        setInsertLine(true, *side, lineRow);
    return target;
}
