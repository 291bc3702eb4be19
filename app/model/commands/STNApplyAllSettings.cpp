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
    // All four, whatever the mode, so that a restore gives back what the other modes kept too.
    settings.mode = fx->getIntVal("Background Mode");
    settings.color = fx->getColorVal("Background Color");
    settings.none = settings.mode == 0 && settings.color[3] == 0.0f;
    settings.blurRadius = float(fx->getFloatVal("Background Blur Radius"));
    settings.imagePath = fx->getStringVal("Background Image");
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
