#include "CVxFFmpegAudioReader_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxAVFileType.h"
#include "VxFFMpegStreams.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxOpenFFMpegInput_p.h"
#include "VxOpenStreamDecoder_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

// Opening, closing and the plain queries; decoding, seeking and reading are in
// CVxFFmpegAudioReader_decode.cpp.

namespace {

constexpr int kMaxProbedPackets = 100;

void logNoAudioStream(const CVxString& path)
{
    CVxMessageLogger().error() << path << " doesn't contain an audio stream!";
}

} // namespace

CVxFFmpegAudioReader::~CVxFFmpegAudioReader()
{
    closeFile();
}

VxResult CVxFFmpegAudioReader::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioFileReader))
        return VxGetInterface(static_cast<IVxAudioFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

bool CVxFFmpegAudioReader::probeStreams(const SVxAVFileInfo* fileInfo)
{
    const int kind = VxGetAVFileTypeFromPath(m_path);
    const bool matroska = std::strstr(m_formatContext->iformat->name, "matroska") != nullptr;
    if (m_formatContext->nb_streams == 0 || matroska || !VxCheckAVFormatContext(m_formatContext, kind, false, true)) {
        const int found = avformat_find_stream_info(m_formatContext, nullptr);
        if (found < 0) {
            CVxMessageLogger().error() << "avformat_find_stream_info() failed for " << m_path << " due to "
                                       << VxAVErrorText(found);
            return false;
        }
        if (!VxCheckAVFormatContext(m_formatContext, kind, false, true)) {
            CVxMessageLogger().error() << m_path << " is not a valid media file";
            return false;
        }
        m_streamsProbed = true;
    }
    if (fileInfo) {
        m_fileInfo = *fileInfo;
        return true;
    }
    return VxGetAVFileInfoFFMpeg(m_formatContext, m_streamsProbed, m_path, kind, false, true, &m_fileInfo)
        == VxResultSuccess;
}

bool CVxFFmpegAudioReader::chooseStream(int audioStreamIndex)
{
    if (audioStreamIndex >= m_fileInfo.audioStreamCount) {
        CVxMessageLogger().error() << "Select audio stream index(" << audioStreamIndex
                                   << ") in invalid, fallback to default stream!";
        audioStreamIndex = -1;
    }
    int audioStreamsSeen = 0;
    for (unsigned i = 0; i < m_formatContext->nb_streams && !m_stream; ++i) {
        AVStream* stream = m_formatContext->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        const bool chosen = audioStreamIndex < 0 ? avcodec_find_decoder(stream->codecpar->codec_id) != nullptr
                                                 : audioStreamsSeen == audioStreamIndex;
        if (chosen)
            m_stream = stream;
        ++audioStreamsSeen;
    }
    if (!m_stream) {
        logNoAudioStream(m_path);
        return false;
    }
    m_startOffset = streamStartOffset(*m_formatContext, *m_stream);
    return true;
}

bool CVxFFmpegAudioReader::openDecoder()
{
    m_codecContext
        = VxOpenStreamDecoder(*m_stream->codecpar, [](AVCodecContext& decoder) { decoder.thread_count = 1; });
    return bool(m_codecContext);
}

// The first packet bounds the seeks: nothing lies before it. The probe may have read packets
// already, so the demuxer goes back to the start first, else the bound would be a later packet and
// the first ones could never be reached again. The packets read here are gone, so the owner seeks
// before it reads.
void CVxFFmpegAudioReader::findFirstPacket()
{
    m_firstPacketTime = VxNoStreamTime;
    m_firstPacketDuration = 0;
    const std::int64_t start = m_formatContext->start_time != AV_NOPTS_VALUE ? m_formatContext->start_time : 0;
    avformat_seek_file(m_formatContext, -1, INT64_MIN, start, start, 0);
    CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return;
    for (int i = 0; i < kMaxProbedPackets && av_read_frame(m_formatContext, packet.get()) >= 0; ++i) {
        const bool ours = packet->stream_index == m_stream->index;
        if (ours) {
            m_firstPacketTime = packet->pts;
            m_firstPacketDuration = packet->duration;
        }
        av_packet_unref(packet.get());
        if (ours)
            return;
    }
}

bool CVxFFmpegAudioReader::openFile(
    const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, CVxWebReaderManager* webReaderManager)
{
    m_path = path;
    if (fileInfo && fileInfo->audioStreamCount <= 0) {
        logNoAudioStream(path);
        closeFile();
        return false;
    }
    if (!VxOpenFFMpegInput(m_path, webReaderManager, &m_customIO, &m_networkInterrupt, &m_formatContext)
        || !probeStreams(fileInfo)) {
        closeFile();
        return false;
    }
    if (m_fileInfo.audioStreamCount <= 0) {
        logNoAudioStream(path);
        closeFile();
        return false;
    }
    if (!chooseStream(audioStreamIndex) || !openDecoder()) {
        closeFile();
        return false;
    }
    findFirstPacket();
    // A decoder that drops its encoder's delay (MP3) gives the first sample the first packet's time,
    // ahead of the start time that the demuxer reports.
    if (m_firstPacketTime != VxNoStreamTime) {
        const std::int64_t first = av_rescale_q(m_firstPacketTime, m_stream->time_base, AVRational { 1, 1000000 });
        m_startOffset = std::max<std::int64_t>(0, std::min(m_startOffset, first));
    }
    m_open = true;
    return true;
}

void CVxFFmpegAudioReader::closeFile()
{
    m_queue.clear();
    m_baseTime = VxNoStreamTime;
    m_delivered = 0;
    m_draining = false;
    m_fileInfo = {};
    m_codecContext.reset();
    m_stream = nullptr;
    // The demuxer reads through the custom IO while it closes.
    avformat_close_input(&m_formatContext);
    m_customIO.reset();
    m_path = CVxString();
    m_open = false;
}

bool CVxFFmpegAudioReader::hasAudioStream()
{
    return m_open && m_fileInfo.audioStreamCount > 0;
}

VxResult CVxFFmpegAudioReader::getAudioStreamInfo(SVxAudioStreamInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    if (!m_open || !m_stream || !m_stream->codecpar)
        return VxResultNotOpen;
    out->sampleRate = m_stream->codecpar->sample_rate;
    out->channelCount = m_stream->codecpar->ch_layout.nb_channels;
    out->duration = m_stream->duration != AV_NOPTS_VALUE
        ? av_rescale_q(m_stream->duration, m_stream->time_base, AVRational { 1, 1000000 })
        : m_formatContext->duration;
    return VxResultSuccess;
}
