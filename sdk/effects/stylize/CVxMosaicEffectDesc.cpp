/*
 * Registers "mosaic" with its descriptor and effect, and declares the two parameters that
 * CVxMosaicEffect reads back by number.
 */
#include "CVxMosaicEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMosaicEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMosaicRegistration(
    "mosaic", VxCreateVideoEffectDescriptor<CVxMosaicEffectDesc>,
    VxCreateVideoEffect<CVxMosaicEffectDesc, CVxMosaicEffect>);

} // namespace

CVxMosaicEffectDesc::CVxMosaicEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMosaicEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxMosaicEffectDesc::DeclareParams()
{
    // The default makes cells a twentieth of the width; 0 makes the effect pass its input through.
    DeclareFloatParam(100, 0.05, 0.0, 1.0);
    DeclareBooleanParam(200, 0);
}
