/*
 * Supplies the uniforms and the pass-through test for "liquefaction", while the base class runs
 * the single pass. The type string decides both whether a pass is needed and which direction it
 * takes.
 */
#include "CVxLiquefaction_p.h"

#include "IVxEffectSettings.h"
#include "VxIntermediateFrame_p.h"

namespace {

constexpr std::int32_t kLiquefactionUniformBytes = 20;

bool IsType(IVxEffectSettings* settings, const char* type)
{
    return settings->GetStringParam(400).compare(CVxLatin1String(type), Vx::IgnoreCase) == 0;
}

} // namespace

CVxLiquefaction::CVxLiquefaction()
    : CVxSinglePassGpuEffect("Liquefaction.frag.zvc", kLiquefactionUniformBytes, VxResultFailure)
{
}

bool CVxLiquefaction::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // The type is compared without regard to case, so "IN" draws as well.
    return !IsType(settings, "in") && !IsType(settings, "out");
}

void CVxLiquefaction::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const SVxImagePosition position = VxFramePosition(output);
    writer.WriteFloat(float(settings->GetFloatParam(100)));
    writer.WriteFloat(float(settings->GetFloatParam(200)));
    writer.WriteFloat(float(settings->GetFloatParam(300)));
    // Height over width lets the shader allow for the frame's shape: 1920 by 1080 gives 0.5625.
    writer.WriteFloat(float(position.height) / float(position.width));
    writer.WriteFloat(IsType(settings, "in") ? 1.0f : 0.0f);
}
