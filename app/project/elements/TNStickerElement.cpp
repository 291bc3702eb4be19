// The timeline's "timelineStickers" element.
#include "TNTimelineItemElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineSticker.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNStickerValues_p.h"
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
    // Only the exact text "general" makes a plain sticker; whatever else stands there counts as
    // custom.
    return attributeText(attributes, "type") != QLatin1String("general");
}

CTNTimelineSticker* recreateSticker(CTNTimeline& timeline, const CVxXmlStreamAttributes& attributes)
{
    QString id;
    // A refused id ends here with null, before the timeline is asked to add anything.
    if (!packageIdAttribute(attributes, "id", &id))
        return nullptr;
    const bool custom = isCustom(attributes);
    // The source is read for a custom sticker only; a general one is given an empty text even if
    // its element has the attribute.
    return timeline.addAnimatedSticker(timeAttribute(attributes, "inPoint"), timeAttribute(attributes, "duration"),
        id, false, custom, custom ? textAttribute(attributes, "customSource") : QString());
}

// An absent id takes the animation away, so that an element applied over a sticker gives it
// exactly the animations the element names; an id that is no package name changes nothing.
template <typename Apply> void applyAnimation(const CVxXmlStreamAttributes& attributes, const char* name, Apply apply)
{
    QString id;
    // With the attribute absent, the first test is enough and id is still empty, which is what
    // apply gets. With it present, apply runs only if packageIdAttribute accepts the text.
    if (!hasAttribute(attributes, name) || packageIdAttribute(attributes, name, &id))
        apply(id);
}

} // namespace

void writeStickerAttributes(CVxXmlStreamWriter& writer, const SStickerValues& values, const CVxAppFxInstance* effect)
{
    // The type follows from the custom image, and customSource is written under the same
    // condition, so a custom sticker has its source in the element and a general one has none.
    writeAttribute(writer, "type", QLatin1String(values.customImage.isEmpty() ? "general" : "custom"));
    writeAttribute(writer, "inPoint", timeText(values.inPoint));
    writeAttribute(writer, "duration", timeText(values.duration));
    writeAttribute(writer, "scale", numberText(values.scale));
    writeAttribute(writer, "rotation", numberText(values.rotation));
    writeAttribute(writer, "translationX", numberText(values.translationX));
    writeAttribute(writer, "translationY", numberText(values.translationY));
    writeAttribute(writer, "horizontalFlip", flagText(values.horizontalFlip));
    writeAttribute(writer, "verticalFlip", flagText(values.verticalFlip));
    writeAttribute(writer, "zValue", numberText(values.zValue));
    writeAttribute(writer, "id", values.packageId);
    if (!values.customImage.isEmpty())
        writeAttribute(writer, "customSource", values.customImage);
    writeAttribute(writer, "volume", numberText(values.volume));
    writeAttribute(writer, "opacity", numberText(values.opacity));
    writeAttribute(writer, "clipAffinity", flagText(values.clipAffinity));
    // These names are document text, spelling included: changing one here would part new documents
    // from those already written.
    writeAnimation(writer, "animationId", values.period.id, "animationPeroid", values.period.length);
    writeAnimation(writer, "inAnimationId", values.in.id, "inAnimationDuration", values.in.length);
    writeAnimation(writer, "outAnimationId", values.out.id, "outAnimationDuration", values.out.length);
    writeItemFillMode(writer, effect);
}

void writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker* sticker)
{
    // Stays empty for a null sticker, so the one test below covers both that and a sticker without
    // an SDK object. Neither gets an element.
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sdkSticker;
    if (sticker)
        sticker->getVxsSticker(&sdkSticker);
    if (!sdkSticker)
        return;
    writer.writeStartElement(CVxLatin1String("sticker"));
    // Written here and not in writeStickerAttributes, whose values do not include it.
    writeAttribute(writer, "uiIndex", QString::number(sticker->uiIndex));
    writeStickerAttributes(writer, stickerValues(*sticker), sdkSticker->stickerEffect());
    writeFxParams(writer, sticker->getFilter()->getInstance(), false, true);
    writer.writeEndElement();
}

void applyTimelineStickerAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineSticker* sticker)
{
    if (!sticker)
        return;
    // Without the attribute the sticker keeps the index it has.
    if (hasAttribute(attributes, "uiIndex"))
        sticker->uiIndex = integerAttribute(attributes, "uiIndex");
    applyStickerPlacement(attributes, *sticker);
    // The three animations are put on or taken off first and their lengths applied last, once the
    // animations they belong to are in place.
    applyAnimation(attributes, "animationId", [sticker](const QString& id) { sticker->applyStickerPeriodAnimation(id); });
    applyAnimation(attributes, "inAnimationId", [sticker](const QString& id) { sticker->applyStickerInAnimation(id); });
    applyAnimation(attributes, "outAnimationId", [sticker](const QString& id) { sticker->applyStickerOutAnimation(id); });
    applyStickerAnimationLengths(attributes, *sticker);
}

void readTimelineItemFxParams(CVxXmlStreamReader& reader, CTNFilter* filter)
{
    // The element lists only the keyframed parameters, so a keyframe it does not list is gone.
    if (filter)
        removeEveryKeyframe(*filter);
    // Clearing has to come before this loop, or it would take away the keyframes just read. An
    // element without "fxParams" therefore leaves the filter with no keyframes. With a null filter
    // the children are still walked to the end element, which keeps the reader in step.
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
    // The stickers form a chain that the timeline steps through: the first is passed in, and the
    // lambda asks for the one after the given sticker.
    writeItemList<CTNTimelineSticker>(
        writer, "timelineStickers", timeline.getFirstAnimatedSticker(),
        [&timeline](const CTNTimelineSticker* sticker) { return timeline.getNextAnimatedSticker(sticker); },
        writeTimelineSticker);
}

void readTimelineStickers(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    // The first callback makes the sticker from its type, id, times and custom source, and may
    // return null; the second gives a made sticker the rest.
    readItemList<CTNTimelineSticker>(
        reader, "sticker",
        [&timeline](const CVxXmlStreamAttributes& attributes) { return recreateSticker(timeline, attributes); },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTimelineSticker& sticker) {
            // Attributes come before children: the children step clears the keyframes and reads
            // the listed ones, so it has the last word on them after placement and animations are
            // set.
            applyTimelineStickerAttributes(attributes, &sticker);
            readTimelineStickerChildren(reader, sticker);
        });
}
