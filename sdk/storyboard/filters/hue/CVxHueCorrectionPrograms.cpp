/*
 * Builds and caches the GPU pipelines and uniform buffers of the hue correction's passes. A caller
 * asks for the uniforms of a program, which are rewritten in that program's one buffer, and for
 * the pipeline that suits the target's format. Because the buffer is shared by successive passes
 * of a program, its values must be written just before the pass that uses them. Release empties
 * both caches, and later calls fill them again.
 */
#include "CVxHueCorrectionPrograms.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"

namespace {

// Indexed by EProgram, so the rows must keep the enum's order. The sizes follow std140: in
// Correction two vec4 take bytes 0 to 32, the gains 32 to 44, the offsets start at 48 because a
// vec3 is aligned to 16, and three floats at 60, 64 and 68 end the block at 72.
const struct {
    const char* vertex;
    const char* fragment;
    std::int32_t uniformBytes;
} kPrograms[] = {
    { "DrawIdentityTexture2DCommon.vert.zvc", "HueColorCorrection.frag.zvc", 72 },
    { "DrawIdentityTexture2DCommon.vert.zvc", "HueColorCorrectionWeight.frag.zvc", 32 },
    { "HCCMeanFilter.vert.zvc", "HCCMeanFilter.frag.zvc", 8 },
    { "DrawIdentityTexture2DCommon.vert.zvc", "HueColorCorrectionExecute.frag.zvc", 40 },
};

SQelShaderStage stage(const char* file, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(file), slot, 0);
}

// The shared full-screen quad's vertices: position and texture coordinate, two floats each.
SQelVertexLayout quadLayout()
{
    SQelVertexLayout layout;
    // Four floats of 4 bytes make the stride of 16; the texture coordinate starts at byte 8.
    const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

// Saturation limits and gains in percent become fractions.
void writeFractions(CQelStd140Writer& writer, const float* percent)
{
    const float fractions[4] = { percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100 };
    writer.WriteVec4(fractions);
}

} // namespace

CQelGraphicsPipelineState* CVxHueCorrectionPrograms::Pipeline(EProgram program, std::uint32_t format)
{
    CVxRefPtr<CQelGraphicsPipelineState>& pipeline = m_pipelines[program][format ? 1 : 0];
    if (pipeline && pipeline->IsValid())
        return pipeline.get();
    pipeline.reset();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    // The pipeline is tied to its target format, hence one cache slot for each of the two formats.
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(format ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(stage(kPrograms[program].vertex, QelSlotVertex));
    desc.SetShaderStage(stage(kPrograms[program].fragment, QelSlotFragment));
    desc.SetVertexLayout(quadLayout());
    // Kept in a local until it proves valid, so a failed attempt leaves the slot empty and the
    // next call tries again.
    CVxRefPtr<CQelGraphicsPipelineState> made(context->CreateGraphicsPipelineState(&desc));
    if (!made || !made->IsValid())
        return nullptr;
    pipeline = std::move(made);
    return pipeline.get();
}

CQelBuffer* CVxHueCorrectionPrograms::uniformBuffer(EProgram program)
{
    CVxRefPtr<CQelBuffer>& buffer = m_uniforms[program];
    if (!buffer) {
        if (CQelContext* context = CQelContext::GetCurrent())
            buffer.reset(context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, kPrograms[program].uniformBytes));
    }
    return buffer && buffer->IsValid() ? buffer.get() : nullptr;
}

CQelBuffer* CVxHueCorrectionPrograms::Uniforms(EProgram program, const SVxHueCorrection& values)
{
    CQelBuffer* buffer = uniformBuffer(program);
    if (!buffer)
        return nullptr;
    SQelBufferMapping mapping(buffer, 0, buffer->GetSize());
    if (!mapping.Data())
        return nullptr;
    CQelStd140Writer writer(mapping.Data());
    // Weight takes the first part alone (32 bytes), Execute the second alone (40), Correction
    // both. The mean filter's block holds neither part and is written by MeanFilterUniforms.
    if (program != Execute) {
        writer.WriteVec4(values.hueRange);
        writeFractions(writer, values.saturationRange);
    }
    if (program != Weight) {
        writer.WriteVec3(values.gains);
        writer.WriteVec3(values.offsets);
        writer.WriteFloat(values.hueGain);
        writer.WriteFloat(values.saturationGain / 100);
        writer.WriteFloat(values.valueGain / 100);
    }
    return buffer;
}

CQelBuffer* CVxHueCorrectionPrograms::MeanFilterUniforms(bool across, std::uint32_t width, std::uint32_t height)
{
    CQelBuffer* buffer = uniformBuffer(MeanFilter);
    if (!buffer)
        return nullptr;
    SQelBufferMapping mapping(buffer, 0, buffer->GetSize());
    if (!mapping.Data())
        return nullptr;
    // Four pixels in texture coordinates, along one axis: a pass across a target 200 wide gets
    // (0.02, 0).
    const float step[2] = { across ? 4.0f / float(width) : 0, across ? 0 : 4.0f / float(height) };
    CQelStd140Writer(mapping.Data()).WriteVec2(step);
    return buffer;
}

void CVxHueCorrectionPrograms::Release()
{
    for (auto& pipelines : m_pipelines) {
        for (auto& pipeline : pipelines)
            pipeline.reset();
    }
    for (auto& buffer : m_uniforms)
        buffer.reset();
}
