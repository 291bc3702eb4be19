/*
 * Registers the "line refiner" effect by name and describes it: its flags, the context made for
 * it, the names of its two sub-effects and its numbered parameters with their defaults.
 */
#include "CVxLineRefinerEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLineRefinerContext_p.h"
#include "CVxLineRefinerEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// Constructed during static initialisation, which is what registers the effect; nothing here
// refers to the constant by name.
const CVxBuiltinVideoEffectRegistration kLineRefinerRegistration("line refiner",
    VxCreateVideoEffectDescriptor<CVxLineRefinerEffectDesc>,
    VxCreateVideoEffect<CVxLineRefinerEffectDesc, CVxLineRefinerEffect>);

} // namespace

CVxLineRefinerEffectDesc::CVxLineRefinerEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLineRefinerEffectDesc::GetFlags()
{
    // The context flag goes with CreateContext below, which supplies that context.
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxLineRefinerEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxLineRefinerContext(this));
    return VxResultSuccess;
}

bool CVxLineRefinerEffectDesc::HasSubEffects()
{
    return true;
}

void CVxLineRefinerEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "tangent field", "shape" };
}

void CVxLineRefinerEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, -1.0, 1.0);
    DeclareColorParam(200, 0.0f, 0.0f, 0.0f, 1.0f);
    DeclareBooleanParam(300, 0);
    DeclareMenuParam(400, 0, 2);
    DeclareStringParam(500, 4, CVxString());
}
