// Snapshots of the items the views show, and items made again from them.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTransition.h"
#include "STNCopyData.h"
#include "TNItemSnapshots.h"
#include "TNTimeUnits.h"

#include <QSet>

#include <array>
#include <optional>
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
    record.transitionLengthUs = transition.getDuration();
    record.transitionMatchMode = transition.getMatchMode();
    record.trimOut = record.duration;
    record.clipIndex = clipIndex;
    record.trackRow = trackRow;
    return record;
}

// The view's flags a snapshot keeps: the still picture, the muted sound, the freeze frame and the
// material's two, which a view made from the snapshot takes back.
constexpr std::size_t kAuthedFlag = 3;
constexpr std::size_t kPrivateFlag = 4;

std::array<bool, 5> flagsOf(const CTNClipData& view)
{
    return { view.isImage, view.originalSoundOff, view.isFreeze, view.authedMaterial, view.privateMaterial };
}

// A caption's, compound caption's or sticker's text, package and binding; the bridge finds the item
// of a snapshot by its own row and its in point. The clipboard's captions keep no binding.
STNCopyData recordOfTimelineItem(STNCopyData record, const CTNTimelineObj& item, bool withBinding)
{
    if (const auto* caption = qobject_cast<const CTNTimelineCaption*>(&item)) {
        record.trackRow = caption->uiIndex;
        record.displayText = caption->getText();
        if (record.kind == STNClipViewFields::kFirstCaption + 1) {
            record.materialName = caption->getCaptionRendererId();
        } else if (withBinding && !caption->getClipTag().isEmpty()) {
            const TNClipLocation bound = caption->getClipTagInfo();
            record.clipTag = { bound.clipIndex, bound.trackIndex, bound.trackType };
        }
    } else if (const auto* compound = qobject_cast<const CTNTimelineCompoundCaption*>(&item)) {
        record.trackRow = compound->uiIndex;
        record.materialName = compound->getPackageId();
        record.displayText = compound->displayName;
    } else if (const auto* sticker = qobject_cast<const CTNTimelineSticker*>(&item)) {
        record.trackRow = sticker->uiIndex;
        record.materialName = sticker->getPackageId();
    }
    return record;
}

// The snapshot's fields of any item but a transition, without its document; nothing for a
// timeline-level item without its model objects.
std::optional<STNCopyData> recordOfItem(const CTNClipData& view, std::int32_t trackRow, bool withBinding)
{
    STNCopyData record;
    record.kind = view.kind;
    record.path = view.filePath;
    record.displayText = view.displayName;
    record.publicPath = view.resourceUrl;
    record.trackRow = trackRow;
    record.trimIn = view.trimIn;
    record.trimOut = view.trimOut;
    record.position = view.inPoint;
    record.duration = view.length();
    record.itemFlags = flagsOf(view);
    if (view.isClip())
        return record;
    if (const CTNTimelineObj* item = view.getTimelineItem())
        return recordOfTimelineItem(record, *item, withBinding);
    const std::vector<CTNTimelineFilter*> fxs = view.modelEffects();
    if (fxs.empty() || (!view.isTimelineEffect() && view.kind != STNClipViewFields::kAdjustment))
        return std::nullopt;
    // The bridge finds the effects of a snapshot by their own row and their in point.
    record.trackRow = fxs.front()->getUiIndex();
    if (view.kind == STNClipViewFields::kAdjustment) {
        record.displayText = CTNTrackListWidget::tr("adjust");
        for (const CTNTimelineFilter* fx : fxs)
            record.filterNames.append(fx->getFxNameOrPackageId());
    } else {
        record.materialName = fxs.front()->getFxNameOrPackageId();
        record.displayText = fxs.front()->getDisplayName();
        // A packaged effect that no file names (one read from a draft) is found again by its id.
        if (record.path.isEmpty() && fxs.front()->getFxType() == 1)
            record.path = record.materialName;
    }
    return record;
}

} // namespace

bool CTNTrackListWidget::copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record)
{
    if (!row || !record)
        return false;
    if (view.isTransition()) {
        const CTNTransition* transition = row->getModelTransitionAfter(&view);
        if (!transition)
            return false;
        *record = recordOf(*transition, row->indexOfClipData(view.leftItem), rowOfTrackWidget(row));
        record->position = view.inPoint;
        return true;
    }
    std::optional<STNCopyData> made = recordOfItem(static_cast<const CTNClipData&>(view), rowOfTrackWidget(row), true);
    const int index = row->indexOfClipData(&view);
    if (!made || index < 0)
        return false;
    made->clipIndex = index;
    CTNTrack* track = view.isClip() ? row->getTrack() : nullptr;
    if (!CTNEngineManager::instance()->writeCopyData(&*made, track, unsigned(index)))
        return false;
    *record = *made;
    return true;
}

void CTNTrackListWidget::copySelectedToClipboard()
{
    if (m_manager->selection().size() > 1) {
        copySelectionToClipboard();
        return;
    }
    CTNTrackWidget* row = m_currentTrackWidget.data();
    const CTNClipData* view = m_manager->getSelectedClipData(row);
    if (!row || !view || view->isTransition())
        return;
    const std::optional<STNCopyData> record = recordOfItem(*view, rowOfTrackWidget(row), false);
    const int index = row->indexOfClipData(view);
    if (!record || index < 0)
        return;
    CTNTrack* track = view->isClip() ? row->getTrack() : nullptr;
    CTNEngineManager::instance()->copyToClipboard(
        *record, track, unsigned(index), row->getTrackType() != CTNTrackWidget::kAudioRow);
}

void CTNTrackListWidget::copySelectionToClipboard()
{
    const QList<CTNClipData*> selection = m_manager->selection();
    const QSet<const CTNClipData*> selected(selection.cbegin(), selection.cend());
    // The main row first, then the rows above it from the nearest up and those below it from the
    // nearest down: a paste that makes rows makes each beside the ones made before.
    QList<int> order { getMainTrackRow() };
    for (int list = getMainTrackRow() - 1; list >= 1; --list)
        order.append(list);
    for (int list = getMainTrackRow() + 1; trackWidgetAt(list); ++list)
        order.append(list);
    QList<STNCopyData> records;
    for (int list : qAsConst(order)) {
        CTNTrackWidget* row = trackWidgetAt(list);
        // A view the user picked in the frozen copy stands for its twin here.
        const CTNTrackWidget* twin = otherMainTrackWidget(row);
        CTNTrack* track = row->getTrack();
        bool previousCopied = false;
        for (int index = 0; index < row->getClipCount(); ++index) {
            const CTNClipData* view = row->getClipDataByIndex(index);
            const bool picked = selected.contains(view) || (twin && selected.contains(twin->getClipDataByIndex(index)));
            std::optional<STNCopyData> record
                = picked && !view->isTransition() ? recordOfItem(*view, list, false) : std::nullopt;
            if (record
                && !CTNEngineManager::instance()->writeCopyData(
                    &*record, view->isClip() ? track : nullptr, unsigned(index)))
                record.reset();
            if (!record) {
                previousCopied = false;
                continue;
            }
            record->clipIndex = index;
            record->flag = row == m_mainTrackWidget && view->isClip();
            records.append(*record);
            const CTNTransition* joining
                = previousCopied && track ? track->getTransitionBySourceClipIndex(index - 1) : nullptr;
            if (joining)
                records.append(recordOf(*joining, index - 1, list));
            previousCopied = true;
        }
    }
    CTNEngineManager::instance()->copyRecordsToClipboard(records);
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
        if (!addModelObject(row, view))
            return false;
        // A new transition of a second or more keeps the model's length; one given back keeps its own,
        // and how it matches its clips.
        if (CTNTransition* transition = row->getModelTransitionAfter(view.data()))
            transition->setDuration(
                record.transitionLengthUs > 0 ? record.transitionLengthUs : tnMsToUs(record.duration),
                record.transitionMatchMode);
        return true;
    }
    view->outPoint = view->inPoint + record.duration;
    // A caption comes back whole from its element: the kind of caption too, which a new one of the
    // view's kind would not have.
    CTNTimelineCaption* caption = view->isPlainCaption() && m_timeline
        ? CTNEngineManager::instance()->createCaptionFromCopyData(&record, *m_timeline)
        : nullptr;
    if (caption) {
        row->adoptModelCaption(*clipDataOf(view), *caption);
        clipDataOf(view)->refreshKeyframes();
        return true;
    }
    if (!addModelObject(row, view))
        return false;
    if (view->isClip()) {
        CTNClip* clip = row->getModelClipByIndex(row->indexOfClipData(view.data()));
        CTNEngineManager::instance()->applyClipCopyData(&record, clip);
        if (!clip)
            return false;
        // The snapshot gave the model its speed, trims and sound after the view was made at 1x.
        CTNTrackWidget::showModelClip(*clipDataOf(view), *clip);
        row->recenterTransitionOf(clipDataOf(view.data()));
        clipDataOf(view)->refreshKeyframes();
        return true;
    }
    // A compound caption or a sticker takes its look; an effect its settings.
    if (!TNItemSnapshots::applyToItem(*view, record))
        CTNEngineManager::instance()->applyTimelineFxCopyData(&record, clipDataOf(view)->modelEffects());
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

// Speed is not the view's yet: a paste gives the item its length afterwards.
TNClipViewPtr CTNTrackListWidget::clipDataFromCopyData(const STNCopyData& record, std::int64_t time) const
{
    if (record.kind < STNClipViewFields::kVideoClip || record.kind > STNClipViewFields::kAdjustment)
        return nullptr;
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = record.kind;
    view->filePath = record.path;
    // A caption's, compound caption's or sticker's package is found by its id when no file names it.
    if (view->filePath.isEmpty() && STNClipViewFields::isTimelineItemKind(record.kind))
        view->filePath = record.materialName;
    view->resourceUrl = record.publicPath;
    view->isImage = record.kind == STNClipViewFields::kVideoClip && CTNClipData::isPictureFile(record.path);
    view->displayName
        = record.kind == STNClipViewFields::kTimelineEffect || record.kind == STNClipViewFields::kTimelineFilter
        ? record.materialName
        : record.displayText;
    view->authedMaterial = record.itemFlags[kAuthedFlag];
    view->privateMaterial = record.itemFlags[kPrivateFlag];
    view->trimIn = record.trimIn;
    view->trimOut = record.trimOut;
    view->mediaLength = record.duration;
    const std::int64_t start = qMax<std::int64_t>(0, time);
    view->setTimeRange(start, start + record.trimOut - record.trimIn, false);
    return view;
}
