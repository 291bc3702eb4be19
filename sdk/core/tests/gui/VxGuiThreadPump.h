#pragma once

// Test-only: runs the GUI thread's Qt event loop until a condition that its own deliveries bring
// about holds, or a generous deadline passes (then the test fails instead of hanging).

#include "VxBoundedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

inline bool pumpGuiThreadUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kBoundedWaitMs);
    // Wakes the waiting loop now and then, so that the deadline is seen even when nothing else comes.
    QTimer ticker;
    ticker.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
