// A video track's "trackCompoundCaptions" element: the compound captions an older draft keeps on
// the track, read and written through the SDK track itself.
#include "TNTimelineItemElements.h"

#include "CTNVideoTrack.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNCompoundCaptionValues_p.h"
#include "TNElementValues_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

CVxPointF pointOf(void (CVxProjCompoundCaption::*get)(float*, float*) const, const CVxProjCompoundCaption& caption)
{
    CVxPointF point;
    (caption.*get)(&point.x, &point.y);
    return point;
}

CVxProjTrackCompoundCaption* recreateCompoundCaption(
    CVxProjVideoTrack& track, const CVxXmlStreamAttributes& attributes, std::int64_t inPoint)
{
    QString id;
    if (!packageIdAttribute(attributes, "styleId", &id))
        return nullptr;
    CVxRefPtr<CVxProjTrackCompoundCaption> caption;
    if (!track.addCompoundCaption(inPoint, timeAttribute(attributes, "duration"),
            CVxString::fromQString(id), &caption))
        return nullptr;
    // The track holds its own count.
    return caption.get();
}

// An index the package does not have is refused and changes nothing.
void applyItem(const CVxXmlStreamAttributes& attributes, CVxProjTrackCompoundCaption& caption)
{
    const int index = integerAttribute(attributes, "index");
    caption.setItemText(index, CVxString::fromQString(textAttribute(attributes, "text")));
    caption.setItemFontFamily(index, CVxString::fromQString(textAttribute(attributes, "font")));
    SVxColor color;
    if (colorAttribute(attributes, "color", &color))
        caption.setItemTextColor(index, color);
}

} // namespace

// A track compound caption keeps no shown name.
void writeTrackCompoundCaption(CVxXmlStreamWriter& writer, const CVxProjTrackCompoundCaption* caption)
{
    if (!caption)
        return;
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    writeCompoundCaptionAttributes(writer,
        { QString(), caption->getInPoint(), caption->getOutPoint() - caption->getInPoint(),
            pointOf(&CVxProjCompoundCaption::getAnchorPoint, *caption), caption->getScaleX(), caption->getScaleY(),
            caption->getRotationZ(), pointOf(&CVxProjCompoundCaption::getCaptionTranslation, *caption),
            numberText(caption->getZValue()), caption->packageId().toQString(), caption->getOpacity(),
            caption->isClipAffinityEnabled() });
    for (int index = 0; index < caption->getCaptionCount(); ++index)
        writeCompoundCaptionItem(writer, index, caption->getItemText(index).toQString(),
            caption->getItemFontFamily(index).toQString(), caption->getItemTextColor(index));
    writer.writeEndElement();
}

void applyTrackCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CVxProjTrackCompoundCaption* caption)
{
    if (!caption)
        return;
    CVxPointF point;
    if (pointAttribute(attributes, "anchorX", "anchorY", &point))
        caption->setAnchorPoint(point.x, point.y);
    if (hasAttribute(attributes, "scaleX"))
        caption->setScaleX(numberAttribute(attributes, "scaleX"));
    if (hasAttribute(attributes, "scaleY"))
        caption->setScaleY(numberAttribute(attributes, "scaleY"));
    if (hasAttribute(attributes, "rotation"))
        caption->setRotationZ(numberAttribute(attributes, "rotation"));
    if (pointAttribute(attributes, "translationX", "translationY", &point))
        caption->setCaptionTranslation(point.x, point.y);
    if (hasAttribute(attributes, "zValue"))
        caption->setZValue(float(integerAttribute(attributes, "zValue")));
    if (hasAttribute(attributes, "opacity"))
        caption->setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        caption->setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
    while (reader.readNextStartElement()) {
        if (isElement(reader, "captionItem"))
            applyItem(reader.attributes(), *caption);
        reader.skipCurrentElement();
    }
}

void writeTrackCompoundCaptions(CVxXmlStreamWriter& writer, const CTNVideoTrack& track)
{
    const CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(track);
    const CVxProjTrackCompoundCaption* first = sdkTrack ? sdkTrack->getFirstTrackCompoundCaption() : nullptr;
    writeItemList<CVxProjTrackCompoundCaption>(
        writer, "trackCompoundCaptions", first,
        [sdkTrack](
            const CVxProjTrackCompoundCaption* caption) { return sdkTrack->getNextTrackCompoundCaption(caption); },
        writeTrackCompoundCaption);
}

void readTrackCompoundCaptions(CVxXmlStreamReader& reader, CTNVideoTrack& track)
{
    CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(track);
    if (!sdkTrack) {
        reader.skipCurrentElement();
        return;
    }
    readItemList<CVxProjTrackCompoundCaption>(
        reader, "compoundCaption",
        [sdkTrack](const CVxXmlStreamAttributes& attributes) { return recreateCompoundCaption(*sdkTrack, attributes, timeAttribute(attributes, "inPoint")); },
        [&reader](const CVxXmlStreamAttributes& attributes, CVxProjTrackCompoundCaption& caption) {
            applyTrackCompoundCaptionElement(reader, attributes, &caption);
        });
}

CVxProjTrackCompoundCaption* copyTrackCompoundCaption(
    const CVxProjTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint)
{
    CVxProjVideoTrack* sdkTrack = sdkVideoTrackOf(target);
    const CVxByteArray element
        = writtenElement([&caption](CVxXmlStreamWriter& writer) { writeTrackCompoundCaption(writer, &caption); });
    CVxXmlStreamReader reader(element);
    if (!sdkTrack || !reader.readNextStartElement())
        return nullptr;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CVxProjTrackCompoundCaption* copy = recreateCompoundCaption(*sdkTrack, attributes, inPoint);
    if (copy)
        applyTrackCompoundCaptionElement(reader, attributes, copy);
    return copy;
}
