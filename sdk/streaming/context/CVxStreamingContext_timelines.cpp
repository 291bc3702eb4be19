/*
 * Keeps the register of project timelines and makes the engine's copies of them on demand. Each
 * entry of m_timelines holds a reference to the timeline and an info with its engine id, last
 * position and live window. A positive engine id means that a copy exists; prepareTimeline creates
 * it and releaseEngineTimeline destroys it after saving the position. Work on the info goes
 * through the map, so an entry has to stay until its timeline is fully released.
 */
#include "CVxStreamingContext.h"

#include "CVxEngineTimelineBuilder.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContextResources.h"
#include "CVxStreamingEngine.h"
#include "IVxLiveWindowContainer.h"
#include "VxCreateProjTimeline.h"
#include "VxStreamingContextFlags.h"

#include <unordered_set>

CVxRefPtr<CVxProjTimeline> CVxStreamingContext::createTimeline(const SVxProjVideoSettings& video,
    const SVxRational& frameRate, const SVxProjAudioSettings& audio, std::int32_t flags)
{
    CVxRefPtr<CVxProjTimeline> timeline = VxCreateProjTimeline(this, video, frameRate, audio, flags);
    if (timeline)
        registerTimeline(timeline.get());
    return timeline;
}

void CVxStreamingContext::registerTimeline(CVxProjTimeline* timeline)
{
    // A second registration changes nothing; otherwise its extra reference would not be given
    // back.
    if (!timeline || m_timelines.count(timeline))
        return;
    timeline->addRef();
    m_timelines.emplace(
        timeline, STimelineEntry { CVxRefPtr<CVxProjTimeline>(timeline), std::make_unique<SVxTimelineInfo>() });
}

bool CVxStreamingContext::removeTimeline(CVxProjTimeline* timeline)
{
    const auto found = m_timelines.find(timeline);
    if (found == m_timelines.end())
        return false;
    // Keeps the timeline alive to the end of the function, as erasing the entry drops the map's
    // reference.
    const CVxRefPtr<CVxProjTimeline> held = found->second.timeline;
    if (m_engine)
        m_engine->stop(0);
    if (IVxLiveWindowContainer* liveWindow = found->second.info->liveWindow)
        detachLiveWindowWidget(liveWindow->widget());
    // Finds the info through the map, so it has to run before the entry is erased.
    releaseEngineTimeline(timeline);
    timeline->detach(timeline->streamingContext());
    // By key: the detach notices reach the application, which may have changed the map meanwhile.
    m_timelines.erase(timeline);
    return true;
}

// The info is allocated on its own, so the pointer stays good while other timelines come and go,
// until this one is removed. An unknown timeline gives null.
SVxTimelineInfo* CVxStreamingContext::findTimelineInfo(CVxProjTimeline* timeline)
{
    const auto found = m_timelines.find(timeline);
    return found == m_timelines.end() ? nullptr : found->second.info.get();
}

// Expects a positive id: released timelines hold 0, so 0 could match one that has no engine copy.
CVxProjTimeline* CVxStreamingContext::timelineOfEngineId(std::int32_t engineTimelineId) const
{
    for (const auto& entry : m_timelines) {
        if (entry.second.info->engineTimelineId == engineTimelineId)
            return entry.first;
    }
    return nullptr;
}

SVxVideoResolution CVxStreamingContext::videoResolutionOf(const CVxProjTimeline& timeline)
{
    const SVxProjVideoSettings& video = timeline.videoSettings();
    return { int(video.width), int(video.height), video.pixelAspectRatio, video.secondRatio, video.bitDepth };
}

// Nested timelines get their engine copies before the timeline that contains them. A child that
// fails is logged and the work goes on, so the result speaks for the outer timeline alone.
std::int32_t CVxStreamingContext::prepareTimeline(CVxProjTimeline* timeline)
{
    if (!timeline)
        return -1;
    std::unordered_set<CVxProjTimeline*> nested;
    timeline->collectChildTimelines(&nested);
    for (CVxProjTimeline* child : nested) {
        if (createEngineTimeline(child) < 0)
            CVxMessageLogger().error("prepare timeline failed. timeline id = %d", child->timelineId());
    }
    return createEngineTimeline(timeline);
}

std::int32_t CVxStreamingContext::createEngineTimeline(CVxProjTimeline* timeline)
{
    SVxTimelineInfo* info = findTimelineInfo(timeline);
    if (!m_engine || !info)
        return -1;
    // An existing copy is reused as it is, and the builder is not run again; repeated requests for
    // the same timeline cost only this lookup.
    if (info->engineTimelineId > 0)
        return info->engineTimelineId;
    const SVxProjAudioSettings& audio = timeline->audioSettings();
    CVxEngineTimelineBuilder builder(videoResolutionOf(*timeline), timeline->frameRate(), timeline->aspectRatioCode(),
        audio.sampleRate, audio.channelCount, timeline->timelineCallback(),
        VxEngineTimelineFlagsFromTimelineFlags(timeline->creationFlags()));
    timeline->buildEngineTimeline(&builder);
    if (!m_engine->registerTimeline(&builder, timeline->timelineId())) {
        CVxMessageLogger().error("Failed to create engine timeline!");
        return -1;
    }
    // Stored only after the registration has succeeded, so a failure leaves the info as it was and
    // the next request tries again. The engine's id is the timeline's own id.
    info->engineTimelineId = timeline->timelineId();
    return info->engineTimelineId;
}

// Stops the engine even when the timeline turns out to have no copy.
void CVxStreamingContext::releaseEngineTimeline(CVxProjTimeline* timeline)
{
    if (!m_engine)
        return;
    m_engine->stop(0);
    SVxTimelineInfo* info = findTimelineInfo(timeline);
    if (!info || info->engineTimelineId <= 0)
        return;
    // The position has to be read before the copy is destroyed; getTimelineCurrentPosition returns
    // this saved value afterwards.
    if (const CVxRefPtr<CVxEngineTimeline> copy = m_engine->timelineById(info->engineTimelineId))
        info->position = copy->currentPosition();
    m_engine->destroyTimeline(info->engineTimelineId);
    info->engineTimelineId = 0;
}

// Without an engine copy the last saved position is returned; with one, the saved value is
// refreshed from it first. Errors return 0, the same as a timeline at its start, and only the log
// tells them apart.
std::int64_t CVxStreamingContext::getTimelineCurrentPosition(CVxProjTimeline* timeline)
{
    const CVxMessageLogger log;
    SVxTimelineInfo* info = findTimelineInfo(timeline);
    if (!info) {
        log.error("Failed to get timelineInfo");
        return 0;
    }
    if (info->engineTimelineId <= 0)
        return info->position;
    if (!EnsureStreamingEngine()) {
        log.error("Failed to EnsureStreamingEngine");
        return 0;
    }
    const CVxRefPtr<CVxEngineTimeline> copy = m_engine->timelineById(info->engineTimelineId);
    if (!copy) {
        log.error("Invalid engine timeline id(%d)!", info->engineTimelineId);
        return 0;
    }
    info->position = copy->currentPosition();
    return info->position;
}

// False means that there is no engine; true does not report how the release itself went.
bool CVxStreamingContext::releaseEffectContext(IVxEffectContext* context)
{
    if (!m_engine)
        return false;
    m_engine->releaseEffectContext(context);
    return true;
}

IVxProjContextResources* CVxStreamingContext::contextResources()
{
    return ensureResources();
}
