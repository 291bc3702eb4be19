#include "CVxScaleWipeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxScaleWipe_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kScaleWipeRegistration(
    "scale wipe", VxCreateVideoEffectDescriptor<CVxScaleWipeDesc>, VxCreateVideoEffect<CVxScaleWipeDesc, CVxScaleWipe>);

} // namespace

CVxScaleWipeDesc::CVxScaleWipeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxScaleWipeDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxScaleWipeDesc::DeclareParams()
{
    DeclareFloatParam(400, 0.0, -360.0, 360.0);
    DeclareFloatParam(100, 0.0, -100.0, 100.0);
    DeclareFloatParam(200, 0.0, -10000.0, 10000.0);
    DeclareFloatParam(300, 0.0, -10000.0, 10000.0);
    DeclareMenuParam(500, 1, 2);
}
