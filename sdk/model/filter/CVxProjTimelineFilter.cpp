/*
 * Moves one or both ends of a timeline filter's range. A change first fits the wished value to the
 * limits and stops if nothing is left to change; otherwise it calls onBeforeRangeChange, writes
 * under the filter mutex and reports through a hook once the lock is released. The lane supplies
 * the neighbours' bounds and is given the new key when the in point changes.
 */
#include "CVxProjTimelineFilter.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineFilterLane.h"

#include <algorithm>
#include <mutex>

CVxProjTimelineFilter::CVxProjTimelineFilter(
    CVxProjTimeline* timeline, CVxAppFxInstance* instance, IVxProjContextResources* resources, EVxProjObjectType type)
    : TVxLaneLinkedFilter(instance, resources, type)
    , m_timeline(timeline)
{
}

void CVxProjTimelineFilter::setZValue(float value)
{
    if (!isDetached() && m_timeline)
        setZValueUnder(m_timeline->filterMutex(), value);
}

// The limits are applied in turn and a later one wins. With out point 1000, shortest 200 and
// longest 600, a wish of 900 gives 800 and a wish of 100 gives 400.
std::int64_t CVxProjTimelineFilter::changeInPoint(std::int64_t inPoint)
{
    if (isDetached() || !m_timeline)
        return getInPoint();
    const std::int64_t outPoint = getOutPoint();
    const std::int64_t shortest = getMinDuration();
    const std::int64_t longest = getMaxDuration();
    inPoint = std::min(inPoint, outPoint - 1);
    if (shortest > 0 && outPoint - inPoint < shortest)
        inPoint = outPoint - shortest;
    // Zero outranks the shortest duration: out point 100 with shortest 200 would give -100, and
    // becomes 0.
    inPoint = std::max<std::int64_t>(inPoint, 0);
    if (longest > 0 && outPoint - inPoint > longest)
        inPoint = outPoint - longest;
    // Only a move to an earlier time can run into the previous filter, so a later in point needs
    // no check.
    if (lane() && lane()->isExclusive() && inPoint < getInPoint())
        inPoint = std::max(inPoint, lane()->inPointLowerBound(this));
    if (inPoint == getInPoint())
        return inPoint;
    onBeforeRangeChange();
    {
        // Key and range change under one lock, so an engine thread holding it does not see one
        // without the other.
        std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
        if (lane())
            lane()->rekey(this, inPoint);
        setRange(inPoint, outPoint);
    }
    onInPointChanged(inPoint);
    return inPoint;
}

std::int64_t CVxProjTimelineFilter::changeOutPoint(std::int64_t outPoint)
{
    if (isDetached() || !m_timeline)
        return getOutPoint();
    const std::int64_t inPoint = getInPoint();
    const std::int64_t shortest = getMinDuration();
    const std::int64_t longest = getMaxDuration();
    // The mirror of changeInPoint: with in point 1000, shortest 200 and longest 600, a wish of
    // 1100 gives 1200 and a wish of 2000 gives 1600.
    outPoint = std::max(outPoint, inPoint + 1);
    if (shortest > 0 && outPoint - inPoint < shortest)
        outPoint = inPoint + shortest;
    if (longest > 0 && outPoint - inPoint > longest)
        outPoint = inPoint + longest;
    if (lane() && lane()->isExclusive() && outPoint > getOutPoint())
        outPoint = std::min(outPoint, lane()->outPointUpperBound(this));
    if (outPoint == getOutPoint())
        return outPoint;
    onBeforeRangeChange();
    {
        // No new key is needed, as the lane orders by in point.
        std::lock_guard<std::mutex> hold(m_timeline->filterMutex());
        setRange(inPoint, outPoint);
    }
    onOutPointChanged(outPoint);
    return outPoint;
}

void CVxProjTimelineFilter::movePosition(std::int64_t offset)
{
    if (isDetached() || !m_timeline)
        return;
    // An in point of 300 with offset -500 moves by -300 and lands on 0, with the length kept.
    offset = std::max(offset, -getInPoint());
    if (offset == 0)
        return;
    // A taken range refuses the whole move; it is not shortened to fit, as a change of one point
    // is.
    if (lane() && lane()->isRangeOccupied(this, getInPoint() + offset, getOutPoint() + offset)) {
        CVxMessageLogger().error("Region of filter to move has been occupied by other filter(s)!");
        return;
    }
    onBeforeRangeChange();
    shiftUnder(m_timeline->filterMutex(), offset);
    onMoved(offset);
}

void CVxProjTimelineFilter::detach(IVxProjTimelineHost* context)
{
    leaveLane();
    // From here on the range and z value setters leave the filter unchanged.
    m_timeline = nullptr;
    CVxProjAppFx::detach(context);
}
