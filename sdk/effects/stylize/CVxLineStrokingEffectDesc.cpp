/*
 * Registers "line stroking" by name and describes it: its flags, the context that holds its info
 * and meshes, and its parameters.
 */
#include "CVxLineStrokingEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLineStrokingContext_p.h"
#include "CVxLineStrokingEffect_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLineStrokingRegistration(
    "line stroking", VxCreateVideoEffectDescriptor<CVxLineStrokingEffectDesc>,
    VxCreateVideoEffect<CVxLineStrokingEffectDesc, CVxLineStrokingEffect>);

} // namespace

CVxLineStrokingEffectDesc::CVxLineStrokingEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLineStrokingEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxLineStrokingEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxLineStrokingContext(this));
    return VxResultSuccess;
}

void CVxLineStrokingEffectDesc::DeclareParams()
{
    // CVxLineStrokingEffect reads these by number: 100 is the path of an info file, 200 an info
    // text used while the path is empty, 300 the line colour, 400 the background and 500 the width
    // change.
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(200, 1, CVxString());
    DeclareColorParam(300, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareColorParam(400, 1.0f, 1.0f, 1.0f, 1.0f);
    DeclareFloatParam(500, 0.0, -1.0, 1.0);
}
