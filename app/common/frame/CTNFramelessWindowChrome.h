#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>

class QAbstractButton;
class QWidget;

// What a frameless window's own frame does for the user: a left drag on its title bar moves the
// window; released at the top of the screen the window is maximised, at a side edge its geometry
// is remembered, and the next drag of the bar first gives that geometry back. A double click on
// the bar clicks the maximise button. Near the window's border the pointer shows the resize arrow
// of that edge or corner and a drag from there resizes the window. Maximised, the window fills the
// screen it was given, once, else the screen that holds half of it. The rules are those of
// TNWindowFrameGeometry.h.
//
// Watches the window and its bar (it installs itself as their event filter) and takes no event
// from them. The window needs mouse tracking for the arrows. Threads: GUI thread only.
class CTNFramelessWindowChrome : public QObject {
    Q_OBJECT

public:
    // The maximise button's picture follows the window's state.
    CTNFramelessWindowChrome(QWidget* window, QWidget* titleBar, QAbstractButton* maxButton);

    // The screen the next maximisation fills; cleared by it.
    void setTargetScreen(QScreen* screen) { m_targetScreen = screen; }
    QScreen* targetScreen() const { return m_targetScreen; }
    void showMaximised();
    void showNormal();
    // What the maximise button does: a window in any other state than normal becomes normal.
    void toggleMaximised();

    // The TNResizeRegion bits under the pointer; 0 while maximised or full screen.
    int resizeRegion() const { return m_resizeRegion; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterTitleEvent(QEvent* event);
    void filterFrameEvent(QEvent* event);
    void updateResizeRegion();
    void fitToScreen();

    QWidget* m_window;
    QPointer<QWidget> m_titleBar;
    QPointer<QAbstractButton> m_maxButton;
    QPointer<QScreen> m_targetScreen;
    // Width of the border's resize zone.
    const int m_borderWidth = 4;
    int m_resizeRegion = 0;
    bool m_titleDragging = false;
    QPoint m_titleDragOffset;
    // The available geometry of the screen the last title press landed on.
    QRect m_workArea;
    bool m_frameDragging = false;
    QPoint m_framePressPos;
    QPoint m_frameMoveOffset;
};
