#include "CVxPixelMotionBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPixelMotionBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPixelMotionBlurRegistration(
    "pixel motion blur", VxCreateVideoEffectDescriptor<CVxPixelMotionBlurDesc>,
    VxCreateVideoEffect<CVxPixelMotionBlurDesc, CVxPixelMotionBlur>);

} // namespace

CVxPixelMotionBlurDesc::CVxPixelMotionBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPixelMotionBlurDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings;
}

bool CVxPixelMotionBlurDesc::HasSubEffects()
{
    return true;
}

void CVxPixelMotionBlurDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gpu_transform2d" };
}

void CVxPixelMotionBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 25.0, 1.0, 999.0);
    DeclareFloatParam(200, 360.0, 0.0, 720.0);
    DeclareFloatParam(300, 0.0, -360.0, 360.0);
    DeclareBooleanParam(400, 0);
    DeclareFloatParam(500, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(700, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(800, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(900, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1000, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1100, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(1200, 1.0, 0.0, 1.0);
    DeclareFloatParam(1300, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1400, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1500, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1700, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1800, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1900, 0.0, -3600000.0, 3600000.0);
}
