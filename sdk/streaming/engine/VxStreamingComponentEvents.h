#pragma once

#include "CVxEvent.h"
#include "CVxLightUnknown.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxReplyEvent.h"
#include "CVxSourceVideoFrameDesc.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "SVxRational.h"
#include "SVxStreamingOperation.h"
#include "SVxVideoResolution.h"
#include "VxStreamingEventTypes.h"

#include <cstdint>
#include <memory>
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

// Ends the recording; with a reply the source finishes the file before it answers.
class CVxVideoSourceStopRecordingSyncEvent : public CVxReplyEvent {
public:
    explicit CVxVideoSourceStopRecordingSyncEvent(CVxWaitableEvent* reply)
        : CVxReplyEvent(VxEventVideoSourceStopRecording, reply)
        , waits(reply != nullptr)
    {
    }

    const bool waits;
};

// A source frame for the graph of a streaming number (null: the source has no frame for it), with
// the description of how it is to be placed.
class CVxVideoProcessorNotifyFrameEvent : public CVxEvent {
public:
    CVxVideoProcessorNotifyFrameEvent(CVxComPtr<IVxVideoFrame> frame, std::int64_t streamingNumber,
        std::int64_t streamTime, CVxRefPtr<CVxSourceVideoFrameDesc> desc)
        : CVxEvent(VxEventProcessorSourceFrame)
        , frame(std::move(frame))
        , streamingNumber(streamingNumber)
        , streamTime(streamTime)
        , desc(std::move(desc))
    {
    }

    const CVxComPtr<IVxVideoFrame> frame;
    const std::int64_t streamingNumber;
    const std::int64_t streamTime;
    const CVxRefPtr<CVxSourceVideoFrameDesc> desc;
};

// A render request; the processor takes it over.
class CVxVideoProcessorStreamingOperationEvent : public CVxEvent {
public:
    explicit CVxVideoProcessorStreamingOperationEvent(std::unique_ptr<SVxStreamingOperation> operation)
        : CVxEvent(VxEventProcessorStreamingOperation)
        , m_operation(std::move(operation))
    {
    }

    std::unique_ptr<SVxStreamingOperation> takeOperation() { return std::move(m_operation); }

private:
    std::unique_ptr<SVxStreamingOperation> m_operation;
};

// The graph of a nested timeline (attachedGraphId) feeds node nodeId of the graph receivingGraphId
// of the same streaming number.
class CVxVideoProcessorNotifyTimelineEvent : public CVxEvent {
public:
    CVxVideoProcessorNotifyTimelineEvent(
        std::int64_t streamingNumber, std::int64_t receivingGraphId, std::int64_t attachedGraphId, std::int32_t nodeId)
        : CVxEvent(VxEventProcessorNotifyTimeline)
        , streamingNumber(streamingNumber)
        , receivingGraphId(receivingGraphId)
        , attachedGraphId(attachedGraphId)
        , nodeId(nodeId)
    {
    }

    const std::int64_t streamingNumber;
    const std::int64_t receivingGraphId;
    const std::int64_t attachedGraphId;
    const std::int32_t nodeId;
};
