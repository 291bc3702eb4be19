// Decoding a 10-second 1080p H.264 file to frames, and 100 random seeks in it: the software video
// reader beside a plain libavformat and libavcodec loop doing the same work with the same decoder
// threads (the limit). Each seek's time is measured and their median reported.
#include "CBenchFolder.h"
#include "CCountedUnknown.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxMessageLogger.h"
#include "VxTestMedia.h"
#include "VxThreadCounts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kFrames = 250;
constexpr int kSeeks = 100;
constexpr std::int64_t kFrameTime = 40000;

const STestVideoSpec& clipSpec()
{
    static const STestVideoSpec media = [] {
        STestVideoSpec s;
        s.width = 1920;
        s.height = 1080;
        s.frameCount = kFrames;
        s.gopSize = 50;
        s.bFrames = 2;
        return s;
    }();
    return media;
}

const std::string& clipPath()
{
    static CBenchFolder folder("tarnelo-bench-reader-");
    static const std::string path = [] {
        const std::string p = folder.path() + "/clip.mp4";
        VxWriteTestVideo(p, clipSpec());
        return p;
    }();
    return path;
}

std::vector<std::int64_t> seekTimes()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> frame(0, kFrames - 1);
    std::vector<std::int64_t> times(kSeeks);
    for (std::int64_t& time : times)
        time = frame(random) * kFrameTime;
    return times;
}

double medianMs(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

template <typename Seek> void timeSeeks(benchmark::State& state, Seek seek)
{
    const std::vector<std::int64_t> times = seekTimes();
    std::vector<double> samples;
    for (auto _ : state) {
        for (std::int64_t time : times) {
            const auto start = std::chrono::steady_clock::now();
            if (!seek(time))
                state.SkipWithError("seek failed");
            samples.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["median_ms"] = medianMs(samples);
    state.SetItemsProcessed(state.iterations() * kSeeks);
}

class CReaderUnderTest {
public:
    CReaderUnderTest()
    {
        VxSetLogLevel(1);
        IVxVideoFileReaderFactory* factory = nullptr;
        CreateFFmpegVideoReaderFactory(m_manager->unknown(), 0, nullptr, &factory);
        m_factory.reset(factory);
    }
    CVxComPtr<IVxVideoFileReader> open()
    {
        IVxVideoFileReader* reader = nullptr;
        m_factory->createReader(CVxString::fromUtf8(clipPath().c_str()), {}, 0, nullptr, &reader);
        return CVxComPtr<IVxVideoFileReader>(reader);
    }

private:
    CVxComPtr<CCountedUnknown> m_manager { new CCountedUnknown() };
    CVxComPtr<IVxVideoFileReaderFactory> m_factory;
};

// The plain loop: the demuxer and the decoder as the reader sets them up, nothing else.
class CPlainDecoder {
public:
    CPlainDecoder()
    {
        avformat_open_input(&m_format, clipPath().c_str(), nullptr, nullptr);
        avformat_find_stream_info(m_format, nullptr);
        m_index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        AVStream* stream = m_format->streams[m_index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        m_codec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(m_codec, stream->codecpar);
        m_codec->thread_count = std::min(int(VxGetProcessorCount()), 4);
        m_codec->thread_type = FF_THREAD_FRAME;
        avcodec_open2(m_codec, codec, nullptr);
        m_timeBase = stream->time_base;
    }
    ~CPlainDecoder()
    {
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    // The next frame's time in microseconds, or -1 at the end.
    std::int64_t next()
    {
        for (;;) {
            if (avcodec_receive_frame(m_codec, m_frame) >= 0)
                return av_rescale_q(m_frame->pts, m_timeBase, { 1, 1000000 });
            if (m_draining)
                return -1;
            if (av_read_frame(m_format, m_packet) < 0) {
                avcodec_send_packet(m_codec, nullptr);
                m_draining = true;
                continue;
            }
            if (m_packet->stream_index == m_index)
                avcodec_send_packet(m_codec, m_packet);
            av_packet_unref(m_packet);
        }
    }
    bool seek(std::int64_t time)
    {
        const std::int64_t ts = av_rescale_q(time, { 1, 1000000 }, m_timeBase);
        if (av_seek_frame(m_format, m_index, ts, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        avcodec_flush_buffers(m_codec);
        m_draining = false;
        for (;;) {
            const std::int64_t frameTime = next();
            if (frameTime < 0 || frameTime + 1000 >= time)
                return frameTime >= 0;
        }
    }

private:
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = av_frame_alloc();
    AVPacket* m_packet = av_packet_alloc();
    AVRational m_timeBase {};
    int m_index = -1;
    bool m_draining = false;
};

void ReaderDecode1080p(benchmark::State& state)
{
    clipPath(); // made once, before anything is timed
    CReaderUnderTest readers;
    for (auto _ : state) {
        CVxComPtr<IVxVideoFileReader> reader = readers.open();
        int frames = 0;
        for (;;) {
            IVxVideoFrame* out = nullptr;
            if (reader->getNextVideoFrame({}, 0, nullptr, &out) != VxResultSuccess)
                break;
            out->Release();
            ++frames;
        }
        if (frames != kFrames)
            state.SkipWithError("frames missing");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void ReaderDecode1080pPlain(benchmark::State& state)
{
    clipPath();
    for (auto _ : state) {
        CPlainDecoder decoder;
        int frames = 0;
        while (decoder.next() >= 0)
            ++frames;
        if (frames != kFrames)
            state.SkipWithError("frames missing");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void ReaderSeek1080p(benchmark::State& state)
{
    CReaderUnderTest readers;
    CVxComPtr<IVxVideoFileReader> reader = readers.open();
    timeSeeks(state, [&](std::int64_t time) {
        IVxVideoFrame* out = nullptr;
        if (reader->getVideoFrameAtTime(time, 1000, {}, 0, nullptr, &out) != VxResultSuccess)
            return false;
        out->Release();
        return true;
    });
}

void ReaderSeek1080pPlain(benchmark::State& state)
{
    CPlainDecoder decoder;
    timeSeeks(state, [&](std::int64_t time) { return decoder.seek(time); });
}

} // namespace

BENCHMARK(ReaderDecode1080p)->Name("ReaderDecode1080p/Vx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReaderDecode1080pPlain)->Name("ReaderDecode1080p/libavcodec")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReaderSeek1080p)->Name("ReaderSeek1080p/Vx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReaderSeek1080pPlain)->Name("ReaderSeek1080p/libavcodec")->Unit(benchmark::kMillisecond)->UseRealTime();
