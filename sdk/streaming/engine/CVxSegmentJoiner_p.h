#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "VxResult.h"

#include <cstdint>
#include <functional>
#include <vector>

struct AVFormatContext;
struct AVPacket;
struct AVStream;

// Joins the finished segments of a resumable compile into one MP4 file without re-encoding. Every
// segment's times start at its own beginning, which is where the segment before it ended: the end of
// its video, or of its sound where there is no video. The packets are copied in order with their
// times moved there, so the output plays as if it had been written in one run. Each segment but the
// first leaves out what lies before its beginning (the priming packets its audio encoder started
// with), which would otherwise overlap the sound of the segment before. Every segment must hold the
// first one's streams in the same codecs. A failed or interrupted join removes what it wrote.
//
// Threads: the caller's, for the whole join; the stop check is asked before every packet.
class CVxSegmentJoiner {
public:
    // Given the share of the output written so far, from 0 to 1.
    using ProgressCallback = std::function<void(double share)>;
    using StopCheck = std::function<bool()>;

    CVxSegmentJoiner(ProgressCallback progress, StopCheck stopRequested);
    ~CVxSegmentJoiner();
    CVxSegmentJoiner(const CVxSegmentJoiner&) = delete;
    CVxSegmentJoiner& operator=(const CVxSegmentJoiner&) = delete;

    // VxResultSuccess; VxResultInterrupted once the stop check said so; VxResultFailure after an
    // error record. With noAudio only the video goes out. The settings' "optimize-for-network-use"
    // puts the index at the front of the file.
    VxResult join(const std::vector<CVxString>& segments, const CVxString& outputPath, const CVxSettingsMap& settings,
        bool noAudio);

private:
    // One open segment.
    class CInput;
    // A stream of the output and where it ends so far, in microseconds of the output.
    struct SStream {
        AVStream* output = nullptr;
        bool video = false;
        // The stream's index in the segment being copied.
        int inputIndex = -1;
        std::int64_t end = 0;
    };

    VxResult joinSegments(const std::vector<CVxString>& segments, const CVxSettingsMap& settings, bool noAudio);
    bool openOutput();
    bool addStreams(const CInput& first, bool noAudio);
    bool writeHeader(const CInput& first, const CVxSettingsMap& settings);
    // Finds the output's streams in the segment.
    bool mapStreams(const CInput& input);
    VxResult copySegment(CInput& input, std::size_t index, std::size_t count);
    // Moves the packet's times to the segment's place in the output and writes it; when joining a
    // later segment, leaves out a packet from before the segment's beginning.
    bool copyPacket(AVPacket* packet, SStream& stream, const AVStream& source, bool joining);
    // Frees the output; with remove its file goes too.
    void closeOutput(bool remove);

    const ProgressCallback m_progress;
    const StopCheck m_stopRequested;
    CVxString m_outputPath;
    AVFormatContext* m_output = nullptr;
    // The video stream first, when there is one, then the audio streams in the first segment's order.
    std::vector<SStream> m_streams;
    // Where the segment being copied begins in the output, in microseconds.
    std::int64_t m_segmentStart = 0;
};
