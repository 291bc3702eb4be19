#include "CVxSegmentJoiner_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kJoinerIOBufferSize = 32768;
// Times beyond a century are taken for damage, and keep the sums below from overflowing.
constexpr std::int64_t kLongestTime = std::int64_t(1) << 52;

std::int64_t microsecondsOf(std::int64_t value, AVRational timeBase)
{
    if (value == AV_NOPTS_VALUE)
        return AV_NOPTS_VALUE;
    const std::int64_t time = av_rescale_q(value, timeBase, kVxAVMicroseconds);
    return time > -kLongestTime && time < kLongestTime ? time : AV_NOPTS_VALUE;
}

// A packet without a duration lasts one frame of its stream.
std::int64_t durationOf(const AVPacket& packet, const AVStream& stream)
{
    const std::int64_t duration = microsecondsOf(packet.duration, stream.time_base);
    if (duration > 0 && duration != AV_NOPTS_VALUE)
        return duration;
    const AVCodecParameters& codec = *stream.codecpar;
    if (codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.frame_size > 0 && codec.sample_rate > 0)
        return av_rescale(codec.frame_size, 1000000, codec.sample_rate);
    if (stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0)
        return av_rescale_q(1, av_inv_q(stream.avg_frame_rate), kVxAVMicroseconds);
    return 1;
}

// The nth stream of the type in the file; -1 when there is none.
int nthStreamOf(const AVFormatContext& context, AVMediaType type, std::size_t n)
{
    std::size_t seen = 0;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        if (context.streams[i]->codecpar->codec_type == type && seen++ == n)
            return int(i);
    }
    return -1;
}

bool copyStreamSideData(const AVStream& source, AVStream* target)
{
    for (int i = 0; i < source.nb_side_data; ++i) {
        const AVPacketSideData& data = source.side_data[i];
        std::uint8_t* copy = av_stream_new_side_data(target, data.type, data.size);
        if (!copy)
            return false;
        std::memcpy(copy, data.data, data.size);
    }
    return true;
}

} // namespace

// The segment is read as a path through the SDK's file IO, never as a URL.
class CVxSegmentJoiner::CInput {
public:
    explicit CInput(const CVxString& path)
        : m_path(path)
    {
    }
    ~CInput() { avformat_close_input(&m_context); }
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    bool open()
    {
        m_io = VxCreateFileFFMpegIO(m_path, false, kJoinerIOBufferSize);
        if (!m_io)
            return false;
        m_context = avformat_alloc_context();
        if (!m_context || !m_io->installOnFormatContext(m_context))
            return false;
        const int opened = avformat_open_input(&m_context, "", nullptr, nullptr);
        if (opened < 0) {
            CVxMessageLogger().error() << "avformat_open_input() for " << m_path << " failed due to "
                                       << VxAVErrorText(opened);
            return false;
        }
        return true;
    }

    const CVxString& path() const { return m_path; }
    AVFormatContext* context() const { return m_context; }
    // The length of the segment in microseconds; 0 when the file does not tell.
    std::int64_t duration() const { return m_context->duration > 0 ? m_context->duration : 0; }

private:
    const CVxString m_path;
    // Released after the context, which reads through it.
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_io;
    AVFormatContext* m_context = nullptr;
};

CVxSegmentJoiner::CVxSegmentJoiner(ProgressCallback progress, StopCheck stopRequested)
    : m_progress(std::move(progress))
    , m_stopRequested(std::move(stopRequested))
{
}

CVxSegmentJoiner::~CVxSegmentJoiner()
{
    closeOutput(false);
}

VxResult CVxSegmentJoiner::join(
    const std::vector<CVxString>& segments, const CVxString& outputPath, const CVxSettingsMap& settings, bool noAudio)
{
    m_outputPath = outputPath;
    m_streams.clear();
    const VxResult joined = joinSegments(segments, settings, noAudio);
    if (joined < 0) {
        closeOutput(true);
        return joined;
    }
    const int trailer = av_write_trailer(m_output);
    if (trailer < 0) {
        CVxMessageLogger().error() << "av_write_trailer() failed for " << m_outputPath
                                   << ", error string=" << VxAVErrorText(trailer);
    }
    closeOutput(trailer < 0);
    return trailer < 0 ? VxResultFailure : VxResultSuccess;
}

VxResult CVxSegmentJoiner::joinSegments(
    const std::vector<CVxString>& segments, const CVxSettingsMap& settings, bool noAudio)
{
    const CVxMessageLogger log;
    if (segments.empty()) {
        log.error("No segment to join!");
        return VxResultFailure;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        CInput input(segments[i]);
        if (!input.open()) {
            log.error() << "Failed to open file :" << segments[i];
            return VxResultFailure;
        }
        if (i == 0 && (!openOutput() || !addStreams(input, noAudio) || !writeHeader(input, settings)))
            return VxResultFailure;
        if (!mapStreams(input))
            return VxResultFailure;
        m_segmentStart = m_streams.front().end;
        const VxResult copied = copySegment(input, i, segments.size());
        if (copied != VxResultSuccess)
            return copied;
    }
    return VxResultSuccess;
}

bool CVxSegmentJoiner::openOutput()
{
    const CVxMessageLogger log;
    // The file protocol only: the output is a path, whatever it looks like.
    CVxByteArray url("file:");
    url.append(m_outputPath.toUtf8());
    const int allocated = avformat_alloc_output_context2(&m_output, nullptr, "mp4", url.constData());
    if (allocated < 0) {
        log.error() << "avformat_alloc_output_context2() failed for " << m_outputPath
                    << ", error string=" << VxAVErrorText(allocated);
        return false;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avio_open2(&m_output->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        log.error() << "avio_open() failed for " << m_outputPath << ", error string=" << VxAVErrorText(opened);
        return false;
    }
    // The second pass of "faststart" opens the file again the same way.
    m_output->protocol_whitelist = av_strdup("file");
    return true;
}

bool CVxSegmentJoiner::addStreams(const CInput& first, bool noAudio)
{
    const AVFormatContext& context = *first.context();
    const int video = av_find_best_stream(first.context(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    std::vector<std::pair<int, bool>> sources;
    if (video >= 0)
        sources.emplace_back(video, true);
    for (std::size_t n = 0; !noAudio && nthStreamOf(context, AVMEDIA_TYPE_AUDIO, n) >= 0; ++n)
        sources.emplace_back(nthStreamOf(context, AVMEDIA_TYPE_AUDIO, n), false);
    if (sources.empty()) {
        CVxMessageLogger().error() << "No stream to join in " << first.path();
        return false;
    }
    for (const auto& [index, isVideo] : sources) {
        const AVStream& source = *context.streams[index];
        AVStream* stream = avformat_new_stream(m_output, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, source.codecpar) < 0
            || !copyStreamSideData(source, stream)) {
            CVxMessageLogger().error("Failed to add a stream to the joined file!");
            return false;
        }
        // The container chooses its own tag for the codec.
        stream->codecpar->codec_tag = 0;
        stream->time_base = source.time_base;
        stream->sample_aspect_ratio = source.sample_aspect_ratio;
        stream->avg_frame_rate = source.avg_frame_rate;
        m_streams.push_back({ stream, isVideo, -1, 0 });
    }
    return true;
}

bool CVxSegmentJoiner::writeHeader(const CInput& first, const CVxSettingsMap& settings)
{
    // The first segment carries the tags the writer gave every segment (creation time, description).
    av_dict_copy(&m_output->metadata, first.context()->metadata, 0);
    AVDictionary* options = nullptr;
    if (VxSettingBool(settings, "optimize-for-network-use"))
        av_dict_set(&options, "movflags", "faststart", 0);
    const int written = avformat_write_header(m_output, options ? &options : nullptr);
    av_dict_free(&options);
    if (written < 0) {
        CVxMessageLogger().error() << "avformat_write_header() failed for " << m_outputPath
                                   << ", error string=" << VxAVErrorText(written);
        return false;
    }
    return true;
}

bool CVxSegmentJoiner::mapStreams(const CInput& input)
{
    const AVFormatContext& context = *input.context();
    std::size_t audio = 0;
    for (SStream& stream : m_streams) {
        stream.inputIndex = stream.video ? av_find_best_stream(input.context(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                                         : nthStreamOf(context, AVMEDIA_TYPE_AUDIO, audio++);
        if (stream.inputIndex < 0
            || context.streams[stream.inputIndex]->codecpar->codec_id != stream.output->codecpar->codec_id) {
            CVxMessageLogger().error() << "The streams of " << input.path() << " differ from the first segment's!";
            return false;
        }
    }
    return true;
}

VxResult CVxSegmentJoiner::copySegment(CInput& input, std::size_t index, std::size_t count)
{
    const CVxMessageLogger log;
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return VxResultOutOfMemory;
    const std::unique_ptr<AVPacket, void (*)(AVPacket*)> held(packet, [](AVPacket* p) { av_packet_free(&p); });
    for (;;) {
        if (m_stopRequested()) {
            log.warning("Joining the segments was interrupted.");
            return VxResultInterrupted;
        }
        const int read = av_read_frame(input.context(), packet);
        if (read == AVERROR_EOF)
            return VxResultSuccess;
        if (read < 0) {
            log.error() << "Failed to read " << input.path() << ": " << VxAVErrorText(read);
            return VxResultFailure;
        }
        const auto stream = std::find_if(m_streams.begin(), m_streams.end(),
            [packet](const SStream& s) { return s.inputIndex == packet->stream_index; });
        if (stream == m_streams.end()) {
            av_packet_unref(packet);
            continue;
        }
        if (!copyPacket(packet, *stream, *input.context()->streams[packet->stream_index], index > 0))
            return VxResultFailure;
        const std::int64_t duration = input.duration();
        const double withinSegment = duration > 0
            ? std::clamp(double(m_streams.front().end - m_segmentStart) / double(duration), 0.0, 1.0)
            : 0.0;
        m_progress((double(index) + withinSegment) / double(count));
    }
}

bool CVxSegmentJoiner::copyPacket(AVPacket* packet, SStream& stream, const AVStream& source, bool joining)
{
    std::int64_t pts = microsecondsOf(packet->pts, source.time_base);
    std::int64_t dts = microsecondsOf(packet->dts, source.time_base);
    if (pts == AV_NOPTS_VALUE)
        pts = dts;
    if (dts == AV_NOPTS_VALUE)
        dts = pts;
    if (pts == AV_NOPTS_VALUE) {
        av_packet_unref(packet);
        CVxMessageLogger().error("A segment holds a packet without a time!");
        return false;
    }
    if (joining && pts < 0) {
        av_packet_unref(packet);
        return true;
    }
    const std::int64_t duration = durationOf(*packet, source);
    packet->pts = pts + m_segmentStart;
    packet->dts = dts + m_segmentStart;
    packet->duration = duration;
    stream.end = std::max(stream.end, packet->pts + duration);
    av_packet_rescale_ts(packet, kVxAVMicroseconds, stream.output->time_base);
    packet->stream_index = stream.output->index;
    packet->pos = -1;
    const int written = av_interleaved_write_frame(m_output, packet);
    if (written < 0) {
        CVxMessageLogger().error() << "av_interleaved_write_frame() failed for " << m_outputPath << ": "
                                   << VxAVErrorText(written);
        return false;
    }
    return true;
}

void CVxSegmentJoiner::closeOutput(bool remove)
{
    if (!m_output)
        return;
    // A file that did not open is not this join's to remove.
    const bool opened = m_output->pb;
    avio_closep(&m_output->pb);
    avformat_free_context(m_output);
    m_output = nullptr;
    if (remove && opened)
        CVxFile::remove(m_outputPath);
}
