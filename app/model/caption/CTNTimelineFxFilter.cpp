#include "CTNTimelineFxFilter.h"

CTNTimelineFxFilter::CTNTimelineFxFilter()
    : m_filter(new CTNFilter(QString()))
{
}

bool CTNTimelineFxFilter::hasKeyframes(const char* name) const
{
    return m_filter->hasKeyframes(name);
}

bool CTNTimelineFxFilter::removeParamKeyframeAtTime(const char* name, std::int64_t time)
{
    return m_filter->removeParamKeyframeAtTime(name, time);
}

void CTNTimelineFxFilter::setFloatValAtTime(const char* name, double value, std::int64_t time)
{
    m_filter->setFloatValAtTime(name, value, time);
}

bool CTNTimelineFxFilter::getKeyFrameControlPoint(
    const char* name, std::int64_t time, QPointF* first, QPointF* second) const
{
    return m_filter->getKeyFrameControlPoint(name, time, first, second);
}

bool CTNTimelineFxFilter::setKeyFrameControlPoint(
    const char* name, std::int64_t time, const QPointF& first, const QPointF& second)
{
    return m_filter->setKeyFrameControlPoint(name, time, first, second);
}

void CTNTimelineFxFilter::getParamKeyframes(const char* name, VxFxKeyframeMap* out) const
{
    m_filter->getParamKeyframes(name, out);
}

void CTNTimelineFxFilter::loadSettings(CVxAppFxInstance* instance)
{
    if (instance)
        m_filter->loadSettings(instance);
}

void CTNTimelineFxFilter::setInstance(CVxAppFxInstance* instance)
{
    if (instance)
        m_filter->setInstance(instance);
}

void CTNTimelineFxFilter::bindInstance(CVxAppFxInstance* instance)
{
    loadSettings(instance);
    setInstance(instance);
}
