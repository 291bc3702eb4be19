/*
 * Registers "emptiness" with its descriptor and effect creators through a constant built during
 * static initialisation, and declares its one parameter, 100, with a default of 40 in the range 0
 * to 1000.
 */
#include "CVxEmptinessDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxEmptiness_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kEmptinessRegistration(
    "emptiness", VxCreateVideoEffectDescriptor<CVxEmptinessDesc>,
    VxCreateVideoEffect<CVxEmptinessDesc, CVxEmptiness>);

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
