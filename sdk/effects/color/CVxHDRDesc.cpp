#include "CVxHDRDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHDR_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kHDRRegistration(
    "hdr", VxCreateVideoEffectDescriptor<CVxHDRDesc>, VxCreateVideoEffect<CVxHDRDesc, CVxHDR>);

} // namespace

CVxHDRDesc::CVxHDRDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxHDRDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxHDRDesc::DeclareParams()
{
    DeclareObjectParam(400, nullptr);
    DeclareObjectParam(300, nullptr);
    DeclareStringParam(100, 0, CVxString());
    DeclareFloatParam(200, 1000.0, 0.0, 10000.0);
}
