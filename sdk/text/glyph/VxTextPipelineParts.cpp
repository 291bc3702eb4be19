#include "VxTextPipelineParts_p.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "VxBlendModes.h"

#include <vector>

SQelShaderStage VxLoadTextShaderStage(const char* name, const char* suffix, std::int32_t slot, std::int32_t flags)
{
    return LoadQelShaderStage(
        CVxString::fromLatin1(":/shaders/") + CVxString::fromLatin1(name) + CVxString::fromLatin1(suffix), slot, flags);
}

SQelVertexLayout VxTextVertexLayout(std::int32_t attributeCount)
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { attributeCount * 8, QelStepPerVertex, 1 };
    std::vector<SQelVertexAttribute> attributes;
    for (std::int32_t location = 0; location < attributeCount; ++location)
        attributes.push_back({ 1, location * 8, 0, location, -1 });
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    return layout;
}

std::int32_t VxApplyTextBlendMode(SQelGraphicsPipelineDesc& desc, std::int32_t blendMode)
{
    if (blendMode == 0)
        return 0;
    SQelBlendState blend;
    FillBlendStateForMode(blendMode, &blend);
    desc.SetBlendState(0, blend);
    return blend.UsesAdvancedEquation() ? QelStageAdvancedBlend : 0;
}

CVxRefPtr<CQelBuffer> VxCreateDynamicBuffer(CQelContext* context, std::uint32_t usage, std::int32_t size)
{
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}
