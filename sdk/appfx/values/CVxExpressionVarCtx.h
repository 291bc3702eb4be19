#pragma once

#include "CVxByteArray.h"
#include "CVxFxArbitraryData.h"
#include "CVxVariant.h"

#include <unordered_map>

// A copy of an effect instance's expression variables, handed to the effects that evaluate
// expressions.
class CVxExpressionVarCtx final : public CVxFxArbitraryData {
public:
    using Variables = std::unordered_map<CVxByteArray, CVxVariant>;

    Variables& variables() { return m_variables; }
    const Variables& variables() const { return m_variables; }
    void clear() { m_variables.clear(); }

    // The target's map becomes a copy of this one; false for a null target or one of another kind.
    bool CopyTo(CVxFxArbitraryData* target) override;

private:
    Variables m_variables;
};
