#include "CVxTargetedWarpEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFxArbitraryDataFaceModel2DSet.h"
#include "CVxTargetedWarpEffect_p.h"
#include "CVxWarpEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxTargetedWarpSlots_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kSpecificWarpRegistration("specific warp",
    VxCreateVideoEffectDescriptor<CVxSpecificWarpEffectDesc>,
    VxCreateVideoEffect<CVxSpecificWarpEffectDesc, CVxSpecificWarpEffect>);

} // namespace

CVxSpecificWarpEffectDesc::CVxSpecificWarpEffectDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxSpecificWarpEffectDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxSpecificWarpEffectDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxWarpEffectContext(this));
    return VxResultSuccess;
}

void CVxSpecificWarpEffectDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    if (!out)
        return;
    *out = id == 100 ? new CVxFxArbitraryDataFaceModel2DSet : nullptr;
}

void CVxSpecificWarpEffectDesc::DeclareParams()
{
    DeclareFloatArrayParam(-100);
    DeclareFloatArrayParam(-110);
    DeclareObjectParam(100, nullptr);
    DeclareIntParam(110, 0, 0, 255);
    DeclareIntParam(120, 0, 0, 255);
    DeclareBooleanParam(130, 1);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareFloatParam(VxSpecificWarpStrengthId(slot), 0.0, -1.0, 1.0);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareIntParam(VxSpecificWarpVariantId(slot), 0, 0, kVxCustomWarpVariant);
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot)
        DeclareStringParam(VxSpecificWarpCustomPathId(slot), 2, CVxString());
}
