/*
 * Brings the rows, ruler, needle and preview up to date after clips have been added, removed,
 * changed or picked. The model is changed first; these methods then copy what is needed into the
 * clip views and repaint. onUpdateTrack is the shared last step for adding and for speed changes
 * and the first one after a delete, and it pulls the needle back when the timeline has become
 * shorter. A row may have a counterpart, found through otherMainTrackWidget, whose view at the
 * same index has to receive the same change. The selection is kept in m_state, and its
 * signalClipClicked tells others what is picked, with null for no single clip.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"

#include <QScrollBar>

// Repaints 10 pixels more on both sides than the clip covers: a clip from x 200 to 300 repaints
// 190 to 310. A null view, or one that is on no row, is ignored.
void CTNTimeLineWidget::repaintClipData(CTNClipData* view)
{
    if (CTNTrackWidget* row = view ? view->ownerTrack.data() : nullptr)
        row->update(CTNTrackWidget::clipRect(view).adjusted(-10, 0, 10, 0));
}

void CTNTimeLineWidget::onAddClipFinished()
{
    // The first clip may arrive before a current timeline is set. It has to be taken here, because
    // seekTo below returns at once without one.
    if (!m_curTimeline && m_engine)
        m_curTimeline = m_engine->getMainTimeline().data();
    growRulerToTimeline();
    seekTo(m_needleTime * 1000);
    if (m_previewLine->isVisible())
        emit previewLineVisibleChanged(true);
    onUpdateTrack();
    emitAssetPaths();
    onCurEditClipChanged();
    emit signalMultiAssetNoSelected();
}

void CTNTimeLineWidget::onAfterDeleteClip()
{
    // Runs first because it may move the needle back to the new end, and the needle's time is sent
    // out further down.
    onUpdateTrack();
    emitAssetPaths();
    if (m_state->isAllTracksEmpty()) {
        m_scrollLength = kStartScrollLength;
        resetZoom();
        // The hover switch goes off with the last clip, and at the empty timeline's zoom the line's
        // pixel would stand minutes past an end that is now 0.
        if (m_previewLine->isVisible())
            onHidePreviewLineAndSeekOldTime();
    }
    updateSwitchButtons();
    onCurEditClipChanged();
    // Read after the empty case above may have hidden the line, so that an emptied timeline is
    // announced with the needle's time and not with the line's old one.
    const bool preview = m_previewLine->isVisible();
    emit setCurrentTimeline(m_curTimeline.data(), preview ? previewLineTime() : needleTime());
    if (preview)
        emit previewLineVisibleChanged(true);
}

void CTNTimeLineWidget::onUpdateTrack()
{
    // While speech recognition runs, the timeline and the current clip are not announced again;
    // the needle and the scroll bars are still corrected.
    if (!m_identifying) {
        emit setCurrentTimeline(m_curTimeline.data(), needleTime());
        emit signalTimelineUpdate(m_curTimeline.data(), currentClipData());
    }
    const std::int64_t end = timelineEnd();
    if (end / 1000 < m_needleTime) {
        // Written directly as well as through seekTo, which does nothing without a current
        // timeline. With an end of 8000000 microseconds, a needle at 9000 ms goes to 8000.
        m_needleTime = end / 1000;
        m_state->m_needleTime = m_needleTime;
        seekTo(end);
    }
    m_needle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_needle->update();
    if (m_state->isAllTracksEmpty() && m_curTimeline) {
        // The seek and both sliders are skipped when they already stand at their start, which
        // avoids needless seeks and change signals.
        if (m_engine && m_engine->getTimelineCurrentPos(m_curTimeline) != 0)
            seekTo(0);
        if (ui->scrollBar->value() != ui->scrollBar->minimum())
            ui->scrollBar->setValue(ui->scrollBar->minimum());
        if (ui->rulerSlider->value() != ui->rulerSlider->minimum())
            ui->rulerSlider->setValue(ui->rulerSlider->minimum());
    }
}

void CTNTimeLineWidget::onClipAddCancel(TNItemType)
{
    // Gives the needle its mouse events back, as onUpdateTrack does after a completed add.
    m_needle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    ui->listWidget->setInsertLine(false, 0, nullptr);
    if (m_state->isAllTracksEmpty()) {
        m_scrollLength = kStartScrollLength;
        resetZoom();
    }
}

// Expects the model clip to have its new speed and end already. With nothing selected, the ruler
// and the track are still refreshed.
void CTNTimeLineWidget::onSpeedChanged()
{
    CTNClipData* view = m_state->getSelectedClipData(nullptr);
    if (view) {
        CTNTrackWidget* row = view->ownerTrack.data();
        const int index = row ? row->indexOfClipData(view) : -1;
        const CTNClip* clip = row ? row->getModelClipByIndex(index) : nullptr;
        if (!clip)
            return;
        // Must be worked out before the loop, which overwrites the view's end. An end that goes
        // from 4000 to 3000 gives -1000, and the later clips of both rows move by that much.
        const std::int64_t delta = clip->getOutPoint() / 1000 - view->outPoint;
        QList<CTNTrackWidget*> rows { row };
        if (CTNTrackWidget* other = ui->listWidget->otherMainTrackWidget(row))
            rows << other;
        for (CTNTrackWidget* widget : qAsConst(rows)) {
            CTNClipData* shown = widget->getClipDataByIndex(index);
            if (!shown)
                continue;
            shown->speed = float(clip->getSpeed());
            shown->outPoint = clip->getOutPoint() / 1000;
            // The cut's (+) goes with the clip's new end, not where it used to end.
            widget->recenterTransitionOf(shown);
            widget->shiftClips(index + 1, widget->getClipCount() - 1, delta);
            // At another speed the same stretch of the clip shows other source frames, so the old
            // thumbnails no longer fit. A still image looks the same throughout and keeps its own.
            if (!shown->isImage)
                shown->thumbnails.clear();
            widget->refreshVisibleIcons(true);
        }
    }
    growRulerToTimeline();
    onUpdateTrack();
}

void CTNTimeLineWidget::onAnimationChanged()
{
    repaintClipData(m_state->getSelectedClipData(nullptr));
}

void CTNTimeLineWidget::onClipKeyFrameChange()
{
    CTNClipData* view = currentClipData();
    if (!view)
        return;
    view->refreshKeyframes();
    repaintClipData(view);
    CTNTrackWidget* row = view->ownerTrack.data();
    // The counterpart row holds its own view of the same clip, and its keyframes would stay stale
    // without this.
    if (CTNTrackWidget* other = ui->listWidget->otherMainTrackWidget(row))
        if (CTNClipData* twin = other->getClipDataByIndex(row->indexOfClipData(view)))
            twin->refreshKeyframes();
}

void CTNTimeLineWidget::onSignalAudioChange()
{
    CTNClipData* view = currentClipData();
    if (!view)
        return;
    ui->listWidget->updateClipVolume(view);
    repaintClipData(view);
}

void CTNTimeLineWidget::onCaptionBoundChangebyEditPanel(CTNTimelineCaption* caption, EDITOPERATION operation)
{
    CTNClipData* view = currentClipData();
    if (operation != kCaptionTextEdited || !caption || !view)
        return;
    view->displayName = caption->getText();
    repaintClipData(view);
}

void CTNTimeLineWidget::onTransitionParamChanged()
{
    if (CTNClipData* view = currentClipData())
        ui->listWidget->layoutTransition(view);
}

void CTNTimeLineWidget::onTransitionApplyAll()
{
    ui->listWidget->layoutAllTransitions();
}

void CTNTimeLineWidget::onEditApplyAll(bool isVideoClip)
{
    CTNTrackListWidget* list = ui->listWidget;
    const int first = isVideoClip ? list->getFirstVideoRow() : list->getFirstAudioRow();
    const int last = isVideoClip ? list->getMainTrackRow() : list->rowCount() - 2;
    // A negative first row ends the loop before it starts, and a missing row is passed over. The
    // audio range stops before the last row.
    for (int row = first; row >= 0 && row <= last; ++row) {
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        if (!widget)
            continue;
        QList<CTNTrackWidget*> rows { widget };
        if (CTNTrackWidget* other = list->otherMainTrackWidget(widget))
            rows << other;
        for (CTNTrackWidget* shown : qAsConst(rows)) {
            for (const QSharedPointer<CTNClipData>& view : shown->clipDatas())
                if (!view->isImage)
                    list->updateClipVolume(view.data());
            shown->update();
        }
    }
}

void CTNTimeLineWidget::onClickedClipByout(int trackid, std::int64_t clipInPoint, int clipType)
{
    if (!m_curTimeline || m_state->m_templateEditMode)
        return;
    CTNClipData* selected = m_state->getSelectedClipData(nullptr);
    const auto clearSelected = [this, selected] {
        if (!selected)
            return;
        m_state->clearSelection();
        if (selected->ownerTrack)
            selected->ownerTrack->update();
    };
    if (trackid == -1) {
        // A track id of -1 means that nothing is picked.
        clearSelected();
        emit m_state->signalClipClicked(nullptr);
        onCurEditClipChanged();
        return;
    }
    CTNTrackListWidget* list = ui->listWidget;
    int row = -1;
    if (clipType == 0) {
        CTNVideoTrack* track = m_curTimeline->getVideoTrackByIndex(trackid);
        if (!track)
            return;
        row = track->getUiIndex();
    } else {
        // Tracks other than those of type 0 are counted upwards from the first video row: with
        // that row at 6, id 0 is row 5 and id 2 is row 3.
        row = list->getFirstVideoRow() - trackid - 1;
    }
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    if (!widget)
        return;
    CTNClipData* picked = widget->getClipDataAtTime(clipInPoint);
    // Covers a click on the clip that is already selected and also an empty spot with nothing
    // selected, so neither sends a signal. Past this point the old selection is cleared before the
    // new clip is added, which keeps one clip selected.
    if (picked == selected)
        return;
    clearSelected();
    if (picked) {
        m_state->addSelectedClipData(picked);
        widget->update();
        list->setCurrentTrackWidget(widget);
    }
    emit m_state->signalClipClicked(picked);
    onCurEditClipChanged();
}

void CTNTimeLineWidget::selectAllClips()
{
    CTNTrackListWidget* list = ui->listWidget;
    // The last row is left out, as are the rows between the main row and the first audio row.
    // Clips already selected are skipped, so that none is added twice.
    for (int row = 0; row < list->rowCount() - 1; ++row) {
        if (row > list->getMainTrackRow() && row < list->getFirstAudioRow())
            continue;
        if (const CTNTrackWidget* widget = list->trackWidgetAt(row))
            for (const QSharedPointer<CTNClipData>& view : widget->clipDatas())
                if (!m_state->isClipSelected(view.data()))
                    m_state->addSelectedClipData(view.data());
    }
    // With several clips there is no single one to edit, so null is sent.
    if (m_state->hasMultipleSelection())
        emit m_state->signalClipClicked(nullptr);
    list->viewport()->update();
}

void CTNTimeLineWidget::clearClipSelection()
{
    m_state->clearSelection();
    ui->listWidget->viewport()->update();
}
