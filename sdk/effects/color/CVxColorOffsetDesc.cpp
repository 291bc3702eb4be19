#include "CVxColorOffsetDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxColorOffset_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kColorOffsetRegistration(
    "color offset", VxCreateVideoEffectDescriptor<CVxColorOffsetDesc>, VxCreateVideoEffect<CVxColorOffsetDesc, CVxColorOffset>);

} // namespace

CVxColorOffsetDesc::CVxColorOffsetDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxColorOffsetDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxColorOffsetDesc::DeclareParams()
{
    DeclareColorParam(100, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareMenuParam(200, 0, 2);
}
