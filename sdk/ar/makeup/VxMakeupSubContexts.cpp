#include "VxMakeupSubContexts.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"

#include <limits>

namespace {

// The scene's own time range while it is evaluated ahead of the frames.
constexpr std::int64_t kMakeupPreloadEnd = 1000000;

} // namespace

CVxComPtr<IVxEffectContext> VxMakeMakeupSubContext(IVxVideoEffect* effect, bool realtime)
{
    IVxEffectContext* made = nullptr;
    if (effect)
        effect->CreateEffectContext(realtime, &made);
    return CVxComPtr<IVxEffectContext>(made);
}

CVxComPtr<IVxEffectContext> VxMakeMakeupSceneContext(IVxVideoEffect* scene, bool realtime, const CVxString& path)
{
    CVxComPtr<IVxEffectContext> context = VxMakeMakeupSubContext(scene, realtime);
    if (!context || !realtime)
        return context;
    IVxEffectSettings* made = nullptr;
    scene->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return context;
    settings->SetStringParam(100, path);
    settings->SetTimes(0, 0, kMakeupPreloadEnd);
    // A negative flag evaluates the frame, which loads the scene into the context, and draws nothing.
    scene->Render(nullptr, 0, nullptr, settings.get(), context.get(), std::numeric_limits<std::int32_t>::min());
    return context;
}
