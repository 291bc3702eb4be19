#include "CVxProjTrackFilter.h"

#include "CVxProjTrackFilterLane.h"
#include "CVxProjVideoTrack.h"

#include <algorithm>
#include <mutex>

CVxProjTrackFilter::CVxProjTrackFilter(
    CVxProjVideoTrack* track, CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : CVxProjAppFx(instance, resources, type)
    , m_track(track)
{
}

void CVxProjTrackFilter::setZValue(float value)
{
    if (isDetached() || !m_track)
        return;
    std::lock_guard<std::mutex> hold(m_track->filterMutex());
    m_zValue = value;
}

void CVxProjTrackFilter::setRange(std::int64_t inPoint, std::int64_t outPoint)
{
    m_inPoint = inPoint;
    m_outPoint = outPoint;
}

void CVxProjTrackFilter::movePosition(std::int64_t offset)
{
    if (isDetached() || !m_track)
        return;
    offset = std::max(offset, -m_inPoint);
    if (offset == 0)
        return;
    onBeforeRangeChange();
    {
        std::lock_guard<std::mutex> hold(m_track->filterMutex());
        if (m_lane)
            m_lane->rekey(this, m_inPoint + offset);
        m_inPoint += offset;
        m_outPoint += offset;
    }
    onMoved(offset);
}

void CVxProjTrackFilter::unlink()
{
    if (m_previous)
        m_previous->setNext(m_next);
    if (m_next)
        m_next->setPrevious(m_previous);
    m_previous = nullptr;
    m_next = nullptr;
}

void CVxProjTrackFilter::detach(IVxProjTimelineHost* context)
{
    unlink();
    m_track = nullptr;
    m_lane = nullptr;
    CVxProjAppFx::detach(context);
}
