#pragma once

#include "VxBoundedWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// Runs the calling thread's Qt events until done() holds; false when the bounded wait ran out.
inline bool VxPumpEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kBoundedWaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
