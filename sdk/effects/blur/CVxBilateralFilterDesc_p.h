#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "bilateral filter".
class CVxBilateralFilterDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBilateralFilterDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
