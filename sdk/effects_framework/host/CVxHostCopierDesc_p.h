#pragma once

#include "CVxBaseEffectDescriptor.h"

// The descriptor of the internal effect "host_copier": a host effect of exactly one input, brought
// to the output's position, pixel aspect ratio and proxy scale; no parameters, no context.
class CVxHostCopierDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxHostCopierDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
};
