#include "CVxTextureWarp_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxRowOrderMatrix_p.h"
#include "VxVideoEffectHelpers.h"
#include "VxWarpTime_p.h"

namespace {

constexpr std::int32_t kTextureWarpUniformBytes = 64;
// Only the overlay in use stays loaded; an animation keeps up to 16 frames.
constexpr std::uint32_t kOverlayImageLimit = 1;
constexpr std::uint32_t kOverlayFrameLimit = 16;

SVxGpuPassProgram TextureWarpProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "TextureWarp.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxTextureWarp::CVxTextureWarp()
    : m_pipelines(TextureWarpProgram())
{
}

bool CVxTextureWarp::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*, std::int32_t, std::uint32_t*)
{
    return settings->GetStringParam(100).isEmpty();
}

VxResult CVxTextureWarp::InitGpuObjects(CQelContext&)
{
    m_overlays = std::make_unique<CVxWarpMapTextures>(resourceManager(), kOverlayImageLimit, kOverlayFrameLimit);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kTextureWarpUniformBytes);
    return VxResultSuccess;
}

void CVxTextureWarp::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxTextureWarp::ReleaseRenderer()
{
    m_pipelines.Release();
    m_overlays.reset();
    m_uniforms.reset();
}

void CVxTextureWarp::ReleaseCachedResources()
{
    if (m_overlays)
        m_overlays->Clear();
}

VxResult CVxTextureWarp::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    const std::int64_t current = VxCurrentRenderTime(settings);
    const CVxRefPtr<CQelTexture> overlay
        = m_overlays ? m_overlays->Get(settings->GetStringParam(100), current) : nullptr;
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    if (!m_pipelines.Get(variant) || !overlay || !input || !target || !programs || !m_uniforms) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    float shift[2] = {};
    settings->GetPosition2DParam(200, shift);
    // The quad draws the overlay upright; the input follows through (u, v) -> (u, 1 - v) where its
    // rows run the other way.
    const bool sameRows = VxIsRendered(input) == VxIsRendered(overlay.get());
    const bool written = VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteVec2(shift);
        writer.WriteMat3(VxRowOrderMatrix(sameRows));
    });
    if (!written) {
        CVxMessageLogger().error("Can't map ubo buffer for render texture warp effect.");
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const CVxRefPtr<CQelSampler> inputSampler = VxTakeClampSampler(0, QelFilterNearest);
    const CVxRefPtr<CQelSampler> overlaySampler = VxTakeClampSampler(0, QelFilterLinear);
    SVxGpuDraw draw { m_pipelines.Get(variant), VxStandardQuad(programs, variant, overlay.get()), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, inputSampler.get()));
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, overlay.get(), overlaySampler.get()));
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
    return VxResultSuccess;
}
