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

namespace {

// The first effect of the list whose attachment under the key is not empty.
STNTaggedFx firstTagged(const CTNVideoClip& clip, bool raw, const QString& key)
{
    const int count = raw ? clip.getRawFxCount() : clip.getFxCount();
    for (int index = 0; index < count; ++index) {
        const CTNVideoClipFilter* fx = raw ? clip.getRawFxByIndex(index) : clip.getFxByIndex(index);
        const QString tag = fx ? fx->getAttachment(key) : QString();
        if (!tag.isEmpty())
            return { true, tag, fx->getAttachment(key + QStringLiteral("Src")), fx->getFilterIntensity() };
    }
    return {};
}

} // namespace

STNClipBaseSettings STNClipBaseSettings::of(CTNVideoClip& clip)
{
    const CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
    if (!fx)
        return {};
    STNClipBaseSettings settings { float(fx->getFloatVal("Scale X")), float(fx->getFloatVal("Opacity")),
        float(fx->getFloatVal("Rotation")), float(fx->getFloatVal("Trans X")), float(fx->getFloatVal("Trans Y")) };
    for (const bool raw : { true, false }) {
        settings.filters[raw ? 0 : 1] = firstTagged(clip, raw, QStringLiteral("TagFilter"));
        settings.effects[raw ? 0 : 1] = firstTagged(clip, raw, QStringLiteral("TagEffect"));
    }
    return settings;
}
