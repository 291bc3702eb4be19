#include "CTNTimelineObj.h"

#include "CVxProjTimelineFilter.h"

CTNTimelineObj::CTNTimelineObj(std::int64_t inPoint, std::int64_t duration)
    : m_inPoint(inPoint)
    , m_duration(duration)
{
}

CTNTimelineObj::~CTNTimelineObj() = default;

void CTNTimelineObj::bindFilter(CVxProjTimelineFilter* filter)
{
    m_filter = filter;
    if (!filter)
        return;
    m_inPoint = filter->getInPoint();
    m_duration = filter->getOutPoint() - m_inPoint;
    m_zValue = int(filter->getZValue());
    m_clipAffinity = filter->isClipAffinityEnabled();
}

void CTNTimelineObj::setZValue(int zValue)
{
    if (m_filter)
        m_filter->setZValue(float(zValue));
    m_zValue = zValue;
}

int CTNTimelineObj::getZValue() const
{
    return m_filter ? int(m_filter->getZValue()) : m_zValue;
}

std::int64_t CTNTimelineObj::getInPoint() const
{
    return m_filter ? m_filter->getInPoint() : m_inPoint;
}

std::int64_t CTNTimelineObj::getDuration() const
{
    return m_filter ? m_filter->getOutPoint() - m_filter->getInPoint() : m_duration;
}

std::int64_t CTNTimelineObj::changeInPoint(std::int64_t inPoint)
{
    if (!m_filter)
        return -1;
    m_inPoint = m_filter->changeInPoint(inPoint);
    m_duration = m_filter->getOutPoint() - m_filter->getInPoint();
    return m_inPoint;
}

std::int64_t CTNTimelineObj::changeOutPoint(std::int64_t outPoint)
{
    if (!m_filter)
        return -1;
    m_filter->changeOutPoint(outPoint);
    m_inPoint = m_filter->getInPoint();
    m_duration = m_filter->getOutPoint() - m_inPoint;
    return m_filter->getOutPoint();
}

void CTNTimelineObj::movePosition(std::int64_t offset)
{
    if (!m_filter)
        return;
    m_filter->movePosition(offset);
    m_inPoint = m_filter->getInPoint();
}

bool CTNTimelineObj::isClipAffinityEnabled() const
{
    return m_filter ? m_filter->isClipAffinityEnabled() : m_clipAffinity;
}

void CTNTimelineObj::setClipAffinityEnabled(bool enabled)
{
    if (!m_filter)
        return;
    m_filter->setClipAffinityEnabled(enabled);
    m_clipAffinity = enabled;
}
