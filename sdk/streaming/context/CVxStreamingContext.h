#pragma once

#include "CVxCaptureAnimatedSticker.h"
#include "CVxCaptureCaption.h"
#include "CVxCaptureCaptionGroup.h"
#include "CVxCaptureItem.h"
#include "CVxCaptureScene.h"
#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxAVFileExtraInfo.h"
#include "IVxProjTimelineHost.h"
#include "IVxStreamingCapturedAudioSamplesCallback.h"
#include "IVxStreamingCapturedVideoFrameGrabberCallback.h"
#include "IVxStreamingEngineCallback.h"
#include "SVxAVFileInfo.h"
#include "SVxTimelineInfo.h"
#include "SVxVideoResolution.h"
#include "VxStringHash.h"
#include "VxWatermarkEffect.h"

#include <QReadWriteLock>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxAssetPackageManager;
class CVxCapturedAudioResampler;
class CVxIconEngine;
class CVxIconGetter;
class CVxObject;
class CVxProjObject;
class CVxProjTimeline;
class CVxStreamingCaptureFxDesc;
class CVxStreamingContextResources;
class CVxStreamingEngine;
class CVxStreamingImageGrabberCallbackBase;
class CVxThread;
class CVxWaveformEngine;
class CVxWaveformGetter;
struct SVxTemplateBuildOptions;
class IVxLiveWindowContainer;
class IVxStreamingComponentFactory;
class IVxStreamingContextCallback;
class QWidget;
struct SVxIcon;
struct SVxProjAudioSettings;
struct SVxProjVideoSettings;
struct SVxRational;

// Called with each timeline model object that is detached from its owner.
using VxObjectDetachedCallback = std::function<void(CVxProjObject*)>;

// The SDK's front object, one per process: VxInitStreamingContext makes it, destroyInstance ends
// it. It keeps the timelines the application works with, connects them to live windows, makes the
// engine on first need with an engine-side copy of each timeline a request needs, turns playback,
// seek, compile and grab into engine requests and forwards the engine's notices to the one
// application callback.
//
// Topics: initialisation, shut-down and media information (CVxStreamingContext.cpp), thumbnails
// and waveforms (_thumbnails.cpp), timelines and their engine copies (_timelines.cpp), the engine
// (_engine.cpp), live windows (_liveWindows.cpp), requests (_requests.cpp), the engine's notices
// and captured frames and sound (_callbacks.cpp), the
// effects of the capture preview (_capture.cpp).
//
// Threads: made, used and destroyed on the GUI thread, which also makes every call below but the
// media information ones, deliverVideoFrame and the captured frames and sound. The media
// information calls read and fill caches that any thread may use, each under its own read-write
// lock, with the probes run outside the locks; deliverVideoFrame comes from engine threads and
// reads the live window ids under their lock; captured frames and sound come from the capture
// threads.
class CVxStreamingContext : public IVxStreamingEngineCallback,
                            public IVxStreamingCapturedVideoFrameGrabberCallback,
                            public IVxStreamingCapturedAudioSamplesCallback,
                            public IVxProjTimelineHost {
public:
    static constexpr int kCaptureAudioSampleRate = 44100;

    // The singleton; when it exists already it is returned unchanged and the arguments are
    // dropped. Null, after an error record, when the processor lacks SSE4.1. The first call of the
    // process also fills the system information record and initialises FFmpeg's network layer.
    static CVxStreamingContext* init(VxObjectDetachedCallback objectDetached, int creationFlags);
    // Null before init and after destroyInstance.
    static CVxStreamingContext* getInstance();
    // Deletes the singleton, then resets the calling thread's thread-local storage values.
    static void destroyInstance();
    // Whether the last context made was given creation flag 0x2000.
    static bool isGifAsVideo();

    CVxStreamingContext(const CVxStreamingContext&) = delete;
    CVxStreamingContext& operator=(const CVxStreamingContext&) = delete;

    // The creation flags after their implications (VxApplyContextFlagImplications).
    int creationFlags() const { return m_creationFlags; }

    // Not owned; null removes it.
    void setStreamingContextCallback(IVxStreamingContextCallback* callback) { m_callback.store(callback); }
    IVxStreamingContextCallback* streamingContextCallback() const { return m_callback.load(); }
    // Hands the object to the callback given at initialisation, when there was one.
    void notifyObjectDetached(CVxProjObject* object) const;

    // Write the count into VX_STREAMING_IMAGE_READER_COUNT and VX_MAX_STREAMING_READER, which the
    // readers read when they are made; a failed write logs "Setenv Variable Failed" and its code.
    // They need no context.
    static void setStreamingImageReaderCount(int count);
    static void setMaxStreamingReaderCount(int count);

    // The resources object, made on first need; never null.
    CVxStreamingContextResources* ensureResources();
    CVxAssetPackageManager* getAssetPackageManager();
    // Forwarded to the resources object, which is made first.
    void setDefaultCaptionFade(bool fade);
    // The family of the registered font file, or empty.
    CVxString registerFontFile(const CVxString& path);
    // 0 while no resources object exists.
    std::int64_t getDefaultImageDuration() const;

    // The file's AV file information: with probe flags 0 the cache may answer, otherwise the file
    // is probed again (VxGetAVFileInfo). The first record stored for a path stays cached; one taken
    // with VxProbeContainerAudioFormat is not stored. A file the probe opens through FFmpeg gives its
    // extra information (without a keyframe table) from the same opening, cached beside the record
    // when none is. A failed probe logs "VxGetAVFileInfo() failed for <path>", zeroes out and caches
    // nothing.
    bool getAVFileInfo(const CVxString& path, SVxAVFileInfo* out, int probeFlags, CVxString* errorText = nullptr);
    // The file's extra information with one reference for out (VxGetAVFileExtraInfo); a cached
    // object serves unless a keyframe table is asked for and it has none. A new object replaces
    // the cached one.
    bool getAVFileExtraInfo(const CVxString& path, bool needKeyframeTable, IVxAVFileExtraInfo** out);
    // The largest keyframe spacing of the file, 0 when unknown.
    int getMaxKeyframeInterval(const CVxString& path);

    // Thumbnails and waveforms (CVxStreamingContext_thumbnails.cpp). The icon engine is made on
    // first need, its icon size read from VX_ICON_SIZE (160 when unset, not a number or below 1).
    bool ensureIconEngine();
    // The request's id, 0 when refused (CVxIconEngine::requestIcon); flags bit 0 asks for the key
    // frame at or before the time.
    std::int64_t requestIcon(CVxIconGetter* receiver, const CVxString& path, std::int64_t time, int flags);
    // False, with a null out, before the first icon request; otherwise the icon engine's cache.
    bool getIconFromCache(const CVxString& path, std::int64_t time, CVxRefPtr<SVxIcon>* out, int flags);
    // Drops the receiver's pending icon requests; nothing without an icon engine.
    void cancelIconRequests(const CVxIconGetter* receiver);
    // Makes the waveform engine on first need and adds the request (CVxWaveformEngine::addRequest).
    std::int64_t requestWaveform(CVxWaveformGetter* getter, const CVxString& path, std::int64_t samplesPerPoint,
        std::int64_t firstPoint, std::int64_t pointCount);
    // Null before the first waveform request.
    CVxWaveformEngine* waveformEngine() const { return m_waveformEngine.get(); }

    // A new timeline of this context, registered with it, or null after the error record of the
    // first setting refused (VxCreateProjTimeline).
    CVxRefPtr<CVxProjTimeline> createTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags);
    // Timelines from installed templates and projects (CVxStreamingContext_templates.cpp), registered
    // like created ones; false (logged, out untouched) when the package or its description is
    // missing or the build fails. The first makes the template-editing timeline: each footage id
    // of the map plays its replacement file (reversed clips too), the others the template's own.
    bool createTimelineFromTemplate(const CVxString& templateId, const std::map<CVxString, CVxString>& replacements,
        CVxRefPtr<CVxProjTimeline>* out, std::int32_t flags);
    // A project whose footage lies in resourceDir, which must not be empty unless web footage
    // (http(s) addresses) is allowed.
    bool createTimelineFromTemplatePath(const CVxString& templateId, const CVxString& resourceDir,
        CVxRefPtr<CVxProjTimeline>* out, std::int32_t flags, bool isWeb);
    // Registers a timeline made elsewhere for this context; the context holds a count on it.
    // Registering it twice changes nothing.
    void registerTimeline(CVxProjTimeline* timeline);
    // Stops the engine, detaches the timeline's live window, drops its engine copy, detaches the
    // model and lets the timeline go; false for a timeline not registered.
    bool removeTimeline(CVxProjTimeline* timeline);
    // Null for a null or unregistered timeline.
    SVxTimelineInfo* findTimelineInfo(CVxProjTimeline* timeline);
    // The id of the timeline's engine copy, made first for the nested timelines it plays and then
    // for itself; 0 or below on failure.
    std::int32_t prepareTimeline(CVxProjTimeline* timeline);
    // The id of the timeline's engine copy, made when there is none; -1 without an engine, for an
    // unregistered timeline or when the copy cannot be made.
    std::int32_t createEngineTimeline(CVxProjTimeline* timeline);
    // Where the engine's copy is (and it is kept as the saved position); the saved position when
    // there is no copy; 0 after the error record for an unregistered timeline.
    std::int64_t getTimelineCurrentPosition(CVxProjTimeline* timeline);

    // The components of the engine that the context makes next; the real ones unless replaced
    // before. False, and nothing changes, once the engine exists.
    bool setStreamingComponentFactory(std::unique_ptr<IVxStreamingComponentFactory> factory);
    // Makes the engine when there is none, with its frame synchroniser on the "live window handler"
    // thread when a live window factory is installed; false when it cannot be made.
    bool EnsureStreamingEngine();
    // Null until EnsureStreamingEngine made it.
    CVxStreamingEngine* streamingEngine() const { return m_engine.get(); }
    // The object that hands frames from the live windows to their widgets, or null.
    CVxObject* getFrameSynchronizer() const { return m_frameSynchronizer.get(); }
    // Without an engine nothing happens; otherwise it stops with the low three bits of the flags and
    // without raising the interruption flag (2 asks for an asynchronous stop).
    void stop(std::int32_t flags);
    // 0 stopped, 1 capture preview, 2 recording, 3 playback, 4 seeking, 5 compiling; 0 without an
    // engine.
    std::int32_t getStreamingEngineState() const;

    // Live windows (CVxStreamingContext_liveWindows.cpp): makes the engine, then attaches.
    bool connectTimelineWithLiveWindow(CVxProjTimeline* timeline, QWidget* widget);
    // Connects the widget to the registered timeline (a null widget detaches the timeline's own),
    // taking it from another timeline if it served one; false when no container can be made.
    bool attachLiveWindow(CVxProjTimeline* timeline, QWidget* widget);
    // The live window widget calls it as it goes.
    void disconnectLiveWindow(QWidget* widget);
    // A null or unknown widget is ignored.
    void detachLiveWindowWidget(QWidget* widget);
    // Engine threads: hands the frame to the live window of that id, marked as this context's;
    // frames for other ids are dropped.
    void deliverVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId,
        const SVxPresentedFrameInfo* info) override;
    // Any thread: calls use with the live window of the id while the id lock is held for reading,
    // so that the window cannot be detached meanwhile; false, without the call, for an unknown id.
    bool useLiveWindow(std::uint32_t liveWindowId, const std::function<void(IVxLiveWindowContainer*)>& use);

    // Requests (CVxStreamingContext_requests.cpp). Video size mode 1 plays at the size of the
    // connected live window, any other the timeline's own; a negative end plays to the end.
    bool playbackTimeline(CVxProjTimeline* timeline, std::int64_t startTime, std::int64_t endTime,
        std::int32_t videoSizeMode, std::int32_t preload, std::int32_t flags);
    // Seek flag 0x80: no live window needed (window id 0); flag 1: the seek serves a grab.
    bool seekTimeline(CVxProjTimeline* timeline, std::int64_t time, std::int32_t videoSizeMode, std::int32_t seekFlags);
    // The output height comes from the resolution grade (256: the custom compile height), the
    // bitrate grade and multiplier join the settings unless they hold them, "fps-num" and
    // "fps-den" may set the frame rate.
    bool compileTimeline(CVxProjTimeline* timeline, std::int64_t startTime, std::int64_t endTime,
        const CVxString& outputPath, std::int32_t resolutionGrade, std::int32_t bitrateGrade, float bitrateMultiplier,
        const CVxSettingsMap& settings, std::int32_t compileFlags);
    void setCompileCustomHeight(std::uint32_t height) { m_customCompileHeight = height; }
    std::uint32_t compileCustomHeight() const { return m_customCompileHeight; }
    // A seek whose frame goes to the image grabber callback at the proxy scale of the engine copy's
    // resolution.
    bool grabImageFromTimeline(CVxProjTimeline* timeline, std::int64_t time, std::int32_t proxyScaleNum,
        std::int32_t proxyScaleDen, std::int32_t seekFlags);
    // Makes the engine first; the context holds a count on the callback while it is set.
    void setImageGrabberCallback(CVxStreamingImageGrabberCallbackBase* callback);
    // The output of a playback or seek; false, after the error record, for size mode 1 without a
    // connected live window.
    bool computeOutputResolution(
        CVxProjTimeline* timeline, const SVxTimelineInfo* info, std::int32_t videoSizeMode, SVxVideoResolution* out);
    void computeCompileResolution(std::int32_t grade, const SVxVideoResolution& timelineResolution, bool align16,
        int* outWidth, int* outHeight) const;

    // The engine's notices, forwarded to the context callback with timeline objects in place of
    // engine ids (CVxStreamingContext_callbacks.cpp). GUI thread.
    void onPlaybackPreloadingCompleted(std::int32_t timelineId) override;
    void onFirstVideoFramePresented(std::int32_t timelineId) override;
    void onCaptureDeviceCapsReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewResolutionReady(std::int32_t deviceIndex) override;
    void onCaptureDevicePreviewStarted(std::int32_t deviceIndex) override;
    void onCaptureDeviceError(std::int32_t deviceIndex, std::int32_t errorCode) override;
    void onCaptureDeviceStopped(std::int32_t deviceIndex) override;
    void onCaptureDeviceNotification(bool value, std::int32_t deviceIndex) override;
    void onCaptureRecordingStarted(std::int32_t deviceIndex) override;
    void onCaptureRecordingDuration(std::int32_t deviceIndex, std::int64_t value, std::int64_t value2) override;
    void onCaptureRecordingFinished(std::int32_t deviceIndex) override;
    void onCaptureRecordingError(std::int32_t deviceIndex) override;
    void onPlaybackTimelinePosition(std::int32_t timelineId, std::int64_t position) override;
    void onPlaybackStopped(std::int32_t timelineId) override;
    void onPlaybackEOF(std::int32_t timelineId) override;
    void onCompileProgress(std::int32_t timelineId, std::int32_t percent) override;
    void onCompileFloatProgress(std::int32_t timelineId, float percent) override;
    void onCompileCompleted(std::int32_t timelineId, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;
    void onStreamingEngineStateChanged(std::int32_t state) override;
    void onMediaFileOpenFailed(std::int32_t timelineId, std::int32_t kind, const CVxString& path) override;
    void onStreamingError(std::int32_t kind, const CVxString& path) override;
    void onPlaybackDelayed(std::int32_t timelineId, std::int64_t milliseconds, bool video) override;
    void onSeekingFramePresented(std::int32_t timelineId, std::int64_t streamTime) override;
    void onAudioOutputLevels(std::int32_t timelineId, float level1, float level2, std::int64_t streamTime) override;
    void onAudioSamplesPlayed(std::int32_t timelineId, IVxAudioSamples* samples) override;
    // Capture threads: the frame as it comes, the sound at kCaptureAudioSampleRate.
    void onCapturedVideoFrame(IVxVideoFrame* frame, std::int64_t time) override;
    void onCapturedAudioSamples(IVxAudioSamples* samples) override;

    // The effects of the capture preview and recording (CVxStreamingContext_capture.cpp). The
    // application fills the lists; whenever the device's preview resolution becomes known the
    // engine gets their description anew.
    std::vector<std::unique_ptr<CVxCaptureVideoEffect>>& captureVideoEffects() { return m_captureVideoEffects; }
    // Kept alive with the description; they count for nothing else.
    std::vector<std::unique_ptr<CVxCaptureItem>>& heldCaptureEffects() { return m_heldCaptureEffects; }
    // The capture scene around the captured picture; none unless set.
    std::unique_ptr<CVxCaptureScene>& captureScene() { return m_captureScene; }
    // When not empty, they stand for the scene's background and foreground clips: their files
    // with the effects of the scene's clip at the same index.
    std::vector<SVxCaptureSceneClip>& backgroundClipOverride() { return m_backgroundClipOverride; }
    std::vector<SVxCaptureSceneClip>& foregroundClipOverride() { return m_foregroundClipOverride; }
    // Laid over the captured picture, each on the capture's resolution: stickers, then captions,
    // then the caption groups' items.
    std::vector<std::unique_ptr<CVxCaptureAnimatedSticker>>& captureAnimatedStickers() { return m_captureStickers; }
    std::vector<std::unique_ptr<CVxCaptureCaption>>& captureCaptions() { return m_captureCaptions; }
    std::vector<std::unique_ptr<CVxCaptureCaptionGroup>>& captureCaptionGroups() { return m_captureCaptionGroups; }
    // Laid over the captured picture at the device's preview size; none while its path is empty.
    SVxWatermarkSettings& captureWatermark() { return m_captureWatermark; }
    bool isCapturePreviewReady() const { return m_capturePreviewReady; }
    // With an engine in state 1 or 2 and the preview ready: hands the engine the description of
    // the lists (null while they are all empty and there is no scene or watermark); a failed build
    // hands nothing.
    void updateCaptureEffects();
    // The description for the current device's preview resolution, or null.
    CVxRefPtr<CVxStreamingCaptureFxDesc> buildCaptureEffectDescription();

    // What the timeline model asks of its context (CVxStreamingContext_timelines.cpp).
    void releaseEngineTimeline(CVxProjTimeline* timeline) override;
    // Through the engine's video processor, whose thread renders with the context. Also called on
    // engine threads, where a capture effect description goes, while the engine lives: it only posts.
    bool releaseEffectContext(IVxEffectContext* context) override;
    IVxProjContextResources* contextResources() override;
    std::uint32_t contextFlags() const override { return std::uint32_t(m_creationFlags); }

private:
    struct STimelineEntry {
        CVxRefPtr<CVxProjTimeline> timeline;
        std::unique_ptr<SVxTimelineInfo> info;
    };

    explicit CVxStreamingContext(int creationFlags);
    ~CVxStreamingContext() override;

    bool doCreateTimelineFromTemplate(const CVxString& templateId, const SVxTemplateBuildOptions& options,
        const CVxString& resourceDir, CVxRefPtr<CVxProjTimeline>* out);
    static SVxVideoResolution videoResolutionOf(const CVxProjTimeline& timeline);
    // The registered timeline whose engine copy has the id, or null.
    CVxProjTimeline* timelineOfEngineId(std::int32_t engineTimelineId) const;
    // Calls the notice on the callback, when one is set.
    template <typename... Parameters, typename... Values>
    void notify(void (IVxStreamingContextCallback::*notice)(Parameters...), Values&&... values) const;
    // Calls the notice with the registered timeline of the id, when it and a callback exist.
    template <typename... Parameters, typename... Values>
    void notifyAboutTimeline(std::int32_t engineTimelineId,
        void (IVxStreamingContextCallback::*notice)(CVxProjTimeline*, Parameters...), Values&&... values) const;
    void startFrameSynchronizer();
    void stopFrameSynchronizer();
    void removeRemainingTimelines();
    void destroyLiveWindows();
    // A new preview resolution: the effects forget their start times and are handed over anew.
    void restartCaptureEffects();
    // The current device's preview resolution; zero when it is not known.
    SVxVideoResolution captureResolution() const;
    // Every capture item of every list, in list order.
    void forEachCaptureItem(const std::function<void(CVxCaptureItem&)>& visit) const;
    // The stickers', captions' and caption groups' instances on the capture's resolution; false
    // when a sticker's package gives no sticker information.
    bool addCaptureOverlays(int aspectRatioCode, const SVxVideoResolution& resolution, SVxCaptureFxLists* lists);
    // The scene's effects and clips for the aspect ratio, when the scene has a description.
    void addCaptureScene(int aspectRatioCode, SVxCaptureFxLists* lists);
    // The watermark at the device's preview size, when there are both.
    void addCaptureWatermark(SVxCaptureFxLists* lists);

    std::atomic<IVxStreamingContextCallback*> m_callback { nullptr };
    VxObjectDetachedCallback m_objectDetached;
    const int m_creationFlags;
    std::unique_ptr<IVxStreamingComponentFactory> m_componentFactory;
    std::unique_ptr<CVxStreamingEngine> m_engine;
    std::unique_ptr<CVxStreamingContextResources> m_resources;
    std::uint32_t m_customCompileHeight = 0;
    std::unique_ptr<CVxCapturedAudioResampler> m_captureResampler;
    QReadWriteLock m_avFileInfoLock;
    std::unordered_map<CVxString, SVxAVFileInfo> m_avFileInfoCache;
    QReadWriteLock m_extraInfoLock;
    std::unordered_map<CVxString, CVxComPtr<IVxAVFileExtraInfo>> m_extraInfoCache;
    std::unique_ptr<CVxIconEngine> m_iconEngine;
    std::unique_ptr<CVxWaveformEngine> m_waveformEngine;
    std::unordered_map<CVxProjTimeline*, STimelineEntry> m_timelines;
    std::unordered_map<QWidget*, std::unique_ptr<IVxLiveWindowContainer>> m_liveWindows;
    // Engine threads look windows up by id while the GUI thread attaches and detaches them.
    QReadWriteLock m_liveWindowIdLock;
    std::unordered_map<std::uint32_t, IVxLiveWindowContainer*> m_liveWindowIds;
    std::unique_ptr<CVxThread> m_liveWindowThread;
    std::unique_ptr<CVxObject> m_frameSynchronizer;
    CVxRefPtr<CVxStreamingImageGrabberCallbackBase> m_imageGrabber;
    std::vector<std::unique_ptr<CVxCaptureVideoEffect>> m_captureVideoEffects;
    std::vector<std::unique_ptr<CVxCaptureItem>> m_heldCaptureEffects;
    std::unique_ptr<CVxCaptureScene> m_captureScene;
    std::vector<SVxCaptureSceneClip> m_backgroundClipOverride;
    std::vector<SVxCaptureSceneClip> m_foregroundClipOverride;
    std::vector<std::unique_ptr<CVxCaptureAnimatedSticker>> m_captureStickers;
    std::vector<std::unique_ptr<CVxCaptureCaption>> m_captureCaptions;
    std::vector<std::unique_ptr<CVxCaptureCaptionGroup>> m_captureCaptionGroups;
    SVxWatermarkSettings m_captureWatermark;
    bool m_capturePreviewReady = false;
};

// The SDK's initialisation entry: CVxStreamingContext::init. The application calls it once, on the
// GUI thread, before any other SDK call.
CVxStreamingContext* VxInitStreamingContext(VxObjectDetachedCallback objectDetached, int creationFlags);
