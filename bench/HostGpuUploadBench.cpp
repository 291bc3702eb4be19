// The upload of a decoded 1920 x 1080 frame to RGBA: "host_gpu_copier" putting the planes into
// textures and converting them in one draw on the GPU (llvmpipe here), beside libswscale converting
// the same frame to RGBA on the CPU. The GPU side waits for the draw to finish, so both sides
// measure a finished picture.
#include "CQelOglContext.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "VxBenchSwsConvert.h"
#include "VxFrameColorProperties.h"
#include "VxFrameTesting.h"
#include "VxPixelFormat.h"
#include "VxcBenchImage.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The same pixel format in the SDK's numbering and in FFmpeg's. The two must agree, or the GPU and
// libswscale rows would convert different layouts.
struct SUploadFormat {
    int vx;
    AVPixelFormat av;
};

constexpr SUploadFormat kYuv420p = { VxPixelFormatYUV420P, AV_PIX_FMT_YUV420P };
constexpr SUploadFormat kP010 = { VxPixelFormatP010LE, AV_PIX_FMT_P010LE };

// Call it after the loop, when the iteration count is final. Each iteration counts 1920 * 1080 =
// 2,073,600 pixels; the cast makes the product 64 bits wide.
void countPixels(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * std::int64_t(kWidth) * kHeight);
}

// A host frame holding the bench image's bytes.
CVxComPtr<IVxVideoFrame> makeHostFrame(const SBenchImage& image, int format)
{
    // Either failure below yields an empty pointer instead of a frame.
    IVxVideoFrameAllocator* made = nullptr;
    if (VxCreateHostVideoFrameAllocator(nullptr, 64, &made) < 0)
        return {};
    CVxComPtr<IVxVideoFrameAllocator> allocator(made);
    IVxVideoFrame* frame = nullptr;
    if (allocator->AllocateVideoFrame(format, { kWidth, kHeight, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame) < 0)
        return {};
    CVxComPtr<IVxVideoFrame> host(frame);
    SVxImagePlanes planes;
    host->GetHostPlanes(&planes);
    for (int plane = 0; plane < VxPlaneCountOfPixelFormat(format); ++plane) {
        // The row count depends on the plane: in both 4:2:0 formats used here luma has 1080 rows
        // and chroma 540.
        const int rows = VxPlaneHeightOfPixelFormat(format, kHeight, plane);
        // The two images may pad their rows differently, so the smaller stride is copied and each
        // side advances by its own. With strides of 1984 and 1920, for example, 1920 bytes are
        // copied per row, which overruns neither.
        const std::size_t bytes = std::size_t(std::min(planes.lineSize[plane], image.planes.lineSize[plane]));
        for (int y = 0; y < rows; ++y) {
            std::memcpy(planes.data[plane] + std::ptrdiff_t(y) * planes.lineSize[plane],
                image.planes.data[plane] + std::ptrdiff_t(y) * image.planes.lineSize[plane], bytes);
        }
    }
    // States the matrix on the frame itself; BT.601 is also what libswscale assumes when told
    // nothing.
    VxSetYuvColorSpace(host.get(), VxYuvMatrixBt601, 0);
    return host;
}

void BM_HostGpuUpload(benchmark::State& state, SUploadFormat format)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    IVxVideoEffectResourceManager* madeManager = nullptr;
    IVxVideoEffect* madeCopier = nullptr;
    if (CreateVideoEffectResourceManager(nullptr, nullptr, nullptr, true, &madeManager) < 0) {
        state.SkipWithError("no resource manager");
        return;
    }
    CVxComPtr<IVxVideoEffectResourceManager> manager(madeManager);
    if (manager->GetHostGpuCopier(&madeCopier) < 0) {
        state.SkipWithError("no host_gpu_copier");
        manager->Cleanup();
        return;
    }
    {
        // The copier, the texture and both frames live in this inner scope so that they are
        // released before the manager's Cleanup() below.
        CVxComPtr<IVxVideoEffect> copier(madeCopier);
        const SBenchImage image(format.vx, kWidth, kHeight);
        CVxComPtr<IVxVideoFrame> host = makeHostFrame(image, format.vx);
        // Created as a render target because the copier draws into it through the wrapper. It is
        // reused by all iterations, so its allocation is not timed.
        CVxRefPtr<CQelTexture> texture(
            context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        CVxComPtr<CVxQelTextureVideoFrameWrapper> gpu(
            new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA8, { 1, 1 }, { 1, 1 }, 0));
        IVxVideoFrame* const inputs[] = { host.get() };
        for (auto _ : state) {
            if (copier->Render(inputs, 1, gpu.get(), nullptr, nullptr, 0) < 0) {
                // Leaves the loop but not the function, so that Cleanup() still runs.
                state.SkipWithError("upload failed");
                break;
            }
            context->GL()->glFinish();
        }
    }
    manager->Cleanup();
    countPixels(state);
}

void BM_SwsToRgba(benchmark::State& state, SUploadFormat format)
{
    VxBenchSwsConvert(state, format.vx, format.av, VxPixelFormatRGBA, AV_PIX_FMT_RGBA, kWidth, kHeight);
}

} // namespace

// The GPU rows use wall time, since llvmpipe draws on threads of its own whose work the CPU time
// of the calling thread would miss.
BENCHMARK_CAPTURE(BM_HostGpuUpload, Yuv420p, kYuv420p)->Name("HostGpuUpload/Yuv420p/Gpu")->UseRealTime();
BENCHMARK_CAPTURE(BM_SwsToRgba, Yuv420p, kYuv420p)->Name("HostGpuUpload/Yuv420p/Sws");
BENCHMARK_CAPTURE(BM_HostGpuUpload, P010, kP010)->Name("HostGpuUpload/P010/Gpu")->UseRealTime();
BENCHMARK_CAPTURE(BM_SwsToRgba, P010, kP010)->Name("HostGpuUpload/P010/Sws");
