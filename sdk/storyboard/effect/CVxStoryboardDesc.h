/*
 * Declares the descriptor through which a host learns what the storyboard effect accepts and gets
 * its contexts, by overriding the hooks of the base descriptor.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "storyboard".
class CVxStoryboardDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxStoryboardDesc(const char* name);

    bool HasSubEffects() override;
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override;

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
