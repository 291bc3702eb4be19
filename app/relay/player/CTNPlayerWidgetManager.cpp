/*
 * Owns the relay through a static unique_ptr; destroyInstance deletes the object, so a raw pointer
 * kept from getInstance dangles afterwards.
 */
#include "CTNPlayerWidgetManager.h"

std::unique_ptr<CTNPlayerWidgetManager> CTNPlayerWidgetManager::s_instance;

CTNPlayerWidgetManager* CTNPlayerWidgetManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNPlayerWidgetManager);
    return s_instance.get();
}

void CTNPlayerWidgetManager::destroyInstance()
{
    s_instance.reset();
}

CTNPlayerWidgetManager::~CTNPlayerWidgetManager() = default;
