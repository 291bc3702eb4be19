#pragma once

#include "CVxSettingsMap.h"
#include "CVxVideoFileReaderBase_p.h"
#include "CVxWebSliceContext_p.h"
#include "CVxWebVideoReaderFactory_p.h"
#include "VxFFMpegPointers_p.h"
#include "VxStreamTime.h"

#include <cstdint>

// The video reader of a web playlist: it decodes the asset slice by slice through its slice
// context and hands out frames at asset times, a slice's frames placed at the slice's start plus
// their distance from the slice's stream start. Waits for slices end with VxResultNoDataYet when
// they are abandoned.
//
// Threads: used by one thread at a time (its pool hands it to one user); no lock. It blocks that
// thread while a slice downloads: interruptibly for getVideoFrameAtTime, not for sequential reads.
class CVxWebVideoReader : public CVxVideoFileReaderBase {
public:
    CVxWebVideoReader(CVxWebVideoReaderFactory* factory, const CVxSettingsMap& settings);

    // False (logged) leaves the reader closed.
    bool open(const CVxString& path, const SVxAVFileInfo* fileInfo);
    // Decodes ahead to the "preload-time" setting, when it holds one.
    void preload();

    int getVideoStreamCount() override;
    VxResult getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out) override;
    VxResult getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance, const SVxVideoResolution& resolution,
        int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out) override;
    VxResult seek(std::int64_t time, std::int64_t tolerance, int reserved, unsigned flags) override;
    VxResult getNextVideoFrame(const SVxVideoResolution& resolution, int rotation, const SVxVideoReadRequest* request,
        IVxVideoFrame** out) override;
    VxResult addCueTime(std::int64_t time, bool skippable) override;
    int getCapabilities() override;

private:
    ~CVxWebVideoReader() override;

    bool isOpen() const { return m_context.isOpen(); }
    const SVxAVFileInfo& fileInfo() const { return m_context.fileInfo(); }
    void close();
    void forgetLastRequest();
    VxResult handOut(AVFrame* frame, std::int64_t time, int rotation, IVxVideoFrame** out);
    std::int64_t frameDuration() const;
    // The asset time of a decoded frame of the current slice; fallback when it has no time.
    std::int64_t assetTimeOf(const AVFrame& frame, std::int64_t fallback) const;
    void replaceCurrentFrame(CVxAVFrame frame, std::int64_t time);

    // Decoding (CVxWebVideoReader_decode.cpp).
    VxResult decodeToTime(std::int64_t time, std::int64_t tolerance, bool interruptible, bool prefetch, unsigned flags);
    VxResult seekSliceTo(std::int64_t time);
    VxResult seekWithoutIndex(std::int64_t target);
    bool seekStream(std::int64_t ts);
    VxResult sendFirstKeyPacket(std::int64_t target);
    CVxAVFrame readNextFrame();
    CVxAVFrame drainFrame();

    CVxComPtr<CVxWebVideoReaderFactory> m_factory;
    const CVxSettingsMap m_settings;
    CVxWebSliceContext m_context { true };
    std::int64_t m_forwardWindow = 1000000;
    std::int64_t m_preloadPosition = VxNoStreamTime;
    std::int64_t m_lastRequestTime = VxNoStreamTime;
    std::int64_t m_lastAnswerTime = VxNoStreamTime;
    CVxAVFrame m_currentFrame;
    int m_frameSlice = -1;
    std::int64_t m_frameTime = VxNoStreamTime;
    bool m_holdFrame = false;
    std::int64_t m_skipClock = 0;
};
