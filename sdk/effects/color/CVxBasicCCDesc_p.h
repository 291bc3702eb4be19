#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "basic cc".
class CVxBasicCCDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBasicCCDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
