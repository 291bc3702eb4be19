#include "CTNFilter.h"

#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"

CTNFilter::CTNFilter(const QString& name)
    : m_name(name)
{
}

CTNFilter::~CTNFilter() = default;

void CTNFilter::loadSettings(CVxAppFxInstance* instance)
{
    if (!instance)
        return;
    m_filterIntensity = instance->getFilterIntensity();
    m_regional = instance->isRegional();
    m_ignoreBackground = instance->isIgnoreBackground();
    m_inverseRegion = instance->isInverseRegion();
    m_regionalFeatherWidth = instance->getRegionalFeatherWidth();
    m_regionCoordinateSystemType = instance->getRegionCoordinateSystemType();
}

void CTNFilter::setInstance(CVxAppFxInstance* instance)
{
    if (instance)
        m_instance = VxShareRef(instance);
}

template <typename Param, typename T>
void CTNFilter::setOnInstance(void (CVxAppFxInstance::*set)(Param), T value, T& kept)
{
    if (m_instance)
        (m_instance.get()->*set)(value);
    kept = value;
}

float CTNFilter::getFilterIntensity() const
{
    return m_instance ? m_instance->getFilterIntensity() : m_filterIntensity;
}

void CTNFilter::setFilterIntensity(float intensity)
{
    setOnInstance(&CVxAppFxInstance::setFilterIntensity, intensity, m_filterIntensity);
}

void CTNFilter::setRegional(bool regional)
{
    setOnInstance(&CVxAppFxInstance::setRegional, regional, m_regional);
}

void CTNFilter::setIgnoreBackground(bool ignore)
{
    setOnInstance(&CVxAppFxInstance::setIgnoreBackground, ignore, m_ignoreBackground);
}

void CTNFilter::setInverseRegion(bool inverse)
{
    setOnInstance(&CVxAppFxInstance::setInverseRegion, inverse, m_inverseRegion);
}

float CTNFilter::getRegionalFeatherWidth() const
{
    return m_instance ? m_instance->getRegionalFeatherWidth() : m_regionalFeatherWidth;
}

void CTNFilter::setRegionalFeatherWidth(float width)
{
    setOnInstance(&CVxAppFxInstance::setRegionalFeatherWidth, width, m_regionalFeatherWidth);
}

void CTNFilter::setRegionCoordinateSystemType(int type)
{
    setOnInstance(&CVxAppFxInstance::setRegionCoordinateSystemType, type, m_regionCoordinateSystemType);
}
