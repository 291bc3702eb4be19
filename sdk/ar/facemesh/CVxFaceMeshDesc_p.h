#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "face mesh internal" and "face mesh external".
class CVxFaceMeshDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxFaceMeshDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
