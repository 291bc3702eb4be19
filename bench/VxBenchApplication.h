#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

// The process's Qt application: a QApplication over the X display when one is set (the live
// window rows draw on it, through EGL like the application), on the offscreen platform otherwise,
// which still serves fonts and draws widgets into pictures. Made on first use, kept to the end.
QCoreApplication& benchApplication();
// True when benchApplication() shows widgets on a display.
bool benchHasWidgets();
// For the rows that only need fonts.
inline void benchEnsureApplication()
{
    benchApplication();
}

// Runs the GUI thread's events until the condition holds; false when the deadline passed first.
// The thread sleeps between events, so that it takes no core from the work it waits for.
template <typename Done> bool benchPumpUntil(Done done, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    // Wakes the loop now and then, so that the deadline is seen when nothing else comes.
    QTimer ticker;
    ticker.start(10);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
