#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "multi shots".
class CVxMultiShotsDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMultiShotsDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
