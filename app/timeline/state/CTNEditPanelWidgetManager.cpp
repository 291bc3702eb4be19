#include "CTNEditPanelWidgetManager.h"

#include "CTNTimelineWidgetManager.h"

#include <cstdlib>

std::unique_ptr<CTNEditPanelWidgetManager> CTNEditPanelWidgetManager::s_instance;

CTNEditPanelWidgetManager* CTNEditPanelWidgetManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNEditPanelWidgetManager);
    return s_instance.get();
}

void CTNEditPanelWidgetManager::destroyInstance()
{
    s_instance.reset();
}

CTNEditPanelWidgetManager::~CTNEditPanelWidgetManager() = default;

bool CTNEditPanelWidgetManager::isNeedleAtTime(std::int64_t time) const
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const std::int64_t needle = state->m_needleTime - m_objectStart / 1000;
    // Close in time at a high zoom, on the same column at a low one.
    return std::llabs(time - needle) <= 14 || state->timeToX(time) == state->timeToX(needle);
}
