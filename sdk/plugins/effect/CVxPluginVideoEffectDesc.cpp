/*
 * Describes the effect to the framework as GPU work that needs settings and a context, and creates
 * the context that will hold the plug-in instance.
 */
#include "CVxPluginVideoEffectDesc_p.h"

#include "CVxPluginVideoEffectContext_p.h"
#include "SVxEffectInfo.h"

CVxPluginVideoEffectDesc::CVxPluginVideoEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPluginVideoEffectDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext | VxVideoEffectMatchPosition
        | VxVideoEffectMatchAspectRatio | VxVideoEffectMatchProxyScale;
}

std::int32_t CVxPluginVideoEffectDesc::GetMaxInputCount()
{
    // A transition uses both inputs, a filter only the first.
    return 2;
}

VxResult CVxPluginVideoEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxPluginVideoEffectContext(this));
    return VxResultSuccess;
}
