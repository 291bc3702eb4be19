#include "CVxShapeMaskDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxShapeMask_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kShapeMaskRegistration(
    "shape mask", VxCreateVideoEffectDescriptor<CVxShapeMaskDesc>, VxCreateVideoEffect<CVxShapeMaskDesc, CVxShapeMask>);

} // namespace

CVxShapeMaskDesc::CVxShapeMaskDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxShapeMaskDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio;
}

bool CVxShapeMaskDesc::HasSubEffects()
{
    return true;
}

void CVxShapeMaskDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur" };
}

void CVxShapeMaskDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (id == 200 && out)
        *out = new CVxMaskGeneratorRegionInfo();
}

void CVxShapeMaskDesc::DeclareParams()
{
    DeclareObjectParam(200, nullptr);
    DeclareFloatParam(100, 0.0, 0.0, 1000.0);
    DeclareFloatParam(150, 1.0, 0.0, 1.0);
    DeclareBooleanParam(300, 0);
    DeclareBooleanParam(400, 0);
    DeclareStringParam(500, 0, "ndc");
    DeclareBooleanParam(600, 1);
    DeclareBooleanParam(700, 0);
}
