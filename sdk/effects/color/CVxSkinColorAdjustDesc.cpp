/*
 * Registers the effect by name at static initialisation and describes it to its host: flags,
 * parameters, a context and the one effect, "lut", that it runs by name. The context flag and
 * CreateContext belong together, because the skin colour measured in one render is kept there for
 * later ones.
 */
#include "CVxSkinColorAdjustDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxSkinColorAdjustContext_p.h"
#include "CVxSkinColorAdjust_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSkinColorAdjustRegistration("skin color",
    VxCreateVideoEffectDescriptor<CVxSkinColorAdjustDesc>,
    VxCreateVideoEffect<CVxSkinColorAdjustDesc, CVxSkinColorAdjust>);

} // namespace

CVxSkinColorAdjustDesc::CVxSkinColorAdjustDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSkinColorAdjustDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxSkinColorAdjustDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // The caller's pointer takes over the new context and the descriptor keeps none, so two calls
    // give two independent measurements.
    out->reset(new CVxSkinColorAdjustContext(this));
    return VxResultSuccess;
}

bool CVxSkinColorAdjustDesc::HasSubEffects()
{
    return true;
}

void CVxSkinColorAdjustDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "lut" };
}

void CVxSkinColorAdjustDesc::DeclareParams()
{
    DeclareMenuParam(500, 0, 8);
    DeclareIntParam(200, 0, 0, 9);
    DeclareFloatParam(300, 1.0, 0.0, 1.0);
    DeclareBooleanParam(600, 1);
    DeclareObjectParam(100, nullptr);
    DeclareBooleanParam(400, 0);
}
