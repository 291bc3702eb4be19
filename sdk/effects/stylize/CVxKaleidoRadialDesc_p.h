#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "kaleido radial".
class CVxKaleidoRadialDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxKaleidoRadialDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
