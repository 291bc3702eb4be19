/*
 * Builds and keeps the GPU pipelines that draw storyboard items, and decides which blending modes
 * a pipeline can do itself. A mode is first turned into a variant, where 0 means blending off, and
 * Pipeline then finds or makes the pipeline for program, variant and target format. Vertex layout
 * and stride both come from attributeCount, so the two cannot drift apart.
 */
#include "CVxStoryboardDrawPrograms.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"
#include "VxBlendModes.h"

#include <vector>

namespace {

// Indexed by the program's enum value, so the order must follow the enum.
const char* const kProgramNames[kVxStoryboardProgramCount] = { "StoryboardDrawTexture2D", "StoryboardDrawImage",
    "StoryboardDrawAlphaImage", "StoryboardDrawMaskedImage", "StoryboardDrawMaskedAlphaImage" };

std::int32_t attributeCount(EVxStoryboardProgram program)
{
    switch (program) {
    case VxStoryboardDrawTexture2D:
        return 2;
    case VxStoryboardDrawImage:
        return 3;
    case VxStoryboardDrawAlphaImage:
    case VxStoryboardDrawMaskedImage:
        return 4;
    default:
        return 5;
    }
}

SQelVertexLayout vertexLayout(EVxStoryboardProgram program)
{
    const std::int32_t count = attributeCount(program);
    SQelVertexLayout layout;
    const SQelVertexBinding binding { count * 8, QelStepPerVertex, 1 };
    std::vector<SQelVertexAttribute> attributes;
    // Each attribute is two floats, packed one after another: three attributes lie at offsets 0, 8
    // and 16 with a stride of 24.
    for (std::int32_t k = 0; k < count; ++k)
        attributes.push_back({ 1, 8 * k, 0, k, -1 });
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    return layout;
}

} // namespace

std::int32_t VxStoryboardVertexStride(EVxStoryboardProgram program)
{
    return attributeCount(program) * 8;
}

bool VxCanBlendInPipeline(const CQelContext* context, std::int32_t mode, std::int32_t formatIndex)
{
    if (mode < 0 || mode > 18)
        return false;
    // These three modes need neither the context nor the format, so they pass even with a null
    // context.
    if (mode == 0 || mode == 2 || mode == 4)
        return true;
    // From here on a half-float target is refused, which leaves it with modes 0, 2 and 4.
    if (formatIndex == 1)
        return false;
    if (mode == 3 || mode == 5)
        return true;
    return context && !VxBlendModeNeedsShader(context, mode + 1);
}

std::int32_t VxSelectBlendProgramVariant(const CQelContext* context, std::int32_t mode, std::int32_t formatIndex)
{
    // Mode 18 gives variant 19, the last of the 20; variant 0 is kept for blending off.
    return VxCanBlendInPipeline(context, mode, formatIndex) ? mode + 1 : 0;
}

const std::array<std::uint16_t, kVxStoryboardQuadIndexCount>& VxStoryboardQuadIndices()
{
    // 6 indices for the quad, 4 * 6 for the edges and 4 * 3 for the corners make 42.
    static const std::array<std::uint16_t, kVxStoryboardQuadIndexCount> indices = {
        0, 1, 2, 2, 1, 3, // the quad
        4, 0, 8, 8, 0, 2, // top edge
        5, 6, 0, 0, 6, 1, // left edge
        1, 7, 3, 3, 7, 11, // bottom edge
        2, 3, 9, 9, 3, 10, // right edge
        4, 5, 0, 6, 7, 1, 3, 11, 10, 8, 2, 9, // corners
    };
    return indices;
}

CQelGraphicsPipelineState* CVxStoryboardDrawPrograms::Pipeline(
    EVxStoryboardProgram program, std::int32_t variant, std::int32_t formatIndex)
{
    if (program < 0 || program >= kVxStoryboardProgramCount || variant < 0 || variant >= kVxStoryboardBlendVariants)
        return nullptr;
    // Two slots per variant, RGBA8 then half-float: variant 3 on a half-float target is slot 3 * 2
    // + 1 = 7. It is a reference, so the assignment below fills the table.
    CVxRefPtr<CQelGraphicsPipelineState>& slot
        = m_tables[std::size_t(program)][std::size_t(variant * 2 + (formatIndex ? 1 : 0))];
    if (slot)
        return slot.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return nullptr;
    const CVxString base = CVxString(":/shaders/") + CVxString(kProgramNames[program]);
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(formatIndex ? QelFormatRGBA16F : QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(base + CVxString(".vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(
        base + CVxString(".frag.zvc"), QelSlotFragment, IsAdvancedBlendMode(variant) ? QelStageAdvancedBlend : 0));
    if (variant != 0) {
        SQelBlendState blend;
        FillBlendStateForMode(variant, &blend);
        desc.SetBlendState(0, blend);
    }
    desc.SetVertexLayout(vertexLayout(program));
    // The frame copy draws four vertices without indices, hence the strip; the item programs draw
    // the indexed triangles.
    desc.topology = program == VxStoryboardDrawTexture2D ? QelTriangleStrip : QelTriangleList;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    // A pipeline that is not valid is not stored, so the slot stays empty and null is returned.
    if (pipeline && pipeline->IsValid())
        slot = pipeline;
    return slot.get();
}

void CVxStoryboardDrawPrograms::Release()
{
    // The slots are emptied but stay usable; a later Pipeline call fills them again.
    for (Table& table : m_tables)
        for (CVxRefPtr<CQelGraphicsPipelineState>& pipeline : table)
            pipeline.reset();
}
