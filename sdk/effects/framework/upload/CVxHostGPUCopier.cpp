#include "CVxHostGPUCopier_p.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxPixelFormat.h"

namespace {

// Every host format but UYVY422, and the GPU formats for the download direction.
constexpr std::int32_t kInputFormats[] = { VxPixelFormatGRAY8, VxPixelFormatYUV420P, VxPixelFormatYUV422P,
    VxPixelFormatYUYV422, VxPixelFormatNV12, VxPixelFormatNV21, VxPixelFormatRGB24, VxPixelFormatBGR24,
    VxPixelFormatRGBA, VxPixelFormatBGRA, VxPixelFormatARGB, VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE,
    VxPixelFormatP010LE, VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F, VxPixelFormatYUVA420P };

bool onGpu(IVxVideoFrame* frame)
{
    return frame->GetMemoryLocation() == VxMemoryLocationGpu;
}

} // namespace

CVxHostGPUCopier::CVxHostGPUCopier() = default;

CVxHostGPUCopier::~CVxHostGPUCopier() = default;

void CVxHostGPUCopier::GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out)
{
    out->assign(std::begin(kInputFormats), std::end(kInputFormats));
}

bool CVxHostGPUCopier::AcceptsMixedMemoryLocations(IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame*)
{
    return true;
}

VxResult CVxHostGPUCopier::InitRenderer()
{
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base != VxResultSuccess)
        return base;
    auto uploader = std::make_unique<CVxHostGpuUploader>();
    if (!uploader->Init())
        return VxResultFailure;
    m_uploader = std::move(uploader);
    return VxResultSuccess;
}

void CVxHostGPUCopier::PrepareRenderObjects()
{
    if (m_uploader)
        m_uploader->PreparePrograms();
}

void CVxHostGPUCopier::ReleaseRenderer()
{
    m_uploader.reset();
}

void CVxHostGPUCopier::ReleaseCachedResources()
{
    if (m_uploader)
        m_uploader->ReleaseCachedResources();
}

VxResult CVxHostGPUCopier::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    if (onGpu(inputs[0]) == onGpu(output)) {
        CVxMessageLogger().error("Both input and output frames are %s!", onGpu(output) ? "GPU frame" : "host frame");
        return VxResultInvalidArgument;
    }
    const float gain = settings ? settings->GetSdrToHdrRgbGain() : 1.0f;
    if (!onGpu(output))
        return Download(inputs[0], output);
    if (count != 1 || !m_uploader) {
        // A colour frame with a separate alpha frame needs the shared set-alpha program.
        CVxMessageLogger().error("host_gpu_copier uploads one host frame at a time!");
        return VxResultInvalidArgument;
    }
    return m_uploader->Upload(inputs[0], output, gain, nullptr);
}
