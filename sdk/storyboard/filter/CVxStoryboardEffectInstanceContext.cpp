/*
 * Binds one element's parameter set to the variable context its expressions are evaluated with, so
 * filters can ask for values by name and time alone. The getters forward to the parameter set
 * without a null check, so it has to be valid whenever they are called.
 */
#include "CVxStoryboardEffectInstanceContext.h"

CVxStoryboardEffectInstanceContext::CVxStoryboardEffectInstanceContext(
    CVxStoryboardParamSet* paramSet, IVxEffectContext* effectContext, CVxExpressionVarCtx* varContext)
    : m_paramSet(paramSet)
    , m_effectContext(VxComRetain(effectContext))
    , m_varContext(varContext)
{
    // A null variable context is allowed; otherwise the reference is taken by hand here.
    if (varContext)
        varContext->addRef();
}

CVxStoryboardEffectInstanceContext::~CVxStoryboardEffectInstanceContext() = default;

double CVxStoryboardEffectInstanceContext::GetFloat(const CVxString& name, double time)
{
    return m_paramSet->GetFloat(name, time, m_varContext.get());
}

bool CVxStoryboardEffectInstanceContext::GetBool(const CVxString& name)
{
    // Takes neither a time nor the variables.
    return m_paramSet->GetBool(name);
}

SVxColor CVxStoryboardEffectInstanceContext::GetColor(const CVxString& name)
{
    // Evaluated at time 0, so an animated colour gives its starting value.
    return m_paramSet->GetColor(name, 0, m_varContext.get());
}

CVxString CVxStoryboardEffectInstanceContext::GetString(const CVxString& name)
{
    return m_paramSet->GetString(name, 0, m_varContext.get());
}

CVxString CVxStoryboardEffectInstanceContext::GetString(const CVxString& name, double time)
{
    return m_paramSet->GetString(name, time, m_varContext.get());
}

void CVxStoryboardEffectInstanceContext::GetArbitrary(
    const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out)
{
    // The variable context is not passed on here.
    m_paramSet->GetArbitrary(name, time, out);
}

CVxComPtr<IVxEffectContext> CVxStoryboardEffectInstanceContext::GetEffectContext() const
{
    return VxComRetain(m_effectContext.get());
}
