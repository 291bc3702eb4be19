// Footage groups of template editing: the clips of the video rows that share a footage id, which a
// template user replaces together, and their can-replace marks.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdFootageMarks.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

namespace {

// Keeps two things in step for template editing: the can-replace attachment on a model clip with
// the flag on its view, and the footage ids on the views with the ids the manager knows. Group
// members are not stored anywhere here; they are found by scanning the main and video rows.
// Unchecking a clip takes it out of its group and dissolves the group if one member remains.
// toggleReplaceable wraps that change in marks taken before and after and hands both lists to a
// command, while setFootageMark puts a single mark back.
const QString kCanReplaceKey = QStringLiteral("ZVTemplate-FootageCanReplace");

// The flag and the attachment change together or not at all: without a model clip the view's flag
// is left alone too.
void markReplaceable(CTNClipData& view, bool replaceable)
{
    CTNClip* clip = view.getModelClip();
    if (!clip)
        return;
    view.footageReplaceable = replaceable;
    clip->setAttachment(kCanReplaceKey, replaceable ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

// The frozen copy shows the main row's clips again: only the list's rows count.
QList<CTNClipData*> CTNTrackListWidget::getClipDatasByFootageId(const QString& footageId) const
{
    QList<CTNClipData*> views;
    // An empty id means no group. Without this check all ungrouped video clips would count as one.
    if (footageId.isEmpty())
        return views;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kMainRow && row->getTrackType() != CTNTrackWidget::kVideoRow)
            continue;
        // The pointers are borrowed from the rows' shared ones, so the answer should be used
        // before a row drops a view.
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
            if (view->kind == STNClipViewFields::kVideoClip && view->getFootageId() == footageId)
                views.append(view.data());
    }
    return views;
}

void CTNTrackListWidget::releaseFootageId(const QString& footageId)
{
    const QList<CTNClipData*> carriers = getClipDatasByFootageId(footageId);
    // Only a group down to its last member is dissolved; with two or more the id still links
    // clips.
    if (carriers.size() != 1)
        return;
    clearFootageId(carriers.first());
    m_manager->removeFootageId(CTNEngineManager::instance()->getCurrentRatio(), footageId);
    viewport()->update();
}

void CTNTrackListWidget::on_templateEditChecked(bool checked, CTNClipData* clipData)
{
    if (!clipData || !clipData->getModelClip())
        return;
    markReplaceable(*clipData, checked);
    for (CTNClipData* selected : m_manager->selection())
        if (selected != clipData)
            markReplaceable(*selected, checked);
    // A copy, taken before clearFootageId blanks the id on the view, since releaseFootageId needs
    // the old value.
    const QString footageId = clipData->getFootageId();
    if (!checked && !footageId.isEmpty()) {
        clearFootageId(clipData);
        // The clip has already left, so only the others are counted. In a group of two the
        // remaining clip loses the id as well; in a group of three the other two keep it.
        releaseFootageId(footageId);
    }
    viewport()->update();
}

// A main-row clip shows its label on the pinned copy too.
void CTNTrackListWidget::clearFootageId(CTNClipData* view)
{
    view->setFootageId(QString());
    view->updateTemplateGroup();
    // The twin is found by position, which relies on the pinned copy holding its views in the same
    // order as the main row.
    if (view->ownerTrack == m_mainTrackWidget)
        if (CTNClipData* twin = m_frozenMainTrackWidget->getClipDataByIndex(m_mainTrackWidget->indexOfClipData(view)))
            twin->updateTemplateGroup();
}

STNFootageMark CTNTrackListWidget::footageMarkOf(CTNClipData& view) const
{
    // A mark names its clip by row and index instead of by pointer, so it can be applied to
    // whichever view stands there later.
    CTNTrackWidget* row = view.ownerTrack.data();
    const CTNClip* clip = view.getModelClip();
    return { rowOfTrackWidget(row), row ? row->indexOfClipData(&view) : -1,
        clip ? clip->getAttachment(kCanReplaceKey) : QString(), view.getFootageId() };
}

void CTNTrackListWidget::setFootageMark(const STNFootageMark& mark)
{
    // Row, view and model clip are looked up in turn, and the mark is dropped silently if one of
    // them is missing.
    CTNTrackWidget* row = trackWidgetAt(mark.row);
    CTNClipData* view = row ? row->getClipDataByIndex(mark.index) : nullptr;
    CTNClip* clip = view ? view->getModelClip() : nullptr;
    if (!clip)
        return;
    const QString oldId = view->getFootageId();
    // An empty value stands for a clip without the attachment, so the key is removed instead of
    // being written empty.
    if (mark.canReplace.isEmpty())
        clip->removeAttachment(kCanReplaceKey);
    else
        clip->setAttachment(kCanReplaceKey, mark.canReplace);
    view->setFootageId(mark.footageId);
    QList<CTNClipData*> shown { view };
    if (row == m_mainTrackWidget)
        if (CTNClipData* twin = m_frozenMainTrackWidget->getClipDataByIndex(mark.index))
            shown.append(twin);
    for (CTNClipData* each : shown) {
        // Only the text "false" clears the flag; a clip without the attachment counts as
        // replaceable.
        each->footageReplaceable = mark.canReplace != QLatin1String("false");
        each->updateTemplateGroup();
    }
    // Checked after the view has its new id, so this view no longer counts as a carrier. When two
    // clips lose an id one after the other, the first call still finds the second clip, and only
    // the second call removes the id.
    if (!oldId.isEmpty() && oldId != mark.footageId && getClipDatasByFootageId(oldId).isEmpty())
        m_manager->removeFootageId(CTNEngineManager::instance()->getCurrentRatio(), oldId);
    viewport()->update();
}

void CTNTrackListWidget::toggleReplaceable(CTNClipData* item)
{
    // Every clip the mark can reach: the item, the selected ones, and the others of their groups,
    // which lose the id when their group dissolves.
    QList<CTNClipData*> reached { item };
    for (CTNClipData* selected : m_manager->selection())
        if (selected && selected->getModelClip() && !reached.contains(selected))
            reached.append(selected);
    // The count is fixed before the loop because the body appends to the same list. Members added
    // here carry an id that has just been searched, so they need no pass of their own.
    for (int index = 0, count = reached.size(); index < count; ++index)
        for (CTNClipData* member : getClipDatasByFootageId(reached.at(index)->getFootageId()))
            if (!reached.contains(member))
                reached.append(member);
    QList<STNFootageMark> before;
    for (CTNClipData* view : qAsConst(reached))
        before.append(footageMarkOf(*view));
    // The item's own flag decides for the whole selection: clips with mixed marks all end up with
    // the opposite of the item's.
    on_templateEditChecked(!item->footageReplaceable, item);
    QList<STNFootageMark> after;
    for (CTNClipData* view : qAsConst(reached))
        after.append(footageMarkOf(*view));
    // The change has already been made at this point. Both lists follow the order of reached, so
    // entries at the same position describe the same clip.
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdFootageMarks>::create(this, std::move(before), std::move(after)));
}
