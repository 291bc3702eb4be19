#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFFMpegInterrupt_p.h"
#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "VxResult.h"

extern "C" {
#include <libavutil/rational.h>
}

#include <cstdint>
#include <memory>
#include <vector>

struct AVCodecParameters;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

// The packets of one input of a passthrough join, as they lie in the file: its best video stream
// and its audio streams (the first of them the join's sound), read from a seek position on.
//
// Threads: used by one thread at a time.
class CVxPassthroughDemuxer {
public:
    CVxPassthroughDemuxer() = default;
    ~CVxPassthroughDemuxer();

    CVxPassthroughDemuxer(const CVxPassthroughDemuxer&) = delete;
    CVxPassthroughDemuxer& operator=(const CVxPassthroughDemuxer&) = delete;

    // Opens the file and seeks to start (microseconds). The information of an earlier probe is taken
    // when given; without it FFmpeg analyses the streams. False, after an error record for the
    // failures FFmpeg reports, for an empty path, a file that does not open, a listed video stream
    // without codec parameters and a file with neither video nor audio.
    bool open(const CVxString& path, const SVxAVFileInfo* info, std::int64_t start);
    void close();

    // Moves to the key frame at or before time (microseconds), the one after it when there is
    // none before; false when neither is found.
    bool seek(std::int64_t time);
    // The next packet of any stream; VxResultEndOfStream at the end and on every read failure.
    VxResult read(AVPacket* packet);
    // The presentation time (microseconds) of the first video key frame at or after time, found by
    // seeking there and reading on; false at the end of the file or without video. firstFrameTime
    // gets the earliest frame shown at or after time, which is the key frame's unless frames come
    // between the two.
    bool findKeyFrameAtOrAfter(std::int64_t time, std::int64_t* keyFrameTime, std::int64_t* firstFrameTime);
    // How much later than its decoding time the next video packet is shown (microseconds), read
    // on from where the demuxer stands; false at the end of the file or without video.
    bool readVideoDecodingDelay(std::int64_t* delay);

    const SVxAVFileInfo& info() const { return m_info; }
    // Audio streams count in file order, n from 0. Null without the stream.
    const AVCodecParameters* videoCodecParameters() const;
    const AVCodecParameters* audioCodecParameters(int n = 0) const;
    // -1 without the stream.
    int videoStreamIndex() const;
    int audioStreamIndex(int n = 0) const;
    // Which audio stream the file's stream is; -1 for any other.
    int audioStreamNumber(int streamIndex) const;
    int audioStreamCount() const { return int(m_audioStreams.size()); }
    // 1/1 without the stream.
    AVRational videoTimeBase() const;
    AVRational audioTimeBase(int n = 0) const;

private:
    bool takeStreamInfo(const SVxAVFileInfo* info);
    bool chooseStreams();

    bool m_opened = false;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_io;
    CVxFFMpegInterrupt m_networkInterrupt;
    CVxString m_path;
    AVFormatContext* m_context = nullptr;
    AVStream* m_videoStream = nullptr;
    std::vector<AVStream*> m_audioStreams;
    // The video stream's start time when it lies beyond 10 s, which seeks allow for.
    std::int64_t m_videoStartOffset = 0;
    SVxAVFileInfo m_info {};
};
