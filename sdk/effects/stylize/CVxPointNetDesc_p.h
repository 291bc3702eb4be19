#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "point net".
class CVxPointNetDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPointNetDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
