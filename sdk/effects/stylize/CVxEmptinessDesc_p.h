#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "emptiness".
class CVxEmptinessDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxEmptinessDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
