#include "CTNSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>

CTNSpinBox::CTNSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setKeyboardTracking(false);
    setAccelerated(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    lineEdit()->setFocusPolicy(Qt::TabFocus);
    lineEdit()->setCursor(Qt::SizeHorCursor);
    lineEdit()->installEventFilter(this);
    setAlignment(Qt::AlignHCenter);
    setFixedHeight(20);
}

bool CTNSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lineEdit() || !lineEdit()->isEnabled() || hasFocus())
        return QSpinBox::eventFilter(watched, event);
    if (filterNumberEvent(event))
        return true;
    return QSpinBox::eventFilter(watched, event);
}

// The gesture on the number; true when the event is swallowed.
bool CTNSpinBox::filterNumberEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool leftPress = type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton;
    const bool leftMove = type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton);
    const bool leftRelease = type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton;
    const bool rightRelease = type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton;
    if (!leftPress && !leftMove && !leftRelease && !rightRelease)
        return false;
    if (isReadOnly())
        return true;

    if (leftPress) {
        if (!m_dragging) {
            m_pressPoint = mouse->pos();
            m_anchorPoint = mouse->pos();
        }
        emit startTracking();
        return true;
    }
    if (leftMove) {
        if (!m_dragging && (mouse->pos() - m_pressPoint).manhattanLength() > QApplication::startDragDistance()) {
            m_dragging = true;
            setCursor(Qt::ArrowCursor);
        }
        if (!m_dragging) {
            m_anchorPoint = mouse->pos();
            return true;
        }
        dragTo(mouse->pos());
        return true;
    }
    if (leftRelease) {
        if (m_dragging) {
            m_dragging = false;
            lineEdit()->setCursor(Qt::SizeHorCursor);
            emit endTracking();
        } else {
            setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    // The right button: swallowed during a drag; otherwise a listener may show its menu.
    if (m_dragging)
        return true;
    bool isShown = false;
    emit showFunctionMenu(isShown);
    if (!isShown && !isReadOnly())
        setFocus(Qt::OtherFocusReason);
    return true;
}

void CTNSpinBox::dragTo(const QPoint& position)
{
    // The base is what the number shows now, so a drag back from a clamped end acts at once.
    const int base = valueFromText(lineEdit()->text());
    const int dx = position.x() - m_anchorPoint.x();
    setValue(base + singleStep() * dx);
    QCursor::setPos(lineEdit()->mapToGlobal(m_anchorPoint));
}

void CTNSpinBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        emit startTracking();
    }
    QSpinBox::mousePressEvent(event);
}

void CTNSpinBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        emit endTracking();
    }
    QSpinBox::mouseReleaseEvent(event);
}

void CTNSpinBox::wheelEvent(QWheelEvent*) { }

void CTNSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        lineEdit()->undo();
        clearFocus();
        emit endTracking();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QSpinBox::keyPressEvent(event);
        clearFocus();
        emit endTracking();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return;
    default:
        QSpinBox::keyPressEvent(event);
    }
}

void CTNSpinBox::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    lineEdit()->setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setCursor(Qt::IBeamCursor);
    lineEdit()->selectAll();
}

void CTNSpinBox::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    lineEdit()->setFocusPolicy(Qt::TabFocus);
    if (event->reason() != Qt::PopupFocusReason)
        lineEdit()->setCursor(Qt::SizeHorCursor);
}

void CTNSpinBox::paintEvent(QPaintEvent* event)
{
    QSpinBox::paintEvent(event);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QColor field(39, 39, 42);
    painter.setPen(QPen(field, 1));
    painter.setBrush(field);
    const QRect edit = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    painter.drawRoundedRect(edit.adjusted(1, 1, -2, -1), 2, 2);
    if (!isEnabled())
        return;
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect down = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    painter.drawPixmap(
        QRect(up.topLeft(), QSize(13, 10)), QPixmap(QStringLiteral(":/res/images/common/spinbox_arrow_up.png")));
    painter.drawPixmap(
        QRect(down.topLeft(), QSize(13, 10)), QPixmap(QStringLiteral(":/res/images/common/spinbox_arrow_down.png")));
}

void CTNSpinBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (hasFocus() && !m_dragging)
        QSpinBox::contextMenuEvent(event);
}

void CTNSpinBox::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    lineEdit()->deselect();
}
