// The rows made again from what a timeline holds, in the order of the row positions its tracks
// and effects stored; positions that do not count up from 1 are written back renumbered.
#include "CTNTrackListWidget.h"

#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr int kMainTrack = 1;

// The rows of timeline-level items at one stored row position: its captions and compound
// captions, its stickers and its effects, each kind a row of its own so that none goes unseen,
// each row's items by in point. Captions that overlap in time take further rows, since a row
// holds one caption at a time.
struct SFloatingRows {
    QList<QMultiMap<int, QObject*>> captionRows;
    QMultiMap<int, QObject*> stickers;
    QMultiMap<int, QObject*> effects;
};

// A caption or compound caption with its stored row position.
struct SStoredCaption {
    int position;
    CTNTimelineObj* caption;
    QObject* object;
};

// Each item into the row of its stored position, by in point.
template <class TItem>
void addItems(const QList<TItem*>& items, int (*positionOf)(const TItem&), QMultiMap<int, QObject*> SFloatingRows::*kind,
    QMap<int, SFloatingRows>& rows)
{
    for (TItem* item : items)
        (rows[positionOf(*item)].*kind).insert(int(tnUsToMs(item->getInPoint())), item);
}

// Each caption, earliest first, into the first row of its stored position that is free from its
// in point on; a new row of that position when none is.
void addCaptions(QList<SStoredCaption> captions, QMap<int, SFloatingRows>& rows)
{
    std::stable_sort(captions.begin(), captions.end(), [](const SStoredCaption& a, const SStoredCaption& b) {
        return a.caption->getInPoint() < b.caption->getInPoint();
    });
    QMap<int, QList<std::int64_t>> rowEnds;
    for (const SStoredCaption& stored : qAsConst(captions)) {
        QList<QMultiMap<int, QObject*>>& positionRows = rows[stored.position].captionRows;
        QList<std::int64_t>& ends = rowEnds[stored.position];
        const std::int64_t inPoint = stored.caption->getInPoint();
        int free = 0;
        while (free < ends.size() && ends[free] > inPoint)
            ++free;
        if (free == ends.size()) {
            positionRows.append(QMultiMap<int, QObject*>());
            ends.append(0);
        }
        positionRows[free].insert(int(tnUsToMs(inPoint)), stored.object);
        ends[free] = inPoint + stored.caption->getDuration();
    }
}

QMap<int, SFloatingRows> floatingRowsOf(const CTNTimeline& timeline)
{
    QMap<int, SFloatingRows> rows;
    QList<SStoredCaption> storedCaptions;
    QList<CTNTimelineCaption*> captions;
    timeline.getAllCaptions(captions);
    for (CTNTimelineCaption* caption : qAsConst(captions))
        storedCaptions.append({ caption->uiIndex, caption, caption });
    QList<CTNTimelineCompoundCaption*> compounds;
    timeline.getAllCompoundCaptions(compounds);
    for (CTNTimelineCompoundCaption* compound : qAsConst(compounds))
        storedCaptions.append({ compound->uiIndex, compound, compound });
    addCaptions(storedCaptions, rows);
    QList<CTNTimelineSticker*> stickers;
    timeline.getAllAnimatedStickers(stickers);
    addItems<CTNTimelineSticker>(stickers, [](const CTNTimelineSticker& item) { return item.uiIndex; },
        &SFloatingRows::stickers, rows);
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    addItems<CTNTimelineFilter>(fxs, [](const CTNTimelineFilter& item) { return item.getUiIndex(); },
        &SFloatingRows::effects, rows);
    return rows;
}

// An adjustment group's effects carry its name.
int effectRowKind(const QMultiMap<int, QObject*>& effects)
{
    // values() of the first key answers the latest insert first: the earliest made is last.
    const auto* first = qobject_cast<CTNTimelineFilter*>(effects.values(effects.firstKey()).last());
    return first && !first->getAttachment(QStringLiteral("Adjust")).isEmpty() ? CTNTrackWidget::kAdjustmentRow
                                                                               : CTNTrackWidget::kEffectRow;
}

// The tracks of a kind in their stored row order; where positions tie, the row order of the
// track indexes (overlays from the highest down, audio from the lowest).
QList<CTNTrack*> tracksInRowOrder(QList<CTNTrack*> tracks, bool highestFirst)
{
    std::stable_sort(tracks.begin(), tracks.end(), [highestFirst](CTNTrack* a, CTNTrack* b) {
        if (a->getUiIndex() != b->getUiIndex())
            return a->getUiIndex() < b->getUiIndex();
        return highestFirst ? a->getTrackIndex() > b->getTrackIndex() : a->getTrackIndex() < b->getTrackIndex();
    });
    return tracks;
}

} // namespace

void CTNTrackListWidget::loadTimeline(CTNTimeline* timeline, bool deferIcons)
{
    resetTracks(false);
    m_timeline = timeline;
    if (!timeline) {
        updateSpacerRows();
        return;
    }
    const int videoTracks = timeline->getVideoTrackCount();
    const int audioTracks = timeline->getAudioTrackCount();
    if (videoTracks <= kMainTrack && audioTracks == 0) {
        emit updateTrack();
        updateSpacerRows();
        return;
    }
    int row = 1;
    bool renumbered = false;
    const auto nextRow = [&row, &renumbered](int storedPosition) {
        renumbered = renumbered || storedPosition != row;
        return row++;
    };
    const QMap<int, SFloatingRows> floatingRows = floatingRowsOf(*timeline);
    for (auto rows = floatingRows.cbegin(); rows != floatingRows.cend(); ++rows) {
        for (const QMultiMap<int, QObject*>& captions : rows->captionRows)
            insertRow(nextRow(rows.key()), CTNTrackWidget::kCaptionRow, nullptr)->loadModelObjects(captions);
        const std::pair<int, const QMultiMap<int, QObject*>*> kinds[] = {
            { CTNTrackWidget::kStickerRow, &rows->stickers },
            { rows->effects.isEmpty() ? CTNTrackWidget::kEffectRow : effectRowKind(rows->effects), &rows->effects },
        };
        for (const auto& [kind, items] : kinds)
            if (!items->isEmpty())
                insertRow(nextRow(rows.key()), kind, nullptr)->loadModelObjects(*items);
    }

    QMap<QString, int> footageCounts;
    QList<CTNTrack*> overlays;
    for (int index = kMainTrack + 1; index < videoTracks; ++index)
        overlays.append(timeline->getVideoTrackByIndex(index));
    overlays.removeAll(nullptr);
    for (CTNTrack* track : tracksInRowOrder(overlays, true)) {
        CTNTrackWidget* widget = insertRow(nextRow(track->getUiIndex()), CTNTrackWidget::kVideoRow, track);
        // A stored draft's transitions fit their clips before the rows show them; nothing to undo.
        TNEditorSteps::fitTransitionsToClips(*this, widget);
        widget->loadClips();
        widget->countFootageIds(footageCounts);
    }

    CTNTrack* mainTrack = timeline->getVideoTrackByIndex(kMainTrack);
    setMainTrack(mainTrack);
    m_mainTrackWidget->setHighlighted(false);
    TNEditorSteps::fitTransitionsToClips(*this, m_mainTrackWidget);
    m_mainTrackWidget->loadClips();
    m_frozenMainTrackWidget->loadClips();
    m_mainTrackWidget->countFootageIds(footageCounts);
    if (m_mainTrackWidget->getClipCount() == 0 && videoTracks <= kMainTrack + 1 && audioTracks == 0) {
        m_manager->setAllTracksEmpty(true);
    } else {
        m_manager->setAllTracksEmpty(false);
        nextRow(mainTrack ? mainTrack->getUiIndex() : row);
        QList<CTNTrack*> sounds;
        for (int index = 0; index < audioTracks; ++index)
            sounds.append(timeline->getAudioTrackByIndex(index));
        sounds.removeAll(nullptr);
        for (CTNTrack* track : tracksInRowOrder(sounds, false))
            insertRow(nextRow(track->getUiIndex()), CTNTrackWidget::kAudioRow, track)->loadClips();
        labelFootageGroups(footageCounts);
        if (!deferIcons)
            refreshAllRowIcons(true);
        emit m_manager->signalClipClicked(nullptr);
    }
    renumberRows();
    renumberLayers();
    if (renumbered)
        qWarning() << "Track list: the stored row positions did not count up from 1; renumbered them";
    updateSpacerRows();
    viewport()->update();
}

void CTNTrackListWidget::labelFootageGroups(const QMap<QString, int>& footageCounts)
{
    QList<CTNTrackWidget*> rows { m_frozenMainTrackWidget };
    for (int index = getFirstVideoRow(); index < getFirstAudioRow(); ++index)
        rows.append(rowWidget(index));
    for (CTNTrackWidget* widget : qAsConst(rows)) {
        if (widget->getTrackType() != CTNTrackWidget::kMainRow && widget->getTrackType() != CTNTrackWidget::kVideoRow)
            continue;
        for (const QSharedPointer<CTNClipData>& view : widget->clipDatas())
            if (footageCounts.value(view->getFootageId()) > 1)
                view->updateTemplateGroup();
    }
}
