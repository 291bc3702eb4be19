/*
 * Creates the relay on demand and deletes it on request, through one static unique_ptr.
 */
#include "CTNTemplateWidgetManager.h"

std::unique_ptr<CTNTemplateWidgetManager> CTNTemplateWidgetManager::s_instance;

CTNTemplateWidgetManager* CTNTemplateWidgetManager::instance()
{
    // Plain new, since make_unique cannot reach the private constructor.
    if (!s_instance)
        s_instance.reset(new CTNTemplateWidgetManager);
    return s_instance.get();
}

void CTNTemplateWidgetManager::destroyInstance()
{
    s_instance.reset();
}

CTNTemplateWidgetManager::~CTNTemplateWidgetManager() = default;
