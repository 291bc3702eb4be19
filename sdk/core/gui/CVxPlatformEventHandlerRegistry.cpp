#include "CVxPlatformEventHandlerRegistry_p.h"

#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandlerImpl_p.h"

CVxPlatformEventHandlerRegistry& CVxPlatformEventHandlerRegistry::instance()
{
    static CVxPlatformEventHandlerRegistry registry;
    return registry;
}

void CVxPlatformEventHandlerRegistry::add(CVxPlatformEventHandlerImpl& impl)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_handlers.emplace(impl.id(), &impl);
}

void CVxPlatformEventHandlerRegistry::remove(int id)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_handlers.erase(id);
}

void CVxPlatformEventHandlerRegistry::deliverPostedEvents(int id)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CVxPlatformEventHandlerImpl* impl = find(id);
    if (!impl) {
        CVxMessageLogger().error("Failed to find platform event handler! id=%d", id);
        return;
    }
    impl->processEvents(0);
}

void CVxPlatformEventHandlerRegistry::runDelayedFunction(int id, unsigned long long sequence)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CVxPlatformEventHandlerImpl* impl = find(id);
    if (!impl) {
        CVxMessageLogger().error("RunDelayedFunc(): Failed to find platform event handler! id=%d", id);
        return;
    }
    if (!impl->runDelayedFunction(sequence))
        CVxMessageLogger().error("Failed to find delayed function! id=%llu", sequence);
}

CVxPlatformEventHandlerImpl* CVxPlatformEventHandlerRegistry::find(int id) const
{
    const auto found = m_handlers.find(id);
    return found == m_handlers.end() ? nullptr : found->second;
}
