#include "CVxMasterKeyer_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMasterKeyerUniforms_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

struct SKeyerProgram {
    const char* fragmentShader;
    std::int32_t uniformBytes;
};

constexpr SKeyerProgram kKeyerPrograms[CVxMasterKeyer::ProgramCount] = {
    { "MasterKeyer.frag.zvc", 52 },
    { "HSVKeyer.frag.zvc", 40 },
    { "RGBKeyer.frag.zvc", 24 },
    { "MasterKeyerWithSpillRemoval.frag.zvc", 92 },
    { "MasterKeyerShrink.frag.zvc", 72 },
};

constexpr float kKeyerShrinkThreshold = 0.01f;
constexpr float kKeyerNoKey = 1e-5f;

// Premultiplying writes the shader's colour times its alpha, and its alpha.
SVxGpuPassProgram KeyerProgram(CVxMasterKeyer::EProgram program, bool premultiply)
{
    SVxGpuPassProgram pass;
    pass.fragmentShader = kKeyerPrograms[program].fragmentShader;
    pass.vertexLayout = VxStandardQuadLayout();
    pass.blend.enable = premultiply;
    pass.blend.colorSrcFactor = QelBlendSrcAlpha;
    pass.blend.colorDstFactor = QelBlendZero;
    pass.blend.alphaSrcFactor = QelBlendOne;
    pass.blend.alphaDstFactor = QelBlendZero;
    return pass;
}

std::array<CVxGpuPipelineVariants, 2> KeyerPipelines(CVxMasterKeyer::EProgram program)
{
    return { CVxGpuPipelineVariants(KeyerProgram(program, false)), CVxGpuPipelineVariants(KeyerProgram(program, true)) };
}

CVxMasterKeyer::EProgram KeyerPassProgram(IVxEffectSettings* settings)
{
    switch (settings->GetMenuParam(700)) {
    case 1:
        return CVxMasterKeyer::Hsv;
    case 2:
        return CVxMasterKeyer::Rgb;
    default:
        return settings->GetBooleanParam(300) ? CVxMasterKeyer::MasterWithSpill : CVxMasterKeyer::Master;
    }
}

} // namespace

CVxMasterKeyer::CVxMasterKeyer()
    : m_pipelines { KeyerPipelines(Master), KeyerPipelines(Hsv), KeyerPipelines(Rgb),
        KeyerPipelines(MasterWithSpill), KeyerPipelines(Shrink) }
{
}

bool CVxMasterKeyer::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    float key[4] = {};
    settings->GetColorParam(100, key);
    const bool noKey = std::all_of(std::begin(key), std::end(key), [](float c) { return std::fabs(c) <= kKeyerNoKey; });
    if (noKey || std::fabs(float(settings->GetFloatParam(800))) <= kKeyerNoKey) {
        *passIndex = 0;
        return true;
    }
    return false;
}

VxResult CVxMasterKeyer::InitGpuObjects(CQelContext&)
{
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    return VxResultSuccess;
}

void CVxMasterKeyer::PrepareRenderObjects()
{
    for (EProgram program : { Master, Hsv, Rgb, MasterWithSpill, Shrink })
        EnsurePipeline(program, 0, true);
    EnsurePipeline(Shrink, 0, false);
}

void CVxMasterKeyer::ReleaseRenderer()
{
    for (std::array<CVxGpuPipelineVariants, 2>& pair : m_pipelines) {
        for (CVxGpuPipelineVariants& pipelines : pair)
            pipelines.Release();
    }
    for (CVxRefPtr<CQelBuffer>& uniforms : m_uniforms)
        uniforms.reset();
    m_sampler.reset();
}

CQelGraphicsPipelineState* CVxMasterKeyer::EnsurePipeline(EProgram program, std::uint32_t variant, bool premultiply)
{
    CVxGpuPipelineVariants& pipelines = m_pipelines[program][premultiply ? 1 : 0];
    pipelines.Ensure(variant);
    if (!pipelines.Get(variant))
        return nullptr;
    if (!m_uniforms[program])
        m_uniforms[program] = VxCreateDynamicBuffer(QelBufferUniform, kKeyerPrograms[program].uniformBytes);
    return m_uniforms[program] ? pipelines.Get(variant) : nullptr;
}

VxResult CVxMasterKeyer::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const float sigma = float(settings->GetFloatParam(500));
    const bool shrink = sigma >= kKeyerShrinkThreshold;
    const bool noPremultiply = settings->GetBooleanParam(600);
    // The key pass premultiplies only when no shrink follows.
    const bool premultiply = !shrink && !noPremultiply;
    bool built = true;
    for (EProgram program : { Master, Hsv, Rgb, MasterWithSpill })
        built = EnsurePipeline(program, variant, premultiply) && built;
    built = EnsurePipeline(Shrink, variant, false) && built;
    if (!noPremultiply)
        built = EnsurePipeline(Shrink, variant, true) && built;
    if (!built || !m_sampler) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CQelTexture* input = inputs[0]->GetTexture();
    if (!input || !resourceManager() || !resourceManager()->GetDrawingPrograms()) {
        // Nothing can be drawn, not even a copy: the output shows nothing rather than what it held.
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    const EProgram program = KeyerPassProgram(settings);
    WriteKeyUniforms(program, premultiply, settings);
    DrawPass(program, variant, premultiply, input, output);
    if (shrink)
        DrawShrink(variant, !noPremultiply, sigma, output);
    return VxResultSuccess;
}

void CVxMasterKeyer::WriteKeyUniforms(EProgram program, bool premultiply, IVxEffectSettings* settings)
{
    float key[4] = {};
    settings->GetColorParam(100, key);
    const float premultiplyFlag = premultiply ? 1.0f : 0.0f;
    const float aperture = float(settings->GetFloatParam(800));
    VxWriteUniforms(m_uniforms[program].get(), [&](CQelStd140Writer& writer) {
        switch (program) {
        case Hsv: {
            const SVxHsvKeyCentre centre = VxHsvKeyCentre(key);
            writer.WriteFloat(centre.hue);
            writer.WriteFloat(centre.saturation);
            writer.WriteFloat(centre.value);
            writer.WriteFloat(premultiplyFlag);
            writer.WriteFloat(aperture);
            for (std::int32_t id : { 900, 1000, 1100, 1200, 1300 })
                writer.WriteFloat(float(settings->GetFloatParam(id)));
            break;
        }
        case Rgb:
            writer.WriteFloat(key[0]);
            writer.WriteFloat(key[1]);
            writer.WriteFloat(key[2]);
            writer.WriteFloat(premultiplyFlag);
            writer.WriteFloat(aperture / 360.0f);
            writer.WriteFloat(float(settings->GetFloatParam(1400)));
            break;
        default: {
            const SVxChromaKeyUniforms chroma = VxChromaKeyUniforms(
                key, float(settings->GetFloatParam(200)), aperture, float(settings->GetFloatParam(400)));
            writer.WriteMat2(chroma.uvRotMatrix.data());
            if (program == MasterWithSpill)
                writer.WriteMat2(chroma.uvInvRotMatrix.data());
            writer.WriteFloat(chroma.keyChromaLength);
            writer.WriteFloat(chroma.keyLuma);
            writer.WriteFloat(chroma.softBorderWidth);
            writer.WriteFloat(premultiplyFlag);
            writer.WriteFloat(chroma.aperture);
            if (program == MasterWithSpill) {
                writer.WriteFloat(chroma.spillRemovalFactor);
                writer.WriteFloat(chroma.spillRemovalThreshold);
            }
            break;
        }
        }
    });
}

void CVxMasterKeyer::DrawPass(
    EProgram program, std::uint32_t variant, bool premultiply, CQelTexture* source, IVxVideoFrame* target)
{
    SVxImagePosition position {};
    if (!target->GetTexture() || target->GetImagePosition(&position) < 0)
        return;
    const SVxGpuDraw draw { m_pipelines[program][premultiply ? 1 : 0].Get(variant),
        VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms[program].get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_sampler.get()),
        } };
    VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

void CVxMasterKeyer::DrawShrink(std::uint32_t variant, bool premultiply, float sigma, IVxVideoFrame* output)
{
    CVxComPtr<IVxVideoFrame> across;
    SVxImagePosition position {};
    // Without a frame to blur through the key result stays.
    if (VxAllocateIntermediateFrame(resourceManager(), output, &across) < 0 || !across->GetTexture()
        || output->GetImagePosition(&position) < 0)
        return;
    const SVxShrinkKernel kernel = VxShrinkKernel(sigma);
    const auto writeStep = [&](float x, float y) {
        VxWriteUniforms(m_uniforms[Shrink].get(), [&](CQelStd140Writer& writer) {
            const float sum[4] = { kernel.sum, kernel.sum, kernel.sum, kernel.sum };
            const float step[2] = { x, y };
            writer.WriteFloatArray(kernel.weights.data(), 3);
            writer.WriteVec4(sum);
            writer.WriteVec2(step);
        });
    };
    writeStep(1.0f / float(position.width), 0.0f);
    DrawPass(Shrink, variant, false, output->GetTexture(), across.get());
    writeStep(0.0f, 1.0f / float(position.height));
    DrawPass(Shrink, variant, premultiply, across->GetTexture(), output);
}
