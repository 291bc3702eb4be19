/*
 * Registers "dir blur" and declares its length, angle and mipmap switch.
 */
#include "CVxDirBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxDirBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kDirBlurRegistration(
    "dir blur", VxCreateVideoEffectDescriptor<CVxDirBlurDesc>,
    VxCreateVideoEffect<CVxDirBlurDesc, CVxDirBlur>);

} // namespace

CVxDirBlurDesc::CVxDirBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxDirBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxDirBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 15.0, 0.0, 1000.0);
    // Allows 10,000 full turns either way; RenderMipmapped normalises the angle before it uses it.
    DeclareFloatParam(200, 0.0, -3600000.0, 3600000.0);
    // The same index that CVxDirBlur passes to its base class.
    DeclareBooleanParam(300, 0);
}
