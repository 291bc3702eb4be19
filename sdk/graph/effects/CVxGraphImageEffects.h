#pragma once

#include "CVxGraphBaseEffect.h"

// The graph effects whose node values map one to one onto their built-in effect's parameters.

// Turns or curls the first input over the second.
class CVxGraphPageCurl final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Reveals the second input where the first one's luminance passes the progress.
class CVxGraphLuminanceTransition final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Blends two inputs through a mask.
class CVxGraphBlendWithMask final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Keeps or masks the detected background, sky or half body.
class CVxGraphSegmentation final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Sets the alpha channel from a channel or a solid colour.
class CVxGraphSetAlpha final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Gaussian blur of a radius.
class CVxGraphGaussianBlur final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Sets one alpha everywhere.
class CVxGraphSetSolidAlpha final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Box blur of a radius in one or both directions.
class CVxGraphBoxBlur final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Scales, rotates and moves the input.
class CVxGraphTransform2D final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Adds or screens a blurred glow of the bright parts.
class CVxGraphOuterGlow final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Colour correction of the whole picture and of its shadows, midtones and highlights.
class CVxGraphBasicCC final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};

// Tiles the input over the output.
class CVxGraphMotionTile final : public CVxGraphBaseEffect {
public:
    using CVxGraphBaseEffect::CVxGraphBaseEffect;

protected:
    void ApplyParamValues(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info,
        IVxEffectSettings* settings) override;
};
