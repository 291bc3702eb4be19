#pragma once

#include "CVxElapsedTimer.h"
#include "CVxEngineTimeline.h"
#include "CVxInterruptionRefObject.h"
#include "CVxLightUnknown.h"
#include "CVxPlatformEventHandler.h"
#include "CVxSettingsMap.h"
#include "CVxStreamingStopListener.h"
#include "CVxWaitableEvent.h"
#include "IVxStreamingComponentFactory.h"
#include "IVxVideoCaptureDeviceEnumerator.h"
#include "SVxCaptureDeviceCaps.h"
#include "SVxCapturePreviewResolution.h"
#include "SVxCapturePreviewSettings.h"
#include "SVxEngineGpuInfo.h"
#include "VxStreamingComponentEvents.h"
#include "VxVideoSourceCaptureEvents.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <vector>

class CVxEngineTimelineBuilder;
class CVxPlaybackPreloadingCompletionEvent;
class CVxPlaybackTimeMap;
class CVxStreamingCaptureDeviceCapsEvent;
class CVxStreamingCaptureFxDesc;
class CVxStreamingCapturePreviewResEvent;
class CVxStreamingEngineStateManager;
class CVxStreamingStatusEvent;
class IVxAudioSamples;
class IVxAudioSamplesAllocator;
class IVxEffectContext;
class IVxEngineMediaProbe;
class IVxStreamingCapturedAudioSamplesCallback;
class IVxStreamingCapturedVideoFrameGrabberCallback;
class IVxStreamingEngineCallback;
class IVxStreamingVideoFrameGrabberCallback;
class IVxVideoCaptureDeviceFactory;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;
class IVxVideoFrameAllocator;
class IVxWebReaderInterrupt;
class CVxWebReaderManager;
struct SVxAudioOutputLevels;
struct SVxEngineGpuSetup;
struct SVxPresentedFrameInfo;

// The object behind the streaming context that runs the pipeline: it owns the component threads
// and their GPU contexts, the registry of engine-side timelines, the state word and the credits
// that bound the work in flight, and the request state manager through which every request runs.
// Components post their notices to it and it turns them into callback calls on the GUI thread.
//
// Topics: construction and destruction (CVxStreamingEngine.cpp, _create.cpp), components
// (_components.cpp), timelines (_timelines.cpp), requests, pipeline set-up and credits
// (_requests.cpp), routing of frames, samples and notices (_routing.cpp), the main-thread handler
// (_events.cpp), the receivers of grabbed and captured frames and sound (_receivers.cpp), the
// capture devices' tables, capture effects and the routing of captured frames (_capture.cpp), the
// requests of capture preview and recording (_captureRequests.cpp).
//
// Threads: the engine lives on the GUI thread; its entry points, handleEvent and its destruction
// run there. Components call the routing, credit and notice operations, timelineById, getState
// and getPoolBudget from their own threads; those only read the state word, touch atomics, take
// the registry's read lock or post events.
class CVxStreamingEngine : public CVxPlatformEventHandler {
public:
    enum EFlag : std::uint32_t {
        VxEngineNoHardwareDecoding = 0x1,
        // The device's controls wait while it records by itself.
        VxEngineCaptureControls = 0x2,
        VxEngineFrameClass3840 = 0x4,
        VxEngineShallowPipeline = 0x8,
        VxEngineFrameClass7680 = 0x10,
        VxEngineAsyncStops = 0x20,
        VxEngineFrameClass15360 = 0x100,
        VxEngineCaptionContextLimits = 0x400,
        VxEngineNoCaptureDevices = 0x800,
        VxEngineReportLateFrames = 0x1000,
        VxEngineWebSingleThreadDecoding = 0x8000,
        VxEngineInterruptingStops = 0x20000,
        VxEngineAudioPositions = 0x80000,
    };
    enum EState : std::int32_t {
        VxStateStopped = 0,
        VxStateCapture = 1,
        VxStateRecording = 2,
        VxStatePlayback = 3,
        VxStateSeeking = 4,
        VxStateCompiling = 5,
    };
    // Bits of reclaimResources' component mask.
    enum EComponent : std::int32_t {
        VxComponentVideoSource = 0x1,
        VxComponentAudioSource = 0x2,
        VxComponentVideoProcessor = 0x4,
        VxComponentFileWriter = 0x8,
    };
    // Recording substates in which the file writer records: copies of the shown pictures, or of
    // the device's pictures they were rendered from.
    enum ERecordingSubstate : std::int32_t {
        VxRecordOutputCopies = 1,
        VxRecordSourceCopies = 3,
    };
    static constexpr int kInitialVideoCredit = 6;
    static constexpr int kAudioCredit = 14;

    // The GPU device and the worker contexts first, then the engine; null when the device or a
    // worker context cannot be made.
    static std::unique_ptr<CVxStreamingEngine> create(
        std::uint32_t flags, std::unique_ptr<IVxStreamingComponentFactory> factory);
    ~CVxStreamingEngine() override;

    std::uint32_t flags() const { return m_flags; }
    const SVxEngineGpuInfo& gpuInfo() const { return m_gpuInfo; }
    // The frame synchroniser's context parameters, handed over once; null afterwards or when they
    // could not be made.
    std::unique_ptr<SQelOglContextInitParams> takeSynchronizerContextParams();

    // Stops synchronously first. Not owned.
    void setEngineCallback(IVxStreamingEngineCallback* callback);
    // The receivers of grabbed frames, captured frames and captured sound; not owned, null clears.
    // Set on the GUI thread.
    void setImageGrabberCallback(IVxStreamingVideoFrameGrabberCallback* grabber);
    void setCapturedFrameCallback(IVxStreamingCapturedVideoFrameGrabberCallback* callback);
    void setCapturedAudioCallback(IVxStreamingCapturedAudioSamplesCallback* callback);
    // Runs use with the grabber (null when none is set) under the grabber lock, so that the grabber
    // is not replaced while a frame is handed to it. Any thread.
    void useImageGrabber(const std::function<void(IVxStreamingVideoFrameGrabberCallback*)>& use) const;
    // Not owned; the engine's web reader manager unless replaced.
    void setWebReaderInterrupt(IVxWebReaderInterrupt* interrupt) { m_webReaderInterrupt = interrupt; }
    // Through which every web slice and range is fetched; made with the engine, gone after the
    // component threads. Any thread may use it while the engine lives.
    CVxWebReaderManager* webReaderManager() const { return m_webReaderManager.get(); }
    // The web reader manager's notice that readers of a kind began or ceased waiting. GUI thread.
    void notifyWaitingStatusChanged(bool isVideo, bool waiting);

    // The state in the low 16 bits of the state word, the substate (high bits) in *substate.
    std::int32_t getState(std::int32_t* substate = nullptr) const;
    void setState(std::int32_t state, std::int32_t substate, bool notify);
    // Bit 0x2 asks for an asynchronous stop, honoured only with VxEngineAsyncStops.
    void stop(std::int32_t flags);

    bool registerTimeline(
        const CVxEngineTimelineBuilder* builder, std::int32_t id, const IVxEngineMediaProbe* probe = nullptr);
    CVxRefPtr<CVxEngineTimeline> timelineById(std::int32_t id) const;
    void destroyTimeline(std::int32_t id);

    bool PrepareFileWriter();
    // Byte budgets of a component's frame pool: kind 1 video source, 4 video processor, 8 file writer.
    void getPoolBudget(std::int32_t kind, std::int64_t* primary, std::int64_t* secondary) const;
    std::int64_t poolSize() const { return m_poolSize; }
    void reclaimResources(std::int32_t componentMask, std::int32_t kindMask, bool async);
    void reclaimComponent(CVxStreamingComponent* component, std::int32_t kindMask, bool async);
    void stopComponent(CVxStreamingComponent* component, std::int32_t flags);
    void releaseEffectContext(IVxEffectContext* context);
    void retainEffectContext(IVxEffectContext* context);
    void setInterrupted(bool interrupted);
    // Objects that must hear when streaming stops: kept with a reference each until the video
    // processor stops, which tells them and lets them go (releaseRegisteredObjects). Any thread.
    void registerStreamingObject(CVxStreamingStopListener* object);
    void releaseRegisteredObjects();
    // Shared with the readers, which give up blocking reads while it is raised.
    CVxRefPtr<CVxInterruptionRefObject> interruption() const { return m_interruption; }

    // Capture devices (GUI thread): the emulated device's enumerator, unless VxEngineNoCaptureDevices,
    // and per device index 0 to lastCaptureDeviceIndex what the video source reported of it when
    // its preview started (zeroed until then); null for other indexes.
    std::int32_t captureDeviceIndex() const { return m_captureDeviceIndex; }
    std::int32_t lastCaptureDeviceIndex() const;
    const SVxCapturePreviewResolution* capturePreviewResolution(std::int32_t index) const;
    const SVxCaptureDeviceCaps* captureDeviceCaps(std::int32_t index) const;
    // The engine's preview settings of a device, back to their defaults whenever it stops.
    const SVxCapturePreviewSettings* capturePreviewSettings(std::int32_t index) const;
    // The effects of the running capture preview or recording (null: none), handed to the video
    // source with one reference; false while a stop runs or is pending, or outside states 1 and 2.
    bool setCaptureFxDesc(CVxStreamingCaptureFxDesc* description);
    // Capture preview and recording (GUI thread), which the video source runs over the devices of
    // createCaptureDeviceFactory. A preview first stops whatever runs, then opens the device in
    // state 1 and shows its pictures in live window liveWindowId; false while a stop runs or is
    // pending. The device's answers arrive as the capture notices of the callback.
    bool startCapturePreview(std::int32_t deviceIndex, std::int32_t resolutionIndex, std::int32_t flags,
        CVxStreamingCaptureFxDesc* description, std::int32_t liveWindowId, const SVxCaptureSize& requestedSize = {});
    bool startBufferCapturePreview(std::int32_t deviceIndex, const SVxBufferCaptureFormat& format, std::int32_t flags,
        CVxStreamingCaptureFxDesc* description, std::int32_t liveWindowId);
    // In state 1 only: state 2 with the substate. Substates 1 (the shown pictures) and 3 (the
    // device's pictures) record through the file writer, any other through the device itself.
    bool startCaptureRecording(const CVxString& path, float bitrateMultiplier, const CVxSettingsMap& settings,
        std::int32_t flags, std::int32_t substate);
    // In state 2 only. A waiting stop returns once the recording is finished and reported.
    bool stopCaptureRecording(bool wait);
    // Any thread: a host picture for the running buffer capture preview (startBufferCapturePreview).
    VxResult pushBufferCaptureFrame(IVxVideoFrame* hostFrame, std::int64_t time);
    // In states 1 and 2: the value goes to the device's control.
    bool setCaptureControlValue(std::int32_t value);
    // The capture devices of the component factory, made on the calling thread (the video
    // source's) over its GPU equipment.
    VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceFactory** out) const;

    // Requests (GUI thread).
    bool playbackTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t preload, CVxPlaybackTimeMap* timeMap, std::int32_t flags);
    bool seekTimeline(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t flags);
    bool compileTimeline(std::int32_t timelineId, std::int64_t start, std::int64_t end, const CVxString& outputPath,
        const SVxVideoResolution& resolution, const SVxRational& frameRate, CVxSettingsMap* settings,
        std::int32_t flags);

    // Set-up of a request's credits, called by the state manager in state 0.
    void setupCaptureVideoPipeline(bool single);
    void setupVideoPipeline(std::int32_t width, std::int32_t height, bool compile, bool shallow);
    std::int32_t pipelineDepth() const { return m_pipelineDepth.load(std::memory_order_acquire); }
    std::int32_t videoCredit() const { return m_videoCredit.load(std::memory_order_acquire); }
    std::int32_t audioCredit() const { return m_audioCredit.load(std::memory_order_acquire); }
    std::int64_t frameInterval() const { return m_frameInterval.load(std::memory_order_acquire); }

    // Credits (any thread).
    bool tryAcquireVideoCredit();
    bool tryAcquireAudioCredit();
    void releaseVideoCredit();
    void releaseAudioCredit();

    // Routing (component threads).
    // resourceOwner: the calling component's effect resources, whose frames recording copies are
    // made from (recording substates 1 and 3); without it no copy is made.
    void onVideoFrameOutput(IVxVideoFrame* frame, std::int64_t streamTime, CVxEngineTimeline* timeline,
        std::int32_t outputId, const SVxPresentedFrameInfo* info, std::int32_t flags,
        IVxVideoEffectResourceManager* resourceOwner = nullptr);
    void onVideoFramePresented(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info);
    void onAudioSamplesOutput(
        IVxAudioSamples* samples, CVxEngineTimeline* timeline, std::int64_t streamTime, std::int32_t flags);
    // Capture threads: handed on at once, on the caller's thread, to the captured-frame and
    // captured-audio callbacks. The newest captured frame is kept until the next one or the state's
    // reset, so that the application may use a frame it was handed until then.
    void onCapturedFrame(IVxVideoFrame* frame, std::int64_t streamTime);
    void onCapturedAudioSamples(IVxAudioSamples* samples);

    // The video source's work for the video processor (video source thread). A render request
    // that arrives while the engine is stopped gives its video credit back and is dropped.
    void submitSourceFrame(
        IVxVideoFrame* frame, std::int64_t streamingNumber, std::int64_t streamTime, CVxSourceVideoFrameDesc* desc);
    void submitRenderRequest(std::unique_ptr<SVxStreamingOperation> operation);
    void addChildRenderRequest(
        std::int64_t streamingNumber, std::int64_t receivingGraphId, std::int64_t attachedGraphId, std::int32_t nodeId);

    // Notices (component threads).
    void onOutputEndOfStream();
    void onVideoEndOfStream();
    void onSourceEndOfStream();
    void onAudioEndOfStream(CVxEngineTimeline* timeline, std::int32_t flags);
    void onVideoDelay(std::int64_t milliseconds, std::int64_t streamTime);
    // The video source skipped frames to catch up with the output's clock, which had run this far
    // ahead of it.
    void onVideoFramesDropped(std::int64_t milliseconds);
    void onAudioDelay(std::int64_t milliseconds);
    void onAudioPosition(std::int64_t streamTime);
    void onAudioLevels(const SVxAudioOutputLevels& levels, std::int64_t streamTime);
    void onAudioSamplesPlayed(IVxAudioSamples* samples);
    void postStreamingError(std::int32_t kind, const CVxString& path);
    // A seek that waited for preloading named an unknown timeline: the callback still hears that
    // preloading is over, for timeline 0, so that its caller stops waiting.
    void onSeekPreloadingAbandoned();
    // A CVxStreamingStatusEvent (EVxStreamingStatus) for the main thread.
    void postStatus(std::int32_t status, std::int64_t value, std::int64_t value2, const CVxString& text = CVxString());
    void onRecordingDuration(std::int32_t value, std::int64_t value2, std::int64_t value3);

    IVxEngineVideoSource* videoSource() const { return m_videoSource.get(); }
    IVxEngineVideoProcessor* videoProcessor() const { return m_videoProcessor.get(); }
    CVxStreamingComponent* audioSource() const { return m_audioSource.get(); }
    IVxEngineOutput* output() const { return m_output.get(); }
    // Null until the first compile; any thread.
    IVxEngineFileWriter* fileWriter() const;
    bool hasAudioOutputDevice() const { return m_audioDevice != nullptr; }
    IVxAudioSamplesAllocator* audioSamplesAllocator() const { return m_audioAllocator.get(); }
    const CVxStreamingEngineStateManager* stateManager() const { return m_stateManager.get(); }
    std::int32_t currentTimelineId() const { return m_timelineId.load(std::memory_order_acquire); }
    std::int32_t currentOutputId() const { return m_outputId.load(std::memory_order_acquire); }

protected:
    void handleEvent(CVxEvent* event) override;

private:
    friend class CVxStreamingEngineStateManager;

    CVxStreamingEngine(std::uint32_t flags, std::unique_ptr<IVxStreamingComponentFactory> factory,
        SVxEngineGpuSetup& setup, const SVxEngineGpuInfo& info);

    void createCaptureTables();
    // Stops what runs and enters state 1 for a capture preview; false while a stop is pending.
    bool enterCapturePreview(std::int32_t deviceIndex, std::int32_t flags, std::int32_t liveWindowId);
    void startVideoSource(std::unique_ptr<SQelOglContextInitParams> gpu);
    void startVideoProcessor(std::unique_ptr<SQelOglContextInitParams> gpu);
    void startAudioSource();
    void startOutput();
    void retireComponent(std::unique_ptr<CVxStreamingComponent> component, std::unique_ptr<CVxThread> thread);
    void waitForReply(CVxWaitableEvent* reply, const char* what, CVxStreamingComponent* component);
    void postEffectContextCleanup(IVxEffectContext* context, std::int32_t mode);
    void releaseTimelines();

    // For the state manager.
    bool isStopPending() const;
    bool isStopRunning() const;
    void setCurrentRequest(std::int32_t timelineId, std::int32_t outputId);
    void clearFirstFrame() { m_firstFramePresented.store(false, std::memory_order_release); }
    void resetFrameInterval() { m_frameInterval.store(0, std::memory_order_release); }
    void resetRequestFields();
    void notifyPlaybackStopped();
    void setWebReaderInterruptMode(bool interrupt);
    void startPlaybackComponents(const SVxPlaybackStartInfo& info, CVxEngineTimeline& timeline);

    // Routing helpers.
    void routeCaptureFrame(IVxVideoFrame* frame, std::int64_t streamTime, IVxVideoEffectResourceManager* resourceOwner);
    void releaseLatestCapturedFrame();
    void checkFirstFrame();
    void deliverVideoFrame(
        IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t outputId, const SVxPresentedFrameInfo* info);

    // Main-thread handling.
    void handleStatus(const CVxStreamingStatusEvent& event);
    void handlePreloadCompletion(const CVxPlaybackPreloadingCompletionEvent& event);
    void handleCaptureDeviceCaps(const CVxStreamingCaptureDeviceCapsEvent& event);
    void handleCapturePreviewResolution(const CVxStreamingCapturePreviewResEvent& event);
    void handleCaptureStopped(std::int32_t deviceIndex);
    // While compiling: the writer ends the run with the source-failure code.
    void abortCompileOnSourceFailure();
    void handleRecordingError(std::int64_t deviceIndex);
    void stopUnlessPending();

    const std::uint32_t m_flags;
    const std::unique_ptr<IVxStreamingComponentFactory> m_factory;
    const SVxEngineGpuInfo m_gpuInfo;
    std::int64_t m_poolSize = 0;

    IVxStreamingEngineCallback* m_callback = nullptr;
    mutable std::shared_mutex m_grabberLock;
    IVxStreamingVideoFrameGrabberCallback* m_imageGrabber = nullptr;
    std::atomic<IVxStreamingCapturedVideoFrameGrabberCallback*> m_capturedFrameCallback { nullptr };
    std::atomic<IVxStreamingCapturedAudioSamplesCallback*> m_capturedAudioCallback { nullptr };
    IVxWebReaderInterrupt* m_webReaderInterrupt = nullptr;
    std::unique_ptr<CVxWebReaderManager> m_webReaderManager;

    CVxComPtr<IVxVideoCaptureDeviceEnumerator> m_captureEnumerator;
    std::vector<SVxCaptureDeviceCaps> m_captureDeviceCaps;
    std::vector<SVxCapturePreviewSettings> m_capturePreviewSettings;
    std::vector<SVxCapturePreviewResolution> m_capturePreviewResolutions;
    std::mutex m_capturedFrameLock; // capture threads hand frames in, the state's reset drops them
    CVxComPtr<IVxVideoFrame> m_latestCapturedFrame;

    mutable std::shared_mutex m_timelinesLock;
    std::map<std::int32_t, CVxRefPtr<CVxEngineTimeline>> m_timelines;

    std::unique_ptr<CVxStreamingEngineStateManager> m_stateManager;
    std::atomic<std::int32_t> m_stateWord { 0 };

    std::atomic<std::int32_t> m_timelineId { 0 };
    std::atomic<std::int32_t> m_outputId { 0 };
    std::int32_t m_captureDeviceIndex = 0;
    std::int32_t m_captureFlags = 0;

    // Each component is deleted on its own thread, before the thread object (retireComponent).
    std::unique_ptr<CVxThread> m_videoSourceThread;
    std::unique_ptr<IVxEngineVideoSource> m_videoSource;
    std::unique_ptr<CVxThread> m_videoProcessorThread;
    std::unique_ptr<IVxEngineVideoProcessor> m_videoProcessor;
    std::unique_ptr<CVxThread> m_audioSourceThread;
    std::unique_ptr<CVxStreamingComponent> m_audioSource;
    std::shared_ptr<const SVxAudioDeviceInfo> m_audioDevice;
    std::unique_ptr<IVxEngineOutput> m_output;
    mutable std::mutex m_fileWriterLock; // the Stopper reads the writer that a compile may create
    std::unique_ptr<CVxThread> m_fileWriterThread;
    std::unique_ptr<IVxEngineFileWriter> m_fileWriter;
    std::unique_ptr<SQelOglContextInitParams> m_fileWriterParams;
    std::unique_ptr<SQelOglContextInitParams> m_synchronizerParams;

    std::atomic<bool> m_firstFramePresented { false };
    // The playback presents its frames as they come, without the output stage, which then cannot
    // tell its end.
    std::atomic<bool> m_unpacedPlayback { false };
    CVxComPtr<IVxAudioSamplesAllocator> m_audioAllocator;

    std::atomic<std::int32_t> m_videoCredit { kInitialVideoCredit };
    std::atomic<std::int32_t> m_pipelineDepth { kInitialVideoCredit };
    std::atomic<std::int32_t> m_audioCredit { kAudioCredit };
    std::mutex m_intervalLock; // the timer of the credit returns
    CVxElapsedTimer m_intervalTimer;
    std::atomic<std::int64_t> m_frameInterval { 0 };

    std::mutex m_effectContextsLock;
    std::set<IVxEffectContext*> m_effectContexts; // one reference each
    std::mutex m_registeredObjectsLock;
    std::vector<CVxRefPtr<CVxStreamingStopListener>> m_registeredObjects;

    const CVxRefPtr<CVxInterruptionRefObject> m_interruption;
};
