#pragma once

#include "CVxExpressionVariables.h"
#include "CVxFxArbitraryData.h"

// A copy of an effect instance's expression variables, handed to the effects that evaluate
// expressions.
class CVxExpressionVarCtx final : public CVxFxArbitraryData {
public:
    using Variables = CVxExpressionVariables;

    Variables& variables() { return m_variables; }
    const Variables& variables() const { return m_variables; }
    void clear() { m_variables.clear(); }

    // The target's map becomes a copy of this one; false for a null target or one of another kind.
    bool CopyTo(CVxFxArbitraryData* target) override;

private:
    Variables m_variables;
};
