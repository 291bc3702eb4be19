/*
 * Registers "point net" during static initialization and declares what CVxPointNet reads: the
 * pattern's path, the tile scale and the intensity.
 */
#include "CVxPointNetDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPointNet_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPointNetRegistration(
    "point net", VxCreateVideoEffectDescriptor<CVxPointNetDesc>,
    VxCreateVideoEffect<CVxPointNetDesc, CVxPointNet>);

} // namespace

CVxPointNetDesc::CVxPointNetDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPointNetDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxPointNetDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    // The default of 0.01 puts 100 tiles across the frame, the lower bound of 0.001 puts 1000.
    DeclareFloatParam(200, 0.01, 0.001, 1000.0);
    DeclareFloatParam(300, 1.0, 0.0, 1.0);
}
