/*
 * Registers "video echo" during static initialisation, pairing this descriptor with its effect
 * class, and supplies what a use of it needs: the parameters, a context for the frame history and
 * the two array objects.
 */
#include "CVxVideoEchoDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "CVxVideoEchoContext_p.h"
#include "CVxVideoEcho_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kVideoEchoRegistration(
    "video echo", VxCreateVideoEffectDescriptor<CVxVideoEchoDesc>,
    VxCreateVideoEffect<CVxVideoEchoDesc, CVxVideoEcho>);

} // namespace

CVxVideoEchoDesc::CVxVideoEchoDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxVideoEchoDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxVideoEchoDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxVideoEchoContext(this));
    return VxResultSuccess;
}

void CVxVideoEchoDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (!out)
        return;
    // Another id leaves *out as the caller set it.
    if (id == 300)
        *out = new CVxFloatArray();
    else if (id == 400)
        *out = new CVxColorArray();
}

void CVxVideoEchoDesc::DeclareParams()
{
    DeclareIntParam(100, 15, 2, 22);
    DeclareIntParam(200, 1, 1, 5);
    // These two ids must stay in step with CreateParamObject, which picks the array type by them.
    DeclareObjectParam(300, nullptr);
    DeclareObjectParam(400, nullptr);
}
