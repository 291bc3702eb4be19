// The timeline's "timelineStickers" element.
#include "TNTimelineItemElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineSticker.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

// An animation is written with its length, and only when it has a package.
void writeAnimation(
    CVxXmlStreamWriter& writer, const char* idName, const QString& id, const char* lengthName, int length)
{
    if (id.isEmpty())
        return;
    writeAttribute(writer, idName, id);
    writeAttribute(writer, lengthName, QString::number(length));
}

bool isCustom(const CVxXmlStreamAttributes& attributes)
{
    return attributeText(attributes, "type") != QLatin1String("general");
}

CTNTimelineSticker* recreateSticker(CTNTimeline& timeline, const CVxXmlStreamAttributes& attributes)
{
    const bool custom = isCustom(attributes);
    return timeline.addAnimatedSticker(timeAttribute(attributes, "inPoint"), timeAttribute(attributes, "duration"),
        textAttribute(attributes, "id"), false, custom, custom ? textAttribute(attributes, "customSource") : QString());
}

} // namespace

void writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker* sticker)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sdkSticker;
    if (sticker)
        sticker->getVxsSticker(&sdkSticker);
    if (!sdkSticker)
        return;
    const QString customImage = sticker->getCustomImage();
    writer.writeStartElement(CVxLatin1String("sticker"));
    writeAttribute(writer, "uiIndex", QString::number(sticker->uiIndex));
    writeAttribute(writer, "type", QLatin1String(customImage.isEmpty() ? "general" : "custom"));
    writeAttribute(writer, "inPoint", timeText(sticker->getInPoint()));
    writeAttribute(writer, "duration", timeText(sticker->getDuration()));
    writeAttribute(writer, "scale", numberText(sticker->getScale()));
    writeAttribute(writer, "rotation", numberText(sticker->getRotationZ()));
    const CVxPointF translation = sticker->getTranslation();
    writeAttribute(writer, "translationX", numberText(translation.x));
    writeAttribute(writer, "translationY", numberText(translation.y));
    writeAttribute(writer, "horizontalFlip", flagText(sticker->isHorizontalFlip()));
    writeAttribute(writer, "verticalFlip", flagText(sdkSticker->isVerticalFlip()));
    writeAttribute(writer, "zValue", numberText(sticker->getZValue()));
    writeAttribute(writer, "id", sticker->getPackageId());
    if (!customImage.isEmpty())
        writeAttribute(writer, "customSource", customImage);
    writeAttribute(writer, "volume", numberText(sticker->getVolume()));
    writeAttribute(writer, "opacity", numberText(sdkSticker->getOpacity()));
    writeAttribute(writer, "clipAffinity", flagText(sticker->isClipAffinityEnabled()));
    writeAnimation(
        writer, "animationId", sticker->getPeriodAnimationId(), "animationPeroid", sticker->getAnimationPeriod());
    writeAnimation(
        writer, "inAnimationId", sticker->getInAnimationId(), "inAnimationDuration", sticker->getInAnimationDuration());
    writeAnimation(writer, "outAnimationId", sticker->getOutAnimationId(), "outAnimationDuration",
        sticker->getOutAnimationDuration());
    writeFxParams(writer, sticker->getFilter()->getInstance(), false, true);
    writer.writeEndElement();
}

void applyTimelineStickerAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineSticker* sticker)
{
    if (!sticker)
        return;
    if (hasAttribute(attributes, "uiIndex"))
        sticker->uiIndex = integerAttribute(attributes, "uiIndex");
    if (hasAttribute(attributes, "scale"))
        sticker->setScale(numberAttribute(attributes, "scale"));
    if (hasAttribute(attributes, "rotation"))
        sticker->setRotationZ(numberAttribute(attributes, "rotation"));
    CVxPointF translation;
    if (pointAttribute(attributes, "translationX", "translationY", &translation))
        sticker->setTranslation(translation);
    if (hasAttribute(attributes, "horizontalFlip"))
        sticker->setHorizontalFlip(flagAttribute(attributes, "horizontalFlip"));
    if (hasAttribute(attributes, "verticalFlip"))
        sticker->setVerticalFlip(flagAttribute(attributes, "verticalFlip"));
    if (hasAttribute(attributes, "zValue"))
        sticker->setZValue(integerAttribute(attributes, "zValue"));
    if (hasAttribute(attributes, "volume"))
        sticker->setVolume(numberAttribute(attributes, "volume"));
    if (hasAttribute(attributes, "opacity"))
        sticker->setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        sticker->setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
    // An absent id takes the animation away, so that an element applied over a sticker gives it
    // exactly the animations the element names.
    sticker->applyStickerPeriodAnimation(textAttribute(attributes, "animationId"));
    sticker->applyStickerInAnimation(textAttribute(attributes, "inAnimationId"));
    sticker->applyStickerOutAnimation(textAttribute(attributes, "outAnimationId"));
    // The in duration before the out one: each is cut against the other's current value.
    if (hasAttribute(attributes, "animationPeroid"))
        sticker->setAnimationPeriod(integerAttribute(attributes, "animationPeroid"));
    if (hasAttribute(attributes, "inAnimationDuration"))
        sticker->setInAnimationDuration(integerAttribute(attributes, "inAnimationDuration"));
    if (hasAttribute(attributes, "outAnimationDuration"))
        sticker->setOutAnimationDuration(integerAttribute(attributes, "outAnimationDuration"));
}

void readTimelineItemFxParams(CVxXmlStreamReader& reader, CTNFilter* filter)
{
    while (reader.readNextStartElement()) {
        if (isElement(reader, "fxParams"))
            readFxParams(reader, filter);
        else
            reader.skipCurrentElement();
    }
}

void readTimelineStickerChildren(CVxXmlStreamReader& reader, CTNTimelineSticker& sticker)
{
    readTimelineItemFxParams(reader, sticker.getFilter());
}

void writeTimelineStickers(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    writeItemList<CTNTimelineSticker>(
        writer, "timelineStickers", timeline.getFirstAnimatedSticker(),
        [&timeline](const CTNTimelineSticker* sticker) { return timeline.getNextAnimatedSticker(sticker); },
        writeTimelineSticker);
}

void readTimelineStickers(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    readItemList<CTNTimelineSticker>(
        reader, "sticker",
        [&timeline](const CVxXmlStreamAttributes& attributes) { return recreateSticker(timeline, attributes); },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTimelineSticker& sticker) {
            applyTimelineStickerAttributes(attributes, &sticker);
            readTimelineStickerChildren(reader, sticker);
        });
}
