/*
 * Registers the descriptor of "seg mask smoothing" during static initialisation and creates the
 * context that carries its history from frame to frame.
 */
#include "CVxSegMaskSmoothingDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSegMaskSmoothingContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

// The effect is registered beside it in the human detection library.
const CVxBuiltinVideoEffectRegistration kSegMaskSmoothingRegistration(
    "seg mask smoothing", VxCreateVideoEffectDescriptor<CVxSegMaskSmoothingDesc>, nullptr);

} // namespace

CVxSegMaskSmoothingDesc::CVxSegMaskSmoothingDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSegMaskSmoothingDesc::GetFlags()
{
    // The context flag belongs with the CreateContext override below; keep the two together.
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxSegMaskSmoothingDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // Each call makes a fresh context, whose previous texture is still null.
    out->reset(new CVxSegMaskSmoothingContext(this));
    return VxResultSuccess;
}

void CVxSegMaskSmoothingDesc::DeclareParams()
{
    DeclareBooleanParam(100, 1);
    DeclareIntParam(200, 2, 0, 2);
}
