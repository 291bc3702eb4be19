/*
 * Registers "local highlight" and describes its two inputs, sub-effects and parameters. It also
 * creates the landmark object that callers fill to place the masks.
 */
#include "CVxLocalHighlightEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxLocalHighlightEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLocalHighlightRegistration("local highlight",
    VxCreateVideoEffectDescriptor<CVxLocalHighlightEffectDesc>,
    VxCreateVideoEffect<CVxLocalHighlightEffectDesc, CVxLocalHighlightEffect>);

} // namespace

CVxLocalHighlightEffectDesc::CVxLocalHighlightEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLocalHighlightEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

std::int32_t CVxLocalHighlightEffectDesc::GetMinInputCount()
{
    // Minimum and maximum are both 2 because RenderEffect reads inputs 0 and 1 without looking at
    // the count.
    return 2;
}

std::int32_t CVxLocalHighlightEffectDesc::GetMaxInputCount()
{
    return 2;
}

bool CVxLocalHighlightEffectDesc::HasSubEffects()
{
    return true;
}

void CVxLocalHighlightEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur", "box blur", "blend with mask", "human mask" };
}

void CVxLocalHighlightEffectDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // Only parameter 300 has an object type of its own; another id sets the result to null, and a
    // null out is ignored.
    if (out)
        *out = id == 300 ? new CVxHumanMaskLandmarks : nullptr;
}

void CVxLocalHighlightEffectDesc::DeclareParams()
{
    DeclareFloatParam(100, 0.5, 0.0, 1.0);
    DeclareFloatParam(200, 20.4079, 1.0, 175.0);
    // Null by default, so the effect passes input 0 through until landmarks are set.
    DeclareObjectParam(300, nullptr);
    DeclareBooleanParam(400, 0);
    DeclareFloatArrayParam(-1000);
}
