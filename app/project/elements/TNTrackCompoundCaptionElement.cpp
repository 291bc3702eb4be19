// A video track's "trackCompoundCaptions" element: the compound captions an older draft keeps on
// the track, read and written through the track's wrappers.
#include "TNTimelineItemElements.h"

#include "CTNTrackCompoundCaption.h"
#include "CTNVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNCompoundCaptionValues_p.h"
#include "TNElementValues_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

// The caller gives the in point because the list reader takes it from the element while a copy
// lands elsewhere; the duration comes from the attributes in both cases. Null means no usable
// package id or a refusal by the track.
CTNTrackCompoundCaption* recreateCompoundCaption(
    CTNVideoTrack& track, const CVxXmlStreamAttributes& attributes, std::int64_t inPoint)
{
    QString id;
    if (!packageIdAttribute(attributes, "styleId", &id))
        return nullptr;
    return track.addCompoundCaption(inPoint, timeAttribute(attributes, "duration"), id);
}

} // namespace

void writeTrackCompoundCaption(CVxXmlStreamWriter& writer, const CTNTrackCompoundCaption* caption)
{
    if (!caption)
        return;
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    // The z value is handed over as text already formed, so the shared attribute writer need not
    // know the track's number form.
    writeCompoundCaptionAttributes(writer, compoundCaptionValues(*caption, numberText(caption->getZValue())));
    writeCompoundCaptionItems(writer, *caption);
    writer.writeEndElement();
}

void applyTrackCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CTNTrackCompoundCaption* caption)
{
    // Returning here leaves the reader unmoved. The list reader skips a refused element itself,
    // and a copy drops its reader anyway.
    if (!caption)
        return;
    applyCompoundCaptionAttributes(attributes, *caption);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "captionItem"))
            applyCompoundCaptionItem(reader.attributes(), *caption);
        // Runs for matched items too, since applying one only looks at its attributes. Without it
        // the next step would meet the end of an empty item and stop the loop, losing the items
        // after it.
        reader.skipCurrentElement();
    }
}

void writeTrackCompoundCaptions(CVxXmlStreamWriter& writer, const CTNVideoTrack& track)
{
    writeItemList<CTNTrackCompoundCaption>(
        writer, "trackCompoundCaptions", track.getFirstCompoundCaption(),
        [&track](const CTNTrackCompoundCaption* caption) { return track.getNextCompoundCaption(caption); },
        writeTrackCompoundCaption);
}

void readTrackCompoundCaptions(CVxXmlStreamReader& reader, CTNVideoTrack& track)
{
    readItemList<CTNTrackCompoundCaption>(
        reader, "compoundCaption",
        [&track](const CVxXmlStreamAttributes& attributes) {
            return recreateCompoundCaption(track, attributes, timeAttribute(attributes, "inPoint"));
        },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTrackCompoundCaption& caption) {
            applyTrackCompoundCaptionElement(reader, attributes, &caption);
        });
}

// Copies by writing the source to a private document and reading it back, so a copy carries what
// the element carries.
CTNTrackCompoundCaption* copyTrackCompoundCaption(
    const CTNTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint)
{
    const CVxByteArray element
        = writtenElement([&caption](CVxXmlStreamWriter& writer) { writeTrackCompoundCaption(writer, &caption); });
    CVxXmlStreamReader reader(element);
    // A new reader stands before the root; this step brings it onto "compoundCaption", whose
    // attributes are needed next.
    if (!reader.readNextStartElement())
        return nullptr;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    // The in point of the call decides the place: a caption of length 2000000 copied to 4000000 is
    // added there, wherever the source lies.
    CTNTrackCompoundCaption* copy = recreateCompoundCaption(target, attributes, inPoint);
    // With a null copy this does nothing, and the refusal reaches the caller as null.
    applyTrackCompoundCaptionElement(reader, attributes, copy);
    return copy;
}
