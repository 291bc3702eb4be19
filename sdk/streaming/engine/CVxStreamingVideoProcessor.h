#pragma once

#include "CVxCaptionContextQueue.h"
#include "CVxOnceLog.h"
#include "CVxStreamingVideoGraph.h"
#include "CVxVideoEffectCache.h"
#include "CVxVideoEffectContext.h"
#include "IVxEngineVideoProcessor.h"
#include "IVxVideoGraphProcessor.h"
#include "SQelOglContextInitParams.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CVxSourceVideoFrameDesc;
class CVxStreamingEngine;
class CVxStreamingSyncRequestEvent;
class CVxVideoProcessorCleanupEffectContextEvent;
class CVxVideoProcessorNotifyFrameEvent;
class CVxVideoProcessorNotifyTimelineEvent;
struct SVxPlaybackStartInfo;
struct SVxPresentedFrameInfo;

// {32345316-C49F-47AA-BFE9-6F876800432E}: the placed source frame that an output frame carries
// when its request asks for it (VxOperationRawOrPositionedSource).
inline constexpr IID kVxPositionedSourceFrameIID
    = { 0x32345316, 0xC49F, 0x47AA, { 0xBF, 0xE9, 0x6F, 0x87, 0x68, 0x00, 0x43, 0x2E } };

// The engine's video processor: it turns the source frames of every output frame into the output
// frame. For each render request (event 1004) it builds the video graph of the clips shown at the
// request's time, places each source frame that arrives for it (1003) on the GPU and feeds it in,
// links the graphs of nested timelines (1008), and once the request's main graph is complete hands
// the fenced result to the engine's frame output, or to the frame grabber for a grab. It also keeps
// the effects the graphs ask for by name, bounds the caption contexts that stay alive, preloads a
// timeline's effects before a playback (1001), releases effect contexts on the thread that made
// their GPU resources (1006), reports the end of the source (1005) and stops or reclaims on the
// engine's synchronous requests (2000). Every dropped request or frame gives its video credit back.
//
// Topics: construction, events, stop and the graphs' services (CVxStreamingVideoProcessor.cpp),
// requests, source frames and nested timelines (_graphs.cpp), rendering and delivery (_output.cpp),
// preloading (_preload.cpp).
//
// Threads: lives on "Video Processor Thread" and does all its work there; its graphs, effects and
// GPU equipment belong to that thread. setCompileMode and setStopping may be called from any
// thread; they write atomic flags.
class CVxStreamingVideoProcessor : public IVxEngineVideoProcessor, public IVxVideoGraphProcessor {
public:
    // The GPU parameters' context already lives on the processor's thread. Without a maker the
    // effects come from the built-in registries.
    CVxStreamingVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu, VxVideoEffectMaker makeEffect = {});
    ~CVxStreamingVideoProcessor() override;

    void setCompileMode(bool compile) override { m_compileMode.store(compile, std::memory_order_release); }

    // What the graphs ask of it.
    CVxComPtr<IVxVideoEffect> getOrCreateEffect(const CVxByteArray& name) override;
    CVxComPtr<IVxVideoEffect> getOrCreateEffectOf(const void* owner, const CVxByteArray& name) override;
    void logOnceFor(const void* owner, const std::string& message) override { m_onceLog.error(owner, message); }
    CVxComPtr<IVxVideoFrame> makeBlackFrame(const SVxVideoResolution& resolution, int pixelFormat) override;
    bool admitCaptionContext(std::int64_t captionId, SVxTimelineCallback* owner) override;
    IVxVideoEffectResourceManager* effectResourceManager() override { return m_gpu.resourceManager(); }
    IVxVideoFrameAllocator* gpuFrameAllocator() override { return m_gpu.gpuAllocator(); }

    // Hands the frame, in the pixel format the engine's grabber asks for, to the grabber; null when
    // it cannot be had.
    void deliverGrabbedFrame(IVxVideoFrame* frame, std::int64_t streamTime);

protected:
    void customEvent(CVxEvent* event) override;
    void timerEvent(CVxTimerEvent* event) override;

private:
    // A graph with the engine sub-track of each clip it was built for, in the order the video
    // source numbers the clips.
    struct SGraph {
        std::unique_ptr<CVxStreamingVideoGraph> graph;
        std::vector<std::uint32_t> clipTracks;
    };
    // The graphs of one output frame: the main graph and those of its nested timelines by id.
    struct SGraphSet {
        SGraph main;
        std::map<std::int64_t, SGraph> nested;
    };
    using CFrameList = std::vector<CVxComPtr<IVxVideoFrame>>;

    static bool isGpuFrame(IVxVideoFrame* frame) { return frame && frame->GetMemoryLocation() == VxMemoryLocationGpu; }
    // Each GPU frame of the list gets a fence after the work issued so far on this thread.
    static void fenceGpuFrames(const CFrameList& frames);

    // Events (CVxStreamingVideoProcessor.cpp).
    void startUp();
    bool canWork() const { return !m_notRunning && m_gpu.isReady(); }
    void onPreloadPlayback(const SVxPlaybackStartInfo& info);
    void onSyncRequest(CVxStreamingSyncRequestEvent& request);
    void stopStreaming();
    void reclaimResources(std::int32_t flags);
    void onCleanupEffectContext(const CVxVideoProcessorCleanupEffectContextEvent& event);
    void onSourceEnded();

    // Requests, source frames and nested timelines (_graphs.cpp).
    void onStreamingOperation(std::unique_ptr<SVxStreamingOperation> operation);
    void dropOperation(const SVxStreamingOperation& operation);
    void onSourceFrame(const CVxVideoProcessorNotifyFrameEvent& event);
    void processSourceFrame(
        IVxVideoFrame* frame, std::int64_t streamingNumber, std::int64_t streamTime, CVxSourceVideoFrameDesc* desc);
    void attachRawFrame(const SGraph& target, std::uint32_t track, IVxVideoFrame* frame, bool* attached);
    void attachAnalysisCopy(const SGraph& target, std::uint32_t track, IVxVideoFrame* placed, std::int64_t streamTime);
    void onNotifyTimeline(const CVxVideoProcessorNotifyTimelineEvent& event);
    static SGraph* graphOf(SGraphSet& set, std::int64_t graphId);
    // Rendering what the graph's sources allow; whether it is done then.
    static bool isComplete(CVxStreamingVideoGraph& graph);
    // Deletes every graph; with credits, each output frame that never came gives its credit back.
    void clearGraphs(bool returnCredits);

    // Rendering and delivery (_output.cpp).
    bool renderGraphAndOutput(
        CVxStreamingVideoGraph& root, IVxVideoFrame* source, IVxVideoFrame* placed, CFrameList& fences);
    void outputFrame(const SVxStreamingOperation& request, IVxVideoFrame* frame, const SVxPresentedFrameInfo* info);
    void outputBlackFrame(const SVxStreamingOperation& request);
    void finishPostRender(CVxStreamingVideoGraph& root);
    CVxComPtr<IVxVideoFrame> grabbedFrameIn(IVxVideoFrame* frame, int pixelFormat);

    // Preloading (_preload.cpp).
    void preloadPlayback(const SVxPlaybackStartInfo& info);

    CVxStreamingEngine* const m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_initParams;
    const VxVideoEffectMaker m_makeEffect;
    CVxVideoEffectContext m_gpu;
    std::unique_ptr<CVxVideoEffectCache> m_effects;
    CVxOnceLog m_onceLog;
    CVxCaptionContextQueue m_captions;
    std::atomic<bool> m_compileMode { false };
    bool m_notRunning = true;
    int m_timerId = 0;
    std::map<std::int64_t, SGraphSet> m_graphs;
};
