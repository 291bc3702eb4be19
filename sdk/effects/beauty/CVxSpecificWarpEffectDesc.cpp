#include "CVxSpecificWarpEffectDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxWarpEffectContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kRegistration(
    "specific warp", VxCreateVideoEffectDescriptor<CVxSpecificWarpEffectDesc>, nullptr);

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

namespace {

// Each of the 22 warps has a strength, a variant and a custom description path. The first 17 step
// their ids by ten; the five added later take the ids right after the 17th.
constexpr std::int32_t kSteppedWarpCount = 17;
constexpr std::int32_t kAddedWarpCount = 5;
constexpr std::int32_t kFirstStrengthId = 140;
constexpr std::int32_t kFirstVariantId = 310;
constexpr std::int32_t kFirstCustomPathId = 480;

std::int32_t warpParamId(std::int32_t firstId, std::int32_t warp)
{
    if (warp < kSteppedWarpCount)
        return firstId + 10 * warp;
    return firstId + 10 * (kSteppedWarpCount - 1) + (warp - kSteppedWarpCount + 1);
}

} // namespace

void CVxSpecificWarpEffectDesc::DeclareParams()
{
    DeclareFloatArrayParam(-100);
    DeclareFloatArrayParam(-110);
    DeclareObjectParam(100, nullptr);
    DeclareIntParam(110, 0, 0, 255);
    DeclareIntParam(120, 0, 0, 255);
    DeclareBooleanParam(130, 1);
    const std::int32_t warpCount = kSteppedWarpCount + kAddedWarpCount;
    for (std::int32_t warp = 0; warp < warpCount; ++warp)
        DeclareFloatParam(warpParamId(kFirstStrengthId, warp), 0.0, -1.0, 1.0);
    for (std::int32_t warp = 0; warp < warpCount; ++warp)
        DeclareIntParam(warpParamId(kFirstVariantId, warp), 0, 0, 2147483647);
    // The custom paths step by ten all the way.
    for (std::int32_t warp = 0; warp < warpCount; ++warp)
        DeclareStringParam(kFirstCustomPathId + 10 * warp, 2, CVxString());
}
