#include "CVxBezierMaskDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxBezierMask_p.h"
#include "CVxBezierPathInfo.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kBezierMaskRegistration(
    "bezier mask", VxCreateVideoEffectDescriptor<CVxBezierMaskDesc>,
    VxCreateVideoEffect<CVxBezierMaskDesc, CVxBezierMask>);

} // namespace

CVxBezierMaskDesc::CVxBezierMaskDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBezierMaskDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale
        | VxVideoEffectSkipPositionCheck;
}

bool CVxBezierMaskDesc::HasSubEffects()
{
    return true;
}

void CVxBezierMaskDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "box blur", "set alpha" };
}

void CVxBezierMaskDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (id == 100 && out)
        *out = new CVxBezierPathInfo();
}

void CVxBezierMaskDesc::DeclareParams()
{
    DeclareObjectParam(100, nullptr);
    DeclareBooleanParam(200, 0);
    DeclareBooleanParam(300, 0);
    DeclareBooleanParam(350, 0);
    DeclareFloatParam(400, 0.0, 0.0, 100000.0);
    DeclareFloatParam(500, 0.0, 0.0, 100000.0);
    DeclareFloatParam(600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(700, 1.0, 0.0, 1.0);
}
