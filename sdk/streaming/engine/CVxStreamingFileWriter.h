#pragma once

#include "CVxSettingsMap.h"
#include "CVxVideoEffectContext.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEngineFileWriter.h"
#include "IVxVideoEffect.h"
#include "SQelOglContextInitParams.h"
#include "SVxCompileBreakpointInfo.h"
#include "VxRepackAudioFrame.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>

class CVxFileWriterResampler;
class CVxFileWriterStartEvent;
class CVxStreamingEngine;
class CVxStreamingSyncRequestEvent;

// Makes the writer factory of a stage over the stage thread's effect resource manager.
using VxFileWriterFactoryMaker = std::function<VxResult(IVxVideoEffectResourceManager*, IVxAVFileWriterFactory**)>;

// The last stage of a compile and of a capture recording: it takes the rendered frames and the
// mixed audio as posted events, brings them to the output's geometry and formats, queues them and
// hands them to an IVxAVFileWriter interleaved by time, reports progress, errors and the end of
// the run to the engine's main thread, and gives the engine one credit back for every frame or
// buffer it is done with. Topics: events, entry points and callbacks (CVxStreamingFileWriter.cpp),
// start and stop of a run with its reports (_run.cpp), the formats agreed with the writer
// (_formats.cpp), the video path (_video.cpp), the audio path (_audio.cpp), the queues and the end
// of the streams (_queues.cpp), and the cache segments of a resumable compile, their side record
// and their join (_segments.cpp).
//
// Threads: it lives on "File Writer Thread", where all its work runs in event order. start,
// pushVideoFrame, pushAudioSamples, endVideo, abortOnSourceFailure and setAcceptingFrames may be
// called from any thread: they post events or write an atomic flag. So may the writer callbacks,
// which an asynchronous writer calls from threads of its own.
class CVxStreamingFileWriter : public IVxEngineFileWriter,
                               public IVxAVFileWriterCallback,
                               public CVxVideoEffectContext {
public:
    CVxStreamingFileWriter(CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu,
        VxFileWriterFactoryMaker makeWriterFactory);
    ~CVxStreamingFileWriter() override;

    void start(const CVxString& path, std::int64_t start, std::int64_t end, const SVxVideoResolution& resolution,
        const SVxRational& frameRate, const SVxAudioResolution& audioResolution, const CVxSettingsMap& settings,
        std::int32_t flags) override;
    void pushVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;
    void pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) override;
    void endVideo() override;
    // Posted, so that the completion code and text are written on the stage's thread only.
    void abortOnSourceFailure() override;
    // The video source's asynchronous recording stop: refused frames and buffers give their
    // credits back at once.
    void setAcceptingFrames(bool accept) override;

    void onVideoFrameReleased() override;
    void onAudioSamplesReleased() override;
    // Applied on the stage's thread, which also writes the completion code and text.
    void onWriterError(std::int32_t code, const CVxString& text) override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();
    // A segmented compile leaves the last twentieth of its progress for the join.
    static constexpr double kSegmentedEncodingShare = 0.95;

    template <typename Item> struct SQueued {
        CVxComPtr<Item> item;
        std::int64_t time = 0;
    };
    // What a run was started with, as negotiated.
    struct SRun {
        CVxString outputPath;
        CVxString currentPath;
        std::uint32_t flags = 0;
        std::int64_t timeOffset = 0;
        std::int64_t endTime = 0;
        std::int32_t progressPercent = 0;
        std::int32_t progressHundredths = 0;
        SVxVideoResolution resolution {};
        SVxRational frameRate { 25, 1 };
        std::int32_t pixelFormat = -1;
        SVxAudioResolution audioFormat {};
        // The sample format of each stream of "audio-channels-per-stream" "mono".
        std::int32_t monoStreamFormat = -1;
        std::int32_t rotation = 0;
        std::int32_t audioFrameSize = 0;
        std::int64_t audioFrameDuration = 0;
        std::int32_t yuvMatrix = 0;
        std::int32_t hdrMode = 0;
        std::int32_t hdrTransfer = 0;
        float hdrLuminance[3] = {};
        std::int32_t bitDepth = 8;
        bool gpuInput = false;
        bool interlaced = false;
        bool secondField = false;
        bool hasExplicitHeight = false;
        std::int32_t captureDeviceIndex = 0;
        CVxSettingsMap settings;
    };
    // A resumable compile ("enable breakpoint continuation") writes its output as segments in the
    // cache folder, each finished one renamed and entered in the side record together with the
    // breakpoint, the stream time up to which the segments hold the output. Times here are queued
    // times, like those of the queues.
    struct SSegments {
        bool enabled = false;
        CVxString cacheFolder;
        std::int64_t duration = 10000000;
        // Where the writer times of the segment begin; unset until its first write.
        std::int64_t start = kUnset;
        // The time of the first video frame past the segment's end (of the first audio buffer when
        // there is no video), or at a stop of the next frame: every stream of the segment ends
        // before it, the next segment begins with it, and a resumed compile goes on from it.
        std::int64_t cut = kUnset;
        // The stream was ended on the segment's writer.
        bool videoEnded = false;
        bool audioEnded = false;
        // Audio is past the segment's end before the video has found the cut.
        bool audioWaitsForCut = false;
        // The segment is closed and the next one is not open yet: items queue up meanwhile.
        bool switching = false;
        // A resumed compile starts its sources at the audio frame before the breakpoint, and its
        // frames on a grid of their own: audio before resumedAudioFrom is in the recorded segments
        // already, and of the frames only those in the output's frame slots from resumedFirstSlot
        // up to frameSlots belong to the output.
        std::int64_t resumedAudioFrom = kUnset;
        std::int64_t resumedFirstSlot = kUnset;
        std::int64_t frameSlots = kUnset;
        CVxString sidePath;
        SVxCompileBreakpointInfo record;
    };
    // Where the next item of a stream goes in a segmented run.
    enum class ESegmentPlace {
        InSegment,
        // The stream waits until the video has found the segment's cut.
        Later,
        PastEnd,
    };

    // Events (CVxStreamingFileWriter.cpp).
    void startUp();
    void onStartEvent(const CVxFileWriterStartEvent& event);
    void onSyncRequest(CVxStreamingSyncRequestEvent& request);
    void onSourceFailure();
    void applyWriterError(std::int32_t code, const CVxString& text);
    bool servicesReady() const;

    // Run control (_run.cpp).
    bool startRun(const CVxFileWriterStartEvent& request);
    void readHdrSettings(const SVxVideoResolution& resolution);
    void chooseColourMatrix();
    bool openWriterFile();
    bool negotiateFormats();
    bool negotiateVideo();
    bool negotiateAudio();
    VxResult StartAVFileWriter();
    VxResult addAudioStreams();
    VxResult finishWriter(bool skipFlush);
    bool streamEndedOnWriter(bool video) const;
    // Both streams have ended on the writer: the trailer, then the end of the run.
    void completeRun();
    // The writer is released before its file is deleted, so that nothing writes into it afterwards.
    void releaseWriter(bool deleteFile);
    void stopRun(bool cancel);
    void resetRun();
    void reportError();
    void reportCompletion(bool cancelled);
    void reportProgress(std::int32_t value, bool hundredths);
    void reportProgressAt(std::int64_t time);
    void postStatus(std::int32_t status, std::int64_t value, std::int64_t value2);
    // Both streams ended, and nothing of them is left to write.
    bool runComplete() const;

    // Video (_video.cpp).
    void onVideoFrameArrived(IVxVideoFrame* frame, std::int64_t streamTime);
    bool handleVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime);
    CVxComPtr<IVxVideoFrame> fitFrameToOutput(IVxVideoFrame* frame);
    CVxComPtr<IVxVideoFrame> interlaceFields(IVxVideoFrame* first, IVxVideoFrame* second);
    CVxComPtr<IVxVideoFrame> frameForWriter(IVxVideoFrame* fitted);
    bool writeNextVideoFrame(bool* done);

    // Audio (_audio.cpp).
    void onAudioSamplesArrived(IVxAudioSamples* samples, std::int64_t streamTime);
    CVxComPtr<IVxAudioSamples> convertAudioSamples(IVxAudioSamples* samples);
    bool writeNextAudio(bool flush, bool* done);
    bool writeReframedAudio(bool flush, bool* done);
    bool endsAfterRequest(std::int64_t time) const;
    // credits: what the engine gets back from the stage when the writer does not take the samples.
    bool sendAudio(IVxAudioSamples* samples, std::int64_t time, int credits);
    void giveAudioCreditsBack(int count);
    VxResult sendAudioToWriter(IVxAudioSamples* samples, std::int64_t time);
    void noteAudioWritten(std::int64_t time);

    // Queues and the end of the streams (_queues.cpp).
    bool hasVideoStream() const;
    bool hasAudioStream() const;
    bool isRecording() const;
    bool writerIsAsynchronous() const;
    bool writeQueued(bool drainVideo, bool drainAudio);
    bool nextWriteIsAudio() const;
    bool writeUntilDone(bool video, bool flush);
    void onStreamEnded(bool video);
    void returnQueuedCredits();
    // Nothing more of a compile goes to a writer that failed a write: what is queued gives its
    // credits back.
    void onWriteFailed();

    // The segments of a resumable compile (_segments.cpp).
    // Tidies the cache folder ("cache folder size limit"), then goes on from the side record when
    // it fits the request, else starts a new one; *complete when the recorded segments hold the
    // whole output already.
    bool startSegments(const CVxFileWriterStartEvent& request, bool* complete);
    bool recordFits(const SVxCompileBreakpointInfo& record, const CVxFileWriterStartEvent& request) const;
    void resumeFrom(const SVxCompileBreakpointInfo& record);
    CVxString makeSegmentPath() const;
    bool codecMatchesRecord();
    std::int64_t writerTime(std::int64_t queuedTime) const;
    bool skipsResumedItem(bool video, std::int64_t streamTime) const;
    // The stream time of the frame slot a frame of a resumed run fills; the frame's own time
    // otherwise.
    std::int64_t resumedFrameTime(std::int64_t streamTime) const;
    // The output's frame slot on screen at the queued time, and the queued time of a slot.
    std::int64_t frameSlotOf(std::int64_t queuedTime) const;
    std::int64_t frameSlotTime(std::int64_t slot) const;
    ESegmentPlace segmentPlace(bool video, std::int64_t queuedTime);
    std::int64_t earliestQueuedTime() const;
    // The stream has ended and all of it is written.
    bool streamFinished(bool video) const;
    bool endSegmentStream(bool video);
    // Ends the streams that are finished on the segment's writer, then closes the segment when
    // every stream has reached its end, or completes the run when nothing is left.
    void endFinishedStreams();
    void closeSegment();
    // Renames the finished segment and enters it in the record, the whole output when complete,
    // else the output up to the segment's cut. A segment that cannot be joined there is removed:
    // between two segments that fails, at a stop the record stays as it was.
    VxResult recordSegment(bool complete);
    bool segmentEndsAtItsCut() const;
    // A stop before the end keeps the open segment up to the next frame, with the sound up to
    // there, so that a later compile of the same output goes on from that frame.
    void cutSegmentAtStop();
    std::int64_t cutAtStop() const;
    void openNextSegment();
    // Joins the segments into the output, and then deletes them with their side record.
    bool concatenateSegments();
    void reportJoinProgress(double share);

    CVxStreamingEngine* const m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_initParams;
    const VxFileWriterFactoryMaker m_makeWriterFactory;
    CVxComPtr<IVxAudioSamplesAllocator> m_audioAllocator;
    CVxComPtr<IVxAudioEffectResourceManager> m_audioResources;
    CVxComPtr<IVxAVFileWriterFactory> m_writerFactory;
    CVxComPtr<IVxAVFileWriter> m_writer;
    const std::unique_ptr<CVxFileWriterResampler> m_resampler;
    CVxComPtr<IVxVideoEffect> m_interlacer;
    CVxComPtr<IVxVideoFrame> m_field0Frame;

    SRun m_run;
    std::int32_t m_completionCode = 0;
    CVxString m_detailText;

    bool m_idle = true;
    bool m_startPending = false;
    std::atomic<bool> m_refuseFrames { false };
    bool m_videoEnded = false;
    bool m_audioEnded = false;
    // The writer's Finish ran; and it wrote the trailer.
    bool m_finished = false;
    bool m_fileComplete = false;
    bool m_errorReported = false;
    // A write failed: the run waits for the engine's stop, and a compile keeps no file with a hole.
    bool m_writeFailed = false;

    std::deque<SQueued<IVxVideoFrame>> m_videoQueue;
    std::deque<SQueued<IVxAudioSamples>> m_audioQueue;
    std::int64_t m_lastVideoWritten = kUnset;
    std::int64_t m_lastAudioEndWritten = kUnset;
    SVxAudioLeftover m_leftover;
    SSegments m_segments;
};
