/*
 * Declares a descriptor that allows two inputs, names a progress parameter and creates a context
 * of its own for the effect's state.
 */
#pragma once

#include "CVxBaseEffectDescriptor.h"

// The parameters, flags and inputs of "custom gpu".
class CVxCustomGpuEffectDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxCustomGpuEffectDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    std::int32_t GetProgressParamId() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;
    void DeclareParams() override;
};
