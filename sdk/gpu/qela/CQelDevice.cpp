#include "CQelDevice.h"

#include "CQelOglDevice.h"
#include "CVxMessageLogger.h"

CQelDevice* CQelDevice::Create(std::int32_t type)
{
    if (type != QelDeviceOpenGL)
        return nullptr;
    return new CQelOglDevice();
}

CQelDevice::CQelDevice(std::int32_t type)
    : m_type(type)
{
}

CQelDevice::~CQelDevice()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_contexts.empty())
        CVxMessageLogger().error("~CQelDevice(): Found %d undestroyed QELA contexts!", int(m_contexts.size()));
}

void CQelDevice::AddContext(CQelContext* context)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_contexts.insert(context);
}

void CQelDevice::RemoveContext(CQelContext* context)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_contexts.erase(context);
}
