#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "video fade".
class CVxVideoFadeDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxVideoFadeDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMinInputCount() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    void DeclareParams() override;
};
