#pragma once

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>

// What the drag spin boxes share over their base (QSpinBox or QDoubleSpinBox): the number changed
// by dragging the mouse sideways across it, the pointer put back after every step so the screen
// edge does not end the drag; a click without a drag gives the box the keyboard; the wheel and the
// Up and Down keys change nothing, the arrows do. The boxes name the gesture's start and end and
// the right click's menu (their signals) and what a drag of dx pixels does to their value.
//
// Threads: GUI thread only.
template <typename Base> class TTNDragSpinBox : public Base {
public:
    explicit TTNDragSpinBox(QWidget* parent)
        : Base(parent)
    {
        Base::setKeyboardTracking(false);
        Base::setAccelerated(true);
        Base::setAttribute(Qt::WA_MacShowFocusRect, false);
        Base::lineEdit()->setFocusPolicy(Qt::TabFocus);
        Base::lineEdit()->setCursor(Qt::SizeHorCursor);
        Base::lineEdit()->installEventFilter(this);
        Base::setAlignment(Qt::AlignHCenter);
    }

protected:
    virtual void trackingStarted() = 0;
    virtual void trackingEnded() = 0;
    virtual void functionMenuAsked(bool& isShown) = 0;
    // The new value of a drag dx pixels from the anchor, from the value the number shows now.
    virtual void applyDrag(int dx, Qt::KeyboardModifiers modifiers) = 0;
    // After Return or Enter committed the typed value.
    virtual void afterCommit() { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Base::lineEdit() && Base::lineEdit()->isEnabled() && !Base::hasFocus()
            && filterNumberEvent(event))
            return true;
        return Base::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            trackingStarted();
        }
        Base::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = false;
            trackingEnded();
        }
        Base::mouseReleaseEvent(event);
    }

    void wheelEvent(QWheelEvent*) override { }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Escape:
            Base::lineEdit()->undo();
            Base::clearFocus();
            trackingEnded();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Base::keyPressEvent(event);
            Base::clearFocus();
            afterCommit();
            trackingEnded();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return;
        default:
            Base::keyPressEvent(event);
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        Base::focusInEvent(event);
        Base::lineEdit()->setFocusPolicy(Qt::StrongFocus);
        Base::lineEdit()->setCursor(Qt::IBeamCursor);
        Base::lineEdit()->selectAll();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        Base::focusOutEvent(event);
        Base::lineEdit()->setFocusPolicy(Qt::TabFocus);
        if (event->reason() != Qt::PopupFocusReason)
            Base::lineEdit()->setCursor(Qt::SizeHorCursor);
    }

    void paintEvent(QPaintEvent* event) override
    {
        Base::paintEvent(event);
        QStyleOptionSpinBox option;
        Base::initStyleOption(&option);
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QColor field(39, 39, 42);
        painter.setPen(QPen(field, 1));
        painter.setBrush(field);
        const QStyle* style = Base::style();
        const QRect edit = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        painter.drawRoundedRect(edit.adjusted(1, 1, -2, -1), 2, 2);
        if (!Base::isEnabled())
            return;
        const QRect up = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
        const QRect down = style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
        painter.drawPixmap(
            QRect(up.topLeft(), QSize(13, 10)), QPixmap(QStringLiteral(":/res/images/common/spinbox_arrow_up.png")));
        painter.drawPixmap(QRect(down.topLeft(), QSize(13, 10)),
            QPixmap(QStringLiteral(":/res/images/common/spinbox_arrow_down.png")));
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (Base::hasFocus() && !m_dragging)
            Base::contextMenuEvent(event);
    }

    void stepBy(int steps) override
    {
        Base::stepBy(steps);
        Base::lineEdit()->deselect();
    }

private:
    // The gesture on the number; true when the event is swallowed.
    bool filterNumberEvent(QEvent* event)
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
        if (Base::isReadOnly())
            return true;
        if (leftPress) {
            if (!m_dragging) {
                m_pressPoint = mouse->pos();
                m_anchorPoint = mouse->pos();
            }
            trackingStarted();
            return true;
        }
        if (leftMove) {
            moveOnNumber(*mouse);
            return true;
        }
        if (leftRelease) {
            if (m_dragging) {
                m_dragging = false;
                Base::lineEdit()->setCursor(Qt::SizeHorCursor);
                trackingEnded();
            } else {
                Base::setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        // The right button: swallowed during a drag; otherwise a listener may show its menu.
        if (m_dragging)
            return true;
        bool isShown = false;
        functionMenuAsked(isShown);
        if (!isShown && !Base::isReadOnly())
            Base::setFocus(Qt::OtherFocusReason);
        return true;
    }

    void moveOnNumber(const QMouseEvent& mouse)
    {
        if (!m_dragging && (mouse.pos() - m_pressPoint).manhattanLength() > QApplication::startDragDistance()) {
            m_dragging = true;
            Base::setCursor(Qt::ArrowCursor);
        }
        if (!m_dragging) {
            m_anchorPoint = mouse.pos();
            return;
        }
        applyDrag(mouse.pos().x() - m_anchorPoint.x(), mouse.modifiers());
        QCursor::setPos(Base::lineEdit()->mapToGlobal(m_anchorPoint));
    }

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_anchorPoint;
};
