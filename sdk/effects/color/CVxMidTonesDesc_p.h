#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "midtones".
class CVxMidTonesDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMidTonesDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
