#include "CVxLuminanceTransition_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kMaskUniformBytes = 12;

SVxGpuPassProgram MaskProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "LuminanceMask.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendSrcAlpha;
    program.blend.colorDstFactor = QelBlendOneMinusSrcAlpha;
    program.blend.alphaSrcFactor = QelBlendSrcAlpha;
    program.blend.alphaDstFactor = QelBlendOneMinusSrcAlpha;
    return program;
}

} // namespace

CVxLuminanceTransition::CVxLuminanceTransition()
    : m_maskPipelines(MaskProgram())
{
}

VxResult CVxLuminanceTransition::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    return GetUnionOutputGeometry(inputs, *defaultGeometry, true, position, pixelAspectRatio, proxyScale);
}

VxResult CVxLuminanceTransition::InitGpuObjects(CQelContext&)
{
    m_maskSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_blend.TakeSamplers();
    m_maskUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskUniformBytes);
    return VxResultSuccess;
}

void CVxLuminanceTransition::PrepareRenderObjects()
{
    m_maskPipelines.Ensure(0);
}

void CVxLuminanceTransition::ReleaseRenderer()
{
    m_maskPipelines.Release();
    m_blend.Release();
    m_maskSampler.reset();
    m_maskUniforms.reset();
}

bool CVxLuminanceTransition::EnsurePipelines(std::uint32_t variant)
{
    return m_maskPipelines.Ensure(variant) && m_blend.Ensure(variant) && m_maskPipelines.Get(variant) && m_maskUniforms
        && m_blend.Ready(variant);
}

VxResult CVxLuminanceTransition::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    if (!EnsurePipelines(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    const int format = variant == 1 ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    inputs[0]->GetImagePosition(&position);
    inputs[0]->GetPixelAspectRatio(&aspect);
    inputs[0]->GetProxyScale(&proxy);
    CVxComPtr<IVxVideoFrame> mask;
    CVxComPtr<IVxVideoFrame> blurred;
    // Even a radius of 0 softens the mask's steps by one pixel.
    const double radius = settings->GetFloatParam(300) + 1.0;
    const bool masked = VxAllocateGpuFrame(resourceManager(), format, position, aspect, proxy, &mask) >= 0
        && VxAllocateGpuFrame(resourceManager(), format, position, aspect, proxy, &blurred) >= 0
        && DrawMask(variant, inputs[0], mask.get(), settings)
        && VxRenderGaussianBlur(videoEffect(), resourceManager(), creationFlag(), mask.get(), blurred.get(), radius)
            >= 0;
    // Frames, the blur or its settings missing: input 0 stays rather than an undrawn output.
    if (!masked) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    m_blend.Draw(variant, inputs[1], inputs[0], blurred.get(), output);
    return VxResultSuccess;
}

bool CVxLuminanceTransition::DrawMask(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* mask, IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = mask->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    if (!source || !target)
        return false;
    if (!programs) {
        VxClearGpuFrame(mask);
        return true;
    }
    VxWriteUniforms(m_maskUniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteFloat(float(settings->GetFloatParam(100)));
        writer.WriteFloat(float(settings->GetFloatParam(200)));
        writer.WriteFloat(settings->GetBooleanParam(400) ? 1.0f : 0.0f);
    });
    const SVxGpuDraw draw { m_maskPipelines.Get(variant), VxStandardQuad(programs, variant, source),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_maskUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_maskSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(mask);
    VxRecordGpuPass(target, position.width, position.height, { draw }, true);
    return true;
}
