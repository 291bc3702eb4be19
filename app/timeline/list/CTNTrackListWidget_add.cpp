// A material of the browser added at a time without a drag: a view built from its record, put on
// a row that fits it (a transition on the main row's cut nearest the time) and recorded as one
// undoable add.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "TNTimeUnits.h"

#include <algorithm>

namespace {

// A transition beside a clip shorter than this is removed when the rows are made again.
constexpr std::int64_t kShortestTransitionClipMs = 200;
// Both neighbours must be at least this long for a transition to keep its material's own duration;
// otherwise it takes the length of the shorter one.
constexpr std::int64_t kFullTransitionClipMs = 1000;

// Time the trimmed range takes on the timeline, with fractions cut off: 4000 ms of source at speed
// 2 plays for 2000 ms. A speed of zero or less counts as 1, which also avoids dividing by zero.
std::int64_t playedLength(const CTNClipData& view)
{
    return std::int64_t((view.trimOut - view.trimIn) / (view.speed > 0 ? view.speed : 1.0f));
}

// The index of the clip whose cut is nearest the time: the clip holding it, or the one before when
// the time lies in the first half of a clip that is not the first; -1 past the last clip.
int clipBeforeNearestCut(const CTNTrackWidget& row, std::int64_t time)
{
    for (int index = 0; index < row.getClipCount(); ++index) {
        const CTNClipData* clip = row.getClipDataByIndex(index);
        // The end is exclusive, so a time exactly on a cut between touching clips belongs to the
        // later clip.
        if (time < clip->inPoint || time >= clip->outPoint)
            continue;
        // For a clip from 1000 to 3000, a time of 1500 picks the cut before it and 2500 the cut
        // after it.
        const bool firstHalf = time <= clip->inPoint + clip->length() / 2;
        return firstHalf && index > 0 ? index - 1 : index;
    }
    return -1;
}

// A clip under a track sticker or caption takes no transition.
bool carriesTrackObject(CTNClip* clip)
{
    // The cast gives null for a null clip or one of another class, and both then count as carrying
    // nothing.
    const auto* video = qobject_cast<const CTNVideoClip*>(clip);
    return video && video->getClipType() != 0;
}

} // namespace

QSharedPointer<CTNClipData> CTNTrackListWidget::createClipDataFromAsset(const STNAssetItemInfo& item) const
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = clipKindOfItemType(item.type);
    if (view->kind == STNClipViewFields::kVideoClip)
        view->isImage = isImageFile(item.filePath);
    view->filePath = item.filePath;
    view->displayName = item.displayName;
    view->resourceUrl = item.publicPath;
    if (view->kind == STNClipViewFields::kBuiltinTransition)
        view->builtinTransitionName = item.effectName;
    const std::int64_t duration = tnUsToMs(item.duration);
    view->mediaLength = duration;
    view->trimIn = 0;
    view->trimOut = duration;
    // The range starts at 0 here; addAssetAtTime moves it to the real time and clears the moving
    // flag.
    view->setTimeRange(0, duration, false);
    view->moving = true;
    view->authedMaterial = item.authed;
    view->privateMaterial = item.privateState;
    return view;
}

// Answers in two parts: the returned row index and m_currentTrackWidget. If that pointer is set on
// return, the clip fits the existing row; if it is null, the index is where a new row belongs.
int CTNTrackListWidget::findRowForClip(std::int64_t time, CTNClipData* view)
{
    CTNTrackWidget* current = m_currentTrackWidget.data();
    // Clears the local pointer along with the member, because the tests further down rely on it to
    // know that the row was given up.
    const auto giveUpCurrent = [this, &current] {
        current->setHighlighted(false);
        current->update();
        m_currentTrackWidget = nullptr;
        current = nullptr;
    };
    int start = view->kind == STNClipViewFields::kVideoClip ? getFirstVideoRow()
        : view->kind == STNClipViewFields::kAudioClip       ? getFirstAudioRow()
                                                            : 1;
    if (current && current->acceptsClip(*view)) {
        start = rowOfTrackWidget(current);
    } else if (current) {
        const int kind = current->getTrackType();
        // This range test depends on the order of the row kinds, from caption to adjustment. The
        // unsuitable row is given up, but its position is kept as the place for the new one.
        const bool layeredRow = kind >= CTNTrackWidget::kCaptionRow && kind <= CTNTrackWidget::kAdjustmentRow;
        if (layeredRow && view->kind >= STNClipViewFields::kFirstCaption)
            start = rowOfTrackWidget(current);
        giveUpCurrent();
    }
    std::int64_t at = time;
    if (current && !current->canPlaceAt(at, playedLength(*view), view->kind)) {
        start = rowOfTrackWidget(current);
        giveUpCurrent();
    }
    if (current)
        return rowOfTrackWidget(current);
    // Audio tries the start row itself, other kinds the row just before it. With start 3, a
    // caption tries row 2 and, if that does not fit, gets 3 back for a new row.
    const int candidate = view->kind == STNClipViewFields::kAudioClip ? start : start - 1;
    CTNTrackWidget* row = trackWidgetAt(candidate);
    // The second test must begin from the asked time, whatever the first one left in this
    // variable.
    at = time;
    if (row && row->acceptsClip(*view) && row->canPlaceAt(at, playedLength(*view), view->kind)) {
        setCurrentTrackWidget(row);
        return candidate;
    }
    return start;
}

void CTNTrackListWidget::addAssetAtTime(std::int64_t time, const STNAssetItemInfo& item, bool onSelectedClip)
{
    const QSharedPointer<CTNClipData> view = createClipDataFromAsset(item);
    view->moving = false;
    // Trim and speed have to be copied before the time range is set, since the played length comes
    // from them. A selection trimmed from 1000 to 5000 at speed 2, added at 3000, ends at 5000.
    if (onSelectedClip)
        if (const CTNClipData* selected = m_manager->getSelectedClipData(m_currentTrackWidget.data())) {
            view->trimIn = selected->trimIn;
            view->trimOut = selected->trimOut;
            view->speed = selected->speed;
        }
    view->setTimeRange(time, time + playedLength(*view), false);

    int row = -1;
    int index = -1;
    bool frozen = false;
    bool newRow = false;
    bool audioBelowMain = false;
    if (view->kind == STNClipViewFields::kVideoClip) {
        // Asked before the insertion, as the row would no longer be empty afterwards.
        if (m_manager->isAllTracksEmpty())
            emit changeTotalDuration(tnMsToUs(view->length()));
        frozen = m_frozenMainTrackWidget->isPinnedShown();
        CTNTrackWidget* target = frozen ? m_frozenMainTrackWidget : m_mainTrackWidget;
        setCurrentTrackWidget(target);
        view->originalSoundOff = m_manager->m_mainTrackMuted;
        target->insertClipDataAtTime(time, view);
        // The row chose the position from the time, so the index is read back for the command.
        index = target->indexOfClipData(view.data());
        row = getMainTrackRow();
    } else if (view->isTransition()) {
        // A refused transition leaves before any command is made, so nothing reaches the undo
        // history.
        if (!placeTransition(time, item, view.data(), &frozen))
            return;
        row = getMainTrackRow();
    } else {
        if (view->kind == STNClipViewFields::kAudioClip && m_manager->isAllTracksEmpty())
            emit changeTotalDuration(tnMsToUs(view->length()));
        row = findRowForClip(time, view.data());
        if (CTNTrackWidget* current = m_currentTrackWidget.data()) {
            index = current->getInsertIndexForTime(time);
            current->insertClipData(index, view);
        } else {
            // No row takes the view here: it is only handed to the command, with the index still
            // -1 and the new row flagged below.
            newRow = true;
            if (view->kind == STNClipViewFields::kAudioClip && onSelectedClip) {
                row = getMainTrackRow() + 1;
                audioBelowMain = true;
            }
        }
    }
    auto command = QSharedPointer<CTNCmdAddClip>::create(this, view, row, index, frozen);
    command->setAtNeedle(audioBelowMain);
    if (view->kind == STNClipViewFields::kVideoClip && !newRow && m_currentTrackWidget
        && m_currentTrackWidget->getTrackType() == CTNTrackWidget::kMainRow)
        command->setBindingStep(addBindingStep());
    if (newRow)
        command->setNewRow(0);
    CTNCommandManager::instance()->execute(command);
}

// Checks everything before it writes to the view, so a false return leaves the view as it was. On
// success the view is timed around the cut and tied to the clip on its left.
bool CTNTrackListWidget::placeTransition(
    std::int64_t time, const STNAssetItemInfo& item, CTNClipData* view, bool* frozen)
{
    if (!m_timeline || !m_mainTrackWidget->getTrack())
        return false;
    if (m_mainTrackWidget->getClipCount() < 2) {
        showReminder(tr("You can only add transitions for more than two videos!"), this);
        return false;
    }
    if (m_timeline->isPreviewMode()) {
        m_timeline->setPreviewMode(false);
        CTNEngineManager::instance()->stop(0);
    }
    const int nearest = clipBeforeNearestCut(*m_mainTrackWidget, time);
    if (nearest < 0) {
        showReminder(tr("Drag transition between two clips"), this);
        return false;
    }
    // The last clip has no cut after it, so the one before it is used: with three clips, index 2
    // becomes 1. The two-clip minimum above keeps this from going below 0.
    const int before = nearest == m_mainTrackWidget->getClipCount() - 1 ? nearest - 1 : nearest;
    const CTNClipData* a = m_mainTrackWidget->getClipDataByIndex(before);
    const CTNClipData* b = m_mainTrackWidget->getClipDataByIndex(before + 1);
    // The rows drop a transition beside a clip this short, so it would never stay.
    if (a->length() < kShortestTransitionClipMs || b->length() < kShortestTransitionClipMs) {
        showReminder(tr("The video is too short to add!"), this);
        return false;
    }
    if (carriesTrackObject(a->getModelClip()) || carriesTrackObject(b->getModelClip()))
        return false;
    // Clips of 800 and 3000 ms give a transition of 800 ms, while two of 1000 ms or more give the
    // item's duration converted to milliseconds.
    const std::int64_t length = a->length() >= kFullTransitionClipMs && b->length() >= kFullTransitionClipMs
        ? tnUsToMs(item.duration)
        : std::min(a->length(), b->length());
    *frozen = m_frozenMainTrackWidget->isPinnedShown();
    CTNTrackWidget* row = *frozen ? m_frozenMainTrackWidget : m_mainTrackWidget;
    // The left clip comes from the row being shown, while the lengths and the cut time come from
    // the main row; both are read at the same index.
    view->leftItem = row->getClipDataByIndex(before);
    view->mediaLength = length;
    view->trimOut = length;
    // Half lies on each side of the cut: at 5000 with a length of 1000, it runs from 4500 to 5500.
    view->setTimeRange(a->outPoint - length / 2, a->outPoint + length / 2, false);
    return true;
}
