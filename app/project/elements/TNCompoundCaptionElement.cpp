// The timeline's "timelineCompoundCaptions" element.
#include "TNTimelineItemElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineCompoundCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNCompoundCaptionValues_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

// Adds to the element the caller has just started, so it has to run before any child is written.
// The z value arrives as finished text because the two forms of the element print it differently.
void writeCompoundCaptionAttributes(CVxXmlStreamWriter& writer, const SCompoundCaptionValues& values)
{
    writeAttribute(writer, "displayName", values.displayName);
    writeAttribute(writer, "inPoint", timeText(values.inPoint));
    writeAttribute(writer, "duration", timeText(values.duration));
    writeAttribute(writer, "anchorX", numberText(values.anchor.x));
    writeAttribute(writer, "anchorY", numberText(values.anchor.y));
    writeAttribute(writer, "scaleX", numberText(values.scaleX));
    writeAttribute(writer, "scaleY", numberText(values.scaleY));
    writeAttribute(writer, "rotation", numberText(values.rotation));
    writeAttribute(writer, "translationX", numberText(values.translation.x));
    writeAttribute(writer, "translationY", numberText(values.translation.y));
    writeAttribute(writer, "zValue", values.zValue);
    writeAttribute(writer, "styleId", values.packageId);
    writeAttribute(writer, "opacity", numberText(values.opacity));
    writeAttribute(writer, "clipAffinity", flagText(values.clipAffinity));
}

// The position in the caption is written as "index", and applyCompoundCaptionItem finds the item
// by it again, so the order of the elements does not matter on reading.
void writeCompoundCaptionItems(CVxXmlStreamWriter& writer, const CTNCompoundCaptionLook& caption)
{
    for (int index = 0; index < caption.getItemCount(); ++index) {
        writer.writeStartElement(CVxLatin1String("captionItem"));
        writeAttribute(writer, "index", QString::number(index));
        writeAttribute(writer, "text", caption.getItemText(index));
        writeAttribute(writer, "font", caption.getItemFontFamily(index));
        writeAttribute(writer, "color", colorText(caption.getItemTextColor(index)));
        writer.writeEndElement();
    }
}

// Text and font are set even when their attributes are absent, then as empty texts, and an absent
// index means item 0. The colour is set only from a text of four parts.
void applyCompoundCaptionItem(const CVxXmlStreamAttributes& attributes, CTNCompoundCaptionLook& caption)
{
    const int index = integerAttribute(attributes, "index");
    caption.setItemText(index, textAttribute(attributes, "text"));
    caption.setItemFontFamily(index, textAttribute(attributes, "font"));
    SVxColor color;
    if (colorAttribute(attributes, "color", &color))
        caption.setItemTextColor(index, color);
}

void writeTimelineCompoundCaption(CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption* caption)
{
    if (!caption)
        return;
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    writeAttribute(writer, "uiIndex", QString::number(caption->uiIndex));
    // Attributes first, then the items and effect parameters as children: an attribute can no
    // longer join the start tag once a child has begun.
    writeCompoundCaptionAttributes(writer, compoundCaptionValues(*caption, QString::number(caption->getZValue())));
    writeCompoundCaptionItems(writer, *caption);
    writeFxParams(writer, caption->getFilter()->getInstance(), false, true);
    writer.writeEndElement();
}

// Fills a caption that already exists. The caller hands over the element's attributes separately,
// since the reader moves on to the children here.
void applyTimelineCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption* caption)
{
    if (!caption)
        return;
    // Without the attribute the caption keeps the index it got when it was made.
    if (hasAttribute(attributes, "uiIndex"))
        caption->uiIndex = integerAttribute(attributes, "uiIndex");
    applyCompoundCaptionAttributes(attributes, *caption);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "captionItem")) {
            applyCompoundCaptionItem(reader.attributes(), *caption);
            // Reads to the item's end element, so that the loop goes on with the next sibling
            // instead of stopping inside the item.
            reader.skipCurrentElement();
        } else if (isElement(reader, "fxParams")) {
            readFxParams(reader, caption->getFilter());
        } else {
            // Unknown children are passed over whole, so a document with additional elements still
            // reads.
            reader.skipCurrentElement();
        }
    }
}

void writeTimelineCompoundCaptions(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    // Walks the timeline's own chain: the first caption, then the one the timeline names after
    // each.
    writeItemList<CTNTimelineCompoundCaption>(
        writer, "timelineCompoundCaptions", timeline.getFirstCompoundCaption(),
        [&timeline](const CTNTimelineCompoundCaption* caption) { return timeline.getNextCompoundCaption(caption); },
        writeTimelineCompoundCaption);
}

void readTimelineCompoundCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    // Reading takes two steps: the first function makes the caption, the second fills it. In
    // point, duration and package id are used only in the first, as applyCompoundCaptionAttributes
    // does not read them again.
    readItemList<CTNTimelineCompoundCaption>(
        reader, "compoundCaption",
        [&timeline](const CVxXmlStreamAttributes& attributes) -> CTNTimelineCompoundCaption* {
            QString id;
            // An absent id, or one shaped like a path, makes no caption. An empty id passes this
            // check and goes on to the timeline.
            if (!packageIdAttribute(attributes, "styleId", &id))
                return nullptr;
            return timeline.addCompoundCaption(
                timeAttribute(attributes, "inPoint"), timeAttribute(attributes, "duration"), id);
        },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption& caption) {
            applyTimelineCompoundCaptionElement(reader, attributes, &caption);
        });
}
