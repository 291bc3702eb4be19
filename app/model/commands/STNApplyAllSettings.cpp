/*
 * Reads a clip's sound, background, base transform and tagged effects into plain value structs
 * that hold no pointer into the clip. Nothing here writes to a clip. A video clip without a
 * property effect gives the struct's defaults, and for the base settings its effect lists are then
 * not searched either.
 */
#include "STNApplyAllSettings.h"

#include "CTNAudioClipFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "STNTransformParamNames.h"

STNAudioSettings STNAudioSettings::of(const CTNClip& clip)
{
    const CTNAudioClipFilter* fx = clip.getAudioFxByIndex(0);
    // The values fill the struct by position, so their order must follow the order of its fields.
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
    // Mode 0 with alpha 0 is none; mode 1 with the same colour is not, as its blur still shows.
    settings.none = settings.mode == 0 && settings.color[3] == 0.0f;
    settings.blurRadius = float(fx->getFloatVal("Background Blur Radius"));
    settings.imagePath = fx->getStringVal("Background Image");
    return settings;
}

namespace {

// The effect's tag under the key, unless an earlier effect gave one.
void takeTag(const CTNVideoClipFilter& fx, const QString& key, STNTaggedFx& found)
{
    if (found.present)
        return;
    const QString tag = fx.getAttachment(key);
    // An effect without the tag leaves the slot free for a later one.
    if (!tag.isEmpty())
        found = { true, tag, fx.getAttachment(key + QStringLiteral("Src")), fx.getFilterIntensity() };
}

} // namespace

STNClipBaseSettings STNClipBaseSettings::of(CTNVideoClip& clip)
{
    const CTNVideoClipFilter* fx = clip.getPropertyVideoFx();
    if (!fx)
        return {};
    const STNTransformParamNames& names = STNTransformParamNames::get();
    STNClipBaseSettings settings { float(fx->getFloatVal(names.scaleX)), float(fx->getFloatVal(names.opacity)),
        float(fx->getFloatVal(names.rotation)), float(fx->getFloatVal(names.transX)),
        float(fx->getFloatVal(names.transY)) };
    settings.scaleY = float(fx->getFloatVal(names.scaleY));
    // The first tagged filter and effect of each list, in one walk of it.
    for (const bool raw : { true, false }) {
        const int count = raw ? clip.getRawFxCount() : clip.getFxCount();
        const int list = raw ? 0 : 1;
        // The walk stops once both slots of the list are filled: with a tagged filter at 0 and a
        // tagged effect at 2, index 3 is not read.
        for (int index = 0; index < count && !(settings.filters[list].present && settings.effects[list].present); ++index)
            if (const CTNVideoClipFilter* each = raw ? clip.getRawFxByIndex(index) : clip.getFxByIndex(index))
                settings.takeTagsOf(*each, raw);
    }
    return settings;
}

void STNClipBaseSettings::takeTagsOf(const CTNVideoClipFilter& fx, bool raw)
{
    takeTag(fx, QStringLiteral("TagFilter"), filters[raw ? 0 : 1]);
    takeTag(fx, QStringLiteral("TagEffect"), effects[raw ? 0 : 1]);
}
