// The timeline's "timelineVideoFxs" element.
#include "TNEffectElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimelineFilter.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNEffectSettings_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNXmlText_p.h"

namespace {

// Draws on two objects: the wrapper gives the ui values, name, timing and identity, the SDK effect
// gives the settings, z value, parameters and attachments. The caller has already ruled out a
// missing SDK effect.
void writeTimelineVideoFx(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx, CVxProjTimelineFilter& sdkFx)
{
    writer.writeStartElement(CVxLatin1String("timelineVideoFx"));
    writeAttribute(writer, "uiIndex", QString::number(fx.getUiIndex()));
    writeAttribute(writer, "uiType", QString::number(fx.getUiType()));
    writeAttribute(writer, "displayName", fx.getDisplayName());
    writeAttribute(writer, "inPoint", timeText(fx.getInPoint()));
    writeAttribute(writer, "duration", timeText(fx.getDuration()));
    writeEffectIdentity(writer, "type", fx.getFxType(), fx.getFxNameOrPackageId());
    writeEffectSettings(writer, sdkFx.effectInstance());
    writeAttribute(writer, "zValue", numberText(sdkFx.getZValue()));
    // Parameters and attachments are child elements, so they follow the last attribute: once a
    // child is open, the writer can no longer add attributes to this element.
    writeFxParams(writer, sdkFx.effectInstance(), false, false);
    writeAttachments(writer, &sdkFx);
    writer.writeEndElement();
}

CTNTimelineFilter* recreate(CTNTimeline& timeline, const CVxXmlStreamAttributes& attributes)
{
    // Packaged effects have no way back into the timeline yet: they are passed over like an effect
    // whose package is not installed.
    if (!isBuiltinType(attributeText(attributes, "type")))
        return nullptr;
    // Position, duration and effect name are needed to create the effect; the remaining values are
    // set afterwards by readTimelineVideoFx. A null result makes the caller skip the element.
    return timeline.addBuiltinTimelineVideoFx(timeAttribute(attributes, "inPoint"),
        timeAttribute(attributes, "duration"), attributeText(attributes, "defName").toString());
}

void readTimelineVideoFx(CVxXmlStreamReader& reader, CTNTimelineFilter& fx)
{
    // Taken before the loop below, because attributes() describes the element the reader stands on
    // and the loop moves it to the children.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    // An absent attribute leaves the value the new effect started with.
    if (attributes.hasAttribute(CVxLatin1String("uiIndex")))
        fx.setUiIndex(integerAttribute(attributes, "uiIndex"));
    if (attributes.hasAttribute(CVxLatin1String("displayName")))
        fx.setDisplayName(attributeText(attributes, "displayName").toString());
    applyTimelineVideoFxAttributes(attributes, &fx);
    if (attributes.hasAttribute(CVxLatin1String("zValue")))
        fx.setZValue(integerAttribute(attributes, "zValue"));
    // Ends on this effect's own end element. Each branch has to consume its child completely, or
    // the next call would step into the child's content instead of its sibling.
    while (reader.readNextStartElement()) {
        if (isElement(reader, "fxParams")) {
            readFxParams(reader, &fx);
        } else if (isElement(reader, "attachments")) {
            // Attachments belong to the SDK effect, not the wrapper. If there is none,
            // readAttachments still consumes the element but sets nothing.
            CVxRefPtr<CVxProjTimelineFilter> sdkFx;
            fx.getVxsFx(&sdkFx);
            readAttachments(reader, sdkFx.get());
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

void writeTimelineVideoFxs(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    QList<CTNTimelineFilter*> fxs;
    timeline.getAllTimelineVideoFx(fxs);
    // A timeline without effects gets no element at all, not an empty one.
    if (fxs.isEmpty())
        return;
    writer.writeStartElement(CVxLatin1String("timelineVideoFxs"));
    for (int index = 0; index < fxs.size(); ++index) {
        const CTNTimelineFilter* fx = fxs[index];
        CVxRefPtr<CVxProjTimelineFilter> sdkFx;
        fx->getVxsFx(&sdkFx);
        // One effect without its SDK effect leaves out that effect alone.
        if (!sdkFx) {
            CVxMessageLogger().error("timeline video fx is null, index: %d", index);
            continue;
        }
        writeTimelineVideoFx(writer, *fx, *sdkFx);
    }
    writer.writeEndElement();
}

void readTimelineVideoFxs(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    while (reader.readNextStartElement()) {
        // Stays null for a foreign element as well as for an effect that could not be recreated,
        // so one skip serves both cases.
        CTNTimelineFilter* fx = nullptr;
        if (isElement(reader, "timelineVideoFx"))
            fx = recreate(timeline, reader.attributes());
        if (fx)
            readTimelineVideoFx(reader, *fx);
        else
            reader.skipCurrentElement();
    }
}

void applyTimelineVideoFxAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineFilter* filter)
{
    if (!filter)
        return;
    // The type is applied here and not in readTimelineVideoFx, so callers that hold just the
    // attributes and an effect get it too.
    if (attributes.hasAttribute(CVxLatin1String("uiType")))
        filter->setUiType(integerAttribute(attributes, "uiType"));
    applyEffectSettings(attributes, *filter);
}
