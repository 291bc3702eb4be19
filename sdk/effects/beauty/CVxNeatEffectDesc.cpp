#include "CVxNeatEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxNeatEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kNeatRegistration(
    "neat", VxCreateVideoEffectDescriptor<CVxNeatEffectDesc>,
    VxCreateVideoEffect<CVxNeatEffectDesc, CVxNeatEffect>);

} // namespace

CVxNeatEffectDesc::CVxNeatEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxNeatEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxNeatEffectDesc::HasSubEffects()
{
    return true;
}

void CVxNeatEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "highpass", "gaussian blur" };
}

void CVxNeatEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 1.0, 0.0, 1.0);
    DeclareFloatParam(200, 0.15, 0.0, 1.0);
    DeclareFloatParam(300, 0.1, 0.0, 1.0);
    DeclareFloatParam(400, 20.0, 0.0, 20.0);
    DeclareMenuParam(500, 2, 3);
    DeclareBooleanParam(600, 0);
    DeclareBooleanParam(700, 0);
}
