/*
 * Declares the descriptor for a two-input effect, whose overrides answer for its flags, input
 * counts, sub-effects and parameters, and create the object parameter's value by id.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "local highlight".
class CVxLocalHighlightEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLocalHighlightEffectDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;
};
