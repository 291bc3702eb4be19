/*
 * Forwards typed reads of a node's parameters to its parameter set, handing over the shared
 * expression variables wherever the set's getter takes them.
 */
#include "CVxGraphEffectInstanceContext.h"

#include "CVxGraphParamSet.h"

// The parameter set is borrowed and used unchecked by the getters, so it must be non-null and
// outlive this object.
CVxGraphEffectInstanceContext::CVxGraphEffectInstanceContext(CVxGraphParamSet* paramSet,
    CVxComPtr<IVxEffectContext> effectContext, CVxRefPtr<CVxExpressionVarCtx> variables)
    : m_paramSet(paramSet)
    , m_effectContext(std::move(effectContext))
    , m_variables(std::move(variables))
{
}

CVxGraphEffectInstanceContext::~CVxGraphEffectInstanceContext()
{
    m_variables.reset();
    m_effectContext.reset();
}

double CVxGraphEffectInstanceContext::GetFloat(const CVxString& name, double time)
{
    return m_paramSet->GetFloat(name, time, m_variables.get());
}

CVxString CVxGraphEffectInstanceContext::GetString(const CVxString& name)
{
    // An untimed read is a read at time 0.0; a string that varies over time needs the timed
    // overload.
    return GetString(name, 0.0);
}

CVxString CVxGraphEffectInstanceContext::GetString(const CVxString& name, double time)
{
    return m_paramSet->GetString(name, time, m_variables.get());
}

bool CVxGraphEffectInstanceContext::GetBoolean(const CVxString& name)
{
    return m_paramSet->GetBool(name);
}

SVxColor CVxGraphEffectInstanceContext::GetColor(const CVxString& name)
{
    return m_paramSet->GetColor(name, 0.0, m_variables.get());
}

void CVxGraphEffectInstanceContext::GetArbitrary(
    const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out)
{
    m_paramSet->GetArbitrary(name, time, out);
}
