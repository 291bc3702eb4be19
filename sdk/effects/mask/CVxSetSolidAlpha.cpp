#include "CVxSetSolidAlpha_p.h"

#include "IVxEffectSettings.h"

namespace {

constexpr std::int32_t kSolidAlphaUniformBytes = 4;

} // namespace

// The framework's identity stage with its opacity; a copy of the input stands in when it cannot be
// built, which is still a success.
CVxSetSolidAlpha::CVxSetSolidAlpha()
    : CVxSinglePassGpuEffect("DrawIdentityTexture2DCommon.frag.zvc", kSolidAlphaUniformBytes, VxResultSuccess)
{
}

void CVxSetSolidAlpha::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    writer.WriteFloat(float(settings->GetFloatParam(100)));
}
