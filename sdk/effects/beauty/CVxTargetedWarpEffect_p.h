#pragma once

#include "CVxBaseWarpEffect_p.h"

// "specific warp": the face-shape controls. Each of its named warps has a strength, a variant that
// picks one of its built-in point sets (for the 106-point landmarks) or, with the custom variant, a
// description file of its own. Faces come as landmark arrays with matrices or as a fitted face set.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxSpecificWarpEffect : public CVxBaseWarpEffect {
protected:
    float GetWarpStrength(IVxEffectSettings* settings, std::int32_t warpType) override;
    // Loads the built-in sets on first use and whenever the landmark type changes.
    void PrepareWarp(IVxEffectSettings* settings, CVxWarpEffectContext* context) override;
    bool HasWarp(IVxEffectSettings* settings) override;
    void CollectWarps(
        IVxEffectSettings* settings, CVxWarpEffectContext* context, std::vector<SVxWarpEntry>* warps) override;
    // Follows the custom-path parameters first, then places the points.
    std::size_t ComputeControlPoints(SVxWarpPointLists* points, IVxEffectSettings* settings,
        CVxWarpEffectContext* context, const SVxImagePosition& input) override;
};
