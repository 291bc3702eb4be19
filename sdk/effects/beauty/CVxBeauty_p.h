#pragma once

#include "CVxBuiltinGpuEffect_p.h"

#include <cstdint>

// "beauty": the whole frame beautified in up to five steps, each another built-in effect: skin
// smoothing ("neat" with the skin key), the default-beauty table, whitening (a table or a
// "basic cc" offset), reddening ("lut" each) and sharpening ("sharpen"). The last step that runs
// draws into the output, the others into intermediate frames of the resource manager.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxBeauty : public CVxBuiltinGpuEffect {
public:
    // The built-in tables, by step kind (0 default beauty, 1 whitening, 2 reddening).
    static const char* BuiltinLutPath(std::uint32_t kind);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Fails without any of the four sub-effects.
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // One table step from source into target; the lut's answer, or VxResultNullPointer when it
    // gives no settings.
    VxResult RenderLutStep(
        IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings, std::uint32_t kind);
    // The smoothing of input into target; the input copied there when the smoothing is off or fails.
    void RenderSmoothing(IVxVideoFrame* input, IVxVideoFrame* target, IVxEffectSettings* settings);
    VxResult RenderWhitening(IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings);

    CVxComPtr<IVxVideoEffect> m_neat;
    CVxComPtr<IVxVideoEffect> m_basicCC;
    CVxComPtr<IVxVideoEffect> m_lut;
    CVxComPtr<IVxVideoEffect> m_sharpen;
};
