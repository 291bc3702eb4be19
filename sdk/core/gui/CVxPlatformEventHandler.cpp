#include "CVxPlatformEventHandler.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandlerImplQt_p.h"
#include "CVxPlatformEventHandlerRegistry_p.h"

#include <QCoreApplication>

CVxPlatformEventHandler::CVxPlatformEventHandler(int kind)
    : m_kind(kind)
{
    if (!QCoreApplication::instance()) {
        CVxMessageLogger().error("QCoreApplication object is not ready!");
        return;
    }
    m_impl = std::make_unique<CVxPlatformEventHandlerImplQt>(*this);
}

CVxPlatformEventHandler::~CVxPlatformEventHandler()
{
    stopDelivery();
}

int CVxPlatformEventHandler::id() const
{
    return m_impl ? m_impl->id() : -1;
}

void CVxPlatformEventHandler::postEvent(CVxEvent* event)
{
    std::unique_ptr<CVxEvent> owned(event);
    if (!owned || !m_impl)
        return;
    m_impl->post(std::move(owned));
}

void CVxPlatformEventHandler::processEvents(int type)
{
    if (m_impl)
        m_impl->processEvents(type);
}

void CVxPlatformEventHandler::delayFunction(unsigned msecs, std::function<void()> function)
{
    if (m_impl)
        m_impl->delayFunction(msecs, std::move(function));
}

void CVxPlatformEventHandler::handleEvent(CVxEvent*) { }

void CVxPlatformEventHandler::stopDelivery()
{
    if (m_impl)
        m_impl->stopDelivery();
}

void RunDelayedFunc(unsigned id, unsigned long long sequence)
{
    CVxPlatformEventHandlerRegistry::instance().runDelayedFunction(int(id), sequence);
}
