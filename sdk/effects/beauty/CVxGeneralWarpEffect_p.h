#pragma once

#include "CVxBaseWarpEffect_p.h"

// "general warp": one warp description file applied to every face with one strength. Faces come as
// landmark arrays with matrices or as a fitted face set, as for every face warp.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxGeneralWarpEffect : public CVxBaseWarpEffect {
protected:
    float GetWarpStrength(IVxEffectSettings* settings, std::int32_t warpType) override;
    // Reads the description again only for a new path or when a reload is asked for; the flags
    // change with it, never alone.
    void PrepareWarp(IVxEffectSettings* settings, CVxWarpEffectContext* context) override;
    bool HasWarp(IVxEffectSettings* settings) override;
    void CollectWarps(
        IVxEffectSettings* settings, CVxWarpEffectContext* context, std::vector<SVxWarpEntry>* warps) override;
};
