// A video track's "trackStickers" element: the stickers an older draft keeps on the track, read and
// written through the SDK track itself.
#include "TNTimelineItemElements.h"

#include "CTNVideoTrack.h"
#include "CVxAppFxInstance.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNStickerValues_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

QString customImageOf(const CVxProjTrackAnimatedSticker& sticker)
{
    const CVxAppFxInstance* instance = sticker.effectInstance();
    return instance ? instance->getStringParam("Ext Image1").toQString() : QString();
}

CVxProjTrackAnimatedSticker* recreateSticker(
    CVxProjVideoTrack& track, const CVxXmlStreamAttributes& attributes, std::int64_t inPoint)
{
    QString id;
    if (!packageIdAttribute(attributes, "id", &id))
        return nullptr;
    const bool custom = attributeText(attributes, "type") != QLatin1String("general");
    CVxRefPtr<CVxProjTrackAnimatedSticker> sticker;
    if (!track.addAnimatedSticker(inPoint, timeAttribute(attributes, "duration"),
            CVxString::fromQString(id), false, custom,
            CVxString::fromQString(custom ? textAttribute(attributes, "customSource") : QString()), &sticker))
        return nullptr;
    return sticker.get();
}

} // namespace

void writeTrackSticker(CVxXmlStreamWriter& writer, const CVxProjTrackAnimatedSticker* sticker)
{
    if (!sticker)
        return;
    float x = 0.0f;
    float y = 0.0f;
    sticker->getTranslation(&x, &y);
    float left = 1.0f;
    float right = 1.0f;
    sticker->getVolumeGain(&left, &right);
    writer.writeStartElement(CVxLatin1String("sticker"));
    writeStickerAttributes(writer,
        { customImageOf(*sticker), sticker->getInPoint(), sticker->getOutPoint() - sticker->getInPoint(),
            sticker->getScale(), sticker->getRotationZ(), x, y, sticker->isHorizontalFlip(), sticker->isVerticalFlip(),
            sticker->getZValue(), sticker->getPackageId().toQString(), left, sticker->getOpacity(),
            sticker->isClipAffinityEnabled(),
            { sticker->periodAnimationId().toQString(), sticker->getAnimationPeriod() },
            { sticker->inAnimationId().toQString(), sticker->getInAnimationDuration() },
            { sticker->outAnimationId().toQString(), sticker->getOutAnimationDuration() } });
    writer.writeEndElement();
}

// The animations only when named, each duration after its package.
void applyTrackStickerAttributes(const CVxXmlStreamAttributes& attributes, CVxProjTrackAnimatedSticker* sticker)
{
    if (!sticker)
        return;
    if (hasAttribute(attributes, "scale"))
        sticker->setScale(numberAttribute(attributes, "scale"));
    if (hasAttribute(attributes, "rotation"))
        sticker->setRotationZ(numberAttribute(attributes, "rotation"));
    CVxPointF translation;
    if (pointAttribute(attributes, "translationX", "translationY", &translation))
        sticker->setTranslation(translation.x, translation.y);
    if (hasAttribute(attributes, "horizontalFlip"))
        sticker->setHorizontalFlip(flagAttribute(attributes, "horizontalFlip"));
    if (hasAttribute(attributes, "verticalFlip"))
        sticker->setVerticalFlip(flagAttribute(attributes, "verticalFlip"));
    if (hasAttribute(attributes, "zValue"))
        sticker->setZValue(float(integerAttribute(attributes, "zValue")));
    if (hasAttribute(attributes, "volume")) {
        const float volume = numberAttribute(attributes, "volume");
        sticker->setVolumeGain(volume, volume);
    }
    if (hasAttribute(attributes, "opacity"))
        sticker->setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        sticker->setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
    QString id;
    if (packageIdAttribute(attributes, "animationId", &id))
        sticker->applyPeriodAnimation(CVxString::fromQString(id));
    if (packageIdAttribute(attributes, "inAnimationId", &id))
        sticker->applyInAnimation(CVxString::fromQString(id));
    if (packageIdAttribute(attributes, "outAnimationId", &id))
        sticker->applyOutAnimation(CVxString::fromQString(id));
    if (hasAttribute(attributes, "animationPeroid"))
        sticker->setAnimationPeriod(integerAttribute(attributes, "animationPeroid"));
    if (hasAttribute(attributes, "inAnimationDuration"))
        sticker->setInAnimationDuration(integerAttribute(attributes, "inAnimationDuration"));
    if (hasAttribute(attributes, "outAnimationDuration"))
        sticker->setOutAnimationDuration(integerAttribute(attributes, "outAnimationDuration"));
}

void writeTrackStickers(CVxXmlStreamWriter& writer, const CTNVideoTrack& track)
{
    const CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(track);
    const CVxProjTrackAnimatedSticker* first = sdkTrack ? sdkTrack->getFirstTrackAnimatedSticker() : nullptr;
    writeItemList<CVxProjTrackAnimatedSticker>(
        writer, "trackStickers", first,
        [sdkTrack](
            const CVxProjTrackAnimatedSticker* sticker) { return sdkTrack->getNextTrackAnimatedSticker(sticker); },
        writeTrackSticker);
}

// The track form reads no children.
void readTrackStickers(CVxXmlStreamReader& reader, CTNVideoTrack& track)
{
    CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(track);
    if (!sdkTrack) {
        reader.skipCurrentElement();
        return;
    }
    readItemList<CVxProjTrackAnimatedSticker>(
        reader, "sticker",
        [sdkTrack](const CVxXmlStreamAttributes& attributes) { return recreateSticker(*sdkTrack, attributes, timeAttribute(attributes, "inPoint")); },
        [&reader](const CVxXmlStreamAttributes& attributes, CVxProjTrackAnimatedSticker& sticker) {
            applyTrackStickerAttributes(attributes, &sticker);
            reader.skipCurrentElement();
        });
}

CVxProjTrackAnimatedSticker* copyTrackSticker(
    const CVxProjTrackAnimatedSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint)
{
    CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(target);
    const CVxByteArray element = writtenElement([&sticker](CVxXmlStreamWriter& writer) { writeTrackSticker(writer, &sticker); });
    CVxXmlStreamReader reader(element);
    if (!sdkTrack || !reader.readNextStartElement())
        return nullptr;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CVxProjTrackAnimatedSticker* copy = recreateSticker(*sdkTrack, attributes, inPoint);
    applyTrackStickerAttributes(attributes, copy);
    return copy;
}
