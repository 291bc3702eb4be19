#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "panoramic mapping".
class CVxPanoramicMappingDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPanoramicMappingDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
