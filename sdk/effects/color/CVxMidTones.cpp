#include "CVxMidTones_p.h"

#include "IVxEffectSettings.h"
#include "VxGpuPass_p.h"

// The band's four floats reach the fragment stage as inputs.
CVxMidTones::CVxMidTones()
    : CVxSinglePassGpuEffect(
        { { "MidTones.frag.zvc", kVxUniformInputBytes, nullptr, kVxUniformInputsVertexShader } }, VxResultFailure)
{
}

bool CVxMidTones::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return settings->GetFloatParam(200) > settings->GetFloatParam(300);
}

void CVxMidTones::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    writer.WriteFloat(float(settings->GetFloatParam(200)));
    writer.WriteFloat(float(settings->GetFloatParam(300)));
    writer.WriteFloat(float(settings->GetFloatParam(100)));
    writer.WriteFloat(settings->GetBooleanParam(400) ? 1.0f : 0.0f);
}
