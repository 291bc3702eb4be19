// The scaler at 1920 x 1080 to 1280 x 720 and 3840 x 2160 to 1920 x 1080: VxcScaleImage (bilinear,
// the one filter it has) beside sws_scale with its bilinear and its bicubic filter, and beside
// libyuv's bilinear ARGBScale for 4-byte pixels.
#include "VxPixelFormat.h"
#include "VxcBenchImage.h"
#include "VxcScaleImage.h"

extern "C" {
#include <libswscale/swscale.h>
}
#include <libyuv/scale_argb.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The format is held twice because VxcScaleImage takes `format` and swscale takes `av`; both must
// mean the same pixel layout, or the rows of one case would measure different work.
struct SScaleCase {
    const char* name;
    int format;
    AVPixelFormat av;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

// Both axes shrink by the same ratio: 1920 / 1280 = 1080 / 720 = 1.5, and 3840 / 1920 = 2160 /
// 1080 = 2. All sizes are even, so the half-size chroma of YUV420P and NV12 comes out whole, as
// 640x360 for a 1280x720 target.
constexpr SScaleCase kCases[] = {
    { "Rgba_1080p_720p", VxPixelFormatRGBA, AV_PIX_FMT_RGBA, 1920, 1080, 1280, 720 },
    { "Rgba_2160p_1080p", VxPixelFormatRGBA, AV_PIX_FMT_RGBA, 3840, 2160, 1920, 1080 },
    { "Yuv420p_1080p_720p", VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P, 1920, 1080, 1280, 720 },
    { "Yuv420p_2160p_1080p", VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P, 3840, 2160, 1920, 1080 },
    { "Nv12_1080p_720p", VxPixelFormatNV12, AV_PIX_FMT_NV12, 1920, 1080, 1280, 720 },
    { "Nv12_2160p_1080p", VxPixelFormatNV12, AV_PIX_FMT_NV12, 3840, 2160, 1920, 1080 },
};

// Counts target pixels, not source pixels: 1280 x 720 makes 921600 items an iteration. It has to
// follow the loop, when iterations() holds the number actually run.
void setPixels(benchmark::State& state, const SScaleCase& c)
{
    state.SetItemsProcessed(state.iterations() * std::int64_t(c.targetWidth) * c.targetHeight);
}

void scaleVx(benchmark::State& state, SScaleCase c)
{
    const SBenchImage source(c.format, c.sourceWidth, c.sourceHeight);
    SBenchImage target(c.format, c.targetWidth, c.targetHeight);
    // One context serves every iteration and is released after the loop, matching the single
    // SwsContext in scaleSws.
    VxcScaleContext context;
    for (auto _ : state) {
        if (!VxcScaleImage(&context, &source.planes, c.format, c.sourceWidth, c.sourceHeight, &target.planes, c.format,
                c.targetWidth, c.targetHeight, 1, 0))
            state.SkipWithError("scaling failed");
        benchmark::ClobberMemory();
    }
    VxcReleaseScaleContext(&context);
    setPixels(state, c);
}

void scaleSws(benchmark::State& state, SScaleCase c, int flags)
{
    const SBenchImage source(c.format, c.sourceWidth, c.sourceHeight);
    SBenchImage target(c.format, c.targetWidth, c.targetHeight);
    // Made before the loop, so swscale's setup of its filters stays out of the measured time.
    SwsContext* context = sws_getContext(
        c.sourceWidth, c.sourceHeight, c.av, c.targetWidth, c.targetHeight, c.av, flags, nullptr, nullptr, nullptr);
    if (!context) {
        state.SkipWithError("no sws context");
        return;
    }
    for (auto _ : state) {
        // The slice starts at row 0 and spans the full source height, so one call scales the whole
        // picture.
        sws_scale(context, source.planes.data, source.planes.lineSize, 0, c.sourceHeight, target.planes.data,
            target.planes.lineSize);
        benchmark::ClobberMemory();
    }
    sws_freeContext(context);
    setPixels(state, c);
}

// Passes plane 0 alone, so it suits only packed 4-byte pixels. ARGBScale filters the four bytes
// alike, so RGBA order gives the same work as ARGB.
void scaleLibyuv(benchmark::State& state, SScaleCase c)
{
    const SBenchImage source(c.format, c.sourceWidth, c.sourceHeight);
    SBenchImage target(c.format, c.targetWidth, c.targetHeight);
    for (auto _ : state) {
        libyuv::ARGBScale(source.planes.data[0], source.planes.lineSize[0], c.sourceWidth, c.sourceHeight,
            target.planes.data[0], target.planes.lineSize[0], c.targetWidth, c.targetHeight, libyuv::kFilterBilinear);
        benchmark::ClobberMemory();
    }
    setPixels(state, c);
}

// The initializer registers the rows during static initialization, before main runs them. Names
// come out as "BM_Scale_Nv12_1080p_720p_Bicubic/Sws"; the Vx row under "Bicubic" repeats the same
// bilinear work, since scaleVx receives no flags.
const bool kRegistered = [] {
    for (const SScaleCase& c : kCases) {
        const std::string name = std::string("BM_Scale_") + c.name;
        // One row of ours for each peer row, so that each ratio is read from neighbours.
        for (const auto& [filter, flags] :
            { std::pair { "Bilinear", SWS_BILINEAR }, std::pair { "Bicubic", SWS_BICUBIC } }) {
            const std::string row = name + "_" + filter;
            benchmark::RegisterBenchmark((row + "/Vx").c_str(), scaleVx, c)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((row + "/Sws").c_str(), scaleSws, c, flags)->Unit(benchmark::kMicrosecond);
        }
        if (c.format == VxPixelFormatRGBA)
            benchmark::RegisterBenchmark((name + "_Bilinear/Yuv").c_str(), scaleLibyuv, c)
                ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
