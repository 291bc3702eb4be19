#include "CVxPortraitShadowFillDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPortraitShadowFill_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPortraitShadowFillRegistration("portrait shadow fill",
    VxCreateVideoEffectDescriptor<CVxPortraitShadowFillDesc>,
    VxCreateVideoEffect<CVxPortraitShadowFillDesc, CVxPortraitShadowFill>);

} // namespace

CVxPortraitShadowFillDesc::CVxPortraitShadowFillDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPortraitShadowFillDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

bool CVxPortraitShadowFillDesc::HasSubEffects()
{
    return true;
}

void CVxPortraitShadowFillDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "segmentation", "midtones" };
}

void CVxPortraitShadowFillDesc::DeclareParams()
{
    DeclareColorParam(500, 1.0f, 1.0f, 1.0f, 0.0f);
    DeclareFloatParam(100, 0.0, 0.0, 1.0);
    DeclareFloatParam(200, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareStringParam(400, 0, CVxString());
    DeclareFloatParam(600, 0.0, -1.0, 1.0);
    DeclareFloatParam(700, 0.0, -1.0, 1.0);
    DeclareFloatParam(800, 1.0, 0.0, 1.0);
}
