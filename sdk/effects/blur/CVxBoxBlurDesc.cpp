/*
 * Registers "box blur" with its descriptor and effect creators during static initialisation, and
 * declares a radius and an orientation menu.
 */
#include "CVxBoxBlurDesc_p.h"

#include "CVxBoxBlur_p.h"
#include "CVxBuiltinEffectRegistration.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBoxBlurRegistration(
    "box blur", VxCreateVideoEffectDescriptor<CVxBoxBlurDesc>, VxCreateVideoEffect<CVxBoxBlurDesc, CVxBoxBlur>);

} // namespace

CVxBoxBlurDesc::CVxBoxBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBoxBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectSkipPositionCheck;
}

void CVxBoxBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 5.0, 0.0, 1000.0);
    // Value 0, the default, blurs both ways; CVxBoxBlur::BlurredAxes tells 1 and 2 apart.
    DeclareMenuParam(300, 0, 3);
}
