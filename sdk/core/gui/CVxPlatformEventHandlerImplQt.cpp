#include "CVxPlatformEventHandlerImplQt_p.h"

#include "CVxPlatformEventHandler.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

CVxPlatformEventHandlerImplQt::CVxPlatformEventHandlerImplQt(CVxPlatformEventHandler& owner)
    : CVxPlatformEventHandlerImpl(owner)
    , m_qtHandler(new CVxQtEventHandler(id()))
{
    QThread* guiThread = QCoreApplication::instance()->thread();
    if (m_qtHandler->thread() != guiThread)
        m_qtHandler->moveToThread(guiThread);
}

void CVxPlatformEventHandlerImplQt::wakeUp()
{
    auto* event = new QEvent(CVxQtEventHandler::WakeUp);
    VxAnnounceHandOff(event);
    // Qt's posted-event list is shared with the GUI thread, which compacts it while it delivers.
    const CVxUnrecordedAccesses qtBookkeeping;
    QCoreApplication::postEvent(m_qtHandler.get(), event);
}

void CVxPlatformEventHandlerImplQt::delayFunction(unsigned msecs, std::function<void()> function)
{
    const unsigned long long sequence = addDelayedFunction(std::move(function));
    const int interval = int(std::min<unsigned>(msecs, INT_MAX));
    QTimer::singleShot(
        interval, m_qtHandler.get(), [handlerId = unsigned(id()), sequence] { RunDelayedFunc(handlerId, sequence); });
}
