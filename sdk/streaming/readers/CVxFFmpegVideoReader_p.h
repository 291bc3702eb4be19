#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFFMpegInterrupt_p.h"
#include "CVxSettingsMap.h"
#include "CVxVideoFileReaderBase_p.h"
#include "VxFFMpegPointers_p.h"
#include "VxStreamTime.h"

#include <cstdint>
#include <deque>
#include <memory>

class CVxDecodeFrameWorker;
class CVxFFmpegVideoReaderFactory;
class CVxThread;
struct AVCodecContext;
struct AVCodecDescriptor;
struct AVFormatContext;
struct AVStream;

// The software video reader: FFmpeg demuxes and decodes one file's best video stream on the
// caller's thread and frames come out as host frames over the decoded pictures. It lives on the
// thread of its video source and takes no lock; the backward decode worker uses the demuxer and
// the decoder on its own thread only while a segment runs, and the reader resets the worker (which
// waits for it) before it touches them itself.
class CVxFFmpegVideoReader : public CVxVideoFileReaderBase {
public:
    // The factory must outlive the reader.
    CVxFFmpegVideoReader(CVxFFmpegVideoReaderFactory* factory, const CVxSettingsMap& settings);

    // Opens the file; false (logged) leaves the reader closed.
    bool openFile(const CVxString& path, const SVxAVFileInfo* fileInfo);
    // Decodes ahead to the "preload-time" setting, when it is present.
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

    // Used by the backward decode worker while it decodes a segment.
    enum DecodeMode { DecodeNormal = 0, SkipNonReference = 1, KeyFramesOnly = 2, ResumeAtKeyFrame = 3 };
    // The next decoded frame, or null at the end or on failure.
    CVxAVFrame decodeOneFrame(std::int64_t target, DecodeMode* mode, std::int64_t* keyPacketTime);
    // Flushes the decoder and seeks to the key frame before t; false when both seeks failed.
    bool seekToKeyFrameBefore(std::int64_t t);
    // The stream's time base and start offset, for the worker's times.
    std::int64_t toMicroseconds(std::int64_t ts) const;
    std::int64_t streamStartOffset() const { return m_startOffset; }
    // Index entries of the stream: the duration of the first group of pictures, or VxNoStreamTime.
    std::int64_t firstGopDuration() const;
    const CVxString& path() const { return m_path; }

private:
    ~CVxFFmpegVideoReader() override;

    enum class EDecodeResult { Success, Failure, Interrupted };
    struct SCue {
        std::int64_t time;
        bool skippable;
    };

    bool openInput(const CVxString& path);
    bool findVideoStream(const SVxAVFileInfo* fileInfo);
    bool openDecoder();
    void closeFile();

    std::int64_t toStreamTime(std::int64_t microseconds) const;
    std::int64_t streamDuration() const;
    std::int64_t frameDurationAt(std::int64_t t) const;
    std::int64_t frameTimeOf(const AVFrame& frame, std::int64_t fallback) const;
    static bool isKeyFrame(const AVFrame& frame);
    bool decoderHasDelay() const;
    void flushDecoder();
    void drainOnReadFailure();
    // The decoder's next frame; null with FFmpeg's code in result when there is none.
    CVxAVFrame receiveFrame(int* result);

    bool readPacket(AVPacket* packet, bool logEndOfFile);
    bool dropPacket(const AVPacket& packet, std::int64_t packetTime, std::int64_t target, DecodeMode* mode);
    bool isNonReferenceSlice(const AVPacket& packet) const;
    bool seekStream(std::int64_t ts, int flags, bool flush);
    bool seekAndSendKeyFrame(std::int64_t target, std::int64_t time, int flags);
    // What one seek may still read before it gives up: a damaged file can make the search for a
    // key frame read it over and over, or read on without end past the target.
    struct SSeekBudget {
        std::int64_t packets;
        std::int64_t bytesPastTarget;
    };
    VxResult sendKeyFrameNotAfter(std::int64_t ts, SSeekBudget* budget);
    bool seekBeforeDecoding(std::int64_t t);
    EDecodeResult decodeTo(std::int64_t t, std::int64_t tolerance, unsigned flags, bool useInterrupt);
    EDecodeResult decodeToWithDirection(std::int64_t t, std::int64_t tolerance, unsigned flags);
    void replaceCurrentFrame(CVxAVFrame frame, std::int64_t time);
    void resetWorker();
    void destroyWorker();
    bool interruptRequested() const;

    VxResult convertFrame(AVFrame* frame, std::int64_t time, int rotation, int field, IVxVideoFrame** out);
    int firstField() const;
    int secondField() const;

    CVxFFmpegVideoReaderFactory* m_factory;
    CVxSettingsMap m_settings;
    bool m_open = false;
    CVxString m_path;
    bool m_convertHighBitDepth = true;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_customIO;
    CVxFFMpegInterrupt m_networkInterrupt;
    AVFormatContext* m_formatContext = nullptr;
    AVStream* m_stream = nullptr;
    std::int64_t m_startOffset = 0;
    bool m_intraOnly = false;
    const AVCodecDescriptor* m_codecDescriptor = nullptr;
    AVCodecContext* m_codecContext = nullptr;
    // Known once the decoder is open; the worker may be decoding when a frame is converted.
    bool m_decoderHasAlpha = false;
    SVxAVFileInfo m_fileInfo = {};
    std::int64_t m_keyInterval = 1000000;
    std::int64_t m_preloadTime = VxNoStreamTime;
    std::int64_t m_lastRequestTime = VxNoStreamTime;
    std::int64_t m_lastRequestFrameTime = VxNoStreamTime;
    CVxAVFrame m_currentFrame;
    std::int64_t m_currentTime = VxNoStreamTime;
    std::int64_t m_lagOffset = 0;
    bool m_pendingFrame = false;
    bool m_secondFieldDone = false;
    bool m_draining = false;
    std::int64_t m_lastKeyFrameTime = VxNoStreamTime;
    std::int64_t m_lastKeyPacketTime = VxNoStreamTime;
    std::int64_t m_lastSentPacketPts = VxNoStreamTime;
    std::deque<SCue> m_cues;
    std::unique_ptr<CVxDecodeFrameWorker> m_worker;
    std::unique_ptr<CVxThread> m_workerThread;
};
