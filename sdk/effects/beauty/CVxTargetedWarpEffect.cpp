#include "CVxTargetedWarpEffect_p.h"

#include "CVxWarpEffectContext_p.h"
#include "IVxEffectSettings.h"
#include "VxTargetedWarpBuiltins_p.h"
#include "VxTargetedWarpSlots_p.h"

#include <cmath>

namespace {

constexpr float kSpecificWarpNoStrength = 0.00001f;

// The slots in the order their warps are applied.
constexpr std::int32_t kSpecificWarpOrder[] = { 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 6, 7, 17, 18, 19,
    20, 21 };

} // namespace

float CVxSpecificWarpEffect::GetWarpStrength(IVxEffectSettings* settings, std::int32_t warpType)
{
    const std::int32_t slot = VxSpecificWarpSlotOf(warpType);
    return slot < 0 ? 0.0f : float(settings->GetFloatParam(VxSpecificWarpStrengthId(slot)));
}

void CVxSpecificWarpEffect::PrepareWarp(IVxEffectSettings* settings, CVxWarpEffectContext* context)
{
    const std::int32_t flags = settings->GetIntParam(110);
    const std::int32_t type = settings->GetIntParam(120);
    {
        const std::lock_guard<std::mutex> lock(context->Lock());
        if (context->builtInLoaded && type == context->LandmarksType())
            return;
    }
    context->ClearWarpPoints();
    if (type == VxLandmarks106) {
        const std::vector<SVxSpecificWarpBuiltin>& builtins = VxSpecificWarpBuiltins();
        // Consecutive rows of one warp and variant make one set.
        for (std::size_t first = 0; first < builtins.size();) {
            std::size_t end = first;
            VxWarpControlPoints points;
            while (end < builtins.size() && builtins[end].variant == builtins[first].variant
                && builtins[end].point.warpType == builtins[first].point.warpType)
                points.push_back(builtins[end++].point);
            context->SetWarpPoints(points, builtins[first].point.warpType, builtins[first].variant);
            first = end;
        }
    }
    context->builtInLoaded = true;
    context->flags = flags;
    context->SetLandmarksType(type);
}

bool CVxSpecificWarpEffect::HasWarp(IVxEffectSettings* settings)
{
    if (!settings->GetBooleanParam(130) || settings->GetIntParam(110) == 0 || settings->GetIntParam(120) == 0)
        return false;
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot) {
        if (std::fabs(settings->GetFloatParam(VxSpecificWarpStrengthId(slot))) > kSpecificWarpNoStrength)
            return true;
    }
    return false;
}

void CVxSpecificWarpEffect::CollectWarps(
    IVxEffectSettings* settings, CVxWarpEffectContext* context, std::vector<SVxWarpEntry>* warps)
{
    warps->clear();
    if (!settings->GetBooleanParam(130))
        return;
    for (const std::int32_t slot : kSpecificWarpOrder) {
        const float strength = float(settings->GetFloatParam(VxSpecificWarpStrengthId(slot)));
        if (!(std::fabs(strength) > kSpecificWarpNoStrength))
            continue;
        const std::int32_t bit = VxSpecificWarpBit(slot);
        if (const VxWarpControlPoints* points
            = context->FindWarpPoints(bit, settings->GetIntParam(VxSpecificWarpVariantId(slot))))
            warps->push_back({ bit, strength, *points });
    }
}

std::size_t CVxSpecificWarpEffect::ComputeControlPoints(SVxWarpPointLists* points, IVxEffectSettings* settings,
    CVxWarpEffectContext* context, const SVxImagePosition& input)
{
    for (std::int32_t slot = 0; slot < kVxWarpSlotCount; ++slot) {
        const std::int32_t bit = VxSpecificWarpBit(slot);
        const CVxString path = settings->GetStringParam(VxSpecificWarpCustomPathId(slot));
        CVxString& remembered = context->customPaths[bit];
        if (path == remembered)
            continue;
        if (path.isEmpty())
            context->RemoveWarpPoints(bit, kVxCustomWarpVariant);
        else
            context->LoadDescriptionFile(path, bit, kVxCustomWarpVariant);
        remembered = path;
    }
    return CVxBaseWarpEffect::ComputeControlPoints(points, settings, context, input);
}
