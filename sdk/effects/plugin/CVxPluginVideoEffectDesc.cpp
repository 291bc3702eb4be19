#include "CVxPluginVideoEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPluginVideoEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPluginVideoRegistration(
    "plugin video fx", VxCreateVideoEffectDescriptor<CVxPluginVideoEffectDesc>, nullptr);

} // namespace

CVxPluginVideoEffectDesc::CVxPluginVideoEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPluginVideoEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

std::int32_t CVxPluginVideoEffectDesc::GetMaxInputCount()
{
    return 2;
}

VxResult CVxPluginVideoEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxPluginVideoEffectContext(this));
    return VxResultSuccess;
}
