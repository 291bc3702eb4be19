/*
 * Ties each resource's lifetime to its context's registry: the constructor enters it and the
 * destructor removes it.
 */
#include "CQelResource.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"

CQelResource::CQelResource(CQelContext* context)
    : m_context(context)
{
    if (m_context)
        m_context->m_resources.insert(this);
}

CQelResource::~CQelResource()
{
    if (!m_context)
        return;
    // Checked before the erase because the registry has no lock.
    if (!m_context->IsOwnerThread()) {
        CVxMessageLogger().warning("You are trying to release a QELA resource in a wrong thread!");
        return;
    }
    m_context->m_resources.erase(this);
}

bool IsUsable(const CQelResource* resource)
{
    return resource && resource->GetContext() && resource->IsValid();
}
