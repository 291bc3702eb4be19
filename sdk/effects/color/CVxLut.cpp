#include "CVxLut_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

SVxGpuPassProgram lutProgram(const char* fragmentShader, const char* halfFloatFragmentShader)
{
    SVxGpuPassProgram program;
    program.fragmentShader = fragmentShader;
    program.halfFloatFragmentShader = halfFloatFragmentShader;
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

} // namespace

CVxLut::CVxLut()
    : m_families { {
        { CVxGpuPipelineVariants(lutProgram("3Dlut.frag.zvc", "3Dlut16F.frag.zvc")), 12, {} },
        { CVxGpuPipelineVariants(lutProgram("3Dlut2.frag.zvc", "3Dlut16F2.frag.zvc")), 8, {} },
        { CVxGpuPipelineVariants(lutProgram("3Dlut3.frag.zvc", "3Dlut16F3.frag.zvc")), 16, {} },
    } }
{
}

bool CVxLut::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return settings->GetStringParam(100).isEmpty() || float(settings->GetFloatParam(200)) < 0.001f;
}

VxResult CVxLut::InitGpuObjects(CQelContext&)
{
    m_nearestInputSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearInputSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_tableSampler = VxTakeClampSampler(1, QelFilterLinear);
    m_shaperSampler = VxTakeClampSampler(2, QelFilterNearest);
    for (SFamily& family : m_families)
        family.uniforms = VxCreateDynamicBuffer(QelBufferUniform, family.uniformSize);
    return VxResultSuccess;
}

void CVxLut::PrepareRenderObjects()
{
    m_families[UniformCube].pipelines.Ensure(0);
    m_families[Image].pipelines.Ensure(0);
}

void CVxLut::ReleaseRenderer()
{
    for (SFamily& family : m_families) {
        family.pipelines.Release();
        family.uniforms.reset();
    }
    m_tables.Clear();
    m_nearestInputSampler.reset();
    m_linearInputSampler.reset();
    m_tableSampler.reset();
    m_shaperSampler.reset();
}

void CVxLut::ReleaseCachedResources()
{
    m_tables.Clear();
    CVxBuiltinGpuEffect::ReleaseCachedResources();
}

void CVxLut::WriteUniforms(EFamily family, const SVxLutTable& table, float intensity)
{
    VxWriteUniforms(m_families[family].uniforms.get(), [&](CQelStd140Writer& writer) {
        const float texelSize = table.levels ? 1.0f / float(table.levels) : 1.0f;
        switch (family) {
        case UniformCube:
            writer.WriteFloat(texelSize);
            writer.WriteFloat(float(table.levels - 1) * texelSize);
            break;
        case ShapedCube:
            writer.WriteFloat(texelSize);
            break;
        default:
            writer.WriteFloat(table.table->IsFlipped() == 1 ? 0.0f : 1.0f);
            writer.WriteFloat(intensity);
            writer.WriteFloat(float(table.table->GetSize().width));
            writer.WriteFloat(float(table.tiles));
            return;
        }
        writer.WriteFloat(intensity);
    });
}

VxResult CVxLut::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const CVxString path = settings->GetStringParam(100);
    const float intensity = float(settings->GetFloatParam(200));
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    SVxImagePosition inputPosition {};
    SVxImagePosition outputPosition {};
    inputs[0]->GetImagePosition(&inputPosition);
    output->GetImagePosition(&outputPosition);

    const SVxLutTable* table = m_tables.Find(path, resourceManager());
    if (!table) {
        CVxMessageLogger().error("Failed to get 3d lut file");
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultSuccess;
    }
    const EFamily family = table->image ? Image : table->uniformLevels ? UniformCube : ShapedCube;
    CVxGpuPipelineVariants& pipelines = m_families[family].pipelines;
    pipelines.Ensure(variant);
    if (!pipelines.Get(variant) || !m_families[family].uniforms) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CQelTexture* input = inputs[0]->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    if (!input || !output->GetTexture() || !programs)
        return VxResultSuccess;

    WriteUniforms(family, *table, intensity);
    const bool sameSize
        = inputPosition.width == outputPosition.width && inputPosition.height == outputPosition.height;
    CQelSampler* inputSampler = sameSize ? m_nearestInputSampler.get() : m_linearInputSampler.get();
    SVxGpuDraw draw { pipelines.Get(variant), VxStandardQuad(programs, variant, input),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_families[family].uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, inputSampler),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, table->table.get(), m_tableSampler.get()),
        } };
    if (family == ShapedCube) {
        draw.bindings.push_back(
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, table->shaper.get(), m_shaperSampler.get()));
    }
    VxRecordGpuPass(output->GetTexture(), outputPosition.width, outputPosition.height, { draw }, false);
    return VxResultSuccess;
}
