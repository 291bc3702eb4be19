#pragma once

class CVxShapeGradientContext;
class CVxString;
class IVxVideoEffect;
class IVxVideoFrame;

// The gradient of the description drawn by "shape" over the whole of the target's display rectangle,
// over a copy of the input, with the shape context that the effect's context keeps (made on first
// use; none without a context). False when it cannot be drawn.
bool VxDrawShapeGradient(IVxVideoEffect* shape, IVxVideoFrame* input, IVxVideoFrame* target,
    const CVxString& gradientDesc, CVxShapeGradientContext* context);
