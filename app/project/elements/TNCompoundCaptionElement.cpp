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
#include "TNItemTransformElement_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

void applyAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption& caption)
{
    if (hasAttribute(attributes, "uiIndex"))
        caption.uiIndex = integerAttribute(attributes, "uiIndex");
    if (hasAttribute(attributes, "displayName"))
        caption.displayName = textAttribute(attributes, "displayName");
    applyItemTransform(attributes, caption);
    if (hasAttribute(attributes, "opacity"))
        caption.setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        caption.setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
}

// An index the package does not have is refused by the model and changes nothing.
void applyItem(const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption& caption)
{
    const int index = integerAttribute(attributes, "index");
    caption.setItemText(index, textAttribute(attributes, "text"));
    caption.setItemFontFamily(index, textAttribute(attributes, "font"));
    SVxColor color;
    if (colorAttribute(attributes, "color", &color))
        caption.setItemTextColor(index, color);
}

} // namespace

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

void writeCompoundCaptionItem(
    CVxXmlStreamWriter& writer, int index, const QString& text, const QString& font, const SVxColor& color)
{
    writer.writeStartElement(CVxLatin1String("captionItem"));
    writeAttribute(writer, "index", QString::number(index));
    writeAttribute(writer, "text", text);
    writeAttribute(writer, "font", font);
    writeAttribute(writer, "color", colorText(color));
    writer.writeEndElement();
}

void writeTimelineCompoundCaption(CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption* caption)
{
    if (!caption)
        return;
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    writeAttribute(writer, "uiIndex", QString::number(caption->uiIndex));
    writeCompoundCaptionAttributes(writer,
        { caption->displayName, caption->getInPoint(), caption->getDuration(), caption->getAnchorPoint(),
            caption->getScaleX(), caption->getScaleY(), caption->getRotationZ(), caption->getCaptionTranslation(),
            QString::number(caption->getZValue()), caption->getPackageId(), caption->getOpacity(),
            caption->isClipAffinityEnabled() });
    for (int index = 0; index < caption->getItemCount(); ++index)
        writeCompoundCaptionItem(writer, index, caption->getItemText(index), caption->getItemFontFamily(index),
            caption->getItemTextColor(index));
    writeFxParams(writer, caption->getFilter()->getInstance(), false, true);
    writer.writeEndElement();
}

void applyTimelineCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption* caption)
{
    if (!caption)
        return;
    applyAttributes(attributes, *caption);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "captionItem")) {
            applyItem(reader.attributes(), *caption);
            reader.skipCurrentElement();
        } else if (isElement(reader, "fxParams")) {
            readFxParams(reader, caption->getFilter());
        } else {
            reader.skipCurrentElement();
        }
    }
}

void writeTimelineCompoundCaptions(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    writeItemList<CTNTimelineCompoundCaption>(
        writer, "timelineCompoundCaptions", timeline.getFirstCompoundCaption(),
        [&timeline](const CTNTimelineCompoundCaption* caption) { return timeline.getNextCompoundCaption(caption); },
        writeTimelineCompoundCaption);
}

void readTimelineCompoundCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    readItemList<CTNTimelineCompoundCaption>(
        reader, "compoundCaption",
        [&timeline](const CVxXmlStreamAttributes& attributes) -> CTNTimelineCompoundCaption* {
            QString id;
            if (!packageIdAttribute(attributes, "styleId", &id))
                return nullptr;
            return timeline.addCompoundCaption(
                timeAttribute(attributes, "inPoint"), timeAttribute(attributes, "duration"), id);
        },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption& caption) {
            applyTimelineCompoundCaptionElement(reader, attributes, &caption);
        });
}
