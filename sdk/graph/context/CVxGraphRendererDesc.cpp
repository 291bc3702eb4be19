/*
 * Describes the effect to the framework: its flags, an upper bound of 128 inputs, its sub-effects,
 * its parameters and the context that holds its state.
 */
#include "CVxGraphRendererDesc_p.h"

#include "CVxGraphRendererContext.h"
#include "SVxEffectInfo.h"
#include "VxGraphEffectNames.h"

CVxGraphRendererDesc::CVxGraphRendererDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGraphRendererDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext | VxVideoEffectAllowsNullInputs;
}

std::int32_t CVxGraphRendererDesc::GetMaxInputCount()
{
    return 128;
}

std::int32_t CVxGraphRendererDesc::GetProgressParamId()
{
    // Has to equal the id of the float that DeclareParams declares; renumbering one without the
    // other would leave the progress id without its parameter.
    return 400;
}

VxResult CVxGraphRendererDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxGraphRendererContext(this));
    return VxResultSuccess;
}

bool CVxGraphRendererDesc::HasSubEffects()
{
    return true;
}

void CVxGraphRendererDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = GetGraphEffectSubEffectNames();
}

void CVxGraphRendererDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(200, 0, CVxString());
    DeclareStringParam(300, 2, CVxString());
    DeclareFloatParam(400, 0.0, 0.0, 1.0);
    DeclareBooleanParam(500, 0);
}
