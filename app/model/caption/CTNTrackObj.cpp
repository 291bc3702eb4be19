#include "CTNTrackObj.h"

#include "CVxProjTrackFilter.h"

CTNTrackObj::CTNTrackObj(std::int64_t inPoint, std::int64_t duration)
    : m_inPoint(inPoint)
    , m_duration(duration)
{
}

CTNTrackObj::~CTNTrackObj() = default;

void CTNTrackObj::bindFilter(CVxProjTrackFilter* filter)
{
    m_filter = filter;
    if (!filter)
        return;
    m_inPoint = filter->getInPoint();
    m_duration = filter->getOutPoint() - m_inPoint;
    m_zValue = int(filter->getZValue());
    m_clipAffinity = filter->isClipAffinityEnabled();
}

std::int64_t CTNTrackObj::getInPoint() const
{
    return m_filter ? m_filter->getInPoint() : m_inPoint;
}

std::int64_t CTNTrackObj::getDuration() const
{
    return m_filter ? m_filter->getOutPoint() - m_filter->getInPoint() : m_duration;
}

void CTNTrackObj::movePosition(std::int64_t offset)
{
    if (!m_filter)
        return;
    m_filter->movePosition(offset);
    m_inPoint = m_filter->getInPoint();
}

void CTNTrackObj::setZValue(float zValue)
{
    if (!m_filter)
        return;
    m_filter->setZValue(zValue);
    m_zValue = int(zValue);
}

float CTNTrackObj::getZValue() const
{
    return m_filter ? m_filter->getZValue() : float(m_zValue);
}

bool CTNTrackObj::isClipAffinityEnabled() const
{
    return m_filter ? m_filter->isClipAffinityEnabled() : m_clipAffinity;
}

void CTNTrackObj::setClipAffinityEnabled(bool enabled)
{
    if (!m_filter)
        return;
    m_filter->setClipAffinityEnabled(enabled);
    m_clipAffinity = enabled;
}
