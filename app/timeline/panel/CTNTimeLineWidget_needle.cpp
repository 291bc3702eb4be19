/*
 * Keeps the needle, the hover preview line and the snap line at their pixels and the preview
 * picture at the matching moment. Times held by the widget are milliseconds, while the engine and
 * the signals that carry a time use microseconds, so the code multiplies or divides by 1000
 * wherever a value crosses over. The needle's time is held twice, in m_needleTime and in m_state,
 * and setNeedleTime writes both along with the needle's place. seekTo goes further: it seeks the
 * engine, moves the needle and announces the new time. Hovering and trimming seek the picture but
 * leave m_needleTime alone, which is how the preview can return to the needle afterwards.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimeline.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "TNClipEdges.h"

#include <QCursor>
#include <QPixmap>
#include <QScrollBar>

namespace {

// The preview is sought in video size mode 0 with seek flags 16.
constexpr std::int32_t kSeekSizeMode = 0;
constexpr std::int32_t kSeekFlags = 16;
// The streaming engine's state while it plays.
constexpr std::int32_t kEnginePlaying = 3;

} // namespace

// In microseconds, with the background track left out, so music running past the last clip does
// not lengthen the range the needle can reach. The result is 0 without an engine or a main
// timeline.
std::int64_t CTNTimeLineWidget::timelineEnd() const
{
    const QSharedPointer<CTNTimeline> timeline = m_engine ? m_engine->getMainTimeline() : nullptr;
    return timeline ? timeline->getMaxOutPointExceptBackgroundTrack() : 0;
}

bool CTNTimeLineWidget::isPlaying() const
{
    return m_engine && m_engine->getStreamingEngineState() == kEnginePlaying;
}

// The widget's left edge goes 5 pixels before the time's pixel, and code that needs the pixel back
// adds 5 to x(). A time scrolled off to the left is held at the origin: with the origin at 100, a
// time at pixel 80 puts the widget at 95.
void CTNTimeLineWidget::placeNeedle(std::int64_t time)
{
    m_needle->move(qMax(m_state->timeToX(time), m_state->getOrigin()) - 5, ui->timeline_toolBar->height());
}

void CTNTimeLineWidget::placeLine(CTNTimelinePreviewLine* line, std::int64_t time)
{
    line->move(qMax(m_state->timeToX(time), m_state->getOrigin()) - 5, ui->timeline_toolBar->height());
}

// Takes milliseconds and does not seek, so callers that want the picture to follow must do that
// themselves. A negative time becomes 0.
void CTNTimeLineWidget::setNeedleTime(std::int64_t time)
{
    time = qMax<std::int64_t>(time, 0);
    m_needleTime = time;
    m_state->m_needleTime = time;
    placeNeedle(time);
    updateSplitFreezeUpend();
}

// Takes microseconds. Without a current timeline nothing happens, not even the needle's move, so a
// caller that must change m_needleTime in that state has to write it directly.
void CTNTimeLineWidget::seekTo(std::int64_t time)
{
    if (!m_curTimeline)
        return;
    if (m_engine)
        m_engine->seekTimeline(m_curTimeline, time, kSeekSizeMode, kSeekFlags);
    setNeedleTime(time / 1000);
    emit timelineSeekChange(time);
}

// The times the monitor was shown, not those of the lines' pixels: at a zoom where a pixel spans
// more than a frame the pixel names another frame.
std::int64_t CTNTimeLineWidget::needleTime() const
{
    return m_needleTime * 1000;
}

std::int64_t CTNTimeLineWidget::previewLineTime() const
{
    return m_previewLineTime * 1000;
}

void CTNTimeLineWidget::OnNeedlePosChanged(int pos)
{
    const std::int64_t time = m_state->xToTime(pos);
    m_needle->move(pos - 5, m_needle->y());
    std::int64_t snapped = time;
    if (ui->btn_magnetSwitch->isChecked())
        snapped = snapTimeToClipEdges(*ui->listWidget, time);
    const QSharedPointer<CTNTimeline> shown = m_engine ? m_engine->getMainTimeline() : nullptr;
    emit setCurrentTimeline(shown.data(), time * 1000);
    // Placing the needle again from the snapped time overrides the move to the pointer's pixel
    // above. The scroll and the repaint below read m_needle->x(), so they have to come after this.
    setNeedleTime(snapped);
    autoScrollAt(m_needle->x() + 5);
    update(QRect(m_needle->x() - 50, m_needle->y(), 200, m_needle->height()));
    emit signalNeedlePosChanged(snapped * 1000);
}

void CTNTimeLineWidget::onChangeNeedlePos(int pos)
{
    if (m_state->isAllTracksEmpty())
        return;
    // The pointer's global x is held between the origin and the end of the timeline. The inner
    // qMax keeps the upper limit from falling below the lower one when the end is scrolled off to
    // the left.
    const int x = qBound(m_state->getOrigin(), mapFromGlobal(QPoint(pos, 0)).x(),
        qMax(m_state->getOrigin(), m_state->timeToX(timelineEnd() / 1000)));
    const std::int64_t time = m_state->xToTime(x);
    m_needleTime = time;
    m_state->m_needleTime = time;
    placeNeedle(time);
    m_needle->show();
    seekTo(time * 1000);

    // The edge zone that starts scrolling is one frame wide at the current zoom, but at least 2
    // pixels: a product of 7.8 gives 7, and 0.5 gives 2.
    const int band = qMax(int(m_state->getScale() * CTNTimelineWidgetManager::kFrameMs), 2);
    const int needleX = m_needle->x();
    const QScrollBar* bar = ui->scrollBar;
    // The step is a thousandth of the scroll range, negative at the left edge and positive at the
    // right: a range of 5000 gives -5 or 5.
    if (needleX <= band)
        startAutoScroll((bar->minimum() - bar->maximum()) / 1000);
    else if (needleX >= ui->listWidget->x() + ui->listWidget->width() - band)
        startAutoScroll((bar->maximum() - bar->minimum()) / 1000);
    else
        stopAutoScroll();
    updateSplitFreezeUpend();
    emit signalNeedleMouseisPressed(false, false);
}

void CTNTimeLineWidget::onClickKeyframeMoveNeelde(std::int64_t time)
{
    setNeedleTime(time / 1000);
    emit signalNeedlePosChanged(time);
}

void CTNTimeLineWidget::onNeedleMoveStop()
{
    stopAutoScroll();
    // The preview goes back to the keyframe being edited.
    const CTNEditPanelWidgetManager* panels = CTNEditPanelWidgetManager::getInstance();
    // A result of -1 means that no keyframe is selected. Otherwise the time counts from the start
    // of the edited object, so that start is added to get a timeline position. The engine is left
    // alone when it already stands there.
    const std::int64_t keyframe = panels->selectedKeyframeTime();
    if (keyframe != -1 && m_engine && m_curTimeline) {
        const std::int64_t target = keyframe + panels->getObjectStart();
        if (m_engine->getTimelineCurrentPos(m_engine->getMainTimeline().data()) != target) {
            m_engine->seekTimeline(m_curTimeline, target, kSeekSizeMode, kSeekFlags);
            m_state->m_needleTime = target / 1000;
        }
    }
    updateSplitFreezeUpend();
}

void CTNTimeLineWidget::onNeedleMouseisPressed(bool isPressed)
{
    emit signalNeedleMouseisPressed(isPressed, false);
    if (isPressed && m_engine)
        m_engine->stop(0);
}

// Unlike seekTo, this does not emit timelineSeekChange.
void CTNTimeLineWidget::onSeekTimeByOut(std::int64_t time)
{
    setNeedleTime(time / 1000);
    if (m_engine)
        m_engine->seekTimeline(m_curTimeline, time, kSeekSizeMode, kSeekFlags);
}

// The line's time and place are updated even when the hover switch is off or a trim is running.
// The engine is sought when the switch is on and no trim runs, because during a trim the picture
// belongs to onSeekClipTriming. While the engine plays, nothing changes.
void CTNTimeLineWidget::onShowPreviewLineAndSeekCurTime(int posX)
{
    if (isPlaying())
        return;
    const bool switchOn = ui->btn_hoverLineSwitch->isEnabled() && ui->btn_hoverLineSwitch->isChecked();
    if (switchOn && !m_trimming) {
        m_previewLine->show();
        m_previewLine->raise();
        // Raised after the line, so that the needle stays on top where the two overlap.
        m_needle->raise();
        emit previewLineVisibleChanged(true);
    }
    // At the end itself, and past it, the timeline has no frame: the line stops at the last moment
    // that shows one, so that the monitor shows the last frame rather than black.
    const std::int64_t lastShown = qMax<std::int64_t>(timelineEnd() / 1000 - 1, 0);
    const std::int64_t time = qBound<std::int64_t>(0, m_state->xToTime(posX), lastShown);
    m_previewLineTime = time;
    placeLine(m_previewLine, time);
    if (!m_curTimeline || !switchOn)
        return;
    if (!m_trimming) {
        if (m_engine)
            m_engine->seekTimeline(m_curTimeline, time * 1000, kSeekSizeMode, kSeekFlags);
        emit signalPreviewLineSeekCurTime(time * 1000, needleTime());
    }
    emit signalNeedleMouseisPressed(false, true);
}

void CTNTimeLineWidget::onHidePreviewLineAndSeekOldTime()
{
    m_previewLine->hide();
    emit previewLineVisibleChanged(false);
    // The line is hidden in any case, but a seek back to the needle would disturb running
    // playback.
    if (isPlaying())
        return;
    if (m_engine)
        m_engine->seekTimeline(m_engine->getMainTimeline().data(), m_needleTime * 1000, kSeekSizeMode, kSeekFlags);
    m_state->m_needleTime = m_needleTime;
    emit signalNeedleMouseisPressed(false, false);
}

// When the snap falls on the needle's own time, the needle shows it through m_attract and the
// separate line stays hidden, so the two are not drawn over each other.
void CTNTimeLineWidget::onAttractLineVisibleChanged(bool visible, std::int64_t time)
{
    if (visible && time != m_needleTime) {
        placeLine(m_attractLine, time);
        m_attractLine->show();
        m_attractLine->raise();
        m_needle->m_attract = false;
    } else {
        m_needle->m_attract = visible;
        m_attractLine->hide();
    }
    m_needle->update();
}

// Takes milliseconds. The two flags are set when the hover line is switched on, and
// onClipTrimFinished uses m_trimHidesPreview to decide whether it has a line to bring back.
void CTNTimeLineWidget::onSeekClipTriming(std::int64_t curTime)
{
    if (ui->btn_hoverLineSwitch->isEnabled() && ui->btn_hoverLineSwitch->isChecked()) {
        m_trimHidesPreview = true;
        m_trimming = true;
        m_previewLine->hide();
    }
    const std::int64_t time = qMax<std::int64_t>(curTime, 0) * 1000;
    if (m_curTimeline && m_engine)
        m_engine->seekTimeline(m_curTimeline, time, kSeekSizeMode, kSeekFlags);
    emit timelineSeekChange(time);
}

void CTNTimeLineWidget::onClipTrimFinished()
{
    if (m_trimHidesPreview) {
        m_trimHidesPreview = false;
        m_previewLine->show();
        m_trimming = false;
    }
    if (currentClipData())
        onUpdateTrack();
}

void CTNTimeLineWidget::onCursorComboBoxIndexChanged(int index)
{
    if (index == 0) {
        m_state->m_toolCursorMode = false;
        setCursor(Qt::ArrowCursor);
    } else if (index == 1) {
        m_state->m_toolCursorMode = true;
        const QPixmap picture = QPixmap(QStringLiteral(":/res/images/timeline/cursor_icon.png"))
                                    .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The hot spot is taken from the scaled picture because keeping the aspect ratio can make
        // one side shorter than 24: a 24 by 12 picture gets 12, 6.
        setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
    }
}

// One frame of the editor's grid, from a needle on a frame or between two: forward to the next
// frame's start, back to the start of the needle's frame, or of the one before when the needle
// stands on a start. Steps of a fixed length would drift off the grid, which is truncated.
void CTNTimeLineWidget::stepFrame(bool forward)
{
    const std::int64_t frame = CTNTimelineWidgetManager::frameAt(m_needleTime);
    if (forward) {
        // The step past the last frame stops at the timeline's end.
        seekTo(qMin<std::int64_t>(CTNTimelineWidgetManager::frameStart(frame + 1), timelineEnd() / 1000) * 1000);
        return;
    }
    const std::int64_t start = CTNTimelineWidgetManager::frameStart(frame);
    // With a frame starting at 80, a needle at 100 goes back to 80, and a needle at 80 goes to the
    // start of the frame before. In the first frame the result is held at 0 below.
    const std::int64_t back = start < m_needleTime ? start : CTNTimelineWidgetManager::frameStart(frame - 1);
    seekTo(qMax<std::int64_t>(back, 0) * 1000);
}

void CTNTimeLineWidget::jumpToClipEdge(bool forward)
{
    seekTo(nearestClipEdge(*ui->listWidget, m_needleTime, forward) * 1000);
}

void CTNTimeLineWidget::trimClipToNeedle(bool start)
{
    const std::int64_t time = m_needleTime;
    CTNClipData* view = currentClipData();
    // The needle must stand strictly inside the clip, or the trim would leave nothing or change
    // nothing: for a clip from 1000 to 3000, both 1000 and 3000 are turned away.
    if (!view || time <= view->inPoint || time >= view->outPoint)
        return;
    trimClipEdgeTo(*ui->listWidget, view, time, start);
}
