#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "line".
class CVxLineEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxLineEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
