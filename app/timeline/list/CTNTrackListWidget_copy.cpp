// Snapshots of the items the views show, and items made again from them.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineFilter.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTransition.h"
#include "STNCopyData.h"
#include "TNTimeUnits.h"

#include <vector>

namespace {

// A transition's snapshot is what makes it again: its name, kind and length, and its join.
STNCopyData recordOf(const CTNTransition& transition, int clipIndex, std::int32_t trackRow)
{
    const auto* video = qobject_cast<const CTNVideoTransition*>(&transition);
    const bool builtin = !video || video->getKind() == CTNVideoTransition::kBuiltin;
    STNCopyData record;
    record.kind = builtin ? STNClipViewFields::kBuiltinTransition : STNClipViewFields::kPackagedTransition;
    record.materialName = transition.getNameOrPackageId();
    record.displayText = video && builtin ? video->getDisplayName() : transition.getNameOrPackageId();
    record.duration = tnUsToMs(transition.getDuration());
    record.trimOut = record.duration;
    record.clipIndex = clipIndex;
    record.trackRow = trackRow;
    return record;
}

std::vector<CTNTimelineFilter*> effectsOf(const STNClipViewFields& view)
{
    std::vector<CTNTimelineFilter*> fxs;
    for (const QPointer<QObject>& object : view.modelObjects)
        if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data()))
            fxs.push_back(fx);
    return fxs;
}

} // namespace

bool CTNTrackListWidget::copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record)
{
    if (!row || !record)
        return false;
    STNCopyData made;
    made.kind = view.kind;
    made.path = view.filePath;
    made.trimIn = view.trimIn;
    made.trimOut = view.trimOut;
    made.duration = view.length();
    made.displayText = view.displayName;
    made.position = view.inPoint;
    made.trackRow = rowOfTrackWidget(row);
    if (view.isTransition()) {
        const CTNTransition* transition = row->getModelTransitionAfter(&view);
        if (!transition)
            return false;
        *record = recordOf(*transition, row->indexOfClipData(view.leftItem), made.trackRow);
        record->position = view.inPoint;
        return true;
    }
    if (view.isClip()) {
        made.clipIndex = row->indexOfClipData(&view);
        if (made.clipIndex < 0
            || !CTNEngineManager::instance()->writeCopyData(&made, row->getTrack(), unsigned(made.clipIndex)))
            return false;
        *record = made;
        return true;
    }
    const std::vector<CTNTimelineFilter*> fxs = effectsOf(view);
    if (!view.isTimelineEffect() || fxs.empty())
        return false;
    made.materialName = fxs.front()->getFxNameOrPackageId();
    // The effect's own row: the bridge finds the effects of a snapshot by their row and in point.
    made.trackRow = fxs.front()->getUiIndex();
    if (!CTNEngineManager::instance()->writeCopyData(&made, nullptr, 0))
        return false;
    *record = made;
    return true;
}

bool CTNTrackListWidget::pasteCopyData(
    std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view)
{
    if (!row || !view)
        return false;
    view->inPoint = qMax<std::int64_t>(0, time);
    if (view->isTransition()) {
        view->kind = record.kind;
        view->displayName = record.displayText;
        view->builtinTransitionName
            = record.kind == STNClipViewFields::kBuiltinTransition ? record.materialName : QString();
        if (record.kind == STNClipViewFields::kPackagedTransition)
            view->displayName = record.materialName;
        view->trimIn = 0;
        view->trimOut = record.duration;
        return addModelObject(row, view);
    }
    view->outPoint = view->inPoint + record.duration;
    if (!addModelObject(row, view))
        return false;
    if (view->isClip()) {
        CTNClip* clip = row->getModelClipByIndex(row->indexOfClipData(view.data()));
        CTNEngineManager::instance()->applyClipCopyData(&record, clip);
        clipDataOf(view)->refreshKeyframes();
        return clip != nullptr;
    }
    CTNEngineManager::instance()->applyTimelineFxCopyData(&record, effectsOf(*view));
    clipDataOf(view)->refreshKeyframes();
    return true;
}

QMap<int, STNCopyData> CTNTrackListWidget::transitionsOf(CTNTrackWidget* row)
{
    QMap<int, STNCopyData> snapshots;
    const CTNTrack* track = row ? row->getTrack() : nullptr;
    for (int index = 0; track && index < track->getClipCount(); ++index)
        if (const CTNTransition* transition = track->getTransitionBySourceClipIndex(index))
            snapshots.insert(index, recordOf(*transition, index, rowOfTrackWidget(row)));
    return snapshots;
}

TNClipViewPtr CTNTrackListWidget::clipDataFromCopyData(const STNCopyData& record, std::int64_t time) const
{
    if (record.kind < STNClipViewFields::kVideoClip || record.kind > STNClipViewFields::kAdjustment)
        return nullptr;
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = record.kind;
    view->filePath = record.path;
    view->isImage = record.kind == STNClipViewFields::kVideoClip && CTNClipData::isPictureFile(record.path);
    view->displayName
        = record.kind == STNClipViewFields::kTimelineEffect || record.kind == STNClipViewFields::kTimelineFilter
        ? record.materialName
        : record.displayText;
    view->trimIn = record.trimIn;
    view->trimOut = record.trimOut;
    view->mediaLength = record.trimOut;
    view->setTimeRange(qMax<std::int64_t>(0, time), qMax<std::int64_t>(0, time) + record.duration, false);
    return view;
}
