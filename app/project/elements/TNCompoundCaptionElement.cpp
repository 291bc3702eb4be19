// The timeline's "timelineCompoundCaptions" element.
#include "TNTimelineItemElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineCompoundCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNItemTransformElement_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

namespace {

void writeItems(CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption& caption)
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

void writeTimelineCompoundCaption(CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption* caption)
{
    if (!caption)
        return;
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    writeAttribute(writer, "uiIndex", QString::number(caption->uiIndex));
    writeAttribute(writer, "displayName", caption->displayName);
    writeAttribute(writer, "inPoint", timeText(caption->getInPoint()));
    writeAttribute(writer, "duration", timeText(caption->getDuration()));
    const CVxPointF anchor = caption->getAnchorPoint();
    writeAttribute(writer, "anchorX", numberText(anchor.x));
    writeAttribute(writer, "anchorY", numberText(anchor.y));
    writeAttribute(writer, "scaleX", numberText(caption->getScaleX()));
    writeAttribute(writer, "scaleY", numberText(caption->getScaleY()));
    writeAttribute(writer, "rotation", numberText(caption->getRotationZ()));
    const CVxPointF translation = caption->getCaptionTranslation();
    writeAttribute(writer, "translationX", numberText(translation.x));
    writeAttribute(writer, "translationY", numberText(translation.y));
    writeAttribute(writer, "zValue", QString::number(caption->getZValue()));
    writeAttribute(writer, "styleId", caption->getPackageId());
    writeAttribute(writer, "opacity", numberText(caption->getOpacity()));
    writeAttribute(writer, "clipAffinity", flagText(caption->isClipAffinityEnabled()));
    writeItems(writer, *caption);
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
    writeItemList<CTNTimelineCompoundCaption>(writer, "timelineCompoundCaptions", timeline.getFirstCompoundCaption(),
        [&timeline](const CTNTimelineCompoundCaption* caption) { return timeline.getNextCompoundCaption(caption); },
        writeTimelineCompoundCaption);
}

void readTimelineCompoundCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    readItemList<CTNTimelineCompoundCaption>(reader, "compoundCaption",
        [&timeline](const CVxXmlStreamAttributes& attributes) {
            return timeline.addCompoundCaption(timeAttribute(attributes, "inPoint"),
                timeAttribute(attributes, "duration"), textAttribute(attributes, "styleId"));
        },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption& caption) {
            applyTimelineCompoundCaptionElement(reader, attributes, &caption);
        });
}
