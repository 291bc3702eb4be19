#pragma once

#include "CVxProjAppFx.h"

#include <cstdint>
#include <mutex>

// What a filter of a timeline's or a track's lanes keeps for its lane: the range it applies over,
// its place between its neighbours by in point, its drawing order and its clip affinity. Self is
// the filter class, Lane its lane class. The range, the links and the zValue change under the
// owner's filter mutex, which engine threads read under.
template <typename Self, typename Lane> class TVxLaneLinkedFilter : public CVxProjAppFx {
public:
    using CVxProjAppFx::CVxProjAppFx;

    std::int64_t getInPoint() const { return m_inPoint; }
    std::int64_t getOutPoint() const { return m_outPoint; }
    // The GUI thread's read; engine threads read it under the owner's filter mutex.
    float getZValue() const { return m_zValue; }
    bool isClipAffinityEnabled() const { return m_clipAffinity; }
    void setClipAffinityEnabled(bool enabled) { m_clipAffinity = enabled; }

    Lane* lane() const { return m_lane; }
    Self* previous() const { return m_previous; }
    Self* next() const { return m_next; }

    // For the adders and the lane.
    void setRange(std::int64_t inPoint, std::int64_t outPoint)
    {
        m_inPoint = inPoint;
        m_outPoint = outPoint;
    }
    void setLane(Lane* lane) { m_lane = lane; }
    void setPrevious(Self* filter) { m_previous = filter; }
    void setNext(Self* filter) { m_next = filter; }
    // Takes the filter out of its neighbours' chain.
    void unlink()
    {
        if (m_previous)
            m_previous->setNext(m_next);
        if (m_next)
            m_next->setPrevious(m_previous);
        m_previous = nullptr;
        m_next = nullptr;
    }

protected:
    ~TVxLaneLinkedFilter() override = default;

    void setZValueUnder(std::mutex& filterMutex, float value)
    {
        std::lock_guard<std::mutex> hold(filterMutex);
        m_zValue = value;
    }
    // Moves the range by offset, re-keyed in the lane.
    void shiftUnder(std::mutex& filterMutex, std::int64_t offset)
    {
        std::lock_guard<std::mutex> hold(filterMutex);
        if (m_lane)
            m_lane->rekey(static_cast<Self*>(this), m_inPoint + offset);
        m_inPoint += offset;
        m_outPoint += offset;
    }
    // Out of the lane for good, before the instance goes.
    void leaveLane()
    {
        unlink();
        m_lane = nullptr;
    }

private:
    Lane* m_lane = nullptr;
    Self* m_previous = nullptr;
    Self* m_next = nullptr;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
    bool m_clipAffinity = true;
    float m_zValue = 0.0f;
};
