#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "texture style".
class CVxTextureStyleDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxTextureStyleDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
