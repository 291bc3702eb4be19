/*
 * Supplies the base warp effect with the points of one description file and a strength.
 * PrepareWarp loads the points into the context, and CollectWarps later pairs them with the
 * current strength, so a strength change needs no reload.
 */
#include "CVxGeneralWarpEffect_p.h"

#include "CVxMessageLogger.h"
#include "CVxWarpEffectContext_p.h"
#include "IVxEffectSettings.h"
#include "VxContainedPath.h"

#include <cmath>

namespace {

constexpr float kGeneralWarpNoStrength = 0.00001f;
// The file's warp type: descriptions that name another type give no points.
constexpr std::int32_t kGeneralWarpType = 1;

} // namespace

float CVxGeneralWarpEffect::GetWarpStrength(IVxEffectSettings* settings, std::int32_t warpType)
{
    return warpType == kGeneralWarpType ? float(settings->GetFloatParam(120)) : 0.0f;
}

void CVxGeneralWarpEffect::PrepareWarp(IVxEffectSettings* settings, CVxWarpEffectContext* context)
{
    const std::int32_t flags = settings->GetIntParam(110);
    const CVxString path = settings->GetStringParam(130);
    const bool reload = settings->GetBooleanParam(160);
    if (!reload && path == context->descriptionPath)
        return;
    // Clearing and recording come before the path checks: an empty or refused path leaves no old
    // points behind, and a refused one is logged once rather than on each call.
    context->ClearWarpPoints();
    context->flags = flags;
    context->descriptionPath = path;
    if (path.isEmpty())
        return;
    // Makeup layers and scenes hand in paths that packages name; one that climbs out of its folder
    // is not read.
    if (!VxIsContainedPath(path)) {
        CVxMessageLogger().error(
            "Skipping warp description %s: it is not inside its folder", path.toUtf8().constData());
        return;
    }
    // While parameter 160 stays on, each call lands here and reads the file past the cache.
    if (reload)
        context->LoadDescriptionFileUncached(path, kGeneralWarpType);
    else
        context->ReloadDescriptionFile(path, kGeneralWarpType);
}

bool CVxGeneralWarpEffect::HasWarp(IVxEffectSettings* settings)
{
    return std::fabs(settings->GetFloatParam(120)) > kGeneralWarpNoStrength;
}

void CVxGeneralWarpEffect::CollectWarps(
    IVxEffectSettings* settings, CVxWarpEffectContext* context, std::vector<SVxWarpEntry>* warps)
{
    warps->clear();
    const float strength = float(settings->GetFloatParam(120));
    // Written as a negated comparison so that NaN also returns with an empty list.
    if (!(std::fabs(strength) > kGeneralWarpNoStrength))
        return;
    if (const VxWarpControlPoints* points = context->FindWarpPoints(kGeneralWarpType, 0))
        warps->push_back({ kGeneralWarpType, strength, *points });
}
