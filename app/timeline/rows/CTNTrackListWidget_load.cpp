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

QSharedPointer<CTNClipData> viewOfClip(const CTNClip& clip)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind
        = clip.getClipKind() == CTNClip::kAudioClip ? STNClipViewFields::kAudioClip : STNClipViewFields::kVideoClip;
    view->filePath = clip.getFilePath();
    view->displayName = clip.getDisplayName();
    view->setTimeRange(tnUsToMs(clip.getInPoint()), tnUsToMs(clip.getOutPoint()), false);
    view->trimIn = tnUsToMs(clip.getTrimIn());
    view->trimOut = tnUsToMs(clip.getTrimOut());
    view->mediaLength = view->trimOut;
    view->speed = clip.getSpeed();
    view->waveformScale = clip.getVolumeGain() * 0.5f;
    if (const auto* video = qobject_cast<const CTNVideoClip*>(&clip)) {
        view->isFreeze = video->isFreezeFrameEnabled();
        view->isImage = CTNClipData::isPictureFile(view->filePath);
    }
    return view;
}

QSharedPointer<CTNClipData> viewOfEffect(CTNTimelineFilter& fx)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = fx.getUiType() == 0 ? STNClipViewFields::kTimelineEffect : STNClipViewFields::kTimelineFilter;
    view->displayName = fx.getFxNameOrPackageId();
    view->setTimeRange(tnUsToMs(fx.getInPoint()), tnUsToMs(fx.getInPoint() + fx.getDuration()), false);
    view->trimOut = view->length();
    view->mediaLength = view->length();
    view->modelObjects = { &fx };
    return view;
}

} // namespace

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
            const QSharedPointer<CTNClipData> view = viewOfEffect(*fx);
            row->insertClipData(0, view);
            view->refreshKeyframes();
            m_rows.append(row);
        }
        for (int index = timeline->getVideoTrackCount() - 1; index > kMainTrack; --index)
            m_rows.append(makeTrackRow(CTNTrackWidget::kVideoRow, timeline->getVideoTrackByIndex(index)));
        if (CTNVideoTrack* main = timeline->getVideoTrackByIndex(kMainTrack)) {
            m_rows.append(makeTrackRow(CTNTrackWidget::kMainRow, main));
            m_frozen = new CTNTrackWidget(CTNTrackWidget::kMainRow, main, true);
            m_frozen->setPinnedShown(false);
            fillRowFromTrack(*m_frozen);
        }
        for (int index = 0; index < timeline->getAudioTrackCount(); ++index)
            m_rows.append(makeTrackRow(CTNTrackWidget::kAudioRow, timeline->getAudioTrackByIndex(index)));
    }
    m_rows.append(makeTrackRow(CTNTrackWidget::kBottomSpacerRow, nullptr));
    const bool empty = videoTrackCount() == 0 && audioTrackCount() == 0
        && (!mainTrackWidget() || mainTrackWidget()->getClipCount() == 0);
    m_manager->setAllTracksEmpty(empty);
}

void CTNTrackListWidget::fillRowFromTrack(CTNTrackWidget& row)
{
    CTNTrack* track = row.getTrack();
    if (!track)
        return;
    for (int index = 0; index < track->getClipCount(); ++index) {
        QSharedPointer<CTNClipData> view = viewOfClip(*track->getClipByIndex(index));
        if (row.getTrackType() == CTNTrackWidget::kMainRow)
            view->originalSoundOff = m_manager->m_mainTrackMuted;
        row.insertClipData(index, view);
        view->refreshKeyframes();
    }
    row.layoutTransitions();
}
