#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "color remap".
class CVxColorRemapDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxColorRemapDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
