#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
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

// The output of a passthrough join: copied packets muxed into one file, with a video stream and
// audio streams made from the first input's codec parameters. The header goes out with
// the first packet; finish writes the trailer when it did.
//
// Threads: used by one thread at a time.
class CVxPassthroughMuxer {
public:
    // The settings give "optimize-for-network-use", "creation-time" and "metadata description".
    explicit CVxPassthroughMuxer(const CVxSettingsMap& settings);
    ~CVxPassthroughMuxer();

    CVxPassthroughMuxer(const CVxPassthroughMuxer&) = delete;
    CVxPassthroughMuxer& operator=(const CVxPassthroughMuxer&) = delete;

    // Prepares the container: MP4 when forced, else the format the path's name suggests; ":/"
    // paths are written through the SDK's files. False after an error record.
    bool open(const CVxString& path, bool forceMp4);
    // rotation: the display rotation code (1 = 90, 2 = 180, 3 = 270 degrees clockwise).
    // VxResultNotOpen without a container or parameters, VxResultFailure for a second video stream.
    VxResult addVideoStream(const AVCodecParameters* parameters, std::int32_t rotation);
    // VxResultNotOpen without a container or parameters, VxResultFailure for a codec FFmpeg cannot
    // encode (a stream of it could not be described).
    VxResult addAudioStream(const AVCodecParameters* parameters);
    bool hasVideoStream() const { return m_videoStream != nullptr; }
    bool hasAudioStream() const { return !m_audioStreams.empty(); }
    int audioStreamCount() const { return int(m_audioStreams.size()); }

    // Writes a packet whose times and duration are in timeBase; an empty packet is skipped. VxResultNotOpen when
    // the container is not open or its header cannot be written, VxResultInvalidArgument without
    // a video stream, VxResultNullPointer for a null packet, VxResultFailure when FFmpeg refuses.
    VxResult writeVideoPacket(AVPacket* packet, AVRational timeBase);
    // The same for the nth audio stream, in the order they were added; VxResultFailure without it,
    // VxResultOutOfMemory for a null packet.
    VxResult writeAudioPacket(AVPacket* packet, AVRational timeBase, int n = 0);

    // Writes the trailer when the header went out (its failure is not reported) and closes.
    void finish();
    // The output file was opened for writing, so that it holds what this muxer wrote.
    bool createdFile() const { return m_createdFile; }

private:
    VxResult writeHeader();
    void close();

    bool m_opened = false;
    bool m_headerWritten = false;
    bool m_createdFile = false;
    const CVxSettingsMap m_settings;
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_customIO;
    CVxString m_path;
    AVFormatContext* m_context = nullptr;
    AVStream* m_videoStream = nullptr;
    std::vector<AVStream*> m_audioStreams;
};
