#include "CVxVortexDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxVortex_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kVortexRegistration(
    "vortex", VxCreateVideoEffectDescriptor<CVxVortexDesc>, VxCreateVideoEffect<CVxVortexDesc, CVxVortex>);

} // namespace

CVxVortexDesc::CVxVortexDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxVortexDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxVortexDesc::DeclareParams()
{
    DeclareFloatParam(200, 0.0, -360.0, 360.0);
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
}
