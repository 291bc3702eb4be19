#include "CVxMaskGeneratorDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMaskGeneratorContext_p.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMaskGenerator_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMaskGeneratorRegistration("mask generator",
    VxCreateVideoEffectDescriptor<CVxMaskGeneratorDesc>, VxCreateVideoEffect<CVxMaskGeneratorDesc, CVxMaskGenerator>);

} // namespace

CVxMaskGeneratorDesc::CVxMaskGeneratorDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMaskGeneratorDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext | VxVideoEffectMatchAspectRatio;
}

VxResult CVxMaskGeneratorDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxMaskGeneratorContext(this));
    return VxResultSuccess;
}

bool CVxMaskGeneratorDesc::HasSubEffects()
{
    return true;
}

void CVxMaskGeneratorDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "storyboard", "shape mask" };
}

void CVxMaskGeneratorDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (id == 200 && out)
        *out = new CVxMaskGeneratorRegionInfo();
}

void CVxMaskGeneratorDesc::DeclareParams()
{
    DeclareObjectParam(200, nullptr);
    DeclareFloatParam(100, 0.0, 0.0, 1000.0);
    DeclareBooleanParam(300, 0);
    DeclareBooleanParam(400, 0);
    DeclareStringParam(500, 0, "ndc");
    DeclareStringParam(700, 1, CVxString());
    DeclareBooleanParam(600, 1);
    DeclareBooleanParam(1000, 0);
    DeclareBooleanParam(800, 0);
}
