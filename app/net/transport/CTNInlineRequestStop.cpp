#include "CTNInlineRequestStop.h"

#include "CTNHTTPSynchronization.h"

void CTNInlineRequestStop::stop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
    if (m_running)
        m_running->requestStop();
}

CTNInlineRequestStop::CAttached::CAttached(CTNInlineRequestStop* stop, CTNHTTPSynchronization& transport)
    : m_stop(stop)
{
    if (!m_stop)
        return;
    const std::lock_guard<std::mutex> lock(m_stop->m_mutex);
    m_stop->m_running = &transport;
    if (m_stop->m_stopped)
        transport.requestStop();
}

CTNInlineRequestStop::CAttached::~CAttached()
{
    if (!m_stop)
        return;
    const std::lock_guard<std::mutex> lock(m_stop->m_mutex);
    m_stop->m_running = nullptr;
}
