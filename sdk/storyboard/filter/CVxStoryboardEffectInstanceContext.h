#pragma once

#include "CVxExpressionVarCtx.h"
#include "CVxLightUnknown.h"
#include "CVxStoryboardParamSet.h"
#include "IVxEffectContext.h"
#include "SVxColor.h"

// What a filter reads for one "effect" element of a description: the element's values with the
// storyboard effect context's expression variables, and the effect context made for the element's
// wrapped effect, which keeps that effect's state (a frozen frame, an echo history) from frame to
// frame. Keyed by its parameter set in the storyboard effect context's instance-context cache, which
// owns it. Used by the rendering thread; not locked.
class CVxStoryboardEffectInstanceContext {
public:
    // Takes a reference on the effect context (may be null) and on the variables.
    CVxStoryboardEffectInstanceContext(
        CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* varContext);
    virtual ~CVxStoryboardEffectInstanceContext();
    CVxStoryboardEffectInstanceContext(const CVxStoryboardEffectInstanceContext&) = delete;
    CVxStoryboardEffectInstanceContext& operator=(const CVxStoryboardEffectInstanceContext&) = delete;

    CVxStoryboardParamSet* paramSet() const { return m_paramSet; }
    CVxExpressionVarCtx* varContext() const { return m_varContext.get(); }
    // Without a new reference, for the cache's broadcasts.
    IVxEffectContext* effectContext() const { return m_effectContext.get(); }

    // The element's values through its parameter set, with the context's variables. The colour and
    // the one-argument string are read at time 0, whatever the render time.
    double GetFloat(const CVxString& name, double time);
    bool GetBool(const CVxString& name);
    SVxColor GetColor(const CVxString& name);
    CVxString GetString(const CVxString& name);
    CVxString GetString(const CVxString& name, double time);
    void GetArbitrary(const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out);
    // The wrapped effect's context with a new reference, or null.
    CVxComPtr<IVxEffectContext> GetEffectContext() const;

private:
    CVxStoryboardParamSet* m_paramSet;
    CVxComPtr<IVxEffectContext> m_effectContext;
    CVxRefPtr<CVxExpressionVarCtx> m_varContext;
};
