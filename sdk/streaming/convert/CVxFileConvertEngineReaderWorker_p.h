#pragma once

#include "CVxLightUnknown.h"
#include "CVxObject.h"
#include "CVxSettingsMap.h"
#include "IVxAudioFileReader.h"
#include "IVxVideoFileReader.h"
#include "SVxVideoResolution.h"

#include <atomic>
#include <cstdint>

class CVxFileConvertEngineRequest;
class CVxFileConvertEngineWorker;
class CVxFileConvertReaderStartEvent;

// One of the two readers of a convert worker: it decodes a range of the source (video, or audio
// from the source or from the PCM cache) one frame or buffer per VxConvertEventReadNext, each after
// taking a credit of the worker, and posts what it read to the worker. Topics: events, start and
// stop (CVxFileConvertEngineReaderWorker.cpp), video reads (_video.cpp), audio reads (_audio.cpp).
//
// Threads: it lives on "Video File Reader Thread" or "Audio File Reader Thread" and talks to the
// worker by posted events only. StartReader and setPaused may be called from any thread.
class CVxFileConvertEngineReaderWorker : public CVxObject {
public:
    enum EKind : int { Audio = 0, Video = 1 };

    CVxFileConvertEngineReaderWorker(CVxFileConvertEngineWorker* owner, EKind kind);
    ~CVxFileConvertEngineReaderWorker() override;

    // Reads [start, end) of the path; flags are EVxFileConvertReadFlag bits.
    void StartReader(const CVxString& path, std::int64_t start, std::int64_t end, std::uint32_t flags,
        const CVxSettingsMap& settings);
    // A paused reader reads nothing; the worker pauses it while it stops it.
    void setPaused(bool paused) { m_paused.store(paused, std::memory_order_release); }

protected:
    void customEvent(CVxEvent* event) override;

private:
    void onStart(const CVxFileConvertReaderStartEvent& event);
    bool startVideo(const CVxFileConvertReaderStartEvent& event);
    bool startAudio(const CVxFileConvertReaderStartEvent& event);
    void onRequest(CVxFileConvertEngineRequest* request);
    void readNext();
    bool takeCredit();
    void returnCredit();
    // 0 (posted), VxConvertReadEnded, or an end code of the run.
    std::int32_t readVideoFrame();
    std::int32_t readAudioSamples();
    // The next buffer, small ones merged up to 1024 samples or more; null at the end of the stream
    // or on failure, with the reader's result.
    CVxComPtr<IVxAudioSamples> nextMergedSamples(VxResult* result);
    std::int32_t padWithSilence();

    CVxFileConvertEngineWorker* const m_owner;
    const EKind m_kind;
    std::atomic<bool> m_paused { false };
    bool m_idle = true;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
    bool m_reverse = false;
    bool m_lastSegment = false;
    bool m_firstPending = false;
    bool m_endReported = false;
    bool m_endOfRange = false;
    std::int64_t m_lastVideoTime = 0;
    // Audio: where the next samples start, the stream and the last buffer's shape.
    std::int64_t m_nextAudioTime = 0;
    int m_sampleRate = 44100;
    int m_channels = 2;
    int m_sampleFormat = 1;
    int m_lastSampleCount = 1024;
    SVxVideoResolution m_imageSpec;
    CVxComPtr<IVxVideoFileReader> m_videoReader;
    CVxComPtr<IVxAudioFileReader> m_audioReader;
};
