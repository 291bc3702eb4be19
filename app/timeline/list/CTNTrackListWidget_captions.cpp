// The captions bound to media clips: the caption views by layer and time, the bound-caption lists
// the media views take from their clips before an edit moves them, and the clips' lists and the
// captions' places made again after one.
#include "CTNTrackListWidget.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"

#include <QMultiHash>
#include <QSet>

#include <algorithm>

// A caption's view and its caption start together: the view's in point is the caption's.
QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> CTNTrackListWidget::getCaptionClipDatasByLayer() const
{
    // Outer keys are layers and inner keys are in points in microseconds, while the views count in
    // milliseconds: a view at 1500 is filed under 1500000.
    QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> captions;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kCaptionRow)
            continue;
        QMap<std::int64_t, QSharedPointer<CTNClipData>>& byTime = captions[getLayerIndex(row)];
        // Insert replaces, so of two views with one in point in a layer only the later one in the
        // row stays in the map.
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
            byTime.insert(tnMsToUs(view->inPoint), view);
    }
    return captions;
}

void CTNTrackListWidget::recordCaptionBindings(bool skipSelection, int fromIndex)
{
    const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> captions = getCaptionClipDatasByLayer();
    int from = fromIndex;
    bool mainRow = true;
    // A trim overrides fromIndex: on the main row the walk starts at the pressed clip, so pressing
    // clip 3 leaves clips 0 to 2 alone, and on another row the main row is skipped.
    if (m_trimming) {
        mainRow = m_currentTrackWidget == m_mainTrackWidget;
        from = mainRow ? m_mainTrackWidget->indexOfClipData(m_pressedClip.data()) : -1;
    }
    // A negative start, as from a pressed clip that is not found, becomes 0 and covers the whole
    // main row.
    for (int index = qMax(0, from); mainRow && index < m_mainTrackWidget->getClipCount(); ++index)
        m_mainTrackWidget->getClipDataByIndex(index)->buildBoundCaptions(
            captions, m_mainTrackWidget->getModelClipByIndex(index));
    if (skipSelection)
        return;
    for (CTNClipData* view : m_manager->selection()) {
        const bool onMainRow = view->ownerTrack == m_mainTrackWidget || view->ownerTrack == m_frozenMainTrackWidget;
        if (view->isClip() && !onMainRow)
            view->buildBoundCaptions(captions);
    }
}

// Works from the captions back to the clips: each tagged caption adds its pair under the place its
// tag names, then each clip found at such a place gets its list whole. The tags must be current by
// then. A clip that no caption names is not visited and keeps the list it had.
void CTNTrackListWidget::rebuildCaptionBindings()
{
    QMap<TNClipLocation, TNAutoCaptionList> lists;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kCaptionRow)
            continue;
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas()) {
            const CTNTimelineCaption* caption = captionOfView(*view);
            if (caption && view->hasClipTag())
                lists[caption->getClipTagInfo()].emplace(caption->getZValue(), caption->getInPoint());
        }
    }
    for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
        const TNClipLocation& at = list.key();
        if (CTNClip* clip
            = CTNEngineManager::getClipByLocation(m_timeline.data(), at.clipIndex, at.trackIndex, at.trackType))
            clip->setAutoCaptionList(list.value());
    }
}

void CTNTrackListWidget::realignRowCaptions(int a, int b)
{
    // The end is exclusive, and row 0 and the last row of the list are left out. With a = 5, b = 2
    // and 8 rows, rows 2, 3 and 4 are looked at; with a = 0 and b = 9, rows 1 to 6.
    const int last = std::min(std::max(a, b), count() - 1);
    for (int row = std::max(std::min(a, b), 1); row < last; ++row) {
        CTNTrackWidget* widget = trackWidgetAt(row);
        if (!widget
            || (widget->getTrackType() != CTNTrackWidget::kVideoRow
                && widget->getTrackType() != CTNTrackWidget::kAudioRow))
            continue;
        const int lastIndex = widget->getClipCount() - 1;
        widget->rebuildBoundCaptions(0, lastIndex, nullptr);
        widget->syncBoundCaptions(0, lastIndex, false);
    }
}

// The model leads here: views drop out or move to match their captions, captions without a view
// get one, and the bound lists are rebuilt last.
void CTNTrackListWidget::followModelCaptions()
{
    QSet<const QObject*> shown;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kCaptionRow)
            continue;
        // A list of its own to walk, since the removals inside the loop change the row's.
        const QList<QSharedPointer<CTNClipData>> views = row->clipDatas();
        for (const QSharedPointer<CTNClipData>& view : views) {
            // A caption that left with its media takes its view along.
            if (!view->modelObjects.isEmpty() && !view->modelObjects.first()) {
                row->removeClipData(view);
                continue;
            }
            const CTNTimelineCaption* caption = captionOfView(*view);
            if (!caption)
                continue;
            // Noted before the time test, so that a caption that has not moved counts as shown too
            // and gets no second view further down.
            shown.insert(caption);
            if (tnMsToUs(view->inPoint) == caption->getInPoint())
                continue;
            const std::int64_t in = tnUsToMs(caption->getInPoint());
            view->setTimeRange(in, in + tnUsToMs(caption->getDuration()), false);
        }
    }
    // Captions an undo made again get views in the row of their layer.
    QMap<int, QMultiMap<int, QObject*>> unshown;
    QList<CTNTimelineCaption*> captions;
    if (m_timeline)
        m_timeline->getAllCaptions(captions);
    // The inner map files them all under 0; being a multimap, it still keeps every caption of the
    // layer.
    for (CTNTimelineCaption* caption : qAsConst(captions))
        if (!shown.contains(caption))
            unshown[caption->getZValue()].insert(0, caption);
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kCaptionRow)
            continue;
        // Matches by layer number and makes no row, so a caption is loaded only where a row of its
        // layer exists.
        if (const auto made = unshown.constFind(getLayerIndex(row)); made != unshown.cend())
            row->loadModelObjects(made.value());
        // The edit's own shift may have moved views past others already.
        row->sortByInPoint();
        row->update();
    }
    // Only now are the caption rows complete; lists built earlier would miss the views just made.
    for (CTNTrackWidget* row : rowWidgets())
        row->rebuildBoundCaptions(0, row->getClipCount() - 1, nullptr);
    m_frozenMainTrackWidget->rebuildBoundCaptions(0, m_frozenMainTrackWidget->getClipCount() - 1, nullptr);
}

// Every view leaves its row before any row is made: a new row renumbers the layers of the views
// in rows, which would take back the layers of those still waiting. New rows go above the others,
// which keeps every layer below them.
void CTNTrackListWidget::placeCaptionsInLayers(const QList<CTNTimelineCaption*>& captions)
{
    const QSet<const CTNTimelineCaption*> placing(captions.cbegin(), captions.cend());
    QMap<int, CTNTrackWidget*> captionRows;
    for (CTNTrackWidget* row : rowWidgets())
        if (row->getTrackType() == CTNTrackWidget::kCaptionRow)
            captionRows.insert(getLayerIndex(row), row);
    QMap<int, QList<QSharedPointer<CTNClipData>>> moving;
    QSet<CTNTrackWidget*> left;
    for (CTNTrackWidget* row : qAsConst(captionRows)) {
        const QList<QSharedPointer<CTNClipData>> views = row->clipDatas();
        for (const QSharedPointer<CTNClipData>& view : views) {
            const CTNTimelineCaption* caption = captionOfView(*view);
            if (!caption || !placing.contains(caption))
                continue;
            row->removeClipData(view);
            left.insert(row);
            // The new time is set while the view is out of its row, so the sorted insert below can
            // put it in its right place.
            const std::int64_t in = tnUsToMs(caption->getInPoint());
            view->setTimeRange(in, in + tnUsToMs(caption->getDuration()), false);
            moving[caption->getZValue()].append(view);
        }
    }
    // Layers come in ascending order and each new row goes in at 1, so the highest ends on top:
    // with 4 and 5 missing, the row of 4 is made first and then pushed down to 2 by that of 5.
    for (auto views = moving.cbegin(); views != moving.cend(); ++views) {
        CTNTrackWidget* row = captionRows.value(views.key());
        if (!row) {
            insertTrackForClips(1, views.value(), -1);
            continue;
        }
        for (const QSharedPointer<CTNClipData>& view : views.value())
            row->insertClipDataSorted(view);
    }
    // Repainted before the empty rows are removed, since that may take away rows these pointers
    // name.
    for (CTNTrackWidget* row : qAsConst(captionRows))
        row->update();
    removeEmptyRows(false, &left);
}

CTNTrackListWidget::TNCaptionPairs CTNTrackListWidget::captionPairs() const
{
    TNCaptionPairs pairs;
    QList<CTNTimelineCaption*> captions;
    if (m_timeline)
        m_timeline->getAllCaptions(captions);
    // The keys are the captions themselves, so the pairs can be used only while those captions
    // exist: renameCaptionPairs reads the new layer and the tag through them.
    for (const CTNTimelineCaption* caption : qAsConst(captions))
        pairs.insert(caption, { caption->getZValue(), caption->getInPoint() });
    return pairs;
}

// From the pairs alone, not from the tags: inside an edit the tags may still name the clips'
// places before it. Two captions that stood at one pair are told apart by their tags.
void CTNTrackListWidget::renameCaptionPairs(const TNCaptionPairs& before)
{
    if (!m_timeline)
        return;
    // The pairs turned round, from place to caption; a multi-hash, because several captions may
    // have stood at one place.
    QMultiHash<QPair<int, std::int64_t>, const CTNTimelineCaption*> captionsAt;
    for (auto caption = before.cbegin(); caption != before.cend(); ++caption)
        captionsAt.insert(caption.value(), caption.key());
    QList<CTNTrack*> tracks;
    for (int index = 0; index < m_timeline->getVideoTrackCount(); ++index)
        tracks.append(m_timeline->getVideoTrackByIndex(index));
    for (int index = 0; index < m_timeline->getAudioTrackCount(); ++index)
        tracks.append(m_timeline->getAudioTrackByIndex(index));
    for (const CTNTrack* track : qAsConst(tracks)) {
        for (int index = 0; track && index < track->getClipCount(); ++index) {
            CTNClip* clip = track->getClipByIndex(index);
            const TNAutoCaptionList list = clip->getAutoCaptionList();
            if (list.empty())
                continue;
            const QString tag = clipTagText(locationOfClip(*clip));
            TNAutoCaptionList renamed;
            // Only the layer is renewed; the in point stays as listed. If the caption listed at
            // layer 2 and 1500000 is now on layer 3, the entry becomes 3 and 1500000.
            for (const auto& [zValue, inPoint] : list) {
                const QList<const CTNTimelineCaption*> at = captionsAt.values({ zValue, inPoint });
                const auto own = std::find_if(at.cbegin(), at.cend(),
                    [&](const CTNTimelineCaption* caption) { return caption->getClipTag() == tag; });
                // The caption tagged with this clip's place wins, then the first that stood at the
                // pair; with none, the entry stays as it was.
                const CTNTimelineCaption* caption = own != at.cend() ? *own : at.value(0);
                renamed.emplace(caption ? caption->getZValue() : zValue, inPoint);
            }
            if (renamed != list)
                clip->setAutoCaptionList(renamed);
        }
    }
}
