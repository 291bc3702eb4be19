#pragma once

#include "CVxGraphBaseEffect.h"

// The graph effects whose node values need more than a one-to-one mapping.

// Applies a LUT file of the description's resource folder.
class CVxGraphLut final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// A plug-in node: the plug-in asks the node for its values itself, so only the time is set, to the
// microsecond.
class CVxGraphPluginFx final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Moves the four corners of a reference rectangle, optionally along Bezier edges.
class CVxGraphCornerPin final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Blurs along the motion of a transform between the previous frame and this one.
class CVxGraphPixelMotionBlur final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};
