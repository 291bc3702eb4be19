#include "STNApplyAllSettings.h"

#include "CTNAudioClipFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

STNAudioSettings STNAudioSettings::of(const CTNClip& clip)
{
    const CTNAudioClipFilter* fx = clip.getAudioFxByIndex(0);
    return { clip.getVolumeGain(), clip.getAudioFadeInDuration(), clip.getAudioFadeOutDuration(),
        fx ? fx->getName() : QString(), clip.isKeepAudioPitch(), clip.getSpeed() };
}

STNBackgroundSettings STNBackgroundSettings::of(CTNVideoClip& clip)
{
    STNBackgroundSettings settings;
    const CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
    if (!fx)
        return settings;
    settings.mode = fx->getIntVal("Background Mode");
    if (settings.mode == 0) {
        settings.color = fx->getColorVal("Background Color");
        settings.none = settings.color[3] == 0.0f;
    } else if (settings.mode == 1) {
        settings.blurRadius = float(fx->getFloatVal("Background Blur Radius"));
    } else if (settings.mode == 2) {
        settings.imagePath = fx->getStringVal("Background Image");
    }
    return settings;
}

STNClipBaseSettings STNClipBaseSettings::of(CTNVideoClip& clip)
{
    const CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
    if (!fx)
        return {};
    return { float(fx->getFloatVal("Scale X")), float(fx->getFloatVal("Opacity")), float(fx->getFloatVal("Rotation")),
        float(fx->getFloatVal("Trans X")), float(fx->getFloatVal("Trans Y")) };
}
