#pragma once

#include "CVxExpressionVarCtx.h"
#include "CVxLightUnknown.h"
#include "IVxEffectContext.h"
#include "SVxColor.h"

class CVxGraphParamSet;

// One effect node's state in one renderer context: the effect context of the built-in effect that
// renders the node, and typed access to the node's parameters for the graph effect classes. The
// getters write the set's "TIME" variable, so one thread at a time.
class CVxGraphEffectInstanceContext {
public:
    CVxGraphEffectInstanceContext(CVxGraphParamSet* paramSet, CVxComPtr<IVxEffectContext> effectContext,
        CVxRefPtr<CVxExpressionVarCtx> variables);
    virtual ~CVxGraphEffectInstanceContext();
    CVxGraphEffectInstanceContext(const CVxGraphEffectInstanceContext&) = delete;
    CVxGraphEffectInstanceContext& operator=(const CVxGraphEffectInstanceContext&) = delete;

    CVxGraphParamSet* paramSet() const { return m_paramSet; }
    // May be null: the wrapped effect needs no context.
    IVxEffectContext* effectContext() const { return m_effectContext.get(); }
    CVxExpressionVarCtx* variables() const { return m_variables.get(); }

    double GetFloat(const CVxString& name, double time);
    CVxString GetString(const CVxString& name);
    CVxString GetString(const CVxString& name, double time);
    // Booleans and colours are neither animated nor given by expressions: no time.
    bool GetBoolean(const CVxString& name);
    SVxColor GetColor(const CVxString& name);
    void GetArbitrary(const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out);

private:
    CVxGraphParamSet* m_paramSet;
    CVxComPtr<IVxEffectContext> m_effectContext;
    CVxRefPtr<CVxExpressionVarCtx> m_variables;
};
