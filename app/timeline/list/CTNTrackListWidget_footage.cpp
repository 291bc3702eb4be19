// Footage groups of template editing: the clips of the video rows that share a footage id, which a
// template user replaces together, and their can-replace marks.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

namespace {

const QString kCanReplaceKey = QStringLiteral("ZVTemplate-FootageCanReplace");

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
    if (footageId.isEmpty())
        return views;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kMainRow && row->getTrackType() != CTNTrackWidget::kVideoRow)
            continue;
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
            if (view->kind == STNClipViewFields::kVideoClip && view->getFootageId() == footageId)
                views.append(view.data());
    }
    return views;
}

void CTNTrackListWidget::releaseFootageId(const QString& footageId)
{
    const QList<CTNClipData*> carriers = getClipDatasByFootageId(footageId);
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
    const QString footageId = clipData->getFootageId();
    if (!checked && !footageId.isEmpty()) {
        clearFootageId(clipData);
        releaseFootageId(footageId);
    }
    viewport()->update();
}

// A main-row clip shows its label on the pinned copy too.
void CTNTrackListWidget::clearFootageId(CTNClipData* view)
{
    view->setFootageId(QString());
    view->updateTemplateGroup();
    if (view->ownerTrack == m_mainTrackWidget)
        if (CTNClipData* twin = m_frozenMainTrackWidget->getClipDataByIndex(m_mainTrackWidget->indexOfClipData(view)))
            twin->updateTemplateGroup();
}
