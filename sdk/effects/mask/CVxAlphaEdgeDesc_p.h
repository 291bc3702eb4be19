#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "alpha edge".
class CVxAlphaEdgeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxAlphaEdgeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
