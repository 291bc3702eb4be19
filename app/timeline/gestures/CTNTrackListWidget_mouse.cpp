// The mouse over the rows: what a press takes hold of (the mute button, a trim handle, a keyframe,
// an item, or nothing, which seeks), the cursor shape, and the release that records the gesture.
// The rows take no mouse input: every event arrives here, in the viewport's coordinates.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNCmdMute.h"
#include "CTNCommandManager.h"
#include "CTNRubberWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include <cmath>

namespace {

bool controlHeld(const QMouseEvent* event)
{
    // X11 can lose key releases: the keyboard is asked at every press.
    return ((event->modifiers() | QGuiApplication::queryKeyboardModifiers()) & Qt::ControlModifier) != 0;
}

bool isPlaceholderTransition(const CTNClipData* view)
{
    return view && view->isTransition() && !view->hasTransition;
}

// The "Replacable" box of a video clip in template mode (row coordinates).
QRect replaceableBoxOf(const CTNClipData& view, float displayScale)
{
    const QRect item = CTNTrackWidget::clipRect(&view);
    QFont font;
    font.setPointSizeF(10 / (displayScale > 0 ? displayScale : 1.0f));
    const int textWidth
        = QFontMetrics(font).horizontalAdvance(QCoreApplication::translate("CTNTrackWidget", "Replacable"));
    return QRect(item.x() + 10, (item.height() - 20) / 2, textWidth + 30, 20).intersected(item);
}

} // namespace

QPoint CTNTrackListWidget::listPosOf(const QMouseEvent* event) const
{
    return viewport()->mapTo(this, event->pos());
}

std::int64_t CTNTrackListWidget::timeUnder(CTNTrackWidget* row, const QPoint& listPos) const
{
    return m_manager->rowXToTime(row ? row->mapFrom(this, listPos).x() : listPos.x());
}

void CTNTrackListWidget::muteMainTrack(bool muted)
{
    onMuteClicked(muted);
    m_manager->m_mainTrackMuted = muted;
}

void CTNTrackListWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint listPos = listPosOf(event);
    CTNTrackWidget* row = getTrackWidgetAt(listPos);
    if (!row)
        return;
    const QPoint pointInRow = row->mapFrom(this, listPos);
    if (row->getTrackType() == CTNTrackWidget::kMainRow && row->muteButtonRect().contains(pointInRow)) {
        // The switch turns at once; the command records it.
        const bool mute = !m_manager->m_mainTrackMuted;
        muteMainTrack(mute);
        CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdMute>::create(this, mute));
        return;
    }
    m_mousePressed = true;
    m_pressedTrackWidget = row;
    m_dragTargetTrackWidget = row;
    setCurrentTrackWidget(row);
    const bool control = controlHeld(event);
    m_manager->m_ctrlPressed = control;
    const std::int64_t time = timeUnder(row, listPos);
    if (m_manager->m_templateEditMode) {
        pressInTemplateMode(row, pointInRow, time, control);
        return;
    }
    m_pressPos = listPos;
    m_lastMoveX = listPos.x();
    CTNClipData* selected = getCurrentClipData();
    if (isPlaceholderTransition(selected)) {
        if (!CTNTrackWidget::hitsTransitionIcon(pointInRow, selected))
            selected = nullptr;
    } else if (selected) {
        if (!pressTrimHandle(row, selected, pointInRow))
            selected = nullptr;
        std::int64_t key = 0;
        if (selected && !m_manager->m_toolCursorMode
            && keyframeAt(pointInRow, selected, CTNTrackWidget::clipRect(selected), key)) {
            // A mark on a trim handle is the mark's: left trimming, the drag and its release
            // would take different gestures and the opened model would stay open.
            cancelTrimPress(row, selected);
            pressKeyframe(key, selected);
            (event->button() == Qt::RightButton ? m_keyframeRightPressed : m_keyframeDragging) = true;
            return;
        }
        if (selected) {
            selected->selectedKeyframes.clear();
            selected->draggedKeyframes.clear();
        }
    }
    if (!selected)
        selected = row->getItemAt(time, row->mapToParent(pointInRow));
    if (!selected) {
        pressNothing(row, time);
        return;
    }
    pressItem(row, selected, control);
}

void CTNTrackListWidget::pressNothing(CTNTrackWidget* row, std::int64_t time)
{
    m_pressedClip.clear();
    m_dragClip.reset();
    clearSelection();
    row->update();
    // Whole milliseconds of the nearest frame.
    const auto frame = std::llround(time / CTNTimelineWidgetManager::kFrameMs);
    emit m_manager->signalNoClipClickedForSeek(std::int64_t(frame * CTNTimelineWidgetManager::kFrameMs));
    emit m_manager->signalClipClicked(nullptr);
}

void CTNTrackListWidget::pressItem(CTNTrackWidget* row, CTNClipData* item, bool control)
{
    m_pressedClip = item;
    m_dropTime = item->inPoint;
    if (item->isTransition()) {
        m_dropClipIndex = row->indexOfTransition(item);
        m_dragClip = row->getTransitionOf(static_cast<const CTNClipData*>(item->leftItem));
    } else {
        m_dropClipIndex = row->indexOfClipData(item);
        m_dragClip = row->getSharedClipData(item);
    }
    const QRect rect = CTNTrackWidget::clipRect(item);
    m_pressClipPos = row->mapTo(this, rect.topLeft());
    if (!m_manager->isClipSelected(item)) {
        if (!control)
            clearSelection();
        m_manager->addSelectedClipData(item);
        row->update();
    }
    m_dragPreviewWidget->setClipData(item, m_pressClipPos);
    // The cut's (+): the needle goes onto the cut, where the transition page previews and adds
    // the transition the user picks next.
    if (isPlaceholderTransition(item) && item->leftItem)
        emit m_manager->signalNoClipClickedForSeek(item->leftItem->outPoint);
    // A move or trim carries the captions bound to the clips it shifts.
    if (item->isClip())
        recordCaptionBindings(false, 0);
}

void CTNTrackListWidget::pressInTemplateMode(
    CTNTrackWidget* row, const QPoint& pointInRow, std::int64_t time, bool control)
{
    // This press takes hold of nothing to move or trim: an item pressed before the mode began
    // would otherwise be told as clicked at the release, and its page would open.
    m_pressedClip.clear();
    m_dragClip.reset();
    CTNClipData* item = row->getClipDataAtTime(time);
    if (!item || item->kind != STNClipViewFields::kVideoClip) {
        if (!control)
            clearSelection();
        row->update();
        return;
    }
    const bool boxToggled = replaceableBoxOf(*item, m_manager->getDisplayScale()).contains(pointInRow);
    if (boxToggled)
        toggleReplaceable(item);
    if (!control) {
        clearSelection();
        m_manager->addSelectedClipData(item);
    } else if (!m_manager->isClipSelected(item)) {
        m_manager->addSelectedClipData(item);
    } else if (!boxToggled) {
        m_manager->removeSelectedClipData(item);
    }
    row->update();
}

void CTNTrackListWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_manager->m_templateEditMode) {
        event->ignore();
        return;
    }
    const QPoint listPos = listPosOf(event);
    m_movingLeft = listPos.x() - m_lastMoveX < 1;
    updateCursor(listPos);
    if (m_manager->m_toolCursorMode)
        return;
    if (!m_keyframeDragging)
        m_lastMoveX = listPos.x();
    if (!m_mousePressed || !(event->buttons() & Qt::LeftButton) || !m_pressedClip)
        return;
    const bool farEnough = (listPos - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    if (m_trimming) {
        if (farEnough)
            trimStep(listPos.x());
    } else if (m_keyframeDragging) {
        dragKeyframes(listPos.x(), m_pressedClip.data());
    } else if (farEnough && !m_pressedClip->isTransition()) {
        m_clipMoved = true;
        m_pressedClip->moving = true;
        m_lastGlobalPos = event->globalPos();
        moveStep();
        if (!m_pressedClip->boundItems.isEmpty())
            updateCaptionRows();
    }
}

void CTNTrackListWidget::updateCursor(const QPoint& listPos)
{
    if (m_manager->m_toolCursorMode) {
        const Qt::CursorShape shape = cursor().shape();
        if (shape == Qt::ClosedHandCursor || shape == Qt::ArrowCursor) {
            const QPixmap icon = QPixmap(QStringLiteral(":/res/images/timeline/cursor_icon.png"))
                                     .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            setCursor(icon.isNull() ? QCursor(Qt::SplitHCursor) : QCursor(icon, icon.width() / 2, icon.height() / 2));
        }
        return;
    }
    bool nearKeyframe = m_keyframeDragging;
    if (!nearKeyframe && m_currentTrackWidget) {
        const CTNClipData* selected = getCurrentClipData();
        std::int64_t key = 0;
        nearKeyframe = selected && selected->ownerTrack == m_currentTrackWidget
            && keyframeAt(
                m_currentTrackWidget->mapFrom(this, listPos), selected, CTNTrackWidget::clipRect(selected), key);
    }
    setCursor(nearKeyframe ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void CTNTrackListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_mousePressed = false;
    const QPoint listPos = listPosOf(event);
    CTNTrackWidget* row = m_currentTrackWidget.data();
    const std::int64_t time = timeUnder(row, listPos);
    if (m_manager->m_toolCursorMode) {
        split(row, time);
        if (m_manager->hasMultipleSelection())
            emit m_manager->signalClipClicked(nullptr);
    } else if (m_keyframeDragging) {
        releaseKeyframes(listPos.x(), m_pressedClip.data());
    } else if (m_keyframeRightPressed) {
        emit rightButtonClicked(time, row);
    } else {
        emit signalAttractLineVisibleChanged(false, 0);
        if (m_trimming && m_pressedClip)
            finishTrim(row);
        else if (m_clipMoved && m_pressedClip)
            finishMove();
        else if (m_pressedClip)
            emit m_manager->signalClipClicked(m_pressedClip.data());
        if (event->button() == Qt::RightButton)
            emit rightButtonClicked(time, row);
        m_clipMoved = false;
        if (m_manager->hasMultipleSelection())
            emit m_manager->signalClipClicked(nullptr);
    }
    m_trimming = false;
    m_manager->m_trimInProgress = false;
    m_keyframeDragging = false;
    m_keyframeRightPressed = false;
}
