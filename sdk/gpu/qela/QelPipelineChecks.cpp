/*
 * Checks pipeline descriptions and resource bindings before use, and strips vertex attributes that
 * the shader cannot take. The two checks answer false for what must be refused, mostly with a log
 * message, while lesser problems are logged and let through. The attribute filter instead edits
 * the caller's list in place and logs nothing.
 */
#include "QelPipelineChecks.h"

#include "CQelBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <iterator>

namespace {

// The shader input type that each vertex attribute format feeds: four component counts of float,
// normalized byte (read as float), unsigned 16-bit, unsigned 32-bit and signed 32-bit data.
constexpr std::int32_t kInputTypeOfFormat[] = {
    QelTypeFloat,
    QelTypeVec2,
    QelTypeVec3,
    QelTypeVec4,
    QelTypeFloat,
    QelTypeVec2,
    QelTypeVec3,
    QelTypeVec4,
    QelTypeUInt,
    QelTypeUVec2,
    QelTypeUVec3,
    QelTypeUVec4,
    QelTypeUInt,
    QelTypeUVec2,
    QelTypeUVec3,
    QelTypeUVec4,
    QelTypeInt,
    QelTypeIVec2,
    QelTypeIVec3,
    QelTypeIVec4,
};

// An attribute is kept only if its binding exists, the shader has an input at its location, and
// its format yields exactly that input's type.
bool feedsInput(
    const SQelVertexAttribute& attribute, int bindingCount, const std::vector<SQelShaderInOutVariable>& inputs)
{
    if (attribute.binding < 0 || attribute.binding >= bindingCount)
        return false;
    const auto input = std::find_if(inputs.begin(), inputs.end(),
        [&](const SQelShaderInOutVariable& variable) { return variable.location == attribute.location; });
    // The bounds test must come before the table lookup below, which indexes by format.
    if (input == inputs.end() || attribute.format < 0
        || attribute.format >= std::int32_t(std::size(kInputTypeOfFormat)))
        return false;
    // Format 5, two normalized bytes, matches a vec2 input; format 9, two unsigned 16-bit values,
    // matches only a uvec2.
    return kInputTypeOfFormat[attribute.format] == input->type;
}

bool checkBinding(CQelContext* context, const SQelResourceBinding& entry)
{
    if (entry.binding < 0) {
        CVxMessageLogger().warning("Invalid binding number %d!", entry.binding);
        return false;
    }
    // Relies on the binding kinds being consecutive, with these two as the first and last.
    if (entry.kind < QelBindingUniformBuffer || entry.kind > QelBindingReadWriteStorageBuffer) {
        CVxMessageLogger().warning("Unknown binding usage %d!", entry.kind);
        return false;
    }
    // Refused without a message; the code below dereferences the resource.
    if (!entry.resource)
        return false;
    if (entry.kind == QelBindingUniformBuffer) {
        const std::int32_t alignment = context->GetUniformBufferOffsetAlignment();
        // The mask works for power-of-two alignments: with 256, offset 384 leaves 128 and warns,
        // while 512 leaves 0. A misaligned offset is only reported; the binding still passes.
        if (entry.offset != 0 && alignment > 0 && (entry.offset & (alignment - 1)) != 0)
            CVxMessageLogger().warning("Uniform buffer offset is not properly aligned!");
        return true;
    }
    // Images bound for reading only may come from another context; any other image use needs this
    // one.
    if (entry.IsImage() && entry.kind != QelBindingReadOnlyImage && entry.resource->GetContext() != context) {
        CVxMessageLogger().error("You can't bind an image comes from other thread to write!");
        return false;
    }
    return true;
}

} // namespace

bool CheckGraphicsPipelineDesc(CQelContext* /*context*/, const SQelGraphicsPipelineDesc& desc)
{
    // Computed once over all blend states, because a single advanced equation concerns the
    // fragment stage.
    const bool advancedBlend = std::any_of(desc.blendStates.begin(), desc.blendStates.end(),
        [](const SQelBlendState& state) { return state.UsesAdvancedEquation(); });
    bool hasVertexStage = false;
    // Slots are walked by number, so the stage array must be indexed by slot from vertex to
    // compute.
    for (std::int32_t slot = QelSlotVertex; slot <= QelSlotCompute; ++slot) {
        const SQelShaderStage& stage = desc.shaderStages[slot];
        if (!stage.shader)
            continue;
        // An empty stage is skipped above, but a shader that is present without variants refuses
        // the whole pipeline.
        if (!stage.shader->HasVariants()) {
            CVxMessageLogger().warning("Invalid shader passed to graphics pipeline!");
            return false;
        }
        if (slot == QelSlotVertex)
            hasVertexStage = true;
        // Only a warning: a missing flag does not refuse the pipeline.
        if (slot == QelSlotFragment && advancedBlend && !(stage.flags & QelStageAdvancedBlend))
            CVxMessageLogger().warning(
                "Use advanced blend op without setting UseAdvancedBlendOperation flag in fragment shader!");
    }
    if (!hasVertexStage) {
        CVxMessageLogger().warning("Cannot build a graphics pipeline without a vertex stage!");
        return false;
    }
    return true;
}

void FilterVertexAttributes(CQelContext* /*context*/, std::vector<SQelVertexAttribute>& attributes, int bindingCount,
    const std::vector<SQelShaderInOutVariable>& inputs)
{
    // Survivors keep their relative order; an empty input list removes every attribute.
    attributes.erase(
        std::remove_if(attributes.begin(), attributes.end(),
            [&](const SQelVertexAttribute& attribute) { return !feedsInput(attribute, bindingCount, inputs); }),
        attributes.end());
}

bool CheckResourceBindings(CQelContext* context, const std::vector<SQelResourceBinding>& bindings)
{
    // Stops at the first refused entry, so later ones are neither checked nor logged; an empty
    // list passes.
    return std::all_of(bindings.begin(), bindings.end(),
        [context](const SQelResourceBinding& entry) { return checkBinding(context, entry); });
}
