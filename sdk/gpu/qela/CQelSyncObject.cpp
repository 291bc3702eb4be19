/*
 * Enters the fence in its context's registry and removes it on destruction, both under the sync
 * mutex; without a context neither happens.
 */
#include "CQelSyncObject.h"

#include "CQelContext.h"

CQelSyncObject::CQelSyncObject(CQelContext* context)
    : m_context(context)
{
    if (!m_context)
        return;
    const std::lock_guard<std::mutex> lock(m_context->m_syncMutex);
    m_context->m_syncObjects.insert(this);
}

CQelSyncObject::~CQelSyncObject()
{
    if (!m_context)
        return;
    const std::lock_guard<std::mutex> lock(m_context->m_syncMutex);
    m_context->m_syncObjects.erase(this);
}
