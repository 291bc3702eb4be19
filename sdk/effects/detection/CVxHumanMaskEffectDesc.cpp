/*
 * Registers the descriptor of "human mask" during static initialisation and describes the effect
 * to the framework: its flags, its "shape mask" sub-effect and four parameters, one of which holds
 * an object.
 */
#include "CVxHumanMaskEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHumanMaskLandmarks.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// The effect is registered beside it in the human detection library.
const CVxBuiltinVideoEffectRegistration kHumanMaskRegistration(
    "human mask", VxCreateVideoEffectDescriptor<CVxHumanMaskEffectDesc>, nullptr);

} // namespace

CVxHumanMaskEffectDesc::CVxHumanMaskEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHumanMaskEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

bool CVxHumanMaskEffectDesc::HasSubEffects()
{
    return true;
}

void CVxHumanMaskEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "shape mask" };
}

void CVxHumanMaskEffectDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // Id 200 is the object parameter declared in DeclareParams, and the two must stay in step.
    // Another id stores null, and a null out is ignored before anything is allocated.
    if (out)
        *out = id == 200 ? new CVxHumanMaskLandmarks : nullptr;
}

void CVxHumanMaskEffectDesc::DeclareParams()
{
    DeclareMenuParam(100, 0, 12);
    DeclareObjectParam(200, nullptr);
    DeclareFloatParam(300, 45.0, 0.0, 360.0);
    DeclareFloatParam(400, 1.0, 0.0, 1.0);
}
