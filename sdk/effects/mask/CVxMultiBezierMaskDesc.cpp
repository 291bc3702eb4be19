/*
 * Makes "multi bezier mask" available by name with its renderer, names the effects it builds on,
 * and creates the object that holds its mask list.
 */
#include "CVxMultiBezierMaskDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxMultiBezierMask_p.h"
#include "CVxMultiBezierMaskInfo.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kMultiBezierMaskRegistration(
    "multi bezier mask", VxCreateVideoEffectDescriptor<CVxMultiBezierMaskDesc>,
    VxCreateVideoEffect<CVxMultiBezierMaskDesc, CVxMultiBezierMask>);

} // namespace

CVxMultiBezierMaskDesc::CVxMultiBezierMaskDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxMultiBezierMaskDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale
        | VxVideoEffectSkipPositionCheck;
}

bool CVxMultiBezierMaskDesc::HasSubEffects()
{
    // Goes together with the list below, which names the effects this one uses.
    return true;
}

void CVxMultiBezierMaskDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "box blur", "set alpha" };
}

void CVxMultiBezierMaskDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // Other ids leave the result untouched, and without a place to put it no object is created.
    if (id == 100 && out)
        *out = new CVxMultiBezierMaskInfo();
}

void CVxMultiBezierMaskDesc::DeclareParams()
{
    // Starts without an object, in which case the effect passes its input through. Parameter 200
    // starts off, so the mask itself is shown.
    DeclareObjectParam(100, nullptr);
    DeclareBooleanParam(200, 0);
}
