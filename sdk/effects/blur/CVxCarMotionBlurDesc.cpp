/*
 * Registers "car motion blur" and describes it: its parameters, the sub-effects it renders with
 * and the context that carries its frame history from render to render.
 */
#include "CVxCarMotionBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCarMotionBlur_p.h"
#include "CVxCarMotionBlurContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCarMotionBlurRegistration(
    "car motion blur", VxCreateVideoEffectDescriptor<CVxCarMotionBlurDesc>,
    VxCreateVideoEffect<CVxCarMotionBlurDesc, CVxCarMotionBlur>);

} // namespace

CVxCarMotionBlurDesc::CVxCarMotionBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCarMotionBlurDesc::GetFlags()
{
    // The context flag belongs with CreateContext: RenderEffect fails when it is given no context.
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxCarMotionBlurDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // RenderEffect casts its context to this very type.
    out->reset(new CVxCarMotionBlurContext(this));
    return VxResultSuccess;
}

bool CVxCarMotionBlurDesc::HasSubEffects()
{
    return true;
}

// Keep these equal to the names that CVxCarMotionBlur passes to VxBuiltinSubEffect.
void CVxCarMotionBlurDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "gaussian blur", "inflation", "blend with mask", "zoom blur" };
}

void CVxCarMotionBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 40.0, 0.0, 1000.0);
    // 200 is the vertical centre and 300 the horizontal one.
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
    DeclareFloatParam(300, 0.0, -1.0, 1.0);
}
