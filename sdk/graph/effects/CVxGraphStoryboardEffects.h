#pragma once

#include "CVxGraphBaseEffect.h"

// Plays a storyboard description as a node.
class CVxGraphStoryboard final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Plays a 3D storyboard scene as a node.
class CVxGraphStoryboard3D final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};
