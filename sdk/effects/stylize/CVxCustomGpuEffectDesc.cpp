/*
 * Registers "custom gpu" during static initialisation and describes it to the framework.
 * CreateContext supplies the context class in which the effect later looks for its renderer.
 */
#include "CVxCustomGpuEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCustomGpuEffect_p.h"
#include "CVxCustomGpuEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCustomGpuRegistration(
    "custom gpu", VxCreateVideoEffectDescriptor<CVxCustomGpuEffectDesc>,
    VxCreateVideoEffect<CVxCustomGpuEffectDesc, CVxCustomGpuEffect>);

} // namespace

CVxCustomGpuEffectDesc::CVxCustomGpuEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCustomGpuEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext | VxVideoEffectMatchProxyScale;
}

std::int32_t CVxCustomGpuEffectDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxCustomGpuEffectDesc::GetProgressParamId()
{
    // The same id as the parameter declared in DeclareParams, which runs from 0 to 1; change both
    // together.
    return 100;
}

VxResult CVxCustomGpuEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // CVxCustomGpuEffect finds its state by a dynamic_cast to this class, so another context type
    // would leave it without a renderer.
    out->reset(new CVxCustomGpuEffectContext(this));
    return VxResultSuccess;
}

void CVxCustomGpuEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
}
