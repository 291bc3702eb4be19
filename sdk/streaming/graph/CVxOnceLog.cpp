#include "CVxOnceLog.h"

#include "CVxMessageLogger.h"

void CVxOnceLog::error(const void* owner, const std::string& message)
{
    if (m_logged.emplace(owner, message).second)
        CVxMessageLogger().error("%s", message.c_str());
}
