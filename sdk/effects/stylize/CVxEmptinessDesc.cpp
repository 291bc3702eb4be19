#include "CVxEmptinessDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kEmptinessRegistration(
    "emptiness", VxCreateVideoEffectDescriptor<CVxEmptinessDesc>, nullptr);

} // namespace

CVxEmptinessDesc::CVxEmptinessDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxEmptinessDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxEmptinessDesc::DeclareParams()
{
    DeclareFloatParam(100, 40.0, 0.0, 1000.0);
}
