#pragma once

#include "CVxEvent.h"
#include "CVxLightUnknown.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxReplyEvent.h"
#include "IVxEffectContext.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"
#include "VxStreamingEventTypes.h"

#include <cstdint>
#include <utility>

// The events that the engine and its state manager post to the components. Each is used by one
// thread at a time, like every event.

// A stop (kind 0) or a reclaim of cached resources (kind 1); flags bit 0 cancels a stop or purges a
// reclaim. The component replies once it has handled it.
class CVxStreamingSyncRequestEvent : public CVxReplyEvent {
public:
    enum Kind : std::int32_t { Stop = 0, Reclaim = 1 };

    CVxStreamingSyncRequestEvent(std::int32_t kind, std::int32_t flags, CVxWaitableEvent* reply)
        : CVxReplyEvent(VxEventComponentSyncRequest, reply)
        , kind(kind)
        , flags(flags)
    {
    }

    const std::int32_t kind;
    const std::int32_t flags;
};

// What a playback needs to start, as the video processor's preloading carries it through to its
// completion on the main thread.
struct SVxPlaybackStartInfo {
    std::int32_t timelineId = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int32_t liveWindowId = 0;
    SVxVideoResolution resolution;
    CVxRefPtr<CVxPlaybackTimeMap> timeMap;
    std::int32_t flags = 0;
};

class CVxVideoProcessorPlaybackPreloadingEvent : public CVxEvent {
public:
    explicit CVxVideoProcessorPlaybackPreloadingEvent(SVxPlaybackStartInfo info)
        : CVxEvent(VxEventProcessorPreloadPlayback)
        , info(std::move(info))
    {
    }

    const SVxPlaybackStartInfo info;
};

class CVxVideoSourceStartPlaybackEvent : public CVxEvent {
public:
    CVxVideoSourceStartPlaybackEvent(std::int32_t timelineId, std::int64_t start, std::int64_t end,
        const SVxVideoResolution& resolution, const SVxRational& frameRate, CVxRefPtr<CVxPlaybackTimeMap> timeMap,
        std::int32_t flags)
        : CVxEvent(VxEventVideoSourceStartPlayback)
        , timelineId(timelineId)
        , start(start)
        , end(end)
        , resolution(resolution)
        , frameRate(frameRate)
        , timeMap(std::move(timeMap))
        , flags(flags)
    {
    }

    const std::int32_t timelineId;
    const std::int64_t start;
    const std::int64_t end;
    const SVxVideoResolution resolution;
    const SVxRational frameRate;
    const CVxRefPtr<CVxPlaybackTimeMap> timeMap;
    const std::int32_t flags;
};

class CVxAudioSourceStartPlaybackEvent : public CVxEvent {
public:
    CVxAudioSourceStartPlaybackEvent(std::int32_t timelineId, std::int64_t start, std::int64_t end, std::int32_t flags)
        : CVxEvent(VxEventAudioSourceStartPlayback)
        , timelineId(timelineId)
        , start(start)
        , end(end)
        , flags(flags)
    {
    }

    const std::int32_t timelineId;
    const std::int64_t start;
    const std::int64_t end;
    const std::int32_t flags;
};

// Mode 0 releases the context's GPU resources, mode 1 clears its caches; on the video processor's
// thread, which made them.
class CVxVideoProcessorCleanupEffectContextEvent : public CVxEvent {
public:
    enum Mode : std::int32_t { Release = 0, ClearCache = 1 };

    CVxVideoProcessorCleanupEffectContextEvent(std::int32_t mode, CVxComPtr<IVxEffectContext> context)
        : CVxEvent(VxEventProcessorCleanupEffectContext)
        , mode(mode)
        , context(std::move(context))
    {
    }

    const std::int32_t mode;
    const CVxComPtr<IVxEffectContext> context;
};

// A late video frame: how late (microseconds) and its stream time.
class CVxVideoSourceVideoOutputDelayEvent : public CVxEvent {
public:
    CVxVideoSourceVideoOutputDelayEvent(std::int64_t delay, std::int64_t streamTime)
        : CVxEvent(VxEventVideoSourceOutputDelay)
        , delay(delay)
        , streamTime(streamTime)
    {
    }

    const std::int64_t delay;
    const std::int64_t streamTime;
};

class CVxVideoSourceStopRecordingSyncEvent : public CVxReplyEvent {
public:
    explicit CVxVideoSourceStopRecordingSyncEvent(CVxWaitableEvent* reply)
        : CVxReplyEvent(VxEventVideoSourceStopRecording, reply)
    {
    }
};
