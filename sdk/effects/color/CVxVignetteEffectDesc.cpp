/*
 * Registers "vignette" at static initialisation and declares its parameters. The degree (100)
 * defaults to 0, which the renderer passes through; once it is raised, the other defaults give
 * black, fading from opacity 0 to 1 at the corners.
 */
#include "CVxVignetteEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxVignetteEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kVignetteRegistration(
    "vignette", VxCreateVideoEffectDescriptor<CVxVignetteEffectDesc>, VxCreateVideoEffect<CVxVignetteEffectDesc, CVxVignetteEffect>);

} // namespace

CVxVignetteEffectDesc::CVxVignetteEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxVignetteEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxVignetteEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareColorParam(110, 0.0f, 0.0f, 0.0f, 1.0f);
    DeclareFloatParam(120, 0.0, 0.0, 1.0);
    DeclareFloatParam(130, 1.0, 0.0, 1.0);
}
