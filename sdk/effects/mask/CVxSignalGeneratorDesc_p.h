#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "signal generator".
class CVxSignalGeneratorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSignalGeneratorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
