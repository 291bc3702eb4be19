#include "CVxCropEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCropEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCropRegistration(
    "crop", VxCreateVideoEffectDescriptor<CVxCropEffectDesc>, VxCreateVideoEffect<CVxCropEffectDesc, CVxCropEffect>);

} // namespace

CVxCropEffectDesc::CVxCropEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCropEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxCropEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, -1920.0, -100000.0, 100000.0);
    DeclareFloatParam(200, 1920.0, -100000.0, 100000.0);
    DeclareFloatParam(300, 1080.0, -100000.0, 100000.0);
    DeclareFloatParam(400, -1080.0, -100000.0, 100000.0);
}
