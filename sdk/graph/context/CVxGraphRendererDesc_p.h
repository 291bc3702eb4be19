/*
 * Overrides the base descriptor's hooks, through which the effect's flags, parameters and
 * sub-effects are queried and a new CVxGraphRendererContext is made for it.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "graph renderer".
class CVxGraphRendererDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGraphRendererDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
