#include "CVxSignalGeneratorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSignalGenerator_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSignalGeneratorRegistration(
    "signal generator", VxCreateVideoEffectDescriptor<CVxSignalGeneratorDesc>,
    VxCreateVideoEffect<CVxSignalGeneratorDesc, CVxSignalGenerator>);

} // namespace

CVxSignalGeneratorDesc::CVxSignalGeneratorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSignalGeneratorDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxSignalGeneratorDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.0, 0.0, 1000000.0);
    DeclareFloatParam(200, 0.5, 0.0, 1000000.0);
    DeclareFloatParam(300, 0.025, 0.0, 1000000.0);
    DeclareFloatParam(400, 0.0, 0.0, 1000000.0);
    DeclareBooleanParam(500, 1);
    DeclareFloatParam(600, 90.0, 0.0, 360.0);
    DeclareMenuParam(700, 0, 2);
}
