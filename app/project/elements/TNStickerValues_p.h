#pragma once

// What both forms of the "sticker" element write and read alike, from and into the timeline's and
// a track's wrappers.

#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNItemFillMode_p.h"
#include "TNItemWrappers.h"

#include <QString>

#include <cstdint>

struct SStickerValues {
    struct Animation {
        QString id;
        int length = 0;
    };
    // Empty for a sticker of a package.
    QString customImage;
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    float scale = 1.0f;
    float rotation = 0.0f;
    float translationX = 0.0f;
    float translationY = 0.0f;
    bool horizontalFlip = false;
    bool verticalFlip = false;
    float zValue = 0.0f;
    QString packageId;
    float volume = 1.0f;
    float opacity = 1.0f;
    bool clipAffinity = false;
    // Each written only with a package.
    Animation period;
    Animation in;
    Animation out;
};

// The effect gives the sticker's fill.
void writeStickerAttributes(CVxXmlStreamWriter& writer, const SStickerValues& values, const CVxAppFxInstance* effect);

template <typename Sticker> SStickerValues stickerValues(const Sticker& sticker)
{
    const CVxPointF translation = sticker.getTranslation();
    return { sticker.getCustomImage(), sticker.getInPoint(), sticker.getDuration(), sticker.getScale(),
        sticker.getRotationZ(), translation.x, translation.y, sticker.isHorizontalFlip(), sticker.isVerticalFlip(),
        float(sticker.getZValue()), sticker.getPackageId(), sticker.getVolume(), sticker.getOpacity(),
        sticker.isClipAffinityEnabled(), { sticker.getPeriodAnimationId(), sticker.getAnimationPeriod() },
        { sticker.getInAnimationId(), sticker.getInAnimationDuration() },
        { sticker.getOutAnimationId(), sticker.getOutAnimationDuration() } };
}

// The placement, look and sound both forms apply alike, each only when present; the fill first,
// whose scale the translation is kept at.
template <typename Sticker> void applyStickerPlacement(const CVxXmlStreamAttributes& attributes, Sticker& sticker)
{
    applyItemFillMode(attributes, sdkOf(sticker));
    if (hasAttribute(attributes, "scale"))
        sticker.setScale(numberAttribute(attributes, "scale"));
    if (hasAttribute(attributes, "rotation"))
        sticker.setRotationZ(numberAttribute(attributes, "rotation"));
    CVxPointF translation;
    if (pointAttribute(attributes, "translationX", "translationY", &translation))
        sticker.setTranslation(translation);
    if (hasAttribute(attributes, "horizontalFlip"))
        sticker.setHorizontalFlip(flagAttribute(attributes, "horizontalFlip"));
    if (hasAttribute(attributes, "verticalFlip"))
        sticker.setVerticalFlip(flagAttribute(attributes, "verticalFlip"));
    if (hasAttribute(attributes, "zValue"))
        sticker.setZValue(integerAttribute(attributes, "zValue"));
    if (hasAttribute(attributes, "volume"))
        sticker.setVolume(numberAttribute(attributes, "volume"));
    if (hasAttribute(attributes, "opacity"))
        sticker.setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        sticker.setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
}

// The lengths after the packages, the in duration before the out one: each is cut against the
// other's current value.
template <typename Sticker>
void applyStickerAnimationLengths(const CVxXmlStreamAttributes& attributes, Sticker& sticker)
{
    if (hasAttribute(attributes, "animationPeroid"))
        sticker.setAnimationPeriod(integerAttribute(attributes, "animationPeroid"));
    if (hasAttribute(attributes, "inAnimationDuration"))
        sticker.setInAnimationDuration(integerAttribute(attributes, "inAnimationDuration"));
    if (hasAttribute(attributes, "outAnimationDuration"))
        sticker.setOutAnimationDuration(integerAttribute(attributes, "outAnimationDuration"));
}
