/*
 * Registers "surface blur" through a namespace-scope object and declares its two settings.
 */
#include "CVxSurfaceBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSurfaceBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSurfaceBlurRegistration(
    "surface blur", VxCreateVideoEffectDescriptor<CVxSurfaceBlurDesc>,
    VxCreateVideoEffect<CVxSurfaceBlurDesc, CVxSurfaceBlur>);

} // namespace

CVxSurfaceBlurDesc::CVxSurfaceBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSurfaceBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxSurfaceBlurDesc::DeclareParams()
{
    // Id 100 is the threshold and 200 the radius that CVxSurfaceBlur reads; each gives default,
    // minimum, maximum.
    DeclareFloatParam(100, 0.1, 0.0, 1.0);
    DeclareFloatParam(200, 1.0, 0.0, 20.0);
}
