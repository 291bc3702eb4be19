/*
 * Declares the descriptor that adds a sub-effect and an object parameter to the base.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "human mask".
class CVxHumanMaskEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHumanMaskEffectDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;
    // Writes a new landmarks object for id 200, null for other ids.
    void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) override;

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
