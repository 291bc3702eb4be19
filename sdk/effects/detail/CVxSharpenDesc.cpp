/*
 * Registers "sharpen" with its descriptor and effect creators during static initialisation, and
 * declares its two parameters.
 */
#include "CVxSharpenDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSharpen_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSharpenRegistration(
    "sharpen", VxCreateVideoEffectDescriptor<CVxSharpenDesc>,
    VxCreateVideoEffect<CVxSharpenDesc, CVxSharpen>);

} // namespace

CVxSharpenDesc::CVxSharpenDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSharpenDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxSharpenDesc::DeclareParams()
{
    // CVxSharpen reads these by number: 100 as the radius, before proxy scaling, and 200 as the
    // amount.
    DeclareFloatParam(100, 5.1, 0.0, 10.0);
    DeclareFloatParam(200, 1.0, 0.0, 5.0);
}
