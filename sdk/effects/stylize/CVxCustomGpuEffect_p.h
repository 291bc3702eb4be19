#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxCustomGpuTextures_p.h"

// "custom gpu": the caller's renderer (set on the effect's context) draws the frame with raw
// OpenGL. The effect lends it the textures of its one or two inputs and of the output inside the
// framework's foreign-GL scope, so that the renderer's GL calls leave the rendering abstraction's
// state alone, and offers it RGBA textures of its own through IVxCustomGpuVideoEffectCallback.
//
// Lives on its resource manager's rendering thread, like every effect; the context's user object
// may be set from any thread.
class CVxCustomGpuEffect : public CVxBaseGPUVideoEffect {
public:
    CVxCustomGpuEffect() = default;
    ~CVxCustomGpuEffect() override;

protected:
    // Without a renderer there is nothing to draw: the first input goes on as it is, where a render
    // would fail, and be logged, on every frame.
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // The renderer's Initialize, inside a scope of its own.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    // Without a renderer, or when the scope cannot begin, nothing is drawn and the frame fails.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    CVxCustomGpuTextures* Textures();

    CVxComPtr<CVxCustomGpuTextures> m_textures;
};
