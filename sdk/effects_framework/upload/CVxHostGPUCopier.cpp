/*
 * Moves a frame across the boundary between host memory and the GPU, with the direction taken from
 * where the first input and the output live. RenderEffect sends a GPU input to the downloader, a
 * single host input to the uploader, and a colour and alpha pair to UploadPair. These helpers and
 * the intermediate pair textures are made in InitRenderer and dropped in ReleaseRenderer.
 */
#include "CVxHostGPUCopier_p.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxPixelFormat.h"

namespace {

// Rendering into half-float colour formats.
constexpr std::int32_t kFeatureHalfFloatTargets = 3;
// Common video sizes stay as asked, others grow in steps of this.
constexpr std::int32_t kPairTargetGranularity = 128;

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

// The same list is given for both inputs, as the index is ignored.
void CVxHostGPUCopier::GetSupportedInputPixelFormats(std::uint32_t, std::vector<std::int32_t>* out)
{
    out->assign(std::begin(kInputFormats), std::end(kInputFormats));
}

// An input and an output in different memory are the normal case here; RenderEffect itself turns
// down two frames on the same side.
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
    // Stored after Init has succeeded, so a non-null m_uploader is an initialised one.
    // PrepareRenderObjects and RenderEffect rely on that.
    m_uploader = std::move(uploader);
    m_downloader = std::make_unique<CVxGpuToHostDownloader>();
    m_pairTargets8 = std::make_unique<SPairTargets>(SPairTargets {
        { QelFormatRGBA8, true, kPairTargetGranularity }, { QelFormatRGBA8, true, kPairTargetGranularity } });
    // Without this feature m_pairTargets16 stays null, and UploadPair then answers a half-float
    // output with VxResultInvalidArgument. Single uploads don't use these targets.
    if (CQelContext::GetCurrent()->IsFeatureSupported(kFeatureHalfFloatTargets)) {
        m_pairTargets16 = std::make_unique<SPairTargets>(SPairTargets {
            { QelFormatRGBA16F, true, kPairTargetGranularity }, { QelFormatRGBA16F, true, kPairTargetGranularity } });
    }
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
    m_downloader.reset();
    m_pairTargets8.reset();
    m_pairTargets16.reset();
}

// Gives up cached memory while the effect stays initialised: the helpers and target holders
// survive, and UploadPair calls Ensure on the targets before each use. May run before InitRenderer
// or after ReleaseRenderer, hence the null checks.
void CVxHostGPUCopier::ReleaseCachedResources()
{
    if (m_uploader)
        m_uploader->ReleaseCachedResources();
    if (m_downloader)
        m_downloader->ReleaseCachedResources();
    for (SPairTargets* targets : { m_pairTargets8.get(), m_pairTargets16.get() }) {
        if (!targets)
            continue;
        targets->color.Release();
        targets->alpha.Release();
    }
}

// Reads the first input before looking at count, so at least one input must be present.
VxResult CVxHostGPUCopier::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // Both frames are on the same side here, so the output's location names both in the message.
    if (onGpu(inputs[0]) == onGpu(output)) {
        CVxMessageLogger().error("Both input and output frames are %s!", onGpu(output) ? "GPU frame" : "host frame");
        return VxResultInvalidArgument;
    }
    // Without settings the gain is 1. It applies to uploads; a download doesn't take it.
    const float gain = settings ? settings->GetSdrToHdrRgbGain() : 1.0f;
    if (!onGpu(output))
        return Download(inputs[0], output);
    if (!m_uploader)
        return VxResultFailure;
    // The order matters: the first input is the colour frame, the second the alpha frame.
    if (count == 2)
        return UploadPair(inputs[0], inputs[1], output, gain);
    if (count != 1)
        return VxResultInvalidArgument;
    return m_uploader->Upload(inputs[0], output, gain, nullptr);
}
