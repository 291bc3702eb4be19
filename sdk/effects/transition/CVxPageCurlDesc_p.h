#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "page curl".
class CVxPageCurlDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxPageCurlDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    void DeclareParams() override;
};
