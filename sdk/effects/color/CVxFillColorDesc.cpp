#include "CVxFillColorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFillColor_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kFillColorRegistration(
    "fill color", VxCreateVideoEffectDescriptor<CVxFillColorDesc>, VxCreateVideoEffect<CVxFillColorDesc, CVxFillColor>);

} // namespace

CVxFillColorDesc::CVxFillColorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxFillColorDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxFillColorDesc::DeclareParams()
{
    DeclareFloatParam(400, 0.0, 0.0, 1.0);
    DeclareFloatParam(600, 0.0, 0.0, 1.0);
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
    DeclareFloatParam(700, 0.0, 0.0, 1.0);
    DeclareColorParam(100, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareBooleanParam(200, 0);
    DeclareBooleanParam(300, 0);
    DeclareBooleanParam(800, 0);
}
