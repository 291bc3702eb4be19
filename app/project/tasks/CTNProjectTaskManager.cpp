#include "CTNProjectTaskManager.h"

std::unique_ptr<CTNProjectTaskManager> CTNProjectTaskManager::s_instance;

CTNProjectTaskManager* CTNProjectTaskManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNProjectTaskManager);
    return s_instance.get();
}

void CTNProjectTaskManager::destroyInstance()
{
    s_instance.reset();
}

CTNProjectTaskManager::~CTNProjectTaskManager() = default;
