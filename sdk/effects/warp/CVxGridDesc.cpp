/*
 * Registers "grid" with creators for its descriptor and its effect, and declares two parameters: a
 * float from 0 to 3 that starts at 1, and a menu choice.
 */
#include "CVxGridDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxGrid_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGridRegistration("grid", VxCreateVideoEffectDescriptor<CVxGridDesc>, VxCreateVideoEffect<CVxGridDesc, CVxGrid>);

} // namespace

CVxGridDesc::CVxGridDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGridDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxGridDesc::DeclareParams()
{
    DeclareFloatParam(100, 1.0, 0.0, 3.0);
    DeclareMenuParam(200, 0, 3);
}
