#pragma once

#include "CVxBaseGPUVideoEffect.h"

class CPluxVideoEffectInstance;

// "plugin video fx": every render goes to the plug-in instance held by the effect context. The
// plug-in draws with raw OpenGL on the textures of the inputs and the output, lent to it through
// pins inside the framework's foreign-GL scope, and says through QueryPassThrough when an input
// may pass unchanged. Lives on its resource manager's rendering thread, like every effect.
class CVxPluginVideoEffect : public CVxBaseGPUVideoEffect {
public:
    CVxPluginVideoEffect() = default;
    ~CVxPluginVideoEffect() override;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Issues InitInstance early, when a GPU context is current.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // Attaches the scope's frames to the pins; false when the instance lacks a pin.
    static bool AttachFrames(
        CPluxVideoEffectInstance* instance, const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output);
    // Render with the time set; the kind of the plug-in was checked.
    static bool IssueRender(CPluxVideoEffectInstance* instance, IVxEffectSettings* settings);
};
