/*
 * Answers where the needle stands within the edited object and what an effect's parameters are
 * worth there. The object's start is kept in microseconds and the needle in milliseconds, so each
 * method converts before it subtracts. The static readers take their time from the single shared
 * instance, which is created on first use.
 */
#include "CTNEditPanelWidgetManager.h"

#include "CTNEngineManager.h"
#include "CTNFilter.h"
#include "CTNTimeline.h"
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

// Takes milliseconds from the object's start: with the needle at 5000 and the object at 2000000
// microseconds, the needle counts as 3000, and a time of 3010 matches.
bool CTNEditPanelWidgetManager::isNeedleAtTime(std::int64_t time) const
{
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const std::int64_t needle = state->m_needleTime - m_objectStart / 1000;
    // Close in time at a high zoom, on the same column at a low one.
    return std::llabs(time - needle) <= 14 || state->timeToX(time) == state->timeToX(needle);
}

// The result is in microseconds from the object's start, where a negative start counts as 0. The
// flag chooses between the editor's needle and the engine's own position.
std::int64_t CTNEditPanelWidgetManager::getNeedleTime() const
{
    const std::int64_t start = m_objectStart < 0 ? 0 : m_objectStart;
    if (m_useNeedleTime)
        return CTNTimelineWidgetManager::getInstance()->m_needleTime * 1000 - start;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    return bridge->getTimelineCurrentPos(bridge->getMainTimeline().data()) - start;
}

double CTNEditPanelWidgetManager::getParamValue(const CTNFilter* effect, const char* name)
{
    if (!effect)
        return -1;
    if (!effect->hasKeyframes(name))
        return effect->getFloatVal(name);
    return effect->getFloatValAtTime(name, getInstance()->getNeedleTime());
}

double CTNEditPanelWidgetManager::getParamValue(const CTNFilter* effect, const CVxByteArray& name)
{
    // A parameter without keyframes has its plain value at any time: one look-up rather than two.
    return effect ? effect->getFloatValAtTime(name, getInstance()->getNeedleTime()) : -1;
}

void CTNEditPanelWidgetManager::getFilterTransform(
    const CTNFilter* effect, double& transX, double& transY, double& scale, double& rotation)
{
    // Without an effect the four outputs keep the caller's values, rather than the -1 that
    // getParamValue would give.
    if (!effect)
        return;
    transX = getParamValue(effect, "Trans X");
    transY = getParamValue(effect, "Trans Y");
    scale = getParamValue(effect, "Scale X");
    rotation = getParamValue(effect, "Rotation");
}
