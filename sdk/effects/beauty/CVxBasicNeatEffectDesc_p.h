#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "basic neat".
class CVxBasicNeatEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxBasicNeatEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
