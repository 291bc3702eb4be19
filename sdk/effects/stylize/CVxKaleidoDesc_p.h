#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "kaleido".
class CVxKaleidoDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxKaleidoDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    void DeclareParams() override;
};
