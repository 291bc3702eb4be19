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
    const double low = settings->GetFloatParam(200);
    const double high = settings->GetFloatParam(300);
    // The defaults choose no band: a clip would keep only its black pixels and show as black, so
    // nothing is masked until a band is set.
    const bool noBandChosen
        = low == 0 && high == 0 && settings->GetFloatParam(100) == 0 && !settings->GetBooleanParam(400);
    return low > high || noBandChosen;
}

void CVxMidTones::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    writer.WriteFloat(float(settings->GetFloatParam(200)));
    writer.WriteFloat(float(settings->GetFloatParam(300)));
    writer.WriteFloat(float(settings->GetFloatParam(100)));
    writer.WriteFloat(settings->GetBooleanParam(400) ? 1.0f : 0.0f);
}
