#include "CVxStreamingEngine.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngineStateManager.h"

#include <mutex>

bool CVxStreamingEngine::registerTimeline(
    const CVxEngineTimelineBuilder* builder, std::int32_t id, const IVxEngineMediaProbe* probe)
{
    if (!builder)
        return false;
    CVxRefPtr<CVxEngineTimeline> timeline = CVxEngineTimeline::create(builder, probe);
    if (!timeline)
        return false;
    timeline->setId(id);
    const std::unique_lock<std::shared_mutex> lock(m_timelinesLock);
    // The first timeline of an id stays; the new one goes with this reference.
    m_timelines.emplace(id, std::move(timeline));
    return true;
}

CVxRefPtr<CVxEngineTimeline> CVxStreamingEngine::timelineById(std::int32_t id) const
{
    const std::shared_lock<std::shared_mutex> lock(m_timelinesLock);
    const auto found = m_timelines.find(id);
    return found == m_timelines.end() ? nullptr : found->second;
}

void CVxStreamingEngine::destroyTimeline(std::int32_t id)
{
    if (m_stateManager->isStopping()) {
        CVxMessageLogger().error("You can't destroy timeline while streaming engine is being stopped!");
        return;
    }
    m_stateManager->stop(0);
    CVxRefPtr<CVxEngineTimeline> timeline;
    {
        const std::unique_lock<std::shared_mutex> lock(m_timelinesLock);
        const auto found = m_timelines.find(id);
        if (found == m_timelines.end()) {
            CVxMessageLogger().error("Try to destory invalid timeline!");
            return;
        }
        timeline = std::move(found->second);
        m_timelines.erase(found);
    }
    // Released outside the lock: components may look timelines up meanwhile.
    timeline.reset();
}

void CVxStreamingEngine::releaseTimelines()
{
    std::map<std::int32_t, CVxRefPtr<CVxEngineTimeline>> timelines;
    {
        const std::unique_lock<std::shared_mutex> lock(m_timelinesLock);
        timelines.swap(m_timelines);
    }
    for (const auto& entry : timelines) {
        entry.second->forEachEffectContext([this](IVxEffectContext* context) { postEffectContextCleanup(context, 0); });
    }
}
