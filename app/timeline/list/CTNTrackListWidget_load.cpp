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

void CTNTrackListWidget::loadTimeline(CTNTimeline* timeline)
{
    resetTracks(false);
    m_timeline = timeline;
    if (timeline) {
        QList<CTNTimelineFilter*> fxs;
        timeline->getAllTimelineVideoFx(fxs);
        int row = 1;
        for (CTNTimelineFilter* fx : qAsConst(fxs))
            insertRow(row++, CTNTrackWidget::kEffectRow, nullptr)->loadModelObjects({ { 0, fx } });
        for (int index = timeline->getVideoTrackCount() - 1; index > kMainTrack; --index)
            insertRow(row++, CTNTrackWidget::kVideoRow, timeline->getVideoTrackByIndex(index))->loadClips();
        setMainTrack(timeline->getVideoTrackByIndex(kMainTrack));
        m_mainTrackWidget->loadClips();
        m_frozenMainTrackWidget->loadClips();
        for (int index = 0; index < timeline->getAudioTrackCount(); ++index)
            insertRow(count() - 1, CTNTrackWidget::kAudioRow, timeline->getAudioTrackByIndex(index))->loadClips();
    }
    updateSpacerRows();
    const bool empty = videoTrackCount() == 0 && audioTrackCount() == 0 && m_mainTrackWidget->getClipCount() == 0;
    m_manager->setAllTracksEmpty(empty);
}
