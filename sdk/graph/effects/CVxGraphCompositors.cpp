/*
 * Turns a node's blend modes and per-input lists into parameters of the two compositing effects.
 * Both overrides map the mode names to codes, read their list at the local time and set the node
 * times last. They differ in the name table and in how the list travels: as plain floats for one,
 * as the object itself for the other.
 */
#include "CVxGraphCompositors.h"

#include "CVxFloatArray.h"
#include "CVxGraphEffectInstanceContext.h"
#include "CVxStringList.h"
#include "IVxEffectSettings.h"
#include "VxGraphBlendModes.h"
#include "VxGraphParamBindings.h"

#include <vector>

namespace {

// The "blendMode" list, split at commas with empty parts skipped and nothing trimmed, into -100; an
// empty text sets nothing.
void setGraphBlendModes(
    CVxGraphEffectInstanceContext* context, IVxEffectSettings* settings, int (*code)(const CVxString& name))
{
    const CVxString text = context->GetString(CVxString("blendMode"));
    if (text.isEmpty())
        return;
    std::vector<std::uint32_t> codes;
    // Skipped parts take no place: "a,,b" gives two codes, b's at index 1. In "a, b" the second
    // name keeps its space when it is looked up. A text of commas alone still sets the parameter,
    // with a count of 0.
    for (const CVxString& part : text.split(CVxChar(','), CVxString::DropEmpty))
        codes.push_back(std::uint32_t(code(part)));
    settings->SetIntArrayParam(-100, codes.data(), std::uint32_t(codes.size()));
}

CVxRefPtr<CVxFxArbitraryData> graphListValue(CVxGraphEffectInstanceContext* context, const char* name, double time)
{
    CVxRefPtr<CVxFxArbitraryData> value;
    context->GetArbitrary(CVxString::fromLatin1(name), time, &value);
    return value;
}

} // namespace

void CVxGraphGpuCompositor::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    setGraphBlendModes(context, settings, CompositorBlendModeCode);
    const CVxRefPtr<CVxFxArbitraryData> opacity = graphListValue(context, "opacity", info.localTime);
    // A missing value, one of another type and an empty list all leave the parameter unset.
    if (const auto* list = dynamic_cast<const CVxFloatArray*>(opacity.get()); list && !list->values().empty())
        settings->SetFloatArrayParam(-200, list->values().data(), std::uint32_t(list->values().size()));
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphMaskCompositor::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    setGraphBlendModes(context, settings, MaskCompositorBlendModeCode);
    const CVxRefPtr<CVxFxArbitraryData> alpha = graphListValue(context, "alpha", info.localTime);
    // Set even when the node has no alpha list, in which case the parameter is null.
    settings->SetObjectParam(100, alpha.get());
    SetGraphNodeTimes(settings, info.localTime);
}
