// The rows made again from what a timeline holds.
#include "CTNTrackListWidget.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "TNTimeUnits.h"

namespace {

constexpr int kMainTrack = 1;

} // namespace

// A null timeline leaves just the two spacers, and the editor then counts as empty.
void CTNTrackListWidget::loadTimeline(CTNTimeline* timeline)
{
    clearRows();
    m_timeline = timeline;
    m_rows.append(makeTrackRow(CTNTrackWidget::kTopSpacerRow, nullptr));
    if (timeline) {
        QList<CTNTimelineFilter*> fxs;
        timeline->getAllTimelineVideoFx(fxs);
        for (CTNTimelineFilter* fx : qAsConst(fxs)) {
            CTNTrackWidget* row = makeTrackRow(CTNTrackWidget::kEffectRow, nullptr);
            // An effect row has no track to load from, so it is given its one effect directly.
            row->loadModelObjects({ { 0, fx } });
            m_rows.append(row);
        }
        // Downwards, so that higher tracks lie nearer the top: four video tracks give rows for 3
        // and 2, then the main row for 1. Track 0 gets no row.
        for (int index = timeline->getVideoTrackCount() - 1; index > kMainTrack; --index)
            m_rows.append(makeTrackRow(CTNTrackWidget::kVideoRow, timeline->getVideoTrackByIndex(index)));
        if (CTNVideoTrack* main = timeline->getVideoTrackByIndex(kMainTrack)) {
            m_rows.append(makeTrackRow(CTNTrackWidget::kMainRow, main));
            // The copy loads views of its own from the same track and starts hidden. It stays out
            // of m_rows, so row counts and indexes do not include it.
            m_frozen = new CTNTrackWidget(CTNTrackWidget::kMainRow);
            m_frozen->setFrozen(true);
            m_frozen->setPinnedShown(false);
            m_frozen->setTrack(main);
            m_frozen->loadClips();
        }
        for (int index = 0; index < timeline->getAudioTrackCount(); ++index)
            m_rows.append(makeTrackRow(CTNTrackWidget::kAudioRow, timeline->getAudioTrackByIndex(index)));
    }
    m_rows.append(makeTrackRow(CTNTrackWidget::kBottomSpacerRow, nullptr));
    // Effect rows do not count here, but an overlay or audio track does even when it holds no
    // clips.
    const bool empty = videoTrackCount() == 0 && audioTrackCount() == 0
        && (!mainTrackWidget() || mainTrackWidget()->getClipCount() == 0);
    m_manager->setAllTracksEmpty(empty);
}
