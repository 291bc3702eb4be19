/*
 * Registers "line color" during static initialisation and describes it: its flags, its parameters,
 * the context kept between renders and the sub-effect it needs.
 */
#include "CVxLineColorEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLineColorEffect_p.h"
#include "CVxLineColorContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLineColorRegistration(
    "line color", VxCreateVideoEffectDescriptor<CVxLineColorEffectDesc>,
    VxCreateVideoEffect<CVxLineColorEffectDesc, CVxLineColorEffect>);

} // namespace

CVxLineColorEffectDesc::CVxLineColorEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLineColorEffectDesc::GetFlags()
{
    // The context flag goes with CreateContext below, whose object RenderEffect receives and
    // casts.
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxLineColorEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxLineColorContext(this));
    return VxResultSuccess;
}

bool CVxLineColorEffectDesc::HasSubEffects()
{
    return true;
}

// The name has to match the one RenderEffect looks up, or gradient fills fall back to the colour.
void CVxLineColorEffectDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "shape" };
}

void CVxLineColorEffectDesc::DeclareParams()
{
    // Entry 1 of this menu selects the gradient; the default 0 paints the plain colour.
    DeclareMenuParam(100, 0, 2);
    DeclareColorParam(200, 0.0f, 0.0f, 0.0f, 1.0f);
    DeclareStringParam(300, 4, CVxString());
    DeclareBooleanParam(400, 0);
    DeclareMenuParam(500, 0, 2);
}
