// The captions bound to media clips: the caption views by layer and time, and the bound-caption
// lists the media views take from their clips before an edit moves them.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNTimeUnits.h"

// A caption's view and its caption start together: the view's in point is the caption's.
QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> CTNTrackListWidget::getCaptionClipDatasByLayer() const
{
    QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> captions;
    for (CTNTrackWidget* row : rowWidgets()) {
        if (row->getTrackType() != CTNTrackWidget::kCaptionRow)
            continue;
        QMap<std::int64_t, QSharedPointer<CTNClipData>>& byTime = captions[getLayerIndex(row)];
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
    if (m_trimming) {
        mainRow = m_currentTrackWidget == m_mainTrackWidget;
        from = mainRow ? m_mainTrackWidget->indexOfClipData(m_pressedClip.data()) : -1;
    }
    for (int index = qMax(0, from); mainRow && index < m_mainTrackWidget->getClipCount(); ++index)
        m_mainTrackWidget->getClipDataByIndex(index)->buildBoundCaptions(captions);
    if (skipSelection)
        return;
    for (CTNClipData* view : m_manager->selection()) {
        const bool onMainRow = view->ownerTrack == m_mainTrackWidget || view->ownerTrack == m_frozenMainTrackWidget;
        if (view->isClip() && !onMainRow)
            view->buildBoundCaptions(captions);
    }
}
