#include "CVxPassthroughMuxer_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxOutputContainer_p.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kMuxerIOBufferSize = 32768;

} // namespace

CVxPassthroughMuxer::CVxPassthroughMuxer(const CVxSettingsMap& settings)
    : m_settings(settings)
{
}

CVxPassthroughMuxer::~CVxPassthroughMuxer()
{
    finish();
}

bool CVxPassthroughMuxer::open(const CVxString& path, bool forceMp4)
{
    finish();
    m_path = path;
    if (path.startsWith(CVxLatin1String(":/"))) {
        m_customIO = VxCreateFileFFMpegIO(path, true, kMuxerIOBufferSize);
        const AVOutputFormat* format = m_customIO ? VxGuessOutputFormat(*m_customIO) : nullptr;
        if (!format || avformat_alloc_output_context2(&m_context, format, nullptr, nullptr) < 0) {
            CVxMessageLogger().error() << "Failed to guess output format for: " << path;
            close();
            return false;
        }
        m_opened = true;
        return true;
    }
    const int result = avformat_alloc_output_context2(
        &m_context, nullptr, forceMp4 ? "mp4" : nullptr, path.toLocal8Bit().constData());
    if (result < 0) {
        CVxMessageLogger().error() << "avformat_alloc_output_context2() failed for " << path
                                   << ", error string=" << VxAVErrorText(result);
        close();
        return false;
    }
    m_opened = true;
    return true;
}

VxResult CVxPassthroughMuxer::addVideoStream(const AVCodecParameters* parameters, std::int32_t rotation)
{
    if (!m_context || !parameters)
        return VxResultNotOpen;
    if (m_videoStream)
        return VxResultFailure;
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, parameters) < 0)
        return VxResultFailure;
    stream->id = int(m_context->nb_streams) - 1;
    VxSetStreamDisplayRotation(stream, rotation);
    stream->sample_aspect_ratio = parameters->sample_aspect_ratio;
    m_videoStream = stream;
    return VxResultSuccess;
}

VxResult CVxPassthroughMuxer::addAudioStream(const AVCodecParameters* parameters)
{
    if (!m_context || !parameters)
        return VxResultNotOpen;
    const AVCodec* encoder = avcodec_find_encoder(parameters->codec_id);
    if (!encoder)
        return VxResultFailure;
    AVStream* stream = avformat_new_stream(m_context, encoder);
    if (!stream || avcodec_parameters_copy(stream->codecpar, parameters) < 0)
        return VxResultFailure;
    stream->id = int(m_context->nb_streams) - 1;
    // The source container's tag may mean nothing in this one.
    stream->codecpar->codec_tag = 0;
    m_audioStreams.push_back(stream);
    return VxResultSuccess;
}

VxResult CVxPassthroughMuxer::writeHeader()
{
    if (m_headerWritten)
        return VxResultFailure;
    const EVxOutputStart started = VxStartOutputFile(m_context, m_customIO.get(), m_path, m_settings);
    m_createdFile = started != EVxOutputStart::FileNotOpened;
    if (started != EVxOutputStart::Started) {
        close();
        return VxResultNotOpen;
    }
    m_headerWritten = true;
    return VxResultSuccess;
}

VxResult CVxPassthroughMuxer::writeVideoPacket(AVPacket* packet, AVRational timeBase)
{
    if (!m_opened || (!m_headerWritten && writeHeader() < 0))
        return VxResultNotOpen;
    if (!m_videoStream)
        return VxResultInvalidArgument;
    if (!packet)
        return VxResultNullPointer;
    if (packet->size <= 0)
        return VxResultSuccess;
    packet->stream_index = m_videoStream->index;
    // The duration goes too: without it the last frame would end where it starts, and players
    // that honour the edit list would never show it.
    av_packet_rescale_ts(packet, timeBase, m_videoStream->time_base);
    const int written
        = m_audioStreams.empty() ? av_write_frame(m_context, packet) : av_interleaved_write_frame(m_context, packet);
    return written < 0 ? VxResultFailure : VxResultSuccess;
}

VxResult CVxPassthroughMuxer::writeAudioPacket(AVPacket* packet, AVRational timeBase, int n)
{
    if (!m_opened || (!m_headerWritten && writeHeader() < 0))
        return VxResultNotOpen;
    if (n < 0 || n >= audioStreamCount())
        return VxResultFailure;
    if (!packet)
        return VxResultOutOfMemory;
    if (packet->size <= 0)
        return VxResultSuccess;
    AVStream* stream = m_audioStreams[std::size_t(n)];
    packet->stream_index = stream->index;
    av_packet_rescale_ts(packet, timeBase, stream->time_base);
    if (m_videoStream || m_audioStreams.size() > 1)
        return av_interleaved_write_frame(m_context, packet) < 0 ? VxResultFailure : VxResultSuccess;
    const int written = av_write_frame(m_context, packet);
    av_packet_unref(packet);
    return written < 0 ? VxResultFailure : VxResultSuccess;
}

void CVxPassthroughMuxer::finish()
{
    if (m_headerWritten)
        av_write_trailer(m_context);
    close();
}

void CVxPassthroughMuxer::close()
{
    VxCloseOutputFile(&m_context, m_customIO.get());
    m_customIO.reset();
    m_videoStream = nullptr;
    m_audioStreams.clear();
    m_opened = false;
    m_headerWritten = false;
}
