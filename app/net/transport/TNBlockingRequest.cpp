#include "TNBlockingRequest.h"

#include "CTNHTTPSynchronization.h"
#include "CTNReplyEvent.h"
#include "CVxWaitableEvent.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QThread>

bool executeBlocking(CTNHttpTaskParameter* task, unsigned waitMilliseconds)
{
    if (!task)
        return false;
    auto* transport = new CTNHTTPSynchronization;
    transport->setTask(task);
    // The transport's last touch of the request is its end, in its thread; the thread's end, which
    // orders it before the caller reads on, is Qt's and not seen by a race checker.
    QObject::connect(transport, &QObject::destroyed, [task] { VxAnnounceHandOff(task); });
    QThread thread;
    transport->moveToThread(&thread);
    // Posted before the thread starts, so that the thread's start orders the request for a race
    // checker too, which does not see through Qt's event queue.
    CVxWaitableEvent completion(false, false);
    QCoreApplication::postEvent(transport, new CTNDownloadRequestEvent(&completion));
    thread.start(QThread::InheritPriority);
    const bool ended = completion.wait(waitMilliseconds);

    // The transport goes in its own thread as the thread ends, taking a request still in flight
    // with it, before anything here is released.
    transport->deleteLater();
    thread.quit();
    thread.wait();
    VxAcceptHandOff(task);
    return ended;
}
