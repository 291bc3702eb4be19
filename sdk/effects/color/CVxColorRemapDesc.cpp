#include "CVxColorRemapDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxColorRemap_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kColorRemapRegistration(
    "color remap", VxCreateVideoEffectDescriptor<CVxColorRemapDesc>, VxCreateVideoEffect<CVxColorRemapDesc, CVxColorRemap>);

} // namespace

CVxColorRemapDesc::CVxColorRemapDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxColorRemapDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxColorRemapDesc::DeclareParams()
{
    DeclareStringParam(100, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)");
    DeclareStringParam(200, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)");
    DeclareStringParam(300, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)");
    DeclareStringParam(400, 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)");
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
    DeclareFloatParam(600, 1.0, 0.0, 1.0);
    DeclareFloatParam(700, 0.0, 0.0, 1.0);
    DeclareFloatParam(800, 1.0, 0.0, 1.0);
    DeclareFloatParam(900, 0.0, 0.0, 1.0);
    DeclareFloatParam(1000, 1.0, 0.0, 1.0);
    DeclareFloatParam(1100, 0.0, 0.0, 1.0);
    DeclareFloatParam(1200, 1.0, 0.0, 1.0);
    DeclareFloatParam(1300, 0.0, 0.0, 1.0);
    DeclareFloatParam(1400, 1.0, 0.0, 1.0);
    DeclareFloatParam(1500, 0.0, 0.0, 1.0);
    DeclareFloatParam(1600, 1.0, 0.0, 1.0);
    DeclareFloatParam(1700, 0.0, 0.0, 1.0);
    DeclareFloatParam(1800, 1.0, 0.0, 1.0);
    DeclareFloatParam(1900, 0.0, 0.0, 1.0);
    DeclareFloatParam(2000, 1.0, 0.0, 1.0);
    DeclareFloatParam(2100, 1.0, 0.0, 10.0);
}
