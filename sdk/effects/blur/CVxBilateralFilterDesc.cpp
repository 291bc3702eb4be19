/*
 * Registers "bilateral filter" with its creators when the static objects of the program are
 * constructed, and declares its flags and parameters.
 */
#include "CVxBilateralFilterDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxBilateralFilter_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBilateralFilterRegistration(
    "bilateral filter", VxCreateVideoEffectDescriptor<CVxBilateralFilterDesc>,
    VxCreateVideoEffect<CVxBilateralFilterDesc, CVxBilateralFilter>);

} // namespace

CVxBilateralFilterDesc::CVxBilateralFilterDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBilateralFilterDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale
        | VxVideoEffectSkipPositionCheck;
}

void CVxBilateralFilterDesc::DeclareParams()
{
    // The ids must match those CVxBilateralFilter reads: 100 is the intensity, 200 the norm
    // factor, 300 the kernel parameter, whose default 5 is prepared ahead.
    DeclareFloatParam(100, 0.8, 0.0, 1.0);
    DeclareFloatParam(200, 4.5, 0.0, 10.0);
    DeclareIntParam(300, 5, 3, 10);
}
