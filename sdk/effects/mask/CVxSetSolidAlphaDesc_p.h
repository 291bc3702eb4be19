#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "set solid alpha".
class CVxSetSolidAlphaDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxSetSolidAlphaDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
