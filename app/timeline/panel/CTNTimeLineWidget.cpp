/*
 * Builds the timeline panel and ties its ruler, zoom slider, scroll bar, needle and track list to
 * the engine and the shared editor state. The parts mostly report by signals to slots of the
 * panel. Pinches and wheel turns with Control set a zoom anchor first and then run the same slots
 * as the zoom buttons. Hovering over the rows or the ruler passes through the event filter, which
 * shows or hides the preview line. Needle and marker lines are plain children laid over the form,
 * so resizeEvent has to fit their heights by hand.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNCursorComboBox.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

namespace {

// The picture of each state of a button: 1 enabled (and checked), 0 disabled, 2 unchecked.
void setStateIcons(
    CTNIconPushBtn* button, const char* enabled, const char* disabled, const char* unchecked, const QSize& size)
{
    const QString folder = QStringLiteral(":/res/images/timeline/");
    button->setIconSize(size);
    button->setStateIcon(1, QPixmap(folder + QLatin1String(enabled)));
    // A null name leaves state 2 without a picture, for buttons that can't be checked.
    if (unchecked)
        button->setStateIcon(2, QPixmap(folder + QLatin1String(unchecked)));
    button->setStateIcon(0, QPixmap(folder + QLatin1String(disabled)));
}

} // namespace

CTNTimeLineWidget::CTNTimeLineWidget(QWidget* parent, CTNMainEditWindow* mainWindow)
    : QFrame(parent)
    , ui(new CTNTimeLineWidgetForm)
    , m_state(CTNTimelineWidgetManager::getInstance())
    , m_tickTable(
          { 0, 216000, 108000, 54000, 36000, 18000, 9000, 3600, 1800, 900, 600, 300, 150, 60, 30, 15, 10, 5, 2 })
    , m_mainWindow(mainWindow)
{
    // Fills in the ui pointers; the code below, setButtonIcons included, reads them, so this comes
    // first.
    ui->setupUi(this);
    // Connects slots named on_<object>_<signal> to children by object name, so the children must
    // already exist.
    QMetaObject::connectSlotsByName(this);
    setObjectName(QStringLiteral("CTNTimeLineWidget"));
    setMinimumHeight(250);

    setButtonIcons();
    // The state pictures are in place by now, so this change of state can show the disabled one.
    ui->btn_magnetSwitch->setEnabled(false);
    ui->btn_hoverLineSwitch->setEnabled(false);
    // Nothing is selected yet that could be bound.
    ui->btn_binding->setEnabled(false);
    connect(ui->cursorComboBox, &CTNCursorComboBox::currentIndexChanged, this,
        &CTNTimeLineWidget::onCursorComboBoxIndexChanged);
    ui->btn_copy->hide();

    createClipMenu();
    m_pasteMenu = newMenu();
    addMenuAction(tr("Paste"), m_pasteMenu);
    createGroupMenu();

    connect(ui->rulerSlider, &QSlider::valueChanged, this, &CTNTimeLineWidget::onRulerSliderValueChanged);
    connect(ui->ruler, &CTNTimeLineRuler::changeNeedlePos, this, &CTNTimeLineWidget::onChangeNeedlePos);
    connect(ui->rulerSlider, &CTNRulerSlider::mouseReleased, this, &CTNTimeLineWidget::onSliderReleased);
    connect(ui->rulerSlider, &QSlider::sliderReleased, this, &CTNTimeLineWidget::onSliderReleased);
    connect(ui->scrollBar, &QScrollBar::sliderPressed, this, &CTNTimeLineWidget::onSliderReleased);
    connect(ui->scrollBar, &QScrollBar::sliderReleased, this, &CTNTimeLineWidget::onSliderReleased);
    ui->rulerSlider->setSingleStep(10);
    // The filter sees the slider's presses before the slider does, which the jump to a clicked
    // value depends on.
    ui->rulerSlider->installEventFilter(this);
    ui->scrollBar->installEventFilter(this);

    // Qt stacks siblings in order of creation: the needle, made after both lines, lies over them,
    // and all three lie over the form's widgets.
    m_previewLine = new CTNTimelinePreviewLine(this);
    m_attractLine = new CTNTimelinePreviewLine(this);
    m_attractLine->m_hoverStyle = false;
    m_attractLine->hide();
    m_needle = new CTNTimelineNeedle(this);
    CTNTrackListWidget* rows = ui->listWidget;
    // The lambda keeps a bare pointer to the list. The needle calls it only while the viewport, a
    // child of that list, exists.
    m_needle->setDropArea(rows->viewport(), [rows](QEvent* event) { rows->takeDragEvent(event); });
    ui->rulerSlider->setAcceptDrops(true);
    ui->ruler->setAcceptDrops(true);
    ui->timeline_toolBar->setAcceptDrops(true);
    // Letting go of the needle and ending a move on the ruler lead to the same slot.
    connect(m_needle, &CTNTimelineNeedle::needleMoveStop, this, &CTNTimeLineWidget::onNeedleMoveStop);
    connect(m_needle, &CTNTimelineNeedle::signalNeedleMouseisPressed, this, &CTNTimeLineWidget::onNeedleMouseisPressed);
    connect(ui->ruler, &CTNTimeLineRuler::needleMoveStop, this, &CTNTimeLineWidget::onNeedleMoveStop);
    connect(m_needle, &CTNTimelineNeedle::needlePosChanged, this, &CTNTimeLineWidget::OnNeedlePosChanged);

    // Queued connections can carry this type only once it is registered with Qt.
    qRegisterMetaType<STNAssetItemInfo>("STNAssetItemInfo");
    connectTrackList();

    m_engine = CTNEngineManager::instance();
    connect(m_state, &CTNTimelineWidgetManager::signalClipClicked, this, &CTNTimeLineWidget::onCurEditClipChanged);
    connect(m_state, &CTNTimelineWidgetManager::signalDeleteClip, this, &CTNTimeLineWidget::onAfterDeleteClip);
    connect(CTNCommandManager::instance(), &CTNCommandManager::signal_saveCurrentOperation, this,
        &CTNTimeLineWidget::onSaveOpration);
    connect(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalKeyFrameChange, this,
        &CTNTimeLineWidget::onClipKeyFrameChange);
    // A ratio change can be announced by the player's manager or by the editor state; both run the
    // same slot.
    connect(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_changeTimelineRatio, this,
        &CTNTimeLineWidget::onTimelineRatioChanged);
    connect(m_state, &CTNTimelineWidgetManager::signal_changeTimelineRatio, this,
        &CTNTimeLineWidget::onTimelineRatioChanged);

    setAttribute(Qt::WA_AcceptTouchEvents);
    // Tells Qt that the contents stay anchored at the top left, so a resize repaints just the
    // newly exposed parts.
    setAttribute(Qt::WA_StaticContents);
    // Qt sends hover events only to widgets with this attribute. Without it eventFilter would get
    // none from the list or the ruler, and the preview line would not follow the mouse.
    ui->listWidget->setAttribute(Qt::WA_Hover);
    ui->ruler->setAttribute(Qt::WA_Hover);
    ui->listWidget->installEventFilter(this);
    ui->ruler->installEventFilter(this);
    ui->btn_hoverLineSwitch->setToolTip(tr("close preview line"));
    ui->btn_magnetSwitch->setToolTip(tr("close magnet"));
    setFocusPolicy(Qt::ClickFocus);
    // Comes last, once the needle, the lines and the connections exist.
    placeNeedle(0);
}

CTNTimeLineWidget::~CTNTimeLineWidget()
{
    // The form object is created without a parent, so the panel has to delete it itself.
    delete ui;
}

CTNTrackListWidget* CTNTimeLineWidget::trackListWidget() const
{
    return ui->listWidget;
}

void CTNTimeLineWidget::setButtonIcons()
{
    // One row of the table below. A null tip leaves the tool tip alone, a null unchecked name
    // means two states instead of three, and size is the side of the square icon in pixels.
    struct SButton {
        CTNIconPushBtn* button;
        const char* tip;
        const char* enabled;
        const char* disabled;
        const char* unchecked;
        int size;
    };
    // QT_TR_NOOP only marks a text for translation; tr() in the loop looks it up. Mind the two
    // zoom buttons: bigSlider carries the narrowing picture and smallSlider the enlarging one, and
    // the gesture and wheel code follows the pictures, not the names.
    const SButton buttons[] = {
        { ui->btn_undo, QT_TR_NOOP("undo ctrl+Z"), "btn_undo.png", "btn_undo_disable.png", nullptr, 15 },
        { ui->btn_redo, QT_TR_NOOP("redo ctrl+Y"), "btn_redo.png", "btn_redo_disable.png", nullptr, 15 },
        { ui->btn_splite, QT_TR_NOOP("splite B"), "btn_splite.png", "btn_splite_disable.png", nullptr, 15 },
        { ui->btn_del, QT_TR_NOOP("delete Del"), "btn_del.png", "btn_del_disable.png", nullptr, 15 },
        { ui->btn_freeze, QT_TR_NOOP("freezeFrame"), "btn_freeze.png", "btn_freeze_disable.png", nullptr, 15 },
        { ui->btn_upend, QT_TR_NOOP("upend"), "btn_upend.png", "btn_upend_disable.png", nullptr, 15 },
        { ui->btn_mirror, QT_TR_NOOP("mirror"), "btn_mirror.png", "btn_mirror_disable.png", nullptr, 15 },
        { ui->btn_trim, QT_TR_NOOP("trim"), "btn_trim.png", "btn_trim_disable.png", nullptr, 15 },
        { ui->btn_rotate, QT_TR_NOOP("rotate"), "btn_rotate.png", "btn_rotate_disable.png", nullptr, 15 },
        { ui->btn_copy, QT_TR_NOOP("shortcopy"), "btn_copy.png", "btn_copy_disable.png", nullptr, 15 },
        { ui->bigSlider, nullptr, "btn_narrow.png", "btn_narrow_disable.png", nullptr, 15 },
        { ui->smallSlider, nullptr, "btn_enlarge.png", "btn_enlarge_disable.png", nullptr, 15 },
        { ui->btn_binding, nullptr, "btn_cancelLink.png", "btn_link_disable.png", "btn_link.png", 15 },
        { ui->btn_magnetSwitch, QT_TR_NOOP("close magnet"), "btn_magnet_on.png", "btn_magnet_disable.png",
            "btn_magnet.png", 18 },
        { ui->btn_hoverLineSwitch, QT_TR_NOOP("close preview line"), "btn_hoverLine_on.png",
            "btn_hoverLine_disable.png", "btn_hoverLine.png", 18 },
    };
    for (const SButton& entry : buttons) {
        if (entry.tip)
            entry.button->setToolTip(tr(entry.tip));
        setStateIcons(entry.button, entry.enabled, entry.disabled, entry.unchecked, QSize(entry.size, entry.size));
        // A button takes the picture and look of its state when that state changes: once now.
        QEvent stateChange(QEvent::EnabledChange);
        // Sent rather than posted: the event lives on the stack and has to be handled before the
        // loop body ends.
        QCoreApplication::sendEvent(entry.button, &stateChange);
    }
    // Holding a zoom button down gives one step, not a run of them.
    ui->bigSlider->setAutoRepeat(false);
    ui->smallSlider->setAutoRepeat(false);
    ui->btn_binding->setToolTip(tr("caption binding"));
}

void CTNTimeLineWidget::connectTrackList()
{
    CTNTrackListWidget* list = ui->listWidget;
    connect(list, &CTNTrackListWidget::changeTotalDuration, this, &CTNTimeLineWidget::onChangeTotalDuration);
    connect(list, &CTNTrackListWidget::updateTotalDuration, this, &CTNTimeLineWidget::onUpdateTotalDuration);
    connect(list, &CTNTrackListWidget::resetTotalDuration, this, &CTNTimeLineWidget::onResetTotalDuration);
    connect(list, &CTNTrackListWidget::addClipFinished, this, &CTNTimeLineWidget::onAddClipFinished);
    // Connected signal to signal: the panel emits its own signal on the list's behalf, with no
    // slot between.
    connect(list, &CTNTrackListWidget::firstMediaShapedTimeline, this, &CTNTimeLineWidget::signalAddFirstClipFinished);
    connect(list, &CTNTrackListWidget::updateTrack, this, &CTNTimeLineWidget::onUpdateTrack);
    connect(list, &CTNTrackListWidget::seekOnClipTriming, this, &CTNTimeLineWidget::onSeekClipTriming);
    connect(list, &CTNTrackListWidget::clipTrimingFinished, this, &CTNTimeLineWidget::onClipTrimFinished);
    connect(list, &CTNTrackListWidget::rightButtonClicked, this, &CTNTimeLineWidget::onRightButtonClicked);
    connect(list, &CTNTrackListWidget::clipMoving, this, &CTNTimeLineWidget::onClipMoving);
    connect(list, &CTNTrackListWidget::clipMovingStop, this, &CTNTimeLineWidget::onClipMovingStop);
    connect(list, &CTNTrackListWidget::signalChagngeNeedle, this, &CTNTimeLineWidget::onClickKeyframeMoveNeelde);
    connect(list, &CTNTrackListWidget::signalAttractLineVisibleChanged, this,
        &CTNTimeLineWidget::onAttractLineVisibleChanged);
    connect(list, &CTNTrackListWidget::hidePreviewLineAndSeekOldTime, this,
        &CTNTimeLineWidget::onHidePreviewLineAndSeekOldTime);
}

bool CTNTimeLineWidget::event(QEvent* e)
{
    // These cases run ahead of the normal handling, and QFrame::event still gets the same event at
    // the end. A wheel turn therefore passes here first and then reaches wheelEvent.
    switch (e->type()) {
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(e);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The anchor is set before the zoom step, so that the step can use it; wheelEvent
            // keeps the same order.
            setZoomAnchor(gesture->localPos().toPoint().x());
            if (gesture->value() > 0)
                on_smallSlider_clicked();
            else
                on_bigSlider_clicked();
        }
        break;
    }
    case QEvent::Wheel: {
        // A swipe of (-120, 30) raises the scroll value by 120. wheelEvent ignores such a sideways
        // turn by the same comparison, so it isn't used twice; a turn with equal parts counts as
        // vertical.
        const QPoint delta = static_cast<QWheelEvent*>(e)->angleDelta();
        // A sideways swipe scrolls the timeline.
        if (qAbs(delta.y()) < qAbs(delta.x()))
            ui->scrollBar->setValue(ui->scrollBar->value() - delta.x());
        break;
    }
    case QEvent::KeyPress: {
        // The panel gets keys when it has the focus itself or when a focused child leaves them
        // unhandled. Backspace does the same as the delete button, and Shift is mirrored into the
        // list until its release arrives.
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Backspace)
            on_btn_del_clicked();
        else if (key->key() == Qt::Key_Shift)
            ui->listWidget->m_shiftPressed = true;
        break;
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Shift)
            ui->listWidget->m_shiftPressed = false;
        break;
    default:
        break;
    }
    return QFrame::event(e);
}

void CTNTimeLineWidget::wheelEvent(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    // Sideways turns were already used in event(). A disabled zoom slider turns off scrolling with
    // Shift here as well as zooming.
    if (qAbs(delta.y()) < qAbs(delta.x()) || !ui->rulerSlider->isEnabled()) {
        e->ignore();
        return;
    }
    // The comparison is exact, so Control and Shift held together neither zoom nor scroll. The
    // track list ignores turns with just one of them, which is how they get here from the rows.
    if (e->modifiers() == Qt::ControlModifier) {
        setZoomAnchor(int(e->position().x()));
        if (delta.y() > 0)
            on_smallSlider_clicked();
        else
            on_bigSlider_clicked();
    } else if (e->modifiers() == Qt::ShiftModifier) {
        ui->scrollBar->setValue(ui->scrollBar->value() + delta.y());
    }
}

bool CTNTimeLineWidget::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->rulerSlider && ui->rulerSlider->isEnabled() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A click far from the handle jumps to the value under it; a near one is the slider's.
        QSlider* slider = ui->rulerSlider;
        const int range = slider->maximum() - slider->minimum();
        // Takes the click's share of the width: on a slider from 0 to 100 that is 200 px wide, a
        // click at 150 means 75. With the handle at 50 the distance of 25 exceeds a tenth of the
        // range and the value jumps; with it at 70 the press is left to the slider. qMax keeps a
        // zero width from dividing.
        const int value
            = slider->minimum() + int(double(static_cast<QMouseEvent*>(e)->x()) / qMax(1, slider->width()) * range);
        if (qAbs(value - slider->sliderPosition()) > range / 10)
            slider->setValue(value);
    }
    const bool touch = e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate
        || e->type() == QEvent::TouchEnd || e->type() == QEvent::TouchCancel;
    // The preview line needs a timeline and either the hover switch checked or the tool cursor
    // mode.
    if (!touch && (watched == ui->listWidget || watched == ui->ruler)
        && (ui->btn_hoverLineSwitch->isChecked() || m_state->m_toolCursorMode) && m_curTimeline) {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove) {
            // Global coordinates serve both watched widgets, whichever sent the event.
            const QPoint pointer = hoveringPointer(static_cast<QWidget*>(watched), *static_cast<QHoverEvent*>(e));
            // A late enter can find the pointer already elsewhere, so the place is checked even
            // though a hover event arrived. The hide slot runs only if the line is showing, since
            // it is also meant to seek back.
            if (isOverRowsOrRuler(pointer))
                onShowPreviewLineAndSeekCurTime(mapFromGlobal(pointer).x());
            else if (m_previewLine->isVisible())
                onHidePreviewLineAndSeekOldTime();
        } else if (e->type() == QEvent::HoverLeave) {
            onHidePreviewLineAndSeekOldTime();
        }
    }
    // Nothing is swallowed here: the watched widget still gets its event after the panel has acted
    // on it.
    return QFrame::eventFilter(watched, e);
}

QPoint CTNTimeLineWidget::hoveringPointer(const QWidget* watched, const QHoverEvent& hover) const
{
    // A move carries where the pointer went. An enter can be handed late: when a drag lets go of
    // the pointer, the window system reports it where the drop was, also when the user moved on
    // while the drop was handled; so the display is asked where the pointer is now.
    if (hover.type() == QEvent::HoverEnter)
        return QCursor::pos();
    return watched->mapToGlobal(hover.pos());
}

bool CTNTimeLineWidget::isOverRowsOrRuler(const QPoint& global) const
{
    // Each area tests the point in its own coordinates. The casts give both entries one type,
    // which the loop's braced list needs.
    for (const QWidget* area : { static_cast<const QWidget*>(ui->listWidget), static_cast<const QWidget*>(ui->ruler) })
        if (area->rect().contains(area->mapFromGlobal(global)))
            return true;
    return false;
}

void CTNTimeLineWidget::timerEvent(QTimerEvent* e)
{
    // Other timers of this object also arrive here; only the auto-scroll one is handled.
    if (e->timerId() != m_autoScrollTimer)
        return;
    // The rows scroll first, so the check below uses the position after this step. With no current
    // clip the scroll runs on until something else stops it.
    autoScrollStep();
    // A dragged clip whose start reached time 0 stops the scroll.
    const CTNClipData* current = currentClipData();
    // Both sides are row coordinates: the clip's start against the row's origin.
    if (current && m_state->timeToRowX(current->inPoint) < m_state->getRowOrigin())
        stopAutoScroll();
}

void CTNTimeLineWidget::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    const int height = this->height() - ui->scrollBar->height() - 1;
    m_needle->setNeedleHeight(height);
    m_previewLine->setLineHeight(height);
    m_attractLine->setLineHeight(height);
    fitToNewWidth();
}
