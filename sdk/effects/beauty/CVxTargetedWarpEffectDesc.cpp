#include "CVxTargetedWarpEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxWarpEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"
#include "VxWarpSlotParamIds_p.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSpecificWarpRegistration(
    "specific warp", VxCreateVideoEffectDescriptor<CVxTargetedWarpEffectDesc>, nullptr);

} // namespace

CVxTargetedWarpEffectDesc::CVxTargetedWarpEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxTargetedWarpEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxTargetedWarpEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxWarpEffectContext(this));
    return VxResultSuccess;
}

namespace {

constexpr std::int32_t kFirstWarpStrengthId = 140;
constexpr std::int32_t kFirstVariantId = 310;
constexpr std::int32_t kFirstCustomPathId = 480;

} // namespace

void CVxTargetedWarpEffectDesc::DeclareParams()
{
    DeclareFloatArrayParam(-100);
    DeclareFloatArrayParam(-110);
    DeclareObjectParam(100, nullptr);
    DeclareIntParam(110, 0, 0, 255);
    DeclareIntParam(120, 0, 0, 255);
    DeclareBooleanParam(130, 1);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareFloatParam(VxWarpSlotParamId(kFirstWarpStrengthId, slot), 0.0, -1.0, 1.0);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareIntParam(VxWarpSlotParamId(kFirstVariantId, slot), 0, 0, 2147483647);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareStringParam(kFirstCustomPathId + 10 * slot, 2, CVxString());
}
