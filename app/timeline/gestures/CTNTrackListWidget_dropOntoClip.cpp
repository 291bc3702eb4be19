// An effect or filter from the browser held over a video clip goes onto that clip instead of onto
// an effect row: the clip takes the material's package effect, in place of the one of its kind the
// browser gave it before, and the drop records one command.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNCmdAddDelClipFx.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "STNAssetItemInfo.h"

#include <QDropEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kVideoFxAssetType = 0;

bool isBrowserFx(const CTNClipData& view)
{
    return view.kind == STNClipViewFields::kTimelineEffect || view.kind == STNClipViewFields::kTimelineFilter;
}

int firstFxTaggedWith(const CTNVideoClip& clip, const QString& key)
{
    for (int index = 0; index < clip.getFxCount(); ++index)
        if (const CTNVideoClipFilter* fx = clip.getFxByIndex(index); fx && !fx->getAttachment(key).isEmpty())
            return index;
    return -1;
}

} // namespace

bool CTNTrackListWidget::holdOverClip(CTNTrackWidget* row, CTNClipData* view, std::int64_t time)
{
    const bool videoRow = row
        && (row->getTrackType() == CTNTrackWidget::kMainRow || row->getTrackType() == CTNTrackWidget::kVideoRow);
    if (!isBrowserFx(*view) || !videoRow || !row->getClipDataAtTime(time))
        return false;
    takeDraggedView(view);
    if (row != m_currentTrackWidget)
        m_dragTargetTrackWidget = m_currentTrackWidget;
    setCurrentTrackWidget(row);
    row->setHighlighted(false);
    m_dropRow = -1;
    setInsertLine(false, 0, nullptr);
    emit signalAttractLineVisibleChanged(false, 0);
    row->update();
    return true;
}

bool CTNTrackListWidget::dropOntoClip(const QPoint& listPos, const STNAssetItemInfo& material)
{
    m_dropOntoClip = false;
    const QSharedPointer<CTNClipData> dragged = std::exchange(m_dragClip, nullptr);
    CTNTrackWidget* row = m_currentTrackWidget.data();
    CTNClipData* target = row ? row->getClipDataAtTime(std::max<std::int64_t>(timeUnder(row, listPos), 0)) : nullptr;
    auto* clip = target ? qobject_cast<CTNVideoClip*>(target->getModelClip()) : nullptr;
    if (!dragged || !clip)
        return false;
    STNPanelEdit edit;
    edit.row = rowOfTrackWidget(row);
    edit.index = row->indexOfClipData(target);
    if (!copy(row, *target, &edit.before))
        return false;
    // The new effect is made before the earlier one goes: a package that does not install, or an
    // effect the clip does not take, leaves the clip as it was.
    const QString packageId = CTNEngineManager::instance()->installAsset(material.filePath, kVideoFxAssetType);
    const bool effect = dragged->kind == STNClipViewFields::kTimelineEffect;
    const QString key = effect ? QStringLiteral("TagEffect") : QStringLiteral("TagFilter");
    const int earlier = firstFxTaggedWith(*clip, key);
    CTNVideoClipFilter* fx = packageId.isEmpty() ? nullptr : clip->appendPackagedFx(packageId);
    if (!fx)
        return false;
    // The browser's record names its material by the package it installs.
    fx->setAttachment(key, packageId);
    fx->setAttachment(key + QStringLiteral("Src"), material.filePath);
    fx->setAttachment(key + QStringLiteral("UUid"), packageId);
    if (earlier >= 0)
        clip->removeFx(earlier);
    setTaggedMarks(row, edit.index, effect || target->hasTaggedEffect, !effect || target->hasTaggedFilter);
    clearSelection();
    addSelectedClipData(target);
    row->update();
    emit m_manager->signalClipClicked(target);
    if (!copy(row, *target, &edit.after))
        return false;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdAddDelClipFx>::create(this, nullptr, edit));
    return true;
}
