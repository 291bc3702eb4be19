/*
 * Moves a track filter, changes its zValue and takes it out of the model, holding the owner
 * track's filter mutex for the zValue and range writes.
 */
#include "CVxProjTrackFilter.h"

#include "CVxProjTrackFilterLane.h"
#include "CVxProjVideoTrack.h"

#include <algorithm>

CVxProjTrackFilter::CVxProjTrackFilter(
    CVxProjVideoTrack* track, CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : TVxLaneLinkedFilter(instance, resources, type)
    , m_track(track)
{
}

void CVxProjTrackFilter::setZValue(float value)
{
    if (!isDetached() && m_track)
        setZValueUnder(m_track->filterMutex(), value);
}

void CVxProjTrackFilter::movePosition(std::int64_t offset)
{
    if (isDetached() || !m_track)
        return;
    // Stops the in point at 0: in point 300 with offset -500 moves by -300, keeping the length.
    offset = std::max(offset, -getInPoint());
    if (offset == 0)
        return;
    onBeforeRangeChange();
    shiftUnder(m_track->filterMutex(), offset);
    onMoved(offset);
}

void CVxProjTrackFilter::detach(IVxProjTimelineHost* context)
{
    // The neighbours are joined to each other before the instance goes.
    leaveLane();
    m_track = nullptr;
    CVxProjAppFx::detach(context);
}
