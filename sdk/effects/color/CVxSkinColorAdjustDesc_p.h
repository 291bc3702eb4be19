/*
 * Declares a descriptor whose overrides make a fresh context for every call and report that
 * another effect runs by name inside this one.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "skin color".
class CVxSkinColorAdjustDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSkinColorAdjustDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
