#pragma once

#include "CVxFileWriterResampler_p.h"
#include "CVxObject.h"
#include "CVxReverseVideoSegments_p.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxAudioFileReaderFactory.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFileReaderFactory.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxAudioResolution.h"
#include "SVxVideoResolution.h"
#include "VxConvertOutputGeometry_p.h"
#include "VxcScaleImage.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class CVxFileConvertEngine;
class CVxFileConvertEngineReaderWorker;
class CVxFileConvertEngineWriter;
class CVxFileConvertEvent;
class CVxFileConvertEngineRequest;
class CVxThread;
struct SVxAVFileInfo;
struct SVxFileConvertTask;

// The worker of a convert engine: it takes the engine's tasks one at a time, starts each run
// (probe, output size and formats from the "convert_*" settings, the two reader workers and the
// writer stage), prepares every decoded frame for the writer, times the audio by counting samples,
// reverses video through the segment cache, and ends, restarts or cancels the run. Topics: the
// stages, credits and services of the readers (CVxFileConvertEngineWorker.cpp), the task
// lifecycle (_tasks.cpp), the start and stop of a run (_start.cpp), video (_video.cpp), audio
// (_audio.cpp).
//
// Threads: it lives on "file convert Engine Worker". Any thread may call ReportConvertEnd,
// setEndReported and the credit calls; the writer stage's thread calls ReportProgress,
// ReportMuteRange and setWriterErrorReason; the video reader's thread createVideoReader and the
// audio reader's thread createAudioReader. The current task is guarded by the worker's mutex.
class CVxFileConvertEngineWorker : public CVxObject, private IVxReverseSegmentsOwner {
public:
    // An empty cacheLocation gives the worker no cache folder: reversed tasks then fail to start.
    CVxFileConvertEngineWorker(CVxFileConvertEngine* owner, const CVxString& cacheLocation);
    ~CVxFileConvertEngineWorker() override;

    // Posts VxConvertEventRunEnded once per run; a writer error reason replaces a code up to 0xffff.
    void ReportConvertEnd(std::int32_t code, std::int64_t value, const CVxString& text);
    void setEndReported(bool reported) { m_endReported.store(reported, std::memory_order_release); }
    // Progress in ten-thousandths of the run; not during the audio-caching pass.
    void ReportProgress(std::int32_t tenThousandths);
    void ReportMuteRange(std::int64_t start, std::int64_t end);
    void setWriterErrorReason(std::int32_t reason) { m_writerErrorReason.store(reason, std::memory_order_release); }

    // Credits bound what is on its way from a reader to the file writer: 6 video frames and 14
    // audio buffers. take answers false, taking nothing, when none is left.
    bool takeVideoCredit() { return takeCredit(&m_videoCredits); }
    bool takeAudioCredit() { return takeCredit(&m_audioCredits); }
    // Gives a credit back; with readOn the reader is asked to read again.
    void returnVideoCredit(bool readOn);
    void returnAudioCredit(bool readOn);

    // Null (logged) when there is none; highBitDepth asks for 10-bit frames of 10-bit sources.
    CVxComPtr<IVxVideoFileReader> createVideoReader(const CVxString& path, bool highBitDepth);
    CVxComPtr<IVxAudioFileReader> createAudioReader(const CVxString& path);
    IVxAudioSamplesAllocator* audioAllocator() const { return m_audioAllocator.get(); }
    const CVxString& cacheFolder() const { return m_cacheFolder; }

protected:
    void customEvent(CVxEvent* event) override;

private:
    // What one run of a task is, as StartConvertFile worked it out.
    struct SRun {
        CVxString sourcePath;
        std::int64_t start = 0;
        std::int64_t end = 0;
        bool reverse = false;
        // EVxFileConvertReadFlag bits.
        std::uint32_t flags = 0;
        std::uint32_t writerFlags = 0;
        SVxVideoResolution output;
        SVxRational frameRate { 25, 1 };
        SVxAudioResolution audioFormat;
        SVxConvertCrop crop;
        bool cropComputed = false;
        // Microseconds of the output reached by the video (forward runs).
        std::int64_t outputTime = 0;
        std::int64_t samplesWritten = 0;
        bool videoFinished = false;
        // The video ended before the range did: the sound ends where the video does.
        bool videoRanOut = false;
        bool audioFinished = false;
        bool firstFrameBarrierDone = false;
        bool audioFromPcm = false;
        // The PCM cache that the run reads; empty when none.
        CVxString pcmCachePath;
    };

    static bool takeCredit(std::atomic<std::int32_t>* credits);

    // Task lifecycle (_tasks.cpp).
    void onTakeNextTask();
    void onRunEnded(std::int32_t code, std::int64_t value);
    void onRestartTask(std::int32_t code);
    void onCancelTask(std::int64_t taskId);
    void onStopRequest(CVxFileConvertEngineRequest* request);
    bool startCurrentTask(const CVxSettingsMap& settings);
    // Under the mutex: the current task ends with its code and the next one is asked for.
    void finishCurrentTask(std::int32_t code);

    // Start and stop of a run (_start.cpp).
    bool StartConvertFile(SVxFileConvertTask* task, CVxSettingsMap settings);
    bool checkPositions(const SVxAVFileInfo& info);
    void startVideo(const SVxAVFileInfo& info, const SVxFileConvertTask& task, CVxSettingsMap* settings);
    void startAudio(const SVxAVFileInfo& info, const SVxFileConvertTask& task, const CVxSettingsMap& settings);
    void StopConvert();

    // Video (_video.cpp).
    void onVideoFrame(IVxVideoFrame* frame, std::int64_t time, bool firstFrame);
    std::int32_t ProcessVideoFrame(IVxVideoFrame* frame, std::int64_t time, bool firstFrame);
    void endVideo() override;
    std::int32_t PreprocessVideoFrame(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out) override;
    void waitForWriterFormat();
    void startSegment(std::int64_t start, std::int64_t end, bool lastSegment) override;
    void writeVideoFrame(IVxVideoFrame* frame, std::int64_t outputTime, bool repeat) override;
    void releaseVideoCredit() override { returnVideoCredit(true); }
    std::int64_t videoOutputTime() const;

    // Audio (_audio.cpp).
    void onAudioSamples(IVxAudioSamples* samples, std::int64_t time);
    // Holds the buffer back while it is ahead of the video, then writes it or ends the sound.
    void ProcessAudioSample(IVxAudioSamples* samples, std::int64_t time);
    void writeOrEndAudio(IVxAudioSamples* samples, std::int64_t time);
    bool waitsForVideo(std::int64_t outputTime) const;
    // Goes on with the buffers that the video has passed, or all of them once it has ended.
    void releaseHeldAudio();
    void dropHeldAudio();
    void endAudio();
    CVxComPtr<IVxAudioSamples> resample(IVxAudioSamples* samples);

    CVxFileConvertEngine* const m_owner;
    const CVxString m_cacheFolder;

    std::mutex m_mutex;
    // Under m_mutex; changed on the worker's thread only.
    std::unique_ptr<SVxFileConvertTask> m_currentTask;

    std::atomic<std::int32_t> m_writerErrorReason { 0 };
    std::atomic<bool> m_endReported { false };
    bool m_stopped = false;
    std::atomic<std::int32_t> m_videoCredits { 6 };
    std::atomic<std::int32_t> m_audioCredits { 14 };

    CVxComPtr<IVxAudioSamplesAllocator> m_audioAllocator;
    CVxComPtr<IVxVideoFrameAllocator> m_videoAllocator;
    // The video reader's thread only.
    CVxComPtr<IVxVideoEffectResourceManager> m_videoResources;
    CVxComPtr<IVxVideoFileReaderFactory> m_videoReaderFactory;
    bool m_videoReaderFactoryFailed = false;
    // The audio reader's thread only.
    CVxComPtr<IVxAudioFileReaderFactory> m_audioReaderFactory;
    bool m_audioReaderFactoryFailed = false;

    SRun m_run;
    // Buffers (with their credits) and the end of the sound, in order, that came before the video
    // had passed their time.
    struct SHeldAudio {
        CVxComPtr<IVxAudioSamples> samples;
        std::int64_t time;
    };
    std::deque<SHeldAudio> m_heldAudio;
    CVxFileWriterResampler m_resampler;
    // The buffers the resampler was made for.
    SVxAudioResolution m_resamplerInput;
    VxcScaleContext m_scaleContext;
    CVxReverseVideoSegments m_reverse;

    std::unique_ptr<CVxFileConvertEngineReaderWorker> m_videoReader;
    std::unique_ptr<CVxThread> m_videoReaderThread;
    std::unique_ptr<CVxFileConvertEngineReaderWorker> m_audioReader;
    std::unique_ptr<CVxThread> m_audioReaderThread;
    std::unique_ptr<CVxFileConvertEngineWriter> m_writer;
    std::unique_ptr<CVxThread> m_writerThread;
};
