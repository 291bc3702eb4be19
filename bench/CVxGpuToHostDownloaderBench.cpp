// A rendered 1920 x 1080 RGBA frame brought to NV12 for an encoder: on the GPU, packed by the
// download into YUV420P and interleaved by the host copier's conversion, beside libswscale
// converting the same picture from host memory on the CPU (BT.709, video range, point sampling).
#include "CQelOglContext.h"
#include "CVxBaseVideoFrame.h"
#include "CVxGpuToHostDownloader.h"
#include "CVxHostVideoFrameAllocator.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "VxFrameColorProperties.h"
#include "VxPixelFormat.h"
#include "VxcBenchImage.h"
#include "VxcConvertImage.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The rendered frame: a GPU frame over a texture of the benchmark's.
class CBenchTextureFrame : public CVxBaseVideoFrame {
public:
    CBenchTextureFrame(CQelTexture* texture, const SVxVideoFrameShape& shape)
        : CVxBaseVideoFrame(shape, SVxVideoFrameMetadata())
        , m_texture(texture)
    {
    }
    VxResult GetHostPlanes(SVxImagePlanes*) override { return VxResultNotPossible; }
    CQelTexture* GetTexture() override { return m_texture.get(); }

private:
    CVxRefPtr<CQelTexture> m_texture;
};

CVxComPtr<IVxVideoFrame> hostFrame(int format)
{
    CVxComPtr<CVxHostVideoFrameAllocator> allocator(new CVxHostVideoFrameAllocator(64));
    IVxVideoFrame* frame = nullptr;
    allocator->AllocateVideoFrame(format, { kWidth, kHeight, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame);
    CVxComPtr<IVxVideoFrame> held(frame);
    VxSetYuvColorSpace(frame, VxYuvMatrixBt709, 0);
    return held;
}

void BM_DownloadToNv12(benchmark::State& state)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const SBenchImage picture(VxPixelFormatRGBA, kWidth, kHeight);
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
    context->UploadTextureImage(
        texture.get(), picture.planes.data[0], picture.planes.lineSize[0], 0, 0, kWidth, kHeight, 0, 0);
    SVxVideoFrameShape shape;
    shape.pixelFormat = VxPixelFormatTextureRGBA8;
    shape.memoryLocation = VxMemoryLocationGpu;
    shape.imagePosition = { kWidth, kHeight, 0, 0 };
    shape.pixelAspectRatio = { 1, 1 };
    texture->addRef();
    CVxComPtr<IVxVideoFrame> source(new CBenchTextureFrame(texture.get(), shape));
    auto planar = hostFrame(VxPixelFormatYUV420P);
    auto nv12 = hostFrame(VxPixelFormatNV12);
    SVxImagePlanes planarPlanes;
    SVxImagePlanes nv12Planes;
    planar->GetHostPlanes(&planarPlanes);
    nv12->GetHostPlanes(&nv12Planes);
    {
        CVxGpuToHostDownloader downloader;
        for (auto _ : state) {
            if (downloader.Download(source.get(), planar.get()) != VxResultSuccess) {
                state.SkipWithError("download failed");
                break;
            }
            VxcConvertImageDirect(
                &planarPlanes, VxPixelFormatYUV420P, kWidth, kHeight, &nv12Planes, VxPixelFormatNV12, 0, 0);
            benchmark::DoNotOptimize(nv12Planes.data[1][0]);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SwscaleToNv12(benchmark::State& state)
{
    const SBenchImage picture(VxPixelFormatRGBA, kWidth, kHeight);
    SBenchImage nv12(VxPixelFormatNV12, kWidth, kHeight);
    SwsContext* sws = sws_getContext(
        kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_NV12, SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws) {
        state.SkipWithError("no sws context");
        return;
    }
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(sws, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    for (auto _ : state) {
        sws_scale(
            sws, picture.planes.data, picture.planes.lineSize, 0, kHeight, nv12.planes.data, nv12.planes.lineSize);
        benchmark::DoNotOptimize(nv12.planes.data[1][0]);
    }
    sws_freeContext(sws);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DownloadToNv12)->Name("DownloadRgbaToNv12/Gpu")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwscaleToNv12)->Name("DownloadRgbaToNv12/Swscale")->Unit(benchmark::kMillisecond);
