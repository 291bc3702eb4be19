#include "CVxQtEventHandler_p.h"

#include "CVxPlatformEventHandlerRegistry_p.h"
#include "VxHandOffAnnotations.h"

#include <QThread>

CVxQtEventHandler::CVxQtEventHandler(int handlerId)
    : m_handlerId(handlerId)
{
}

void CVxQtEventHandler::customEvent(QEvent* event)
{
    VxAcceptHandOff(event); // posted by another thread through Qt's queue
    if (event->type() != WakeUp) {
        QObject::customEvent(event);
        return;
    }
    CVxPlatformEventHandlerRegistry::instance().deliverPostedEvents(m_handlerId);
}

void CVxQtEventHandlerDeleter::operator()(CVxQtEventHandler* handler) const
{
    if (handler->thread() == QThread::currentThread()) {
        delete handler;
        return;
    }
    handler->deleteLater();
}
