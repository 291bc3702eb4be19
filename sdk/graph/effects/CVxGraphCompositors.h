#pragma once

#include "CVxGraphBaseEffect.h"

// Composites its inputs with one blend mode and opacity each, on the render's target geometry.
class CVxGraphGpuCompositor final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
    bool UsesTargetGeometry() const override { return true; }
};

// Combines masks with one mask blend mode each and optional alphas, on the render's target geometry.
class CVxGraphMaskCompositor final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
    bool UsesTargetGeometry() const override { return true; }
};
