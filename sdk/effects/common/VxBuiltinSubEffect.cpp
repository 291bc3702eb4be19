#include "VxBuiltinSubEffect_p.h"

#include "IVxEffectSettings.h"

#include "VxBuiltinEffects.h"

CVxComPtr<IVxVideoEffect> VxBuiltinSubEffect(
    IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, const char* name)
{
    IVxVideoEffect* found = nullptr;
    effect->GetSubEffect(name, &found);
    if (found)
        return CVxComPtr<IVxVideoEffect>(found);
    if (CreateBuiltinVideoEffect(name, manager, creationFlag, &found) < 0 || !found)
        return {};
    effect->SetSubEffect(name, found);
    return CVxComPtr<IVxVideoEffect>(found);
}

VxResult VxRenderGaussianBlur(IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag,
    IVxVideoFrame* input, IVxVideoFrame* output, double radius)
{
    const CVxComPtr<IVxVideoEffect> blur = VxBuiltinSubEffect(effect, manager, creationFlag, "gaussian blur");
    IVxEffectSettings* made = nullptr;
    if (blur)
        blur->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return VxResultFailure;
    settings->SetFloatParam(100, radius);
    IVxVideoFrame* inputs[] = { input };
    return blur->Render(inputs, 1, output, settings.get(), nullptr, 0);
}
