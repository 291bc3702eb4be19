#include "VxTestMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The frame number's blocks: kBits bits, then a light and a dark guard block.
constexpr int kBits = 12;
constexpr int kBlock = 16;
constexpr int kTop = 16;
constexpr int kLight = 220;
constexpr int kDark = 30;
constexpr int kBackground = 128;

struct SCodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SFrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SPacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SOutputDeleter {
    void operator()(AVFormatContext* c) const
    {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
using CCodecContext = std::unique_ptr<AVCodecContext, SCodecDeleter>;
using CFrame = std::unique_ptr<AVFrame, SFrameDeleter>;
using CPacket = std::unique_ptr<AVPacket, SPacketDeleter>;
using COutput = std::unique_ptr<AVFormatContext, SOutputDeleter>;

bool fail(const char* what, int code = 0)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (code)
        av_strerror(code, text, sizeof(text));
    std::fprintf(stderr, "test media: %s %s\n", what, text);
    return false;
}

const char* encoderName(ETestVideoCodec codec)
{
    switch (codec) {
    case ETestVideoCodec::H264:
        return "libx264";
    case ETestVideoCodec::Hevc:
        return "libx265";
    case ETestVideoCodec::Mpeg4:
        return "mpeg4";
    case ETestVideoCodec::Vp9:
        return "libvpx-vp9";
    }
    return nullptr;
}

void setEncoderOptions(AVCodecContext* context, ETestVideoCodec codec)
{
    switch (codec) {
    case ETestVideoCodec::H264:
        av_opt_set(context->priv_data, "preset", "veryfast", 0);
        av_opt_set(context->priv_data, "crf", "18", 0);
        break;
    case ETestVideoCodec::Hevc:
        av_opt_set(context->priv_data, "preset", "ultrafast", 0);
        av_opt_set(context->priv_data, "crf", "18", 0);
        av_opt_set(context->priv_data, "x265-params", "log-level=error", 0);
        break;
    case ETestVideoCodec::Mpeg4:
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 3;
        break;
    case ETestVideoCodec::Vp9:
        av_opt_set(context->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(context->priv_data, "cpu-used", 8, 0);
        av_opt_set_int(context->priv_data, "crf", 20, 0);
        context->bit_rate = 0;
        break;
    }
}

void putSample(AVFrame* frame, int x, int y, int value, bool tenBit)
{
    std::uint8_t* row = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
    if (tenBit) {
        const std::uint16_t wide = std::uint16_t(value << 2);
        std::memcpy(row + 2 * x, &wide, 2);
        return;
    }
    row[x] = std::uint8_t(value);
}

void fillPicture(AVFrame* frame, const STestVideoSpec& media, int index)
{
    const bool tenBit = media.tenBit;
    for (int plane = 0; plane < 3; ++plane) {
        const int w = plane ? (media.width + 1) / 2 : media.width;
        const int h = plane ? (media.height + 1) / 2 : media.height;
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = frame->data[plane] + std::ptrdiff_t(y) * frame->linesize[plane];
            for (int x = 0; x < w; ++x) {
                // A little motion, so that the encoders predict between frames.
                const int value = plane ? kBackground : kBackground + ((x + y + 2 * index) % 32) - 16;
                if (tenBit) {
                    const std::uint16_t wide = std::uint16_t(value << 2);
                    std::memcpy(row + 2 * x, &wide, 2);
                } else {
                    row[x] = std::uint8_t(value);
                }
            }
        }
    }
    for (int y = kTop; y < kTop + 2 * kBlock; ++y) {
        const int number = media.interlaced ? 2 * index + (y & 1) : index;
        for (int bit = 0; bit < kBits + 2; ++bit) {
            const bool light = bit < kBits ? ((number >> bit) & 1) != 0 : bit == kBits;
            for (int x = kBlock * (bit + 1); x < kBlock * (bit + 2); ++x)
                putSample(frame, x, y, light ? kLight : kDark, tenBit);
        }
    }
}

// Time base of the written stream: frame times for a constant rate, milliseconds otherwise.
AVRational timeBaseOf(const STestVideoSpec& media)
{
    if (media.variableFrameRate)
        return { 1, 1000 };
    return { media.frameRateDen, media.frameRateNum };
}

std::int64_t frameTicks(const STestVideoSpec& media, int frame)
{
    if (!media.variableFrameRate)
        return frame;
    // Durations 1, 1, 2 frame times: every third frame lasts twice as long.
    const std::int64_t frameMs = 1000LL * media.frameRateDen / media.frameRateNum;
    return frameMs * (4LL * (frame / 3) + std::min(frame % 3, 2));
}

std::int64_t startTicks(const STestVideoSpec& media)
{
    return av_rescale_q(media.startTime, { 1, 1000000 }, timeBaseOf(media));
}

bool drain(AVCodecContext* encoder, AVFormatContext* output, AVStream* stream, AVPacket* packet)
{
    for (;;) {
        const int received = avcodec_receive_packet(encoder, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return fail("avcodec_receive_packet", received);
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        const int written = av_interleaved_write_frame(output, packet);
        if (written < 0)
            return fail("av_interleaved_write_frame", written);
    }
}

struct SAudioTrack {
    CCodecContext encoder;
    AVStream* stream = nullptr;
    std::int64_t nextSample = 0;
};

bool openAudio(AVFormatContext* output, int sampleRate, int channels, SAudioTrack* track)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return fail("no AAC encoder");
    track->encoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = track->encoder.get();
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = sampleRate;
    av_channel_layout_default(&c->ch_layout, channels);
    c->bit_rate = 64000;
    c->time_base = { 1, sampleRate };
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(c, codec, nullptr);
    if (opened < 0)
        return fail("avcodec_open2 aac", opened);
    track->stream = avformat_new_stream(output, nullptr);
    if (!track->stream)
        return fail("avformat_new_stream");
    track->stream->time_base = c->time_base;
    return avcodec_parameters_from_context(track->stream->codecpar, c) >= 0;
}

// Encodes the tone up to (not including) sample `until`.
bool writeAudioUntil(SAudioTrack* track, std::int64_t until, AVFormatContext* output, AVPacket* packet)
{
    AVCodecContext* c = track->encoder.get();
    while (track->nextSample < until) {
        CFrame frame(av_frame_alloc());
        frame->format = c->sample_fmt;
        frame->sample_rate = c->sample_rate;
        frame->nb_samples = c->frame_size;
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail("av_frame_get_buffer audio");
        for (int ch = 0; ch < c->ch_layout.nb_channels; ++ch) {
            auto* samples = reinterpret_cast<float*>(frame->data[ch]);
            for (int i = 0; i < frame->nb_samples; ++i)
                samples[i] = 0.25f * float(std::sin(2 * M_PI * 440.0 * double(track->nextSample + i) / c->sample_rate));
        }
        frame->pts = track->nextSample;
        track->nextSample += frame->nb_samples;
        const int sent = avcodec_send_frame(c, frame.get());
        if (sent < 0)
            return fail("avcodec_send_frame audio", sent);
        if (!drain(c, output, track->stream, packet))
            return false;
    }
    return true;
}

bool finishAudio(SAudioTrack* track, AVFormatContext* output, AVPacket* packet)
{
    avcodec_send_frame(track->encoder.get(), nullptr);
    return drain(track->encoder.get(), output, track->stream, packet);
}

COutput createOutput(const std::string& path, const char* container)
{
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, container, path.c_str()) < 0 || !raw) {
        fail("avformat_alloc_output_context2");
        return nullptr;
    }
    return COutput(raw);
}

bool startOutput(AVFormatContext* output, const std::string& path)
{
    const int opened = avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0)
        return fail("avio_open", opened);
    const int header = avformat_write_header(output, nullptr);
    if (header < 0)
        return fail("avformat_write_header", header);
    return true;
}

} // namespace

std::int64_t VxTestFrameTime(const STestVideoSpec& media, int frame)
{
    return media.startTime + av_rescale_q(frameTicks(media, frame), timeBaseOf(media), { 1, 1000000 });
}

std::int64_t VxTestFrameDuration(const STestVideoSpec& media, int frame)
{
    return VxTestFrameTime(media, frame + 1) - VxTestFrameTime(media, frame);
}

bool VxWriteTestVideo(const std::string& path, const STestVideoSpec& media)
{
    // The encoders' statistics would drown the test logs.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName(media.codec));
    if (!codec)
        return fail("no encoder", 0);
    COutput output = createOutput(path, media.container.c_str());
    if (!output)
        return false;
    CCodecContext encoder(avcodec_alloc_context3(codec));
    AVCodecContext* c = encoder.get();
    c->width = media.width;
    c->height = media.height;
    c->pix_fmt = media.tenBit ? AV_PIX_FMT_YUV420P10LE : AV_PIX_FMT_YUV420P;
    c->time_base = timeBaseOf(media);
    c->framerate = { media.frameRateNum, media.frameRateDen };
    c->gop_size = media.gopSize;
    c->max_b_frames = media.bFrames;
    if (media.gopSize == 1)
        c->max_b_frames = 0;
    if (media.interlaced)
        c->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    setEncoderOptions(c, media.codec);
    const int opened = avcodec_open2(c, codec, nullptr);
    if (opened < 0)
        return fail("avcodec_open2", opened);
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream)
        return fail("avformat_new_stream");
    stream->time_base = c->time_base;
    stream->avg_frame_rate = c->framerate;
    if (avcodec_parameters_from_context(stream->codecpar, c) < 0)
        return fail("avcodec_parameters_from_context");
    if (media.rotation) {
        auto* matrix = reinterpret_cast<std::int32_t*>(
            av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
        if (!matrix)
            return fail("av_stream_new_side_data");
        // The matrix turns counter-clockwise, so a clockwise turn is its negative angle; but this
        // FFmpeg's mp4 muxer stores the matrix transposed, which negates the angle again. The file
        // then reads like a camera's that asks for the clockwise turn.
        av_display_rotation_set(matrix, media.rotation);
    }
    SAudioTrack audio;
    if (media.withAudio && !openAudio(output.get(), 48000, 2, &audio))
        return false;
    if (!startOutput(output.get(), path))
        return false;

    CPacket packet(av_packet_alloc());
    for (int i = 0; i < media.frameCount; ++i) {
        CFrame frame(av_frame_alloc());
        frame->format = c->pix_fmt;
        frame->width = c->width;
        frame->height = c->height;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail("av_frame_get_buffer");
        fillPicture(frame.get(), media, i);
        frame->pts = startTicks(media) + frameTicks(media, i);
        frame->interlaced_frame = media.interlaced;
        frame->top_field_first = media.interlaced;
        if (media.withAudio) {
            const std::int64_t until = av_rescale(VxTestFrameTime(media, i + 1), 48000, 1000000);
            if (!writeAudioUntil(&audio, until, output.get(), packet.get()))
                return false;
        }
        const int sent = avcodec_send_frame(c, frame.get());
        if (sent < 0)
            return fail("avcodec_send_frame", sent);
        if (!drain(c, output.get(), stream, packet.get()))
            return false;
    }
    avcodec_send_frame(c, nullptr);
    if (!drain(c, output.get(), stream, packet.get()))
        return false;
    if (media.withAudio && !finishAudio(&audio, output.get(), packet.get()))
        return false;
    const int trailer = av_write_trailer(output.get());
    if (trailer < 0)
        return fail("av_write_trailer", trailer);
    return true;
}

bool VxWriteTestAudio(const std::string& path, int sampleRate, int channels, int durationMs)
{
    av_log_set_level(AV_LOG_ERROR);
    COutput output = createOutput(path, "ipod");
    if (!output)
        return false;
    SAudioTrack audio;
    if (!openAudio(output.get(), sampleRate, channels, &audio) || !startOutput(output.get(), path))
        return false;
    CPacket packet(av_packet_alloc());
    if (!writeAudioUntil(&audio, std::int64_t(sampleRate) * durationMs / 1000, output.get(), packet.get())
        || !finishAudio(&audio, output.get(), packet.get()))
        return false;
    return av_write_trailer(output.get()) >= 0;
}

bool VxWriteTestStill(const std::string& path, int width, int height)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec)
        return fail("no PNG encoder");
    CCodecContext encoder(avcodec_alloc_context3(codec));
    AVCodecContext* c = encoder.get();
    c->width = width;
    c->height = height;
    c->pix_fmt = AV_PIX_FMT_RGB24;
    c->time_base = { 1, 1 };
    if (avcodec_open2(c, codec, nullptr) < 0)
        return fail("avcodec_open2 png");
    CFrame frame(av_frame_alloc());
    frame->format = c->pix_fmt;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return fail("av_frame_get_buffer png");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0] + 3 * x;
            pixel[0] = std::uint8_t(255 * x / std::max(1, width - 1));
            pixel[1] = std::uint8_t(255 * y / std::max(1, height - 1));
            pixel[2] = 64;
        }
    }
    CPacket packet(av_packet_alloc());
    if (avcodec_send_frame(c, frame.get()) < 0 || avcodec_send_frame(c, nullptr) < 0
        || avcodec_receive_packet(c, packet.get()) < 0)
        return fail("png encode");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return fail("fopen");
    const bool written = std::fwrite(packet->data, 1, std::size_t(packet->size), file) == std::size_t(packet->size);
    return std::fclose(file) == 0 && written;
}

int VxTestFrameNumber(const std::uint8_t* luma, int lineSize, int bytesPerSample, int rowParity)
{
    auto sample = [&](int x, int y) {
        const std::uint8_t* row = luma + std::ptrdiff_t(y) * lineSize;
        if (bytesPerSample == 1)
            return int(row[x]);
        std::uint16_t wide = 0;
        std::memcpy(&wide, row + 2 * x, 2);
        return int(wide >> 2);
    };
    auto isLight = [&](int bit) {
        int sum = 0;
        int count = 0;
        for (int y = kTop + 4; y < kTop + 2 * kBlock - 4; ++y) {
            if (rowParity >= 0 && (y & 1) != rowParity)
                continue;
            for (int x = kBlock * (bit + 1) + 4; x < kBlock * (bit + 2) - 4; ++x, ++count)
                sum += sample(x, y);
        }
        return sum > count * (kLight + kDark) / 2;
    };
    if (!isLight(kBits) || isLight(kBits + 1))
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit)
        number |= isLight(bit) ? 1 << bit : 0;
    return number;
}
