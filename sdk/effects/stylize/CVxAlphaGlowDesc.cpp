#include "CVxAlphaGlowDesc_p.h"

#include "CVxAlphaGlow_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kAlphaGlowRegistration(
    "alpha glow", VxCreateVideoEffectDescriptor<CVxAlphaGlowDesc>, VxCreateVideoEffect<CVxAlphaGlowDesc, CVxAlphaGlow>);

} // namespace

CVxAlphaGlowDesc::CVxAlphaGlowDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxAlphaGlowDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxAlphaGlowDesc::HasSubEffects()
{
    return true;
}

void CVxAlphaGlowDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur", "alpha edge", "inflation" };
}

void CVxAlphaGlowDesc::DeclareParams()
{
    DeclareColorParam(400, 1.0f, 1.0f, 1.0f, 1.0f);
    DeclareFloatParam(100, 100.0, 0.0, 1000.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
}
