#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNCursorComboBox.h"
#include "CTNIconPushBtn.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

#include <QScrollBar>

#include <cmath>

namespace {

constexpr double kSliderUnits = 1000000.0;
// One step of the zoom buttons, the keys, Ctrl+wheel and the pinch: a fifth more or less scale,
// which shows at either end of the slider's curve.
constexpr double kZoomStepFactor = 1.2;

// The ruler slider's fourth-power curve between its minimum m and maximum M: the scale of a
// value, and the value that shows a scale (held within the range).
double scaleOfSliderValue(int value, int m, int M)
{
    const double f = M > m ? std::pow(double(value - m) / (M - m), 4) : 0.0;
    return (m + std::int64_t((M - m) * f)) / kSliderUnits;
}

int sliderValueOfScale(double scale, int m, int M)
{
    const double value = qBound(double(m), std::trunc(scale * kSliderUnits), double(M));
    return M > m ? m + int((M - m) * std::pow((value - m) / (M - m), 0.25)) : m;
}

// A scroll length of 0 or less (a draft's bad "rulerDuration") would divide the zoom by zero.
std::int64_t usableScrollLength(std::int64_t length)
{
    return length > 0 ? length : CTNTimeLineWidget::kStartScrollLength;
}

} // namespace

// The one writer of the editor state's scale: the ruler's ticks change with it, so that the ruler
// and the rows never draw two scales.
void CTNTimeLineWidget::setZoomScale(double scale)
{
    for (int frames : m_tickTable) {
        if (frames == 0)
            continue;
        const int pixels = int(std::lround(frames * CTNTimelineWidgetManager::kFrameMs * scale));
        if (pixels < 80 || pixels > 239)
            continue;
        m_state->setScale(pixels / double(frames) / CTNTimelineWidgetManager::kFrameMs);
        const int step = qMax(300000 / frames, 2);
        ui->rulerSlider->setSingleStep(step);
        ui->rulerSlider->setPageStep(step);
        m_state->setRulerTickSpacing(pixels);
        m_state->setRulerStep(frames);
        ui->ruler->refresh();
        ui->listWidget->viewport()->update();
        return;
    }
}

// The exact ratio: a scale rounded up to a round figure drew the fitted timeline up to a tenth
// wider than the rows, its end off their right edge. setZoomScale rounds a tick to whole pixels
// afterwards, by less than the 20 pixels fitZoomToDuration leaves spare.
double CTNTimeLineWidget::fitScale(int width, std::int64_t length)
{
    return qMax(width, 0) / double(usableScrollLength(length));
}

void CTNTimeLineWidget::updateScrollRange()
{
    const int maximum = int(m_state->getScale() * m_scrollLength - m_visibleWidth);
    // A negative maximum would pull the scroll bar's minimum below 0 with it.
    ui->scrollBar->setMaximum(qMax(maximum, 0));
    m_state->updateVisibleRange(ui->listWidget->mainTrackWidget(), maximum <= 0);
}

void CTNTimeLineWidget::onRulerSliderValueChanged(int value)
{
    const int m = ui->rulerSlider->minimum();
    const int M = ui->rulerSlider->maximum();
    const double scale = scaleOfSliderValue(value, m, M);
    const int oldNeedleX = m_needle->x();
    const std::int64_t anchorTime = m_state->xToTime(m_gestureAnchor);

    setZoomScale(scale);
    updateScrollRange();
    ui->ruler->setDuration(m_scrollLength);
    setNeedleTime(m_needleTime);

    // The needle stays where it was, or the point under the pointer of a Ctrl+wheel or pinch.
    QScrollBar* bar = ui->scrollBar;
    if (m_gestureZoom && !m_previewLine->isHidden()) {
        bar->setValue(m_state->timeToX(anchorTime) + bar->value() - m_gestureAnchor);
        m_gestureZoom = false;
    } else {
        bar->setValue(m_needle->x() + bar->value() - oldNeedleX);
    }
    bar->setPageStep(int(m_visibleWidth / m_state->getScale() / m_scrollLength * m_visibleWidth + 1));
    ui->listWidget->refreshAllRowIcons(false);

    ui->bigSlider->setEnabled(value != m);
    ui->smallSlider->setEnabled(timelineEnd() > 0 && value != M);
}

void CTNTimeLineWidget::zoomByStep(int direction)
{
    QSlider* slider = ui->rulerSlider;
    const int m = slider->minimum();
    const int M = slider->maximum();
    const double factor = direction < 0 ? 1 / kZoomStepFactor : kZoomStepFactor;
    slider->setValue(sliderValueOfScale(scaleOfSliderValue(slider->value(), m, M) * factor, m, M));
    ui->listWidget->refreshAllRowIcons(true);
}

void CTNTimeLineWidget::setZoomAnchor(int x)
{
    m_gestureZoom = true;
    m_gestureAnchor = x;
}

void CTNTimeLineWidget::on_bigSlider_clicked()
{
    zoomByStep(-1);
}

void CTNTimeLineWidget::on_smallSlider_clicked()
{
    zoomByStep(1);
}

void CTNTimeLineWidget::onSliderReleased()
{
    ui->listWidget->refreshAllRowIcons(true);
}

void CTNTimeLineWidget::resetRulerSliderRange()
{
    const int m = int(double(m_visibleWidth) / m_scrollLength * kSliderUnits);
    ui->rulerSlider->setRange(m, kRulerSliderMaximum);
    ui->rulerSlider->setValue(m);
    if (m_pendingRulerValue != 0) {
        ui->rulerSlider->setValue(int(m_pendingRulerValue));
        m_pendingRulerValue = 0;
    }
    ui->listWidget->refreshAllRowIcons(true);
}

void CTNTimeLineWidget::resetZoom()
{
    m_visibleWidth = ui->listWidget->width() - 104;
    // Quantised like every other zoom: the slider below keeps its value when it is at its
    // minimum already and would leave the ruler at the ticks of the previous scale.
    setZoomScale(double(m_visibleWidth) / m_scrollLength);
    ui->listWidget->refreshAllRowIcons(false);
    ui->listWidget->updateSpacerRows();
    ui->scrollBar->setRange(0, 0);
    resetRulerSliderRange();
    ui->scrollBar->setPageStep(m_visibleWidth);
}

void CTNTimeLineWidget::fitZoomToDuration()
{
    const std::int64_t length = std::int64_t((timelineEnd() + 20 / m_state->getScale() * 1000) / 1000);
    if (length <= 0)
        return;
    showScale(fitScale(m_visibleWidth, length));
    ui->scrollBar->setValue(ui->scrollBar->minimum());
}

bool CTNTimeLineWidget::showsWholeTimeline() const
{
    return m_state->timeToX(0) >= 0 && m_state->timeToX(timelineEnd() / 1000) <= ui->listWidget->viewport()->width();
}

void CTNTimeLineWidget::fitRulerToTimeline()
{
    const std::int64_t end = timelineEnd();
    // An empty timeline keeps the starting length that its last clip's removal gave it.
    if (end <= 0)
        return;
    const std::int64_t length = usableScrollLength(std::int64_t(end * 3.5 / 1000));
    if (length == m_scrollLength)
        return;
    QSlider* slider = ui->rulerSlider;
    const bool wholeShown = slider->value() <= slider->minimum();
    const double scale = m_state->getScale();
    m_scrollLength = length;
    // Before the window's first zoom the length is all there is to fit.
    if (m_visibleWidth <= 0)
        return;
    const double fitting = double(m_visibleWidth) / m_scrollLength;
    if (wholeShown || scale <= fitting) {
        resetZoom();
        return;
    }
    showScaleOverLength(scale);
}

void CTNTimeLineWidget::keepZoomAcrossEdit()
{
    const std::int64_t end = timelineEnd();
    // The empty timeline's zoom is no one's choice: what comes back into it (an undone delete of
    // every clip) is fitted, as a first clip is.
    const bool refilled = m_editedEnd <= 0 && end > 0;
    m_editedEnd = end;
    if (refilled)
        fitRulerToTimeline();
    else
        growRulerToTimeline();
}

void CTNTimeLineWidget::growRulerToTimeline()
{
    const std::int64_t end = timelineEnd();
    if (m_scrollLength >= end / 1000)
        return;
    const double scale = m_state->getScale();
    m_scrollLength = usableScrollLength(std::int64_t(end * 3.5 / 1000));
    if (m_visibleWidth > 0)
        showScaleOverLength(scale);
}

void CTNTimeLineWidget::showScaleOverLength(double scale)
{
    ui->rulerSlider->setMinimum(int(double(m_visibleWidth) / m_scrollLength * kSliderUnits));
    showScale(scale);
    updateScrollRange();
    ui->scrollBar->setPageStep(int(m_visibleWidth / m_state->getScale() / m_scrollLength * m_visibleWidth + 1));
    ui->ruler->setDuration(m_scrollLength);
}

void CTNTimeLineWidget::showScale(double scale)
{
    setZoomScale(scale);
    QSlider* slider = ui->rulerSlider;
    const double shown
        = m_state->getRulerTickSpacing() / double(m_state->getRulerStep()) / CTNTimelineWidgetManager::kFrameMs;
    slider->setValue(sliderValueOfScale(shown, slider->minimum(), slider->maximum()));
}

void CTNTimeLineWidget::fitToNewWidth()
{
    const int width = ui->listWidget->width() - 104;
    // Nothing is fitted before the window's first zoom, nor to a width the rows do not have.
    if (m_visibleWidth <= 0 || width <= 0 || width == m_visibleWidth)
        return;
    QSlider* slider = ui->rulerSlider;
    if (slider->value() <= slider->minimum()) {
        // The whole scroll length showed, and still does.
        resetZoom();
        return;
    }
    const double oldScale = m_state->getScale();
    const double leftTime = ui->scrollBar->value() / oldScale;
    const double scale = oldScale * width / m_visibleWidth;
    m_visibleWidth = width;
    slider->setMinimum(int(double(m_visibleWidth) / m_scrollLength * kSliderUnits));
    showScale(scale);
    updateScrollRange();
    ui->scrollBar->setPageStep(int(m_visibleWidth / m_state->getScale() / m_scrollLength * m_visibleWidth + 1));
    ui->scrollBar->setValue(int(leftTime * m_state->getScale()));
    ui->listWidget->refreshAllRowIcons(true);
}

void CTNTimeLineWidget::updateZoomButtons()
{
    QSlider* slider = ui->rulerSlider;
    const bool hasContent = timelineEnd() > 0;
    if (!hasContent) {
        ui->smallSlider->setEnabled(false);
        ui->bigSlider->setEnabled(false);
    } else {
        if (!ui->smallSlider->isEnabled())
            ui->smallSlider->setEnabled(slider->maximum() != slider->value());
        if (!ui->bigSlider->isEnabled())
            ui->bigSlider->setEnabled(slider->minimum() != slider->value());
    }
    if (slider->isEnabled() != hasContent)
        slider->setEnabled(hasContent);
    ui->cursorComboBox->setEnabled(slider->isEnabled());
}

void CTNTimeLineWidget::on_scrollBar_valueChanged(int value)
{
    value = qMax(value, 0);
    m_scrollOffset = value;
    m_state->setOrigin(100 - value);
    m_state->setRowOrigin(98 - value);

    const CTNClipData* current = currentClipData();
    const bool dragging = current && current->moving;
    if (dragging) {
        // The rows scroll under a still pointer: the dragged item keeps to the time under it.
        ui->listWidget->moveStep();
    } else if (m_autoScrollStep < 0) {
        m_needleTime = qMax<std::int64_t>(m_state->xToTime(0), 0);
        seekTo(m_needleTime * 1000);
    } else if (m_autoScrollStep > 0) {
        const int right = ui->listWidget->x() + ui->listWidget->width();
        m_needleTime = std::min<std::int64_t>(m_state->xToTime(right), timelineEnd() / 1000);
        seekTo(m_needleTime * 1000);
    }

    m_needleTime = qMax<std::int64_t>(m_needleTime, 0);
    m_state->m_needleTime = m_needleTime;
    placeNeedle(m_needleTime);
    updateSplitFreezeUpend();
    ui->listWidget->setHorizontalOffset(value);
    ui->ruler->refresh();
}

void CTNTimeLineWidget::onChangeTotalDuration(std::int64_t duration)
{
    if (duration > 0) {
        m_scrollLength = usableScrollLength(std::int64_t(duration * 3.5 / 1000));
        setZoomScale(fitScale(m_visibleWidth, m_scrollLength));
        ui->scrollBar->setMinimum(0);
        updateScrollRange();
        resetRulerSliderRange();
        ui->ruler->setDuration(m_scrollLength);
    }
    m_needle->update();
}

void CTNTimeLineWidget::onUpdateTotalDuration()
{
    growRulerToTimeline();
    seekTo(m_needleTime * 1000);
    if (m_previewLine->isVisible())
        emit previewLineVisibleChanged(true);
}

void CTNTimeLineWidget::onResetTotalDuration(std::int64_t)
{
    // An undone delete puts its item back into the emptied timeline: the length it names is that
    // of the timeline as that one item left it, of which an undo of several deletes brings back
    // more. The undo's end fits the ruler to all it brought back (keepZoomAcrossEdit).
    growRulerToTimeline();
}

void CTNTimeLineWidget::setScrollLengthFromDuration(std::int64_t duration)
{
    m_scrollLength = usableScrollLength(std::int64_t(duration * 3.5 / 1000));
}

void CTNTimeLineWidget::setDuration(const std::int64_t& duration)
{
    m_scrollLength = usableScrollLength(std::int64_t(duration * 3.5));
}

std::int64_t CTNTimeLineWidget::rulerDuration() const
{
    return std::int64_t(m_scrollLength * 1000 / 3.5);
}

int CTNTimeLineWidget::rulerSliderValue() const
{
    return ui->rulerSlider->value();
}

int CTNTimeLineWidget::scrollBarValue() const
{
    return ui->scrollBar->value();
}

void CTNTimeLineWidget::restoreScrollValue(int value)
{
    ui->scrollBar->setValue(value);
    m_state->m_scrollRestored = true;
    ui->listWidget->refreshAllRowIcons(true);
}

void CTNTimeLineWidget::onClipMoving(QPoint pos)
{
    autoScrollAt(mapFromGlobal(pos).x());
}

void CTNTimeLineWidget::onClipMovingStop()
{
    stopAutoScroll();
}

void CTNTimeLineWidget::autoScrollAt(int x)
{
    const QScrollBar* bar = ui->scrollBar;
    const int right = ui->listWidget->x() + ui->listWidget->width();
    if (x <= 2)
        startAutoScroll((bar->minimum() - bar->maximum()) / 1000);
    else if (x >= right - 2)
        startAutoScroll((bar->maximum() - bar->minimum()) / 1000);
    else
        stopAutoScroll();
}

void CTNTimeLineWidget::startAutoScroll(int step)
{
    m_autoScrollStep = step;
    if (m_autoScrollTimer == -1)
        m_autoScrollTimer = startTimer(20, Qt::PreciseTimer);
}

void CTNTimeLineWidget::stopAutoScroll()
{
    if (m_autoScrollTimer != -1)
        killTimer(m_autoScrollTimer);
    m_autoScrollTimer = -1;
    m_autoScrollStep = 0;
}

void CTNTimeLineWidget::autoScrollStep()
{
    ui->scrollBar->setValue(ui->scrollBar->value() + m_autoScrollStep);
}

void CTNTimeLineWidget::keepNeedleVisible()
{
    if (m_needle->x() <= width())
        return;
    ui->scrollBar->setValue(m_needle->x() + ui->scrollBar->value() - width() / 2);
    m_autoScrollStep = 0;
}
