#include "CVxExpressionVarCtx.h"

bool CVxExpressionVarCtx::CopyTo(CVxFxArbitraryData* target)
{
    if (target == this)
        return true;
    auto* context = dynamic_cast<CVxExpressionVarCtx*>(target);
    if (!context)
        return false;
    context->m_variables = m_variables;
    return true;
}
