#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

// On the window surfaces the overlay widget does not paint itself: the window draws its picture.
// The filter turns the overlay's update requests, and its showing and hiding, into update
// requests of that window.
//
// Threads: GUI thread; a child of the overlay widget.
class CVxLiveWindowOverlayWidgetEventFilter : public QObject {
public:
    // Without a window the events pass unchanged.
    CVxLiveWindowOverlayWidgetEventFilter(QObject* overlay, QWindow* target);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_target;
};
