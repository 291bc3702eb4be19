#include "CVxProjTimelineFilter.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineFilterLane.h"

#include <algorithm>
#include <mutex>

CVxProjTimelineFilter::CVxProjTimelineFilter(
    CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjAppFx(instance, resources, type)
    , m_timeline(timeline)
{
}

void CVxProjTimelineFilter::setZValue(float value)
{
    if (isDetached() || !m_timeline)
        return;
    std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
    m_zValue = value;
}

void CVxProjTimelineFilter::setRange(std::int64_t inPoint, std::int64_t outPoint)
{
    m_inPoint = inPoint;
    m_outPoint = outPoint;
}

std::int64_t CVxProjTimelineFilter::changeInPoint(std::int64_t inPoint)
{
    if (isDetached() || !m_timeline)
        return m_inPoint;
    const std::int64_t shortest = getMinDuration();
    const std::int64_t longest = getMaxDuration();
    inPoint = std::min(inPoint, m_outPoint - 1);
    if (shortest > 0 && m_outPoint - inPoint < shortest)
        inPoint = m_outPoint - shortest;
    inPoint = std::max<std::int64_t>(inPoint, 0);
    if (longest > 0 && m_outPoint - inPoint > longest)
        inPoint = m_outPoint - longest;
    if (m_lane && m_lane->isExclusive() && inPoint < m_inPoint)
        inPoint = std::max(inPoint, m_lane->inPointLowerBound(this));
    if (inPoint == m_inPoint)
        return inPoint;
    onBeforeRangeChange();
    {
        std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
        if (m_lane)
            m_lane->rekey(this, inPoint);
        m_inPoint = inPoint;
    }
    onInPointChanged(inPoint);
    return inPoint;
}

std::int64_t CVxProjTimelineFilter::changeOutPoint(std::int64_t outPoint)
{
    if (isDetached() || !m_timeline)
        return m_outPoint;
    const std::int64_t shortest = getMinDuration();
    const std::int64_t longest = getMaxDuration();
    outPoint = std::max(outPoint, m_inPoint + 1);
    if (shortest > 0 && outPoint - m_inPoint < shortest)
        outPoint = m_inPoint + shortest;
    if (longest > 0 && outPoint - m_inPoint > longest)
        outPoint = m_inPoint + longest;
    if (m_lane && m_lane->isExclusive() && outPoint > m_outPoint)
        outPoint = std::min(outPoint, m_lane->outPointUpperBound(this));
    if (outPoint == m_outPoint)
        return outPoint;
    onBeforeRangeChange();
    {
        std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
        m_outPoint = outPoint;
    }
    onOutPointChanged(outPoint);
    return outPoint;
}

void CVxProjTimelineFilter::movePosition(std::int64_t offset)
{
    if (isDetached() || !m_timeline)
        return;
    offset = std::max(offset, -m_inPoint);
    if (offset == 0)
        return;
    if (m_lane && m_lane->isRangeOccupied(this, m_inPoint + offset, m_outPoint + offset)) {
        CVxMessageLogger().error("Region of filter to move has been occupied by other filter(s)!");
        return;
    }
    onBeforeRangeChange();
    {
        std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
        if (m_lane)
            m_lane->rekey(this, m_inPoint + offset);
        m_inPoint += offset;
        m_outPoint += offset;
    }
    onMoved(offset);
}

void CVxProjTimelineFilter::unlink()
{
    if (m_previous)
        m_previous->setNext(m_next);
    if (m_next)
        m_next->setPrevious(m_previous);
    m_previous = nullptr;
    m_next = nullptr;
}

void CVxProjTimelineFilter::detach(IVxProjTimelineHost* context)
{
    unlink();
    m_timeline = nullptr;
    m_lane = nullptr;
    CVxProjAppFx::detach(context);
}
