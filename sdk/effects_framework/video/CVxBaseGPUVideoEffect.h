#pragma once

#include "CVxBaseVideoEffect.h"

// The base of effects that render on the GPU through QELA: every input takes both GPU texture
// formats, the output is half-float when any input is, and the renderer needs a current context.
class CVxBaseGPUVideoEffect : public CVxBaseVideoEffect {
protected:
    void GetSupportedInputPixelFormats(std::uint32_t inputIndex, std::vector<std::int32_t>* out) override;
    std::int32_t GetOutputPixelFormat(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        std::int32_t renderFlags) override;
    // VxResultNoGpuContext, logged, when no QELA context is current on the thread.
    VxResult InitRenderer() override;
};
