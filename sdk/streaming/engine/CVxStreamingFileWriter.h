#pragma once

#include "CVxSettingsMap.h"
#include "CVxVideoEffectContext.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEngineFileWriter.h"
#include "IVxVideoEffect.h"
#include "SQelOglContextInitParams.h"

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
// of the streams (_queues.cpp).
//
// Threads: it lives on "File Writer Thread", where all its work runs in event order. start,
// pushVideoFrame, pushAudioSamples, endVideo, abortOnSourceFailure and setAcceptingFrames may be
// called from any thread: they post events or write an atomic flag.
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
    void onWriterError(std::int32_t code, const CVxString& text) override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();

    template <typename Item> struct SQueued {
        CVxComPtr<Item> item;
        std::int64_t time = 0;
    };
    // The part of a buffer that a repacked audio frame did not take.
    struct SAudioLeftover {
        CVxComPtr<IVxAudioSamples> samples;
        int firstUnused = 0;
        int unusedCount = 0;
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

    // Events (CVxStreamingFileWriter.cpp).
    void startUp();
    void onStartEvent(const CVxFileWriterStartEvent& event);
    void onSyncRequest(CVxStreamingSyncRequestEvent& request);
    void onSourceFailure();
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
    // The writer is released before its file is deleted, so that nothing writes into it afterwards.
    void releaseWriter(bool deleteFile);
    void stopRun(bool cancel);
    void resetRun();
    void reportError();
    void reportCompletion(bool cancelled);
    void reportProgress(std::int32_t value, bool hundredths);
    void reportProgressAt(std::int64_t time);
    void postStatus(std::int32_t status, std::int64_t value, std::int64_t value2);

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
    // Copies the leftover and queued buffers into out from its start; the count copied, the time of
    // the first sample in *time.
    int fillAudioFrame(IVxAudioSamples* out, std::int64_t* time);
    bool endsAfterRequest(std::int64_t time) const;
    bool sendAudio(IVxAudioSamples* samples, std::int64_t time);
    VxResult sendAudioToWriter(IVxAudioSamples* samples, std::int64_t time);
    void noteAudioWritten(std::int64_t time);

    // Queues and the end of the streams (_queues.cpp).
    bool hasVideoStream() const;
    bool hasAudioStream() const;
    bool isRecording() const;
    bool writeQueued(bool drainVideo, bool drainAudio);
    bool writeUntilDone(bool video, bool flush);
    void onStreamEnded(bool video);
    void returnQueuedCredits();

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

    std::deque<SQueued<IVxVideoFrame>> m_videoQueue;
    std::deque<SQueued<IVxAudioSamples>> m_audioQueue;
    std::int64_t m_lastVideoWritten = kUnset;
    std::int64_t m_lastAudioEndWritten = kUnset;
    SAudioLeftover m_leftover;
};
