#pragma once

#include "CVxBaseEffectContext.h"

// The state of an effect whose gradient "shape" paints: the context of its "shape" step, made on the
// first gradient frame, which resets and cleanups reach too.
class CVxShapeGradientContext : public CVxBaseEffectContext {
public:
    explicit CVxShapeGradientContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    CVxComPtr<IVxEffectContext> shapeContext;
    bool shapeContextMade = false;

protected:
    void OnReset(void* argument1, void* argument2, void* argument3) override
    {
        if (shapeContext)
            shapeContext->Reset(argument1, argument2, argument3);
    }
    void OnCleanup(void* argument1, void* argument2, void* argument3) override
    {
        if (shapeContext)
            shapeContext->Cleanup(argument1, argument2, argument3);
    }
};
