#include "CVxCafStreamReader_p.h"

#include "CVxCafFile.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxThreadCounts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <climits>

// Opening and closing; reading frames is in CVxCafStreamReader_decode.cpp and turning decoded
// frames into video frames in CVxCafStreamReader_wrap.cpp.

namespace {

constexpr int kCafIOBufferSize = 32768;
constexpr int kMaxCafDecoderThreads = 4;
// The key-frame interval is the widest of the first gaps between key frames.
constexpr int kMeasuredKeyFrameGaps = 10;

} // namespace

CVxCafStreamReader::CVxCafStreamReader(ERole role, const SVxRational& frameRate)
    : m_role(role)
    , m_frameRate(frameRate)
{
}

CVxCafStreamReader::~CVxCafStreamReader()
{
    close();
}

void CVxCafStreamReader::close()
{
    for (SWindowFrame& slot : m_window)
        slot = {};
    m_packet.reset();
    m_packetPending = false;
    m_decoder.reset();
    // The context does not own the custom IO and may read through it while it closes.
    avformat_close_input(&m_formatContext);
    m_io.reset();
    m_stream = nullptr;
}

bool CVxCafStreamReader::open(
    const CVxString& path, std::int64_t start, std::int64_t end, std::uint32_t payloadFlags, int openFlags)
{
    m_path = path;
    m_payloadFlags = payloadFlags;
    m_openFlags = openFlags;
    m_io = VxCreateFileRegionFFMpegIO(path, start, end, kCafIOBufferSize);
    m_formatContext = avformat_alloc_context();
    if (!m_io || !m_formatContext || !m_io->installOnFormatContext(m_formatContext)) {
        CVxMessageLogger().warning() << "CAF: avformat_open_input() failed due to:" << VxAVErrorText(AVERROR(EIO));
        close();
        return false;
    }
    const int opened = avformat_open_input(&m_formatContext, "", nullptr, nullptr);
    if (opened < 0) {
        CVxMessageLogger().warning() << "CAF: avformat_open_input() failed due to:" << VxAVErrorText(opened);
        close();
        return false;
    }
    const int index = av_find_best_stream(m_formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        CVxMessageLogger().warning("CAF: Failed to find video stream!");
        close();
        return false;
    }
    m_stream = m_formatContext->streams[index];
    measureKeyFrameInterval();
    if (openFlags & VxCafOpenHeaderOnly)
        return true;
    if (!openDecoder()) {
        close();
        return false;
    }
    return true;
}

std::int32_t CVxCafStreamReader::frameCount() const
{
    if (!m_stream || m_stream->nb_frames <= 0 || m_stream->nb_frames > INT_MAX)
        return 0;
    return std::int32_t(m_stream->nb_frames);
}

void CVxCafStreamReader::measureKeyFrameInterval()
{
    m_keyFrameInterval = 0;
    const int entries = avformat_index_get_entries_count(m_stream);
    if (frameCount() > 0 && entries > 0) {
        int previousKey = -1;
        int gaps = 0;
        for (int i = 0; i < entries && gaps < kMeasuredKeyFrameGaps; ++i) {
            if (!(avformat_index_get_entry(m_stream, i)->flags & AVINDEX_KEYFRAME))
                continue;
            if (previousKey >= 0) {
                m_keyFrameInterval = std::max(m_keyFrameInterval, i - previousKey);
                ++gaps;
            }
            previousKey = i;
        }
        if (m_keyFrameInterval == 0)
            m_keyFrameInterval = frameCount();
    }
    const AVRational frameDuration { m_frameRate.den, m_frameRate.num };
    m_forwardLimit = av_rescale_q(std::max(m_keyFrameInterval - 1, 0), frameDuration, m_stream->time_base);
}

bool CVxCafStreamReader::openDecoder()
{
    const AVCodecParameters* parameters = m_stream->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        CVxMessageLogger().warning("CAF: Failed to find decoder for '%s'!", avcodec_get_name(parameters->codec_id));
        return false;
    }
    m_decoder.reset(avcodec_alloc_context3(codec));
    if (!m_decoder) {
        CVxMessageLogger().warning("CAF: Failed to allocate decoder context!");
        return false;
    }
    if (avcodec_parameters_to_context(m_decoder.get(), parameters) < 0) {
        CVxMessageLogger().warning("CAF: avcodec_parameters_to_context() failed!");
        return false;
    }
    m_decoder->thread_count = 1;
    if (m_openFlags & VxCafOpenMultiThreaded) {
        const int caps = codec->capabilities;
        m_decoder->thread_count = std::min(int(VxGetProcessorCount()), kMaxCafDecoderThreads);
        const bool sliceOnly = !(caps & AV_CODEC_CAP_FRAME_THREADS) && (caps & AV_CODEC_CAP_SLICE_THREADS);
        m_decoder->thread_type = sliceOnly ? FF_THREAD_SLICE : FF_THREAD_FRAME;
    }
    const int opened = avcodec_open2(m_decoder.get(), codec, nullptr);
    if (opened < 0) {
        CVxMessageLogger().warning() << "CAF: avcodec_open2() failed due to:" << VxAVErrorText(opened);
        return false;
    }
    m_packet.reset(av_packet_alloc());
    return m_packet != nullptr;
}
