/*
 * Registers "static frame" with creators for its descriptor and effect, and gives the host its
 * flags, context and parameters.
 */
#include "CVxStaticFrameDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxStaticFrame_p.h"
#include "CVxStaticFrameContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kStaticFrameRegistration(
    "static frame", VxCreateVideoEffectDescriptor<CVxStaticFrameDesc>,
    VxCreateVideoEffect<CVxStaticFrameDesc, CVxStaticFrame>);

} // namespace

CVxStaticFrameDesc::CVxStaticFrameDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxStaticFrameDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxStaticFrameDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxStaticFrameContext(this));
    return VxResultSuccess;
}

void CVxStaticFrameDesc::DeclareParams()
{
    // Start, interval and opening window, compared as milliseconds by CVxStaticFrame. With the
    // defaults the interval is 0 and repeats are allowed, so the effect passes its input through.
    DeclareIntParam(100, 0, 0, 1000000000);
    DeclareIntParam(200, 0, 0, 1000000000);
    DeclareIntParam(300, 80, 0, 1000000000);
    DeclareBooleanParam(400, 0);
}
