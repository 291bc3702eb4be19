#include "CVxStoryboardWipeDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxStoryboardWipe_p.h"
#include "CVxStoryboardWipeEffectContext.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kStoryboardWipeRegistration(
    "storyboard wipe", VxCreateVideoEffectDescriptor<CVxStoryboardWipeDesc>,
    VxCreateVideoEffect<CVxStoryboardWipeDesc, CVxStoryboardWipe>);

} // namespace

CVxStoryboardWipeDesc::CVxStoryboardWipeDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxStoryboardWipeDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

std::int32_t CVxStoryboardWipeDesc::GetMinInputCount()
{
    return 2;
}

std::int32_t CVxStoryboardWipeDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxStoryboardWipeDesc::GetProgressParamId()
{
    return 400;
}

VxResult CVxStoryboardWipeDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxStoryboardWipeEffectContext(this));
    return VxResultSuccess;
}

bool CVxStoryboardWipeDesc::HasSubEffects()
{
    return true;
}

void CVxStoryboardWipeDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "storyboard" };
}

void CVxStoryboardWipeDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(700, 1, CVxString());
    DeclareStringParam(800, 2, CVxString());
    DeclareStringParam(200, 2, CVxString());
    DeclareMenuParam(300, 0, 3);
    DeclareFloatParam(400, 0.0, 0.0, 1.0);
    DeclareBooleanParam(500, 1);
    DeclareBooleanParam(600, 0);
}
