/*
 * Registers the effect under its name when the static object is constructed, pairing this
 * descriptor with CVxWaterRipple. The one parameter declared, string 100, is the pattern path that
 * CVxWaterRipple::StageFor reads.
 */
#include "CVxWaterRippleDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxWaterRipple_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kWaterRippleRegistration(
    "water ripple", VxCreateVideoEffectDescriptor<CVxWaterRippleDesc>,
    VxCreateVideoEffect<CVxWaterRippleDesc, CVxWaterRipple>);

} // namespace

CVxWaterRippleDesc::CVxWaterRippleDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxWaterRippleDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxWaterRippleDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
}
