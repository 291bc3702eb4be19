#include "VxTestMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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

// Sample x of a row of 8-bit or 10-bit (little-endian, in two bytes) samples.
void storeSample(std::uint8_t* samples, int x, int value, bool tenBit)
{
    if (tenBit) {
        const std::uint16_t wide = std::uint16_t(value << 2);
        std::memcpy(samples + 2 * x, &wide, 2);
        return;
    }
    samples[x] = std::uint8_t(value);
}

void putSample(AVFrame* frame, int x, int y, int value, bool tenBit)
{
    storeSample(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0], x, value, tenBit);
}

// The luma ramp repeats every kRampPeriod samples along a row.
constexpr int kRampPeriod = 32;

void fillPicture(AVFrame* frame, const STestVideoSpec& media, int index)
{
    const bool tenBit = media.tenBit;
    const bool subsampled = !media.chroma444;
    const int sampleSize = tenBit ? 2 : 1;
    // Two periods of the ramp and one of the flat chroma, stored as the planes store them, so that
    // each row is copied in runs from its phase of the ramp: sample by sample, the unoptimised
    // test builds spent a fifth of some tests here.
    std::uint8_t ramp[2 * kRampPeriod * 2];
    std::uint8_t flat[kRampPeriod * 2];
    for (int k = 0; k < 2 * kRampPeriod; ++k)
        storeSample(ramp, k, kBackground + (k % kRampPeriod) - 16, tenBit);
    for (int k = 0; k < kRampPeriod; ++k)
        storeSample(flat, k, kBackground, tenBit);
    for (int plane = 0; plane < 3; ++plane) {
        const int w = plane && subsampled ? (media.width + 1) / 2 : media.width;
        const int h = plane && subsampled ? (media.height + 1) / 2 : media.height;
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = frame->data[plane] + std::ptrdiff_t(y) * frame->linesize[plane];
            // A little motion, so that the encoders predict between frames.
            const std::uint8_t* run = plane ? flat : ramp + sampleSize * ((y + 2 * index) % kRampPeriod);
            for (int x = 0; x < w; x += kRampPeriod)
                std::memcpy(row + sampleSize * x, run, std::size_t(sampleSize * std::min(kRampPeriod, w - x)));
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

const char* audioEncoderName(ETestAudioCodec codec)
{
    switch (codec) {
    case ETestAudioCodec::Aac:
        return "aac";
    case ETestAudioCodec::Mp3:
        return "libmp3lame";
    case ETestAudioCodec::Mp2:
        return "mp2";
    case ETestAudioCodec::Flac:
        return "flac";
    case ETestAudioCodec::PcmS16:
        return "pcm_s16le";
    case ETestAudioCodec::Vorbis:
        return "libvorbis";
    }
    return "";
}

struct SAudioTrack {
    STestAudioTrack tone;
    CCodecContext encoder;
    AVStream* stream = nullptr;
    std::int64_t firstPts = 0;
    std::int64_t nextSample = 0;
};

bool openAudio(AVFormatContext* output, const STestAudioTrack& tone, std::int64_t startTime, SAudioTrack* track)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(audioEncoderName(tone.codec));
    if (!codec || !codec->sample_fmts)
        return fail("no audio encoder");
    track->tone = tone;
    track->encoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = track->encoder.get();
    c->sample_fmt = codec->sample_fmts[0];
    c->sample_rate = tone.sampleRate;
    av_channel_layout_default(&c->ch_layout, tone.channels);
    c->bit_rate = 64000 * tone.channels;
    c->time_base = { 1, tone.sampleRate };
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(c, codec, nullptr);
    if (opened < 0)
        return fail("avcodec_open2 audio", opened);
    track->stream = avformat_new_stream(output, nullptr);
    if (!track->stream)
        return fail("avformat_new_stream");
    track->stream->time_base = c->time_base;
    track->firstPts = av_rescale(startTime, tone.sampleRate, 1000000);
    return avcodec_parameters_from_context(track->stream->codecpar, c) >= 0;
}

template <typename T> void fillSamples(AVFrame* frame, const SAudioTrack& track, double scale)
{
    const int channels = frame->ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame->format));
    for (int ch = 0; ch < channels; ++ch) {
        for (int i = 0; i < frame->nb_samples; ++i) {
            const double value = VxTestToneSample(track.tone, ch, track.nextSample + i);
            T* sample = reinterpret_cast<T*>(frame->data[planar ? ch : 0]) + (planar ? i : i * channels + ch);
            *sample = scale == 1.0 ? T(value) : T(std::lrint(value * scale));
        }
    }
}

void fillTone(AVFrame* frame, const SAudioTrack& track)
{
    switch (av_get_packed_sample_fmt(AVSampleFormat(frame->format))) {
    case AV_SAMPLE_FMT_S16:
        return fillSamples<std::int16_t>(frame, track, 32767.0);
    case AV_SAMPLE_FMT_S32:
        return fillSamples<std::int32_t>(frame, track, 2147483647.0);
    case AV_SAMPLE_FMT_DBL:
        return fillSamples<double>(frame, track, 1.0);
    default:
        return fillSamples<float>(frame, track, 1.0);
    }
}

// Encodes the tone up to sample `until`: in whole codec frames, past `until` when it falls inside
// one, unless this is the end of the stream and the encoder takes a short last frame.
bool writeAudioUntil(SAudioTrack* track, std::int64_t until, AVFormatContext* output, AVPacket* packet, bool last)
{
    AVCodecContext* c = track->encoder.get();
    const int frameSize = c->frame_size > 0 ? c->frame_size : 1024;
    const bool shortLast = c->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    while (track->nextSample < until) {
        CFrame frame(av_frame_alloc());
        frame->format = c->sample_fmt;
        frame->sample_rate = c->sample_rate;
        frame->nb_samples
            = last && shortLast ? int(std::min<std::int64_t>(frameSize, until - track->nextSample)) : frameSize;
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail("av_frame_get_buffer audio");
        fillTone(frame.get(), *track);
        frame->pts = track->firstPts + track->nextSample;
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

const int kTestQuarterLuma[4] = { 40, 100, 160, 220 };

void VxPaintTestQuarters(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        const int leftQuarter = y < picture->height / 2 ? 0 : 2;
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x]
                = std::uint8_t(kTestQuarterLuma[leftQuarter + (x < picture->width / 2 ? 0 : 1)]);
    }
}

int VxTestFullRangeLevel(int videoLevel)
{
    return std::clamp(int(std::lround((videoLevel - 16) * 255.0 / 219.0)), 0, 255);
}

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
    c->pix_fmt = media.tenBit ? AV_PIX_FMT_YUV420P10LE : media.chroma444 ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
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
    if (media.withAudio && !openAudio(output.get(), media.audio, 0, &audio))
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
        if (media.paint)
            media.paint(frame.get(), i);
        frame->pts = startTicks(media) + frameTicks(media, i);
        frame->interlaced_frame = media.interlaced;
        frame->top_field_first = media.interlaced;
        if (media.withAudio) {
            const std::int64_t until = av_rescale(VxTestFrameTime(media, i + 1), media.audio.sampleRate, 1000000);
            if (!writeAudioUntil(&audio, until, output.get(), packet.get(), false))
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

double VxTestToneSample(const STestAudioTrack& track, int channel, std::int64_t sample)
{
    if (track.samples)
        return track.samples(channel, sample);
    const std::int64_t time = sample * 1000000 / track.sampleRate;
    const auto sounds = [time](const STestToneSpan& beep) { return beep.start <= time && time < beep.end; };
    if (!track.beeps.empty() && std::none_of(track.beeps.begin(), track.beeps.end(), sounds))
        return 0.0;
    return 0.25 * std::sin(2 * M_PI * track.frequency * (channel + 1) * double(sample) / track.sampleRate);
}

bool VxWriteTestAudioFile(const std::string& path, const STestAudioSpec& media)
{
    av_log_set_level(AV_LOG_ERROR);
    COutput output = createOutput(path, media.container.c_str());
    if (!output)
        return false;
    std::vector<SAudioTrack> tracks(media.tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!openAudio(output.get(), media.tracks[i], media.startTime, &tracks[i]))
            return false;
    }
    if (!startOutput(output.get(), path))
        return false;
    CPacket packet(av_packet_alloc());
    // A tenth of a second of each track in turn keeps the streams interleaved.
    constexpr int kSliceMs = 100;
    for (int ms = kSliceMs; ms < media.durationMs + kSliceMs; ms += kSliceMs) {
        const bool last = ms >= media.durationMs;
        for (SAudioTrack& track : tracks) {
            const std::int64_t until = std::int64_t(track.tone.sampleRate) * std::min(ms, media.durationMs) / 1000;
            if (!writeAudioUntil(&track, until, output.get(), packet.get(), last))
                return false;
        }
    }
    for (SAudioTrack& track : tracks) {
        if (!finishAudio(&track, output.get(), packet.get()))
            return false;
    }
    return av_write_trailer(output.get()) >= 0;
}

bool VxWriteTestAudio(const std::string& path, int sampleRate, int channels, int durationMs)
{
    STestAudioSpec media;
    media.tracks = { STestAudioTrack { ETestAudioCodec::Aac, sampleRate, channels } };
    media.durationMs = durationMs;
    return VxWriteTestAudioFile(path, media);
}

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::uint8_t gradient(int at, int size)
{
    return std::uint8_t(255 * at / std::max(1, size - 1));
}

// Red across, green down, a little blue.
void paintRgbGradient(AVFrame* frame)
{
    for (int y = 0; y < frame->height; ++y) {
        std::uint8_t* row = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x) {
            row[3 * x] = gradient(x, frame->width);
            row[3 * x + 1] = gradient(y, frame->height);
            row[3 * x + 2] = 64;
        }
    }
}

// Light across, blue difference down, red difference flat; 4:2:0.
void paintYuvGradient(AVFrame* frame)
{
    for (int y = 0; y < frame->height; ++y) {
        std::uint8_t* luma = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x)
            luma[x] = gradient(x, frame->width);
    }
    const int chromaWidth = (frame->width + 1) / 2;
    const int chromaHeight = (frame->height + 1) / 2;
    for (int y = 0; y < chromaHeight; ++y) {
        std::memset(frame->data[1] + std::ptrdiff_t(y) * frame->linesize[1], gradient(y, chromaHeight), chromaWidth);
        std::memset(frame->data[2] + std::ptrdiff_t(y) * frame->linesize[2], 64, chromaWidth);
    }
}

} // namespace

bool VxWriteTestStill(const std::string& path, int width, int height)
{
    const bool jpeg = endsWith(path, ".jpg");
    const AVCodec* codec = avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_PNG);
    if (!codec)
        return fail("no still image encoder");
    CCodecContext encoder(avcodec_alloc_context3(codec));
    AVCodecContext* c = encoder.get();
    c->width = width;
    c->height = height;
    c->pix_fmt = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_RGB24;
    c->time_base = { 1, 1 };
    if (avcodec_open2(c, codec, nullptr) < 0)
        return fail("avcodec_open2 still image");
    CFrame frame(av_frame_alloc());
    frame->format = c->pix_fmt;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return fail("av_frame_get_buffer still image");
    if (jpeg)
        paintYuvGradient(frame.get());
    else
        paintRgbGradient(frame.get());
    CPacket packet(av_packet_alloc());
    if (avcodec_send_frame(c, frame.get()) < 0 || avcodec_send_frame(c, nullptr) < 0
        || avcodec_receive_packet(c, packet.get()) < 0)
        return fail("still image encode");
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

namespace {

struct SInputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
using CInput = std::unique_ptr<AVFormatContext, SInputDeleter>;

std::string segmentPath(const std::string& pattern, int number)
{
    const std::size_t mark = pattern.find("%d");
    return pattern.substr(0, mark) + std::to_string(number) + pattern.substr(mark + 2);
}

COutput openSegment(const std::string& path, const std::string& container, const AVFormatContext& input)
{
    COutput output = createOutput(path, container.c_str());
    if (!output)
        return nullptr;
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(output.get(), nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, input.streams[i]->codecpar) < 0) {
            fail("segment stream");
            return nullptr;
        }
        stream->codecpar->codec_tag = 0;
        stream->time_base = input.streams[i]->time_base;
    }
    if (!startOutput(output.get(), path))
        return nullptr;
    return output;
}

} // namespace

std::vector<STestSegment> VxWriteTestSegments(
    const std::string& source, const std::string& pattern, std::int64_t segmentDuration, const std::string& container)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, source.c_str(), nullptr, nullptr) < 0) {
        fail("avformat_open_input");
        return {};
    }
    CInput input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) {
        fail("avformat_find_stream_info");
        return {};
    }
    int cutStream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (cutStream < 0)
        cutStream = 0;
    constexpr AVRational kMicroseconds { 1, 1000000 };
    std::vector<STestSegment> segments;
    COutput output;
    CPacket packet(av_packet_alloc());
    std::int64_t first = AV_NOPTS_VALUE;
    std::int64_t end = 0;
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        const AVStream* stream = input->streams[packet->stream_index];
        const std::int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const std::int64_t time = av_rescale_q(stamp, stream->time_base, kMicroseconds);
        if (first == AV_NOPTS_VALUE)
            first = time;
        end = std::max(end, time - first + av_rescale_q(packet->duration, stream->time_base, kMicroseconds));
        const bool cut = packet->stream_index == cutStream && (packet->flags & AV_PKT_FLAG_KEY)
            && time - first >= std::int64_t(segments.size()) * segmentDuration;
        if (cut) {
            if (output && av_write_trailer(output.get()) < 0) {
                fail("av_write_trailer");
                return {};
            }
            segments.push_back({ segmentPath(pattern, int(segments.size())), time - first, 0 });
            output = openSegment(segments.back().path, container, *input);
            if (!output)
                return {};
        }
        if (output) {
            av_packet_rescale_ts(packet.get(), stream->time_base, output->streams[packet->stream_index]->time_base);
            if (av_interleaved_write_frame(output.get(), packet.get()) < 0) {
                fail("av_interleaved_write_frame");
                return {};
            }
        }
        av_packet_unref(packet.get());
    }
    if (!output || av_write_trailer(output.get()) < 0) {
        fail("segments");
        return {};
    }
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i].duration = (i + 1 < segments.size() ? segments[i + 1].start : end) - segments[i].start;
    return segments;
}
