#pragma once

#include <QPoint>
#include <QSpinBox>

// An integer spin box whose number is changed by dragging the mouse sideways across it: one single
// step per pixel, the pointer held in place, so the screen edge does not end the drag. A click
// without a drag gives it the keyboard for typing. startTracking and endTracking frame a gesture,
// so that the panels make one undoable edit of it. The wheel and the Up and Down keys change
// nothing; the arrows do.
//
// Threads: GUI thread only.
class CTNSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit CTNSpinBox(QWidget* parent = nullptr);

signals:
    void startTracking();
    void endTracking();
    // A listener that shows a menu for the right click sets isShown.
    void showFunctionMenu(bool& isShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void stepBy(int steps) override;

private:
    bool filterNumberEvent(QEvent* event);
    void dragTo(const QPoint& position);

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_anchorPoint;
};
