#include "CVxFFMpegFileWriter_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxChooseEncoderThreads_p.h"
#include "VxFFMpegFormats.h"
#include "VxFFMpegStreams.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSampleFormat.h"
#include "VxSettingValues_p.h"

#include <algorithm>

namespace {

constexpr std::int64_t kDefaultAudioBitrate = 128000;
constexpr int kWriterAudioFrameSize = 1024;

// Compared with regard to case: any other name gives AAC.
AVCodecID audioCodecIdOf(const CVxSettingsMap& settings)
{
    const CVxString name = VxSettingString(settings, "audio-encoder-name");
    if (name == CVxLatin1String("amr-wb"))
        return AV_CODEC_ID_AMR_WB;
    if (name == CVxLatin1String("mp3"))
        return AV_CODEC_ID_MP3;
    if (name == CVxLatin1String("vorbis"))
        return AV_CODEC_ID_VORBIS;
    if (name == CVxLatin1String("opus"))
        return AV_CODEC_ID_OPUS;
    if (name == CVxLatin1String("pcms16"))
        return AV_CODEC_ID_PCM_S16LE;
    return AV_CODEC_ID_AAC;
}

void chooseChannelLayout(const AVCodec& codec, int channelCount, AVChannelLayout* out)
{
    for (const AVChannelLayout* layout = codec.ch_layouts; layout && layout->nb_channels != 0; ++layout) {
        if (layout->nb_channels == channelCount) {
            av_channel_layout_copy(out, layout);
            return;
        }
    }
    VxDefaultChannelLayout(channelCount, out);
}

} // namespace

const AVCodec* CVxFFMpegFileWriter::audioEncoder() const
{
    const AVCodecID id = audioCodecIdOf(m_settings);
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        CVxMessageLogger().error("Couldn't find audio encoder for codec id=%d", int(id));
    return codec;
}

void CVxFFMpegFileWriter::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    const AVCodec* codec = audioEncoder();
    if (!codec || !out || !codec->sample_fmts)
        return;
    for (const AVSampleFormat* format = codec->sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
        if (*format >= 0 && *format < VxSampleFormatCount)
            out->push_back(*format);
    }
}

void CVxFFMpegFileWriter::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    const AVCodec* codec = audioEncoder();
    if (!codec || !out)
        return;
    if (!codec->ch_layouts || codec->ch_layouts[0].nb_channels == 0) {
        if (codec->id == AV_CODEC_ID_AAC)
            out->insert(out->end(), { 1, 2 });
        else
            out->push_back(codec->id == AV_CODEC_ID_AMR_WB ? 1 : 2);
        return;
    }
    std::vector<std::int32_t> counts;
    for (const AVChannelLayout* layout = codec->ch_layouts; layout->nb_channels != 0; ++layout) {
        if (std::find(counts.begin(), counts.end(), layout->nb_channels) == counts.end())
            counts.push_back(layout->nb_channels);
    }
    out->insert(out->end(), counts.begin(), counts.end());
}

VxResult CVxFFMpegFileWriter::AddAudioStream(const SVxAudioResolution& resolution)
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (m_started)
        return VxResultFailure;
    const AVCodec* codec = audioEncoder();
    if (!codec)
        return VxResultFailure;
    AVStream* stream = avformat_new_stream(m_formatContext, nullptr);
    if (!stream) {
        CVxMessageLogger().error("Failed to add audio stream!");
        return VxResultFailure;
    }
    m_audioStreams.push_back(stream);
    stream->id = int(m_formatContext->nb_streams) - 1;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) {
        CVxMessageLogger().error("Failed to allocate encoder context for %s", avcodec_get_name(codec->id));
        close();
        return VxResultFailure;
    }
    m_audioEncoders.push_back(context);

    context->codec_id = codec->id;
    context->sample_fmt = AVSampleFormat(VxSampleFormatToAV(resolution.sampleFormat));
    const int bitrate = VxSettingInt(m_settings, "audio-bitrate", 0);
    context->bit_rate = bitrate > 0 ? bitrate : kDefaultAudioBitrate;
    context->sample_rate = resolution.sampleRate;
    context->time_base = { 1, std::max(resolution.sampleRate, 1) };
    chooseChannelLayout(*codec, resolution.channelCount, &context->ch_layout);
    if (m_formatContext->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    VxChooseEncoderThreads(*codec, context);

    int result = avcodec_open2(context, codec, nullptr);
    if (result < 0) {
        CVxMessageLogger().error() << "avcodec_open2() failed! error string=" << VxAVErrorText(result);
        close();
        return VxResultFailure;
    }
    result = avcodec_parameters_from_context(stream->codecpar, context);
    if (result < 0) {
        CVxMessageLogger().error() << "avcodec_parameters_from_context() failed due to " << VxAVErrorText(result);
        close();
        return VxResultFailure;
    }
    stream->time_base = context->time_base;
    return VxResultSuccess;
}

std::int32_t CVxFFMpegFileWriter::GetAudioStreamCount()
{
    return std::int32_t(m_audioStreams.size());
}

std::int32_t CVxFFMpegFileWriter::GetAudioFrameSize(std::int32_t streamIndex)
{
    if (streamIndex < 0 || std::size_t(streamIndex) >= m_audioEncoders.size()) {
        CVxMessageLogger().error("Index out of bound!");
        return kWriterAudioFrameSize;
    }
    const int frameSize = m_audioEncoders[std::size_t(streamIndex)]->frame_size;
    return frameSize != 0 ? frameSize : kWriterAudioFrameSize;
}

VxResult CVxFFMpegFileWriter::WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes)
{
    if (!m_formatContext)
        return VxResultNotOpen;
    if (!m_started || m_audioStreams.empty())
        return VxResultFailure;
    if (!samples || !streamTimes)
        return VxResultNullPointer;
    // Every stream is checked before any is written, so that the streams stay aligned.
    for (std::size_t i = 0; i < m_audioEncoders.size(); ++i) {
        const VxResult checked = checkAudioInput(i, samples[i]);
        if (checked < 0)
            return checked;
    }
    for (std::size_t i = 0; i < m_audioEncoders.size(); ++i) {
        VxResult result = sendAudio(i, samples[i], streamTimes[i]);
        if (result >= 0)
            result = receiveAudioPacket(i);
        if (result < 0)
            return result;
    }
    return VxResultSuccess;
}

VxResult CVxFFMpegFileWriter::checkAudioInput(std::size_t stream, IVxAudioSamples* samples) const
{
    if (!samples)
        return VxResultNullPointer;
    const AVCodecContext* encoder = m_audioEncoders[stream];
    const CVxMessageLogger log;
    if (samples->GetSampleFormat() != encoder->sample_fmt) {
        log.error("Invalid input audio sample format!");
        return VxResultInvalidArgument;
    }
    if (encoder->frame_size != 0 && samples->GetActualSampleCount() != encoder->frame_size) {
        log.error("Invalid input audio sample frame size!");
        return VxResultInvalidArgument;
    }
    // A planar buffer has room for the planes of eight channels.
    const bool planar = VxIsPlanarSampleFormat(samples->GetSampleFormat());
    if (samples->GetChannelCount() != encoder->ch_layout.nb_channels
        || (planar && samples->GetChannelCount() > SVxAudioPlanes::kMaxPlanes)) {
        log.error("Invalid input audio channel count!");
        return VxResultInvalidArgument;
    }
    return VxResultSuccess;
}

VxResult CVxFFMpegFileWriter::sendAudio(std::size_t stream, IVxAudioSamples* samples, std::int64_t streamTime)
{
    AVCodecContext* encoder = m_audioEncoders[stream];
    SVxAudioPlanes planes;
    if (samples->GetDataPlanes(&planes) < 0 || !planes.planes[0])
        return VxResultInvalidArgument;
    const CVxAVFrame frame(av_frame_alloc());
    if (!frame)
        return VxResultOutOfMemory;
    frame->format = encoder->sample_fmt;
    frame->nb_samples = samples->GetActualSampleCount();
    frame->sample_rate = encoder->sample_rate;
    frame->pts = av_rescale_q(streamTime, kVxAVMicroseconds, encoder->time_base);
    // The stream's own layout for packed buffers too: FFmpeg sizes its copy of the samples by it.
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    const int planeCount = VxIsPlanarSampleFormat(encoder->sample_fmt) ? encoder->ch_layout.nb_channels : 1;
    for (int plane = 0; plane < planeCount; ++plane)
        frame->data[plane] = planes.planes[plane];
    frame->extended_data = frame->data;
    frame->linesize[0] = planes.lineSize;

    const int sent = avcodec_send_frame(encoder, frame.get());
    const CVxMessageLogger log;
    if (sent == AVERROR(EAGAIN))
        log.error() << "Encounter AVERROR(EAGAIN) for " << m_outputPath;
    else if (sent == AVERROR_EOF)
        log.error() << "Encounter AVERROR(AVERROR_EOF) for " << m_outputPath;
    else if (sent < 0) {
        log.error() << "avcodec_send_frame() failed for " << m_outputPath << " due to " << VxAVErrorText(sent);
        return VxResultFailure;
    }
    return VxResultSuccess;
}

VxResult CVxFFMpegFileWriter::receiveAudioPacket(std::size_t stream)
{
    const CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return VxResultOutOfMemory;
    const int received = avcodec_receive_packet(m_audioEncoders[stream], packet.get());
    if (received == AVERROR(EAGAIN))
        return VxResultSuccess;
    if (received == AVERROR_EOF) {
        CVxMessageLogger().error() << "Encounter AVERROR(AVERROR_EOF) for " << m_outputPath;
    } else if (received < 0) {
        CVxMessageLogger().error() << "avcodec_receive_packet() failed for " << m_outputPath << " due to "
                                   << VxAVErrorText(received);
        return VxResultFailure;
    }
    if (packet->size == 0)
        return VxResultSuccess;
    return writeAudioPacket(packet.get(), stream) ? VxResultSuccess : VxResultFailure;
}

bool CVxFFMpegFileWriter::writeAudioPacket(AVPacket* packet, std::size_t stream)
{
    packet->stream_index = m_audioStreams[stream]->index;
    av_packet_rescale_ts(packet, m_audioEncoders[stream]->time_base, m_audioStreams[stream]->time_base);
    return writePacket(packet, CVxString::fromLatin1("for ") + m_outputPath + CVxLatin1String(", error string="));
}

void CVxFFMpegFileWriter::BeginAudioFlush()
{
    for (AVCodecContext* encoder : m_audioEncoders)
        avcodec_send_frame(encoder, nullptr);
}

bool CVxFFMpegFileWriter::drainAudio()
{
    const CVxAVPacket packet(av_packet_alloc());
    if (!packet)
        return false;
    for (std::size_t stream = 0; stream < m_audioEncoders.size(); ++stream) {
        if (!(m_audioEncoders[stream]->codec->capabilities & AV_CODEC_CAP_DELAY))
            continue;
        for (;;) {
            const int received = avcodec_receive_packet(m_audioEncoders[stream], packet.get());
            if (received == AVERROR_EOF)
                break;
            if (received < 0) {
                CVxMessageLogger().error()
                    << "avcodec_receive_packet() failed for " << m_outputPath << " due to " << VxAVErrorText(received);
                return false;
            }
            if (packet->size == 0) {
                CVxMessageLogger().warning("Encounter a zero size audio packet!");
                av_packet_unref(packet.get());
                continue;
            }
            if (!writeAudioPacket(packet.get(), stream))
                return false;
        }
    }
    return true;
}
