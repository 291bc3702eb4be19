#pragma once

#include "CVxEngineTimeline.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxSettingsMap.h"
#include "CVxWaitableEvent.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CVxStreamingComponent;
class CVxStreamingEngine;
class CVxStreamingEngineStateManagerStopper;
class CVxThread;

// The one gate through which the engine starts and stops work: it validates seek, playback and
// compile requests, stops whatever runs (at once, or on its "Stopper" thread when the engine allows
// asynchronous stops, with at most one request waiting behind), sets the engine state and starts
// the components of the new request.
//
// Threads: every entry point, onAsyncStopFinished and resetState run on the engine's main thread;
// stopComponents runs there or on the Stopper thread. The stopping flags are read by component
// threads too.
class CVxStreamingEngineStateManager {
public:
    enum EStopFlag : std::int32_t {
        VxStopAsync = 0x2,
        VxStopInterrupt = 0x4,
        VxStopNoAutoInterrupt = 0x8,
    };
    enum ERequestType : std::int32_t { VxRequestSeek = 3, VxRequestPlayback = 4, VxRequestCompile = 5 };

    struct BaseRequest {
        explicit BaseRequest(std::int32_t type)
            : type(type)
        {
        }
        virtual ~BaseRequest() = default;

        const std::int32_t type;
        bool deferredStop = false;
        std::int32_t deferredStopFlags = 0;
    };
    struct SeekTimelineRequest : BaseRequest {
        SeekTimelineRequest()
            : BaseRequest(VxRequestSeek)
        {
        }
        std::int32_t timelineId = 0;
        std::int64_t time = 0;
        std::int32_t liveWindowId = 0;
        SVxVideoResolution resolution;
        std::int32_t flags = 0;
    };
    struct PlaybackTimelineRequest : BaseRequest {
        PlaybackTimelineRequest()
            : BaseRequest(VxRequestPlayback)
        {
        }
        std::int32_t timelineId = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int32_t liveWindowId = 0;
        SVxVideoResolution resolution;
        std::int32_t preload = 0;
        CVxRefPtr<CVxPlaybackTimeMap> timeMap;
        std::int32_t flags = 0;
    };
    struct CompileTimelineRequest : BaseRequest {
        CompileTimelineRequest()
            : BaseRequest(VxRequestCompile)
        {
        }
        std::int32_t timelineId = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
        CVxString path;
        SVxVideoResolution resolution;
        SVxRational frameRate { 25, 1 };
        CVxSettingsMap settings;
        std::int32_t flags = 0;
    };

    explicit CVxStreamingEngineStateManager(CVxStreamingEngine* engine);
    ~CVxStreamingEngineStateManager();

    CVxStreamingEngineStateManager(const CVxStreamingEngineStateManager&) = delete;
    CVxStreamingEngineStateManager& operator=(const CVxStreamingEngineStateManager&) = delete;

    bool compileTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end, const CVxString& path,
        const SVxVideoResolution& resolution, const SVxRational& frameRate, const CVxSettingsMap& settings,
        std::int32_t flags);
    // A negative end plays to the end of the timeline.
    bool playbackTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t preload, CVxPlaybackTimeMap* timeMap, std::int32_t flags);
    bool seekTimeline(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t flags);
    void stop(std::int32_t flags);
    void onAsyncStopFinished();

    bool isStopping() const { return m_stopping.load(std::memory_order_acquire); }
    bool isAsyncStopping() const { return m_asyncStopping.load(std::memory_order_acquire); }
    // The compile that ran last, kept until the next one.
    const CompileTimelineRequest* currentCompileRequest() const { return m_currentCompileRequest.get(); }

    // Run on the Stopper thread during an asynchronous stop.
    void stopComponents(std::int32_t flags);
    void postAsyncStopFinished();

private:
    void submitRequest(std::unique_ptr<BaseRequest> request, std::int32_t expectedState);
    void submitSeek(std::unique_ptr<SeekTimelineRequest> request);
    void processRequest(BaseRequest& request);
    void processSeek(const SeekTimelineRequest& request);
    void startPlayback(const PlaybackTimelineRequest& request);
    void startCompile(const CompileTimelineRequest& request);
    bool checkStoppedForRequest(const BaseRequest& request) const;
    // The request's timeline when the engine is ready for it; null, after the error, otherwise.
    CVxRefPtr<CVxEngineTimeline> timelineToStart(const BaseRequest& request, std::int32_t timelineId) const;
    void replacePendingRequest(std::unique_ptr<BaseRequest> request);
    void startAsyncStop(std::int32_t flags);
    void requestAsyncStop(std::int32_t flags);
    // A stop asked for while a request waits behind an asynchronous stop: a waiting seek runs first
    // and carries the stop, anything else is dropped.
    void mergeStopIntoPending(std::int32_t flags);
    void stopSync(std::int32_t flags, bool notify);
    void stopComponent(CVxStreamingComponent* component, std::int32_t flags);
    void resetState(bool notify);

    CVxStreamingEngine* const m_engine;
    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_asyncStopping { false };
    bool m_notifyAfterAsyncStop = false;
    std::unique_ptr<BaseRequest> m_pendingRequest;
    std::unique_ptr<CompileTimelineRequest> m_currentCompileRequest;
    std::unique_ptr<CVxThread> m_stopperThread;
    std::unique_ptr<CVxStreamingEngineStateManagerStopper> m_stopper;
    CVxWaitableEvent m_stopDone { true, false };
};
