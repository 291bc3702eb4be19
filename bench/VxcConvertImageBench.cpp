// Every conversion of the conversion table that FFmpeg's libswscale also does, on a 1920 x 1080
// frame: VxcConvertImage beside sws_scale converting the same pair at the same size (BT.601,
// video range, as sws does by default; point sampling, sws's fastest filter, since our kernels
// take chroma as it is). libyuv converts I420 and NV12 to its ARGB (bytes B G R A, our BGRA) and
// ABGR (our RGBA) beside the same pairs.
#include "VxBenchSwsConvert.h"
#include "VxPixelFormat.h"
#include "VxcBenchImage.h"
#include "VxcConversionPathTable.h"
#include "VxcConvertImage.h"

extern "C" {
#include <libswscale/swscale.h>
}
#include <libyuv/convert_argb.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Ties our format number to FFmpeg's for the same memory layout. A row that paired two different
// layouts would make the timings compare different work. The name becomes part of the benchmark's
// name.
struct SFormat {
    int vx;
    AVPixelFormat av;
    const char* name;
};

constexpr SFormat kFormats[] = {
    { VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P, "Yuv420p" },
    { VxPixelFormatYUYV422, AV_PIX_FMT_YUYV422, "Yuyv422" },
    { VxPixelFormatYUV422P, AV_PIX_FMT_YUV422P, "Yuv422p" },
    { VxPixelFormatUYVY422, AV_PIX_FMT_UYVY422, "Uyvy422" },
    { VxPixelFormatNV12, AV_PIX_FMT_NV12, "Nv12" },
    { VxPixelFormatNV21, AV_PIX_FMT_NV21, "Nv21" },
    { VxPixelFormatYUVA420P, AV_PIX_FMT_YUVA420P, "Yuva420p" },
    { VxPixelFormatGRAY8, AV_PIX_FMT_GRAY8, "Gray8" },
    { VxPixelFormatRGB24, AV_PIX_FMT_RGB24, "Rgb24" },
    { VxPixelFormatBGR24, AV_PIX_FMT_BGR24, "Bgr24" },
    { VxPixelFormatARGB, AV_PIX_FMT_ARGB, "Argb" },
    { VxPixelFormatRGBA, AV_PIX_FMT_RGBA, "Rgba" },
    { VxPixelFormatBGRA, AV_PIX_FMT_BGRA, "Bgra" },
};

void setPixels(benchmark::State& state)
{
    // An item is a pixel, 2,073,600 per frame, so rates can be compared between formats that take
    // different numbers of bytes per pixel.
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

void convertVx(benchmark::State& state, SFormat from, SFormat to)
{
    const SBenchImage source(from.vx, kWidth, kHeight);
    SBenchImage target(to.vx, kWidth, kHeight);
    // One context serves the whole loop, so whatever a conversion leaves in it is there for the
    // next frame. It is released after the loop, outside the timing.
    VxcConvertContext context;
    for (auto _ : state) {
        if (!VxcConvertImage(&context, &source.planes, from.vx, kWidth, kHeight, &target.planes, to.vx, 1, 0))
            state.SkipWithError("conversion failed");
        // Makes the compiler treat the target's pixels as read, so that the writes cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    VxcReleaseConvertContext(&context);
    setPixels(state);
}

void convertSws(benchmark::State& state, SFormat from, SFormat to)
{
    // The helper gets the state itself and runs the timed loop. It takes both numbers of a format:
    // ours and FFmpeg's.
    VxBenchSwsConvert(state, from.vx, from.av, to.vx, to.av, kWidth, kHeight);
}

using LibyuvConversion = int (*)(const SVxImagePlanes& source, const SVxImagePlanes& target);

// I420 has three planes, Y, U and V, each with its own line size. The target is packed, so plane 0
// is the one written.
int i420ToArgb(const SVxImagePlanes& s, const SVxImagePlanes& t)
{
    return libyuv::I420ToARGB(s.data[0], s.lineSize[0], s.data[1], s.lineSize[1], s.data[2], s.lineSize[2], t.data[0],
        t.lineSize[0], kWidth, kHeight);
}

int i420ToAbgr(const SVxImagePlanes& s, const SVxImagePlanes& t)
{
    return libyuv::I420ToABGR(s.data[0], s.lineSize[0], s.data[1], s.lineSize[1], s.data[2], s.lineSize[2], t.data[0],
        t.lineSize[0], kWidth, kHeight);
}

// NV12 holds its chroma as interleaved U and V in plane 1, so two source planes are passed instead
// of three.
int nv12ToArgb(const SVxImagePlanes& s, const SVxImagePlanes& t)
{
    return libyuv::NV12ToARGB(
        s.data[0], s.lineSize[0], s.data[1], s.lineSize[1], t.data[0], t.lineSize[0], kWidth, kHeight);
}

int nv12ToAbgr(const SVxImagePlanes& s, const SVxImagePlanes& t)
{
    return libyuv::NV12ToABGR(
        s.data[0], s.lineSize[0], s.data[1], s.lineSize[1], t.data[0], t.lineSize[0], kWidth, kHeight);
}

struct SLibyuvPair {
    int from;
    int to;
    LibyuvConversion convert;
};

// libyuv names formats by a 32-bit word in memory order reversed: its ARGB is our BGRA.
constexpr SLibyuvPair kLibyuvPairs[] = {
    { VxPixelFormatYUV420P, VxPixelFormatBGRA, i420ToArgb },
    { VxPixelFormatYUV420P, VxPixelFormatRGBA, i420ToAbgr },
    { VxPixelFormatNV12, VxPixelFormatBGRA, nv12ToArgb },
    { VxPixelFormatNV12, VxPixelFormatRGBA, nv12ToAbgr },
};

// Uses the same kind of buffers and the same barrier as convertVx, so the rows differ in the
// conversion called. The function comes from libyuvConversionOf and must match the two formats, as
// nothing here checks it.
void convertLibyuv(benchmark::State& state, SFormat from, SFormat to, LibyuvConversion convert)
{
    const SBenchImage source(from.vx, kWidth, kHeight);
    SBenchImage target(to.vx, kWidth, kHeight);
    for (auto _ : state) {
        convert(source.planes, target.planes);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}

// Gives null for a pair outside the table, and the registration then leaves out the libyuv row for
// that pair.
LibyuvConversion libyuvConversionOf(int from, int to)
{
    for (const SLibyuvPair& pair : kLibyuvPairs) {
        if (pair.from == from && pair.to == to)
            return pair.convert;
    }
    return nullptr;
}

// Initialising this constant registers the benchmarks, which happens before main runs them. The
// value itself carries no information. The two loops go over 13 x 13 = 169 pairs, those of a
// format with itself included.
const bool kRegistered = [] {
    for (const SFormat& from : kFormats) {
        for (const SFormat& to : kFormats) {
            // A pair needs a path on our side and support on both ends in swscale. Without this
            // test a row could be registered that has no conversion to time.
            if (!VxcHasConversionPath(from.vx, to.vx) || !sws_isSupportedInput(from.av)
                || !sws_isSupportedOutput(to.av))
                continue;
            // NV12 to BGRA, for example, gives BM_Convert_Nv12_Bgra/Vx, /Sws and /Yuv, so that a
            // name filter can pick one pair with its peers.
            const std::string name = std::string("BM_Convert_") + from.name + "_" + to.name;
            benchmark::RegisterBenchmark((name + "/Vx").c_str(), convertVx, from, to)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((name + "/Sws").c_str(), convertSws, from, to)->Unit(benchmark::kMicrosecond);
            if (const LibyuvConversion convert = libyuvConversionOf(from.vx, to.vx)) {
                benchmark::RegisterBenchmark((name + "/Yuv").c_str(), convertLibyuv, from, to, convert)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    return true;
}();

} // namespace
