#pragma once

#include "CVxAudioMuteDetector_p.h"
#include "CVxLightUnknown.h"
#include "CVxObject.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioSamplesAllocator.h"
#include "VxFileConvertEvents_p.h"
#include "VxRepackAudioFrame.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

class CVxFileConvertEngineWorker;

// The last stage of a convert engine: it opens the output of a run through the FFmpeg file writer
// or the PCM file writer, chooses the writer's input pixel format, sample format and channel
// count, converts audio buffers to the output format and regroups them into the writer's audio
// frame size, interleaves audio and video by time, limits the frame rate, reports progress in
// ten-thousandths and silent stretches of mono audio, and closes the output. Every frame and
// buffer it gets gives the worker its credit back once it has been handed to the writer or
// dropped. Topics: events, start, close and the end of a run (CVxFileConvertEngineWriter.cpp),
// video and the interleaving (_queues.cpp), audio (_audio.cpp).
//
// Threads: it lives on "File Writer Thread". The worker may call setStopping and
// inputPixelFormat from its own thread.
class CVxFileConvertEngineWriter : public CVxObject, public IVxAVFileWriterCallback {
public:
    explicit CVxFileConvertEngineWriter(CVxFileConvertEngineWorker* worker);
    ~CVxFileConvertEngineWriter() override;

    // While set, frames and buffers that arrive go back at once.
    void setStopping(bool stopping) { m_stopping.store(stopping, std::memory_order_release); }
    // The pixel format the writer takes, -1 while no output is open.
    int inputPixelFormat() const { return m_inputPixelFormat.load(std::memory_order_acquire); }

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

    // Start, close and the end of a run (CVxFileConvertEngineWriter.cpp).
    void onStart(const SVxFileConvertOutput& output);
    bool startOutput(const SVxFileConvertOutput& output);
    bool createWriter(const SVxFileConvertOutput& output);
    bool addStreams(const SVxFileConvertOutput& output);
    bool addVideoStream(const SVxFileConvertOutput& output);
    bool addAudioStream(const SVxFileConvertOutput& output);
    void readChannelMap(const CVxSettingsMap& settings);
    void onRequest(CVxFileConvertEngineRequest* request);
    void closeUnreported();
    void releaseWriterAndDeleteOutput();
    void reset();
    void fail();
    bool isOpen() const { return bool(m_writer); }
    bool isStopping() const { return m_stopping.load(std::memory_order_acquire); }
    bool hasVideo() const { return !(m_flags & VxConvertWriterNoVideo); }
    bool hasAudio() const { return !(m_flags & VxConvertWriterNoAudio); }

    // Video and the interleaving (_queues.cpp).
    void onVideoFrame(IVxVideoFrame* frame, std::int64_t time);
    void onStreamEnded(bool video);
    bool drain(bool endOfVideo, bool flush);
    bool audioGoesFirst() const;
    bool writeNextVideoFrame();
    void reportProgressAt(std::int64_t time);
    void finishOutput();

    // Audio (_audio.cpp).
    void onAudioSamples(IVxAudioSamples* samples, std::int64_t time);
    CVxComPtr<IVxAudioSamples> convertAudio(IVxAudioSamples* samples);
    bool canWriteAudio(bool flush) const;
    // Writes one buffer of the audio frame size: the next queued one when it has that size, else
    // one regrouped from the carry-over and the queue, filled up with silence when they run short.
    bool writeNextAudio();
    CVxComPtr<IVxAudioSamples> regroupAudio(std::int64_t* time);
    bool sendAudio(IVxAudioSamples* samples, std::int64_t time);

    CVxFileConvertEngineWorker* const m_worker;
    std::atomic<bool> m_stopping { false };
    std::atomic<int> m_inputPixelFormat { -1 };

    CVxString m_path;
    // The output is the run's to delete when the run does not complete.
    bool m_outputOwned = false;
    std::uint32_t m_flags = 0;
    std::int64_t m_timeOffset = 0;
    std::int64_t m_duration = 0;
    std::int32_t m_progress = 0;
    CVxComPtr<IVxAVFileWriter> m_writer;
    int m_audioFrameSize = 0;
    std::int64_t m_audioFrameDuration = 0;
    SVxAudioResolution m_audioFormat;
    std::int64_t m_minimumFrameInterval = 0;
    std::int64_t m_nextFrameTime = 0;

    std::deque<SQueued<IVxVideoFrame>> m_videoQueue;
    std::deque<SQueued<IVxAudioSamples>> m_audioQueue;
    SVxAudioLeftover m_leftover;
    // Source channel of each output channel; empty for the default mixing.
    std::vector<std::uint32_t> m_channelMap;
    std::int64_t m_lastVideoTime = kUnset;
    std::int64_t m_lastAudioEnd = kUnset;
    bool m_videoEnded = false;
    bool m_audioEnded = false;
    bool m_failureReported = false;

    CVxComPtr<IVxAudioSamplesAllocator> m_audioAllocator;
    CVxComPtr<IVxAudioEffectResourceManager> m_audioResources;
    CVxComPtr<IVxAVFileWriterFactory> m_ffmpegFactory;
    CVxAudioMuteDetector m_muteDetector;
};
