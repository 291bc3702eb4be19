#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "sharpen".
class CVxSharpenDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSharpenDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
