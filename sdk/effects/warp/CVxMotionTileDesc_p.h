#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "motion tile".
class CVxMotionTileDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxMotionTileDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
