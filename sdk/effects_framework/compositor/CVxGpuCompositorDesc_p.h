#pragma once

#include "CVxBaseEffectDescriptor.h"

// Element i of the mode array is the blend mode of input i, of the opacity array its opacity.
inline constexpr std::int32_t kVxCompositorModesParam = -100;
inline constexpr std::int32_t kVxCompositorOpacitiesParam = -200;
inline constexpr std::int32_t kVxCompositorMaxInputs = 128;

// The parameters, flags and inputs of "gpu_compositor".
class CVxGpuCompositorDesc : public CVxBaseEffectDescriptor {
public:
    explicit CVxGpuCompositorDesc(const char* name);

protected:
    std::uint32_t GetFlags() override;
    std::int32_t GetMaxInputCount() override;
    void DeclareParams() override;
};
