// A video track's "trackStickers" element: the stickers an older draft keeps on the track, read and
// written through the track's wrappers.
#include "TNTimelineItemElements.h"

#include "CTNTrackSticker.h"
#include "CTNVideoTrack.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNStickerValues_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

// The in point is a parameter and not read here, because readTrackStickers passes the element's
// own while copyTrackSticker passes the place the copy goes to. Null comes back when the package
// id cannot be had from the element; otherwise the result is whatever the track's
// addAnimatedSticker gives.
CTNTrackSticker* recreateSticker(CTNVideoTrack& track, const CVxXmlStreamAttributes& attributes, std::int64_t inPoint)
{
    QString id;
    if (!packageIdAttribute(attributes, "id", &id))
        return nullptr;
    // Only the exact text "general" makes a sticker not custom. An absent type gives a null view,
    // which differs from "general", so such a sticker counts as custom and its customSource is
    // read.
    const bool custom = attributeText(attributes, "type") != QLatin1String("general");
    return track.addAnimatedSticker(inPoint, timeAttribute(attributes, "duration"), id, custom,
        custom ? textAttribute(attributes, "customSource") : QString(), false);
}

} // namespace

void writeTrackSticker(CVxXmlStreamWriter& writer, const CTNTrackSticker* sticker)
{
    // Nothing at all is written for null, so the list never gets an empty "sticker" element.
    if (!sticker)
        return;
    const CVxProjTrackAnimatedSticker* sdkSticker = sdkOf(*sticker);
    writer.writeStartElement(CVxLatin1String("sticker"));
    writeStickerAttributes(writer, stickerValues(*sticker), sdkSticker ? sdkSticker->stickerEffect() : nullptr);
    writer.writeEndElement();
}

// The animations only when named, each duration after its package.
void applyTrackStickerAttributes(const CVxXmlStreamAttributes& attributes, CTNTrackSticker* sticker)
{
    if (!sticker)
        return;
    applyStickerPlacement(attributes, *sticker);
    QString id;
    if (packageIdAttribute(attributes, "animationId", &id))
        sticker->applyStickerPeriodAnimation(id);
    if (packageIdAttribute(attributes, "inAnimationId", &id))
        sticker->applyStickerInAnimation(id);
    if (packageIdAttribute(attributes, "outAnimationId", &id))
        sticker->applyStickerOutAnimation(id);
    applyStickerAnimationLengths(attributes, *sticker);
}

void writeTrackStickers(CVxXmlStreamWriter& writer, const CTNVideoTrack& track)
{
    writeItemList<CTNTrackSticker>(
        writer, "trackStickers", track.getFirstSticker(),
        [&track](const CTNTrackSticker* sticker) { return track.getNextSticker(sticker); }, writeTrackSticker);
}

// The track form reads no children.
void readTrackStickers(CVxXmlStreamReader& reader, CTNVideoTrack& track)
{
    // The second callback has to skip the rest of the element: that leaves the reader at the end
    // of this "sticker", ready for the next sibling.
    readItemList<CTNTrackSticker>(
        reader, "sticker",
        [&track](const CVxXmlStreamAttributes& attributes) {
            return recreateSticker(track, attributes, timeAttribute(attributes, "inPoint"));
        },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTrackSticker& sticker) {
            applyTrackStickerAttributes(attributes, &sticker);
            reader.skipCurrentElement();
        });
}

// The copy goes through the XML form: the sticker is written to a buffer and made again from its
// attributes on the target track. The duration is the source's, while the written in point gives
// way to the parameter. A null from recreateSticker passes through applyTrackStickerAttributes
// untouched and is returned.
CTNTrackSticker* copyTrackSticker(const CTNTrackSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint)
{
    const CVxByteArray element
        = writtenElement([&sticker](CVxXmlStreamWriter& writer) { writeTrackSticker(writer, &sticker); });
    CVxXmlStreamReader reader(element);
    if (!reader.readNextStartElement())
        return nullptr;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CTNTrackSticker* copy = recreateSticker(target, attributes, inPoint);
    applyTrackStickerAttributes(attributes, copy);
    return copy;
}
