#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "host_copier".
class CVxHostCopierDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHostCopierDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
