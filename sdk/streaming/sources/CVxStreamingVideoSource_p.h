#pragma once

#include "CVxImageReaderCache_p.h"
#include "CVxPlaybackTimeMap.h"
#include "CVxVideoEffectContext.h"
#include "CVxVideoReaderPools_p.h"
#include "IVxEngineVideoSource.h"
#include "IVxOrientationOverlayEffect.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoCaptureDeviceFactory.h"
#include "SQelOglContextInitParams.h"
#include "SVxAudioResolution.h"
#include "SVxClipDecodeSlot_p.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CVxEvent;
class CVxRecordingAudioEffects;
class CVxSlowMotionBlender;
class CVxSourceVideoFrameDesc;
class CVxStreamingCaptureFxDesc;
class CVxStreamingEngine;
class CVxStreamingSyncRequestEvent;
class CVxStreamingVideoSourcePreloader;
class CVxThreadPool;
class CVxVideoSourceStartBufferCaptureEvent;
class CVxVideoSourceStartCaptureEvent;
class CVxVideoSourceStartPlaybackEvent;
class CVxVideoSourceStartRecordingEvent;
class CVxVideoSourceStopRecordingSyncEvent;

// One timeline's part of an output frame: the root timeline, or a nested one reached through a clip.
struct SVxTimelineFrameRequest {
    // Null for a nested timeline that the engine does not know.
    CVxRefPtr<CVxEngineTimeline> timeline;
    SVxClipSlotTableKey key;
    // The graph of the timeline: 0 for the root, its child number for a nested one.
    std::int64_t childNumber = 0;
    std::int64_t parentNumber = 0;
    // The nesting clip's place among the clips its timeline shows.
    std::int32_t parentClipIndex = 0;
    std::int64_t time = 0;
    // The time of the next output frame in this timeline; VxNoStreamTime when there is none.
    std::int64_t nextTime = VxNoStreamTime;
    SVxVideoResolution resolution;
};

// The engine's video source: it turns a timeline into decoded source frames for the video processor.
// For every output time of a playback, and for every seek, it walks the timeline and its nested
// timelines, reads each shown clip's frame through a pooled reader (in parallel on "DecodePool" for
// readers that deliver host frames) and posts the frames with the render request that tells the
// processor which frames to expect. Production is paced by the engine's video credits; seeks are
// coalesced so that only the newest waits; a playback that falls half a second behind the output
// clock jumps ahead. The preloader opens the readers of coming clips ahead of time. In capture
// mode it shows a capture device instead: every picture goes to the processor with the frames of
// a small capture timeline (the picture as the clip ":capture" among the overlay clips of the
// capture effect description), and a recording runs in the device or through the file writer.
//
// Topics: construction, events and stop (CVxStreamingVideoSource.cpp), readers (_readers.cpp),
// playback and seek (_playback.cpp, _seek.cpp), clip slots (_slots.cpp), frame fetching (_fetch.cpp),
// key-frame cues of fast clips (_cues.cpp),
// image clips (_image.cpp), capture devices and their callback (_capture.cpp), the capture
// timeline and its frames (_captureTimeline.cpp), recording (_recording.cpp).
//
// Threads: lives on "Video Source Thread" and does all its work there, driven by posted events;
// queueSeekRequest is called from the state manager's thread. The decode-pool threads run one
// clip's fetch each, touching only that clip's slot and reader, while the source thread waits.
// The capture devices made here deliver their pictures on this thread; their sound and grabbed
// pictures come on their own threads, which read only atomics, the shared device under its lock
// and the recording sound's effects under theirs. pushBufferCaptureFrame may come from any thread.
class CVxStreamingVideoSource : public IVxEngineVideoSource, public IVxVideoCaptureDeviceCallback {
public:
    // The GPU parameters' context already lives on the source's thread; the engine moves the source
    // there and posts the start-up event.
    CVxStreamingVideoSource(CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu);
    ~CVxStreamingVideoSource() override;

    void queueSeekRequest(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t flags) override;
    VxResult pushBufferCaptureFrame(IVxVideoFrame* hostFrame, std::int64_t time) override;

    // IVxVideoCaptureDeviceCallback.
    void videoFrameArrived(IVxVideoFrame* frame, std::int32_t flag) override;
    void audioSamplesArrived(IVxAudioSamples* samples, std::int32_t flag) override;
    void captureError(VxResult code, std::int32_t deviceIndex) override;
    void recordingError(VxResult code, std::int32_t deviceIndex) override;
    void notify(std::int32_t value, std::int32_t detail) override;
    void recordingDuration(std::int32_t value, std::int64_t value2, std::int64_t value3) override;
    bool acquireVideoCredit() override;
    void releaseVideoCredit() override;
    bool acquireAudioCredit() override;
    void releaseAudioCredit() override;
    void frameGrabbed(IVxVideoFrame* frame, std::int64_t time) override;

    // What the preloader reaches, on the source's thread.
    CVxStreamingEngine* engine() const { return m_engine; }
    CVxVideoReaderPools& readerPools() { return m_pools; }
    CVxImageReaderCache& imageReaders() { return m_imageReaders; }
    // Makes the video reader factories that are missing; true when a software or hardware one exists.
    bool ensureVideoReaderFactories();
    // A clip worth decoding in hardware: HEVC or a large picture, unless the clip or engine rules it out.
    bool prefersHardware(const CVxEngineClip& clip, const SVxAVFileInfo* info) const;
    bool isPlaying() const { return !m_stopped && m_mode == ModePlayback; }
    // The source times, joined by '|', that a fast clip's reader opened ahead will be asked for from
    // the clip's start on; empty when the file's key frames are unknown.
    CVxString preloadCueTimes(const CVxEngineClip& clip, const SVxAVFileInfo& info) const;
    std::int32_t requestFlags() const { return m_requestFlags; }
    const SVxVideoResolution& requestResolution() const { return m_resolution; }

protected:
    void customEvent(CVxEvent* event) override;

private:
    enum EMode : std::int32_t { ModeCapture = 0, ModePlayback = 1, ModeSeek = 2 };
    // Events the source posts to itself.
    enum EOwnEvent : int { EventSeekPending = 1014, EventProduce = 1015 };

    // A time announced to a fast clip's reader; a key cue lets it skip the frames before it.
    struct SKeyframeCue {
        std::int64_t time = 0;
        bool key = false;
    };
    // The last output frame cued for a clip: its time, its source time and where the decoder stands
    // by then.
    struct SCueCursor {
        std::int64_t timelineTime = 0;
        std::int64_t sourceTime = 0;
        std::int64_t position = 0;
    };

    struct SSeekRequest {
        std::int32_t timelineId = 0;
        std::int32_t liveWindowId = 0;
        std::int64_t time = 0;
        SVxVideoResolution resolution;
        std::int32_t flags = 0;
    };

    // Whether the state manager is stopping the source, which cuts slot and seek work short.
    bool interruptionRequested() const { return isStopping(); }
    bool isReady() const { return m_gpu.isReady(); }

    // Construction and events.
    void initialize();
    void handleSyncRequest(CVxStreamingSyncRequestEvent& request);
    void releaseReaderResources();
    void releaseGpuResources();

    // Readers.
    // The reader the clip of the timeline plays from, which is noted as serving it; an idle reader
    // that served the clip or was opened ahead for it comes first.
    CVxComPtr<IVxVideoFileReader> openClipVideoReader(
        const CVxEngineClip& clip, std::int32_t timelineId, int requirement);
    CVxComPtr<IVxVideoFileReader> reuseIdleVideoReader(
        const CVxEngineClip& clip, const SVxReaderClip& own, int requirement);
    // A new reader of the clip's file, in hardware first where the file asks for it.
    CVxComPtr<IVxVideoFileReader> createClipVideoReader(const CVxEngineClip& clip, int requirement);
    CVxComPtr<IVxVideoFileReader> acquirePoolReader(
        const CVxEngineClip& clip, SVxVideoReaderPool& pool, const SVxAVFileInfo* info, int requirement);
    CVxSettingsMap readerSettings(const CVxEngineClip& clip, const SVxAVFileInfo* info) const;
    bool mayUseHardware(const CVxEngineClip& clip) const;

    // Playback and seek.
    void startPlayback(const CVxVideoSourceStartPlaybackEvent& start);
    void collectTimelineEffectObjects(const CVxEngineTimeline& timeline);
    void produceNextPlaybackFrame();
    void processPendingSeek();
    void applyOutputDelay(std::int64_t delay, std::int64_t outputTime);
    void stopStreaming();
    void renderTimelineFrame(std::int32_t outputId, const SVxVideoResolution& resolution, bool seeking,
        bool playbackCall, std::int32_t flags);
    bool dropLateFrames();
    std::int64_t nextOutputTime(bool seeking, std::int64_t* nextIndex) const;
    // The output time that follows time in the current playback.
    std::int64_t outputTimeAfter(std::int64_t time) const;
    std::vector<SVxTimelineFrameRequest> collectNestedTimelines(const SVxTimelineFrameRequest& root) const;
    std::int64_t submitRenderRequests(const SVxTimelineFrameRequest& root,
        const std::vector<SVxTimelineFrameRequest>& children, std::int32_t outputId, bool seeking, std::int32_t flags);
    std::int64_t frameTime(std::int64_t index) const;
    std::int64_t frameIndexOf(std::int64_t time) const;

    // Clip slots.
    void decodeTimelineClips(const SVxTimelineFrameRequest& request, std::int64_t streamingNumber, bool seeking,
        bool playbackCall, bool dropped, std::int32_t flags);
    void prepareClipSlots(const SVxTimelineFrameRequest& request, const std::vector<CVxEngineClip*>& clips,
        SVxClipSlotTable& table, bool seeking, bool dropped, bool hostFrames);
    bool bindClipSlot(const SVxTimelineFrameRequest& request, CVxEngineClip* clip, SVxClipDecodeSlot& slot,
        bool seeking, bool dropped, bool hostFrames);
    bool openClipSlot(SVxClipDecodeSlot& slot, std::int32_t timelineId, int requirement, bool seeking);
    bool isHighRateSource(const SVxClipDecodeSlot& slot) const;
    void startClipReaderPlayback(SVxClipDecodeSlot& slot, std::int64_t time, bool dropped);
    bool clipNeedsHostFrames(const CVxEngineClip& clip, std::int64_t time, bool collectEffects);
    std::int64_t clipSourceTime(const SVxClipDecodeSlot& slot, std::int64_t time) const;
    void releaseClipSlot(SVxClipDecodeSlot& slot);
    void releaseSlotTable(SVxClipSlotTable& table);
    void releaseAllClipSlots();
    void releaseUnusedTimelineSlots(const std::vector<SVxClipSlotTableKey>& used);

    // Frame fetching (any thread of a clip's fetch).
    bool deliverClipFrame(const SVxTimelineFrameRequest& request, CVxEngineClip* clip, std::int32_t index,
        SVxClipDecodeSlot& slot, std::int64_t streamingNumber, bool seeking, bool playbackCall, std::int32_t flags);
    CVxComPtr<IVxVideoFrame> getPostedClipFrame(const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot,
        bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc);
    CVxComPtr<IVxVideoFrame> getClipFrameAtTime(const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot,
        bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc);
    CVxComPtr<IVxVideoFrame> readNextFrames(SVxClipDecodeSlot& slot, std::int64_t wanted,
        const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize);
    // A reversed clip's frame at the time, the slot's own within tolerance of it.
    CVxComPtr<IVxVideoFrame> readFrameAtTime(SVxClipDecodeSlot& slot, std::int64_t wanted, std::int64_t tolerance,
        const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize);
    // A seek's frame: the one that covers the source time (VxShownFrameSearch), the slot's own when
    // it does, unless the seek is exact.
    CVxComPtr<IVxVideoFrame> readShownFrame(SVxClipDecodeSlot& slot, std::int64_t sourceTime, bool exact,
        const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize);
    // The reader's frame within tolerance of the time; null (its failure reported) when it has none.
    CVxComPtr<IVxVideoFrame> fetchFrameNear(SVxClipDecodeSlot& slot, std::int64_t time, std::int64_t tolerance,
        const SVxVideoReadRequest& request, const SVxVideoResolution& decodeSize);
    bool restartLoopedClip(SVxClipDecodeSlot& slot, std::int64_t sourceTime);
    // Positions the slot's reader; false when its data is not there yet. Failures end the stream.
    bool seekClipReader(SVxClipDecodeSlot& slot, std::int64_t sourceTime, const char* failureText);
    CVxComPtr<IVxVideoFrame> blendSlowMotionFrame(SVxClipDecodeSlot& slot, std::int64_t sourceTime);
    void amendProxyScale(IVxVideoFrame* frame, const CVxSourceVideoFrameDesc& desc) const;
    void refreshClipRenderParams(SVxClipDecodeSlot& slot);
    void describeClip(
        const SVxTimelineFrameRequest& request, const SVxClipDecodeSlot& slot, CVxSourceVideoFrameDesc* desc) const;
    SVxVideoReadRequest readRequest(const SVxClipDecodeSlot& slot, bool seeking, std::int32_t flags) const;
    CVxComPtr<IVxVideoFrame> preparePostedGpuFrame(IVxVideoFrame* frame);
    void reportReadFailure(SVxClipDecodeSlot& slot, std::int32_t kind, VxResult result) const;

    // Key-frame cues of fast clips (_cues.cpp).
    // The source time to decode for the clip's output at the request's time; false when the reader
    // has no data yet.
    bool planKeyframeCues(
        const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot, std::int64_t sourceTime, std::int64_t* wanted);
    void queueKeyframeCues(const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot, bool keysOnly);
    // The cues of up to count output frames after the cursor's, within the clip; false when a key
    // frame could not be looked up.
    bool buildKeyframeCueList(const CVxEngineClip& clip, IVxAVFileExtraInfo* index, const SVxVideoStreamInfo& stream,
        SCueCursor* cursor, int count, std::vector<SKeyframeCue>* out) const;
    // Capture devices (_capture.cpp).
    void handleCaptureEvent(CVxEvent* event);
    void startCapture(const CVxVideoSourceStartCaptureEvent& start);
    void startBufferCapture(const CVxVideoSourceStartBufferCaptureEvent& start);
    void openCapture(std::int32_t resolutionIndex, const CVxSettingsMap& settings, std::int32_t flags,
        CVxRefPtr<CVxStreamingCaptureFxDesc> description, const SVxCaptureSize* requestedSize);
    void reportCaptureDevice();
    void setCaptureControlValue(std::int32_t value);
    void setSharedCaptureDevice(CVxComPtr<IVxVideoCaptureDevice> device);
    void closeCapture();
    void failCaptureOpen(std::int32_t index, VxResult code);

    // The capture timeline (_captureTimeline.cpp).
    void changeCaptureFxDesc(CVxRefPtr<CVxStreamingCaptureFxDesc> description);
    bool ensureCaptureTimeline();
    void buildCaptureTimeline(CVxStreamingCaptureFxDesc* description);
    void deliverCaptureFrame(IVxVideoFrame* frame);
    void deliverCaptureOverlays(std::int64_t streamingNumber);
    void dropCaptureTimeline();
    void turnOrientationOverlays();

    // Recording (_recording.cpp).
    void startRecording(const CVxVideoSourceStartRecordingEvent& start);
    bool startWriterRecording(const CVxVideoSourceStartRecordingEvent& start, std::int32_t substate);
    void stopRecording(bool waitForWriter);
    void stopWriterRecording(bool wait);

    // Image clips.
    bool openImageClipSlot(SVxClipDecodeSlot& slot);
    CVxComPtr<IVxVideoFrame> getImageFrame(SVxClipDecodeSlot& slot, bool keepHost, bool attachHost);
    CVxComPtr<IVxVideoFrame> getImageClipFrame(const SVxTimelineFrameRequest& request, SVxClipDecodeSlot& slot,
        bool seeking, std::int32_t flags, CVxSourceVideoFrameDesc* desc);

    CVxStreamingEngine* const m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_gpuParams;
    // First, so that every frame and reader is gone before the GPU context goes.
    CVxVideoEffectContext m_gpu;
    CVxVideoReaderPools m_pools;
    CVxImageReaderCache m_imageReaders;

    bool m_stopped = true;
    std::int32_t m_mode = ModePlayback;
    SVxVideoResolution m_resolution;
    SVxRational m_frameRate { 30, 1 };
    std::int32_t m_timelineId = 0;
    CVxRefPtr<CVxEngineTimeline> m_timeline;
    std::int64_t m_startTime = 0;
    std::int64_t m_outputTime = 0;
    std::int64_t m_endTime = 0;
    std::int64_t m_frameIndex = 0;
    CVxRefPtr<CVxPlaybackTimeMap> m_timeMap;
    std::int32_t m_requestFlags = 0;
    std::int64_t m_streamingCounter = 0;
    std::map<SVxClipSlotTableKey, SVxClipSlotTable> m_slotTables;

    std::mutex m_seekLock; // the seek queue, filled by the state manager's thread
    std::deque<SSeekRequest> m_seekQueue;

    // Capture. m_capturing is set while capture mode runs: the device threads read it.
    std::atomic<bool> m_capturing { false };
    CVxComPtr<IVxVideoCaptureDeviceFactory> m_captureDeviceFactory;
    CVxComPtr<IVxVideoCaptureDevice> m_captureDevice;
    // The same device for other threads, which may reach it while the source closes it.
    std::mutex m_sharedDeviceLock;
    CVxComPtr<IVxVideoCaptureDevice> m_sharedDevice;
    std::int32_t m_captureIndex = 0;
    std::int32_t m_captureStartFlags = 0;
    std::int32_t m_captureRotation = 0;
    SVxAudioResolution m_captureAudioResolution {};
    bool m_firstFrameNeedsFx = false;
    bool m_deviceFlag = false;
    CVxRefPtr<CVxStreamingCaptureFxDesc> m_captureFxDesc;
    bool m_captureRebuildPending = false;
    std::int32_t m_captureClipIndex = 0;
    // Switched to the device's orientation on every delivered picture.
    std::vector<SVxOrientationOverlay> m_orientationOverlays;
    bool m_recording = false;
    std::atomic<bool> m_deviceRecords { false };
    std::atomic<bool> m_writerRecording { false };
    bool m_recordingPlayback3 = false;
    const std::unique_ptr<CVxRecordingAudioEffects> m_recordingAudio;

    // Made on the first slow-motion blend; goes before the GPU context.
    std::unique_ptr<CVxSlowMotionBlender> m_slowMotion;
    std::unique_ptr<CVxThreadPool> m_decodePool;
    // Last, so that it stops before the pools it hands readers to go.
    std::unique_ptr<CVxStreamingVideoSourcePreloader> m_preloader;
};
