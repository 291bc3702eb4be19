// The paste of the bridge's copied items: one as one edit on the current row, several as one edit
// that keeps how they lay.
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNCmdPasteClips.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNEditorSteps.h"

#include <QHash>
#include <QPointer>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

bool isTransitionRecord(const STNCopyData& record)
{
    return record.kind == STNCopyData::kPackagedTransition || record.kind == STNCopyData::kBuiltinTransition;
}

// The paste of the transition at the list's place, over the join of the copies of its two clips
// (the records just before it): none unless those went side by side into one row.
QSharedPointer<CTNCmdPasteClip> transitionPasteOf(CTNTrackListWidget* list, const QList<STNCopyData>& records, int at,
    const QVector<QSharedPointer<CTNCmdPasteClip>>& made)
{
    if (at < 2)
        return nullptr;
    const STNCopyData& transition = records[at];
    const STNCopyData& before = records[at - 2];
    const STNCopyData& after = records[at - 1];
    if (before.trackRow != transition.trackRow || after.trackRow != transition.trackRow
        || before.clipIndex != transition.clipIndex || after.clipIndex != transition.clipIndex + 1)
        return nullptr;
    const QSharedPointer<CTNCmdPasteClip>& left = made[at - 2];
    const QSharedPointer<CTNCmdPasteClip>& right = made[at - 1];
    if (!left || !right || right->makesRow() || left->row() != right->row() || left->frozen() != right->frozen()
        || right->index() != left->index() + 1)
        return nullptr;
    CTNTrackWidget* row = TNEditorSteps::resolveRow(*list, left->row(), left->frozen());
    if (!row || !list->getTransitionAfterIndex(row, left->index()))
        return nullptr;
    return QSharedPointer<CTNCmdPasteClip>::create(
        list, transition, 0, left->row(), left->index(), left->frozen(), false);
}

} // namespace

QSharedPointer<CTNCmdPasteClip> CTNTimeLineWidget::pasteOf(
    CTNTrackListWidget* list, const STNCopyData& record, const SPastePlace& place)
{
    return QSharedPointer<CTNCmdPasteClip>::create(
        list, record, place.time, place.row, place.index, place.frozen, place.newRow);
}

void CTNTimeLineWidget::pasteClip(std::int64_t time)
{
    if (time < 0) {
        if (m_previewLine->isVisible())
            m_pastePosition = previewLineTime() / 1000;
        time = m_pastePosition;
    }
    if (!m_engine)
        return;
    const QList<STNCopyData> records = m_engine->copyDataList();
    if (records.size() == 1)
        pasteRecord(records.first(), time);
    else if (records.size() > 1)
        pasteRecords(records, time);
    emitAssetPaths();
}

std::optional<CTNTimeLineWidget::SPastePlace> CTNTimeLineWidget::pastePlaceOf(
    const STNCopyData& record, std::int64_t time, CTNTrackWidget* current, bool* refused)
{
    CTNTrackListWidget* list = ui->listWidget;
    time = qMax<std::int64_t>(time, 0);
    const QSharedPointer<CTNClipData> view = CTNTrackListWidget::clipDataOf(list->clipDataFromCopyData(record, time));
    if (!view || view->isTransition())
        return std::nullopt;
    // The current row takes the copy where it fits: the main row at its end, any other at the time
    // when that span is free there. Otherwise the row where such an item belongs, or a new one.
    if (current && !current->acceptsClip(*view))
        current = nullptr;
    if (current && current->getTrackType() == CTNTrackWidget::kMainRow)
        time = current->getClipCount() > 0 ? current->clipDatas().last()->outPoint : 0;
    else if (current && !current->canMoveClipTo(view.data(), time, time + view->length()))
        current = nullptr;
    int row = current ? list->rowOfTrackWidget(current) : -1;
    if (!current) {
        list->setCurrentTrackWidget(nullptr);
        row = list->findRowForClip(time, view.data());
        current = list->currentTrackWidget();
    }
    if (!current && view->kind == STNClipViewFields::kVideoClip && list->videoTrackCount() >= 5) {
        *refused = true;
        return std::nullopt;
    }
    const int index = !current                                ? 0
        : current->getTrackType() == CTNTrackWidget::kMainRow ? current->getClipCount()
                                                              : current->getInsertIndexForTime(time);
    return SPastePlace { time, row, index, current && current->isFrozen(), current == nullptr };
}

void CTNTimeLineWidget::pasteRecord(const STNCopyData& record, std::int64_t time)
{
    bool refused = false;
    const std::optional<SPastePlace> place = pastePlaceOf(record, time, ui->listWidget->currentTrackWidget(), &refused);
    if (refused)
        showMessage(tr("There are already 5 video tracks except main video track"));
    if (place)
        CTNCommandManager::instance()->execute(pasteOf(ui->listWidget, record, *place));
}

// Where a paste of several items stands: the pastes made, by their records' places, and the row
// that each copied row's items went to, so that the items of one row stay on one row.
struct CTNTimeLineWidget::SGroupPaste {
    QList<STNCopyData> records;
    // The place of the earliest item, milliseconds; it goes at the start.
    std::int64_t earliest = -1;
    std::int64_t start = 0;
    QVector<QSharedPointer<CTNCmdPasteClip>> made;
    QHash<int, QPointer<CTNTrackWidget>> rowsOfCopiedRows;
    // The paste made last, whose row is noted at the next one's turn, once it is on the rows.
    int last = -1;
    // A video clip found no row: nothing more is pasted, as when the items are pasted one by one.
    bool refused = false;
};

void CTNTimeLineWidget::pasteRecords(const QList<STNCopyData>& records, std::int64_t time)
{
    const auto run = std::make_shared<SGroupPaste>();
    run->records = records;
    run->made.resize(records.size());
    std::int64_t firstMainClip = -1;
    for (const STNCopyData& record : records) {
        if (isTransitionRecord(record))
            continue;
        if (run->earliest < 0 || record.position < run->earliest)
            run->earliest = record.position;
        if (record.flag && firstMainClip < 0)
            firstMainClip = record.position;
    }
    run->start = qMax<std::int64_t>(time, 0);
    // Clips of the main row go to its end, and the others keep their places over them.
    if (firstMainClip >= 0) {
        const CTNTrackWidget* main = ui->listWidget->mainTrackWidget();
        run->start
            = (main->getClipCount() > 0 ? main->clipDatas().last()->outPoint : 0) - (firstMainClip - run->earliest);
    }
    QList<CTNCmdPasteClips::PasteMaker> makers;
    for (int at = 0; at < records.size(); ++at)
        makers.append([this, run, at] { return groupPasteOf(*run, at); });
    const auto paste = QSharedPointer<CTNCmdPasteClips>::create(ui->listWidget, makers);
    CTNCommandManager::instance()->execute(paste);
    if (run->refused)
        showMessage(tr("There are already 5 video tracks except main video track"));
    else if (paste->failed())
        showMessage(tr("One of the copied items could not be pasted here, so none of them was."));
}

QSharedPointer<CTNCmdPasteClip> CTNTimeLineWidget::groupPasteOf(SGroupPaste& run, int at)
{
    CTNTrackListWidget* list = ui->listWidget;
    if (run.last >= 0)
        if (const QSharedPointer<CTNCmdPasteClip>& last = run.made[run.last])
            run.rowsOfCopiedRows.insert(
                run.records[run.last].trackRow, TNEditorSteps::resolveRow(*list, last->row(), last->frozen()));
    if (run.refused)
        return nullptr;
    const STNCopyData& record = run.records[at];
    QSharedPointer<CTNCmdPasteClip>& paste = run.made[at];
    if (isTransitionRecord(record)) {
        paste = transitionPasteOf(list, run.records, at, run.made);
        return paste;
    }
    // The item's own row: the main row for its clips; for any other the row its copied row's items
    // went to, else the row it was copied from while that is there and no other copied row's.
    CTNTrackWidget* own = record.flag ? list->mainTrackWidget() : run.rowsOfCopiedRows.value(record.trackRow).data();
    if (!own && !record.flag) {
        own = list->trackWidgetAt(record.trackRow);
        const QList<QPointer<CTNTrackWidget>> taken = run.rowsOfCopiedRows.values();
        if (std::find(taken.cbegin(), taken.cend(), own) != taken.cend())
            own = nullptr;
    }
    if (!record.flag && own && own->getTrackType() == CTNTrackWidget::kMainRow)
        own = nullptr;
    const std::optional<SPastePlace> place
        = pastePlaceOf(record, run.start + record.position - run.earliest, own, &run.refused);
    paste = place ? pasteOf(list, record, *place) : nullptr;
    run.last = paste ? at : -1;
    return paste;
}
