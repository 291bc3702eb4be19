#include "CVxChromaticAberrationDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxChromaticAberration_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kChromaticAberrationRegistration(
    "chromatic aberration", VxCreateVideoEffectDescriptor<CVxChromaticAberrationDesc>,
    VxCreateVideoEffect<CVxChromaticAberrationDesc, CVxChromaticAberration>);

} // namespace

CVxChromaticAberrationDesc::CVxChromaticAberrationDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxChromaticAberrationDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxChromaticAberrationDesc::HasSubEffects()
{
    return true;
}

void CVxChromaticAberrationDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur" };
}

void CVxChromaticAberrationDesc::DeclareParams()
{
    DeclarePosition2DParam(100, 0.0f, 0.0f);
    DeclarePosition2DParam(200, 0.0f, 0.0f);
    DeclarePosition2DParam(300, 0.0f, 0.0f);
    DeclareStringParam(400, 0, CVxString());
    DeclareStringParam(500, 0, CVxString());
    DeclareStringParam(550, 0, "clamp");
    DeclareFloatParam(600, 0.0, 0.0, 100.0);
    DeclareBooleanParam(700, 0);
    DeclareBooleanParam(800, 0);
    DeclareFloatParam(900, 0.0, -1.0, 1.0);
    DeclareFloatParam(1000, 0.0, -1.0, 1.0);
    DeclareFloatParam(1100, 0.0, -1.0, 1.0);
    DeclareFloatParam(1200, 0.0, -1.0, 1.0);
    DeclareFloatParam(1300, 0.0, -1.0, 1.0);
    DeclareFloatParam(1400, 0.0, -1.0, 1.0);
}
