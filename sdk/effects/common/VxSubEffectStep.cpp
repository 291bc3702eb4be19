#include "VxSubEffectStep_p.h"

#include "VxIntermediateFrame_p.h"

bool VxRenderSubEffectStep(IVxVideoEffect* step, IVxVideoFrame* source, IVxVideoFrame* target,
    const std::function<void(IVxEffectSettings*)>& set)
{
    if (!step || !source || !target)
        return false;
    IVxEffectSettings* made = nullptr;
    step->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return false;
    if (set)
        set(settings.get());
    IVxVideoFrame* const inputs[] = { source };
    return step->Render(inputs, 1, target, settings.get(), nullptr, 0) >= 0;
}

bool VxRenderSubEffectStepIntoNewFrame(IVxVideoEffect* step, IVxVideoEffectResourceManager* manager,
    IVxVideoFrame* source, IVxVideoFrame* output, const std::function<void(IVxEffectSettings*)>& set,
    CVxComPtr<IVxVideoFrame>* target)
{
    VxAllocateIntermediateFrame(manager, output, target);
    return VxRenderSubEffectStep(step, source, target->get(), set);
}
