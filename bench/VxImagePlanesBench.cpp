// 4K frame copies and flips beside FFmpeg's av_image_copy. FFmpeg has no flip in place: its users
// copy into a bottom-up view of a second frame, which is what the /Av flips measure.
#include "SVxImagePlanes.h"
#include "VxImageRowOperations.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct SFrameCase {
    const char* name;
    int format;
    AVPixelFormat av;
    int width;
    int height;
    int sourceAlignment;
    int targetAlignment;
};

// Padded: an odd width, so every row of both frames ends in padding of its own length.
const SFrameCase kCases[] = {
    { "Yuv420p4K", 0, AV_PIX_FMT_YUV420P, 3840, 2160, 32, 32 },
    { "Rgba4K", 11, AV_PIX_FMT_RGBA, 3840, 2160, 32, 32 },
    { "Yuv420p4KPadded", 0, AV_PIX_FMT_YUV420P, 3833, 2160, 64, 16 },
};

struct SFrame {
    std::vector<std::uint8_t> buffer;
    SVxImagePlanes planes;

    SFrame(const SFrameCase& c, int alignment)
        : buffer(VxImageBufferSize(c.format, c.width, c.height, alignment), 0x5A)
    {
        VxFillImagePlanes(&planes, buffer.data(), c.format, c.width, c.height, alignment);
    }
};

SVxImagePlanes bottomUpView(const SFrame& frame, const SFrameCase& c)
{
    SVxImagePlanes view = frame.planes;
    for (int p = 0; p < VxPlaneCountOfPixelFormat(c.format); ++p) {
        view.data[p] += (VxPlaneHeightOfPixelFormat(c.format, c.height, p) - 1) * view.lineSize[p];
        view.lineSize[p] = -view.lineSize[p];
    }
    return view;
}

void avCopy(const SVxImagePlanes& source, SVxImagePlanes& target, const SFrameCase& c)
{
    av_image_copy(target.data, target.lineSize, const_cast<const std::uint8_t**>(source.data), source.lineSize, c.av,
        c.width, c.height);
}

void copyVx(benchmark::State& state, SFrameCase c)
{
    const SFrame source(c, c.sourceAlignment);
    SFrame target(c, c.targetAlignment);
    for (auto _ : state) {
        VxCopyImage(&source.planes, &target.planes, c.format, c.width, c.height);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(source.buffer.size()));
}

void copyAv(benchmark::State& state, SFrameCase c)
{
    const SFrame source(c, c.sourceAlignment);
    SFrame target(c, c.targetAlignment);
    for (auto _ : state) {
        avCopy(source.planes, target.planes, c);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(source.buffer.size()));
}

void flipVx(benchmark::State& state, SFrameCase c)
{
    SFrame frame(c, c.sourceAlignment);
    for (auto _ : state) {
        VxFlipImageVertically(&frame.planes, c.format, c.width, c.height);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(frame.buffer.size()));
}

void flipAv(benchmark::State& state, SFrameCase c)
{
    const SFrame source(c, c.sourceAlignment);
    SFrame target(c, c.sourceAlignment);
    SVxImagePlanes bottomUp = bottomUpView(target, c);
    for (auto _ : state) {
        avCopy(source.planes, bottomUp, c);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(source.buffer.size()));
}

void registerPair(const std::string& topic, const SFrameCase& c, void (*vx)(benchmark::State&, SFrameCase),
    void (*av)(benchmark::State&, SFrameCase))
{
    const std::string name = "BM_" + topic + "_" + c.name;
    benchmark::RegisterBenchmark((name + "/Vx").c_str(), vx, c)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/Av").c_str(), av, c)->Unit(benchmark::kMicrosecond);
}

const bool kRegistered = [] {
    for (const SFrameCase& c : kCases) {
        registerPair("ImageCopy", c, copyVx, copyAv);
        registerPair("ImageFlip", c, flipVx, flipAv);
    }
    return true;
}();

} // namespace
