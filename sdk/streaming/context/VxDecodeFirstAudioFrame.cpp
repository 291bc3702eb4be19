/*
 * Finds an audio stream's real sample rate and channel count by decoding until a first frame with
 * samples comes out. Packets are read from the caller's format context, those of other streams are
 * dropped, and each matching one is sent to a temporary decoder, which is then asked for a frame.
 * The context's read position moves forward as a result and is not restored.
 */
#include "VxDecodeFirstAudioFrame_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegPointers_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

enum class EReceive { Frame, NeedInput, Failed };

EReceive receiveFrameWithSamples(AVCodecContext* decoder, AVFrame* frame)
{
    // Loops because a frame without samples is discarded and the next one requested, until the
    // decoder yields samples, runs dry or fails.
    for (;;) {
        const int result = avcodec_receive_frame(decoder, frame);
        // Both codes mean there is no frame for now, so the caller reads another packet.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return EReceive::NeedInput;
        if (result < 0) {
            CVxMessageLogger().error() << "avcodec_receive_frame() failed due to: " << VxAVErrorText(result);
            return EReceive::Failed;
        }
        if (frame->nb_samples > 0)
            return EReceive::Frame;
        av_frame_unref(frame);
    }
}

// False when decoding cannot go on.
bool sendPacket(AVCodecContext* decoder, const AVPacket* packet)
{
    const int result = avcodec_send_packet(decoder, packet);
    // The decoder wants its output read before it takes more input; this is not fatal, since the
    // caller receives next.
    if (result == AVERROR(EAGAIN)) {
        CVxMessageLogger().error("Encounter AVERROR(EAGAIN)");
        return true;
    }
    if (result == AVERROR_EOF) {
        CVxMessageLogger().error("Encounter AVERROR(AVERROR_EOF)");
        return true;
    }
    if (result < 0) {
        CVxMessageLogger().error() << "avcodec_send_packet() failed due to: " << VxAVErrorText(result);
        return false;
    }
    return true;
}

} // namespace

bool VxDecodeFirstAudioFrame(AVFormatContext* context, int streamIndex, int* sampleRate, int* channelCount)
{
    const AVCodecParameters* parameters = context->streams[streamIndex]->codecpar;
    const char* name = avcodec_get_name(parameters->codec_id);
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        CVxMessageLogger().error() << "Failed to find decoder for " << name;
        return false;
    }
    CVxAVCodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder) {
        CVxMessageLogger().error() << "Failed to allocate decoder context for " << name;
        return false;
    }
    avcodec_parameters_to_context(decoder.get(), parameters);
    // Must be set before the decoder is opened. Frame threading would hold back output until
    // several packets were in.
    decoder->thread_count = 1;
    const int opened = avcodec_open2(decoder.get(), codec, nullptr);
    if (opened < 0) {
        CVxMessageLogger().error() << "avcodec_open2() failed due to " << VxAVErrorText(opened);
        return false;
    }
    CVxAVPacket packet(av_packet_alloc());
    CVxAVFrame frame(av_frame_alloc());
    if (!packet || !frame)
        return false;
    for (;;) {
        const int read = av_read_frame(context, packet.get());
        if (read < 0) {
            // Reaching the end without a usable frame also returns false, but is not logged.
            if (read != AVERROR_EOF)
                CVxMessageLogger().error() << "Failed to read packet due to: " << VxAVErrorText(read);
            return false;
        }
        if (packet->stream_index != streamIndex) {
            av_packet_unref(packet.get());
            continue;
        }
        const bool sent = sendPacket(decoder.get(), packet.get());
        // The decoder keeps its own reference to the data it needs, so the packet can be released
        // here, whether or not sending worked, and reused.
        av_packet_unref(packet.get());
        if (!sent)
            return false;
        const EReceive received = receiveFrameWithSamples(decoder.get(), frame.get());
        if (received == EReceive::Failed)
            return false;
        if (received == EReceive::NeedInput)
            continue;
        // Each output is written only when the frame gives a positive value; otherwise the
        // caller's earlier value stays.
        if (frame->sample_rate > 0)
            *sampleRate = frame->sample_rate;
        if (frame->ch_layout.nb_channels > 0)
            *channelCount = frame->ch_layout.nb_channels;
        return true;
    }
}
