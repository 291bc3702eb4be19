/*
 * Registers "general warp" and declares its parameters. Its flags announce a context, and
 * CreateContext supplies it.
 */
#include "CVxGeneralWarpEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxGeneralWarpEffect_p.h"
#include "CVxWarpEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kGeneralWarpRegistration("general warp",
    VxCreateVideoEffectDescriptor<CVxGeneralWarpEffectDesc>,
    VxCreateVideoEffect<CVxGeneralWarpEffectDesc, CVxGeneralWarpEffect>);

} // namespace

CVxGeneralWarpEffectDesc::CVxGeneralWarpEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGeneralWarpEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxGeneralWarpEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // The context carries the path, flags and points from one render to the next, which is how
    // PrepareWarp can skip an unchanged file.
    out->reset(new CVxWarpEffectContext(this));
    return VxResultSuccess;
}

void CVxGeneralWarpEffectDesc::DeclareParams()
{
    DeclareObjectParam(100, nullptr);
    DeclareIntParam(110, 0, 0, 255);
    // The strength runs from -1 to 1 with 1 as default; HasWarp compares its absolute value, so
    // negative strengths warp too.
    DeclareFloatParam(120, 1.0, -1.0, 1.0);
    DeclareStringParam(130, 2, CVxString());
    DeclareStringParam(140, 1, CVxString());
    DeclareBooleanParam(160, 0);
    DeclareFloatArrayParam(-100);
    DeclareFloatArrayParam(-110);
}
