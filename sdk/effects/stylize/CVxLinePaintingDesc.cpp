#include "CVxLinePaintingDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxLinePaintingContext_p.h"
#include "CVxLinePainting_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kLinePaintingRegistration(
    "line painting", VxCreateVideoEffectDescriptor<CVxLinePaintingDesc>,
    VxCreateVideoEffect<CVxLinePaintingDesc, CVxLinePainting>);

} // namespace

CVxLinePaintingDesc::CVxLinePaintingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxLinePaintingDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxLinePaintingDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxLinePaintingContext(this));
    return VxResultSuccess;
}

void CVxLinePaintingDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareMenuParam(200, 2, 3);
    DeclareStringParam(300, 2, CVxString());
    DeclareStringParam(400, 1, CVxString());
    DeclareBooleanParam(500, 0);
}
